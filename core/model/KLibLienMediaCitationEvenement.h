#pragma once
// A media link of a event citation: one row of the event citations' media link table, owner column XrefSourceEvenement.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaCitationEvenement : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaCitationEvenement(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaCitationEvenement(const KLibLienMediaCitationEvenement& other) = default;
  KLibLienMediaCitationEvenement& operator=(const KLibLienMediaCitationEvenement& other) = default;
  ~KLibLienMediaCitationEvenement() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The owner record's display text (an empty record's when the owner is missing).
  std::string StrProprietaire() const override;

  int GetXrefSourceEvenement() const { return mXrefOwner; }
  void SetXrefSourceEvenement(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
