// The connection the query classes work with, on its own: no family connection around it.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "../sqlite/SQLiteTestSupport.h"
#include "database/KLibConnection.h"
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
