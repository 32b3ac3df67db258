#pragma once
// The media-link query of person citations: table LiensMediaLiensSourceIndividu, owner column XrefSourceIndividu.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaCitationIndividu : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaCitationIndividu(bool forwardException);
  KLibRequeteLienMediaCitationIndividu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaCitationIndividu() override;

  std::string GetTableName() const override { return "LiensMediaLiensSourceIndividu"; }
  std::string GetOwnerColumn() const override { return "XrefSourceIndividu"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
