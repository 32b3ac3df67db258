#pragma once
// Recognition of the professions named in a free profession text of a family file: the file's
// professions, and on request those of the shared reference list, are looked for as whole
// words, longest names first. A reference profession named in the text and not yet in the file
// is created in it.
//
// The file's professions are read once and kept; whatever changes the Professions table empties
// them (ClearFileProfessions) so that they are read again at the next recognition.

#include <map>
#include <string>
#include <vector>

#include "session/KLibCompareStr.h"

class KLibDatabaseFiler;

// Profession tables of a connection: comparison form to display text, longest names first.
using KLibProfessionMap = std::map<std::string, std::string, CompareStr_LongDESC_AlphaASC>;

class KLibProfessionRecogniser {
 public:
  // Works on the file of connection (not owned), which makes the session's reference list.
  explicit KLibProfessionRecogniser(KLibDatabaseFiler* connection);

  KLibProfessionRecogniser(const KLibProfessionRecogniser&) = delete;
  KLibProfessionRecogniser& operator=(const KLibProfessionRecogniser&) = delete;

  // Appends to ids the CodeID of each profession of the file named in text as a whole word
  // (longest names first), not already in ids. With the reference, the professions of the
  // reference list count too (created in the file when named).
  void GetProfessionIdsInText(std::vector<int>& ids, const std::string& text, bool withReference);
  // Fills the file professions table when it is empty and was not read yet (a file without
  // professions is read once too). A read that fails is shown and tried again next time.
  void LoadFileProfessions();
  // Empties the file professions table (read again at the next recognition).
  void ClearFileProfessions();
  // Marks the file professions as not read, without emptying the table: an empty table is
  // then read again at the next recognition (the connection closes its file).
  void MarkFileProfessionsUnread() { mFileProfessionsLoaded = false; }

 private:
  // The CodeID of the file's profession of that search form written like name (but for the
  // case); 0 when none, or when the query failed (shown).
  int FindFileProfession(const std::string& form, const std::string& name);
  // Writes a new profession of that name (its search form computed from it) with both
  // timestamps now, as a saved profession record is written; its CodeID, or 0 when the write
  // failed (shown).
  int AddFileProfession(const std::string& name);

  KLibDatabaseFiler* mConnection;
  // The session's reference professions, copied at the first recognition that asks for them.
  KLibProfessionMap mReferenceProfessions;
  KLibProfessionMap mFileProfessions;
  // Whether mFileProfessions holds the file's professions (also when the file has none).
  bool mFileProfessionsLoaded = false;
};
