#pragma once
// A media link of a source: one row of the sources' media link table, owner column XrefSource.

#include <string>

#include "model/KLibLienMedia.h"

class KLibLienMediaSource : public KLibLienMedia {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienMediaSource(KLibDatabaseFiler* connexion, int codeId);
  KLibLienMediaSource(const KLibLienMediaSource& other) = default;
  KLibLienMediaSource& operator=(const KLibLienMediaSource& other) = default;
  ~KLibLienMediaSource() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  void Clear() override;
  int GetXrefProprietaire() const override { return mXrefOwner; }
  void SetXrefProprietaire(int xrefOwner) override { mXrefOwner = xrefOwner; }
  [[nodiscard]] bool Delete() override;
  std::string StrUtilisation() const override;
  // The owner record's display text (an empty record's when the owner is missing).
  std::string StrProprietaire() const override;

  int GetXrefSource() const { return mXrefOwner; }
  void SetXrefSource(int xrefOwner) { mXrefOwner = xrefOwner; }

 private:
  int mXrefOwner = 0;
};
