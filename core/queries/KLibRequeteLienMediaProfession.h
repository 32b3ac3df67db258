#pragma once
// The media-link query of professions: table LiensMediaProfession, owner column XrefProfession.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaProfession : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaProfession(bool forwardException);
  KLibRequeteLienMediaProfession(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaProfession() override;

  std::string GetTableName() const override { return "LiensMediaProfession"; }
  std::string GetOwnerColumn() const override { return "XrefProfession"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
