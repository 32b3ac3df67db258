#include "database/KLibDatabaseFiler.h"

#include <cstdio>
#include <vector>

#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

KLIB_REGISTER_LOG_CATEGORY(kDatabaseFilerLogCategory, "KLibDatabaseFiler");
KLIB_REGISTER_LOG_CATEGORY(kDatabaseFilerTraceLogCategory, "KLibDatabaseFilerTrace");
KLIB_REGISTER_LOG_CATEGORY(kDatabaseFilerSQLLogCategory, "SQLLog");

namespace {

// Holds SQLite's own mutex of a connection for the life of the object (no-op without one).
class DatabaseFilerMutexLock {
 public:
  explicit DatabaseFilerMutexLock(sqlite3* handle) : mMutex(handle != nullptr ? sqlite3_db_mutex(handle) : nullptr) {
    if (mMutex != nullptr) sqlite3_mutex_enter(mMutex);
  }
  ~DatabaseFilerMutexLock() {
    if (mMutex != nullptr) sqlite3_mutex_leave(mMutex);
  }
  DatabaseFilerMutexLock(const DatabaseFilerMutexLock&) = delete;
  DatabaseFilerMutexLock& operator=(const DatabaseFilerMutexLock&) = delete;

 private:
  sqlite3_mutex* mMutex;
};

}  // namespace

KLibDatabaseFiler::KLibDatabaseFiler(KLibSession* session) : mSession(session), mUpgradeLog(this) {}

KLibDatabaseFiler::~KLibDatabaseFiler() {
  if (mSQLDebugLogStarted) StopSQLDebugLog();
  // Prepared statements must go before the base closes the SQLite connection.
  DeleteCachedStatements();
  for (SQLiteStatement* statement : mUncachedStatements) delete statement;
  mUncachedStatements.clear();
}

// ---------------------------------------------------------------------------------------------
// Prepared-statement cache

KLibCachedStatement KLibDatabaseFiler::GetStatement(const char* key, const char* sql) {
  const std::string keyText = key != nullptr ? key : "";
  SQLiteStatement* statement = nullptr;
  {
    DatabaseFilerMutexLock lock(GetDatabaseHandle());
    const auto range = mStatementCache.equal_range(keyText);
    for (auto entry = range.first; entry != range.second; ++entry) {
      if (!entry->second.second) {
        entry->second.second = true;
        statement = entry->second.first;
        break;
      }
    }
    if (statement == nullptr) {
      statement = new SQLiteStatement(this);
      try {
        statement->Prepare_TRV(sql);
        // A multimap keeps the entries of one key in the order they were added.
        mStatementCache.emplace(keyText, StatementEntry(statement, true));
      } catch (const SQLiteException& exception) {
        exception.Show("KompexSQLiteException");
        KLIB_LOG(1, "KLibDatabaseFiler", "Erreur création statment key : %s -> sql : %s", keyText.c_str(),
                 sql != nullptr ? sql : "");
        mUncachedStatements.insert(statement);
      }
    }
  }
  return KLibCachedStatement(this, statement, keyText);
}

void KLibDatabaseFiler::ReleaseStatement(const char* key, SQLiteStatement* statement) {
  const std::string keyText = key != nullptr ? key : "";
  DatabaseFilerMutexLock lock(GetDatabaseHandle());
  bool freed = false;
  const auto range = mStatementCache.equal_range(keyText);
  for (auto entry = range.first; entry != range.second && !freed; ++entry) {
    if (entry->second.first != statement) continue;
    try {
      statement->ClearBindings();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      continue;
    }
    try {
      statement->Reset();
    } catch (const SQLiteException& exception) {
      // sqlite3_reset reports the failure of the last step, but the statement is reset all
      // the same: it goes back to the cache, ready for its next user.
      exception.Show("KompexSQLiteException");
    }
    entry->second.second = false;
    freed = true;
  }
  if (freed) return;
  KLIB_LOG(1, "KLibDatabaseFiler", "Erreur statment not free key : %s", keyText.c_str());
  // A statement that failed to prepare was never cached: it ends with its handle.
  if (mUncachedStatements.erase(statement) > 0) delete statement;
}

void KLibDatabaseFiler::DeleteCachedStatements() {
  DatabaseFilerMutexLock lock(GetDatabaseHandle());
  for (auto& entry : mStatementCache) {
    entry.second.first->Finalize();
    delete entry.second.first;
  }
  mStatementCache.clear();
}

size_t KLibDatabaseFiler::CountCachedStatements(const std::string& key) const { return mStatementCache.count(key); }

// ---------------------------------------------------------------------------------------------
// Time

std::string KLibDatabaseFiler::GetCurrentTimestamp(bool local) {
  std::string timestamp;
  try {
    SQLiteStatement statement(this);
    statement.Sql(local ? "SELECT datetime('now', 'localtime') AS currentTimestamp"
                        : "SELECT datetime('now') AS currentTimestamp");
    if (statement.FetchRow()) timestamp = statement.GetColumnString("currentTimestamp");
    statement.Finalize();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return std::string();
  }
  return timestamp;
}

// ---------------------------------------------------------------------------------------------
// SQL trace and debug log

void sqlite_trace_TRV(void* /*context*/, const char* sql) {
  KLIB_LOG(3, "KLibDatabaseFilerTrace", "Trace : %s", sql != nullptr ? sql : "");
}

int SQLDebugLogCallback(unsigned /*event*/, void* /*context*/, void* statement, void* /*elapsed*/) {
  char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  if (expanded == nullptr) return 0;
  KLIB_LOG(3, "SQLLog", "%s", expanded);
  sqlite3_free(expanded);
  return 0;
}

void KLibDatabaseFiler::InstallSqlTraceIfEnabled() {
  if (GetDatabaseHandle() == nullptr) return;
  if (IsLogEnabled(3, "KLibDatabaseFilerTrace")) sqlite3_trace(GetDatabaseHandle(), sqlite_trace_TRV, this);
}

void KLibDatabaseFiler::StartSQLDebugLog(const char* path) {
  FILE* file = path != nullptr ? std::fopen(path, "wt") : nullptr;
  if (file != nullptr) SetLogCategoryFile("SQLLog", file);
  if (GetDatabaseHandle() != nullptr)
    sqlite3_trace_v2(GetDatabaseHandle(), SQLITE_TRACE_PROFILE, SQLDebugLogCallback, nullptr);
  mSQLDebugLogStarted = true;
}

void KLibDatabaseFiler::StopSQLDebugLog() {
  if (FILE* file = RemoveLogCategoryFile("SQLLog")) {
    // Other categories registered with the same file lose it too before it is closed.
    std::vector<std::string> sharing;
    for (const auto& entry : gLogCategoryFiles) {
      if (entry.second == file) sharing.push_back(entry.first);
    }
    for (const std::string& category : sharing) RemoveLogCategoryFile(category);
    std::fclose(file);
  }
  if (GetDatabaseHandle() != nullptr) sqlite3_trace_v2(GetDatabaseHandle(), 0, nullptr, nullptr);
  mSQLDebugLogStarted = false;
}
