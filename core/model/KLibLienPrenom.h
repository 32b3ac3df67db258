#pragma once
// One row of table LiensPrenoms: gives a person one of its first names and marks the usual
// one. The person's own first-names text and the order of its first names belong to the
// person.

#include "model/KLibObjetDb.h"

class KLibLienPrenom : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienPrenom(KLibDatabaseFiler* connexion, int codeId);
  KLibLienPrenom(const KLibLienPrenom& other) = default;
  KLibLienPrenom& operator=(const KLibLienPrenom& other) = default;
  ~KLibLienPrenom() override;

  // Clear; CodeID = codeId; reads the row with the dates.
  void Load(int codeId) override;
  // Upsert of the row of CodeID when it is set; otherwise an insert that gives the record its
  // CodeID. False when the write failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save() override;
  // The base clear (CodeID 0), then the three fields.
  void Clear() override;

  int GetXrefIndividu() const { return mXrefIndividu; }
  void SetXrefIndividu(int xrefIndividu) { mXrefIndividu = xrefIndividu; }
  int GetXrefPrenom() const { return mXrefPrenom; }
  void SetXrefPrenom(int xrefPrenom) { mXrefPrenom = xrefPrenom; }
  bool GetUsuel() const { return mUsuel; }
  void SetUsuel(bool usuel) { mUsuel = usuel; }

 private:
  int mXrefIndividu = 0;
  int mXrefPrenom = 0;
  bool mUsuel = false;
};
