#pragma once
// A branch of the family tree saved from the branches palette: the person it starts from and
// the kind of branch (a code of the application). One row of table BranchesMemorisees, which
// holds no dates: the record's creation and modification dates stay empty.

#include "model/KLibObjetDb.h"

class KLibBranche : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibBranche(KLibDatabaseFiler* connexion, int codeId);
  KLibBranche(const KLibBranche& other) = default;
  KLibBranche& operator=(const KLibBranche& other) = default;
  ~KLibBranche() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields with that
  // CodeID).
  void Load(int codeId) override;
  // Writes the row: updated when CodeID names an existing row, else inserted (under that
  // CodeID when it is not 0) and the branch takes the row's CodeID. False when the write
  // failed.
  [[nodiscard]] bool Save() override;
  // CodeID 0, no person, kind 0, no dates.
  void Clear() override;

  // CodeID of the person the branch starts from (column XrefIndividu), 0 for none.
  int GetXrefProprietaire() const { return mXrefProprietaire; }
  void SetXrefProprietaire(int xrefProprietaire) { mXrefProprietaire = xrefProprietaire; }
  int GetTypeBranche() const { return mTypeBranche; }
  void SetTypeBranche(int typeBranche) { mTypeBranche = typeBranche; }

 private:
  int mXrefProprietaire = 0;
  int mTypeBranche = 0;
};
