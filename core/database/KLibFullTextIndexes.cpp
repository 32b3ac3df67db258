#include "database/KLibFullTextIndexes.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "session/KLibComparisonForms.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// What the row callback of a rebuild needs: the insert statement and which index it fills.
struct FullTextIndexesRebuild {
  SQLiteStatement* insert = nullptr;
  bool notes = true;
};

// One row of the base table: its full-text row is inserted; a failure is shown and the row
// left out of the index. Always answers 0 so that the walk goes on.
int FullTextIndexesRow(void* context, int columnCount, char** values, char** /*names*/) {
  auto* rebuild = static_cast<FullTextIndexesRebuild*>(context);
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

// Empties an index table; a failure is shown.
void FullTextIndexesEmpty(SQLiteDatabase* connection, const char* sql) {
  try {
    SQLiteStatement statement(connection);
    statement.SqlStatement(sql);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

}  // namespace

KLibFullTextIndexes::KLibFullTextIndexes(SQLiteDatabase* connection) : mConnection(connection) {}

KLibFullTextIndexes::~KLibFullTextIndexes() = default;

void KLibFullTextIndexes::SuspendNotes() {
  if (mNotesSuspended) return;
  mNotesSuspended = true;
  FullTextIndexesEmpty(mConnection, "DELETE FROM NotesFullText");
}

void KLibFullTextIndexes::SuspendIndividus() {
  mIndividusSuspended = true;
  FullTextIndexesEmpty(mConnection, "DELETE FROM IndividusFullText");
}

bool KLibFullTextIndexes::ResumeNotes() {
  if (!mNotesSuspended) return true;
  mNotesSuspended = false;
  return Rebuild(true);
}

bool KLibFullTextIndexes::ResumeIndividus() {
  if (!mIndividusSuspended) return true;
  mIndividusSuspended = false;
  return Rebuild(false);
}

void KLibFullTextIndexes::ReleaseStatements() {
  mNotesInsert.reset();
  mIndividusInsert.reset();
}

bool KLibFullTextIndexes::Rebuild(bool notes) {
  std::unique_ptr<SQLiteStatement>& insert = notes ? mNotesInsert : mIndividusInsert;
  if (insert == nullptr) {
    insert = std::make_unique<SQLiteStatement>(mConnection);
    try {
      // Each row is keyed by its record's CodeID (its rowid), which lets the record queries
      // reach it directly; a row left under that rowid is replaced.
      insert->Prepare_TRV(notes ? "INSERT OR REPLACE INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( ?1, ?1 ,"
                                  "?2 ) "
                                : "INSERT OR REPLACE INTO IndividusFullText ( rowid, XrefIndividu, PrenomsUCD, "
                                  "ProfessionUCD ) VALUES ( ?1, ?1, ?2, ?3 )");
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      return false;
    }
  }
  sqlite3* handle = mConnection->GetDatabaseHandle();
  if (handle == nullptr) return false;
  FullTextIndexesRebuild rebuild;
  rebuild.insert = insert.get();
  rebuild.notes = notes;
  char* error = nullptr;
  const char* select = notes ? "SELECT CodeID, Note FROM Notes" : "SELECT CodeID, PrenomsUCD, ProfessionUCD FROM Individus";
  if (sqlite3_exec(handle, select, FullTextIndexesRow, &rebuild, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : sqlite3_errmsg(handle);
    if (notes) {
      KLIB_LOG(1, "KLibDatabaseFiler", "Recreate Note fulltext index fail %s", message.c_str());
    } else {
      KLIB_LOG(1, "KLibDatabaseFiler", "Recreate Individu fulltext index fail %s", message.c_str());
    }
    sqlite3_free(error);
    return false;
  }
  return true;
}
