#pragma once
// The label-link query of media: table LiensEtiquetteMedia, owner column XrefMedia,
// owners in table Medias.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienEtiquette.h"

class KLibRequeteLienEtiquetteMedia : public KLibRequeteLienEtiquette {
 public:
  KLibRequeteLienEtiquetteMedia(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienEtiquetteMedia() override;

  std::string GetTableName() const override { return "LiensEtiquetteMedia"; }
  std::string GetOwnerColumn() const override { return "XrefMedia"; }
  std::string GetOwnerTable() const override { return "Medias"; }
  [[nodiscard]] std::shared_ptr<KLibLienEtiquette> NewLien() const override;
};
