#include "queries/KLibRequeteLienMediaUnion.h"

#include "model/KLibLienMediaUnion.h"

KLibRequeteLienMediaUnion::KLibRequeteLienMediaUnion(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaUnion::KLibRequeteLienMediaUnion(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaUnion::~KLibRequeteLienMediaUnion() = default;

KLibLienMedia* KLibRequeteLienMediaUnion::NewLien() const { return new KLibLienMediaUnion(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaUnion::NewRequete() const { return new KLibRequeteLienMediaUnion(mConnexion, false); }
