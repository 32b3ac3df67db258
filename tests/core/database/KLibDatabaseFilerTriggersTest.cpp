#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFilerTriggersTest : public DatabaseFilerTestBase {
 protected:
  KLibDatabaseFilerTriggersTest() : mConnection(Session()) {
    mPath = mDir.File("triggers.kelvora");
    DatabaseFilerTestWriteFamilyFile(
        mPath, 2610, "GUID-TRIGGERS",
        "CREATE TABLE t ( x INTEGER PRIMARY KEY );"
        "CREATE TABLE u ( y INTEGER NOT NULL REFERENCES t, z INTEGER NOT NULL REFERENCES t );"
        "CREATE INDEX u_y ON u ( y );"
        "CREATE TRIGGER MajDateT AFTER INSERT ON t BEGIN SELECT 1; END;"
        "CREATE TRIGGER \"MajDate \"\"quoted\"\" one\" AFTER INSERT ON t BEGIN SELECT 2; END;"
        "CREATE TRIGGER XMajDate AFTER INSERT ON t BEGIN SELECT 3; END;"
        "CREATE TRIGGER majdateLower AFTER INSERT ON t BEGIN SELECT 4; END;"
        "CREATE TRIGGER ComputeXrefMainEventA AFTER INSERT ON t BEGIN INSERT INTO u VALUES ( new.x, new.x ); END;");
    EXPECT_TRUE(mConnection.OpenDatabase(mPath, mPath));
  }
  ~KLibDatabaseFilerTriggersTest() override { mConnection.CloseDatabase(); }

  std::string Triggers() {
    return QueryText(mConnection,
                     "SELECT group_concat(name, '|') FROM (SELECT name FROM sqlite_master WHERE type = 'trigger' "
                     "ORDER BY name)");
  }
  std::string TriggerSql(const std::string& name) {
    SQLiteStatement statement(&mConnection);
    statement.Sql("SELECT sql FROM sqlite_master WHERE name = ?");
    statement.BindString(1, name);
    const std::string sql = statement.FetchRow() ? statement.GetColumnString(0) : "<none>";
    statement.Finalize();
    return sql;
  }

  std::string mPath;
  KLibDatabaseFiler mConnection;
};

TEST_F(KLibDatabaseFilerTriggersTest, DropsOnlyTriggersBeginningWithThePrefix) {
  mConnection.DropTriggersDateMaj();
  EXPECT_EQ(Triggers(), "ComputeXrefMainEventA|XMajDate|majdateLower");
  mConnection.DropTriggersComputeXrefMainEvent();
  EXPECT_EQ(Triggers(), "XMajDate|majdateLower");
}

TEST_F(KLibDatabaseFilerTriggersTest, SuspendAndRestoreKeepTheTriggerText) {
  const std::string text = TriggerSql("ComputeXrefMainEventA");
  mConnection.SuspendTrigger("ComputeXrefMainEventA");
  mConnection.SuspendTrigger("ComputeXrefMainEventA");  // second time: nothing
  EXPECT_EQ(TriggerSql("ComputeXrefMainEventA"), "<none>");
  SQLiteStatement(&mConnection).SqlStatement("INSERT INTO t VALUES ( 1 )");
  EXPECT_EQ(QueryInt(mConnection, "SELECT count(*) FROM u"), 0);

  mConnection.RestoreTrigger("ComputeXrefMainEventA");
  EXPECT_EQ(TriggerSql("ComputeXrefMainEventA"), text);
  mConnection.RestoreTrigger("ComputeXrefMainEventA");  // already restored: nothing
  SQLiteStatement(&mConnection).SqlStatement("INSERT INTO t VALUES ( 2 )");
  EXPECT_EQ(QueryInt(mConnection, "SELECT count(*) FROM u"), 1);

  // A name that no trigger has: nothing dropped, nothing recorded.
  mConnection.SuspendTrigger("NoSuchTrigger");
  mConnection.RestoreTrigger("NoSuchTrigger");
  EXPECT_EQ(Triggers(), "ComputeXrefMainEventA|MajDate \"quoted\" one|MajDateT|XMajDate|majdateLower");
}

TEST_F(KLibDatabaseFilerTriggersTest, TriggerTextWithASecondStatementIsRefused) {
  mConnection.CloseDatabase();
  {
    // A tampered file: the stored text of a trigger carries a second statement.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET sql = sql || '; DROP TABLE t' "
                           "WHERE name = 'ComputeXrefMainEventA';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  ASSERT_TRUE(mConnection.OpenDatabase(mPath, mPath));
  mConnection.SuspendTrigger("ComputeXrefMainEventA");
  SQLiteTestLogCapture capture(mDir, "KompexSQLiteException");
  mConnection.RestoreTrigger("ComputeXrefMainEventA");
  EXPECT_NE(capture.Text().find("Refused SQL text"), std::string::npos);
  EXPECT_TRUE(mConnection.TableExists("t"));
  EXPECT_EQ(TriggerSql("ComputeXrefMainEventA"), "<none>");
}

TEST_F(KLibDatabaseFilerTriggersTest, ExecuteSingleStatementRunsOneStatementOnly) {
  mConnection.ExecuteSingleStatement("CREATE TABLE a ( x ) ; -- a comment\n ;  ");
  EXPECT_TRUE(mConnection.TableExists("a"));
  EXPECT_THROW(mConnection.ExecuteSingleStatement("CREATE TABLE b ( x ); DROP TABLE t"), SQLiteException);
  EXPECT_FALSE(mConnection.TableExists("b"));
  EXPECT_TRUE(mConnection.TableExists("t"));
  EXPECT_THROW(mConnection.ExecuteSingleStatement("CREATE TABLE c ( x ); garbage"), SQLiteException);
  EXPECT_FALSE(mConnection.TableExists("c"));
}

TEST_F(KLibDatabaseFilerTriggersTest, ReadsSchemaListsWithTheRelaxedReferences) {
  KLibSchemaMap columns;
  mConnection.ReadDataBaseSchema(columns, "table", "column", "");
  EXPECT_EQ(columns["u"], (std::vector<std::string>{"y", "z"}));
  EXPECT_EQ(columns.count("Informations"), 1u);

  KLibSchemaMap tables;
  mConnection.ReadDataBaseSchema(tables, "table", "sql", "u");
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables["u"].size(), 2u);
  EXPECT_EQ(tables["u"][0], "CREATE TABLE u ( y INTEGER REFERENCES t, z INTEGER REFERENCES t )");
  EXPECT_EQ(tables["u"][1], "CREATE TABLE u ( y INTEGER NOT NULL REFERENCES t, z INTEGER NOT NULL REFERENCES t )");

  // Indexes always give SQL lists; SQLite's own indexes (no text) give no entry.
  KLibSchemaMap indexes;
  mConnection.ReadDataBaseSchema(indexes, "index", "column", "");
  EXPECT_EQ(indexes.size(), 1u);
  EXPECT_EQ(indexes["u_y"], std::vector<std::string>{"CREATE INDEX u_y ON u ( y )"});
}
