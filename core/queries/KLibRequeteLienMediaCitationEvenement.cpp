#include "queries/KLibRequeteLienMediaCitationEvenement.h"

#include "model/KLibLienMediaCitationEvenement.h"

KLibRequeteLienMediaCitationEvenement::KLibRequeteLienMediaCitationEvenement(bool forwardException) : KLibRequeteLienMedia(forwardException) {}

KLibRequeteLienMediaCitationEvenement::KLibRequeteLienMediaCitationEvenement(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteLienMedia(connexion, forwardException) {}

KLibRequeteLienMediaCitationEvenement::~KLibRequeteLienMediaCitationEvenement() = default;

KLibLienMedia* KLibRequeteLienMediaCitationEvenement::NewLien() const { return new KLibLienMediaCitationEvenement(mConnexion, 0); }

KLibRequeteLienMedia* KLibRequeteLienMediaCitationEvenement::NewRequete() const { return new KLibRequeteLienMediaCitationEvenement(mConnexion, false); }
