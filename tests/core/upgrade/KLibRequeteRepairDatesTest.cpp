// Repairs and checks of GEDCOM date texts, on small family files in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "session/KLibProgressCallback.h"
#include "sqlite/SQLiteException.h"
#include "upgrade/KLibRequeteRepair.h"

class KLibRequeteRepairDatesFixture : public KLibRequeteFileTest {
 protected:
  void Event(int id, const std::string& dateGed) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Evenements ( CodeID, EventType, DateGed ) VALUES ( ?1, 4, ?2 )");
    statement.BindInt(1, id);
    statement.BindString(2, dateGed);
    statement.Execute();
    statement.Finalize();
  }
  std::string EventDate(int id) { return Text("SELECT DateGed FROM Evenements WHERE CodeID = " + std::to_string(id)); }
};

TEST_F(KLibRequeteRepairDatesFixture, RepairDatesGedRewritesDatesAndKeepsOtherTextsAsPhrases) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"1 jan 1900", "1 JAN 1900"},          // a date: written in the formatter's form
      {"ABT 1900", "ABT 1900"},              // already in that form
      {"vers la fin de la guerre", "(vers la fin de la guerre)"},  // no date: kept as a phrase
      {"(already a phrase)", "(already a phrase)"},
      {"1.x.1900", "(1.x.1900)"},
      {"", ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) Event(static_cast<int>(100 + i), cases[i].stored);
  Exec("INSERT INTO Sources ( CodeID, DateGED ) VALUES ( 1, 'dans les années 1900' )");
  Exec("INSERT INTO Medias ( CodeID, DateGed ) VALUES ( 1, '2 feb 1901' )");
  KLibRequeteRepair repair(Db(), false);
  EXPECT_FALSE(repair.CheckDatesGed());
  ASSERT_TRUE(repair.RepairDatesGed(nullptr));
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(EventDate(static_cast<int>(100 + i)), cases[i].expected) << i;
  EXPECT_EQ(Text("SELECT DateGED FROM Sources"), "(dans les années 1900)");
  EXPECT_EQ(Text("SELECT DateGed FROM Medias"), "2 FEB 1901");
  // What the repair writes passes the check, and a second repair changes nothing.
  EXPECT_TRUE(repair.CheckDatesGed());
  ASSERT_TRUE(repair.RepairDatesGed(nullptr));
  EXPECT_EQ(EventDate(102), "(vers la fin de la guerre)");
}

TEST_F(KLibRequeteRepairDatesFixture, RepairDatesWithPointRewritesOnlyWhatReads) {
  Event(1, "1.2.1900");
  Event(2, "1.x.1900");
  Event(3, "1 jan 1900");  // no point: not visited
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.RepairDatesWithPoint("Evenements", "DateGed"));
  EXPECT_EQ(EventDate(1).find('.'), std::string::npos);
  EXPECT_FALSE(EventDate(1).empty());
  EXPECT_EQ(EventDate(2), "1.x.1900");
  EXPECT_EQ(EventDate(3), "1 jan 1900");
  EXPECT_FALSE(repair.RepairDatesWithPoint("NoSuchTable", "DateGed"));
}

TEST_F(KLibRequeteRepairDatesFixture, CheckDatesGedAnswersAndFollowsTheErrorPolicyOnFailure) {
  KLibRequeteRepair repair(Db(), false);
  EXPECT_TRUE(repair.CheckDatesGed());  // no date at all
  Event(1, "1 JAN 1900");
  EXPECT_TRUE(repair.CheckDatesGed());
  Event(2, "1 jan 1900");
  EXPECT_FALSE(repair.CheckDatesGed());
  Exec("UPDATE Evenements SET DateGed = '1 JAN 1900' WHERE CodeID = 2");
  ASSERT_TRUE(repair.CheckDatesGed());
  Exec("DROP TABLE Medias");
  EXPECT_FALSE(repair.CheckDatesGed());
  EXPECT_THROW(static_cast<void>(KLibRequeteRepair(Db(), true).CheckDatesGed()), SQLiteException);
  EXPECT_FALSE(repair.RepairDatesGed(nullptr));
}
