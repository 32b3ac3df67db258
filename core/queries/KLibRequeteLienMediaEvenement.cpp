#include "queries/KLibRequeteLienMediaEvenement.h"

#include "model/KLibLienMediaEvenement.h"

KLibRequeteLienMediaEvenement::KLibRequeteLienMediaEvenement(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaEvenement::KLibRequeteLienMediaEvenement(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaEvenement::~KLibRequeteLienMediaEvenement() = default;

KLibLienMedia* KLibRequeteLienMediaEvenement::NewLien() const { return new KLibLienMediaEvenement(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaEvenement::NewRequete() const { return new KLibRequeteLienMediaEvenement(mConnexion, false); }
