#include "queries/KLibRequeteLienMediaPrenom.h"

#include "model/KLibLienMediaPrenom.h"

KLibRequeteLienMediaPrenom::KLibRequeteLienMediaPrenom(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaPrenom::KLibRequeteLienMediaPrenom(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaPrenom::~KLibRequeteLienMediaPrenom() = default;

KLibLienMedia* KLibRequeteLienMediaPrenom::NewLien() const { return new KLibLienMediaPrenom(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaPrenom::NewRequete() const { return new KLibRequeteLienMediaPrenom(mConnexion, false); }
