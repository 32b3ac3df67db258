#pragma once
// The media-link query of persons: table LiensMediaIndividu, owner column XrefIndividu.

#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaIndividu : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaIndividu(bool forwardException);
  KLibRequeteLienMediaIndividu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaIndividu() override;

  std::string GetTableName() const override { return "LiensMediaIndividu"; }
  std::string GetOwnerColumn() const override { return "XrefIndividu"; }
  [[nodiscard]] KLibLienMedia* NewLien() const override;
  [[nodiscard]] KLibRequeteLienMedia* NewRequete() const override;
};
