#pragma once
// A media link of a profession: one row of the professions' media link table, owner column XrefProfession.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaProfession : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaProfession(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaProfession(const KLibLienMediaProfession& other) = default;
  KLibLienMediaProfession& operator=(const KLibLienMediaProfession& other) = default;
  ~KLibLienMediaProfession() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The owner record's display text (an empty record's when the owner is missing).
  std::string StrProprietaire() const override;

  int GetXrefProfession() const { return mXrefOwner; }
  void SetXrefProfession(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
