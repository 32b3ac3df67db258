#pragma once
// The media-link query of places: table LiensMediaLieu, owner column XrefLieu.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaLieu : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaLieu(bool forwardException);
  KLibRequeteLienMediaLieu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaLieu() override;

  std::string GetTableName() const override { return "LiensMediaLieu"; }
  std::string GetOwnerColumn() const override { return "XrefLieu"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
