#include "queries/KLibRequeteLienEtiquetteEvenement.h"

#include "model/KLibLienEtiquetteEvenement.h"

KLibRequeteLienEtiquetteEvenement::KLibRequeteLienEtiquetteEvenement(KLibDatabaseFiler* connexion,
                                                                 bool forwardException)
    : KLibRequeteLienEtiquette(connexion, forwardException) {}

KLibRequeteLienEtiquetteEvenement::~KLibRequeteLienEtiquetteEvenement() = default;

std::shared_ptr<KLibLienEtiquette> KLibRequeteLienEtiquetteEvenement::NewLien() const {
  return std::make_shared<KLibLienEtiquetteEvenement>(mConnexion);
}
