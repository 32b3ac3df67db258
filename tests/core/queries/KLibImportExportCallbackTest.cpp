// The import and export progress callback: the finalisation signal used as an SQLite progress
// handler, and the fraction reports of the dictionary imports (clock readings given, no timing).

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "queries/KLibImportExportCallback.h"

// Keeps every map it receives through OnProgress.
class KLibImportExportTestRecorder : public KLibImportExportCallback {
 public:
  void OnProgress(KLibImportExportProgress progress) override { mReports.push_back(progress); }
  std::vector<KLibImportExportProgress> mReports;
};

TEST(KLibImportExportCallbackTest, FinalisationSignalAsSQLiteProgressHandler) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  KLibImportExportTestRecorder recorder;
  sqlite3_progress_handler(db, 1000, &KLibImportExportCallback::GedcomConvertProgress, &recorder);
  // Called once directly, as the operations do before their final statements.
  EXPECT_EQ(KLibImportExportCallback::GedcomConvertProgress(&recorder), 0);

  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                               "SELECT sum(i) FROM n",
                               -1, &statement, nullptr),
            SQLITE_OK);
  // The handler never interrupts the statement.
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(statement, 0), 20000100000LL);
  sqlite3_finalize(statement);
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  sqlite3_close(db);

  ASSERT_GT(recorder.mReports.size(), 10u);
  for (const KLibImportExportProgress& report : recorder.mReports) {
    ASSERT_TRUE(report);
    ASSERT_EQ(report->size(), 1u);
    const KLib::KLibAnyObject& value = report->at("ImpExpProgressFinalize");
    EXPECT_EQ(value.GetType(), EKLibBool);
    EXPECT_TRUE(value.BoolValue());
  }
  // Each signal is a new map.
  EXPECT_NE(recorder.mReports[0].get(), recorder.mReports[1].get());
  EXPECT_EQ(KLibImportExportCallback::GedcomConvertProgress(nullptr), 0);
}

TEST(KLibImportExportCallbackTest, FractionReportsEveryTenthOfASecond) {
  KLibImportExportTestRecorder recorder;
  KLibImportExportFractionReport report(&recorder, 1000000);
  struct Step {
    int done;
    int total;
    uint64_t clock;
    bool sent;
  };
  const Step steps[] = {
      {1, 4, 1050000, false},
      {2, 4, 1100000, false},  // exactly 0.1 s is not more
      {3, 4, 1100001, true},
      {4, 4, 1150000, false},  // counted from the last report
      {4, 4, 1300000, true},
      {0, 0, 1500000, true},   // no total: 0
  };
  const double fractions[] = {0.75, 1.0, 0.0};
  size_t expected = 0;
  for (const Step& step : steps) {
    report.StepAt(step.done, step.total, step.clock);
    if (step.sent) ++expected;
    ASSERT_EQ(recorder.mReports.size(), expected) << step.clock;
  }
  for (size_t i = 0; i < expected; ++i) {
    const KLib::KLibAnyObject& value = recorder.mReports[i]->at("ImpExpProgressPercent");
    EXPECT_EQ(value.GetType(), EKLibDouble);
    EXPECT_DOUBLE_EQ(value.DoubleValue(), fractions[i]);
  }
  // Each receiver keeps its own map: later reports do not change the earlier ones.
  EXPECT_NE(recorder.mReports[0].get(), recorder.mReports[1].get());
  EXPECT_NE(recorder.mReports[1].get(), report.GetProgress().get());

  // Without a callback nothing is sent and nothing breaks.
  KLibImportExportFractionReport silent(nullptr, 0);
  silent.StepAt(1, 2, 5000000);
  EXPECT_TRUE(silent.GetProgress()->empty());
}
