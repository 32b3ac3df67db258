#pragma once
// The record-search entry of an event: where and how the user looks for the record of an
// event still to be found (research project, kind of record, place to search, date,
// reference, web address) with an optional note. One row of table RechercheEvenement; the
// event points to it by its XrefInfosRecherche. An empty entry is never stored: saving it
// deletes its row.

#include <memory>
#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyNote.h"

class KLibRechercheEvenement : public KLibObjetDb, public KLibPropertyNote {
 public:
  // Clear; a codeId other than 0 is loaded at once.
  explicit KLibRechercheEvenement(KLibDatabaseFiler* connexion, int codeId = 0);
  KLibRechercheEvenement(const KLibRechercheEvenement& other) = default;
  KLibRechercheEvenement& operator=(const KLibRechercheEvenement& other) = default;
  ~KLibRechercheEvenement() override;

  // Clear, CodeID set, the row read (XrefNote 0 when empty, dates in local time).
  void Load(int codeId) override;
  // DateTri recomputed from DateGed; then an empty entry deletes its row (CodeID becomes 0)
  // and any other is inserted or updated. False when the write or the delete failed.
  [[nodiscard]] bool Save() override;
  // The note cleared, the six texts emptied, DateTri 0.0; the CodeID stays.
  void Clear() override;

  const std::string& GetProjet() const { return mProjet; }
  void SetProjet(const std::string& text) { mProjet = text; }
  const std::string& GetTypeActe() const { return mTypeActe; }
  void SetTypeActe(const std::string& text) { mTypeActe = text; }
  const std::string& GetLieuRecherche() const { return mLieuRecherche; }
  void SetLieuRecherche(const std::string& text) { mLieuRecherche = text; }
  const std::string& GetDateGed() const { return mDateGed; }
  void SetDateGed(const std::string& text) { mDateGed = text; }
  const std::string& GetReference() const { return mReference; }
  void SetReference(const std::string& text) { mReference = text; }
  const std::string& GetURL() const { return mURL; }
  void SetURL(const std::string& text) { mURL = text; }
  double GetDateTri() const { return mDateTri; }
  void SetDateTri(double dateTri) { mDateTri = dateTri; }

  // The six texts are empty and XrefNote is 0.
  bool IsEmpty() const;
  // DateGed written in a numbered date format.
  std::string StrDate(int format, bool withCalendar, bool enGregorien) const;
  // Copies this entry into the target and saves the target: the target receives the six
  // texts and a copy of this entry's note (written over its former note row, or into a new
  // row); a target whose former note has no counterpart here loses that note row. False when
  // a write failed.
  [[nodiscard]] bool PasteInfos(const std::shared_ptr<KLibRechercheEvenement>& cible) const;

 private:
  std::string mProjet;
  std::string mTypeActe;
  std::string mLieuRecherche;
  std::string mDateGed;
  std::string mReference;
  std::string mURL;
  double mDateTri = 0.0;
};
