#pragma once
// A citation of a source on a person: one row of table LiensSourceIndividu, owner column XrefIndividu.

#include <memory>
#include <string>

#include "model/KLibLienSource.h"

class KLibLienSourceIndividu : public KLibLienSource {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienSourceIndividu(KLibDatabaseFiler* connexion, int codeId);
  KLibLienSourceIndividu(const KLibLienSourceIndividu& other) = default;
  KLibLienSourceIndividu& operator=(const KLibLienSourceIndividu& other) = default;
  ~KLibLienSourceIndividu() override;

  void Load(int codeId) override;
  [[nodiscard]] bool Save() override;
  // The base clear, then no owner.
  void Clear() override;
  std::string GetTableName() const override { return "LiensSourceIndividu"; }
  std::string GetColumnXrefProprietaire() const override { return "XrefIndividu"; }
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;
  [[nodiscard]] std::unique_ptr<KLibLienSource> NewLienSource() const override;
  int GetXrefProprietaire() const override { return mXrefIndividu; }
  void SetXrefProprietaire(int xrefProprietaire) override { mXrefIndividu = xrefProprietaire; }
  [[nodiscard]] std::unique_ptr<KLibLienMedia> NewLienMedia() const override;
  // The cited person's name and first names with its dates (StrNomPrenomsAvecDates).
  std::string StrProprietaire() override;
  // "DELETE FROM LiensSourceIndividu WHERE CodeID = ?" with the record's CodeID.
  [[nodiscard]] bool Delete() override;

  int GetXrefIndividu() const { return mXrefIndividu; }
  KLibLienSourceIndividu& SetXrefIndividu(int xref) {
    mXrefIndividu = xref;
    return *this;
  }

 private:
  int mXrefIndividu = 0;
};
