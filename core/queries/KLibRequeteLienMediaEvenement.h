#pragma once
// The media-link query of events: table LiensMediaEvenement, owner column XrefEvenement.

#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaEvenement : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaEvenement(bool forwardException);
  KLibRequeteLienMediaEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaEvenement() override;

  std::string GetTableName() const override { return "LiensMediaEvenement"; }
  std::string GetOwnerColumn() const override { return "XrefEvenement"; }
  [[nodiscard]] KLibLienMedia* NewLien() const override;
  [[nodiscard]] KLibRequeteLienMedia* NewRequete() const override;
};
