#pragma once
// A media link of a person citation: one row of the person citations' media link table, owner column XrefSourceIndividu.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaCitationIndividu : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaCitationIndividu(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaCitationIndividu(const KLibLienMediaCitationIndividu& other) = default;
  KLibLienMediaCitationIndividu& operator=(const KLibLienMediaCitationIndividu& other) = default;
  ~KLibLienMediaCitationIndividu() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The owner record's display text (an empty record's when the owner is missing).
  std::string StrProprietaire() const override;

  int GetXrefSourceIndividu() const { return mXrefOwner; }
  void SetXrefSourceIndividu(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
