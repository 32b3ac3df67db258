#pragma once
// A label link of an event: one row of table LiensEtiquetteEvenement, owner column
// XrefEvenement.

#include <string>

#include "model/KLibLienEtiquette.h"

class KLibLienEtiquetteEvenement : public KLibLienEtiquette {
 public:
  // An empty link (CodeID 0, no label, no owner).
  explicit KLibLienEtiquetteEvenement(KLibDatabaseFiler* connexion);
  KLibLienEtiquetteEvenement(const KLibLienEtiquetteEvenement& other) = default;
  KLibLienEtiquetteEvenement& operator=(const KLibLienEtiquetteEvenement& other) = default;
  ~KLibLienEtiquetteEvenement() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  std::string StrProprietaire() const override;

 private:
  int mXrefOwner = 0;
};
