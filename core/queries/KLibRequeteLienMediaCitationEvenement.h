#pragma once
// The media-link query of event citations: table LiensMediaLiensSourceEvenement, owner column XrefSourceEvenement.

#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaCitationEvenement : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaCitationEvenement(bool forwardException);
  KLibRequeteLienMediaCitationEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaCitationEvenement() override;

  std::string GetTableName() const override { return "LiensMediaLiensSourceEvenement"; }
  std::string GetOwnerColumn() const override { return "XrefSourceEvenement"; }
  KLibLienMedia* NewLien() const override;
  KLibRequeteLienMedia* NewRequete() const override;
};
