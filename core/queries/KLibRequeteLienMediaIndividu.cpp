#include "queries/KLibRequeteLienMediaIndividu.h"

#include "model/KLibLienMediaIndividu.h"

KLibRequeteLienMediaIndividu::KLibRequeteLienMediaIndividu(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaIndividu::KLibRequeteLienMediaIndividu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaIndividu::~KLibRequeteLienMediaIndividu() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaIndividu::NewLien() const {
  return std::make_unique<KLibLienMediaIndividu>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaIndividu::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaIndividu>(mConnexion, false);
}
