#include "queries/KLibRequeteLienMediaProfession.h"

#include "model/KLibLienMediaProfession.h"

KLibRequeteLienMediaProfession::KLibRequeteLienMediaProfession(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaProfession::KLibRequeteLienMediaProfession(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaProfession::~KLibRequeteLienMediaProfession() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaProfession::NewLien() const {
  return std::make_unique<KLibLienMediaProfession>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaProfession::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaProfession>(mConnexion, false);
}
