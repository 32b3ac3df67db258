#pragma once
// The raw work a benchmark competes with: the same rows written and read with plain SQL through
// the SQLite C API, each statement prepared once and bound row by row.
//
//   BenchPlainSqlFile plain(familyHandle, path);       // before the benchmark's writes
//   ... the benchmark writes through the record classes ...
//   BenchPlainSqlTiming t = plain.InsertRowsAdded(familyHandle, {"Individus", "Evenements"});
//   BenchPlainSqlTiming r = BenchPlainSqlSelects(familyHandle, "SELECT * FROM Individus WHERE CodeID = ?", ids);
//
// Failures raise std::runtime_error with SQLite's message.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/KLibSQLFunctions.h"

struct BenchPlainSqlTiming {
  double seconds = 0.0;
  long long rows = 0;
};

inline double BenchPlainSqlSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void BenchPlainSqlCheck(sqlite3* db, int result, const std::string& what) {
  if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

inline void BenchPlainSqlExec(sqlite3* db, const std::string& sql) {
  BenchPlainSqlCheck(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql);
}

// A prepared statement, finalized with its owner.
class BenchPlainSqlStatement {
 public:
  BenchPlainSqlStatement(sqlite3* db, const std::string& sql) {
    BenchPlainSqlCheck(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &mStatement, nullptr), sql);
  }
  ~BenchPlainSqlStatement() { sqlite3_finalize(mStatement); }
  BenchPlainSqlStatement(const BenchPlainSqlStatement&) = delete;
  BenchPlainSqlStatement& operator=(const BenchPlainSqlStatement&) = delete;
  sqlite3_stmt* get() const { return mStatement; }
  // One step: true on a row, false when done.
  bool Step() {
    const int result = sqlite3_step(mStatement);
    BenchPlainSqlCheck(sqlite3_db_handle(mStatement), result, sqlite3_sql(mStatement));
    return result == SQLITE_ROW;
  }

 private:
  sqlite3_stmt* mStatement = nullptr;
};

inline std::string BenchPlainSqlQuote(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The tables of the file that hold its rows: ordinary and virtual tables, without SQLite's own
// tables and the shadow tables behind the virtual ones.
inline std::vector<std::string> BenchPlainSqlTables(sqlite3* db) {
  std::vector<std::string> tables;
  BenchPlainSqlStatement list(db, "SELECT name FROM pragma_table_list WHERE schema = 'main' AND type IN "
                                  "('table', 'virtual') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  while (list.Step()) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
  return tables;
}

// "rowid", then the columns of table, quoted: the rows keep their row ids (the identifiers of
// the records, and the document ids of the full-text tables).
inline std::string BenchPlainSqlColumns(sqlite3* db, const std::string& table) {
  std::string columns = "rowid";
  BenchPlainSqlStatement info(db, "SELECT name FROM pragma_table_info(?)");
  sqlite3_bind_text(info.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (info.Step())
    columns += ", " + BenchPlainSqlQuote(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
  return columns;
}

inline long long BenchPlainSqlLastRowid(sqlite3* db, const std::string& table) {
  BenchPlainSqlStatement last(db, "SELECT ifnull(max(rowid), 0) FROM " + BenchPlainSqlQuote(table));
  return last.Step() ? sqlite3_column_int64(last.get(), 0) : 0;
}

// A fresh SQLite file with the schema and the settings of a family file, opened with the plain
// C API and the SQL functions and collations that the family connection registers (its indexes
// and triggers use them).
class BenchPlainSqlFile {
 public:
  enum class Triggers { kKept, kLeftOut };

  // Creates the file at path (an old one is removed) with the family connection's page size,
  // cache size, journal mode, synchronous level, foreign keys and temporary store; its tables
  // with their current rows; then its indexes, views and (unless left out) triggers, in the
  // family file's order. What the family file holds at this moment is the start for
  // InsertRowsAdded.
  BenchPlainSqlFile(sqlite3* family, const std::string& path, Triggers triggers = Triggers::kKept) {
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(path.c_str(), &opened);
    mDb.reset(opened);
    BenchPlainSqlCheck(opened, result, "open " + path);
    RegisterSQLFunctions(opened, kSQLMatchModesDefault);
    for (const char* pragma : {"page_size", "cache_size", "journal_mode", "synchronous", "foreign_keys", "temp_store"}) {
      BenchPlainSqlStatement value(family, std::string("PRAGMA ") + pragma);
      if (value.Step())
        Exec(std::string("PRAGMA ") + pragma + " = " +
             reinterpret_cast<const char*>(sqlite3_column_text(value.get(), 0)));
    }

    std::vector<std::string> tables = BenchPlainSqlTables(family);
    std::vector<std::string> later;
    BenchPlainSqlStatement schema(family, "SELECT type, name, sql FROM sqlite_master WHERE sql NOT NULL ORDER BY rowid");
    while (schema.Step()) {
      const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
      const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 2));
      const bool holdsRows = std::find(tables.begin(), tables.end(), name) != tables.end();
      if (type == "table" && holdsRows)
        Exec(sql);
      else if (type != "table" && (type != "trigger" || triggers == Triggers::kKept))
        later.push_back(sql);
    }
    Exec("BEGIN");
    Exec("PRAGMA defer_foreign_keys = ON");
    for (const std::string& table : tables) {
      mLastRowid[table] = BenchPlainSqlLastRowid(family, table);
      (void)CopyRows(family, table, 0);
    }
    Exec("COMMIT");
    for (const std::string& sql : later) Exec(sql);
  }
  sqlite3* Handle() const { return mDb.get(); }
  void Exec(const std::string& sql) { BenchPlainSqlExec(mDb.get(), sql); }

  // Times the bound INSERTs, table after table in the order given, of the rows each table of
  // the family file gained since this file was made (row ids above the largest then), one
  // statement prepared per table, all in one transaction whose foreign keys are checked at
  // its commit (persons, unions and events refer to each other). The rows are read out of the
  // family file a batch at a time, outside the timing.
  [[nodiscard]] BenchPlainSqlTiming InsertRowsAdded(sqlite3* family, const std::vector<std::string>& tables) {
    BenchPlainSqlTiming total;
    auto start = std::chrono::steady_clock::now();
    Exec("BEGIN");
    Exec("PRAGMA defer_foreign_keys = ON");
    total.seconds += BenchPlainSqlSince(start);
    for (const std::string& table : tables) {
      const BenchPlainSqlTiming part = CopyRows(family, table, mLastRowid[table]);
      total.seconds += part.seconds;
      total.rows += part.rows;
    }
    start = std::chrono::steady_clock::now();
    Exec("COMMIT");
    total.seconds += BenchPlainSqlSince(start);
    return total;
  }

  // The tables whose row counts differ between the family file and this one, with both
  // counts: "Table (family n, plain m)", separated by commas; empty when all agree.
  std::string TablesDiffering(sqlite3* family) const {
    std::string differing;
    for (const std::string& table : BenchPlainSqlTables(family)) {
      const std::string count = "SELECT count(*) FROM " + BenchPlainSqlQuote(table);
      BenchPlainSqlStatement theirs(family, count);
      BenchPlainSqlStatement ours(mDb.get(), count);
      const long long a = theirs.Step() ? sqlite3_column_int64(theirs.get(), 0) : -1;
      const long long b = ours.Step() ? sqlite3_column_int64(ours.get(), 0) : -1;
      if (a != b)
        differing += (differing.empty() ? "" : ", ") + table + " (family " + std::to_string(a) + ", plain " +
                     std::to_string(b) + ")";
    }
    return differing;
  }

 private:
  // Inserts the rows of table in the family file whose row id is above after, in row id order,
  // read kBatch at a time; the answer times the inserts only (preparing included).
  BenchPlainSqlTiming CopyRows(sqlite3* family, const std::string& table, long long after) {
    constexpr size_t kBatch = 4096;
    const std::string columns = BenchPlainSqlColumns(family, table);
    BenchPlainSqlStatement read(family, "SELECT " + columns + " FROM " + BenchPlainSqlQuote(table) +
                                            " WHERE rowid > ? ORDER BY rowid");
    sqlite3_bind_int64(read.get(), 1, after);
    const int width = sqlite3_column_count(read.get());
    std::string parameters = "?";
    for (int i = 1; i < width; ++i) parameters += ", ?";

    BenchPlainSqlTiming timing;
    auto start = std::chrono::steady_clock::now();
    BenchPlainSqlStatement insert(mDb.get(), "INSERT INTO " + BenchPlainSqlQuote(table) + " (" + columns + ") VALUES (" +
                                           parameters + ")");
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
        sqlite3_reset(insert.get());
        ++timing.rows;
      }
      timing.seconds += BenchPlainSqlSince(start);
    }
    return timing;
  }

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> mDb{nullptr, sqlite3_close};
  std::map<std::string, long long> mLastRowid;
};

// Times sql, a SELECT with one parameter, run once for each of ids with the statement prepared
// once: every row stepped and every column read. The answer counts the rows.
[[nodiscard]] inline BenchPlainSqlTiming BenchPlainSqlSelects(sqlite3* db, const std::string& sql,
                                                              const std::vector<int>& ids) {
  BenchPlainSqlTiming timing;
  const auto start = std::chrono::steady_clock::now();
  BenchPlainSqlStatement select(db, sql);
  sqlite3_stmt* row = select.get();
  const int width = sqlite3_column_count(row);
  for (int id : ids) {
    sqlite3_bind_int(row, 1, id);
    while (select.Step()) {
      ++timing.rows;
      for (int i = 0; i < width; ++i) {
        switch (sqlite3_column_type(row, i)) {
          case SQLITE_INTEGER: (void)sqlite3_column_int64(row, i); break;
          case SQLITE_FLOAT: (void)sqlite3_column_double(row, i); break;
          case SQLITE_TEXT: (void)sqlite3_column_text(row, i); (void)sqlite3_column_bytes(row, i); break;
          case SQLITE_BLOB: (void)sqlite3_column_blob(row, i); (void)sqlite3_column_bytes(row, i); break;
          default: break;
        }
      }
    }
    sqlite3_reset(row);
  }
  timing.seconds = BenchPlainSqlSince(start);
  return timing;
}

// Prints the plain SQL's rate for count items and how much longer our own work took:
//   <label>:    38000 / second (ours takes 9.3x its time)<after>
inline void BenchPlainSqlPrint(const char* label, double count, double plainSeconds, double ourSeconds,
                               const std::string& after = std::string()) {
  std::printf("%s: %8.0f / second (ours takes %.1fx its time)%s\n", label, plainSeconds > 0 ? count / plainSeconds : 0.0,
              plainSeconds > 0 ? ourSeconds / plainSeconds : 0.0, after.c_str());
}
