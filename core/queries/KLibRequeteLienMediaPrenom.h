#pragma once
// The media-link query of first names: table LiensMediaPrenom, owner column XrefPrenom.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaPrenom : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaPrenom(bool forwardException);
  KLibRequeteLienMediaPrenom(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaPrenom() override;

  std::string GetTableName() const override { return "LiensMediaPrenom"; }
  std::string GetOwnerColumn() const override { return "XrefPrenom"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
