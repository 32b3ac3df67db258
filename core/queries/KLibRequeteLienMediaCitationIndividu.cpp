#include "queries/KLibRequeteLienMediaCitationIndividu.h"

#include "model/KLibLienMediaCitationIndividu.h"

KLibRequeteLienMediaCitationIndividu::KLibRequeteLienMediaCitationIndividu(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaCitationIndividu::KLibRequeteLienMediaCitationIndividu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaCitationIndividu::~KLibRequeteLienMediaCitationIndividu() = default;

KLibLienMedia* KLibRequeteLienMediaCitationIndividu::NewLien() const { return new KLibLienMediaCitationIndividu(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaCitationIndividu::NewRequete() const { return new KLibRequeteLienMediaCitationIndividu(mConnexion, false); }
