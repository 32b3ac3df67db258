#pragma once
// A media link of a event: one row of the events' media link table, owner column XrefEvenement.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaEvenement : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaEvenement(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaEvenement(const KLibLienMediaEvenement& other) = default;
  KLibLienMediaEvenement& operator=(const KLibLienMediaEvenement& other) = default;
  ~KLibLienMediaEvenement() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  std::string StrProprietaire() const override;

  int GetXrefEvenement() const { return mXrefOwner; }
  void SetXrefEvenement(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
