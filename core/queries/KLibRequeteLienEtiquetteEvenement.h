#pragma once
// The label-link query of events: table LiensEtiquetteEvenement, owner column XrefEvenement,
// owners in table Evenements.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienEtiquette.h"

class KLibRequeteLienEtiquetteEvenement : public KLibRequeteLienEtiquette {
 public:
  KLibRequeteLienEtiquetteEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienEtiquetteEvenement() override;

  std::string GetTableName() const override { return "LiensEtiquetteEvenement"; }
  std::string GetOwnerColumn() const override { return "XrefEvenement"; }
  std::string GetOwnerTable() const override { return "Evenements"; }
  [[nodiscard]] std::shared_ptr<KLibLienEtiquette> NewLien() const override;
};
