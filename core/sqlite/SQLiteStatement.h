#pragma once
// The object through which SQL runs: prepare a text, bind parameters (1-based), step
// through rows and read columns by index (0-based) or by result column name; run whole SQL
// texts on the connection; savepoint transactions; single-value queries.
// Every failure raises SQLiteException.

#include <sqlite3.h>

#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteException.h"

class SQLiteStatement {
 public:
  explicit SQLiteStatement(SQLiteDatabase* database);
  // Finalizes the statement held and frees the stored transaction texts. An open savepoint
  // is neither committed nor rolled back.
  virtual ~SQLiteStatement();

  SQLiteStatement(const SQLiteStatement&) = delete;
  SQLiteStatement& operator=(const SQLiteStatement&) = delete;

  // ---- Preparing and stepping ----
  // Prepares the first statement of sql (a statement already held is finalized first).
  void Prepare(const char* sql);
  void Prepare_TRV(const char* sql) { Prepare(sql); }
  // Finalizes the statement held, then prepares sql.
  void Sql(const std::string& sql);
  // One step: true on a row, false when done; raises SQLite's message otherwise.
  bool Step();
  bool Step_TRV() { return Step(); }
  void Execute();
  void ExecuteAndFinalize();
  // One step: true on a row, false only when the statement is done. Every other outcome
  // raises: "FetchRow() SQLITE_BUSY", "FetchRow() SQLITE_MISUSE" (also without a prepared
  // statement) or SQLite's message (constraint failures included).
  [[nodiscard]] bool FetchRow();
  void Finalize();
  void Reset();
  void ClearBindings();
  // Steps through every row, then resets; the number of rows.
  int CountRows();
  int GetColumnCount() const;
  bool IsPrepared() const { return mStatement != nullptr; }
  sqlite3_stmt* GetStatementHandle() const { return mStatement; }

  // ---- Running SQL texts on the connection (no row collected) ----
  void SqlStatement(const std::string& sql) { Exec(sql); }
  // Runs every statement of sql; raises "Exec fail : " + SQLite's text (comment: sql), or
  // "connection.sqliteHandle = nil. Problème Mutex évité." on a closed connection.
  void Exec(const std::string& sql);
  // Prepares and steps sql once; failures are shown, never raised; always finalizes.
  void SqlStatementNoThrow(const char* sql);
  // Appends the first column (as int, NULL counting 0) of each result row of sql.
  void ArrayOfCodeID_TRV(std::vector<int>* ids, std::string sql);
  // Appends one map (column name to text value; NULL gives "", the first of two columns of one
  // name stays) per result row of sql.
  // Value is any type made from a std::string (the callers' variant value).
  template <class Value>
  void ArrayOfDictionary_TRV(std::vector<std::shared_ptr<std::map<std::string, Value>>>* rows, std::string sql) {
    ExecEachRow(sql, &AppendDictionaryRow<Value>, rows, "ArrayOfDictionary_TRV");
  }

  // ---- Column getters: by index (0-based) or by result column name (exact, case counts) ----
  const unsigned char* GetColumnCString(int column) const;
  const unsigned char* GetColumnCString(const std::string& column) const;
  std::string GetColumnString(int column) const;  // "" for NULL
  std::string GetColumnString(const std::string& column) const;
  const void* GetColumnString16(int column) const;
  const void* GetColumnString16(const std::string& column) const;
  double GetColumnDouble(int column) const;
  double GetColumnDouble(const std::string& column) const;
  int GetColumnInt(int column) const;
  int GetColumnInt(const std::string& column) const;
  bool GetColumnBool(int column) const;
  bool GetColumnBool(const std::string& column) const;
  long long GetColumnInt64(int column) const;
  long long GetColumnInt64(const std::string& column) const;
  const void* GetColumnBlob(int column) const;
  const void* GetColumnBlob(const std::string& column) const;
  int GetColumnBytes(int column) const;
  int GetColumnBytes(const std::string& column) const;
  int GetColumnBytes16(int column) const;
  int GetColumnBytes16(const std::string& column) const;
  // SQLite type code: 1 integer, 2 float, 3 text, 4 blob, 5 null.
  int GetColumnType(int column) const;
  int GetColumnType(const std::string& column) const;
  const char* GetColumnName(int column) const;
  const char* GetColumnName(const std::string& column) const;
  const void* GetColumnName16(int column) const;
  const void* GetColumnName16(const std::string& column) const;
  const char* GetColumnDatabaseName(int column) const;
  const char* GetColumnDatabaseName(const std::string& column) const;
  const void* GetColumnDatabaseName16(int column) const;
  const void* GetColumnDatabaseName16(const std::string& column) const;
  const char* GetColumnTableName(int column) const;
  const char* GetColumnTableName(const std::string& column) const;
  const void* GetColumnTableName16(int column) const;
  const void* GetColumnTableName16(const std::string& column) const;
  const char* GetColumnOriginName(int column) const;
  const char* GetColumnOriginName(const std::string& column) const;
  const void* GetColumnOriginName16(int column) const;
  const void* GetColumnOriginName16(const std::string& column) const;
  const char* GetColumnDeclaredDatatype(int column) const;
  const char* GetColumnDeclaredDatatype(const std::string& column) const;
  const void* GetColumnDeclaredDatatype16(int column) const;
  const void* GetColumnDeclaredDatatype16(const std::string& column) const;

  // Index of a result column by its exact name (the map is built on first use).
  int GetAssignedColumnNumber(const std::string& name) const;
  // The same lookup without building the map first.
  int GetColumnNumber(const std::string& name) const;

  // ---- Binding (1-based parameter numbers; texts and blobs are copied by SQLite) ----
  void BindInt(int index, int value);
  void BindBool(int index, bool value);
  void BindInt64(int index, long long value);
  void BindDouble(int index, double value);
  void BindString(int index, const std::string& value);
  void BindString16(int index, const void* value);
  void BindBlob(int index, const void* data, int bytes);
  void BindZeroBlob(int index, int bytes);
  void BindNull(int index);

  // ---- Single-value queries (each prepares its SQL with Sql and finalizes) ----
  template <class TSql, class TResult>
  TResult GetColumnValue(TSql sql, TResult (SQLiteStatement::*getter)(int) const, TResult defaultValue) {
    Sql(sql);
    TResult result = defaultValue;
    try {
      if (FetchRow()) result = (this->*getter)(0);
    } catch (...) {
      Finalize();
      throw;
    }
    Finalize();
    return result;
  }
  std::string FirstValueString(const std::string& sql, const std::string& defaultValue);
  int FirstValueInt(const std::string& sql, int defaultValue);
  long long FirstValueInt64(const std::string& sql, long long defaultValue);
  double FirstValueDouble(const std::string& sql, double defaultValue);
  float LastValueFloat(const std::string& sql);

  // Copies of the next row's column 0 in buffers allocated with new[] (free with delete[]).
  char* CopyFirstValueCString(const char* defaultValue);
  char* CopyFirstValueCString(const std::string& sql, const char* defaultValue);
  void* CopyFirstValueString16(const void* defaultValue);
  void* CopyFirstValueString16(const std::string& sql, const void* defaultValue);
  char* CopyFirstValueBlobText(const char* defaultValue);
  char* CopyFirstValueBlobText(const std::string& sql, const char* defaultValue);
  // Sets *size to the blob's size; null (size 0) when no row comes or the value is NULL.
  void* CopyFirstValueBlob(int* size);
  void* CopyFirstValueBlob(int* size, const std::string& sql);

  // ---- Transactions: one savepoint in the object's life, named by the clock ----
  // Raises "BeginTransaction() Can't use nested transactions with a single SQLiteStatement
  // instance" when this object has begun one already (also after its commit).
  void BeginTransaction();
  // Runs the stored texts, then releases the savepoint. When any of it fails, the savepoint
  // is rolled back and released, and the failure is raised to the caller.
  void CommitTransaction();
  // Rolls back to the savepoint and releases it. Does nothing when a failed commit has
  // already rolled the transaction back.
  void RollbackTransaction();
  // For a failure handler: rolls back the transaction when it is still open; a rollback that
  // fails in turn is shown, never raised, so the handler can report the first failure.
  void RollbackTransactionIfOpen() noexcept;
  // Stores a text to run, in order, at commit.
  void AddTransactionSql(const std::string& sql);
  template <class TChar>
  static void DeleteTransactionSqlStr(bool owned, const TChar* text) {
    if (owned && text != nullptr) delete[] text;
  }
  void DeleteAllTransactionSql();
  bool IsTransactionInProgress() const { return mTransactionState == TransactionState::kOpen; }

  // ---- Printouts to standard output (debugging aids) ----
  void PrintTable(const std::string& sql, unsigned short columnWidth = 20);
  void PrintTableColumnMetadata(const std::string& tableName, const std::string& columnName);

 private:
  // Runs every statement of sql through sqlite3_exec with visitor called per result row;
  // raises what + " fail : " + SQLite's text (comment: sql).
  void ExecEachRow(const std::string& sql, int (*visitor)(void*, int, char**, char**), void* context,
                   const char* what);
  template <class Value>
  static int AppendDictionaryRow(void* context, int columnCount, char** values, char** names) {
    auto* rows = static_cast<std::vector<std::shared_ptr<std::map<std::string, Value>>>*>(context);
    auto row = std::make_shared<std::map<std::string, Value>>();
    for (int i = 0; i < columnCount; ++i)
      row->emplace(names[i] != nullptr ? names[i] : "", Value(std::string(values[i] != nullptr ? values[i] : "")));
    rows->push_back(row);
    return 0;
  }

  enum class TransactionState { kNone, kOpen, kCommitted, kRolledBack };

  void EnsureDatabase() const;
  void EnsureStatement() const;
  void EnsureColumnIndex(int column, const char* getterName) const;
  void EnsureConnectionHandle() const;
  void BuildColumnNameMap() const;
  void CheckBind(int result) const;
  [[noreturn]] void ThrowConnectionError(const char* file, unsigned int line, const std::string& comment) const;

  sqlite3_stmt* mStatement = nullptr;
  SQLiteDatabase* mDatabase = nullptr;
  std::map<unsigned short, std::pair<const char*, bool>> mTransactionSql;
  unsigned short mTransactionId = 0;
  mutable std::map<std::string, int> mColumnNames;  // built lazily by the by-name getters
  mutable bool mColumnNamesAssigned = false;
  std::string mSavepointName;
  TransactionState mTransactionState = TransactionState::kNone;
};

// printf formatting into a std::string. Quotes nothing: a text placed between quotes must
// be escaped first (EscapeSQL) or, better, bound as a parameter.
std::string SqlStringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with SQLite's formatter (knows %q, %Q and %w).
std::string SqlStringWithVaList(const char* format, va_list args);
