#pragma once
// Helpers shared by the database-layer tests.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteDatabase.h"

// Whether the text has the form SQLite's datetime writes: "YYYY-MM-DD HH:MM:SS".
inline bool DatabaseTestIsDatetimeText(const std::string& text) {
  static const std::string kForm = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kForm.size()) return false;
  for (size_t i = 0; i < kForm.size(); ++i) {
    if (kForm[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kForm[i]) return false;
  }
  return true;
}

// Every row of a table as text: the storage class and the value of each column, in rowid order
// (rowid included when asked).
inline std::vector<std::string> DatabaseTestTableRows(SQLiteDatabase& database, const std::string& table,
                                                      bool withRowid = true) {
  std::vector<std::string> rows;
  sqlite3_stmt* statement = nullptr;
  const std::string sql = std::string("SELECT ") + (withRowid ? "_rowid_, " : "") + "* FROM " +
                          QuoteSQLIdentifier(table) + (withRowid ? " ORDER BY _rowid_" : "");
  if (sqlite3_prepare_v2(database.GetDatabaseHandle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(database.GetDatabaseHandle()) << " : " << sql;
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const int type = sqlite3_column_type(statement, i);
      row += std::to_string(type) + ":";
      if (type == SQLITE_FLOAT) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", sqlite3_column_double(statement, i));
        row += buffer;
      } else if (type != SQLITE_NULL) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
        row += std::string(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement, i)));
      }
      row += "|";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  return rows;
}
