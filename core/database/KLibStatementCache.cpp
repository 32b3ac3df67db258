#include "database/KLibStatementCache.h"

#include <utility>

#include "database/KLibDatabaseMutexLock.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

KLibStatementCache::KLibStatementCache(SQLiteDatabase* connection) : mConnection(connection) {}

KLibStatementCache::~KLibStatementCache() { Clear(); }

SQLiteStatement* KLibStatementCache::Lend(std::string_view key, const char* sql) {
  KLibDatabaseMutexLock lock(mConnection);
  const auto range = mEntries.equal_range(key);
  for (auto entry = range.first; entry != range.second; ++entry) {
    if (!entry->second.lent) {
      entry->second.lent = true;
      return entry->second.statement.get();
    }
  }
  auto statement = std::make_unique<SQLiteStatement>(mConnection);
  SQLiteStatement* lent = statement.get();
  try {
    statement->Prepare_TRV(sql);
    // A multimap keeps the entries of one key in the order they were added.
    mEntries.emplace(std::string(key), Entry{std::move(statement), true});
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    const std::string keyText(key);
    KLIB_LOG(1, "KLibDatabaseFiler", "Erreur création statment key : %s -> sql : %s", keyText.c_str(),
             sql != nullptr ? sql : "");
    mUncached.emplace(lent, std::move(statement));
  }
  return lent;
}

void KLibStatementCache::GiveBack(std::string_view key, SQLiteStatement* statement) {
  KLibDatabaseMutexLock lock(mConnection);
  const auto range = mEntries.equal_range(key);
  for (auto entry = range.first; entry != range.second; ++entry) {
    if (entry->second.statement.get() != statement) continue;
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
    entry->second.lent = false;
    return;
  }
  const std::string keyText(key);
  KLIB_LOG(1, "KLibDatabaseFiler", "Erreur statment not free key : %s", keyText.c_str());
  // A statement that failed to prepare was never cached: it ends with its handle.
  mUncached.erase(statement);
}

void KLibStatementCache::Clear() {
  KLibDatabaseMutexLock lock(mConnection);
  for (auto& entry : mEntries) entry.second.statement->Finalize();
  mEntries.clear();
}

size_t KLibStatementCache::Count(std::string_view key) const { return mEntries.count(key); }
