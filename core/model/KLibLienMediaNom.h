#pragma once
// A media link of a surname: one row of the surnames' media link table, owner column XrefNom.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaNom : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaNom(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaNom(const KLibLienMediaNom& other) = default;
  KLibLienMediaNom& operator=(const KLibLienMediaNom& other) = default;
  ~KLibLienMediaNom() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The owner record's display text (an empty record's when the owner is missing).
  std::string StrProprietaire() const override;

  int GetXrefNom() const { return mXrefOwner; }
  void SetXrefNom(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
