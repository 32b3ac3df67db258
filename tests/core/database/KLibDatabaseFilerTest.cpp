#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"

#include <string>

#include "../sqlite/SQLiteTestSupport.h"
#include "database/KLibCachedStatement.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFilerTest : public ::testing::Test {
 protected:
  KLibDatabaseFilerTest() : mSession(nullptr, nullptr), mFiler(&mSession) {
    mFiler.Open(mDir.File("family.sqlite"));
    SQLiteStatement(&mFiler).SqlStatement("CREATE TABLE t(k INTEGER UNIQUE, v TEXT); INSERT INTO t VALUES (1, 'un')");
  }

  int Count(const std::string& sql) { return SQLiteStatement(&mFiler).FirstValueInt(sql, -1); }

  SQLiteTestTempDir mDir;
  KLibSession mSession;
  KLibDatabaseFiler mFiler;
};

TEST_F(KLibDatabaseFilerTest, KeepsItsSession) {
  EXPECT_EQ(mFiler.GetSession(), &mSession);
  EXPECT_EQ(mFiler.GetUpgradeLog().GetSession(), &mSession);
  EXPECT_EQ(mFiler.GetDatabasePathInPackage(), mDir.File("family.sqlite"));
}

TEST_F(KLibDatabaseFilerTest, CachedStatementIsReusedAfterRelease) {
  SQLiteStatement* first = nullptr;
  {
    KLibCachedStatement handle = mFiler.GetStatement("rqtSelect", "SELECT v FROM t WHERE k = ?");
    first = handle.GetStatement();
    ASSERT_NE(first, nullptr);
    first->BindInt(1, 1);
    ASSERT_TRUE(first->FetchRow());
    EXPECT_EQ(first->GetColumnString("v"), "un");
    // Given back in the middle of its rows and with a binding in place.
  }
  KLibCachedStatement again = mFiler.GetStatement("rqtSelect", "SELECT ignored");
  EXPECT_EQ(again.GetStatement(), first);
  EXPECT_EQ(mFiler.CountCachedStatements("rqtSelect"), 1u);
  // Reset and bindings cleared: the parameter is NULL again, so no row matches.
  EXPECT_FALSE(again.GetStatement()->FetchRow());
}

TEST_F(KLibDatabaseFilerTest, NestedUsesOfOneKeyGetDifferentStatements) {
  SQLiteStatement* first = nullptr;
  SQLiteStatement* second = nullptr;
  {
    KLibCachedStatement outer = mFiler.GetStatement("rqtNested", "SELECT 1");
    {
      KLibCachedStatement inner = mFiler.GetStatement("rqtNested", "SELECT 1");
      first = outer.GetStatement();
      second = inner.GetStatement();
      EXPECT_NE(first, second);
      // Giving the first back while the second is lent frees only the first.
      KLibCachedStatement released = std::move(outer);
    }
  }
  EXPECT_EQ(mFiler.CountCachedStatements("rqtNested"), 2u);
  KLibCachedStatement a = mFiler.GetStatement("rqtNested", "SELECT 1");
  KLibCachedStatement b = mFiler.GetStatement("rqtNested", "SELECT 1");
  EXPECT_EQ(a.GetStatement(), first);
  EXPECT_EQ(b.GetStatement(), second);
}

TEST_F(KLibDatabaseFilerTest, StatementThatEndedInConstraintFailureGoesBackToTheCache) {
  SQLiteStatement* statement = nullptr;
  try {
    KLibCachedStatement handle = mFiler.GetStatement("rqtInsert", "INSERT INTO t(k) VALUES (?)");
    statement = handle.GetStatement();
    statement->BindInt(1, 1);
    ASSERT_TRUE(statement->FetchRow());
    FAIL() << "the duplicate key was accepted";
  } catch (const SQLiteException& exception) {
    EXPECT_EQ(exception.GetErrorDescription(), "UNIQUE constraint failed: t.k");
  }
  KLibCachedStatement handle = mFiler.GetStatement("rqtInsert", "INSERT INTO t(k) VALUES (?)");
  EXPECT_EQ(handle.GetStatement(), statement);
  EXPECT_EQ(mFiler.CountCachedStatements("rqtInsert"), 1u);
  handle.GetStatement()->BindInt(1, 2);
  EXPECT_FALSE(handle.GetStatement()->FetchRow());
  EXPECT_EQ(Count("SELECT count(*) FROM t"), 2);
}

TEST_F(KLibDatabaseFilerTest, FailedPreparationIsReportedAndNotCached) {
  SQLiteTestLogCapture capture(mDir, "KLibDatabaseFiler");
  {
    KLibCachedStatement broken = mFiler.GetStatement("rqtBroken", "SELEC v FROM t");
    ASSERT_NE(broken.GetStatement(), nullptr);
    EXPECT_FALSE(broken.GetStatement()->IsPrepared());
    EXPECT_THROW(static_cast<void>(broken.GetStatement()->FetchRow()), SQLiteException);  // raises: no answer to read
    EXPECT_EQ(mFiler.CountCachedStatements("rqtBroken"), 0u);
  }
  KLibCachedStatement fixed = mFiler.GetStatement("rqtBroken", "SELECT v FROM t");
  ASSERT_TRUE(fixed.GetStatement()->IsPrepared());
  EXPECT_TRUE(fixed.GetStatement()->FetchRow());
  const std::string log = capture.Text();
  EXPECT_NE(log.find("Erreur création statment key : rqtBroken -> sql : SELEC v FROM t"), std::string::npos) << log;
  EXPECT_NE(log.find("Erreur statment not free key : rqtBroken"), std::string::npos) << log;
}

TEST_F(KLibDatabaseFilerTest, ReleasingAnUnknownStatementChangesNothing) {
  SQLiteTestLogCapture capture(mDir, "KLibDatabaseFiler");
  KLibCachedStatement lent = mFiler.GetStatement("rqtKnown", "SELECT 1");
  SQLiteStatement* statement = lent.GetStatement();
  mFiler.ReleaseStatement("rqtOther", statement);  // wrong key: not freed
  KLibCachedStatement another = mFiler.GetStatement("rqtKnown", "SELECT 1");
  EXPECT_NE(another.GetStatement(), statement);
  EXPECT_NE(capture.Text().find("Erreur statment not free key : rqtOther"), std::string::npos);
}

TEST_F(KLibDatabaseFilerTest, HandleAssignmentMovesTheStatement) {
  SQLiteStatement* borrowed = nullptr;
  SQLiteStatement* replaced = nullptr;
  {
    KLibCachedStatement holder;
    EXPECT_EQ(holder.GetStatement(), nullptr);
    holder = mFiler.GetStatement("rqtMove", "SELECT 1");
    borrowed = holder.GetStatement();
    // The temporary went without giving the statement back: a new request gets another one.
    KLibCachedStatement probe = mFiler.GetStatement("rqtMove", "SELECT 1");
    EXPECT_NE(probe.GetStatement(), borrowed);
    replaced = probe.GetStatement();
    // Assigning over a holder gives its own statement back first.
    probe = std::move(holder);
    EXPECT_EQ(probe.GetStatement(), borrowed);
    EXPECT_EQ(holder.GetStatement(), nullptr);
    KLibCachedStatement reuse = mFiler.GetStatement("rqtMove", "SELECT 1");
    EXPECT_EQ(reuse.GetStatement(), replaced);
  }
  KLibCachedStatement after = mFiler.GetStatement("rqtMove", "SELECT 1");
  EXPECT_EQ(after.GetStatement(), borrowed);
  EXPECT_EQ(mFiler.CountCachedStatements("rqtMove"), 2u);
}

TEST_F(KLibDatabaseFilerTest, CachedStatementsGoBeforeClosing) {
  { KLibCachedStatement handle = mFiler.GetStatement("rqtClose", "SELECT 1"); }
  EXPECT_THROW(mFiler.Close(), SQLiteException);  // a cached statement is still prepared
  mFiler.DeleteCachedStatements();
  EXPECT_EQ(mFiler.CountCachedStatements("rqtClose"), 0u);
  EXPECT_NO_THROW(mFiler.Close());
}

TEST_F(KLibDatabaseFilerTest, CurrentTimestamp) {
  EXPECT_TRUE(DatabaseTestIsDatetimeText(mFiler.GetCurrentTimestamp(false)));
  EXPECT_TRUE(DatabaseTestIsDatetimeText(mFiler.GetCurrentTimestamp(true)));
  mFiler.Close();
  EXPECT_EQ(mFiler.GetCurrentTimestamp(false), "");
}

TEST_F(KLibDatabaseFilerTest, SQLDebugLogWritesExpandedStatements) {
  const std::string path = mDir.File("sql.log");
  mFiler.StartSQLDebugLog(path.c_str());
  FILE* shared = gLogCategoryFiles.count("SQLLog") ? gLogCategoryFiles["SQLLog"] : nullptr;
  ASSERT_NE(shared, nullptr);
  SetLogCategoryFile("SQLLogTwin", shared);
  {
    SQLiteStatement statement(&mFiler);
    statement.Sql("SELECT v FROM t WHERE k = ? AND v <> ?");
    statement.BindInt(1, 1);
    statement.BindString(2, "l'eau");
    while (statement.FetchRow()) {
    }
  }
  mFiler.StopSQLDebugLog();
  EXPECT_EQ(gLogCategoryFiles.count("SQLLog"), 0u);
  EXPECT_EQ(gLogCategoryFiles.count("SQLLogTwin"), 0u);  // registered with the same file
  SQLiteStatement(&mFiler).SqlStatement("SELECT 'after stop'");

  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("SELECT v FROM t WHERE k = 1 AND v <> 'l''eau'\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("after stop"), std::string::npos);

  // A path that cannot be created still installs the trace; stopping then only removes it.
  mFiler.StartSQLDebugLog(mDir.File("missing/sql.log").c_str());
  EXPECT_EQ(gLogCategoryFiles.count("SQLLog"), 0u);
  EXPECT_NO_THROW(SQLiteStatement(&mFiler).SqlStatement("SELECT 1"));
  mFiler.StopSQLDebugLog();
}

TEST_F(KLibDatabaseFilerTest, SqlTraceFollowsTheLogFilterAtInstallation) {
  const std::vector<std::string> savedCategories = gLogCategories;
  {
    SQLiteTestLogCapture capture(mDir, "KLibDatabaseFilerTrace");
    gLogCategories.clear();
    mFiler.InstallSqlTraceIfEnabled();  // category not chosen: no hook
    SQLiteStatement(&mFiler).SqlStatement("SELECT 'untraced'");
    EXPECT_EQ(capture.Text(), "");
  }
  {
    SQLiteTestLogCapture capture(mDir, "KLibDatabaseFilerTrace");
    gLogCategories = {"KLibDatabaseFilerTrace"};
    mFiler.InstallSqlTraceIfEnabled();
    SQLiteStatement statement(&mFiler);
    statement.Sql("SELECT v FROM t WHERE k = ?");
    statement.BindInt(1, 1);
    ASSERT_TRUE(statement.FetchRow());
    statement.Finalize();
    statement.SqlStatement("SELECT 2; SELECT 3");
    EXPECT_EQ(capture.Text(), "Trace : SELECT v FROM t WHERE k = 1\nTrace : SELECT 2;\nTrace : SELECT 3\n");
  }
  gLogCategories = savedCategories;
  sqlite3_trace_v2(mFiler.GetDatabaseHandle(), 0, nullptr, nullptr);
}
