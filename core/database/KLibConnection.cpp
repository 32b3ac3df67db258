#include "database/KLibConnection.h"

#include <sys/time.h>

#include <ctime>
#include <string_view>

#include "database/KLibStatementCache.h"
#include "dates/KLibDate.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

KLibConnection::KLibConnection(KLibSession* session)
    : mSession(session), mStatements(std::make_unique<KLibStatementCache>(this)) {}

// The cache goes with its statements before the base closes the SQLite connection.
KLibConnection::~KLibConnection() = default;

// ---------------------------------------------------------------------------------------------
// Prepared-statement cache

KLibCachedStatement KLibConnection::GetStatement(const char* key, const char* sql) {
  const std::string_view keyText = key != nullptr ? key : "";
  SQLiteStatement* statement = mStatements->Lend(keyText, sql);
  return KLibCachedStatement(this, statement, std::string(keyText));
}

void KLibConnection::ReleaseStatement(const char* key, SQLiteStatement* statement) {
  mStatements->GiveBack(key != nullptr ? key : "", statement);
}

void KLibConnection::DeleteCachedStatements() { mStatements->Clear(); }

size_t KLibConnection::CountCachedStatements(const std::string& key) const { return mStatements->Count(key); }

// ---------------------------------------------------------------------------------------------
// Savepoints

namespace {

// One name for every savepoint of RunInSavepoint: SQLite matches ROLLBACK TO and RELEASE with
// the innermost savepoint of that name, which is the one a nested call began.
void KLibConnectionRunSavepointStatement(KLibConnection& connection, const char* key, const char* sql) {
  KLibCachedStatement handle = connection.GetStatement(key, sql);
  SQLiteStatement* statement = handle.GetStatement();
  if (statement == nullptr) KLIB_SQLITE_THROW("savepoint: no statement", sql);
  while (statement->FetchRow()) {
  }
}

}  // namespace

void KLibConnection::BeginSavepoint() {
  KLibConnectionRunSavepointStatement(*this, "sqlSavepointBegin", "SAVEPOINT kelvora_steps");
}

void KLibConnection::ReleaseSavepoint() {
  KLibConnectionRunSavepointStatement(*this, "sqlSavepointRelease", "RELEASE SAVEPOINT kelvora_steps");
}

void KLibConnection::RollbackSavepoint() noexcept {
  try {
    KLibConnectionRunSavepointStatement(*this, "sqlSavepointRollback", "ROLLBACK TO SAVEPOINT kelvora_steps");
    ReleaseSavepoint();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------------------------
// Last update time

void KLibConnection::SetLastUpdateTimeToNow() {
  // Every write of a record comes here. SQLite reads the same system clock (gettimeofday) for
  // datetime('now'), and the value kept is in whole seconds: within the second of its last
  // answer SQLite would give that answer again, so it is asked at most once per second.
  struct timeval clock {};
  gettimeofday(&clock, nullptr);
  if (mLastUpdateTime == 0 || static_cast<int64_t>(clock.tv_sec) != mLastUpdateClockSecond) {
    mLastUpdateClockSecond = -1;
    KLibCachedStatement handle = GetStatement("sqlDatetime", "SELECT datetime('now')");
    try {
      SQLiteStatement* statement = handle.GetStatement();
      if (statement == nullptr) KLIB_SQLITE_THROW("SetLastUpdateTimeToNow : no statement", "");
      mLastUpdateTime = statement->FetchRow() ? KLibDate::ParseTimeUtc(statement->GetColumnString(0)) : 0;
      if (mLastUpdateTime != 0) mLastUpdateClockSecond = static_cast<int64_t>(clock.tv_sec);
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      mLastUpdateTime = std::time(nullptr);
    }
  }
  if (!KLibLogWanted(3)) return;
  const time_t value = static_cast<time_t>(mLastUpdateTime);
  char text[64] = {0};
  if (ctime_r(&value, text) == nullptr) text[0] = '\0';
  std::string local = text;
  while (!local.empty() && (local.back() == '\n' || local.back() == '\r')) local.pop_back();
  KLIB_LOG(3, "KLibDatabaseFiler", "%s -> %lld seconds since the Epoch", local.c_str(),
           static_cast<long long>(mLastUpdateTime));
}
