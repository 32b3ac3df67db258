#include "queries/KLibRequeteLienMediaEvenement.h"

#include "model/KLibLienMediaEvenement.h"

KLibRequeteLienMediaEvenement::KLibRequeteLienMediaEvenement(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaEvenement::KLibRequeteLienMediaEvenement(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaEvenement::~KLibRequeteLienMediaEvenement() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaEvenement::NewLien() const {
  return std::make_unique<KLibLienMediaEvenement>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaEvenement::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaEvenement>(mConnexion, false);
}
