// The GEDCOM import driver: a whole import through KLibImportGedcom into a family file on disk,
// the triggers and full-text indexes switched off and on again, the family file left exactly as
// before by a cancellation or a failure, the import log, the progress reports and the duration
// texts.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "queries/KLibImportExportCallback.h"
#include "gedcom/KLibImportGedcom.h"
#include "model/KLibSource.h"
#include "session/KLibFactoryCallback.h"
#include "session/KLibLog.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"
#include "KLibStatementLog.h"

// Records what the import reports; can cancel at a given poll and use processor time at a
// given poll (so that the next progress report is due).
class KLibImportGedcomTestCallback : public KLibImportExportCallback {
 public:
  struct Report {
    int poll = 0;
    std::map<std::string, KLib::KLibAnyObject> values;
  };

  void OnBegin(KLibImportExportProgress) override { ++begins; }
  void OnProgress(KLibImportExportProgress progress) override {
    if (progress->count(kImpExpProgressFinalize) != 0) {
      ++finalizes;
      return;
    }
    reports.push_back({polls, *progress});
    if (!windowMessage.empty()) (*progress)[kImpExpConsoleMessage] = windowMessage;
  }
  void OnFail(KLibImportExportProgress) override { ++fails; }
  void OnEnd(KLibImportExportProgress) override { ++ends; }
  void OnCancel(KLibImportExportProgress) override { ++cancels; }
  bool IsCancelled() override {
    ++polls;
    if (std::find(busyPolls.begin(), busyPolls.end(), polls) != busyPolls.end()) {
      const std::clock_t start = std::clock();
      while (static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC < 0.15) {
      }
    }
    return cancelAtPoll > 0 && polls >= cancelAtPoll;
  }
  // Counting starts again (the parse pass after the pre-parse).
  void Rearm() {
    polls = begins = fails = ends = cancels = finalizes = 0;
    reports.clear();
  }
  const Report* ReportAt(int poll) const {
    for (const Report& report : reports)
      if (report.poll == poll) return &report;
    return nullptr;
  }

  int begins = 0, fails = 0, ends = 0, cancels = 0, finalizes = 0, polls = 0;
  int cancelAtPoll = 0;
  std::vector<int> busyPolls;
  std::string windowMessage;
  std::vector<Report> reports;
};

class KLibImportGedcomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = KLibGedcomTestPackageFile(mDir, mTestSession.GetSession(), mPackage);
    ASSERT_NE(mConnection, nullptr);
    mCacheSize = Int("PRAGMA cache_size");
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
  }

  KLibDatabaseFiler* Db() { return mConnection.get(); }
  void Exec(const std::string& sql) { SQLiteStatement(Db()).SqlStatement(sql); }
  int Int(const std::string& sql) { return SQLiteStatement(Db()).FirstValueInt(sql, -1); }
  std::string Text(const std::string& sql) { return SQLiteStatement(Db()).FirstValueString(sql, "<none>"); }

  // Records the family file had before the import (with their full-text rows).
  void Seed() {
    Exec("INSERT INTO Individus ( CodeID, Sexe, PrenomsUCD ) VALUES ( 1, 109, 'JEAN' );"
         "INSERT INTO Individus ( CodeID, Sexe, XrefPere ) VALUES ( 2, 102, 1 );"
         "INSERT INTO IndividusFullText ( rowid, XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( 1, 1, 'JEAN', '' );"
         "INSERT INTO Notes ( CodeID, Note ) VALUES ( 1, 'Existing note' );"
         "INSERT INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( 1, 1, 'EXISTING NOTE' );");
  }

  // Every row of every table of the family file, and its schema, as one text.
  std::string Dump() {
    sqlite3* handle = Db()->GetDatabaseHandle();
    std::vector<std::string> tables;
    std::string text;
    {
      SQLiteStatement schema(Db());
      schema.Sql("SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_master ORDER BY type, name");
      while (schema.FetchRow()) {
        text += schema.GetColumnString(0) + "|" + schema.GetColumnString(1) + "|" + schema.GetColumnString(2) + "|" +
                schema.GetColumnString(3) + "\n";
        if (schema.GetColumnString(0) == "table") tables.push_back(schema.GetColumnString(1));
      }
      schema.Finalize();
    }
    for (const std::string& table : tables) {
      sqlite3_stmt* rows = nullptr;
      const std::string sql = "SELECT * FROM " + QuoteSQLIdentifier(table);
      if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
        text += "unreadable " + table + "\n";
        continue;
      }
      std::vector<std::string> lines;
      while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string line = table;
        for (int column = 0; column < sqlite3_column_count(rows); ++column) {
          const unsigned char* value = sqlite3_column_text(rows, column);
          line += "|";
          line += value != nullptr ? reinterpret_cast<const char*>(value) : "<null>";
        }
        lines.push_back(line);
      }
      sqlite3_finalize(rows);
      std::sort(lines.begin(), lines.end());
      for (const std::string& line : lines) text += line + "\n";
    }
    return text;
  }

  // The triggers of the family file with their SQL.
  std::string Triggers() {
    std::string text;
    SQLiteStatement statement(Db());
    statement.Sql("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name");
    while (statement.FetchRow()) text += statement.GetColumnString(0) + ": " + statement.GetColumnString(1) + "\n";
    statement.Finalize();
    return text;
  }
  int TriggerCount(const std::string& likePattern) {
    return Int("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE '" + likePattern + "'");
  }

  // Also the page cache setting the connection had (the import enlarges it while it runs).
  bool ConnectionSwitchedOn() {
    return Db()->HandlesFullTextNote() && Db()->HandlesFullTextIndividu() && Db()->IsModificationDateUpdateEnabled() &&
           Int("PRAGMA cache_size") == mCacheSize;
  }
  int mCacheSize = 0;

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Occurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
  }
  static std::unique_ptr<KLibImportGedcom::CallbackFactory> Factory(KLibImportExportCallback* callback) {
    return std::make_unique<KLibImportGedcom::CallbackFactory>(callback);
  }

  std::string WriteGedcom(const std::string& name, const std::vector<std::string>& lines) {
    return mDir.Write(name, KLibGedcomTestLines(lines, "\n"));
  }
  // In the package folder of the family file.
  std::string LogPath(const std::string& stem) const {
    return mConnection->GetPackagePath() + "/import_" + stem + ".gedcom.log";
  }

  // A family: child @I1@ (with a note) of @I2@ and @I3@.
  const std::vector<std::string> mFamily = {
      "0 HEAD",        "1 CHAR UTF-8",      "0 @I1@ INDI",  "1 SEX M",      "1 FAMC @F1@",
      "1 NOTE Child note", "0 @I2@ INDI",   "1 SEX M",      "0 @I3@ INDI",  "1 SEX F",
      "0 @F1@ FAM",    "1 HUSB @I2@",       "1 WIFE @I3@",  "1 CHIL @I1@",  "0 TRLR"};

  KLibTestSession mTestSession;
  KLibGedcomTestDir mDir;
  std::string mPackage;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

TEST_F(KLibImportGedcomTest, WholeImportIsCommittedWithTriggersIndexesCountersAndSosa) {
  const std::string triggersBefore = Triggers();
  ASSERT_GT(TriggerCount("ComputeNb%"), 27);
  ASSERT_GT(TriggerCount("MajDate%"), 0);
  ASSERT_GT(TriggerCount("ComputeXrefMainEvent%"), 0);
  const std::string path = WriteGedcom("Family.tree.ged", mFamily);

  KLibImportGedcomTestCallback callback;
  {
    KLibImportGedcom import(path, Db());
    ASSERT_EQ(import.Preparse(Factory(&callback)), 0);
    callback.Rearm();
    ASSERT_EQ(import.Import(Factory(&callback)), 0);
    EXPECT_EQ(callback.begins, 1);
    EXPECT_EQ(callback.fails, 0);
    EXPECT_GE(callback.finalizes, 1);
    // Every line of the parse pass asked for a cancellation.
    EXPECT_GE(callback.polls, static_cast<int>(mFamily.size()));

    KLibGedcomParser& parser = *import.GetParser();
    const int child = parser.GetCodeIdForXref("@I1@", "Individus");
    const int father = parser.GetCodeIdForXref("@I2@", "Individus");
    const int mother = parser.GetCodeIdForXref("@I3@", "Individus");
    const int family = parser.GetCodeIdForXref("@F1@", "Unions");
    EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 3);
    EXPECT_EQ(Int("SELECT XrefPere FROM Individus WHERE CodeID = " + std::to_string(child)), father);
    EXPECT_EQ(Int("SELECT XrefMere FROM Individus WHERE CodeID = " + std::to_string(child)), mother);
    // Counters written while the counting triggers were off are recomputed.
    EXPECT_EQ(Int("SELECT NombreEnfants FROM Individus WHERE CodeID = " + std::to_string(father)), 1);
    EXPECT_EQ(Int("SELECT NombreEnfants FROM Individus WHERE CodeID = " + std::to_string(mother)), 1);
    EXPECT_EQ(Int("SELECT NombreEnfants FROM Unions WHERE CodeID = " + std::to_string(family)), 1);
    EXPECT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = " + std::to_string(father)), 1);
    EXPECT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = " + std::to_string(child)), 0);
    // The Sosa numbers of the root (the first person of the file) and its parents.
    EXPECT_EQ(Text("SELECT SosaNumStr FROM NumerosSosa WHERE XrefIndividu = " + std::to_string(child)), "1");
    EXPECT_EQ(Text("SELECT SosaNumStr FROM NumerosSosa WHERE XrefIndividu = " + std::to_string(father)), "2");
    EXPECT_EQ(Text("SELECT SosaNumStr FROM NumerosSosa WHERE XrefIndividu = " + std::to_string(mother)), "3");

    // Triggers and full-text indexes are back, rebuilt from the records.
    EXPECT_EQ(Triggers(), triggersBefore);
    EXPECT_TRUE(ConnectionSwitchedOn());
    EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText"), 3);
    EXPECT_GE(Int("SELECT count(*) FROM Notes"), 1);
    EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText"), Int("SELECT count(*) FROM Notes"));
    EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText WHERE NotesFullText MATCH 'CHILD'"), 1);
    // ... and working: a new child counts at once.
    Exec("INSERT INTO Individus ( Sexe, XrefPere ) VALUES ( 102, " + std::to_string(father) + " )");
    EXPECT_EQ(Int("SELECT NombreEnfants FROM Individus WHERE CodeID = " + std::to_string(father)), 2);
  }
  // Committed: another connection sees the records.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2((mPackage + "/Family.kelvora").c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT count(*) FROM Individus", -1, &count, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 4);
  sqlite3_finalize(count);
  sqlite3_close(reader);

  const std::string log = ReadFile(LogPath("Family.tree"));
  EXPECT_NE(log.find("[ Begin GEDCOM pre-parsing ]\n"), std::string::npos) << log;
  EXPECT_NE(log.find("[ Begin GEDCOM parsing === ]\n"), std::string::npos) << log;
  EXPECT_LT(log.find("[ Begin GEDCOM pre-parsing ]"), log.find("[ Begin GEDCOM parsing === ]"));
}

// The counters that the finishing recomputes take one statement each, however many records
// they change, and count as the counting triggers would.
TEST_F(KLibImportGedcomTest, CountersAreWrittenInOneStatementEach) {
  // @I1@ and @I2@ have three children in @F1@; @I1@ has a second union with @I6@, with one
  // child; @I7@ is a single parent (that union does not count for her).
  const std::string path = WriteGedcom(
      "Counters.ged",
      {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F", "0 @I3@ INDI", "1 FAMC @F1@",
       "0 @I4@ INDI", "1 FAMC @F1@", "0 @I5@ INDI", "1 FAMC @F1@", "0 @I6@ INDI", "1 SEX F", "0 @I7@ INDI", "1 SEX F",
       "0 @I8@ INDI", "1 FAMC @F2@", "0 @I9@ INDI", "1 FAMC @F3@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
       "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I5@", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I6@", "1 CHIL @I8@",
       "0 @F3@ FAM", "1 WIFE @I7@", "1 CHIL @I9@", "0 TRLR"});
  auto log = std::make_unique<KLibStatementLog>(Db()->GetDatabaseHandle());
  int f1 = 0, f2 = 0, f3 = 0;
  std::map<std::string, int> persons;
  {
    KLibImportGedcom import(path, Db());
    EXPECT_EQ(import.Preparse(nullptr), 0);
    EXPECT_EQ(import.Import(nullptr), 0);
    KLibGedcomParser& parser = *import.GetParser();
    for (const char* xref : {"@I1@", "@I2@", "@I3@", "@I6@", "@I7@"})
      persons[xref] = parser.GetCodeIdForXref(xref, "Individus");
    f1 = parser.GetCodeIdForXref("@F1@", "Unions");
    f2 = parser.GetCodeIdForXref("@F2@", "Unions");
    f3 = parser.GetCodeIdForXref("@F3@", "Unions");
  }
  // The writes of each counter, by the statement's text up to the counter's name.
  std::map<std::string, int> writes;
  for (const std::string& sql : log->Statements()) {
    if (sql.rfind("UPDATE", 0) != 0) continue;
    for (const char* counter : {"NombreEnfants", "NombreUnions"})
      if (sql.find(counter) != std::string::npos) ++writes[sql.substr(0, sql.find(counter)) + counter];
  }
  log.reset();
  for (const auto& [text, count] : writes) EXPECT_EQ(count, 1) << text;
  EXPECT_EQ(writes.size(), 3u);
  const auto person = [this, &persons](const char* xref, const char* column) {
    return Int(std::string("SELECT ") + column + " FROM Individus WHERE CodeID = " + std::to_string(persons[xref]));
  };
  const auto family = [this](int codeId) {
    return Int("SELECT NombreEnfants FROM Unions WHERE CodeID = " + std::to_string(codeId));
  };
  EXPECT_EQ(person("@I1@", "NombreEnfants"), 4);
  EXPECT_EQ(person("@I2@", "NombreEnfants"), 3);
  EXPECT_EQ(person("@I6@", "NombreEnfants"), 1);
  EXPECT_EQ(person("@I7@", "NombreEnfants"), 1);
  EXPECT_EQ(person("@I3@", "NombreEnfants"), 0);
  EXPECT_EQ(person("@I1@", "NombreUnions"), 2);
  EXPECT_EQ(person("@I2@", "NombreUnions"), 1);
  EXPECT_EQ(person("@I7@", "NombreUnions"), 0);
  EXPECT_EQ(family(f1), 3);
  EXPECT_EQ(family(f2), 1);
  EXPECT_EQ(family(f3), 1);
}

TEST_F(KLibImportGedcomTest, CancelDuringTheParseLeavesTheFamilyFileAsBefore) {
  Seed();
  const std::string before = Dump();
  const std::string path = WriteGedcom("Family.tree.ged", mFamily);
  {
    KLibImportGedcomTestCallback callback;
    KLibImportGedcom import(path, Db());
    ASSERT_EQ(import.Preparse(Factory(&callback)), 0);
    callback.Rearm();
    callback.cancelAtPoll = 12;  // after the persons, inside the family record
    EXPECT_EQ(import.Import(Factory(&callback)), 1);
    EXPECT_EQ(callback.polls, 12);
    EXPECT_EQ(callback.ends, 0);
    EXPECT_EQ(callback.cancels, 0);
    // The import log is closed at once.
    EXPECT_EQ(gLogCategoryFiles.count("KLibGedcomParser"), 0u);
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(ConnectionSwitchedOn());
  }
  const std::string cancelledLog = ReadFile(LogPath("Family.tree"));
  EXPECT_NE(cancelledLog.find("[ Begin GEDCOM parsing === ]"), std::string::npos);
  EXPECT_EQ(cancelledLog.find("Elapsed time"), std::string::npos) << "the cleaning pass ran";

  // The connection is ready for another import: it switches everything off and on again.
  const std::string triggersBefore = Triggers();
  {
    KLibImportGedcom import(path, Db());
    ASSERT_EQ(import.Preparse(nullptr), 0);
    EXPECT_EQ(import.Import(nullptr), 0);
  }
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 5);
  EXPECT_EQ(Triggers(), triggersBefore);
  EXPECT_TRUE(ConnectionSwitchedOn());
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText"), 5);
  // The second import of the same file rewrote the log.
  EXPECT_EQ(Occurrences(ReadFile(LogPath("Family.tree")), "[ Begin GEDCOM pre-parsing ]"), 1);
}

TEST_F(KLibImportGedcomTest, HandlerFailureOnTheLastLineRollsEverythingBack) {
  Seed();
  const std::string before = Dump();
  std::vector<std::string> lines(mFamily.begin(), mFamily.end() - 1);
  lines.push_back("0 @I9@ INDI");
  lines.push_back("1 FAMC");  // no pointer: the import cannot go on
  lines.push_back("0 TRLR");
  const std::string path = WriteGedcom("broken.ged", lines);
  KLibImportGedcomTestCallback callback;
  {
    KLibImportGedcom import(path, Db());
    ASSERT_EQ(import.Preparse(Factory(&callback)), 0);
    callback.Rearm();
    EXPECT_EQ(import.Import(Factory(&callback)), 2);
    EXPECT_EQ(callback.fails, 1);
    EXPECT_EQ(callback.ends, 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(ConnectionSwitchedOn());
  }
  const std::string log = ReadFile(LogPath("broken"));
  EXPECT_NE(log.find("[Ligne " + std::to_string(lines.size() - 1) + "] : <fatal error> Import stopped at this line ( 1 FAMC )"),
            std::string::npos)
      << log;
}

TEST_F(KLibImportGedcomTest, StepsSwitchOffAndBackOnAndTheDefaultNameGoesWithTheRollback) {
  Seed();
  const std::string before = Dump();
  KLibImportGedcom import(WriteGedcom("steps.ged", mFamily), Db());
  ASSERT_EQ(import.Preparse(nullptr), kGedcomStepDone);
  ASSERT_TRUE(import.BeginImport());
  // Off while the lines are read: the 27 counting triggers, the date and main-event triggers,
  // both full-text indexes.
  EXPECT_EQ(TriggerCount("ComputeNbEnfants%"), 0);
  EXPECT_EQ(TriggerCount("ComputeNbUnionsIndividu%"), 0);
  EXPECT_EQ(TriggerCount("MajDate%"), 0);
  EXPECT_EQ(TriggerCount("ComputeXrefMainEvent%"), 0);
  EXPECT_FALSE(Db()->HandlesFullTextNote());
  EXPECT_FALSE(Db()->HandlesFullTextIndividu());
  EXPECT_FALSE(Db()->IsModificationDateUpdateEnabled());
  EXPECT_NE(Int("PRAGMA cache_size"), mCacheSize);
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText"), 0);
  // The default name record of persons without a name.
  const int defaultName = import.GetParser()->GetDefaultNameId();
  ASSERT_GT(defaultName, 0);
  EXPECT_EQ(Text("SELECT NomUCD FROM Noms WHERE CodeID = " + std::to_string(defaultName)), "NONAME");
  EXPECT_EQ(import.FinishImport(kGedcomStepFailed), kGedcomImportFailed);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(ConnectionSwitchedOn());
  // No second finishing.
  EXPECT_EQ(import.FinishImport(kGedcomStepDone), kGedcomImportFailed);
}

TEST_F(KLibImportGedcomTest, DatabaseErrorBeforeTheCommitIsAFailureAndRollsBack) {
  Seed();
  const std::string before = Dump();
  // A main-event trigger that exists again when the finishing makes it fails the finishing.
  std::string name, sql;
  {
    SQLiteStatement statement(Db());
    statement.Sql("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'ComputeXrefMainEvent%'");
    ASSERT_TRUE(statement.FetchRow());
    name = statement.GetColumnString(0);
    sql = statement.GetColumnString(1);
    statement.Finalize();
  }
  KLibImportGedcomTestCallback callback;
  KLibImportGedcom import(WriteGedcom("late.ged", mFamily), Db());
  ASSERT_EQ(import.Preparse(nullptr), 0);
  import.GetParser()->SetCallback(&callback);
  ASSERT_TRUE(import.BeginImport());
  EKLibGedcomStep answer;
  while ((answer = import.GetParser()->ParseStep()) == kGedcomStepGoOn) {
  }
  ASSERT_EQ(answer, kGedcomStepDone);
  ASSERT_EQ(TriggerCount(name), 0);
  Exec(sql);
  EXPECT_EQ(import.FinishImport(kGedcomStepDone), kGedcomImportFailed);
  EXPECT_EQ(callback.fails, 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(ConnectionSwitchedOn());
}

TEST_F(KLibImportGedcomTest, DatabaseErrorAfterTheCommitKeepsTheRecords) {
  KLibImportGedcom import(WriteGedcom("vacuum.ged", mFamily), Db());
  ASSERT_EQ(import.Preparse(nullptr), 0);
  // Inside a transaction of the caller the compaction cannot run.
  Exec("BEGIN");
  EXPECT_EQ(import.Import(nullptr), kGedcomImportSavedWithError);
  Exec("COMMIT");
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 3);
  EXPECT_TRUE(ConnectionSwitchedOn());
  EXPECT_GT(TriggerCount("ComputeXrefMainEvent%"), 0);
}

TEST_F(KLibImportGedcomTest, SharedSourceIsSavedFirstAndItsCitationsCounted) {
  KLibImportGedcom import(WriteGedcom("shared.ged", mFamily), Db());
  ASSERT_EQ(import.Preparse(nullptr), 0);
  KLibGedcomParamsSource& shared = *import.GetSharedSource();
  shared.enabled = true;
  shared.linkMode = kGedcomSharedSourcePersons;
  shared.origin = "Cousin's tree";
  shared.source->SetTitre("Imported tree");
  ASSERT_EQ(import.Import(nullptr), 0);
  const int source = shared.source->GetCodeId();
  ASSERT_GT(source, 0);
  EXPECT_EQ(Text("SELECT Titre FROM Sources WHERE CodeID = " + std::to_string(source)), "Imported tree");
  EXPECT_EQ(Text("SELECT r.Titre FROM Repositories r JOIN Sources s ON s.XrefRepository = r.CodeID WHERE s.CodeID = " +
                 std::to_string(source)),
            "Cousin's tree");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefSource = " + std::to_string(source)), 3);
  // Counted although the counting triggers were off.
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE NombreSources = 1"), 3);
}

TEST_F(KLibImportGedcomTest, ProgressReportsCarryTheCountsAndTheWindowMessage) {
  const std::string path = WriteGedcom("progress.ged", mFamily);
  size_t fileSize = 0;
  for (const std::string& line : mFamily) fileSize += line.size() + 1;
  KLibImportGedcomTestCallback callback;
  KLibImportGedcom import(path, Db());
  ASSERT_EQ(import.Preparse(Factory(&callback)), 0);
  callback.Rearm();
  // Processor time passes while lines 10 and 13 are polled: a report follows each.
  callback.busyPolls = {10, 13};
  callback.windowMessage = "from the window";
  ASSERT_EQ(import.Import(Factory(&callback)), 0);

  const KLibImportGedcomTestCallback::Report* first = callback.ReportAt(10);
  ASSERT_NE(first, nullptr);
  size_t bytes = 0;
  for (int i = 0; i < 10; ++i) bytes += mFamily[i].size() + 1;
  const auto& values = first->values;
  EXPECT_EQ(values.at(kImpExpProgressWindowTitle).StringValue(), "GEDCOM import");
  EXPECT_EQ(values.at(kImpExpProgressLabel).StringValue(), "");
  EXPECT_EQ(values.at(kImpExpProgressNbTotal).IntValue(), static_cast<int>(fileSize));
  EXPECT_EQ(values.at(kImpExpProgressCurrentCount).IntValue(), static_cast<int>(bytes));
  EXPECT_NEAR(values.at(kImpExpProgressPercent).DoubleValue(),
              static_cast<double>(bytes) / static_cast<double>(fileSize) * 100.0, 1e-4);
  EXPECT_EQ(values.at(kImpExpProgressCurrentIndis).IntValue(), 2);
  EXPECT_EQ(values.at(kImpExpProgressCurrentUnions).IntValue(), 0);
  EXPECT_EQ(values.at(kImpExpProgressCurrentSources).IntValue(), 0);
  EXPECT_EQ(values.at(kImpExpProgressCurrentMedias).IntValue(), 0);

  // The message the window wrote into the map comes back with the next report.
  const KLibImportGedcomTestCallback::Report* second = callback.ReportAt(13);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->values.at(kImpExpConsoleMessage).StringValue(), "from the window");
  EXPECT_EQ(second->values.at(kImpExpProgressCurrentIndis).IntValue(), 3);
}

TEST_F(KLibImportGedcomTest, EmptyInputAndNoCallbackSendNothing) {
  // A file of size 0 never gives a progress report, however much time has passed.
  KLibImportGedcomTestCallback callback;
  KLibGedcomParser parser(mDir.Write("empty.ged", ""), Db());
  parser.SetCallback(&callback);
  callback.busyPolls = {1};
  callback.IsCancelled();
  parser.ReportProgress();
  EXPECT_TRUE(callback.reports.empty());

  // Without a callback the whole import runs, unreported and not cancellable.
  KLibImportGedcom import(WriteGedcom("quiet.ged", mFamily), Db());
  ASSERT_EQ(import.Preparse(nullptr), 0);
  EXPECT_EQ(import.Import(nullptr), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 3);
}

TEST_F(KLibImportGedcomTest, OptionObjectsAndTheMediaFolderOfAnArchive) {
  {
    KLibImportGedcom import(WriteGedcom("plain.ged", mFamily), Db());
    // The defaults the window starts from, handed to the parser.
    EXPECT_TRUE(import.GetPlaceParams()->Automatic);
    EXPECT_FALSE(import.GetSharedSource()->enabled);
    ASSERT_NE(import.GetSharedSource()->source, nullptr);
    EXPECT_EQ(import.GetSharedSource()->source->GetCodeId(), 0);
    EXPECT_TRUE(import.GetTagParams()->empty());
    ASSERT_EQ(import.Preparse(nullptr), 0);
    EXPECT_TRUE(import.GetImportOptions()->askMediaFolder);
    EXPECT_EQ(import.GetImportOptions()->mediaFolder, "");
  }
  const std::string archive = mDir.File("Family.gdz");
  {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    static const char kGed[] = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 SEX F\n0 TRLR\n";
    zip_file_add(zip, "gedcom.ged", zip_source_buffer(zip, kGed, sizeof kGed - 1, 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
  }
  KLibImportGedcom import(archive, Db());
  ASSERT_EQ(import.Preparse(nullptr), 0);
  EXPECT_EQ(import.GetImportOptions()->mediaFolder, Db()->GetPackagePath() + "/temp");
  EXPECT_FALSE(import.GetImportOptions()->askMediaFolder);
  EXPECT_EQ(import.Import(nullptr), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 1);
}

TEST_F(KLibImportGedcomTest, FormatDurationInWords) {
  KLibGedcomParser parser(mDir.File("none.ged"), Db());
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.5, ""},
      {1, " 1 seconds"},
      {60, " 60 seconds"},
      {61, " 1 minutes 1 seconds"},
      {120, " 2 minutes"},
      {3600, " 60 minutes"},
      {3661, "1 hours 1 minutes 1 seconds"},
      {7322.9, "2 hours 2 minutes 2 seconds"},
      {-5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(parser.FormatDuration(c.seconds), c.text) << c.seconds;
}
