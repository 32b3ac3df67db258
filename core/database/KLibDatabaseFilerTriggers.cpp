// Reading a family file's schema from sqlite_master, and dropping, suspending and re-creating
// its triggers.

#include <memory>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibLog.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

bool DatabaseFilerTriggersHasPrefix(const std::string& name, const std::string& prefix) {
  return name.compare(0, prefix.size(), prefix) == 0;
}

// The SQL list of a stored CREATE text: the text alone, or, when it holds "NOT NULL
// REFERENCES", first a copy where every such clause reads "REFERENCES", then the text.
std::vector<std::string> DatabaseFilerTriggersSqlList(const std::string& stored) {
  static const std::string kStrict = "NOT NULL REFERENCES";
  static const std::string kRelaxed = "REFERENCES";
  size_t position = stored.find(kStrict);
  if (position == std::string::npos) return {stored};
  std::string relaxed = stored;
  while (position != std::string::npos) {
    relaxed.replace(position, kStrict.size(), kRelaxed);
    position = relaxed.find(kStrict, position + kRelaxed.size());
  }
  return {relaxed, stored};
}

}  // namespace

void KLibDatabaseFiler::ExecuteSingleStatement(const std::string& sql) {
  sqlite3* handle = GetDatabaseHandle();
  if (handle == nullptr) KLIB_SQLITE_THROW("connection.sqliteHandle = nil. Problème Mutex évité.", sql);
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, &tail) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(handle);
    sqlite3_finalize(statement);
    KLIB_SQLITE_THROW(message, sql);
  }
  if (statement == nullptr) return;  // white space and comments only
  // Whatever follows the first statement must hold no statement of its own.
  while (tail != nullptr && *tail != '\0') {
    sqlite3_stmt* next = nullptr;
    const char* nextTail = nullptr;
    const int result = sqlite3_prepare_v2(handle, tail, -1, &next, &nextTail);
    const bool refused = result != SQLITE_OK || next != nullptr;
    sqlite3_finalize(next);
    if (refused || nextTail == tail) {
      sqlite3_finalize(statement);
      KLIB_SQLITE_THROW("Refused SQL text : more than one statement", sql);
    }
    tail = nextTail;
  }
  int result = SQLITE_ROW;
  while (result == SQLITE_ROW) result = sqlite3_step(statement);
  if (result != SQLITE_DONE) {
    const std::string message = sqlite3_errmsg(handle);
    sqlite3_finalize(statement);
    KLIB_SQLITE_THROW(message, sql);
  }
  sqlite3_finalize(statement);
}

void KLibDatabaseFiler::ReadDataBaseSchema(KLibSchemaMap& schema, const std::string& elementType,
                                           const std::string& listKind, const std::string& tableName) {
  try {
    SQLiteStatement names(this);
    if (tableName.empty()) {
      names.Sql("SELECT name FROM sqlite_master WHERE type = ? ORDER BY rowid");
      names.BindString(1, elementType);
    } else {
      names.Sql("SELECT name FROM sqlite_master WHERE type = ? AND tbl_name = ? ORDER BY rowid");
      names.BindString(1, elementType);
      names.BindString(2, tableName);
    }
    const bool sqlList = listKind == "sql" || elementType == "index";
    while (names.FetchRow()) {
      const std::string name = names.GetColumnString("name");
      SQLiteStatement element(this);
      if (sqlList) {
        element.Sql("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?");
        element.BindString(1, elementType);
        element.BindString(2, name);
        std::string stored;
        while (element.FetchRow()) stored = element.GetColumnString(0);
        element.Finalize();
        if (!stored.empty()) schema[name] = DatabaseFilerTriggersSqlList(stored);
      } else {
        element.Sql("PRAGMA table_info(" + QuoteSQLIdentifier(name) + ")");
        std::vector<std::string> columns;
        while (element.FetchRow()) columns.push_back(element.GetColumnString("name"));
        element.Finalize();
        schema[name] = columns;
      }
    }
    names.Finalize();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibDatabaseFiler::DropTriggersWithPrefix(const std::string& prefix, bool stopAtFailure) {
  KLibSchemaMap triggers;
  ReadDataBaseSchema(triggers, "trigger", "sql", "");
  SQLiteStatement statement(this);
  for (const auto& trigger : triggers) {
    if (!DatabaseFilerTriggersHasPrefix(trigger.first, prefix)) continue;
    try {
      statement.Exec("DROP TRIGGER IF EXISTS " + QuoteSQLIdentifier(trigger.first));
    } catch (const SQLiteException& exception) {
      if (stopAtFailure) throw;
      exception.Show("KompexSQLiteException");
    }
  }
}

void KLibDatabaseFiler::DropTriggersDateMaj() { DropTriggersWithPrefix("MajDate", false); }

void KLibDatabaseFiler::DropTriggersComputeXrefMainEvent() { DropTriggersWithPrefix("ComputeXrefMainEvent", true); }

void KLibDatabaseFiler::CreateTriggersComputeXrefMainEvent() {
  std::unique_ptr<KLibDatabaseFiler> reference = CreateMemoryDB(GetSession());
  // Without the reference schema the triggers cannot be made: the caller must know it.
  if (reference == nullptr) KLIB_SQLITE_THROW("Unable to create MemoryDB.", "");
  KLibSchemaMap triggers;
  reference->ReadDataBaseSchema(triggers, "trigger", "sql", "");
  reference->CloseDatabase();
  for (const auto& trigger : triggers) {
    if (!DatabaseFilerTriggersHasPrefix(trigger.first, "ComputeXrefMainEvent")) continue;
    ExecuteSingleStatement(trigger.second.front());
  }
}

void KLibDatabaseFiler::SuspendTrigger(const std::string& name) {
  if (mSuspendedTriggers.count(name) > 0) return;
  std::string text;
  try {
    SQLiteStatement statement(this);
    statement.Sql("SELECT sql FROM sqlite_master WHERE type LIKE 'trigger' AND name = ?");
    statement.BindString(1, name);
    if (statement.FetchRow()) text = statement.GetColumnString("sql");
    statement.Finalize();
    statement.SqlStatement("DROP TRIGGER IF EXISTS " + QuoteSQLIdentifier(name));
    statement.Finalize();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  if (!text.empty()) mSuspendedTriggers[name] = text;
}

void KLibDatabaseFiler::RestoreTrigger(const std::string& name) {
  auto suspended = mSuspendedTriggers.find(name);
  if (suspended == mSuspendedTriggers.end()) return;
  const std::string text = suspended->second;
  mSuspendedTriggers.erase(suspended);
  try {
    ExecuteSingleStatement(text);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}
