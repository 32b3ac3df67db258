// The file upgrades reach the family connection through what KLibInstallUpgrades installs: a
// file rebuilt from its dump gets its date texts rewritten by the installed repair, and without
// an installation the conversion and the rebuild refuse to run, leaving the file untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../database/DatabaseFilerTestSupport.h"
#include "KLibUpgradeFixtures.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibUpgradeRegistry.h"
#include "upgrade/KLibInstallUpgrades.h"
#include "upgrade/KLibLastVersionSteps.h"

class KLibInstallUpgradesTest : public DatabaseFilerTestBase {
 protected:
  // Whatever a test uninstalled, the next tests run with the upgrades installed.
  void TearDown() override { KLibInstallUpgrades(); }

  // A current family file on disk holding the seed data and an event whose date text is not
  // in the formatter's form.
  std::unique_ptr<DatabaseFilerTestConnection> NewFile(const std::string& name) {
    auto connection = std::make_unique<DatabaseFilerTestConnection>(Session());
    EXPECT_TRUE(connection->CreateDBWithPath(mDir.File(name), ""));
    UpgradeFixtureSeed(*connection);
    UpgradeFixtureExecWithoutDateTriggers(*connection, "UPDATE Evenements SET DateGed = '12 mar 1850' WHERE CodeID = 1");
    return connection;
  }
};

TEST_F(KLibInstallUpgradesTest, InstallationGivesTheConnectionTheUpgradeTablesAndTheRebuildRepair) {
  KLibUpgradeRegistry::Install({});
  ASSERT_FALSE(KLibUpgradeRegistry::IsInstalled());
  KLibInstallUpgrades();
  EXPECT_TRUE(KLibUpgradeRegistry::IsInstalled());
  EXPECT_EQ(KLibUpgradeRegistry::GetBeforeCreateTableSteps(), GetBeforeCreateTableSteps());
  EXPECT_EQ(KLibUpgradeRegistry::GetLastVersionSteps(), GetLastVersionSteps());

  // The rebuild ends with the installed repair of the date texts.
  auto connection = NewFile("rebuilt.kelvora");
  ASSERT_TRUE(connection->RebuildFileFromDump(nullptr));
  EXPECT_EQ(QueryText(*connection, "SELECT DateGed FROM Evenements WHERE CodeID = 1"), "12 MAR 1850");
  connection->CloseDatabase();
}

TEST_F(KLibInstallUpgradesTest, WithoutInstallationConversionAndRebuildRaiseAndLeaveTheFileAlone) {
  auto connection = NewFile("untouched.kelvora");
  UpgradeFixtureMake2605(*connection);
  connection->RefreshDatabaseVersion();
  const auto data = UpgradeFixtureUserData(*connection);
  const auto schema = UpgradeFixtureSchema(*connection);
  const std::string path = connection->GetDatabasePathInPackage();

  KLibUpgradeRegistry::Install({});
  EXPECT_THROW(static_cast<void>(connection->ConvertDatabaseToLastVersion()), std::logic_error);
  EXPECT_THROW(static_cast<void>(connection->RebuildFileFromDump(nullptr)), std::logic_error);

  EXPECT_EQ(connection->GetRecordedDatabaseVersion(), 2605);
  EXPECT_EQ(QueryInt(*connection, "SELECT DatabaseVersion FROM Preferences"), 2605);
  EXPECT_TRUE(UpgradeFixtureLogRows(*connection).empty());
  EXPECT_EQ(UpgradeFixtureUserData(*connection), data);
  EXPECT_EQ(UpgradeFixtureSchema(*connection), schema);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(connection->GetDatabasePathInPackage(), path);
  connection->CloseDatabase();
}

TEST_F(KLibInstallUpgradesTest, EachMissingPieceStopsTheWorkThatNeedsIt) {
  struct Case {
    const char* missing;
    void (*remove)(KLibUpgradeRegistry::Installation&);
    bool conversionRaises;
    bool rebuildRaises;
  };
  const std::vector<Case> cases = {
      {"steps before the rebuild", [](KLibUpgradeRegistry::Installation& i) { i.beforeCreateTableSteps = nullptr; },
       true, false},
      {"steps to the last version", [](KLibUpgradeRegistry::Installation& i) { i.lastVersionSteps = nullptr; }, true,
       false},
      {"repair of a rebuilt file", [](KLibUpgradeRegistry::Installation& i) { i.repairRebuiltFile = nullptr; }, false,
       true},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    KLibInstallUpgrades();
    KLibUpgradeRegistry::Installation installation;
    installation.beforeCreateTableSteps = KLibUpgradeRegistry::GetBeforeCreateTableSteps();
    installation.lastVersionSteps = KLibUpgradeRegistry::GetLastVersionSteps();
    installation.repairRebuiltFile = KLibUpgradeRegistry::GetRebuiltFileRepair();
    c.remove(installation);
    KLibUpgradeRegistry::Install(installation);
    EXPECT_FALSE(KLibUpgradeRegistry::IsInstalled());

    auto connection = NewFile("partial" + std::to_string(run++) + ".kelvora");
    if (c.conversionRaises) {
      EXPECT_THROW(static_cast<void>(connection->ConvertDatabaseToLastVersion()), std::logic_error);
    } else {
      EXPECT_TRUE(connection->ConvertDatabaseToLastVersion());
    }
    if (c.rebuildRaises) {
      EXPECT_THROW(static_cast<void>(connection->RebuildFileFromDump(nullptr)), std::logic_error);
      EXPECT_EQ(QueryText(*connection, "SELECT DateGed FROM Evenements WHERE CodeID = 1"), "12 mar 1850");
    } else {
      EXPECT_TRUE(connection->RebuildFileFromDump(nullptr));
      EXPECT_EQ(QueryText(*connection, "SELECT DateGed FROM Evenements WHERE CodeID = 1"), "12 MAR 1850");
    }
    connection->CloseDatabase();
  }
}
