// The identifier, character and calendar repairs of files of the older layout, on small
// databases holding only the older-shaped tables these steps touch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../sqlite/SQLiteTestSupport.h"
#include "KLibTestSession.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibUpgradeStep.h"
#include "database/KLibUpgradeSteps.h"
#include "sqlite/SQLiteStatement.h"

class IntegrityDataRepairsTestProgress : public KLibProgressCallback {
 public:
  bool NotifyProgress(const std::string& text, int value, int maximum) override {
    mTexts.push_back(text);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(maximum, 0);
    return true;
  }
  std::vector<std::string> mTexts;
};

class KLibIntegrityDataRepairsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = std::make_unique<KLibDatabaseFiler>(mTestSession.GetSession());
    mConnection->Open(":memory:");
    Exec(
        "CREATE TABLE Preferences ( DatabaseVersion INTEGER, NextID INTEGER, GUID TEXT );"
        "INSERT INTO Preferences VALUES ( 504, 100, 'G' );"
        "CREATE TABLE Individus ( CodeId INTEGER PRIMARY KEY, CodeUnionParents INTEGER DEFAULT 0, Prenoms TEXT "
        "DEFAULT '', PrenomsUCD TEXT DEFAULT '' );"
        "CREATE TABLE Unions ( CodeId INTEGER PRIMARY KEY, Epoux INTEGER DEFAULT 0, Epouse INTEGER DEFAULT 0 );"
        "CREATE TABLE Evenements ( CodeId INTEGER PRIMARY KEY, CodeProprietaire INTEGER, EventType INTEGER, DateGed "
        "TEXT DEFAULT '' );"
        "CREATE TABLE OrdreUnions ( idOrdreUnions INTEGER, Ordre INTEGER );"
        "CREATE TABLE Prenoms ( CodeId INTEGER PRIMARY KEY, Prenom TEXT DEFAULT '', PrenomUCD TEXT DEFAULT '' );"
        "CREATE TABLE LiensPrenoms ( CodeId INTEGER PRIMARY KEY, XrefPrenom INTEGER, xRefIndividu INTEGER );"
        "CREATE VIRTUAL TABLE IndividusFullText USING fts4 ( XrefIndividu, PrenomsUCD, ProfessionUCD );"
        "CREATE TABLE Medias ( CodeID INTEGER PRIMARY KEY, DateGed TEXT DEFAULT '' );"
        "CREATE TABLE Sources ( CodeID INTEGER PRIMARY KEY, DateGED TEXT DEFAULT '' );");
  }
  void TearDown() override { mConnection->CloseDatabase(); }

  KLibDatabaseFiler* Db() { return mConnection.get(); }
  void Exec(const std::string& sql) { SQLiteStatement(Db()).SqlStatement(sql); }
  int Int(const std::string& sql, int fallback = -1) { return SQLiteStatement(Db()).FirstValueInt(sql, fallback); }
  std::string Text(const std::string& sql) { return SQLiteStatement(Db()).FirstValueString(sql, "<none>"); }
  // Executes sql with the texts bound in order.
  void ExecBound(const std::string& sql, const std::vector<std::string>& texts) {
    SQLiteStatement statement(Db());
    statement.Sql(sql);
    int index = 1;
    for (const std::string& text : texts) statement.BindString(index++, text);
    statement.ExecuteAndFinalize();
  }
  std::vector<int> Ids(const std::string& sql) {
    std::vector<int> ids;
    SQLiteStatement(Db()).ArrayOfCodeID_TRV(&ids, sql);
    return ids;
  }
  // Every row of every table, in a fixed order.
  std::string Snapshot() {
    std::string text;
    SQLiteStatement statement(Db());
    for (const char* table : {"Preferences", "Individus", "Unions", "Evenements", "OrdreUnions", "Prenoms",
                              "LiensPrenoms", "IndividusFullText", "Medias", "Sources"}) {
      statement.Sql(std::string("SELECT * FROM ") + table + " ORDER BY 1");
      while (statement.FetchRow()) {
        for (int column = 0; column < statement.GetColumnCount(); ++column)
          text += statement.GetColumnString(column) + "|";
        text += "\n";
      }
      statement.Finalize();
    }
    return text;
  }

  struct StepRun {
    bool result = false;
    bool applied = false;
    std::string log;
  };
  StepRun Run(KLibUpgradeStepFunction step, int toVersion = 504, KLibProgressCallback* progress = nullptr) {
    StepRun run;
    SQLiteTestLogCapture capture(mLogDir, "KLibDatabaseFiler");
    SQLiteTestLogCapture exceptions(mLogDir, "KompexSQLiteException");
    run.result = step(Db(), 504, toVersion, nullptr, progress, run.applied);
    run.log = capture.Text() + exceptions.Text();
    return run;
  }

  // A person and a union sharing identifier 12, and what refers to the union.
  void SeedSharedIdentifier() {
    Exec(
        "INSERT INTO Individus ( CodeId, CodeUnionParents ) VALUES ( 12, 0 ), ( 20, 12 ), ( 21, 12 ), ( 22, 30 );"
        "INSERT INTO Unions VALUES ( 12, 40, 41 ), ( 30, 42, 43 );"
        "INSERT INTO Evenements ( CodeId, CodeProprietaire, EventType ) VALUES ( 1, 12, 54 ), ( 2, 12, 61 ), ( 3, "
        "12, 83 ), ( 4, 12, 53 ), ( 5, 12, 84 ), ( 6, 12, 1 ), ( 7, 30, 61 );"
        "INSERT INTO OrdreUnions VALUES ( 12, 0 ), ( 30, 1 );");
  }

  SQLiteTestTempDir mLogDir;
  KLibTestSession mTestSession;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

TEST_F(KLibIntegrityDataRepairsTest, TheStepsRunOnlyInTheWalkToTheOlderLayout) {
  SeedSharedIdentifier();
  ExecBound("INSERT INTO Prenoms ( CodeId, Prenom ) VALUES ( 1, ? )", {"Ren\xE9"});
  Exec("INSERT INTO Evenements ( CodeId, DateGed ) VALUES ( 50, '@#DFRENCH R@ 12 VEND AN III' )");
  const std::string before = Snapshot();
  for (KLibUpgradeStepFunction step :
       {DuplicateIDInvidusUnions, RemoveAnsiChar, ReplaceFrenchRevolutionaryCalendarYearsWithNumbers}) {
    for (int target : {600, 2147483646, 2147483647}) {
      const StepRun run = Run(step, target);
      EXPECT_TRUE(run.result);
      EXPECT_FALSE(run.applied) << target;
      EXPECT_EQ(run.log, "");
    }
  }
  EXPECT_EQ(Snapshot(), before);
  for (KLibUpgradeStepFunction step :
       {DuplicateIDInvidusUnions, RemoveAnsiChar, ReplaceFrenchRevolutionaryCalendarYearsWithNumbers}) {
    const StepRun run = Run(step, 599);
    EXPECT_TRUE(run.result);
    EXPECT_TRUE(run.applied);
  }
  EXPECT_NE(Snapshot(), before);
}

TEST_F(KLibIntegrityDataRepairsTest, ASoundFileIsLeftUnchangedAndTheStepsStillApply) {
  Exec(
      "INSERT INTO Individus ( CodeId, CodeUnionParents, Prenoms ) VALUES ( 1, 2, 'Jean' );"
      "INSERT INTO Unions VALUES ( 2, 3, 4 );"
      "INSERT INTO Prenoms ( CodeId, Prenom, PrenomUCD ) VALUES ( 5, 'Jean', 'JEAN' );"
      "INSERT INTO LiensPrenoms VALUES ( 6, 5, 1 );"
      "INSERT INTO Evenements ( CodeId, CodeProprietaire, EventType, DateGed ) VALUES ( 7, 2, 61, '12 MAR 1850' ), "
      "( 8, 1, 1, '@#DFRENCH R@ 12 VEND 3' );"
      "INSERT INTO Sources VALUES ( 9, '@#DJULIAN@ 1700' )");
  const std::string before = Snapshot();
  for (KLibUpgradeStepFunction step :
       {DuplicateIDInvidusUnions, RemoveAnsiChar, ReplaceFrenchRevolutionaryCalendarYearsWithNumbers}) {
    const StepRun run = Run(step);
    EXPECT_TRUE(run.result);
    EXPECT_TRUE(run.applied);
    EXPECT_EQ(run.log, "");
  }
  EXPECT_EQ(Snapshot(), before);
}

// ---------------------------------------------------------------------------------------------
// Unions that share their identifier with a person

TEST_F(KLibIntegrityDataRepairsTest, AUnionSharingItsIdentifierWithAPersonIsRenumberedWithItsReferences) {
  SeedSharedIdentifier();
  IntegrityDataRepairsTestProgress progress;
  const StepRun run = Run(DuplicateIDInvidusUnions, 504, &progress);
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.applied);
  EXPECT_NE(run.log.find("Individu et union 12 avec meme ID"), std::string::npos) << run.log;
  // The union takes Preferences.NextID, which moves on by one.
  EXPECT_EQ(Text("SELECT group_concat( CodeId || ':' || Epoux || ':' || Epouse, ' ' ) FROM ( SELECT * FROM Unions "
                 "ORDER BY CodeId )"),
            "30:42:43 100:40:41");
  EXPECT_EQ(Int("SELECT NextID FROM Preferences"), 101);
  // The person keeps its identifier; the children follow their union.
  EXPECT_EQ(Ids("SELECT CodeId FROM Individus ORDER BY CodeId"), (std::vector<int>{12, 20, 21, 22}));
  EXPECT_EQ(Ids("SELECT CodeUnionParents FROM Individus ORDER BY CodeId"), (std::vector<int>{0, 100, 100, 30}));
  // Union events (types 54 to 83) follow; the person's own events stay.
  EXPECT_EQ(Ids("SELECT CodeProprietaire FROM Evenements ORDER BY CodeId"),
            (std::vector<int>{100, 100, 100, 12, 12, 12, 30}));
  EXPECT_EQ(Ids("SELECT idOrdreUnions FROM OrdreUnions ORDER BY Ordre"), (std::vector<int>{100, 30}));
  ASSERT_EQ(progress.mTexts.size(), 1u);
  EXPECT_EQ(progress.mTexts[0], "Updating the package (1)");
  // A second run finds nothing more.
  const std::string after = Snapshot();
  EXPECT_TRUE(Run(DuplicateIDInvidusUnions).result);
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(KLibIntegrityDataRepairsTest, EachSharedIdentifierTakesTheNextIdentifierInTurn) {
  Exec(
      "INSERT INTO Individus ( CodeId, CodeUnionParents ) VALUES ( 5, 0 ), ( 6, 0 ), ( 7, 6 );"
      "INSERT INTO Unions VALUES ( 5, 1, 2 ), ( 6, 3, 4 );"
      "UPDATE Preferences SET NextID = NULL");
  IntegrityDataRepairsTestProgress progress;
  EXPECT_TRUE(Run(DuplicateIDInvidusUnions, 504, &progress).result);
  // No stored NextID counts as 0.
  EXPECT_EQ(Ids("SELECT CodeId FROM Unions ORDER BY Epoux"), (std::vector<int>{0, 1}));
  EXPECT_EQ(Int("SELECT CodeUnionParents FROM Individus WHERE CodeId = 7"), 1);
  EXPECT_EQ(Int("SELECT NextID FROM Preferences"), 2);
  EXPECT_EQ(progress.mTexts, (std::vector<std::string>{"Updating the package (1)", "Updating the package (2)"}));
}

TEST_F(KLibIntegrityDataRepairsTest, ADatabaseErrorFailsTheRenumbering) {
  SeedSharedIdentifier();
  Exec("DROP TABLE OrdreUnions");
  const StepRun run = Run(DuplicateIDInvidusUnions);
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(run.applied);
  EXPECT_NE(run.log.find("no such table: OrdreUnions"), std::string::npos) << run.log;
}

// ---------------------------------------------------------------------------------------------
// First names stored as CP1252 bytes

TEST_F(KLibIntegrityDataRepairsTest, AFirstNameInCp1252IsConvertedWithThePersonsThatHoldIt) {
  const std::string stored = "Ren\xE9";
  const std::string converted = "Ren\xC3\xA9";
  ExecBound("INSERT INTO Prenoms ( CodeId, Prenom, PrenomUCD ) VALUES ( 5, ?, 'X' )", {stored});
  // Valid UTF-8, although it reads as CP1252 mojibake: never touched.
  ExecBound("INSERT INTO Prenoms ( CodeId, Prenom, PrenomUCD ) VALUES ( 6, ?, 'Y' )", {"Ren\xC3\x83\xC2\xA9"});
  ExecBound("INSERT INTO Individus ( CodeId, Prenoms, PrenomsUCD ) VALUES ( 1, ?, 'OLD' )", {stored + " " + stored});
  ExecBound("INSERT INTO Individus ( CodeId, Prenoms, PrenomsUCD ) VALUES ( 2, ?, 'OLD' )", {"Jean"});
  ExecBound("INSERT INTO Individus ( CodeId, Prenoms, PrenomsUCD ) VALUES ( 3, ?, 'OLD' )", {stored});
  Exec(
      "INSERT INTO LiensPrenoms ( XrefPrenom, xRefIndividu ) VALUES ( 5, 1 ), ( 5, 2 ), ( 6, 3 );"
      "INSERT INTO IndividusFullText ( XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( 1, 'OLD', 'P' ), ( 2, "
      "'OLD', 'P' ), ( 3, 'OLD', 'P' )");

  const StepRun run = Run(RemoveAnsiChar);
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.applied);
  EXPECT_NE(run.log.find("Prenom invalide trouve " + stored + "\n"), std::string::npos) << run.log;
  EXPECT_EQ(Text("SELECT Prenom FROM Prenoms WHERE CodeId = 5"), converted);
  EXPECT_EQ(Text("SELECT PrenomUCD FROM Prenoms WHERE CodeId = 5"), StrToUCD(converted, ucdPrenoms));
  EXPECT_EQ(StrToUCD(converted, ucdPrenoms), "RENE");
  EXPECT_EQ(Text("SELECT Prenom || PrenomUCD FROM Prenoms WHERE CodeId = 6"), "Ren\xC3\x83\xC2\xA9Y");
  // Only the first occurrence in the person's first names is replaced.
  const std::string prenoms = converted + " " + stored;
  EXPECT_EQ(Text("SELECT Prenoms FROM Individus WHERE CodeId = 1"), prenoms);
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM Individus WHERE CodeId = 1"), StrToUCD(prenoms, ucdPrenoms));
  EXPECT_EQ(Text("SELECT PrenomsUCD || ProfessionUCD FROM IndividusFullText WHERE XrefIndividu = 1"),
            StrToUCD(prenoms, ucdPrenoms) + "P");
  // A linked person whose text does not hold the name, and a person linked to another name.
  EXPECT_EQ(Text("SELECT Prenoms || PrenomsUCD FROM Individus WHERE CodeId = 2"), "JeanOLD");
  EXPECT_EQ(Text("SELECT Prenoms || PrenomsUCD FROM Individus WHERE CodeId = 3"), stored + "OLD");
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText WHERE PrenomsUCD = 'OLD'"), 2);
}

TEST_F(KLibIntegrityDataRepairsTest, ProgressIsReportedEveryTenPersonsUpdated) {
  ExecBound("INSERT INTO Prenoms ( CodeId, Prenom ) VALUES ( 1, ? )", {"Fran\xE7ois"});
  ExecBound("INSERT INTO Prenoms ( CodeId, Prenom ) VALUES ( 2, ? )", {"Ad\xE8le"});
  for (int person = 1; person <= 25; ++person) {
    const int prenom = person <= 20 ? 1 : 2;
    ExecBound("INSERT INTO Individus ( CodeId, Prenoms ) VALUES ( " + std::to_string(person) + ", ? )",
              {prenom == 1 ? "Fran\xE7ois" : "Ad\xE8le"});
    Exec("INSERT INTO LiensPrenoms ( XrefPrenom, xRefIndividu ) VALUES ( " + std::to_string(prenom) + ", " +
         std::to_string(person) + " )");
  }
  IntegrityDataRepairsTestProgress progress;
  EXPECT_TRUE(Run(RemoveAnsiChar, 504, &progress).result);
  EXPECT_EQ(progress.mTexts, (std::vector<std::string>{"Updating the package (10)", "Updating the package (20)"}));
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Prenoms IN ( 'Fran\xC3\xA7ois', 'Ad\xC3\xA8le' )"), 25);
}

TEST_F(KLibIntegrityDataRepairsTest, ADatabaseErrorFailsTheFirstNameConversion) {
  ExecBound("INSERT INTO Prenoms ( CodeId, Prenom ) VALUES ( 1, ? )", {"Ren\xE9"});
  ExecBound("INSERT INTO Individus ( CodeId, Prenoms ) VALUES ( 1, ? )", {"Ren\xE9"});
  Exec("INSERT INTO LiensPrenoms ( XrefPrenom, xRefIndividu ) VALUES ( 1, 1 ); DROP TABLE IndividusFullText");
  const StepRun run = Run(RemoveAnsiChar);
  EXPECT_FALSE(run.result);
  EXPECT_NE(run.log.find("no such table: IndividusFullText"), std::string::npos) << run.log;
  Exec("DROP TABLE Prenoms");
  EXPECT_FALSE(Run(RemoveAnsiChar).result);
}

// ---------------------------------------------------------------------------------------------
// Years of the republican calendar

TEST_F(KLibIntegrityDataRepairsTest, RepublicanYearsInRomanNumeralsAreWrittenInDigits) {
  struct Case {
    const char* stored;
    const char* written;  // null: the row is left as it was
  };
  const Case cases[] = {
      {"@#DFRENCH R@ 12 VEND AN III", "@#DFRENCH R@ 12 VEND 3"},
      {"@#DFRENCH R@ 12 VEND AN 3", "@#DFRENCH R@ 12 VEND 3"},
      {"@#DFRENCH R@ 12 VEND III", "@#DFRENCH R@ 12 VEND 3"},
      {"@#dfrench r@ 1 germ an ii", "@#DFRENCH R@ 1 GERM 2"},
      {"  @#DFRENCH R@ AN XVII  ", nullptr},  // the escape is not at the start: not selected
      {"@#DFRENCH R@ AN XVII", "@#DFRENCH R@ 17"},
      {"@#DFRENCH R@ 3 NIVO IX ", "@#DFRENCH R@ 3 NIVO 9"},
      {"@#DFRENCH R@ 12 VEND AN XVIII", "@#DFRENCH R@ 12 VEND XVIII"},
      {"@#DFRENCH R@ 12 VEND XX", nullptr},
      {"@#DFRENCH R@ 12 VEND XVIII", nullptr},
      {"@#DFRENCH R@ 12 VEND 3", nullptr},
      {"@#dfrench r@ 12 vend 3", nullptr},
      {"@#DFRENCH R@ 12 VEND iii", "@#DFRENCH R@ 12 VEND 3"},
      {"ABT @#DFRENCH R@ 12 VEND AN III", nullptr},
      {"@#DJULIAN@ 12 MAR AN II", nullptr},
  };
  int id = 1;
  for (const Case& c : cases) {
    const std::string value = std::to_string(id++);
    ExecBound("INSERT INTO Evenements ( CodeId, DateGed ) VALUES ( " + value + ", ? )", {c.stored});
    ExecBound("INSERT INTO Medias ( CodeID, DateGed ) VALUES ( " + value + ", ? )", {c.stored});
    ExecBound("INSERT INTO Sources ( CodeID, DateGED ) VALUES ( " + value + ", ? )", {c.stored});
  }
  const StepRun run = Run(ReplaceFrenchRevolutionaryCalendarYearsWithNumbers);
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.applied);
  id = 1;
  for (const Case& c : cases) {
    const std::string value = std::to_string(id++);
    const std::string expected = c.written != nullptr ? c.written : c.stored;
    EXPECT_EQ(Text("SELECT DateGed FROM Evenements WHERE CodeId = " + value), expected) << c.stored;
    EXPECT_EQ(Text("SELECT DateGed FROM Medias WHERE CodeID = " + value), expected) << c.stored;
    EXPECT_EQ(Text("SELECT DateGED FROM Sources WHERE CodeID = " + value), expected) << c.stored;
  }
}

TEST_F(KLibIntegrityDataRepairsTest, ADatabaseErrorFailsTheCalendarRepair) {
  Exec("INSERT INTO Sources ( CodeID, DateGED ) VALUES ( 1, '@#DFRENCH R@ AN II' ); DROP TABLE Medias");
  const StepRun run = Run(ReplaceFrenchRevolutionaryCalendarYearsWithNumbers);
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(run.applied);
  EXPECT_NE(run.log.find("no such table: Medias"), std::string::npos) << run.log;
}
