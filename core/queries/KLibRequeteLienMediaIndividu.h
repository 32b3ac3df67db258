#pragma once
// The media-link query of persons: table LiensMediaIndividu, owner column XrefIndividu.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaIndividu : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaIndividu(bool forwardException);
  KLibRequeteLienMediaIndividu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaIndividu() override;

  std::string GetTableName() const override { return "LiensMediaIndividu"; }
  std::string GetOwnerColumn() const override { return "XrefIndividu"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
