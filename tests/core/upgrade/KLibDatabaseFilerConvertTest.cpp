// Conversion of a family file to the program's version: files of earlier versions made from a
// current one go through the real step tables and keep every piece of the user's data; a failing
// step rolls the file back, in both branches, and leaves only its upgrade-log rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../database/DatabaseFilerTestSupport.h"
#include "KLibUpgradeFixtures.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibUpgradeStep.h"
#include "database/KLibUpgradeStepRegistrar.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"

class KLibDatabaseFilerConvertTest : public DatabaseFilerTestBase {
 protected:
  // A current family file on disk holding the seed data.
  std::unique_ptr<DatabaseFilerTestConnection> NewFile(const std::string& name) {
    auto connection = std::make_unique<DatabaseFilerTestConnection>(Session());
    EXPECT_TRUE(connection->CreateDBWithPath(mDir.File(name), ""));
    UpgradeFixtureSeed(*connection);
    return connection;
  }
  static int TriggerCount(SQLiteDatabase& database) {
    SQLiteStatement statement(&database);
    return statement.FirstValueInt("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'", -1);
  }
};

struct ConvertTestCase {
  int version;
  void (*make)(SQLiteDatabase&);
  // What the earlier version cannot hold, taken out of the current file first.
  void (*prepare)(SQLiteDatabase&);
  std::vector<std::string> logRows;
};

TEST_F(KLibDatabaseFilerConvertTest, EarlierVersionsReachTheCurrentOneWithoutLosingData) {
  const std::vector<ConvertTestCase> cases = {
      {2610, nullptr, nullptr, {"UpdateDatabaseVersionX:2610:2610:1"}},
      {2609, UpgradeFixtureMake2609, nullptr, {"UpdateDatabaseVersionX:2609:2610:1", "AddNomsAndNomsUCDToIndividus:2609:2610:1"}},
      {2605,
       UpgradeFixtureMake2605,
       nullptr,
       {"UpdateDatabaseVersionX:2605:2610:1", "AfterCreateTableLiensIndividuParents:2605:2610:1",
        "AddNomsAndNomsUCDToIndividus:2605:2610:1"}},
      {2602,
       UpgradeFixtureMake2602,
       UpgradeFixtureKeepOneSurname,
       {"BeforeCreateTableLiensIndividuNom:2602:2610:1", "BeforeCreateTableLiensAlternateNameNom:2602:2610:1",
        "UpdateDatabaseVersionX:2602:2610:1", "AfterCreateTableLiensIndividuNom:2602:2610:1",
        "EscapeNamesWithSlash:2602:2610:1", "AfterCreateTableLiensAlternateNameNom:2602:2610:1",
        "AfterCreateTableLiensIndividuParents:2602:2610:1", "AddNomsAndNomsUCDToIndividus:2602:2610:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    auto connection = NewFile("file" + std::to_string(c.version) + ".kelvora");
    if (c.prepare != nullptr) c.prepare(*connection);
    const auto expectedData = UpgradeFixtureUserData(*connection);
    const auto expectedSchema = UpgradeFixtureSchema(*connection);
    const int triggers = TriggerCount(*connection);
    if (c.make != nullptr) c.make(*connection);
    connection->RefreshDatabaseVersion();
    ASSERT_EQ(connection->GetRecordedDatabaseVersion(), c.version);

    EXPECT_TRUE(connection->ConvertDatabaseToLastVersion());
    EXPECT_EQ(connection->GetRecordedDatabaseVersion(), 2610);
    EXPECT_EQ(UpgradeFixtureLogRows(*connection), c.logRows);
    EXPECT_EQ(UpgradeFixtureUserData(*connection), expectedData);
    EXPECT_EQ(TriggerCount(*connection), triggers);
    if (c.version != 2602) {
      EXPECT_EQ(UpgradeFixtureSchema(*connection), expectedSchema);
    }
    EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'tmp%'"), 0);
    EXPECT_EQ(QueryInt(*connection, "PRAGMA foreign_keys"), 1);
    EXPECT_TRUE(connection->IsModificationDateUpdateEnabled());
    EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(connection.get()));
    connection->CloseDatabase();
  }
}

TEST_F(KLibDatabaseFilerConvertTest, BlockedVersionIsRolledBackButLogged) {
  auto connection = NewFile("blocked.kelvora");
  UpgradeFixtureSetVersion(*connection, 2501);
  connection->RefreshDatabaseVersion();
  const auto before = UpgradeFixtureUserData(*connection);
  EXPECT_FALSE(connection->ConvertDatabaseToLastVersion());
  EXPECT_EQ(connection->GetRecordedDatabaseVersion(), 2501);
  EXPECT_EQ(UpgradeFixtureLogRows(*connection), std::vector<std::string>{"UpdateDatabaseVersionX:2501:2610:1"});
  EXPECT_EQ(UpgradeFixtureUserData(*connection), before);
  EXPECT_TRUE(connection->IsModificationDateUpdateEnabled());
  EXPECT_GT(QueryInt(*connection, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'MajDate%'"), 0);
  connection->CloseDatabase();
}

TEST_F(KLibDatabaseFilerConvertTest, NewerFileIsNeverConvertedNorWritten) {
  const int program = KLibDatabaseFiler::GetDatabaseVersion(Session(), nullptr);
  ASSERT_GT(program, 0);
  const std::string path = mDir.File("newer.kelvora");
  auto connection = NewFile("newer.kelvora");
  UpgradeFixtureSetVersion(*connection, program + 1000);
  connection->RefreshDatabaseVersion();
  ASSERT_EQ(KLibDatabaseFiler::CheckVersion(Session(), connection.get()), KLibVersionCheck::kNewerFile);
  const std::string before = DatabaseFilerTestReadBytes(path);
  ASSERT_FALSE(before.empty());

  EXPECT_FALSE(connection->ConvertDatabaseToLastVersion());
  EXPECT_EQ(connection->GetRecordedDatabaseVersion(), program + 1000);
  EXPECT_TRUE(UpgradeFixtureLogRows(*connection).empty());
  connection->CloseDatabase();
  EXPECT_EQ(DatabaseFilerTestReadBytes(path), before);
}

// Steps of the failing walks: one that changes the user's data, one that fails after working.
bool ConvertTestStepChangesData(KLibDatabaseFiler* filer, int, int, KLibDocumentCallback*, KLibProgressCallback*,
                                bool& applied) {
  applied = true;
  SQLiteStatement(filer).SqlStatement("UPDATE Individus SET Prenoms = 'Changé'; DELETE FROM Notes;");
  return true;
}
bool ConvertTestStepFails(KLibDatabaseFiler* filer, int, int, KLibDocumentCallback*, KLibProgressCallback*,
                          bool& applied) {
  applied = true;
  SQLiteStatement(filer).SqlStatement("DELETE FROM Lieux");
  return false;
}
bool ConvertTestStepThrows(KLibDatabaseFiler* filer, int, int, KLibDocumentCallback*, KLibProgressCallback*,
                           bool& applied) {
  applied = true;
  SQLiteStatement(filer).SqlStatement("UPDATE NoSuchTable SET x = 1");
  return true;
}

TEST_F(KLibDatabaseFilerConvertTest, FailingStepLeavesTheFileAsItWasButItsLogRows) {
  struct Case {
    const char* label;
    void (*make)(SQLiteDatabase&);
    int version;
    KLibUpgradeStepFunction last;
    std::vector<std::string> logRows;
  };
  const std::vector<Case> cases = {
      {"same schema, step fails", UpgradeFixtureMake2605, 2605, ConvertTestStepFails,
       {"UpdateDatabaseVersionX:2605:2610:1", "Change:2605:2610:1", "Echoue:2605:2610:2"}},
      {"same schema, step raises", UpgradeFixtureMake2605, 2605, ConvertTestStepThrows,
       {"UpdateDatabaseVersionX:2605:2610:1", "Change:2605:2610:1"}},
      {"schema repaired, step fails", UpgradeFixtureMake2602, 2602, ConvertTestStepFails,
       {"BeforeCreateTableLiensIndividuNom:2602:2610:1", "BeforeCreateTableLiensAlternateNameNom:2602:2610:1",
        "UpdateDatabaseVersionX:2602:2610:1", "Change:2602:2610:1", "Echoue:2602:2610:2"}},
      {"schema repaired, step raises", UpgradeFixtureMake2602, 2602, ConvertTestStepThrows,
       {"BeforeCreateTableLiensIndividuNom:2602:2610:1", "BeforeCreateTableLiensAlternateNameNom:2602:2610:1",
        "UpdateDatabaseVersionX:2602:2610:1", "Change:2602:2610:1"}},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto connection = NewFile("failing" + std::to_string(run++) + ".kelvora");
    c.make(*connection);
    connection->RefreshDatabaseVersion();
    const auto data = UpgradeFixtureUserData(*connection);
    const auto schema = UpgradeFixtureSchema(*connection);
    const bool dateUpdate = connection->IsModificationDateUpdateEnabled();

    KLibUpgradeStepTable steps;
    KLibUpgradeStepRegistrar s1(steps, UpdateDatabaseVersionX, "UpdateDatabaseVersionX");
    KLibUpgradeStepRegistrar s2(steps, ConvertTestStepChangesData, "Change");
    KLibUpgradeStepRegistrar s3(steps, c.last, "Echoue");
    EXPECT_FALSE(connection->ConvertDatabaseToLastVersionWithSteps(GetBeforeCreateTableSteps(), &steps));

    EXPECT_EQ(UpgradeFixtureUserData(*connection), data);
    EXPECT_EQ(UpgradeFixtureSchema(*connection), schema);
    EXPECT_EQ(connection->GetRecordedDatabaseVersion(), c.version);
    EXPECT_EQ(UpgradeFixtureLogRows(*connection), c.logRows);
    EXPECT_EQ(connection->IsModificationDateUpdateEnabled(), dateUpdate);
    EXPECT_EQ(QueryInt(*connection, "PRAGMA foreign_keys"), 1);
    // The connection goes on working on the file.
    SQLiteStatement(connection.get()).SqlStatement("UPDATE Notes SET Note = 'encore' WHERE CodeID = 1");
    EXPECT_EQ(QueryText(*connection, "SELECT Note FROM Notes WHERE CodeID = 1"), "encore");
    connection->CloseDatabase();
  }
}

TEST_F(KLibDatabaseFilerConvertTest, CurrentFileWithAlteredTriggerAndMissingIndexIsRepaired) {
  auto connection = NewFile("altered.kelvora");
  const auto data = UpgradeFixtureUserData(*connection);
  const auto schema = UpgradeFixtureSchema(*connection);
  const std::string trigger =
      QueryText(*connection, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'Compute%' LIMIT 1");
  ASSERT_NE(trigger, "<none>");
  UpgradeFixtureExec(*connection, "DROP TRIGGER \"" + trigger + "\";"
                                  "CREATE TRIGGER \"" + trigger + "\" AFTER INSERT ON Notes BEGIN SELECT 1; END;"
                                  "DROP INDEX LiensIndividuNom_XrefNom;");
  EXPECT_TRUE(connection->ConvertDatabaseToLastVersion());
  EXPECT_EQ(UpgradeFixtureSchema(*connection), schema);
  EXPECT_EQ(UpgradeFixtureUserData(*connection), data);
  EXPECT_EQ(UpgradeFixtureLogRows(*connection), std::vector<std::string>{"UpdateDatabaseVersionX:2610:2610:1"});
  EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(connection.get()));
  connection->CloseDatabase();
}
