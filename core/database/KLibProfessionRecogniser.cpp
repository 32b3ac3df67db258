#include "database/KLibProfessionRecogniser.h"

#include <algorithm>
#include <set>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibSQLText.h"
#include "database/KLibSharedData.h"
#include "session/KLibExactWord.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The professions of a search form, their names next to their CodeIDs.
const char* const kProfessionRecogniserOfSearchForm =
    "SELECT CodeID, NomProfession FROM Professions WHERE NomProfessionUCD = ?";

}  // namespace

KLibProfessionRecogniser::KLibProfessionRecogniser(KLibDatabaseFiler* connection) : mConnection(connection) {}

int KLibProfessionRecogniser::FindFileProfession(const std::string& form, const std::string& name) {
  try {
    KLibCachedStatement cached = mConnection->GetStatement(kProfessionRecogniserOfSearchForm,
                                                           kProfessionRecogniserOfSearchForm);
    SQLiteStatement* statement = cached.GetStatement();
    statement->BindString(1, form);
    // Of the professions of that form, the first written like the name but for the case.
    const std::string upper = StrToUpperUTF8(name);
    while (statement->FetchRow()) {
      if (StrToUpperUTF8(statement->GetColumnString(1)) == upper) return statement->GetColumnInt(0);
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return 0;
}

int KLibProfessionRecogniser::AddFileProfession(const std::string& name) {
  // As every saved profession: the file table is read again at its next use, whatever the
  // outcome.
  ClearFileProfessions();
  return mConnection->InsertRecordRow(
      "INSERT INTO Professions ( DateCreation, DateModification, NomProfession, NomProfessionUCD, XrefNote, "
      "XrefRattachementProfession ) VALUES ( datetime('now'), datetime('now'), ?, ?, NULL, NULL )",
      [&](SQLiteStatement& statement) {
        statement.BindString(1, name);
        statement.BindString(2, StrToUCD(name, ucdStandard));
      });
}

void KLibProfessionRecogniser::LoadFileProfessions() {
  // A file without professions is read once too, not again at every recognition.
  if (mFileProfessionsLoaded || !mFileProfessions.empty()) return;
  try {
    SQLiteStatement statement(mConnection);
    statement.Sql("SELECT NomProfession, NomProfessionUCD FROM Professions");
    while (statement.FetchRow()) {
      mFileProfessions.emplace(statement.GetColumnString(1), statement.GetColumnString(0));
    }
    statement.Finalize();
    mFileProfessionsLoaded = true;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibProfessionRecogniser::ClearFileProfessions() {
  mFileProfessions.clear();
  mFileProfessionsLoaded = false;
}

void KLibProfessionRecogniser::GetProfessionIdsInText(std::vector<int>& ids, const std::string& text,
                                                      bool withReference) {
  std::string remaining = StrToUCD(text, ucdStandard);
  RemoveDoubleSpaces(remaining);
  LoadFileProfessions();

  KLibProfessionMap working;
  if (withReference) {
    if (mReferenceProfessions.empty()) {
      const auto& reference = KLibSharedData::GetProfessions(mConnection->GetSession());
      mReferenceProfessions.insert(reference.begin(), reference.end());
    }
    working = mReferenceProfessions;
  }
  for (const auto& entry : mFileProfessions) working.emplace(entry.first, entry.second);
  // Saving a profession empties the file table: remember now which candidates are the file's.
  std::set<std::string> fileKeys;
  for (const auto& entry : mFileProfessions) fileKeys.insert(entry.first);

  for (const auto& entry : working) {
    if (remaining.empty()) break;
    const std::string& key = entry.first;
    if (key.empty()) continue;
    const auto found = FindExactWordUTF8(remaining, key, {0, 0}, " ,/()");
    if (found.first == kUTF8NotFound) continue;

    // The profession of the file written like the candidate; a reference profession named in
    // the text and not yet in the file is created in it.
    int codeId = FindFileProfession(key, entry.second);
    if (codeId == 0 && fileKeys.count(key) == 0) codeId = AddFileProfession(entry.second);
    if (codeId != 0 && std::find(ids.begin(), ids.end(), codeId) == ids.end()) ids.push_back(codeId);

    remaining = SubstrUTF8(remaining, 0, found.first) + SubstrUTF8(remaining, found.first + found.second, kUTF8NotFound);
  }
}
