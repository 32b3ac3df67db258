#pragma once
// One first name of table Prenoms: stored once per family file, with its accent-free
// upper-case form for searching (double quotes removed), the sex usually borne with it, and
// whether the user's own casing wins over the casing preference "kPrefsCassePrenom". A first
// name carries a note, media and a variant attachment (XrefRattachementPrenom: the head of
// its variant group). The links of persons to their first names are KLibLienPrenom.

#include <memory>
#include <string>

#include "model/KLibIndividuEnums.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyRattachement.h"

class KLibPrenom : public KLibObjetDb,
                   public KLibPropertyNote,
                   public KLibPropertyRattachement,
                   public KLibPropertyMedias {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibPrenom(KLibDatabaseFiler* connexion, int codeId);
  KLibPrenom(const KLibPrenom& other) = default;
  KLibPrenom& operator=(const KLibPrenom& other) = default;
  ~KLibPrenom() override;

  // Clear; CodeID = codeId; reads the row (no row: the fields stay cleared).
  void Load(int codeId) override;
  // Prenom = GetPrenomAvecCasse(), PrenomUCD recomputed, then the row is updated (CodeID set
  // and its row exists) or inserted (the record takes the new CodeID; an undetermined default
  // sex is then taken from the reference first names when they know the name). A record with
  // CodeID 0 always inserts a row (KLibRequetePrenoms::FindOrCreate avoids duplicates).
  // False when the write failed.
  [[nodiscard]] bool Save() override;
  // The note, attachment and media mix-ins cleared, every field emptied (sex '?'); CodeID and
  // the dates are kept.
  void Clear() override;
  // The media-link query of first names on connexion (the record's own connection when null).
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;

  const std::string& GetPrenom() const { return mPrenom; }
  void SetPrenom(const std::string& prenom) { mPrenom = prenom; }
  const std::string& GetPrenomUCD() const { return mPrenomUCD; }
  void SetPrenomUCD(const std::string& prenomUCD) { mPrenomUCD = prenomUCD; }
  EKLibSexe GetSexeDefaut() const { return mSexeDefaut; }
  void SetSexeDefaut(EKLibSexe sexe) { mSexeDefaut = sexe; }
  bool GetUpperCaseByUser() const { return mUpperCaseByUser; }
  // Raw setter used by the query while loading.
  void _SetUpperCaseByUser(bool upperCaseByUser) { mUpperCaseByUser = upperCaseByUser; }

  // The first name with the user's casing. A record without CodeID whose text names a stored
  // first name (case ignored, accents counted) first takes that row's text and flag. Then:
  // the text itself when UpperCaseByUser, else the text in the casing of "kPrefsCassePrenom".
  std::string GetPrenomAvecCasse();
  // Prenom and PrenomUCD as Save writes them, for a record that names no stored first name but
  // its own row (nothing is read): the text in the casing of "kPrefsCassePrenom" unless
  // UpperCaseByUser.
  void ApplyCasseForSave();
  // Takes what the user typed: the trimmed text, UpperCaseByUser when its cased form differs
  // from it; then the row of that first name is found and rewritten when its cased text
  // differs (the record then takes over the row's note, variant group, default sex and
  // creation date unless it was loaded from that very row), or a new row is made.
  void ChangePrenomAndUppercaseByUserWithSaisie(const std::string& saisie);

  // A first-names text formatted for display: form 1 and 2 the first first name alone, form 3
  // the first in full and the others as initials, any other form every first name with the
  // separators and comments where they stand; each word with the user's casing, the first-name
  // capitalisation exceptions applied.
  static std::string StrPrenomsForme(KLibDatabaseFiler* connexion, const std::string& prenoms, int form);

  // 0 for 'm', 1 for 'f', 2 otherwise.
  int IndexSexeDefaut() const;
  std::string StrDump() const;

 private:
  std::string mPrenom;
  std::string mPrenomUCD;
  EKLibSexe mSexeDefaut = eSexeIndetermine;
  bool mUpperCaseByUser = false;
};
