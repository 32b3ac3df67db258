#include "queries/KLibRequeteLienMediaCitationIndividu.h"

#include "model/KLibLienMediaCitationIndividu.h"

KLibRequeteLienMediaCitationIndividu::KLibRequeteLienMediaCitationIndividu(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaCitationIndividu::KLibRequeteLienMediaCitationIndividu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaCitationIndividu::~KLibRequeteLienMediaCitationIndividu() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaCitationIndividu::NewLien() const {
  return std::make_unique<KLibLienMediaCitationIndividu>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaCitationIndividu::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaCitationIndividu>(mConnexion, false);
}
