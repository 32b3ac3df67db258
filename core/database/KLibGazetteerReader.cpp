#include "database/KLibGazetteerReader.h"

#include <sqlite3.h>

#include "database/KLibSharedData.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Binds values, steps once and hands the row over; the statement is left as stepped.
bool GazetteerReaderRun(SQLiteStatement& statement, const std::vector<std::string>& values,
                        const std::function<void(SQLiteStatement&)>& takeRow) {
  for (size_t i = 0; i < values.size(); ++i) statement.BindString(static_cast<int>(i) + 1, values[i]);
  if (statement.FetchRow()) takeRow(statement);
  return true;
}

}  // namespace

KLibGazetteerReader::KLibGazetteerReader() = default;

KLibGazetteerReader::~KLibGazetteerReader() {
  // Statements first: a transaction is ended more simply without statements in progress.
  mStatements.clear();
  EndTransaction();
}

void KLibGazetteerReader::EndTransaction() noexcept {
  if (mTransactionHandle == nullptr) return;
  sqlite3* handle = mTransactionHandle;
  mTransactionHandle = nullptr;
  // Ended only on the connection it was begun on, and only when still open there.
  if (KLibSharedData::sLieuxDatabase.GetDatabaseHandle() != handle || sqlite3_get_autocommit(handle) != 0) return;
  sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

SQLiteStatement* KLibGazetteerReader::Statement(const std::string& sql) {
  SQLiteDatabase& database = KLibSharedData::sLieuxDatabase;
  sqlite3* handle = database.GetDatabaseHandle();
  if (handle == nullptr) return nullptr;
  const auto kept = mStatements.find(sql);
  if (kept != mStatements.end()) return kept->second.get();
  // The transaction is begun only when no other one is open on the shared connection: one
  // begun elsewhere is left to its owner, and the reads then simply join it.
  if (mTransactionHandle == nullptr && sqlite3_get_autocommit(handle) != 0 &&
      sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
    mTransactionHandle = handle;
  }
  auto statement = std::make_unique<SQLiteStatement>(&database);
  statement->Sql(sql);
  return mStatements.emplace(sql, std::move(statement)).first->second.get();
}

bool KLibGazetteerReader::FirstRow(KLibGazetteerReader* reader, const std::string& sql,
                                   const std::vector<std::string>& values,
                                   const std::function<void(SQLiteStatement&)>& takeRow) {
  if (!KLibSharedData::sLieuxDatabase.IsOpen()) return false;
  if (reader == nullptr) {
    try {
      SQLiteStatement statement(&KLibSharedData::sLieuxDatabase);
      statement.Sql(sql);
      return GazetteerReaderRun(statement, values, takeRow);
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
    return false;
  }
  try {
    SQLiteStatement* statement = reader->Statement(sql);
    if (statement == nullptr) return false;
    bool ran = false;
    try {
      ran = GazetteerReaderRun(*statement, values, takeRow);
    } catch (const SQLiteException&) {
      // A statement that failed is not kept: the next lookup prepares it again.
      reader->mStatements.erase(sql);
      throw;
    }
    // Ready for its next use; a read statement left stepped would hold its read lock.
    statement->Reset();
    statement->ClearBindings();
    return ran;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return false;
}
