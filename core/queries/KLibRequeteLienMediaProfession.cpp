#include "queries/KLibRequeteLienMediaProfession.h"

#include "model/KLibLienMediaProfession.h"

KLibRequeteLienMediaProfession::KLibRequeteLienMediaProfession(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaProfession::KLibRequeteLienMediaProfession(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaProfession::~KLibRequeteLienMediaProfession() = default;

KLibLienMedia* KLibRequeteLienMediaProfession::NewLien() const { return new KLibLienMediaProfession(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaProfession::NewRequete() const { return new KLibRequeteLienMediaProfession(mConnexion, false); }
