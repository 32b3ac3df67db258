#pragma once
// The media-link query of professions: table LiensMediaProfession, owner column XrefProfession.

#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaProfession : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaProfession(bool forwardException);
  KLibRequeteLienMediaProfession(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaProfession() override;

  std::string GetTableName() const override { return "LiensMediaProfession"; }
  std::string GetOwnerColumn() const override { return "XrefProfession"; }
  [[nodiscard]] KLibLienMedia* NewLien() const override;
  [[nodiscard]] KLibRequeteLienMedia* NewRequete() const override;
};
