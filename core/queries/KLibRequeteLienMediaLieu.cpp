#include "queries/KLibRequeteLienMediaLieu.h"

#include "model/KLibLienMediaLieu.h"

KLibRequeteLienMediaLieu::KLibRequeteLienMediaLieu(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaLieu::KLibRequeteLienMediaLieu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaLieu::~KLibRequeteLienMediaLieu() = default;

KLibLienMedia* KLibRequeteLienMediaLieu::NewLien() const { return new KLibLienMediaLieu(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaLieu::NewRequete() const { return new KLibRequeteLienMediaLieu(mConnexion, false); }
