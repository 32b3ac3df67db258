#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "../database/DatabaseTestSupport.h"
#include "database/KLibUpgradeStep.h"
#include "upgrade/KLibLastVersionSteps.h"

// A family file taken back to the shape of version 2602: surnames still in the XrefNom columns
// of Individus and AlternateNames, with the index that the older schema had on them.
class UpgradeStepsBeforeRebuildTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    // As during a conversion: the modification dates are not stamped by triggers.
    Db()->DisableDateMajTriggers();
    Exec("ALTER TABLE Individus ADD COLUMN XrefNom INTEGER");
    Exec("ALTER TABLE AlternateNames ADD COLUMN XrefNom INTEGER");
    Exec("CREATE INDEX Individus_XrefNom_NomTri_PrenomsUCD ON Individus ( XrefNom, NomTri, PrenomsUCD )");
    Exec("UPDATE Informations SET Value = 2602 WHERE Key = 'DatabaseVersion'");
    Exec("INSERT INTO Individus ( CodeID, DateCreation, DateModification, XrefNom ) VALUES ( 1, '2020-01-02 "
         "03:04:05', '2020-02-03 04:05:06', 7 )");
    Exec("INSERT INTO Individus ( CodeID, DateCreation, DateModification, XrefNom ) VALUES ( 2, '2020-01-02 "
         "03:04:05', '2020-01-02 03:04:05', NULL )");
    Exec("INSERT INTO Individus ( CodeID, DateCreation, DateModification, XrefNom ) VALUES ( 3, 'datetime(''now'')', "
         "'2020-01-02 03:04:05', 8 )");
    Exec("INSERT INTO AlternateNames ( CodeID, DateCreation, DateModification, XrefIndividu, XrefNom ) VALUES ( 20, "
         "'2021-01-01 00:00:00', '2021-01-02 00:00:00', 1, 9 )");
    Exec("INSERT INTO AlternateNames ( CodeID, DateCreation, DateModification, XrefIndividu, XrefNom ) VALUES ( 21, "
         "'2021-01-01 00:00:00', '2021-01-02 00:00:00', 2, NULL )");
  }
  bool Run(KLibUpgradeStepFunction step, int fromVersion, bool& applied) {
    applied = false;
    return step(Db(), fromVersion, 2610, nullptr, nullptr, applied);
  }
  bool IndexHere(const std::string& name) {
    return Int("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name + "'") == 1;
  }
};

TEST_F(UpgradeStepsBeforeRebuildTest, GatesFollowTheVersionsOfTheirLinkTables) {
  struct Case {
    int version;
    bool persons;
    bool alternateNames;
  };
  const Case cases[] = {{2602, true, true}, {2603, false, true}, {2604, false, true}, {2605, false, false},
                        {2610, false, false}};
  for (const auto& c : cases) {
    Exec("DROP TABLE IF EXISTS tmpLiensIndividuNom");
    Exec("DROP TABLE IF EXISTS tmpLiensAltNamesNom");
    bool applied = !c.persons;
    EXPECT_TRUE(Run(BeforeCreateTableLiensIndividuNom, c.version, applied)) << c.version;
    EXPECT_EQ(applied, c.persons) << c.version;
    EXPECT_EQ(TableHere("tmpLiensIndividuNom"), c.persons) << c.version;
    applied = !c.alternateNames;
    EXPECT_TRUE(Run(BeforeCreateTableLiensAlternateNameNom, c.version, applied)) << c.version;
    EXPECT_EQ(applied, c.alternateNames) << c.version;
    EXPECT_EQ(TableHere("tmpLiensAltNamesNom"), c.alternateNames) << c.version;
  }
}

TEST_F(UpgradeStepsBeforeRebuildTest, PersonSurnamesAreCopiedWithDatedTimestamps) {
  bool applied = false;
  ASSERT_TRUE(Run(BeforeCreateTableLiensIndividuNom, 2602, applied));
  EXPECT_TRUE(applied);
  EXPECT_FALSE(IndexHere("Individus_XrefNom_NomTri_PrenomsUCD"));
  EXPECT_EQ(Int("SELECT count(*) FROM tmpLiensIndividuNom"), 3);
  EXPECT_EQ(Int("SELECT XrefNom FROM tmpLiensIndividuNom WHERE XrefIndividu = 1"), 7);
  EXPECT_EQ(Text("SELECT DateCreation FROM tmpLiensIndividuNom WHERE XrefIndividu = 1"), "2020-01-02 03:04:05");
  EXPECT_EQ(Text("SELECT DateModification FROM tmpLiensIndividuNom WHERE XrefIndividu = 1"), "2020-02-03 04:05:06");
  // A person without surname keeps its row, with NULL.
  EXPECT_EQ(Int("SELECT XrefNom IS NULL FROM tmpLiensIndividuNom WHERE XrefIndividu = 2"), 1);
  // A literal expression in a timestamp is copied as the time it stood for.
  const std::string created = Text("SELECT DateCreation FROM tmpLiensIndividuNom WHERE XrefIndividu = 3");
  EXPECT_TRUE(DatabaseTestIsDatetimeText(created)) << created;
}

TEST_F(UpgradeStepsBeforeRebuildTest, AlternateNamesWithSurnameAreCopied) {
  bool applied = false;
  ASSERT_TRUE(Run(BeforeCreateTableLiensAlternateNameNom, 2604, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM tmpLiensAltNamesNom"), 1);
  EXPECT_EQ(Int("SELECT XrefNom FROM tmpLiensAltNamesNom WHERE XrefAlternateName = 20"), 9);
  EXPECT_EQ(Text("SELECT DateModification FROM tmpLiensAltNamesNom WHERE XrefAlternateName = 20"),
            "2021-01-02 00:00:00");
}

TEST_F(UpgradeStepsBeforeRebuildTest, WorkTablesLeftByAFailedConversionAreRefilled) {
  Exec("CREATE TABLE tmpLiensIndividuNom ( DateCreation timestamp, DateModification timestamp, XrefIndividu integer "
       "PRIMARY KEY, XrefNom integer )");
  Exec("INSERT INTO tmpLiensIndividuNom VALUES ( '2000-01-01', '2000-01-01', 99, 99 )");
  Exec("CREATE TABLE tmpLiensAltNamesNom ( DateCreation timestamp, DateModification timestamp, XrefAlternateName "
       "integer PRIMARY KEY, XrefNom integer )");
  Exec("INSERT INTO tmpLiensAltNamesNom VALUES ( '2000-01-01', '2000-01-01', 99, 99 )");
  bool applied = false;
  ASSERT_TRUE(Run(BeforeCreateTableLiensIndividuNom, 2602, applied));
  ASSERT_TRUE(Run(BeforeCreateTableLiensAlternateNameNom, 2602, applied));
  EXPECT_EQ(Int("SELECT count(*) FROM tmpLiensIndividuNom WHERE XrefIndividu = 99"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM tmpLiensIndividuNom"), 3);
  EXPECT_EQ(Int("SELECT count(*) FROM tmpLiensAltNamesNom WHERE XrefAlternateName = 99"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM tmpLiensAltNamesNom"), 1);
}

TEST_F(UpgradeStepsBeforeRebuildTest, TablesWithoutTheSurnameColumnFailTheSteps) {
  Exec("DROP INDEX Individus_XrefNom_NomTri_PrenomsUCD");
  Exec("ALTER TABLE Individus DROP COLUMN XrefNom");
  Exec("ALTER TABLE AlternateNames DROP COLUMN XrefNom");
  bool applied = false;
  EXPECT_FALSE(Run(BeforeCreateTableLiensIndividuNom, 2602, applied));
  EXPECT_TRUE(applied);
  EXPECT_FALSE(Run(BeforeCreateTableLiensAlternateNameNom, 2604, applied));
  EXPECT_TRUE(applied);
}
