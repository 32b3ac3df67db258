// Integrity check of a family file: SQLite's structural check, then the foreign keys.

#include "database/KLibDatabaseFiler.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kDatabaseFilerCheckSeparator =
    "----------------------------------------------------------------------------------------------";

}  // namespace

bool KLibDatabaseFiler::IsDatabaseOK(SQLiteDatabase* connection) {
  KLIB_LOG(3, "KLibDatabaseFiler", "%s", kDatabaseFilerCheckSeparator);
  KLIB_LOG(3, "KLibDatabaseFiler", "integrity_check");
  bool result = false;
  {
    SQLiteStatement statement(connection);
    try {
      statement.Sql("PRAGMA integrity_check");
      while (statement.FetchRow()) {
        const std::string text = statement.GetColumnString("integrity_check");
        KLIB_LOG(3, "KLibDatabaseFiler", "integrity_check - %s", text.c_str());
        if (text != "ok") continue;
        // A sound structure: one row of the foreign-key check is enough to fail the file.
        statement.Finalize();
        statement.Sql("PRAGMA foreign_key_check");
        if (statement.FetchRow()) {
          KLIB_LOG(3, "KLibDatabaseFiler", "foreign_key_check - FAILED");
        } else {
          result = true;
        }
        break;
      }
      statement.Finalize();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      result = false;
    }
  }
  KLIB_LOG(3, "KLibDatabaseFiler", "%s", kDatabaseFilerCheckSeparator);
  return result;
}
