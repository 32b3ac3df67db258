#pragma once
// A media link of a union: one row of the unions' media link table, owner column XrefUnion.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaUnion : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaUnion(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaUnion(const KLibLienMediaUnion& other) = default;
  KLibLienMediaUnion& operator=(const KLibLienMediaUnion& other) = default;
  ~KLibLienMediaUnion() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  std::string StrProprietaire() const override;

  int GetXrefUnion() const { return mXrefOwner; }
  void SetXrefUnion(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
