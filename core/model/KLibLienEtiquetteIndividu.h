#pragma once
// A label link of a person: one row of table LiensEtiquetteIndividu, owner column XrefIndividu.

#include <string>

#include "model/KLibLienEtiquette.h"

class KLibLienEtiquetteIndividu : public KLibLienEtiquette {
 public:
  // An empty link (CodeID 0, no label, no owner).
  explicit KLibLienEtiquetteIndividu(KLibDatabaseFiler* connexion);
  KLibLienEtiquetteIndividu(const KLibLienEtiquetteIndividu& other) = default;
  KLibLienEtiquetteIndividu& operator=(const KLibLienEtiquetteIndividu& other) = default;
  ~KLibLienEtiquetteIndividu() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The person's surnames and first names with their dates.
  std::string StrProprietaire() const override;

 private:
  int mXrefOwner = 0;
};
