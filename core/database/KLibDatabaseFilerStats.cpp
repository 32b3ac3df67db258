// Row counts of the tables of a family file, and their comparison before and after an
// operation that rewrites the file.

#include <algorithm>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibLog.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const std::string& DatabaseFilerStatsSeparator() {
  static const std::string separator(94, '-');
  return separator;
}

// The tables whose row count must not change: a change there is a warning of the comparison.
const std::vector<std::string>& DatabaseFilerStatsMainTables() {
  static const std::vector<std::string> tables = {"Adresses", "Evenements", "Individus",   "Lieux",   "Medias", "Noms",
                                                  "Notes",    "Prenoms",    "Professions", "Sources", "Unions"};
  return tables;
}

bool DatabaseFilerStatsIsMainTable(const std::string& name) {
  const std::vector<std::string>& tables = DatabaseFilerStatsMainTables();
  return std::find(tables.begin(), tables.end(), name) != tables.end();
}

// Number of rows of the table; 0 when the count failed (shown). Counted once in a while over
// any table of the file: the statement is not kept.
int DatabaseFilerStatsCount(KLibDatabaseFiler* connection, const std::string& table) {
  try {
    SQLiteStatement statement(connection);
    return statement.FirstValueInt("SELECT COUNT() cpt FROM " + QuoteSQLIdentifier(table), 0);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return 0;
  }
}

}  // namespace

KLibDatabaseFiler::TableStats KLibDatabaseFiler::GetStats() {
  TableStats stats;
  KLIB_LOG(3, "KLibDatabaseFilerDetail", "%s", DatabaseFilerStatsSeparator().c_str());
  KLIB_LOG(3, "KLibDatabaseFilerDetail", "Statistiques du fichier :");
  SQLiteStatement statement(this);
  // A listing that cannot be prepared leaves by the exception.
  statement.Sql("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
  try {
    while (statement.FetchRow()) {
      const std::string name = statement.GetColumnString("name");
      const int count = DatabaseFilerStatsCount(this, name);
      KLIB_LOG(3, "KLibDatabaseFilerDetail", "Table -> %s : %d", name.c_str(), count);
      stats[name] = count;
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  statement.Finalize();
  return stats;
}

bool KLibDatabaseFiler::CompareStats(const TableStats& before, const TableStats& after) {
  bool changed = false;
  for (const auto& [name, countBefore] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      KLIB_LOG(3, "KLibDatabaseFiler", "Table : %s not found ", name.c_str());
    } else if (found->second != countBefore && DatabaseFilerStatsIsMainTable(name)) {
      KLIB_LOG(3, "KLibDatabaseFiler", "Table : %s differ --------------> %d/%d ", name.c_str(), found->second,
               countBefore);
      changed = true;
    } else if (found->second != countBefore) {
      KLIB_LOG(3, "KLibDatabaseFilerDetail", "Table : %s differ -> %d/%d ", name.c_str(), found->second, countBefore);
    }
  }
  return changed;
}
