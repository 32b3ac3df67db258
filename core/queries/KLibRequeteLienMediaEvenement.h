#pragma once
// The media-link query of events: table LiensMediaEvenement, owner column XrefEvenement.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaEvenement : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaEvenement(bool forwardException);
  KLibRequeteLienMediaEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaEvenement() override;

  std::string GetTableName() const override { return "LiensMediaEvenement"; }
  std::string GetOwnerColumn() const override { return "XrefEvenement"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
