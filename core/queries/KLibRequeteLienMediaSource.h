#pragma once
// The media-link query of sources: table LiensMediaSource, owner column XrefSource.

#include <memory>
#include <string>

#include "queries/KLibRequeteLienMedia.h"

class KLibRequeteLienMediaSource : public KLibRequeteLienMedia {
 public:
  explicit KLibRequeteLienMediaSource(bool forwardException);
  KLibRequeteLienMediaSource(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMediaSource() override;

  std::string GetTableName() const override { return "LiensMediaSource"; }
  std::string GetOwnerColumn() const override { return "XrefSource"; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLien() const override;
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequete() const override;
};
