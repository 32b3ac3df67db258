#pragma once
// The media-link query of event citations: table LiensMediaLiensSourceEvenement, owner column XrefSourceEvenement.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaCitationEvenement : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaCitationEvenement(bool forwardException);
  KLibRequeteLienMediaCitationEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaCitationEvenement() override;

  std::string GetTableName() const override { return "LiensMediaLiensSourceEvenement"; }
  std::string GetOwnerColumn() const override { return "XrefSourceEvenement"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
