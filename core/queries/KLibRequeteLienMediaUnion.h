#pragma once
// The media-link query of unions: table LiensMediaUnion, owner column XrefUnion.

#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaUnion : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaUnion(bool forwardException);
  KLibRequeteLienMediaUnion(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaUnion() override;

  std::string GetTableName() const override { return "LiensMediaUnion"; }
  std::string GetOwnerColumn() const override { return "XrefUnion"; }
  [[nodiscard]] KLibLienMedia* NewLien() const override;
  [[nodiscard]] KLibRequeteLienMedia* NewRequete() const override;
};
