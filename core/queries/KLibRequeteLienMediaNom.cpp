#include "queries/KLibRequeteLienMediaNom.h"

#include "model/KLibLienMediaNom.h"

KLibRequeteLienMediaNom::KLibRequeteLienMediaNom(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaNom::KLibRequeteLienMediaNom(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaNom::~KLibRequeteLienMediaNom() = default;

KLibLienMedia* KLibRequeteLienMediaNom::NewLien() const { return new KLibLienMediaNom(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaNom::NewRequete() const { return new KLibRequeteLienMediaNom(mConnexion, false); }
