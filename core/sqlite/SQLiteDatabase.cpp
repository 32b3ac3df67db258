#include "sqlite/SQLiteDatabase.h"

#include <cstdio>
#include <string>

#include "sqlite/SQLiteStatement.h"

namespace {

// State shared with the row callbacks of the UTF-8 memory copy: the callbacks stop SQLite's
// walk by answering non-zero and leave their failure text here.
struct SQLiteDatabaseCopyContext {
  sqlite3* memory = nullptr;
  std::string failure;
};

int SQLiteDatabaseCopySchemaRow(void* context, int columnCount, char** values, char** /*names*/) {
  auto* copy = static_cast<SQLiteDatabaseCopyContext*>(context);
  if (columnCount != 1) {
    copy->failure = "error occured during DDL: columnsCount != 1";
    return 1;
  }
  if (sqlite3_exec(copy->memory, values[0], nullptr, nullptr, nullptr) != SQLITE_OK) {
    copy->failure = std::string("error occured during DDL: sqlite3_exec (error message: ") +
                    sqlite3_errmsg(copy->memory) + ")";
    return 1;
  }
  return 0;
}

int SQLiteDatabaseCopyTableRow(void* context, int columnCount, char** values, char** /*names*/) {
  auto* copy = static_cast<SQLiteDatabaseCopyContext*>(context);
  if (columnCount != 1) {
    copy->failure = "error occured during DML: columnsCount != 1";
    return 1;
  }
  char* sql = sqlite3_mprintf("INSERT INTO main.%q SELECT * FROM origin.%q", values[0], values[0]);
  const int result = sqlite3_exec(copy->memory, sql, nullptr, nullptr, nullptr);
  sqlite3_free(sql);
  if (result != SQLITE_OK) {
    copy->failure = std::string("error occured during DDL: sqlite3_exec (error message: ") +
                    sqlite3_errmsg(copy->memory) + ")";
    return 1;
  }
  return 0;
}

// Steps every row of a prepared UTF-16 SELECT and runs, on the memory connection, the UTF-16
// statement that makeSql builds from the row's first column. Answers "" or the failure text.
template <class TMakeSql>
std::string SQLiteDatabaseCopyUtf16Rows(sqlite3* source, sqlite3_stmt* select, sqlite3* memory, TMakeSql makeSql) {
  for (;;) {
    const int step = sqlite3_step(select);
    if (step == SQLITE_DONE) return std::string();
    if (step == SQLITE_BUSY) return "SQLITE_BUSY";
    if (step != SQLITE_ROW) return sqlite3_errmsg(source);
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(select, 0));
    const std::u16string statementText = makeSql(text != nullptr ? std::u16string(text) : std::u16string());
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare16_v2(memory, statementText.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      return sqlite3_errmsg(memory);
    }
    const int result = statement != nullptr ? sqlite3_step(statement) : SQLITE_DONE;
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) return sqlite3_errmsg(memory);
  }
}

}  // namespace

SQLiteDatabase::SQLiteDatabase() = default;

SQLiteDatabase::SQLiteDatabase(const std::string& fileName) { Open(fileName); }

SQLiteDatabase::~SQLiteDatabase() {
  if (!mCloseOnDestroy) return;
  try {
    Close();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    // Statements are still prepared on the connection: let SQLite release it once the last
    // of them is finalized rather than leak it.
    if (mDatabaseHandle != nullptr) sqlite3_close_v2(mDatabaseHandle);
    mDatabaseHandle = nullptr;
  }
}

void SQLiteDatabase::Open(const std::string& fileName) { OpenConnection(fileName, 0, nullptr, true); }

void SQLiteDatabase::OpenWithFlags(const std::string& fileName, int flags, const char* vfsName) {
  OpenConnection(fileName, flags, vfsName, false);
}

void SQLiteDatabase::OpenConnection(const std::string& fileName, int flags, const char* vfsName, bool plainOpen) {
  if (mDatabaseHandle != nullptr) Close();
  sqlite3* handle = nullptr;
  const int result = plainOpen ? sqlite3_open(fileName.c_str(), &handle)
                               : sqlite3_open_v2(fileName.c_str(), &handle, flags, vfsName);
  if (result != SQLITE_OK) {
    const std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
    // The handle of a failed open is only good for its message: release it now.
    sqlite3_close(handle);
    KLIB_SQLITE_THROW(message, "");
  }
  mDatabaseHandle = handle;
  if (plainOpen) sqlite3_busy_timeout(mDatabaseHandle, kSQLiteBusyTimeoutMs);
  mFileName = fileName;
}

void SQLiteDatabase::Close() {
  if (mIsMemoryCopy && mDatabaseHandle != nullptr) {
    if (sqlite3_exec(mDatabaseHandle, "DETACH DATABASE origin", nullptr, nullptr, nullptr) != SQLITE_OK)
      KLIB_SQLITE_THROW(sqlite3_errmsg(mDatabaseHandle), "");
    mIsMemoryCopy = false;
  }
  if (mDatabaseHandle != nullptr) {
    if (sqlite3_close(mDatabaseHandle) != SQLITE_OK) KLIB_SQLITE_THROW(sqlite3_errmsg(mDatabaseHandle), "");
  }
  mDatabaseHandle = nullptr;
  mFileName.clear();
  mIsMemoryCopy = false;
}

void SQLiteDatabase::CopyToMemory(int encoding) {
  if (mIsMemoryCopy) return;
  if (mFileName.empty() || mDatabaseHandle == nullptr)
    KLIB_SQLITE_THROW("No opened database! Please open a database first.", "");

  sqlite3* file = mDatabaseHandle;
  sqlite3* memory = nullptr;
  sqlite3_open(":memory:", &memory);

  sqlite3_stmt* stepping = nullptr;
  sqlite3* transactionOn = file;
  bool attached = false;
  auto abortCopy = [&](const std::string& failure) {
    sqlite3_finalize(stepping);
    stepping = nullptr;
    sqlite3_exec(transactionOn, "ROLLBACK", nullptr, nullptr, nullptr);
    if (attached) sqlite3_exec(memory, "DETACH DATABASE origin", nullptr, nullptr, nullptr);
    sqlite3_close(memory);
    KLIB_SQLITE_THROW(failure, "");
  };

  sqlite3_exec(file, "BEGIN", nullptr, nullptr, nullptr);

  // Schema first, so that the copied rows find their tables (and triggers fire as they do).
  static const char* const kSchemaSql =
      "SELECT sql FROM sqlite_master WHERE sql NOT NULL AND tbl_name != 'sqlite_sequence'";
  if (encoding == 0) {
    SQLiteDatabaseCopyContext context;
    context.memory = memory;
    if (sqlite3_exec(file, kSchemaSql, SQLiteDatabaseCopySchemaRow, &context, nullptr) != SQLITE_OK)
      abortCopy(!context.failure.empty() ? context.failure : std::string(sqlite3_errmsg(file)));
  } else if (encoding == 1) {
    if (sqlite3_prepare_v2(file, kSchemaSql, -1, &stepping, nullptr) != SQLITE_OK) abortCopy(sqlite3_errmsg(file));
    const std::string failure =
        SQLiteDatabaseCopyUtf16Rows(file, stepping, memory, [](const std::u16string& text) { return text; });
    if (!failure.empty()) abortCopy(failure);
    sqlite3_finalize(stepping);
    stepping = nullptr;
  }
  sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr);

  // The file is attached with its path bound as a parameter, whatever characters it holds.
  {
    sqlite3_stmt* attach = nullptr;
    int result = sqlite3_prepare_v2(memory, "ATTACH DATABASE ? AS origin", -1, &attach, nullptr);
    if (result == SQLITE_OK) {
      sqlite3_bind_text(attach, 1, mFileName.c_str(), -1, SQLITE_TRANSIENT);
      result = sqlite3_step(attach);
    }
    sqlite3_finalize(attach);
    if (result != SQLITE_OK && result != SQLITE_DONE) {
      const std::string message = sqlite3_errmsg(memory);
      sqlite3_close(memory);
      KLIB_SQLITE_THROW(message, "");
    }
    attached = true;
  }

  sqlite3_exec(memory, "BEGIN", nullptr, nullptr, nullptr);
  transactionOn = memory;
  static const char* const kTablesSql = "SELECT name FROM origin.sqlite_master WHERE type='table'";
  if (encoding == 0) {
    SQLiteDatabaseCopyContext context;
    context.memory = memory;
    if (sqlite3_exec(memory, kTablesSql, SQLiteDatabaseCopyTableRow, &context, nullptr) != SQLITE_OK)
      abortCopy(!context.failure.empty() ? context.failure : std::string(sqlite3_errmsg(memory)));
  } else if (encoding == 1) {
    if (sqlite3_prepare_v2(memory, kTablesSql, -1, &stepping, nullptr) != SQLITE_OK) abortCopy(sqlite3_errmsg(memory));
    const std::string failure = SQLiteDatabaseCopyUtf16Rows(memory, stepping, memory, [](const std::u16string& name) {
      return u"INSERT INTO main." + name + u" SELECT * FROM origin." + name;
    });
    if (!failure.empty()) abortCopy(failure);
    sqlite3_finalize(stepping);
    stepping = nullptr;
  }
  if (sqlite3_exec(memory, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) abortCopy(sqlite3_errmsg(memory));

  sqlite3_close_v2(file);
  mDatabaseHandle = memory;
  mIsMemoryCopy = true;
}

void SQLiteDatabase::CopyMainInto(sqlite3* destination) {
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", mDatabaseHandle, "main");
  if (backup == nullptr) return;
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(destination);
    sqlite3_close(destination);
    KLIB_SQLITE_THROW(message, "");
  }
}

void SQLiteDatabase::SaveMemoryToFile(const std::string& fileName) {
  if (!mIsMemoryCopy) return;
  const std::string& target = fileName.empty() ? mFileName : fileName;
  sqlite3* destination = nullptr;
  if (sqlite3_open_v2(target.c_str(), &destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const std::string message = destination != nullptr ? sqlite3_errmsg(destination) : "out of memory";
    sqlite3_close(destination);
    KLIB_SQLITE_THROW(message, "");
  }
  CopyMainInto(destination);
  if (sqlite3_close(destination) != SQLITE_OK) KLIB_SQLITE_THROW(sqlite3_errmsg(destination), "");
}

void SQLiteDatabase::SaveMemoryToFile16(const void* fileNameUtf16) {
  if (!mIsMemoryCopy) return;
  sqlite3* destination = nullptr;
  if (sqlite3_open16(fileNameUtf16, &destination) != SQLITE_OK) {
    const std::string message = destination != nullptr ? sqlite3_errmsg(destination) : "out of memory";
    sqlite3_close(destination);
    KLIB_SQLITE_THROW(message, "");
  }
  CopyMainInto(destination);
  if (sqlite3_close(destination) != SQLITE_OK) KLIB_SQLITE_THROW(sqlite3_errmsg(destination), "");
}

bool SQLiteDatabase::IsReadOnly() {
  const int result = sqlite3_db_readonly(mDatabaseHandle, "main");
  if (result == -1) KLIB_SQLITE_THROW("'main' is not the name of a database on connection mDatabaseHandle", "");
  return result != 0;
}

void SQLiteDatabase::RegisterModule(const std::string& name, const sqlite3_module* module, void* clientData,
                                    void (*destroy)(void*)) {
  if (sqlite3_create_module_v2(mDatabaseHandle, name.c_str(), module, clientData, destroy) != SQLITE_OK)
    KLIB_SQLITE_THROW(sqlite3_errmsg(mDatabaseHandle), "");
}

bool SQLiteDatabase::TableExists(const std::string& tableName) {
  SQLiteStatement statement(this);
  statement.Sql("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?");
  statement.BindString(1, tableName);
  bool exists = false;
  if (statement.FetchRow()) exists = statement.GetColumnInt("count(*)") > 0;
  statement.Finalize();
  return exists;
}

void SQLiteDatabase::ReleaseCacheMemory() {
  SQLiteStatement statement(this);
  statement.SqlStatement("PRAGMA cache_size = 0");
  statement.SqlStatement("PRAGMA cache_size = 2000");
}

void SQLiteDatabase::PrintTrace(void* /*context*/, const char* sql) {
  std::printf("trace: %s\n", sql != nullptr ? sql : "");
  std::fflush(stdout);
}

void SQLiteDatabase::PrintProfile(void* /*context*/, const char* sql, sqlite3_uint64 time) {
  std::printf("profile: %s\nprofile time: %llu\n", sql != nullptr ? sql : "", static_cast<unsigned long long>(time));
}
