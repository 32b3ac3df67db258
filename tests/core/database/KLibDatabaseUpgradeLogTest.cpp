#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"

#include <string>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibDatabaseUpgradeLogList.h"

TEST(KLibDatabaseUpgradeLogTest, EntriesStartAndFinish) {
  KLibDatabaseFiler connection(nullptr);
  connection.Open(":memory:");
  KLibDatabaseUpgradeLogList& log = connection.GetUpgradeLog();
  EXPECT_EQ(log.GetConnection(), &connection);

  log.SetLastStatus(1);  // empty list: nothing happens
  EXPECT_TRUE(log.IsEmpty());

  log.AddLog("CorrigeUnions", 2600, 2601);
  log.AddLog("CheckChampsCalcules", 2601, 2602);
  log.SetLastStatus(1);
  ASSERT_EQ(log.GetEntries().size(), 2u);

  const auto& first = *log.GetEntries()[0];
  EXPECT_EQ(first.GetLog(), "CorrigeUnions");
  EXPECT_EQ(first.GetFromVersion(), 2600);
  EXPECT_EQ(first.GetToVersion(), 2601);
  EXPECT_TRUE(DatabaseTestIsDatetimeText(first.GetDateStart())) << first.GetDateStart();
  EXPECT_EQ(first.GetDateFinish(), "");
  EXPECT_EQ(first.GetStatus(), 0);

  const auto& second = *log.GetEntries()[1];
  EXPECT_EQ(second.GetLog(), "CheckChampsCalcules");
  EXPECT_TRUE(DatabaseTestIsDatetimeText(second.GetDateFinish())) << second.GetDateFinish();
  EXPECT_GE(second.GetDateFinish(), second.GetDateStart());
  EXPECT_EQ(second.GetStatus(), 1);

  log.SetLastStatus(2);  // only the newest entry is ever touched
  EXPECT_EQ(log.GetEntries()[1]->GetStatus(), 2);
  EXPECT_EQ(log.GetEntries()[0]->GetStatus(), 0);

  log.Clear();
  EXPECT_TRUE(log.IsEmpty());
}
