#include "queries/KLibRequeteLienMediaUnion.h"

#include "model/KLibLienMediaUnion.h"

KLibRequeteLienMediaUnion::KLibRequeteLienMediaUnion(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaUnion::KLibRequeteLienMediaUnion(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaUnion::~KLibRequeteLienMediaUnion() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaUnion::NewLien() const {
  return std::make_unique<KLibLienMediaUnion>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaUnion::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaUnion>(mConnexion, false);
}
