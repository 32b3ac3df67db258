#include "queries/KLibRequeteLienEtiquetteIndividu.h"

#include "model/KLibLienEtiquetteIndividu.h"

KLibRequeteLienEtiquetteIndividu::KLibRequeteLienEtiquetteIndividu(KLibDatabaseFiler* connexion,
                                                                 bool forwardException)
    : KLibRequeteLienEtiquette(connexion, forwardException) {}

KLibRequeteLienEtiquetteIndividu::~KLibRequeteLienEtiquetteIndividu() = default;

std::shared_ptr<KLibLienEtiquette> KLibRequeteLienEtiquetteIndividu::NewLien() const {
  return std::make_shared<KLibLienEtiquetteIndividu>(mConnexion);
}
