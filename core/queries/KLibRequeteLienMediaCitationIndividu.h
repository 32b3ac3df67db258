#pragma once
// The media-link query of person citations: table LiensMediaLiensSourceIndividu, owner column XrefSourceIndividu.

#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaCitationIndividu : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaCitationIndividu(bool forwardException);
  KLibRequeteLienMediaCitationIndividu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaCitationIndividu() override;

  std::string GetTableName() const override { return "LiensMediaLiensSourceIndividu"; }
  std::string GetOwnerColumn() const override { return "XrefSourceIndividu"; }
  [[nodiscard]] KLibLienMedia* NewLien() const override;
  [[nodiscard]] KLibRequeteLienMedia* NewRequete() const override;
};
