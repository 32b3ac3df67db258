#pragma once
// The label-link query of persons: table LiensEtiquetteIndividu, owner column XrefIndividu,
// owners in table Individus.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienEtiquette.h"

class KLibRequeteLienEtiquetteIndividu : public KLibRequeteLienEtiquette {
 public:
  KLibRequeteLienEtiquetteIndividu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienEtiquetteIndividu() override;

  std::string GetTableName() const override { return "LiensEtiquetteIndividu"; }
  std::string GetOwnerColumn() const override { return "XrefIndividu"; }
  std::string GetOwnerTable() const override { return "Individus"; }
  [[nodiscard]] std::shared_ptr<KLibLienEtiquette> NewLien() const override;
};
