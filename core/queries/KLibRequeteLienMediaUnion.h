#pragma once
// The media-link query of unions: table LiensMediaUnion, owner column XrefUnion.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaUnion : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaUnion(bool forwardException);
  KLibRequeteLienMediaUnion(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaUnion() override;

  std::string GetTableName() const override { return "LiensMediaUnion"; }
  std::string GetOwnerColumn() const override { return "XrefUnion"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
