#include "queries/KLibRequeteLienEtiquetteMedia.h"

#include "model/KLibLienEtiquetteMedia.h"

KLibRequeteLienEtiquetteMedia::KLibRequeteLienEtiquetteMedia(KLibDatabaseFiler* connexion,
                                                                 bool forwardException)
    : KLibRequeteLienEtiquette(connexion, forwardException) {}

KLibRequeteLienEtiquetteMedia::~KLibRequeteLienEtiquetteMedia() = default;

std::shared_ptr<KLibLienEtiquette> KLibRequeteLienEtiquetteMedia::NewLien() const {
  return std::make_shared<KLibLienEtiquetteMedia>(mConnexion);
}
