#pragma once
// The media-link query of surnames: table LiensMediaNom, owner column XrefNom.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaNom : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaNom(bool forwardException);
  KLibRequeteLienMediaNom(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaNom() override;

  std::string GetTableName() const override { return "LiensMediaNom"; }
  std::string GetOwnerColumn() const override { return "XrefNom"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
