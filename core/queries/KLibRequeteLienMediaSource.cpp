#include "queries/KLibRequeteLienMediaSource.h"

#include "model/KLibLienMediaSource.h"

KLibRequeteLienMediaSource::KLibRequeteLienMediaSource(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaSource::KLibRequeteLienMediaSource(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaSource::~KLibRequeteLienMediaSource() = default;

std::unique_ptr<KLibLienMedia> KLibRequeteLienMediaSource::NewLien() const {
  return std::make_unique<KLibLienMediaSource>(mConnexion, 0);
}

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteLienMediaSource::NewRequete() const {
  return std::make_unique<KLibRequeteLienMediaSource>(mConnexion, false);
}
