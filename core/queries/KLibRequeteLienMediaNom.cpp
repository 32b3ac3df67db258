#include "queries/KLibRequeteLienMediaNom.h"

#include "model/KLibLienMediaNom.h"

KLibRequeteLienMediaNom::KLibRequeteLienMediaNom(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaNom::KLibRequeteLienMediaNom(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaNom::~KLibRequeteLienMediaNom() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaNom::NewLien() const {
  return std::make_unique<KLibLienMediaNom>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaNom::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaNom>(mConnexion, false);
}
