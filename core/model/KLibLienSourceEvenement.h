#pragma once
// A citation of a source on an event: one row of table LiensSourceEvenement, owner column XrefEvenement.

#include <memory>
#include <string>

#include "model/KLibLienSource.h"

class KLibLienSourceEvenement : public KLibLienSource {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienSourceEvenement(KLibDatabaseFiler* connexion, int codeId);
  KLibLienSourceEvenement(const KLibLienSourceEvenement& other) = default;
  KLibLienSourceEvenement& operator=(const KLibLienSourceEvenement& other) = default;
  ~KLibLienSourceEvenement() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  // The base clear, then no owner.
  void Clear() override;
  std::string GetTableName() const override { return "LiensSourceEvenement"; }
  std::string GetColumnXrefProprietaire() const override { return "XrefEvenement"; }
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;
  [[nodiscard]] std::unique_ptr<KLibLienSource> NewLienSource() const override;
  int GetXrefProprietaire() const override { return mXrefEvenement; }
  void SetXrefProprietaire(int xrefProprietaire) override { mXrefEvenement = xrefProprietaire; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLienMedia() const override;
  // The cited event's title and type, " - ", then the persons of the event (StrPartage); the
  // separator stays when no person is named.
  std::string StrProprietaire() override;
  // "DELETE FROM LiensSourceEvenement WHERE CodeID = ?" with the record's CodeID.
  [[nodiscard]] bool Delete() override;

  int GetXrefEvenement() const { return mXrefEvenement; }
  KLibLienSourceEvenement& SetXrefEvenement(int xref) {
    mXrefEvenement = xref;
    return *this;
  }

 private:
  int mXrefEvenement = 0;
};
