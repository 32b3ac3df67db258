#pragma once
// A media link of a first name: one row of the first names' media link table, owner column XrefPrenom.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaPrenom : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaPrenom(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaPrenom(const KLibLienMediaPrenom& other) = default;
  KLibLienMediaPrenom& operator=(const KLibLienMediaPrenom& other) = default;
  ~KLibLienMediaPrenom() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The owner record's display text (an empty record's when the owner is missing).
  std::string StrProprietaire() const override;

  int GetXrefPrenom() const { return mXrefOwner; }
  void SetXrefPrenom(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
