#include "queries/KLibRequeteLienMediaIndividu.h"

#include "model/KLibLienMediaIndividu.h"

KLibRequeteLienMediaIndividu::KLibRequeteLienMediaIndividu(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaIndividu::KLibRequeteLienMediaIndividu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaIndividu::~KLibRequeteLienMediaIndividu() = default;

KLibLienMedia* KLibRequeteLienMediaIndividu::NewLien() const { return new KLibLienMediaIndividu(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaIndividu::NewRequete() const { return new KLibRequeteLienMediaIndividu(mConnexion, false); }
