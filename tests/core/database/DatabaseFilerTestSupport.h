#pragma once
// Helpers of the family-connection tests: small family-like database files made with plain
// SQL, and a fixture holding a session and a scratch folder.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../sqlite/SQLiteTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

// Writes a database at path holding the two tables through which a family file tells its
// version and GUID (a Preferences view over Informations, as the shipped scripts lay them
// out), with the given version and GUID; a version of 0 writes no "DatabaseVersion" row.
inline void DatabaseFilerTestWriteFamilyFile(const std::string& path, int version, const std::string& guid,
                                             const std::string& extraSql = std::string()) {
  SQLiteDatabase database(path);
  SQLiteStatement statement(&database);
  statement.SqlStatement(
      "CREATE TABLE Informations ( Key TEXT PRIMARY KEY, Value TEXT );"
      "CREATE VIEW Preferences AS SELECT "
      "(SELECT CAST(Value AS INTEGER) FROM Informations WHERE Key = 'DatabaseVersion') AS DatabaseVersion, "
      "(SELECT Value FROM Informations WHERE Key = 'GUID') AS GUID;");
  statement.Sql("INSERT INTO Informations ( Key, Value ) VALUES ( 'GUID', ? )");
  statement.BindString(1, guid);
  statement.ExecuteAndFinalize();
  if (version != 0) {
    statement.Sql("INSERT INTO Informations ( Key, Value ) VALUES ( 'DatabaseVersion', ? )");
    statement.BindString(1, std::to_string(version));
    statement.ExecuteAndFinalize();
  }
  if (!extraSql.empty()) statement.SqlStatement(extraSql);
}

// Every byte of the file at path (empty when it cannot be read): a file that must be left
// untouched is compared before and after.
inline std::string DatabaseFilerTestReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A connection whose close-on-destroy flag can be changed by a test.
class DatabaseFilerTestConnection : public KLibDatabaseFiler {
 public:
  using KLibDatabaseFiler::KLibDatabaseFiler;
  using SQLiteDatabase::SetCloseOnDestroy;
};

class DatabaseFilerTestBase : public ::testing::Test {
 protected:
  KLibSession* Session() const { return mTestSession.GetSession(); }

  // One integer value of a query on the connection (fallback when there is no row).
  static int QueryInt(KLibDatabaseFiler& connection, const std::string& sql, int fallback = -1) {
    SQLiteStatement statement(&connection);
    return statement.FirstValueInt(sql, fallback);
  }
  static std::string QueryText(KLibDatabaseFiler& connection, const std::string& sql) {
    SQLiteStatement statement(&connection);
    return statement.FirstValueString(sql, "<none>");
  }

  SQLiteTestTempDir mDir;
  KLibTestSession mTestSession;
};
