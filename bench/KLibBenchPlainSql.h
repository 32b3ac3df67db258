#pragma once
// The raw work a benchmark competes with: the same rows and queries run with plain SQL through
// the SQLite C API, each statement prepared once and bound row by row.
//
//   BenchPlainSqlFile plain(familyHandle, path);       // before the benchmark's writes
//   ... the benchmark writes through the record classes ...
//   BenchPlainSqlTiming t = plain.InsertRowsAdded(familyHandle, {"Individus", "Evenements"});
//   BenchPlainSqlTiming r = BenchPlainSqlSelects(familyHandle, "SELECT * FROM Individus WHERE CodeID = ?", ids);
//   BenchPlainSqlPrint("plain SQL, same rows    ", persons, t.seconds, ourSeconds);
//
// Failures raise std::runtime_error with SQLite's message.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "database/KLibSQLFunctions.h"

struct BenchPlainSqlTiming {
  double seconds = 0.0;
  long long rows = 0;
  int tables = 0;  // tables that had rows inserted
};

inline double BenchPlainSqlSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void BenchPlainSqlCheck(sqlite3* db, int result, const std::string& what) {
  if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
    throw std::runtime_error(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result)));
}

inline void BenchPlainSqlExec(sqlite3* db, const std::string& sql) {
  BenchPlainSqlCheck(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql);
}

// A prepared statement, finalized with its owner. Bound texts are not copied: they must last
// until the statement is reset.
class BenchPlainSqlStatement {
 public:
  BenchPlainSqlStatement(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    BenchPlainSqlCheck(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), sql);
    mStatement.reset(statement);
  }
  sqlite3_stmt* get() const { return mStatement.get(); }
  void Bind(int index, int value) { sqlite3_bind_int(get(), index, value); }
  void Bind(int index, std::string_view text) {
    sqlite3_bind_text(get(), index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  // One step: true on a row, false when done (at once for a text without a statement).
  bool Step() {
    if (!mStatement) return false;
    const int result = sqlite3_step(get());
    BenchPlainSqlCheck(sqlite3_db_handle(get()), result, sqlite3_sql(get()));
    return result == SQLITE_ROW;
  }
  void Reset() { sqlite3_reset(get()); }
  // Column i of the current row as text ("" for NULL).
  std::string Text(int i) const {
    const unsigned char* text = sqlite3_column_text(get(), i);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  std::unique_ptr<sqlite3_stmt, Finalize> mStatement;
};

// A connection of its own on the file at path, opened with flags (SQLITE_OPEN_...). With
// kFamily it has the SQL functions and collations a family connection registers, which the
// indexes, triggers and queries of a family file use.
class BenchPlainSqlConnection {
 public:
  enum class Functions { kNone, kFamily };

  BenchPlainSqlConnection(const std::string& path, int flags, Functions functions = Functions::kNone) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    mDb.reset(opened);
    BenchPlainSqlCheck(opened, result, "open " + path);
    if (functions == Functions::kFamily) RegisterSQLFunctions(opened, kSQLMatchModesDefault);
  }
  sqlite3* Handle() const { return mDb.get(); }
  void Exec(const std::string& sql) const { BenchPlainSqlExec(mDb.get(), sql); }

  // Takes the settings of the family connection: page size (for a file still empty), cache
  // size, journal mode, synchronous level, foreign keys and temporary store.
  void CopySettings(sqlite3* family) const {
    for (const char* pragma :
         {"page_size", "cache_size", "journal_mode", "synchronous", "foreign_keys", "temp_store"}) {
      BenchPlainSqlStatement value(family, std::string("PRAGMA ") + pragma);
      if (value.Step()) Exec(std::string("PRAGMA ") + pragma + " = " + value.Text(0));
    }
  }

 private:
  struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, Close> mDb;
};

inline std::string BenchPlainSqlQuote(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The tables of the file that hold its rows: ordinary and virtual tables, without SQLite's own
// tables and the shadow tables behind the virtual ones.
inline std::vector<std::string> BenchPlainSqlTables(sqlite3* db) {
  std::vector<std::string> tables;
  BenchPlainSqlStatement list(db, "SELECT name FROM pragma_table_list WHERE schema = 'main' AND type IN "
                                  "('table', 'virtual') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  while (list.Step()) tables.push_back(list.Text(0));
  return tables;
}

// The first column of the first row of sql, as an integer (-1 without a row).
inline long long BenchPlainSqlValue(sqlite3* db, const std::string& sql) {
  BenchPlainSqlStatement count(db, sql);
  return count.Step() ? sqlite3_column_int64(count.get(), 0) : -1;
}

// A fresh SQLite file with the schema and the settings of a family file.
class BenchPlainSqlFile {
 public:
  enum class Triggers { kKept, kLeftOut };
  enum class Rows { kCopied, kLeftOut };

  // Creates the file at path (an old one is removed) with the family connection's settings
  // and functions; the family file's tables, with their current rows unless left out (not
  // timed); then its indexes, views and (unless left out) triggers, in the family file's order.
  // InsertRowsAdded then times the rows each table gained since.
  BenchPlainSqlFile(sqlite3* family, const std::string& path, Triggers triggers = Triggers::kKept,
                    Rows rows = Rows::kCopied)
      : mPlain(Fresh(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, BenchPlainSqlConnection::Functions::kFamily) {
    mPlain.CopySettings(family);
    const std::vector<std::string> tables = BenchPlainSqlTables(family);
    std::vector<std::string> later;
    mPlain.Exec("BEGIN");  // one write of the schema, not one a statement
    BenchPlainSqlStatement schema(family,
                                  "SELECT type, name, sql FROM sqlite_master WHERE sql NOT NULL ORDER BY rowid");
    while (schema.Step()) {
      const std::string type = schema.Text(0);
      const bool holdsRows = std::find(tables.begin(), tables.end(), schema.Text(1)) != tables.end();
      if (type == "table" && holdsRows)
        mPlain.Exec(schema.Text(2));
      else if (type != "table" && (type != "trigger" || triggers == Triggers::kKept))
        later.push_back(schema.Text(2));
    }
    mPlain.Exec("COMMIT");
    if (rows == Rows::kCopied) (void)InsertRowsAdded(family, tables);
    mPlain.Exec("BEGIN");
    for (const std::string& sql : later) mPlain.Exec(sql);
    mPlain.Exec("COMMIT");
  }
  sqlite3* Handle() const { return mPlain.Handle(); }

  // Times the bound INSERTs, table after table in the order given, of the rows of each table
  // of the family file whose row id is above the largest this file holds: one statement
  // prepared per table, all in one transaction whose foreign keys are checked at its commit
  // (persons, unions and events refer to each other). The rows are read out of the family
  // file a batch at a time, outside the timing.
  [[nodiscard]] BenchPlainSqlTiming InsertRowsAdded(sqlite3* family, const std::vector<std::string>& tables) {
    // The largest row ids before any insert: the triggers of one table may write in another.
    std::vector<long long> after;
    for (const std::string& table : tables)
      after.push_back(BenchPlainSqlValue(Handle(), "SELECT ifnull(max(rowid), 0) FROM " + BenchPlainSqlQuote(table)));
    BenchPlainSqlTiming total;
    auto start = std::chrono::steady_clock::now();
    mPlain.Exec("BEGIN");
    mPlain.Exec("PRAGMA defer_foreign_keys = ON");
    total.seconds += BenchPlainSqlSince(start);
    for (size_t i = 0; i < tables.size(); ++i) {
      const BenchPlainSqlTiming part = CopyRows(family, tables[i], after[i]);
      total.seconds += part.seconds;
      total.rows += part.rows;
      total.tables += part.rows != 0 ? 1 : 0;
    }
    start = std::chrono::steady_clock::now();
    mPlain.Exec("COMMIT");
    total.seconds += BenchPlainSqlSince(start);
    return total;
  }

  // The tables whose row counts differ between the family file and this one, with both
  // counts: "Table (family n, plain m)", separated by commas; empty when all agree.
  std::string TablesDiffering(sqlite3* family) const {
    std::string differing;
    for (const std::string& table : BenchPlainSqlTables(family)) {
      const std::string count = "SELECT count(*) FROM " + BenchPlainSqlQuote(table);
      const long long a = BenchPlainSqlValue(family, count);
      const long long b = BenchPlainSqlValue(Handle(), count);
      if (a != b)
        differing += (differing.empty() ? "" : ", ") + table + " (family " + std::to_string(a) + ", plain " +
                     std::to_string(b) + ")";
    }
    return differing;
  }

 private:
  static const std::string& Fresh(const std::string& path) {
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    return path;
  }

  // Inserts the rows of table in the family file whose row id is above after, in row id order,
  // read kBatch at a time; the answer times the inserts only (preparing included). The rows
  // keep their row ids (the identifiers of the records, and the document ids of the full-text
  // tables).
  BenchPlainSqlTiming CopyRows(sqlite3* family, const std::string& table, long long after) {
    constexpr size_t kBatch = 4096;
    std::string columns = "rowid";
    BenchPlainSqlStatement info(family, "SELECT name FROM pragma_table_info(?)");
    info.Bind(1, table);
    while (info.Step()) columns += ", " + BenchPlainSqlQuote(info.Text(0));
    BenchPlainSqlStatement read(family, "SELECT " + columns + " FROM " + BenchPlainSqlQuote(table) +
                                            " WHERE rowid > ? ORDER BY rowid");
    sqlite3_bind_int64(read.get(), 1, after);
    const int width = sqlite3_column_count(read.get());
    std::string parameters = "?";
    for (int i = 1; i < width; ++i) parameters += ", ?";

    BenchPlainSqlTiming timing;
    auto start = std::chrono::steady_clock::now();
    BenchPlainSqlStatement insert(Handle(), "INSERT INTO " + BenchPlainSqlQuote(table) + " (" + columns +
                                                ") VALUES (" + parameters + ")");
    timing.seconds += BenchPlainSqlSince(start);
    struct ValueFree {
      void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
    };
    std::vector<std::unique_ptr<sqlite3_value, ValueFree>> batch;
    bool more = true;
    while (more) {
      batch.clear();
      while (batch.size() < kBatch * static_cast<size_t>(width) && (more = read.Step()))
        for (int i = 0; i < width; ++i) batch.emplace_back(sqlite3_value_dup(sqlite3_column_value(read.get(), i)));
      start = std::chrono::steady_clock::now();
      for (size_t row = 0; row < batch.size(); row += static_cast<size_t>(width)) {
        for (int i = 0; i < width; ++i)
          sqlite3_bind_value(insert.get(), i + 1, batch[row + static_cast<size_t>(i)].get());
        (void)insert.Step();
        insert.Reset();
        ++timing.rows;
      }
      timing.seconds += BenchPlainSqlSince(start);
    }
    return timing;
  }

  BenchPlainSqlConnection mPlain;
};

// Reads every column of the current row, as a program that uses the row would.
struct BenchPlainSqlReadColumns {
  void operator()(sqlite3_stmt* row) const {
    for (int i = 0, width = sqlite3_column_count(row); i < width; ++i) {
      switch (sqlite3_column_type(row, i)) {
        case SQLITE_INTEGER: (void)sqlite3_column_int64(row, i); break;
        case SQLITE_FLOAT: (void)sqlite3_column_double(row, i); break;
        case SQLITE_TEXT: (void)sqlite3_column_text(row, i); (void)sqlite3_column_bytes(row, i); break;
        case SQLITE_BLOB: (void)sqlite3_column_blob(row, i); (void)sqlite3_column_bytes(row, i); break;
        default: break;
      }
    }
  }
};

// Times sql, a SELECT with one parameter, run once for each of keys (integers or texts) with
// the statement prepared once (preparing included): every row stepped and handed to read. The
// answer counts the rows.
template <typename Key, typename Read = BenchPlainSqlReadColumns>
[[nodiscard]] BenchPlainSqlTiming BenchPlainSqlSelects(sqlite3* db, const std::string& sql,
                                                       const std::vector<Key>& keys, Read read = {}) {
  BenchPlainSqlTiming timing;
  const auto start = std::chrono::steady_clock::now();
  BenchPlainSqlStatement select(db, sql);
  for (const Key& key : keys) {
    select.Bind(1, key);
    while (select.Step()) {
      ++timing.rows;
      read(select.get());
    }
    select.Reset();
  }
  timing.seconds = BenchPlainSqlSince(start);
  return timing;
}

// "ours takes 9.3x its time"
inline std::string BenchPlainSqlRatio(double ourSeconds, double plainSeconds) {
  char text[64];
  std::snprintf(text, sizeof text, "ours takes %.1fx its time", plainSeconds > 0 ? ourSeconds / plainSeconds : 0.0);
  return text;
}

// Prints the plain SQL's rate for count items and how much longer our own work took:
//   <label>:    38000 / second (ours takes 9.3x its time)<after>
inline void BenchPlainSqlPrint(const char* label, double count, double plainSeconds, double ourSeconds,
                               const std::string& after = std::string()) {
  std::printf("%s: %8.0f / second (%s)%s\n", label, plainSeconds > 0 ? count / plainSeconds : 0.0,
              BenchPlainSqlRatio(ourSeconds, plainSeconds).c_str(), after.c_str());
}
