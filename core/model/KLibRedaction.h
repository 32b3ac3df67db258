#pragma once
// A written text of an event: one row of table Redactions, holding a text written for one
// event (XrefEvenement) and the kind of that text. The writers of written texts give the kinds;
// the record stores the code as it is.

#include <string>

#include "model/KLibObjetDb.h"

// Kind of a written text (column Redactions.Type). 0 means none; the writers of written texts
// give the other values.
enum EKLibRedactionType : int {
  eRedactionTypeAucun = 0,
};

class KLibRedaction : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibRedaction(KLibDatabaseFiler* connexion, int codeId);
  KLibRedaction(const KLibRedaction& other) = default;
  KLibRedaction& operator=(const KLibRedaction& other) = default;
  ~KLibRedaction() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared record with that
  // CodeID).
  void Load(int codeId) override;
  // Clear; event reference = xrefEvenement; a row of that event is read (none: the cleared
  // record with that event reference).
  void LoadByEvenement(int xrefEvenement);
  // Updates the row of the CodeID when there is one, else inserts it (under that CodeID when it
  // is not 0) and the record takes the row's CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // CodeID 0, no dates, event reference 0, empty text, kind 0.
  void Clear() override;

  int GetXrefEvenement() const { return mXrefEvenement; }
  void SetXrefEvenement(int xref) { mXrefEvenement = xref; }
  const std::string& GetRedaction() const { return mRedaction; }
  void SetRedaction(const std::string& text) { mRedaction = text; }
  EKLibRedactionType GetType() const { return mType; }
  void SetType(EKLibRedactionType type) { mType = type; }

 private:
  int mXrefEvenement = 0;
  std::string mRedaction;
  EKLibRedactionType mType = eRedactionTypeAucun;
};
