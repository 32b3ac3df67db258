#include "queries/KLibRequeteLienMediaCitationEvenement.h"

#include "model/KLibLienMediaCitationEvenement.h"

KLibRequeteLienMediaCitationEvenement::KLibRequeteLienMediaCitationEvenement(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaCitationEvenement::KLibRequeteLienMediaCitationEvenement(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaCitationEvenement::~KLibRequeteLienMediaCitationEvenement() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaCitationEvenement::NewLien() const {
  return std::make_unique<KLibLienMediaCitationEvenement>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaCitationEvenement::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaCitationEvenement>(mConnexion, false);
}
