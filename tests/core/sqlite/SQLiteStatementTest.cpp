#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SQLiteTestSupport.h"
#include "sqlite/SQLiteDatabase.h"
#include "session/KLibAnyObject.h"
#include "sqlite/SQLiteStatement.h"

class SQLiteStatementTest : public ::testing::Test {
 protected:
  SQLiteStatementTest() : mDatabase(":memory:") {}

  void Run(const std::string& sql) { SQLiteStatement(&mDatabase).SqlStatement(sql); }
  int Count(const std::string& sql) { return SQLiteStatement(&mDatabase).FirstValueInt(sql, -1); }

  // The text of the exception that fn raises ("<none>" when it raises nothing).
  template <class TFunction>
  static std::string ErrorOf(TFunction fn, std::string* comment = nullptr) {
    try {
      fn();
    } catch (const SQLiteException& exception) {
      if (comment != nullptr) *comment = exception.GetComment();
      return exception.GetErrorDescription();
    }
    return "<none>";
  }

  SQLiteDatabase mDatabase;
};

TEST_F(SQLiteStatementTest, PrepareErrors) {
  SQLiteStatement statement(&mDatabase);
  std::string comment;
  EXPECT_EQ(ErrorOf([&] { statement.Sql("SELEC 1"); }, &comment), "near \"SELEC\": syntax error");
  EXPECT_EQ(comment, "SELEC 1");
  EXPECT_FALSE(statement.IsPrepared());
  EXPECT_EQ(ErrorOf([&] { statement.Sql("  -- only a comment"); }), "Prepare() SQL statement failed");
  EXPECT_EQ(ErrorOf([&] { statement.Sql("SELECT * FROM Missing"); }), "no such table: Missing");

  SQLiteStatement orphan(nullptr);
  EXPECT_EQ(ErrorOf([&] { orphan.Sql("SELECT 1"); }), "database pointer invalid");

  SQLiteDatabase closed;
  SQLiteStatement onClosed(&closed);
  EXPECT_NE(ErrorOf([&] { onClosed.Sql("SELECT 1"); }), "<none>");
}

TEST_F(SQLiteStatementTest, PreparingAgainReleasesTheHeldStatement) {
  SQLiteStatement statement(&mDatabase);
  statement.Prepare("SELECT 1");
  statement.Prepare_TRV("SELECT 2");
  ASSERT_TRUE(statement.FetchRow());
  EXPECT_EQ(statement.GetColumnInt(0), 2);
  statement.Finalize();
  EXPECT_NO_THROW(mDatabase.Close());  // no statement left behind on the connection
}

TEST_F(SQLiteStatementTest, BindsEveryTypeAndReadsItBack) {
  Run("CREATE TABLE v(i, b, big, d, s, s16, blob, zero, n)");
  const std::string withNul("a'b\0c", 5);
  const char16_t utf16[] = u"Éloi";
  const unsigned char bytes[] = {0, 1, 2, 254, 255};
  {
    SQLiteStatement insert(&mDatabase);
    insert.Sql("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.BindInt(1, -42);
    insert.BindBool(2, true);
    insert.BindInt64(3, 9007199254740993LL);
    insert.BindDouble(4, 2.5);
    insert.BindString(5, withNul);
    insert.BindString16(6, utf16);
    insert.BindBlob(7, bytes, sizeof bytes);
    insert.BindZeroBlob(8, 3);
    insert.BindNull(9);
    EXPECT_FALSE(insert.FetchRow());
  }
  SQLiteStatement select(&mDatabase);
  select.Sql("SELECT * FROM v");
  ASSERT_TRUE(select.FetchRow());
  EXPECT_EQ(select.GetColumnInt("i"), -42);
  EXPECT_TRUE(select.GetColumnBool("b"));
  EXPECT_EQ(select.GetColumnInt64("big"), 9007199254740993LL);
  EXPECT_DOUBLE_EQ(select.GetColumnDouble("d"), 2.5);
  EXPECT_EQ(select.GetColumnString("s"), withNul);
  EXPECT_EQ(select.GetColumnString("s16"), "Éloi");
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(select.GetColumnString16("s16"))), u"Éloi");
  ASSERT_EQ(select.GetColumnBytes("blob"), 5);
  EXPECT_EQ(std::memcmp(select.GetColumnBlob("blob"), bytes, 5), 0);
  EXPECT_EQ(select.GetColumnBytes("zero"), 3);
  const int types[] = {SQLITE_INTEGER, SQLITE_INTEGER, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT,
                       SQLITE_TEXT,    SQLITE_BLOB,    SQLITE_BLOB,    SQLITE_NULL};
  for (int column = 0; column < 9; ++column) EXPECT_EQ(select.GetColumnType(column), types[column]) << column;
  // NULL reads as the empty text, a null C string, 0 and false.
  EXPECT_EQ(select.GetColumnString("n"), "");
  EXPECT_EQ(select.GetColumnCString("n"), nullptr);
  EXPECT_EQ(select.GetColumnInt("n"), 0);
  EXPECT_FALSE(select.GetColumnBool("n"));
  EXPECT_FALSE(select.FetchRow());
}

TEST_F(SQLiteStatementTest, BindRefusalsRaise) {
  SQLiteStatement statement(&mDatabase);
  EXPECT_EQ(ErrorOf([&] { statement.BindInt(1, 1); }), "empty statement pointer");
  statement.Sql("SELECT ?");
  EXPECT_EQ(ErrorOf([&] { statement.BindInt(2, 1); }), "column index out of range");
  EXPECT_EQ(ErrorOf([&] { statement.BindNull(0); }), "column index out of range");
}

TEST_F(SQLiteStatementTest, ColumnLookupErrorsAndNames) {
  SQLiteStatement statement(&mDatabase);
  EXPECT_EQ(ErrorOf([&] { statement.GetColumnInt(0); }), "empty statement pointer");
  statement.Sql("SELECT count(*), 2 AS two, 3 AS dup, 4 AS dup");
  ASSERT_TRUE(statement.FetchRow());
  for (const int column : {3 + 1, -1})
    EXPECT_EQ(ErrorOf([&] { statement.GetColumnInt(column); }), "GetColumnInt() column number does not exists");
  EXPECT_EQ(ErrorOf([&] { statement.GetColumnString(9); }), "GetColumnString() column number does not exists");
  EXPECT_EQ(statement.GetColumnInt("count(*)"), 1);
  EXPECT_EQ(ErrorOf([&] { statement.GetColumnInt("COUNT(*)"); }),
            "GetAssignedColumnNumber() column name 'COUNT(*)' does not exists");
  EXPECT_EQ(statement.GetColumnInt("dup"), 4);  // the later column of a name wins
  EXPECT_EQ(statement.GetColumnCount(), 4);
  EXPECT_STREQ(statement.GetColumnName(1), "two");

  // The name map follows a newly prepared statement.
  statement.Sql("SELECT 5 AS other");
  ASSERT_TRUE(statement.FetchRow());
  EXPECT_EQ(statement.GetColumnInt("other"), 5);
  EXPECT_NE(ErrorOf([&] { statement.GetColumnInt("two"); }), "<none>");
}

TEST_F(SQLiteStatementTest, ColumnSourceMetadata) {
  Run("CREATE TABLE Persons(Nom VARCHAR(20))");
  SQLiteStatement statement(&mDatabase);
  statement.Sql("SELECT Nom AS n FROM Persons");
  EXPECT_STREQ(statement.GetColumnDatabaseName(0), "main");
  EXPECT_STREQ(statement.GetColumnTableName("n"), "Persons");
  EXPECT_STREQ(statement.GetColumnOriginName(0), "Nom");
  EXPECT_STREQ(statement.GetColumnDeclaredDatatype(0), "VARCHAR(20)");
}

TEST_F(SQLiteStatementTest, FetchRowTellsConstraintFailureFromEndOfRows) {
  Run("CREATE TABLE u(k INTEGER UNIQUE NOT NULL); INSERT INTO u VALUES (1)");
  SQLiteStatement statement(&mDatabase);
  // Raises: no answer to read.
  EXPECT_EQ(ErrorOf([&] { static_cast<void>(statement.FetchRow()); }), "FetchRow() SQLITE_MISUSE");

  statement.Sql("INSERT INTO u VALUES (1)");
  EXPECT_EQ(ErrorOf([&] { static_cast<void>(statement.FetchRow()); }), "UNIQUE constraint failed: u.k");
  statement.Sql("INSERT INTO u VALUES (NULL)");
  // Raises: no answer to read.
  EXPECT_EQ(ErrorOf([&] { static_cast<void>(statement.FetchRow()); }), "NOT NULL constraint failed: u.k");
  EXPECT_TRUE(statement.IsPrepared());  // a failed step leaves the statement prepared

  statement.Sql("INSERT INTO u VALUES (1)");
  EXPECT_EQ(ErrorOf([&] { statement.Step(); }), "UNIQUE constraint failed: u.k");

  statement.Sql("INSERT INTO u VALUES (2)");
  EXPECT_FALSE(statement.FetchRow());
  EXPECT_EQ(Count("SELECT count(*) FROM u"), 2);
}

TEST_F(SQLiteStatementTest, FetchRowReportsBusyDatabase) {
  SQLiteTestTempDir dir;
  const std::string path = dir.File("busy.sqlite");
  SQLiteDatabase first;
  first.OpenWithFlags(path, 6);  // no busy timeout
  SQLiteStatement(&first).SqlStatement("CREATE TABLE t(x)");
  SQLiteDatabase second;
  second.OpenWithFlags(path, 6);
  SQLiteStatement blocked(&second);
  blocked.Sql("SELECT * FROM t");  // prepared before the lock: preparing reads the schema
  SQLiteStatement lock(&first);
  lock.SqlStatement("BEGIN EXCLUSIVE");
  // Raises: no answer to read.
  EXPECT_EQ(ErrorOf([&] { static_cast<void>(blocked.FetchRow()); }), "FetchRow() SQLITE_BUSY");
  lock.SqlStatement("COMMIT");
}

TEST_F(SQLiteStatementTest, CountRowsResetsToFirstRow) {
  Run("CREATE TABLE t(x); INSERT INTO t VALUES (10), (20), (30)");
  SQLiteStatement statement(&mDatabase);
  statement.Sql("SELECT x FROM t ORDER BY x");
  EXPECT_EQ(statement.CountRows(), 3);
  ASSERT_TRUE(statement.FetchRow());
  EXPECT_EQ(statement.GetColumnInt(0), 10);
}

TEST_F(SQLiteStatementTest, ExecRunsUntilTheFailingStatement) {
  Run("CREATE TABLE t(x UNIQUE)");
  const std::string script = "INSERT INTO t VALUES (1); INSERT INTO t VALUES (1); INSERT INTO t VALUES (3);";
  std::string comment;
  EXPECT_EQ(ErrorOf([&] { Run(script); }, &comment), "Exec fail : UNIQUE constraint failed: t.x");
  EXPECT_EQ(comment, script);
  EXPECT_EQ(Count("SELECT group_concat(x) FROM t"), 1);

  SQLiteDatabase closed;
  SQLiteStatement onClosed(&closed);
  EXPECT_EQ(ErrorOf([&] { onClosed.SqlStatement("SELECT 1"); }),
            "connection.sqliteHandle = nil. Problème Mutex évité.");
  std::vector<int> ids;
  EXPECT_EQ(ErrorOf([&] { onClosed.ArrayOfCodeID_TRV(&ids, "SELECT 1"); }),
            "connection.sqliteHandle = nil. Problème Mutex évité.");
}

TEST_F(SQLiteStatementTest, SqlStatementNoThrowSwallowsAndFinalizes) {
  SQLiteStatement statement(&mDatabase);
  EXPECT_NO_THROW(statement.SqlStatementNoThrow("INSERT INTO Missing VALUES (1)"));
  EXPECT_FALSE(statement.IsPrepared());
  statement.SqlStatementNoThrow("CREATE TABLE t(x)");
  EXPECT_EQ(Count("SELECT count(*) FROM t"), 0);
}

TEST_F(SQLiteStatementTest, CollectingQueries) {
  Run("CREATE TABLE t(id, name); INSERT INTO t VALUES (3, 'c'), (NULL, NULL), ('12abc', 'x')");
  SQLiteStatement statement(&mDatabase);
  std::vector<int> ids = {99};
  statement.ArrayOfCodeID_TRV(&ids, "SELECT id FROM t ORDER BY rowid");
  EXPECT_EQ(ids, (std::vector<int>{99, 3, 0, 12}));
  std::string comment;
  EXPECT_EQ(ErrorOf([&] { statement.ArrayOfCodeID_TRV(&ids, "SELECT nope FROM t"); }, &comment),
            "ArrayOfCodeID_TRV fail : no such column: nope");
  EXPECT_EQ(comment, "SELECT nope FROM t");

  std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>> rows;
  statement.ArrayOfDictionary_TRV(&rows, "SELECT name AS a, id AS a, name FROM t ORDER BY rowid");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->at("a").StringValue(), "c");  // the first of two columns of one name stays
  EXPECT_EQ(rows[0]->at("name").StringValue(), "c");
  EXPECT_EQ(rows[1]->at("name").StringValue(), "");
  EXPECT_EQ(ErrorOf([&] { statement.ArrayOfDictionary_TRV(&rows, "SELECT * FROM nope"); }),
            "ArrayOfDictionary_TRV fail : no such table: nope");
}

TEST_F(SQLiteStatementTest, SingleValueQueries) {
  Run("CREATE TABLE t(x, b); INSERT INTO t VALUES (1.5, x'41420043'), (2.25, NULL)");
  SQLiteStatement statement(&mDatabase);
  EXPECT_EQ(statement.FirstValueString("SELECT 'a' WHERE 0", "def"), "def");
  EXPECT_FALSE(statement.IsPrepared());
  EXPECT_EQ(statement.FirstValueInt("SELECT count(*) FROM t", -1), 2);
  EXPECT_EQ(statement.FirstValueInt64("SELECT 1 << 40", 0), 1LL << 40);
  EXPECT_DOUBLE_EQ(statement.FirstValueDouble("SELECT x FROM t ORDER BY x", 0.0), 1.5);
  EXPECT_FLOAT_EQ(statement.LastValueFloat("SELECT x FROM t ORDER BY x"), 2.25f);

  char* text = statement.CopyFirstValueCString("SELECT NULL", "def");
  EXPECT_STREQ(text, "");
  delete[] text;
  text = statement.CopyFirstValueCString("SELECT 1 WHERE 0", "def");
  EXPECT_STREQ(text, "def");
  delete[] text;
  text = statement.CopyFirstValueBlobText("SELECT b FROM t WHERE x = 1.5", "def");
  EXPECT_STREQ(text, "AB");  // up to the first zero byte
  delete[] text;
  auto* text16 = static_cast<char16_t*>(statement.CopyFirstValueString16("SELECT 'Éa'", u"z"));
  EXPECT_EQ(std::u16string(text16), u"Éa");
  delete[] text16;

  int size = -1;
  auto* blob = static_cast<char*>(statement.CopyFirstValueBlob(&size, "SELECT b FROM t WHERE x = 1.5"));
  ASSERT_EQ(size, 4);
  EXPECT_EQ(std::string(blob, 4), std::string("AB\0C", 4));
  delete[] static_cast<char*>(blob);
  EXPECT_EQ(statement.CopyFirstValueBlob(&size, "SELECT b FROM t WHERE x = 2.25"), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(SQLiteStatementTest, TransactionCommitAndRollback) {
  Run("CREATE TABLE t(x)");
  {
    SQLiteStatement transaction(&mDatabase);
    transaction.BeginTransaction();
    EXPECT_TRUE(transaction.IsTransactionInProgress());
    Run("INSERT INTO t VALUES (1)");
    transaction.AddTransactionSql("INSERT INTO t VALUES (2)");
    transaction.AddTransactionSql("INSERT INTO t VALUES (3)");
    transaction.CommitTransaction();
    EXPECT_FALSE(transaction.IsTransactionInProgress());
    // One transaction per object, also after its commit.
    EXPECT_EQ(ErrorOf([&] { transaction.BeginTransaction(); }),
              "BeginTransaction() Can't use nested transactions with a single SQLiteStatement instance");
  }
  EXPECT_EQ(Count("SELECT sum(x) FROM t"), 6);
  EXPECT_TRUE(sqlite3_get_autocommit(mDatabase.GetDatabaseHandle()));
  {
    SQLiteStatement transaction(&mDatabase);
    transaction.BeginTransaction();
    EXPECT_EQ(ErrorOf([&] { transaction.BeginTransaction(); }),
              "BeginTransaction() Can't use nested transactions with a single SQLiteStatement instance");
    Run("INSERT INTO t VALUES (100)");
    transaction.RollbackTransaction();
  }
  EXPECT_EQ(Count("SELECT sum(x) FROM t"), 6);
  EXPECT_TRUE(sqlite3_get_autocommit(mDatabase.GetDatabaseHandle()));

  SQLiteStatement unused(&mDatabase);
  EXPECT_EQ(ErrorOf([&] { unused.CommitTransaction(); }),
            "CommitTransaction() You must use transactions with the same SQLiteStatement instance");
  EXPECT_EQ(ErrorOf([&] { unused.RollbackTransaction(); }),
            "RollbackTransaction() You must use transactions with the same SQLiteStatement instance");
}

TEST_F(SQLiteStatementTest, CommitOfFailingStoredTextRollsBackAndRaises) {
  Run("CREATE TABLE t(x UNIQUE)");
  SQLiteStatement transaction(&mDatabase);
  transaction.BeginTransaction();
  Run("INSERT INTO t VALUES (1)");
  transaction.AddTransactionSql("INSERT INTO t VALUES (2)");
  transaction.AddTransactionSql("INSERT INTO t VALUES (1)");
  EXPECT_EQ(ErrorOf([&] { transaction.CommitTransaction(); }), "Exec fail : UNIQUE constraint failed: t.x");
  EXPECT_EQ(Count("SELECT count(*) FROM t"), 0);
  EXPECT_TRUE(sqlite3_get_autocommit(mDatabase.GetDatabaseHandle()));
  // The caller's usual rollback in its handler finds nothing more to undo.
  EXPECT_NO_THROW(transaction.RollbackTransaction());
}

TEST_F(SQLiteStatementTest, CommitWhoseReleaseFailsRollsBackAndRaises) {
  Run("PRAGMA foreign_keys = ON;"
      "CREATE TABLE p(id INTEGER PRIMARY KEY);"
      "CREATE TABLE c(pid REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED);");
  SQLiteStatement transaction(&mDatabase);
  transaction.BeginTransaction();
  Run("INSERT INTO c VALUES (99)");  // checked only when the transaction commits
  EXPECT_EQ(ErrorOf([&] { transaction.CommitTransaction(); }), "Exec fail : FOREIGN KEY constraint failed");
  EXPECT_TRUE(sqlite3_get_autocommit(mDatabase.GetDatabaseHandle()));
  EXPECT_EQ(Count("SELECT count(*) FROM c"), 0);
}

TEST_F(SQLiteStatementTest, RollbackAfterCommitIsRefused) {
  Run("CREATE TABLE t(x)");
  SQLiteStatement transaction(&mDatabase);
  transaction.BeginTransaction();
  Run("INSERT INTO t VALUES (1)");
  transaction.CommitTransaction();
  EXPECT_NE(ErrorOf([&] { transaction.RollbackTransaction(); }), "<none>");
  EXPECT_NE(ErrorOf([&] { transaction.CommitTransaction(); }), "<none>");
  EXPECT_EQ(Count("SELECT count(*) FROM t"), 1);
}

TEST_F(SQLiteStatementTest, TextBuilding) {
  EXPECT_EQ(SqlStringWithFormat("SELECT %d, '%s'", 42, "l'eau"), "SELECT 42, 'l'eau'");
  EXPECT_EQ(SqlStringWithFormat("%s", ""), "");
  EXPECT_EQ(SqlStringWithFormat("%s", std::string(5000, 'x').c_str()).size(), 5000u);
  auto viaSqlite = [](const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = SqlStringWithVaList(format, args);
    va_end(args);
    return text;
  };
  EXPECT_EQ(viaSqlite("'%q' %Q", "l'eau", static_cast<const char*>(nullptr)), "'l''eau' NULL");
}

TEST_F(SQLiteStatementTest, PrintTablePadsColumns) {
  Run("CREATE TABLE t(a, b); INSERT INTO t VALUES ('x', NULL)");
  SQLiteStatement statement(&mDatabase);
  ::testing::internal::CaptureStdout();
  statement.PrintTable("SELECT a, b FROM t", 20);
  const std::string output = ::testing::internal::GetCapturedStdout();
  const std::string pad17a = "a" + std::string(16, ' ');
  const std::string pad17b = "b" + std::string(16, ' ');
  const std::string pad17x = "x" + std::string(16, ' ');
  const std::string pad17null = "NULL" + std::string(13, ' ');
  EXPECT_EQ(output, pad17a + " | " + pad17b + "\n" + std::string(40, '-') + "\n" + pad17x + " | " + pad17null + "\n");
}
