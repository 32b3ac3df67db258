// Upkeep of the two full-text indexes of a family file, and the recognition of the file's
// professions in a free profession text.

#include <algorithm>
#include <cstdlib>
#include <set>

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibSharedData.h"
#include "database/KLibSQLText.h"
#include "model/KLibProfession.h"
#include "queries/KLibRequeteProfession.h"
#include "session/KLibExactWord.h"
#include "session/KLibLog.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// What the row callback of a rebuild needs: the insert statement and which index it fills.
struct DatabaseFilerFullTextRebuild {
  SQLiteStatement* insert = nullptr;
  bool notes = true;
};

// One row of the base table: its full-text row is inserted; a failure is shown and the row
// left out of the index. Always answers 0 so that the walk goes on.
int DatabaseFilerFullTextRow(void* context, int columnCount, char** values, char** /*names*/) {
  auto* rebuild = static_cast<DatabaseFilerFullTextRebuild*>(context);
  auto column = [&](int index) -> std::string {
    return index < columnCount && values[index] != nullptr ? std::string(values[index]) : std::string();
  };
  SQLiteStatement* insert = rebuild->insert;
  try {
    insert->BindInt(1, static_cast<int>(std::strtol(column(0).c_str(), nullptr, 10)));
    if (rebuild->notes) {
      insert->BindString(2, StrToUCD(column(1), ucdStandard));
    } else {
      insert->BindString(2, StrToUCD(column(1), ucdPrenoms));
      insert->BindString(3, StrToUCD(column(2), ucdStandard));
    }
    while (insert->Step()) {
    }
    insert->ClearBindings();
    insert->Reset();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    // A statement left after a failed step refuses every later binding: reset it so that
    // one bad row costs only that row.
    if (insert->IsPrepared()) {
      sqlite3_reset(insert->GetStatementHandle());
      sqlite3_clear_bindings(insert->GetStatementHandle());
    }
  }
  return 0;
}

}  // namespace

void KLibDatabaseFiler::ClearNoteFulltext() {
  if (mFullTextNoteSuspended) return;
  mFullTextNoteSuspended = true;
  try {
    SQLiteStatement statement(this);
    statement.SqlStatement("DELETE FROM NotesFullText");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibDatabaseFiler::ClearIndividuFulltext() {
  mFullTextIndividuSuspended = true;
  try {
    SQLiteStatement statement(this);
    statement.SqlStatement("DELETE FROM IndividusFullText");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

bool KLibDatabaseFiler::EnableNoteFulltext() {
  if (!mFullTextNoteSuspended) return false;
  mFullTextNoteSuspended = false;
  return RebuildFullText(true);
}

bool KLibDatabaseFiler::EnableIndividuFulltext() {
  if (!mFullTextIndividuSuspended) return false;
  mFullTextIndividuSuspended = false;
  return RebuildFullText(false);
}

bool KLibDatabaseFiler::RebuildFullText(bool notes) {
  SQLiteStatement*& insert = notes ? mFullTextNoteStatement : mFullTextIndividuStatement;
  if (insert == nullptr) {
    insert = new SQLiteStatement(this);
    try {
      // Each row is keyed by its record's CodeID (its rowid), which lets the record queries
      // reach it directly; a row left under that rowid is replaced.
      insert->Prepare_TRV(notes ? "INSERT OR REPLACE INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( ?1, ?1 ,"
                                  "?2 ) "
                                : "INSERT OR REPLACE INTO IndividusFullText ( rowid, XrefIndividu, PrenomsUCD, "
                                  "ProfessionUCD ) VALUES ( ?1, ?1, ?2, ?3 )");
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      return true;
    }
  }
  if (GetDatabaseHandle() == nullptr) return true;
  DatabaseFilerFullTextRebuild rebuild;
  rebuild.insert = insert;
  rebuild.notes = notes;
  char* error = nullptr;
  const char* select = notes ? "SELECT CodeID, Note FROM Notes" : "SELECT CodeID, PrenomsUCD, ProfessionUCD FROM Individus";
  if (sqlite3_exec(GetDatabaseHandle(), select, DatabaseFilerFullTextRow, &rebuild, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : sqlite3_errmsg(GetDatabaseHandle());
    if (notes) {
      KLIB_LOG(1, "KLibDatabaseFiler", "Recreate Note fulltext index fail %s", message.c_str());
    } else {
      KLIB_LOG(1, "KLibDatabaseFiler", "Recreate Individu fulltext index fail %s", message.c_str());
    }
    sqlite3_free(error);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Profession recognition

void KLibDatabaseFiler::LoadFileProfessions() {
  // A file without professions is read once too, not again at every recognition.
  if (mFileProfessionsLoaded || !mFileProfessions.empty()) return;
  try {
    SQLiteStatement statement(this);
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

void KLibDatabaseFiler::ClearFileProfessions() {
  mFileProfessions.clear();
  mFileProfessionsLoaded = false;
}

void KLibDatabaseFiler::GetProfessionIdsInText(std::vector<int>& ids, const std::string& text, bool withReference) {
  std::string remaining = StrToUCD(text, ucdStandard);
  RemoveDoubleSpaces(remaining);
  LoadFileProfessions();

  KLibProfessionMap working;
  if (withReference) {
    if (mReferenceProfessions.empty()) {
      const auto& reference = KLibSharedData::GetProfessions(mSession);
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
    KLibProfession profession(this, 0);
    profession.SetProfession(entry.second);
    profession.SetProfessionUCD(key);
    KLibRequeteProfession requete(this, false);
    int codeId = requete.GetProfessionId(&profession);
    if (codeId == 0 && fileKeys.count(key) == 0 && profession.Save()) codeId = profession.GetCodeId();
    if (codeId != 0 && std::find(ids.begin(), ids.end(), codeId) == ids.end()) ids.push_back(codeId);

    remaining = SubstrUTF8(remaining, 0, found.first) + SubstrUTF8(remaining, found.first + found.second, kUTF8NotFound);
  }
}
