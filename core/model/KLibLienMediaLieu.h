#pragma once
// A media link of a place: one row of the places' media link table, owner column XrefLieu.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaLieu : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaLieu(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaLieu(const KLibLienMediaLieu& other) = default;
  KLibLienMediaLieu& operator=(const KLibLienMediaLieu& other) = default;
  ~KLibLienMediaLieu() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The owner record's display text (an empty record's when the owner is missing).
  std::string StrProprietaire() const override;

  int GetXrefLieu() const { return mXrefOwner; }
  void SetXrefLieu(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
