#include "queries/KLibRequeteLienMediaPrenom.h"

#include "model/KLibLienMediaPrenom.h"

KLibRequeteLienMediaPrenom::KLibRequeteLienMediaPrenom(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaPrenom::KLibRequeteLienMediaPrenom(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaPrenom::~KLibRequeteLienMediaPrenom() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaPrenom::NewLien() const {
  return std::make_unique<KLibLienMediaPrenom>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaPrenom::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaPrenom>(mConnexion, false);
}
