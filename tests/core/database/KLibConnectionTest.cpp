// The connection the query classes work with, on its own: no family connection around it.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "../sqlite/SQLiteTestSupport.h"
#include "KLibStatementLog.h"
#include "database/KLibConnection.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

TEST(KLibConnectionTest, ABareConnectionLendsStatementsAndStampsChanges) {
  SQLiteTestTempDir dir;
  KLibConnection connection(nullptr);
  connection.Open(dir.File("bare.sqlite"));
  SQLiteStatement(&connection).SqlStatement("CREATE TABLE t ( v TEXT ); INSERT INTO t VALUES ( 'un' )");
  EXPECT_TRUE(connection.IsModificationDateUpdateEnabled());

  SQLiteStatement* lent = nullptr;
  {
    KLibCachedStatement handle = connection.GetStatement("rqtBare", "SELECT v FROM t");
    lent = handle.GetStatement();
    ASSERT_TRUE(lent->FetchRow());
    EXPECT_EQ(lent->GetColumnString(0), "un");
    EXPECT_EQ(handle.GetConnection(), &connection);
  }
  // Given back by its handle: the next request gets it again, ready to run from the start.
  KLibCachedStatement again = connection.GetStatement("rqtBare", "SELECT v FROM t");
  EXPECT_EQ(again.GetStatement(), lent);
  EXPECT_TRUE(again.GetStatement()->FetchRow());

  EXPECT_EQ(connection.GetLastUpdateTime(), 0);
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  connection.SetLastUpdateTimeToNow();
  EXPECT_GE(connection.GetLastUpdateTime(), before - 1);
  EXPECT_LE(connection.GetLastUpdateTime(), static_cast<int64_t>(std::time(nullptr)) + 1);
  EXPECT_EQ(connection.CountCachedStatements("rqtBare"), 1u);
  EXPECT_EQ(connection.CountCachedStatements("sqlDatetime"), 1u);
}

// A save nested in a save joins its savepoint; a failed joined save undoes the whole enclosing
// save even when the enclosing steps go on; a plain savepoint between them keeps each its own.
TEST(KLibConnectionTest, SavesNestedInASaveShareItsSavepointAndItsFate) {
  enum class Kind { kSave, kPlain };
  enum class Inner { kWrites, kWritesThenFails, kWritesThenRaises };
  struct Case {
    const char* name;
    Kind outer;
    Kind inner;
    Inner innerRun;
    bool outerAnswer;
    int rowsLeft;
    int savepoints;
  };
  const Case cases[] = {
      {"save in a save", Kind::kSave, Kind::kSave, Inner::kWrites, true, 2, 1},
      {"failed save in a save", Kind::kSave, Kind::kSave, Inner::kWritesThenFails, false, 0, 1},
      {"raising save in a save", Kind::kSave, Kind::kSave, Inner::kWritesThenRaises, false, 0, 1},
      {"failed plain savepoint in a save", Kind::kSave, Kind::kPlain, Inner::kWritesThenFails, true, 1, 2},
      {"failed save in a plain savepoint", Kind::kPlain, Kind::kSave, Inner::kWritesThenFails, true, 1, 2},
      {"raising save in a plain savepoint", Kind::kPlain, Kind::kSave, Inner::kWritesThenRaises, true, 1, 2},
  };
  SQLiteTestTempDir dir;
  KLibConnection connection(nullptr);
  connection.Open(dir.File("saves.sqlite"));
  SQLiteStatement(&connection).SqlStatement("CREATE TABLE t ( v TEXT )");
  const auto write = [&](const char* value) {
    SQLiteStatement(&connection).SqlStatement(std::string("INSERT INTO t VALUES ( '") + value + "' )");
  };
  const auto run = [&](Kind kind, const auto& steps) {
    return kind == Kind::kSave ? connection.RunAsOneSave(steps) : connection.RunInSavepoint(steps);
  };
  for (const Case& c : cases) {
    SQLiteStatement(&connection).SqlStatement("DELETE FROM t");
    KLibStatementLog statements(connection.GetDatabaseHandle());
    const bool answer = run(c.outer, [&] {
      write("outer");
      try {
        // The enclosing steps go on whatever the inner work answers.
        static_cast<void>(run(c.inner, [&] {
          write("inner");
          if (c.innerRun == Inner::kWritesThenRaises)
            SQLiteStatement(&connection).SqlStatement("INSERT INTO missing VALUES ( 1 )");
          return c.innerRun == Inner::kWrites;
        }));
      } catch (const SQLiteException&) {
      }
      return true;
    });
    EXPECT_EQ(answer, c.outerAnswer) << c.name;
    EXPECT_EQ(statements.CountStartingWith("SAVEPOINT"), c.savepoints) << c.name;
    EXPECT_EQ(statements.CountStartingWith("RELEASE"), c.savepoints) << c.name;
    SQLiteStatement count(&connection);
    EXPECT_EQ(count.FirstValueInt("SELECT count(*) FROM t", -1), c.rowsLeft) << c.name;
  }
  // Nothing stays open: the file is back in autocommit.
  EXPECT_NE(sqlite3_get_autocommit(connection.GetDatabaseHandle()), 0);
}
