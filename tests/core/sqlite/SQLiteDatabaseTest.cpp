#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "KLibCore.h"
#include "SQLiteTestSupport.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

class SQLiteDatabaseTest : public ::testing::Test {
 protected:
  // Runs sql on the connection and answers the first column of the first row as text.
  static std::string FirstText(SQLiteDatabase& database, const std::string& sql) {
    SQLiteStatement statement(&database);
    return statement.FirstValueString(sql, "<none>");
  }

  SQLiteTestTempDir mDir;
};

TEST_F(SQLiteDatabaseTest, NewObjectIsClosedAndCloseOnClosedDoesNothing) {
  SQLiteDatabase database;
  EXPECT_EQ(database.GetDatabaseHandle(), nullptr);
  EXPECT_TRUE(database.GetFileName().empty());
  EXPECT_NO_THROW(database.Close());
  EXPECT_NO_THROW(database.Close());
}

TEST_F(SQLiteDatabaseTest, OpenCreatesFileAndCloseForgetsIt) {
  const std::string path = mDir.File("a.sqlite");
  SQLiteDatabase database(path);
  ASSERT_NE(database.GetDatabaseHandle(), nullptr);
  EXPECT_EQ(database.GetFileName(), path);
  SQLiteStatement(&database).SqlStatement("CREATE TABLE t(x)");
  database.Close();
  EXPECT_EQ(database.GetDatabaseHandle(), nullptr);
  EXPECT_TRUE(database.GetFileName().empty());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SQLiteDatabaseTest, OpenFailureRaisesSQLiteMessageAndLeavesObjectClosed) {
  SQLiteDatabase database;
  try {
    database.Open(mDir.File("missing-folder/a.sqlite"));
    FAIL() << "no exception";
  } catch (const SQLiteException& exception) {
    EXPECT_EQ(exception.GetErrorDescription(), "unable to open database file");
    EXPECT_TRUE(exception.GetComment().empty());
    EXPECT_NE(exception.GetLineNumber(), 0u);
  }
  EXPECT_EQ(database.GetDatabaseHandle(), nullptr);
  EXPECT_TRUE(database.GetFileName().empty());

  // Read-only without create refuses a missing file; read-write and create (6) makes it.
  EXPECT_THROW(database.OpenWithFlags(mDir.File("b.sqlite"), SQLITE_OPEN_READONLY), SQLiteException);
  database.OpenWithFlags(mDir.File("b.sqlite"), 6);
  EXPECT_EQ(database.GetFileName(), mDir.File("b.sqlite"));
}

TEST_F(SQLiteDatabaseTest, OpenOnOpenObjectClosesFirstAndStopsWhenThatCloseFails) {
  SQLiteDatabase database(mDir.File("first.sqlite"));
  {
    SQLiteStatement pending(&database);
    pending.Sql("SELECT 1");
    // The first connection cannot close while a statement is prepared: the second file is
    // not opened and the object stays on the first.
    EXPECT_THROW(database.Open(mDir.File("second.sqlite")), SQLiteException);
    EXPECT_EQ(database.GetFileName(), mDir.File("first.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(mDir.File("second.sqlite")));
  }
  database.Open(mDir.File("second.sqlite"));
  EXPECT_EQ(database.GetFileName(), mDir.File("second.sqlite"));
}

TEST_F(SQLiteDatabaseTest, CloseWithPreparedStatementRaisesAndKeepsState) {
  SQLiteDatabase database(":memory:");
  SQLiteStatement statement(&database);
  statement.Sql("SELECT 1");
  EXPECT_THROW(database.Close(), SQLiteException);
  EXPECT_NE(database.GetDatabaseHandle(), nullptr);
  statement.Finalize();
  EXPECT_NO_THROW(database.Close());
  EXPECT_EQ(database.GetDatabaseHandle(), nullptr);
}

TEST_F(SQLiteDatabaseTest, DestructorWithPreparedStatementLogsAndDoesNotRaise) {
  SQLiteTestLogCapture capture(mDir, "KompexSQLiteException");
  auto* statement = static_cast<SQLiteStatement*>(nullptr);
  {
    SQLiteDatabase database(":memory:");
    statement = new SQLiteStatement(&database);
    statement->Sql("SELECT 1");
  }
  // The statement outlives its connection object: finalizing it must still be safe.
  delete statement;
  const std::string text = capture.Text();
  EXPECT_NE(text.find("error: unable to close due to unfinalized statements"), std::string::npos) << text;
  EXPECT_NE(text.find("file: "), std::string::npos);
}

TEST_F(SQLiteDatabaseTest, TableExistsComparesExactNameAndBindsIt) {
  SQLiteDatabase database(":memory:");
  SQLiteStatement(&database).SqlStatement("CREATE TABLE Preferences(x); CREATE TABLE \"it's\"(y); CREATE VIEW v AS SELECT 1");
  EXPECT_TRUE(database.TableExists("Preferences"));
  EXPECT_FALSE(database.TableExists("preferences"));
  EXPECT_FALSE(database.TableExists("Missing"));
  EXPECT_FALSE(database.TableExists("v"));  // a view is no table
  EXPECT_TRUE(database.TableExists("it's"));
  EXPECT_FALSE(database.TableExists("x' OR '1'='1"));
}

TEST_F(SQLiteDatabaseTest, IsReadOnlyAndReleaseCacheMemory) {
  const std::string path = mDir.File("ro.sqlite");
  {
    SQLiteDatabase writer(path);
    SQLiteStatement(&writer).SqlStatement("CREATE TABLE t(x)");
    EXPECT_FALSE(writer.IsReadOnly());
    writer.ReleaseCacheMemory();
    EXPECT_EQ(FirstText(writer, "PRAGMA cache_size"), "2000");
  }
  SQLiteDatabase reader;
  reader.OpenWithFlags(path, SQLITE_OPEN_READONLY);
  EXPECT_TRUE(reader.IsReadOnly());
}

class SQLiteDatabaseCopyTest : public SQLiteDatabaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(SQLiteDatabaseCopyTest, CopyToMemoryAndSaveBack) {
  const std::string path = mDir.File("family.sqlite");
  {
    SQLiteDatabase file(path);
    SQLiteStatement(&file).SqlStatement(
        "CREATE TABLE Persons(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);"
        "CREATE TABLE Audit(n INTEGER);"
        "CREATE INDEX idxName ON Persons(name);"
        "INSERT INTO Persons(name) VALUES ('Élodie'), ('d''Orléans');");
  }
  SQLiteDatabase database(path);
  sqlite3* fileHandle = database.GetDatabaseHandle();
  database.CopyToMemory(GetParam());
  EXPECT_TRUE(database.IsMemoryCopy());
  EXPECT_NE(database.GetDatabaseHandle(), fileHandle);
  EXPECT_EQ(database.GetFileName(), path);
  EXPECT_EQ(FirstText(database, "SELECT group_concat(name, '|') FROM (SELECT name FROM Persons ORDER BY id)"),
            "Élodie|d'Orléans");
  EXPECT_EQ(FirstText(database, "SELECT count(*) FROM sqlite_master WHERE name = 'idxName'"), "1");
  EXPECT_EQ(FirstText(database, "SELECT seq FROM sqlite_sequence WHERE name = 'Persons'"), "2");
  EXPECT_EQ(FirstText(database, "SELECT file FROM pragma_database_list WHERE name = 'origin'"), path);

  sqlite3* memoryHandle = database.GetDatabaseHandle();
  database.CopyToMemory(GetParam());  // a second copy does nothing
  EXPECT_EQ(database.GetDatabaseHandle(), memoryHandle);

  SQLiteStatement(&database).SqlStatement("INSERT INTO Persons(name) VALUES ('Nouveau')");
  database.SaveMemoryToFile();
  database.Close();  // detaches "origin" first
  EXPECT_FALSE(database.IsMemoryCopy());

  SQLiteDatabase reopened(path);
  EXPECT_EQ(FirstText(reopened, "SELECT count(*) FROM Persons"), "3");
}

INSTANTIATE_TEST_SUITE_P(Encodings, SQLiteDatabaseCopyTest, ::testing::Values(0, 1));

TEST_F(SQLiteDatabaseTest, CopyToMemoryNeedsAnOpenDatabaseAndSaveNeedsACopy) {
  SQLiteDatabase database;
  try {
    database.CopyToMemory(0);
    FAIL() << "no exception";
  } catch (const SQLiteException& exception) {
    EXPECT_EQ(exception.GetErrorDescription(), "No opened database! Please open a database first.");
  }
  const std::string path = mDir.File("plain.sqlite");
  database.Open(path);
  SQLiteStatement(&database).SqlStatement("CREATE TABLE t(x)");
  const std::string other = mDir.File("other.sqlite");
  database.SaveMemoryToFile(other);  // no memory copy: nothing written
  EXPECT_FALSE(std::filesystem::exists(other));
}

static int SQLiteDatabaseTestCompareBytes(void*, int lengthA, const void* a, int lengthB, const void* b) {
  const int common = lengthA < lengthB ? lengthA : lengthB;
  const int order = std::memcmp(a, b, static_cast<size_t>(common));
  return order != 0 ? order : lengthA - lengthB;
}

TEST_P(SQLiteDatabaseCopyTest, FailedCopyStaysOnTheFile) {
  const std::string path = mDir.File("collation.sqlite");
  SQLiteDatabase database(path);
  sqlite3* fileHandle = database.GetDatabaseHandle();
  // A collation known only to the file connection: its table cannot be created in memory.
  sqlite3_create_collation(fileHandle, "FILEONLY", SQLITE_UTF8, nullptr, SQLiteDatabaseTestCompareBytes);
  SQLiteStatement(&database).SqlStatement("CREATE TABLE t(x TEXT COLLATE FILEONLY); INSERT INTO t VALUES ('a');");
  try {
    database.CopyToMemory(GetParam());
    FAIL() << "no exception";
  } catch (const SQLiteException& exception) {
    EXPECT_NE(exception.GetErrorDescription().find("no such collation sequence: FILEONLY"), std::string::npos)
        << exception.GetErrorDescription();
  }
  EXPECT_FALSE(database.IsMemoryCopy());
  EXPECT_EQ(database.GetDatabaseHandle(), fileHandle);
  EXPECT_TRUE(sqlite3_get_autocommit(fileHandle));  // the copy's read transaction is over
  EXPECT_EQ(FirstText(database, "SELECT x FROM t"), "a");
  EXPECT_NO_THROW(database.Close());
}

TEST_F(SQLiteDatabaseTest, CopyToMemoryOfFileWithApostropheInPath) {
  const std::string path = mDir.File("d'Orléans.sqlite");
  {
    SQLiteDatabase file(path);
    SQLiteStatement(&file).SqlStatement("CREATE TABLE t(x); INSERT INTO t VALUES (7);");
  }
  SQLiteDatabase database(path);
  database.CopyToMemory(0);
  EXPECT_EQ(FirstText(database, "SELECT x FROM t"), "7");
}

namespace {
std::string sShownCategory;
std::string sShownText;
void SQLiteTestSink(const std::string& category, const std::string& text) {
  sShownCategory = category;
  sShownText = text;
}
void SQLiteTestRaisingSink(const std::string&, const std::string&) { throw std::runtime_error("sink failed"); }
}  // namespace

TEST_F(SQLiteDatabaseTest, ExceptionShowGoesThroughTheInstalledSinkAndNeverRaises) {
  SQLiteException::SetLogSink(&SQLiteTestSink);
  SQLiteException("f.cpp", 7, "boom", "SELECT 2").Show("Category");
  EXPECT_EQ(sShownCategory, "Category");
  EXPECT_EQ(sShownText, "file: f.cpp\nline: 7\nerror: boom\ncomment: SELECT 2");
  SQLiteException::SetLogSink(&SQLiteTestRaisingSink);
  EXPECT_NO_THROW(SQLiteException("f.cpp", 7, "boom", "").Show("Category"));
  // Back to what the start-up installed: the program's log.
  KLibInstallCore();
}

TEST_F(SQLiteDatabaseTest, ExceptionShowWritesAllFourFields) {
  SQLiteTestLogCapture capture(mDir, "SQLiteShowCategory");
  SQLiteException exception("some/file.cpp", 42, "the error", "SELECT 1");
  const SQLiteException copy(exception);
  copy.Show("SQLiteShowCategory");
  EXPECT_EQ(capture.Text(), "file: some/file.cpp\nline: 42\nerror: the error\ncomment: SELECT 1\n");
}
