#pragma once
// The plain SQLite work that a benchmark compares itself with, written with the SQLite C API
// alone: a connection set up as a family connection is for the SQL it runs (the family file's
// SQL functions and collations, which its indexes use; foreign keys on; temporary storage in
// memory), the schema of a family file, its rows read into memory, and the timed insert of
// those rows into a fresh file of that schema: one transaction, one statement prepared per
// table, every value bound.

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/KLibSQLFunctions.h"

// An SQLite connection of its own; every failure raises std::runtime_error with SQLite's text.
class BenchPlainSqlConnection {
 public:
  BenchPlainSqlConnection(const std::string& path, int flags) {
    if (sqlite3_open_v2(path.c_str(), &mHandle, flags, nullptr) != SQLITE_OK) {
      const std::string message = mHandle != nullptr ? sqlite3_errmsg(mHandle) : "out of memory";
      sqlite3_close(mHandle);
      throw std::runtime_error("cannot open " + path + ": " + message);
    }
    RegisterSQLFunctions(mHandle, kSQLMatchModesDefault);
    Exec("PRAGMA foreign_keys = ON");
    Exec("PRAGMA temp_store = MEMORY");
  }
  ~BenchPlainSqlConnection() { sqlite3_close(mHandle); }
  BenchPlainSqlConnection(const BenchPlainSqlConnection&) = delete;
  BenchPlainSqlConnection& operator=(const BenchPlainSqlConnection&) = delete;

  sqlite3* Handle() const { return mHandle; }

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(mHandle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error != nullptr ? error : sqlite3_errmsg(mHandle);
      sqlite3_free(error);
      throw std::runtime_error(message + " in: " + sql);
    }
  }

  // A prepared statement, finalized when it goes.
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
  Statement Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(mHandle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(mHandle)) + " in: " + sql);
    return Statement(statement, &sqlite3_finalize);
  }

  // The first column of every row of sql, as text (NULL gives "").
  std::vector<std::string> Texts(const std::string& sql) {
    std::vector<std::string> texts;
    Statement statement = Prepare(sql);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement.get(), 0);
      texts.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    return texts;
  }

 private:
  sqlite3* mHandle = nullptr;
};

inline std::string BenchPlainSqlQuote(const std::string& identifier) {
  std::string quoted = "\"";
  for (char c : identifier) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The CREATE statements of a schema, tables first (virtual tables make their own shadow
// tables), then indexes, then triggers when asked for.
inline std::vector<std::string> BenchPlainSqlSchema(BenchPlainSqlConnection& source, bool withTriggers) {
  std::vector<std::string> schema = source.Texts(
      "SELECT m.sql FROM sqlite_schema m JOIN pragma_table_list t ON t.schema = 'main' AND t.name = m.name "
      "WHERE m.type = 'table' AND t.type IN ( 'table', 'virtual' ) AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
      "ORDER BY m.rowid");
  for (const std::string& index :
       source.Texts("SELECT sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL AND tbl_name IN ( SELECT "
                    "name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' ) ORDER BY rowid"))
    schema.push_back(index);
  if (withTriggers)
    for (const std::string& trigger :
         source.Texts("SELECT sql FROM sqlite_schema WHERE type = 'trigger' ORDER BY rowid"))
      schema.push_back(trigger);
  return schema;
}

// The rows of one table: the names of the columns that hold data (a virtual table's rowid
// first) and their values, row after row.
struct BenchPlainSqlTable {
  struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
  };
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::unique_ptr<sqlite3_value, ValueFree>> values;
  size_t Rows() const { return columns.empty() ? 0 : values.size() / columns.size(); }
};

// Every row of every table holding data of its own (not SQLite's tables, not the shadow
// tables of a virtual table), in schema order.
inline std::vector<BenchPlainSqlTable> BenchPlainSqlReadRows(BenchPlainSqlConnection& source) {
  std::vector<BenchPlainSqlTable> tables;
  BenchPlainSqlConnection::Statement list = source.Prepare(
      "SELECT t.name, t.type = 'virtual' FROM pragma_table_list t JOIN sqlite_schema m ON m.name = t.name "
      "WHERE t.schema = 'main' AND t.type IN ( 'table', 'virtual' ) AND t.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
      "ORDER BY m.rowid");
  while (sqlite3_step(list.get()) == SQLITE_ROW) {
    BenchPlainSqlTable table;
    table.name = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
    if (sqlite3_column_int(list.get(), 1) != 0) table.columns.push_back("rowid");
    // Generated and hidden columns are not written.
    for (const std::string& column : source.Texts("SELECT name FROM pragma_table_xinfo(" +
                                                  BenchPlainSqlQuote(table.name) + ") WHERE hidden = 0 ORDER BY cid"))
      table.columns.push_back(column);
    std::string select;
    for (const std::string& column : table.columns) select += (select.empty() ? "" : ", ") + BenchPlainSqlQuote(column);
    BenchPlainSqlConnection::Statement rows =
        source.Prepare("SELECT " + select + " FROM " + BenchPlainSqlQuote(table.name));
    while (sqlite3_step(rows.get()) == SQLITE_ROW)
      for (int i = 0; i < static_cast<int>(table.columns.size()); ++i)
        table.values.emplace_back(sqlite3_value_dup(sqlite3_column_value(rows.get(), i)));
    tables.push_back(std::move(table));
  }
  return tables;
}

// Creates the file path from the schema (outside the time), then inserts the rows in one
// transaction, a statement prepared once per table and every value bound; foreign keys are
// checked at the commit, as rows refer to each other across tables. Answers the seconds of the
// transaction, commit included.
inline double BenchPlainSqlTimeInserts(const std::string& path, const std::vector<std::string>& schema,
                                       const std::vector<BenchPlainSqlTable>& tables) {
  BenchPlainSqlConnection destination(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  for (const std::string& create : schema) destination.Exec(create);
  const auto start = std::chrono::steady_clock::now();
  destination.Exec("BEGIN");
  destination.Exec("PRAGMA defer_foreign_keys = ON");
  for (const BenchPlainSqlTable& table : tables) {
    if (table.Rows() == 0) continue;
    std::string names, parameters;
    for (size_t i = 0; i < table.columns.size(); ++i) {
      names += (i == 0 ? "" : ", ") + BenchPlainSqlQuote(table.columns[i]);
      parameters += (i == 0 ? "?" : ", ?");
    }
    BenchPlainSqlConnection::Statement insert = destination.Prepare(
        "INSERT INTO " + BenchPlainSqlQuote(table.name) + " ( " + names + " ) VALUES ( " + parameters + " )");
    const int width = static_cast<int>(table.columns.size());
    for (size_t row = 0; row < table.Rows(); ++row) {
      for (int i = 0; i < width; ++i) sqlite3_bind_value(insert.get(), i + 1, table.values[row * width + i].get());
      if (sqlite3_step(insert.get()) != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(destination.Handle())) + " inserting into " + table.name);
      sqlite3_reset(insert.get());
    }
  }
  destination.Exec("COMMIT");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
