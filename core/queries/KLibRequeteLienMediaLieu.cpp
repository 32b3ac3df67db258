#include "queries/KLibRequeteLienMediaLieu.h"

#include "model/KLibLienMediaLieu.h"

KLibRequeteLienMediaLieu::KLibRequeteLienMediaLieu(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaLieu::KLibRequeteLienMediaLieu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaLieu::~KLibRequeteLienMediaLieu() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaLieu::NewLien() const {
  return std::make_unique<KLibLienMediaLieu>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaLieu::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaLieu>(mConnexion, false);
}
