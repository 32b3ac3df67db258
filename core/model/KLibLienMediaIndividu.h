#pragma once
// A media link of a person: one row of the persons' media link table, owner column XrefIndividu.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaIndividu : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaIndividu(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaIndividu(const KLibLienMediaIndividu& other) = default;
  KLibLienMediaIndividu& operator=(const KLibLienMediaIndividu& other) = default;
  ~KLibLienMediaIndividu() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  std::string StrProprietaire() const override;

  int GetXrefIndividu() const { return mXrefOwner; }
  void SetXrefIndividu(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
