#include "queries/KLibRequeteLienMediaSource.h"

#include "model/KLibLienMediaSource.h"

KLibRequeteLienMediaSource::KLibRequeteLienMediaSource(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaSource::KLibRequeteLienMediaSource(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaSource::~KLibRequeteLienMediaSource() = default;

KLibLienMedia* KLibRequeteLienMediaSource::NewLien() const { return new KLibLienMediaSource(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaSource::NewRequete() const { return new KLibRequeteLienMediaSource(mConnexion, false); }
