#include "database/KLibProfessionRecogniser.h"

#include <algorithm>
#include <set>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibSQLText.h"
#include "database/KLibSharedData.h"
#include "model/KLibProfession.h"
#include "queries/KLibRequeteProfession.h"
#include "session/KLibExactWord.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteStatement.h"

KLibProfessionRecogniser::KLibProfessionRecogniser(KLibDatabaseFiler* connection) : mConnection(connection) {}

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
    KLibProfession profession(mConnection, 0);
    profession.SetProfession(entry.second);
    profession.SetProfessionUCD(key);
    KLibRequeteProfession requete(mConnection, false);
    int codeId = requete.GetProfessionId(&profession);
    if (codeId == 0 && fileKeys.count(key) == 0 && profession.Save()) codeId = profession.GetCodeId();
    if (codeId != 0 && std::find(ids.begin(), ids.end(), codeId) == ids.end()) ids.push_back(codeId);

    remaining = SubstrUTF8(remaining, 0, found.first) + SubstrUTF8(remaining, found.first + found.second, kUTF8NotFound);
  }
}
