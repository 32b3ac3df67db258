// The upgrade steps that repair date texts and date-derived columns, called directly on small
// family files made from the shipped scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../sqlite/SQLiteTestSupport.h"
#include "KLibTestRecordingProgress.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibProgressCallback.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "KLibUpgradeStepGate.h"

class StepsDatesTest : public ::testing::Test {
 protected:
  // A family file on disk, set up as the application opens one (its SQL functions, REGEXP
  // among them, registered).
  void SetUp() override {
    const std::string path = mDir.File("family" + std::to_string(++mFiles) + ".kelvora");
    mConnection = std::make_unique<KLibDatabaseFiler>(mTestSession.GetSession());
    ASSERT_TRUE(mConnection->CreateDBWithPath(path, path));
    // Scratch files: no wait for the disk at each statement.
    Exec("PRAGMA synchronous = OFF");
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
  }

  KLibDatabaseFiler* Db() { return mConnection.get(); }
  void Exec(const std::string& sql) { SQLiteStatement(mConnection.get()).SqlStatement(sql); }
  int Int(const std::string& sql) { return SQLiteStatement(mConnection.get()).FirstValueInt(sql, -1); }
  double Real(const std::string& sql) { return SQLiteStatement(mConnection.get()).FirstValueDouble(sql, -1.0); }
  std::string Text(const std::string& sql) {
    return SQLiteStatement(mConnection.get()).FirstValueString(sql, "<none>");
  }
  // Inserts a row with the date text into the table (column DateGed or DateGED); its CodeID.
  int AddDate(const std::string& table, const std::string& text) {
    SQLiteStatement statement(mConnection.get());
    const std::string column = table == "Sources" ? "DateGED" : "DateGed";
    statement.Sql("INSERT INTO " + table + " ( " + column + " ) VALUES ( ? )");
    statement.BindString(1, text);
    statement.ExecuteAndFinalize();
    return Int("SELECT max(CodeID) FROM " + table);
  }
  std::string DateOf(const std::string& table, int codeId) {
    const std::string column = table == "Sources" ? "DateGED" : "DateGed";
    return Text("SELECT " + column + " FROM " + table + " WHERE CodeID = " + std::to_string(codeId));
  }
  // Runs a step from fromVersion; its result and its flag.
  std::pair<bool, bool> Run(KLibUpgradeStepFunction step, int fromVersion, KLibProgressCallback* progress = nullptr) {
    bool applied = false;
    const bool result = step(Db(), fromVersion, 2610, nullptr, progress, applied);
    return {result, applied};
  }

  SQLiteTestTempDir mDir;
  int mFiles = 0;
  KLibTestSession mTestSession;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

// Each step works strictly below its bound: at the bound it answers true, leaves `applied`
// false and changes nothing; one below, it sets `applied`.
TEST_F(StepsDatesTest, GatesOnFromVersion) {
  const KLibUpgradeStepGate gates[] = {
      {CorrigeDateGedcomAvecPoint, "CorrigeDateGedcomAvecPoint", 624},
      {CorrigeCommentaireDate, "CorrigeCommentaireDate", 707},
      {CorrigeDatesPG, "CorrigeDatesPG", 709},
      {CorrigeDatesGedcom22, "CorrigeDatesGedcom22", 804},
      {CorrigeDateGedcomMoisMinuscule, "CorrigeDateGedcomMoisMinuscule", 806},
      {VerifieDatesGedcomRespectNorme, "VerifieDatesGedcomRespectNorme", 2305},
      {CorrigeJourAnneePourDateNonGregorienne, "CorrigeJourAnneePourDateNonGregorienne", 2601},
      {CorrigeAgeActeNaissance, "CorrigeAgeActeNaissance", 2602},
  };
  // Something for every step to change.
  Exec("INSERT INTO Evenements ( EventType, DateGed, DateTri, AgeSurActe, JourDeLAnnee ) VALUES "
       "( 4, '@#DJULIAN@ 1 jan 1700', 4000000000.0, '3 j', 999 ), ( 1, '(vers 1850', 0.0, '', 0 ), "
       "( 1, '1.2.1850', 0.0, '', 0 )");
  const std::string before = Text("SELECT group_concat(DateGed || DateTri || AgeSurActe || JourDeLAnnee, '|') "
                                  "FROM Evenements");
  for (const KLibUpgradeStepGate& gate : gates) {
    SCOPED_TRACE(gate.name);
    const auto [result, applied] = Run(gate.step, gate.bound);
    EXPECT_TRUE(result);
    EXPECT_FALSE(applied);
    EXPECT_EQ(Text("SELECT group_concat(DateGed || DateTri || AgeSurActe || JourDeLAnnee, '|') FROM Evenements"),
              before);
  }
  // Below the bound each one runs (on an empty file, where even CorrigeDatesGedcom22 has no
  // text it would need to read).
  Exec("DELETE FROM Evenements");
  for (const KLibUpgradeStepGate& gate : gates) {
    SCOPED_TRACE(gate.name);
    const auto [result, applied] = Run(gate.step, gate.bound - 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(applied);
  }
}

TEST_F(StepsDatesTest, CommentaireDateClosesOpenedPhrasesInTheThreeTables) {
  struct Case {
    const char* table;
    const char* stored;
    const char* expected;
  };
  const Case cases[] = {
      {"Evenements", "(vers 1850", "(vers 1850)"},
      {"Evenements", " (vers 1850) ", " (vers 1850) "},  // ends with ")" once trimmed: left as stored
      {"Evenements", "  ABT 1850 (note  ", "ABT 1850 (note)"},
      {"Evenements", "(l'an 1850", "(l'an 1850)"},       // an apostrophe reaches SQL as a value
      {"Evenements", "1850", "1850"},                    // no phrase: not read
      {"Medias", "(\xC3\xA9t\xC3\xA9 1850", "(\xC3\xA9t\xC3\xA9 1850)"},
      {"Medias", "(\xC3\xA9t\xC3\xA9)", "(\xC3\xA9t\xC3\xA9)"},
      {"Sources", "(d'apr\xC3\xA8s", "(d'apr\xC3\xA8s)"},
  };
  std::vector<int> ids;
  for (const Case& c : cases) ids.push_back(AddDate(c.table, c.stored));

  const auto [result, applied] = Run(CorrigeCommentaireDate, 706);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].stored);
    EXPECT_EQ(DateOf(cases[i].table, ids[i]), cases[i].expected);
  }
}

TEST_F(StepsDatesTest, DatesPGReplacesTheOldNoDateSortValueOnly) {
  Exec("INSERT INTO Individus ( CodeID, MainEventNaissanceTri, MainEventDecesTri ) VALUES "
       "( 1, 4000000000.0, 4000000000.0 ), ( 2, 3999999999.0, 1234.0 )");
  Exec("INSERT INTO Unions ( CodeID, MainEventMariageTri ) VALUES ( 1, 4000000000.0 ), ( 2, 77.0 )");
  Exec("INSERT INTO Evenements ( CodeID, DateTri ) VALUES ( 1, 4000000000.0 ), ( 2, 4000000001.0 )");

  const auto [result, applied] = Run(CorrigeDatesPG, 708);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Real("SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = 1"), 100000000000.0);
  EXPECT_EQ(Real("SELECT MainEventDecesTri FROM Individus WHERE CodeID = 1"), 100000000000.0);
  EXPECT_EQ(Real("SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = 2"), 3999999999.0);
  EXPECT_EQ(Real("SELECT MainEventDecesTri FROM Individus WHERE CodeID = 2"), 1234.0);
  EXPECT_EQ(Real("SELECT MainEventMariageTri FROM Unions WHERE CodeID = 1"), 0.0);
  EXPECT_EQ(Real("SELECT MainEventMariageTri FROM Unions WHERE CodeID = 2"), 77.0);
  EXPECT_EQ(Real("SELECT DateTri FROM Evenements WHERE CodeID = 1"), 0.0);
  EXPECT_EQ(Real("SELECT DateTri FROM Evenements WHERE CodeID = 2"), 4000000001.0);
}

// The texts this step would rewrite need the date reader of the 2021 versions, which the
// program does not carry: with any such text the step fails (the conversion rolls back) and
// the text is left as stored; without one it succeeds.
TEST_F(StepsDatesTest, DatesGedcom22FailsRatherThanLeaveLegacyTextsUnread) {
  AddDate("Evenements", "1 JAN 1850");
  AddDate("Medias", "ABT 1900");
  auto [result, applied] = Run(CorrigeDatesGedcom22, 803);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);

  for (const char* table : {"Evenements", "Medias", "Sources"}) {
    SCOPED_TRACE(table);
    const int id = AddDate(table, std::string(table) == "Sources" ? "(sans date)" : "@#DJULIAN@ 1 JAN 1700");
    std::tie(result, applied) = Run(CorrigeDatesGedcom22, 803);
    EXPECT_FALSE(result);
    EXPECT_TRUE(applied);
    EXPECT_EQ(DateOf(table, id), std::string(table) == "Sources" ? "(sans date)" : "@#DJULIAN@ 1 JAN 1700");
    Exec(std::string("DELETE FROM ") + table);
  }
}

TEST_F(StepsDatesTest, MoisMinusculeRewritesReadableTextsAndKeepsTheOthers) {
  struct Case {
    const char* table;
    const char* stored;
    const char* expected;
  };
  const Case cases[] = {
      {"Evenements", "1 jan 1850", "1 JAN 1850"},
      {"Evenements", "bet 1850 and 1860", "BET 1850 AND 1860"},
      {"Evenements", "@#DJULIAN@ 1 jan 1700", "@#DJULIAN@ 1 JAN 1700"},
      {"Evenements", "(vers 1850)", "(vers 1850)"},  // read as nothing: never emptied
      {"Evenements", "garbage", "garbage"},
      {"Evenements", "INT 1850 (x)", "INT 1850 (x)"},  // already its GEDCOM form
      {"Evenements", "2 FEB 1850", "2 FEB 1850"},      // no lower-case letter: not read
      {"Medias", "abt 1900", "ABT 1900"},
      {"Sources", "3 mar 1800", "3 MAR 1800"},
  };
  std::vector<int> ids;
  for (const Case& c : cases) ids.push_back(AddDate(c.table, c.stored));

  const auto [result, applied] = Run(CorrigeDateGedcomMoisMinuscule, 805);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].stored);
    EXPECT_EQ(DateOf(cases[i].table, ids[i]), cases[i].expected);
  }
}

// Progress every 50 rows counted over the three tables, only after a row was rewritten, with
// the total of the rows read as maximum.
TEST_F(StepsDatesTest, MoisMinusculeReportsProgressAfterRewrites) {
  for (int i = 0; i < 60; ++i) AddDate("Evenements", "1 jan 1850");
  for (int i = 0; i < 40; ++i) AddDate("Sources", "2 feb 1850");
  for (int i = 0; i < 50; ++i) AddDate("Medias", "INT 1850 (x)");  // counted, never rewritten

  KLibTestRecordingProgress progress;
  const auto [result, applied] = Run(CorrigeDateGedcomMoisMinuscule, 805, &progress);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  // Evenements rows 1-60, Medias rows 61-110 (none rewritten), Sources rows 111-150.
  ASSERT_EQ(progress.values.size(), 2u);
  EXPECT_EQ(progress.values[0], 50);
  EXPECT_EQ(progress.maximums[0], 150);
  EXPECT_EQ(progress.values[1], 150);
  EXPECT_NE(progress.texts[0].find("50"), std::string::npos);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE DateGED = '2 FEB 1850'"), 40);
}

TEST_F(StepsDatesTest, MoisMinusculeFailsWithoutAppliedOnADatabaseError) {
  const int id = AddDate("Evenements", "1 jan 1850");
  Exec("DROP TABLE Medias");
  const auto [result, applied] = Run(CorrigeDateGedcomMoisMinuscule, 805);
  EXPECT_FALSE(result);
  EXPECT_FALSE(applied);
  EXPECT_EQ(DateOf("Evenements", id), "1 jan 1850");
}

TEST_F(StepsDatesTest, DatabaseErrorsFailTheSteps) {
  struct Failure {
    const char* name;
    KLibUpgradeStepFunction step;
    int fromVersion;
    const char* damage;
  };
  const Failure failures[] = {
      {"CorrigeCommentaireDate", CorrigeCommentaireDate, 706, "DROP TABLE Sources"},
      {"CorrigeDatesPG", CorrigeDatesPG, 708, "DROP TABLE Unions"},
      {"CorrigeDatesGedcom22", CorrigeDatesGedcom22, 803, "DROP TABLE Medias"},
      {"CorrigeJourAnneePourDateNonGregorienne", CorrigeJourAnneePourDateNonGregorienne, 2600,
       "CREATE TRIGGER StepsDatesBlock BEFORE UPDATE ON Evenements BEGIN SELECT RAISE(ABORT, 'blocked'); END"},
      {"CorrigeAgeActeNaissance", CorrigeAgeActeNaissance, 2601,
       "CREATE TRIGGER StepsDatesBlock BEFORE UPDATE ON Evenements BEGIN SELECT RAISE(ABORT, 'blocked'); END"},
      {"CorrigeDateGedcomAvecPoint", CorrigeDateGedcomAvecPoint, 623, "DROP TABLE Sources"},
      {"VerifieDatesGedcomRespectNorme", VerifieDatesGedcomRespectNorme, 2304, "DROP TABLE Sources"},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    TearDown();
    SetUp();
    Exec("INSERT INTO Evenements ( EventType, DateGed, AgeSurActe ) VALUES ( 4, '@#DJULIAN@ 1 JAN 1700', '3 j' )");
    Exec("PRAGMA foreign_keys = OFF");
    Exec(failure.damage);
    const auto [result, applied] = Run(failure.step, failure.fromVersion);
    EXPECT_FALSE(result);
    EXPECT_TRUE(applied);
  }
}

TEST_F(StepsDatesTest, JourAnneeRewrittenForEveryCalendarEscapedDate) {
  Exec("INSERT INTO Evenements ( CodeID, DateGed, JourDeLAnnee ) VALUES "
       "( 1, '@#DJULIAN@ 1 JAN 1700', 1 ), ( 2, '@#DFRENCH R@ 1 VEND 2', 266 ), ( 3, '1 JAN 1850', 999 ), "
       "( 4, '@#DJULIAN@ 1700', 45 ), ( 5, '@#dhebrew@ 1 TSH 5600', 0 )");
  Exec("CREATE TEMP TABLE StepsDatesWrites ( CodeID INTEGER )");
  Exec("CREATE TEMP TRIGGER StepsDatesWritten AFTER UPDATE OF JourDeLAnnee ON Evenements "
       "BEGIN INSERT INTO StepsDatesWrites VALUES ( NEW.CodeID ); END");

  const auto [result, applied] = Run(CorrigeJourAnneePourDateNonGregorienne, 2600);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT JourDeLAnnee FROM Evenements WHERE CodeID = 1"), 11);   // 12 January Gregorian
  EXPECT_EQ(Int("SELECT JourDeLAnnee FROM Evenements WHERE CodeID = 2"), 266);  // 22 September 1793
  EXPECT_EQ(Int("SELECT JourDeLAnnee FROM Evenements WHERE CodeID = 3"), 999);  // no escape: not read
  EXPECT_EQ(Int("SELECT JourDeLAnnee FROM Evenements WHERE CodeID = 4"), 0);    // no day and month
  EXPECT_EQ(Int("SELECT JourDeLAnnee FROM Evenements WHERE CodeID = 5"), 253);
  // Also the rows whose value did not change were written.
  EXPECT_EQ(Text("SELECT group_concat(CodeID, ',') FROM ( SELECT CodeID FROM StepsDatesWrites ORDER BY CodeID )"),
            "1,2,4,5");
}

TEST_F(StepsDatesTest, JourAnneeProgressEveryFiftyRowsOnlyWithACallback) {
  for (int i = 0; i < 120; ++i) AddDate("Evenements", "@#DJULIAN@ 1 JAN 1700");
  KLibTestRecordingProgress progress;
  EXPECT_TRUE(Run(CorrigeJourAnneePourDateNonGregorienne, 2600, &progress).first);
  ASSERT_EQ(progress.values.size(), 2u);
  EXPECT_EQ(progress.values[0], 50);
  EXPECT_EQ(progress.maximums[0], 0);
  EXPECT_EQ(progress.values[1], 100);
  // Without a callback the step runs the same.
  Exec("UPDATE Evenements SET JourDeLAnnee = 0");
  EXPECT_TRUE(Run(CorrigeJourAnneePourDateNonGregorienne, 2600).first);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE JourDeLAnnee = 11"), 120);
}

TEST_F(StepsDatesTest, AgeActeNaissanceEmptiedOnBirthsOnly) {
  Exec("INSERT INTO Evenements ( CodeID, EventType, AgeSurActe ) VALUES ( 1, 4, '0 j' ), ( 2, 8, '40 a' ), "
       "( 3, 12, '3 a' )");
  const auto [result, applied] = Run(CorrigeAgeActeNaissance, 2601);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Text("SELECT AgeSurActe FROM Evenements WHERE CodeID = 1"), "");
  EXPECT_EQ(Text("SELECT AgeSurActe FROM Evenements WHERE CodeID = 2"), "40 a");
  EXPECT_EQ(Text("SELECT AgeSurActe FROM Evenements WHERE CodeID = 3"), "3 a");
}

// The steps that hand the work to the repair class: texts with a dot and texts not in GEDCOM
// form are rewritten, and a text that cannot be read is kept, never emptied.
TEST_F(StepsDatesTest, RepairStepsKeepUnreadableTexts) {
  const int lowerCase = AddDate("Evenements", "1 jan 1850");
  const int unreadable = AddDate("Evenements", "garbage");
  const int phrase = AddDate("Sources", "(vers 1850)");
  EXPECT_TRUE(Run(VerifieDatesGedcomRespectNorme, 2304).first);
  EXPECT_EQ(DateOf("Evenements", lowerCase), "1 JAN 1850");
  EXPECT_NE(DateOf("Evenements", unreadable), "");
  EXPECT_NE(DateOf("Evenements", unreadable).find("garbage"), std::string::npos);
  EXPECT_NE(DateOf("Sources", phrase).find("vers 1850"), std::string::npos);

  const int dotted = AddDate("Medias", "garbage.");
  EXPECT_TRUE(Run(CorrigeDateGedcomAvecPoint, 623).first);
  EXPECT_NE(DateOf("Medias", dotted), "");
}
