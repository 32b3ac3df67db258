#include "sqlite/SQLiteStatement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

const char* const kSQLiteStatementClosedConnection = "connection.sqliteHandle = nil. Problème Mutex évité.";

int SQLiteStatementAppendCodeIDRow(void* context, int columnCount, char** values, char** /*names*/) {
  auto* ids = static_cast<std::vector<int>*>(context);
  if (columnCount >= 1) ids->push_back(static_cast<int>(values[0] != nullptr ? std::atol(values[0]) : 0));
  return 0;
}

size_t SQLiteStatementUtf16Length(const void* text) {
  const auto* units = static_cast<const char16_t*>(text);
  size_t length = 0;
  while (units[length] != 0) ++length;
  return length;
}

void* SQLiteStatementCopyUtf16(const void* text) {
  if (text == nullptr) return nullptr;
  const size_t length = SQLiteStatementUtf16Length(text);
  auto* copy = new char16_t[length + 1];
  std::memcpy(copy, text, (length + 1) * sizeof(char16_t));
  return copy;
}

char* SQLiteStatementCopyCString(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  auto* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

}  // namespace

SQLiteStatement::SQLiteStatement(SQLiteDatabase* database) : mDatabase(database) {}

SQLiteStatement::~SQLiteStatement() {
  Finalize();
  DeleteAllTransactionSql();
}

// ---------------------------------------------------------------------------------------------
// Checks

void SQLiteStatement::EnsureDatabase() const {
  if (mDatabase == nullptr) KLIB_SQLITE_THROW("database pointer invalid", "");
}

void SQLiteStatement::EnsureStatement() const {
  if (mStatement == nullptr) KLIB_SQLITE_THROW("empty statement pointer", "");
}

void SQLiteStatement::EnsureColumnIndex(int column, const char* getterName) const {
  EnsureStatement();
  if (column < 0 || column >= sqlite3_column_count(mStatement))
    KLIB_SQLITE_THROW(std::string(getterName) + " column number does not exists", "");
}

void SQLiteStatement::EnsureConnectionHandle() const {
  if (mDatabase == nullptr || mDatabase->GetDatabaseHandle() == nullptr)
    KLIB_SQLITE_THROW(kSQLiteStatementClosedConnection, "");
}

void SQLiteStatement::ThrowConnectionError(const char* file, unsigned int line, const std::string& comment) const {
  sqlite3* handle = mStatement != nullptr ? sqlite3_db_handle(mStatement)
                                          : (mDatabase != nullptr ? mDatabase->GetDatabaseHandle() : nullptr);
  throw SQLiteException(file, line, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(SQLITE_MISUSE),
                        comment);
}

void SQLiteStatement::CheckBind(int result) const {
  if (result != SQLITE_OK) ThrowConnectionError(__FILE__, __LINE__, "");
}

// ---------------------------------------------------------------------------------------------
// Preparing and stepping

void SQLiteStatement::Prepare(const char* sql) {
  mColumnNamesAssigned = false;
  EnsureDatabase();
  sqlite3* handle = mDatabase->GetDatabaseHandle();
  const std::string text = sql != nullptr ? sql : "";
  if (handle == nullptr) KLIB_SQLITE_THROW(sqlite3_errstr(SQLITE_MISUSE), text);
  // A statement still held would stay prepared for ever and keep the connection from closing.
  Finalize();
  if (sqlite3_prepare_v2(handle, text.c_str(), -1, &mStatement, nullptr) != SQLITE_OK) {
    mStatement = nullptr;
    KLIB_SQLITE_THROW(sqlite3_errmsg(handle), text);
  }
  if (mStatement == nullptr) KLIB_SQLITE_THROW("Prepare() SQL statement failed", "");
}

void SQLiteStatement::Sql(const std::string& sql) {
  Finalize();
  Prepare(sql.c_str());
}

bool SQLiteStatement::Step() {
  if (mStatement == nullptr) ThrowConnectionError(__FILE__, __LINE__, "");
  const int result = sqlite3_step(mStatement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  ThrowConnectionError(__FILE__, __LINE__, "");
}

void SQLiteStatement::Execute() { Step(); }

void SQLiteStatement::ExecuteAndFinalize() {
  Step();
  Finalize();
}

bool SQLiteStatement::FetchRow() {
  if (mStatement == nullptr) KLIB_SQLITE_THROW("FetchRow() SQLITE_MISUSE", "");
  const int result = sqlite3_step(mStatement);
  switch (result) {
    case SQLITE_ROW:
      return true;
    case SQLITE_DONE:
      return false;
    case SQLITE_BUSY:
      KLIB_SQLITE_THROW("FetchRow() SQLITE_BUSY", "");
    case SQLITE_MISUSE:
      KLIB_SQLITE_THROW("FetchRow() SQLITE_MISUSE", "");
    default:
      // SQLITE_ERROR, SQLITE_CONSTRAINT and every other failure: the end of the rows must
      // never be mistaken for a failed step.
      ThrowConnectionError(__FILE__, __LINE__, "");
  }
}

void SQLiteStatement::Finalize() {
  if (mStatement != nullptr) {
    sqlite3_finalize(mStatement);
    mStatement = nullptr;
  }
}

void SQLiteStatement::Reset() {
  EnsureStatement();
  if (sqlite3_reset(mStatement) != SQLITE_OK) ThrowConnectionError(__FILE__, __LINE__, "");
}

void SQLiteStatement::ClearBindings() {
  EnsureStatement();
  if (sqlite3_clear_bindings(mStatement) != SQLITE_OK) ThrowConnectionError(__FILE__, __LINE__, "");
}

int SQLiteStatement::CountRows() {
  int count = 0;
  while (FetchRow()) ++count;
  Reset();
  return count;
}

int SQLiteStatement::GetColumnCount() const {
  EnsureStatement();
  return sqlite3_column_count(mStatement);
}

// ---------------------------------------------------------------------------------------------
// Running SQL texts on the connection

void SQLiteStatement::Exec(const std::string& sql) {
  EnsureConnectionHandle();
  char* error = nullptr;
  if (sqlite3_exec(mDatabase->GetDatabaseHandle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error != nullptr ? error : "";
    sqlite3_free(error);
    KLIB_SQLITE_THROW("Exec fail : " + text, sql);
  }
}

void SQLiteStatement::SqlStatementNoThrow(const char* sql) {
  try {
    Finalize();
    Prepare(sql);
    Step();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  Finalize();
}

void SQLiteStatement::ArrayOfCodeID_TRV(std::vector<int>* ids, std::string sql) {
  ExecEachRow(sql, SQLiteStatementAppendCodeIDRow, ids, "ArrayOfCodeID_TRV");
}

void SQLiteStatement::ExecEachRow(const std::string& sql, int (*visitor)(void*, int, char**, char**), void* context,
                                  const char* what) {
  EnsureConnectionHandle();
  char* error = nullptr;
  if (sqlite3_exec(mDatabase->GetDatabaseHandle(), sql.c_str(), visitor, context, &error) != SQLITE_OK) {
    const std::string text = error != nullptr ? error : "";
    sqlite3_free(error);
    KLIB_SQLITE_THROW(std::string(what) + " fail : " + text, sql);
  }
}

// ---------------------------------------------------------------------------------------------
// Column names

void SQLiteStatement::BuildColumnNameMap() const {
  EnsureStatement();
  if (mColumnNamesAssigned) return;
  mColumnNames.clear();
  const int count = sqlite3_column_count(mStatement);
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(mStatement, i);
    mColumnNames[name != nullptr ? name : ""] = i;
  }
  mColumnNamesAssigned = true;
}

int SQLiteStatement::GetAssignedColumnNumber(const std::string& name) const {
  BuildColumnNameMap();
  return GetColumnNumber(name);
}

int SQLiteStatement::GetColumnNumber(const std::string& name) const {
  const auto found = mColumnNames.find(name);
  if (found == mColumnNames.end())
    KLIB_SQLITE_THROW("GetAssignedColumnNumber() column name '" + name + "' does not exists", "");
  return found->second;
}

// ---------------------------------------------------------------------------------------------
// Column getters

#define KLIB_SQLITE_COLUMN_GETTER(Type, Name, Expression)                                 \
  Type SQLiteStatement::Name(int column) const {                                         \
    EnsureColumnIndex(column, #Name "()");                                               \
    return Expression;                                                                   \
  }                                                                                      \
  Type SQLiteStatement::Name(const std::string& column) const { return Name(GetAssignedColumnNumber(column)); }

KLIB_SQLITE_COLUMN_GETTER(const unsigned char*, GetColumnCString, sqlite3_column_text(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const void*, GetColumnString16, sqlite3_column_text16(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(double, GetColumnDouble, sqlite3_column_double(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(int, GetColumnInt, sqlite3_column_int(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(bool, GetColumnBool, sqlite3_column_int(mStatement, column) != 0)
KLIB_SQLITE_COLUMN_GETTER(long long, GetColumnInt64, sqlite3_column_int64(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const void*, GetColumnBlob, sqlite3_column_blob(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(int, GetColumnBytes, sqlite3_column_bytes(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(int, GetColumnBytes16, sqlite3_column_bytes16(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(int, GetColumnType, sqlite3_column_type(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const char*, GetColumnName, sqlite3_column_name(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const void*, GetColumnName16, sqlite3_column_name16(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const char*, GetColumnDatabaseName, sqlite3_column_database_name(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const void*, GetColumnDatabaseName16, sqlite3_column_database_name16(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const char*, GetColumnTableName, sqlite3_column_table_name(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const void*, GetColumnTableName16, sqlite3_column_table_name16(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const char*, GetColumnOriginName, sqlite3_column_origin_name(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const void*, GetColumnOriginName16, sqlite3_column_origin_name16(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const char*, GetColumnDeclaredDatatype, sqlite3_column_decltype(mStatement, column))
KLIB_SQLITE_COLUMN_GETTER(const void*, GetColumnDeclaredDatatype16, sqlite3_column_decltype16(mStatement, column))

#undef KLIB_SQLITE_COLUMN_GETTER

std::string SQLiteStatement::GetColumnString(int column) const {
  EnsureColumnIndex(column, "GetColumnString()");
  const unsigned char* text = sqlite3_column_text(mStatement, column);
  if (text == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(mStatement, column)));
}

std::string SQLiteStatement::GetColumnString(const std::string& column) const {
  return GetColumnString(GetAssignedColumnNumber(column));
}

// ---------------------------------------------------------------------------------------------
// Binding

void SQLiteStatement::BindInt(int index, int value) {
  EnsureStatement();
  CheckBind(sqlite3_bind_int(mStatement, index, value));
}

void SQLiteStatement::BindBool(int index, bool value) {
  EnsureStatement();
  CheckBind(sqlite3_bind_int(mStatement, index, value ? 1 : 0));
}

void SQLiteStatement::BindInt64(int index, long long value) {
  EnsureStatement();
  CheckBind(sqlite3_bind_int64(mStatement, index, value));
}

void SQLiteStatement::BindDouble(int index, double value) {
  EnsureStatement();
  CheckBind(sqlite3_bind_double(mStatement, index, value));
}

void SQLiteStatement::BindString(int index, const std::string& value) {
  EnsureStatement();
  CheckBind(sqlite3_bind_text64(mStatement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SQLiteStatement::BindString16(int index, const void* value) {
  EnsureStatement();
  CheckBind(sqlite3_bind_text16(mStatement, index, value, -1, SQLITE_TRANSIENT));
}

void SQLiteStatement::BindBlob(int index, const void* data, int bytes) {
  EnsureStatement();
  CheckBind(sqlite3_bind_blob(mStatement, index, data, bytes, SQLITE_TRANSIENT));
}

void SQLiteStatement::BindZeroBlob(int index, int bytes) {
  EnsureStatement();
  CheckBind(sqlite3_bind_zeroblob(mStatement, index, bytes));
}

void SQLiteStatement::BindNull(int index) {
  EnsureStatement();
  CheckBind(sqlite3_bind_null(mStatement, index));
}

// ---------------------------------------------------------------------------------------------
// Single-value queries

std::string SQLiteStatement::FirstValueString(const std::string& sql, const std::string& defaultValue) {
  return GetColumnValue<std::string, std::string>(sql, &SQLiteStatement::GetColumnString, defaultValue);
}

int SQLiteStatement::FirstValueInt(const std::string& sql, int defaultValue) {
  return GetColumnValue<std::string, int>(sql, &SQLiteStatement::GetColumnInt, defaultValue);
}

long long SQLiteStatement::FirstValueInt64(const std::string& sql, long long defaultValue) {
  return GetColumnValue<std::string, long long>(sql, &SQLiteStatement::GetColumnInt64, defaultValue);
}

double SQLiteStatement::FirstValueDouble(const std::string& sql, double defaultValue) {
  return GetColumnValue<std::string, double>(sql, &SQLiteStatement::GetColumnDouble, defaultValue);
}

float SQLiteStatement::LastValueFloat(const std::string& sql) {
  Sql(sql);
  float result = 0.0f;
  while (FetchRow()) result = static_cast<float>(GetColumnDouble(0));
  Finalize();
  return result;
}

char* SQLiteStatement::CopyFirstValueCString(const char* defaultValue) {
  char* copy = nullptr;
  if (FetchRow()) {
    const unsigned char* text = sqlite3_column_text(mStatement, 0);
    const int bytes = text != nullptr ? sqlite3_column_bytes(mStatement, 0) : 0;
    copy = new char[static_cast<size_t>(bytes) + 1];
    if (bytes > 0) std::memcpy(copy, text, static_cast<size_t>(bytes));
    copy[bytes] = '\0';
  } else {
    copy = SQLiteStatementCopyCString(defaultValue);
  }
  Finalize();
  return copy;
}

char* SQLiteStatement::CopyFirstValueCString(const std::string& sql, const char* defaultValue) {
  Sql(sql);
  return CopyFirstValueCString(defaultValue);
}

void* SQLiteStatement::CopyFirstValueString16(const void* defaultValue) {
  void* copy = nullptr;
  if (FetchRow()) {
    const void* text = sqlite3_column_text16(mStatement, 0);
    const size_t units = text != nullptr ? static_cast<size_t>(sqlite3_column_bytes16(mStatement, 0)) / 2 : 0;
    auto* buffer = new char16_t[units + 1];
    if (units > 0) std::memcpy(buffer, text, units * sizeof(char16_t));
    buffer[units] = 0;
    copy = buffer;
  } else {
    copy = SQLiteStatementCopyUtf16(defaultValue);
  }
  Finalize();
  return copy;
}

void* SQLiteStatement::CopyFirstValueString16(const std::string& sql, const void* defaultValue) {
  Sql(sql);
  return CopyFirstValueString16(defaultValue);
}

char* SQLiteStatement::CopyFirstValueBlobText(const char* defaultValue) {
  char* copy = nullptr;
  if (FetchRow()) {
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(mStatement, 0));
    const size_t bytes = blob != nullptr ? static_cast<size_t>(sqlite3_column_bytes(mStatement, 0)) : 0;
    size_t length = 0;
    while (length < bytes && blob[length] != '\0') ++length;
    copy = new char[length + 1];
    if (length > 0) std::memcpy(copy, blob, length);
    copy[length] = '\0';
  } else {
    copy = SQLiteStatementCopyCString(defaultValue);
  }
  Finalize();
  return copy;
}

char* SQLiteStatement::CopyFirstValueBlobText(const std::string& sql, const char* defaultValue) {
  Sql(sql);
  return CopyFirstValueBlobText(defaultValue);
}

void* SQLiteStatement::CopyFirstValueBlob(int* size) {
  *size = 0;
  if (!FetchRow() || sqlite3_column_type(mStatement, 0) == SQLITE_NULL) return nullptr;
  const void* blob = sqlite3_column_blob(mStatement, 0);
  const int bytes = sqlite3_column_bytes(mStatement, 0);
  auto* copy = new char[bytes > 0 ? static_cast<size_t>(bytes) : 1];
  if (bytes > 0) std::memcpy(copy, blob, static_cast<size_t>(bytes));
  *size = bytes;
  Finalize();
  return copy;
}

void* SQLiteStatement::CopyFirstValueBlob(int* size, const std::string& sql) {
  Sql(sql);
  return CopyFirstValueBlob(size);
}

// ---------------------------------------------------------------------------------------------
// Transactions

void SQLiteStatement::BeginTransaction() {
  if (!mSavepointName.empty())
    KLIB_SQLITE_THROW("BeginTransaction() Can't use nested transactions with a single SQLiteStatement instance", "");
  const std::string name = std::to_string(static_cast<long long>(std::time(nullptr)));
  SqlStatement("SAVEPOINT '" + name + "';");
  mSavepointName = name;
  mTransactionState = TransactionState::kOpen;
  DeleteAllTransactionSql();
}

void SQLiteStatement::AddTransactionSql(const std::string& sql) {
  auto* text = new char[sql.size() + 1];
  std::memcpy(text, sql.c_str(), sql.size() + 1);
  mTransactionSql[mTransactionId] = std::make_pair(static_cast<const char*>(text), true);
  ++mTransactionId;
}

void SQLiteStatement::CommitTransaction() {
  if (mSavepointName.empty())
    KLIB_SQLITE_THROW("CommitTransaction() You must use transactions with the same SQLiteStatement instance", "");
  if (mTransactionState != TransactionState::kOpen)
    KLIB_SQLITE_THROW("CommitTransaction() no transaction in progress", "");
  try {
    const size_t count = mTransactionSql.size();
    for (size_t id = 0; id < count; ++id) {
      const auto found = mTransactionSql.find(static_cast<unsigned short>(id));
      if (found == mTransactionSql.end()) KLIB_SQLITE_THROW("CommitTransaction() transaction id not found", "");
      SqlStatement(found->second.first != nullptr ? found->second.first : "");
    }
    SqlStatement("RELEASE SAVEPOINT '" + mSavepointName + "';");
  } catch (const SQLiteException& exception) {
    // The transaction cannot be committed: undo it and tell the caller.
    std::fprintf(stderr, "Exception Occured!\n");
    exception.Show("KompexSQLiteException");
    try {
      RollbackTransaction();
      std::fprintf(stderr, "Rollback was executed!\n");
    } catch (const SQLiteException& rollbackException) {
      rollbackException.Show("KompexSQLiteException");
    }
    DeleteAllTransactionSql();
    mTransactionId = 0;
    throw;
  }
  DeleteAllTransactionSql();
  mTransactionId = 0;
  mTransactionState = TransactionState::kCommitted;
}

void SQLiteStatement::RollbackTransaction() {
  if (mSavepointName.empty())
    KLIB_SQLITE_THROW("RollbackTransaction() You must use transactions with the same SQLiteStatement instance", "");
  if (mTransactionState == TransactionState::kRolledBack) return;
  if (mTransactionState != TransactionState::kOpen)
    KLIB_SQLITE_THROW("RollbackTransaction() no transaction in progress", "");
  Finalize();
  SqlStatement("ROLLBACK TRANSACTION TO SAVEPOINT '" + mSavepointName + "';");
  SqlStatement("RELEASE SAVEPOINT '" + mSavepointName + "';");
  mTransactionState = TransactionState::kRolledBack;
}

void SQLiteStatement::RollbackTransactionIfOpen() noexcept {
  try {
    if (IsTransactionInProgress()) RollbackTransaction();
  } catch (const SQLiteException& rollbackFailure) {
    rollbackFailure.Show("KompexSQLiteException");
  }
}

void SQLiteStatement::DeleteAllTransactionSql() {
  for (auto& entry : mTransactionSql) DeleteTransactionSqlStr(entry.second.second, entry.second.first);
  mTransactionSql.clear();
}

// ---------------------------------------------------------------------------------------------
// Printouts

void SQLiteStatement::PrintTable(const std::string& sql, unsigned short columnWidth) {
  EnsureDatabase();
  char** table = nullptr;
  int rows = 0;
  int columns = 0;
  char* error = nullptr;
  if (sqlite3_get_table(mDatabase->GetDatabaseHandle(), sql.c_str(), &table, &rows, &columns, &error) != SQLITE_OK) {
    const std::string text = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_free_table(table);
    KLIB_SQLITE_THROW(text, "");
  }
  const int fieldWidth = columnWidth > 3 ? columnWidth - 3 : 0;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (column > 0) std::printf(" | ");
      const char* value = table[row * columns + column];
      std::printf("%-*s", fieldWidth, value != nullptr ? value : "NULL");
    }
    std::printf("\n");
    if (row == 0) {
      std::printf("%s\n", std::string(static_cast<size_t>(columnWidth) * static_cast<size_t>(columns), '-').c_str());
    }
  }
  std::fflush(stdout);
  sqlite3_free_table(table);
}

void SQLiteStatement::PrintTableColumnMetadata(const std::string& tableName, const std::string& columnName) {
  EnsureDatabase();
  const char* dataType = nullptr;
  const char* collation = nullptr;
  int notNull = 0;
  int primaryKey = 0;
  int autoIncrement = 0;
  if (sqlite3_table_column_metadata(mDatabase->GetDatabaseHandle(), nullptr, tableName.c_str(), columnName.c_str(),
                                    &dataType, &collation, &notNull, &primaryKey, &autoIncrement) != SQLITE_OK)
    ThrowConnectionError(__FILE__, __LINE__, "");
  std::printf("TableColumnMetadata:\ndata type: %s\ncollation sequence: %s\nnot null: %d\nprimary key: %d\n"
              "auto increment: %d\n",
              dataType != nullptr ? dataType : "", collation != nullptr ? collation : "", notNull ? 1 : 0,
              primaryKey ? 1 : 0, autoIncrement ? 1 : 0);
  std::fflush(stdout);
}

// ---------------------------------------------------------------------------------------------
// Text building

std::string SqlStringWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<size_t>(length));
    std::vsnprintf(text.data(), static_cast<size_t>(length) + 1, format, args);
  }
  va_end(args);
  return text;
}

std::string SqlStringWithVaList(const char* format, va_list args) {
  char* text = sqlite3_vmprintf(format, args);
  if (text == nullptr) KLIB_SQLITE_THROW("unable to allocate enough memory to hold the resulting string", "");
  std::string result(text);
  sqlite3_free(text);
  return result;
}
