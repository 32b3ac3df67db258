#pragma once
// A label link of a media: one row of table LiensEtiquetteMedia, owner column XrefMedia.

#include <string>

#include "model/KLibLienEtiquette.h"

class KLibLienEtiquetteMedia : public KLibLienEtiquette {
 public:
  // An empty link (CodeID 0, no label, no owner).
  explicit KLibLienEtiquetteMedia(KLibDatabaseFiler* connexion);
  KLibLienEtiquetteMedia(const KLibLienEtiquetteMedia& other) = default;
  KLibLienEtiquetteMedia& operator=(const KLibLienEtiquetteMedia& other) = default;
  ~KLibLienEtiquetteMedia() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The media's file name.
  std::string StrProprietaire() const override;

 private:
  int mXrefOwner = 0;
};
