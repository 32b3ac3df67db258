// The three step tables (names and order), the version gates of the blocking steps, the marker
// steps and the version marker of the table that leads to the last version.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../database/DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibUpgradeStep.h"
#include "upgrade/KLibLastVersionSteps.h"

std::vector<std::string> UpgradeStepTablesTestNames(const KLibUpgradeStepTable* table) {
  std::vector<std::string> names;
  for (const KLibUpgradeStep& step : *table) names.push_back(step.second);
  return names;
}

TEST(KLibUpgradeStepTablesTest, TablesHoldTheirStepsInOrder) {
  ASSERT_NE(GetLastVersionSteps(), nullptr);
  EXPECT_EQ(UpgradeStepTablesTestNames(GetLastVersionSteps()),
            (std::vector<std::string>{
                "UpdateDatabaseVersionX", "BloqueInf602", "CorrectionLieuxNonGeolocalises", "BloqueInf607",
                "BloqueInf609", "BloqueInf611", "CorrigePrenomUCD_MARIE", "BloqueInf615", "SupprimeUnionMonoFantome",
                "CorrigeDateGedcomAvecPoint", "CheckMissingMainEvents", "CheckChampsCalcules",
                "CorrigeXrefUnionParents", "CorrigeCommentaireDate", "DeleteEventsOfUnionsMono", "CorrigeDatesPG",
                "CorrigeDatesGedcom", "CorrigeUnionsIndices", "ExtractImagesFromNotesV2", "CorrigeNombreUnions",
                "FillSubdivisionXrefLieu", "CorrigeUnions22", "CorrigeDatesGedcom22", "CorrigeNoteFullText22",
                "RepareIndividusFromD20toR22", "CorrigeDateGedcomMoisMinuscule", "RebuildTrigger807",
                "SupprimeElementsObsoletes", "CorrigeIntegriteSubdivisions", "VerifieDatesGedcomRespectNorme",
                "VerifieLesUnionsV24", "Block25Before2504", "AddDefaultEtiquettes",
                "CorrigeJourAnneePourDateNonGregorienne", "CorrigeAgeActeNaissance", "AfterCreateTableLiensIndividuNom",
                "EscapeNamesWithSlash", "AfterCreateTableLiensAlternateNameNom", "AfterCreateTableLiensIndividuParents",
                "AddNomsAndNomsUCDToIndividus"}));
  EXPECT_EQ(UpgradeStepTablesTestNames(GetBeforeCreateTableSteps()),
            (std::vector<std::string>{"BeforeCreateTableLiensIndividuNom", "BeforeCreateTableLiensAlternateNameNom"}));
  EXPECT_EQ(UpgradeStepTablesTestNames(GetRepairFileIntegritySteps()),
            (std::vector<std::string>{"DuplicateIDInvidusUnions", "RemoveAnsiChar", "DatabaseIntegrity",
                                      "DatabaseRepairIntegrity",
                                      "ReplaceFrenchRevolutionaryCalendarYearsWithNumbers"}));
  // Each entry calls the function of its name.
  const KLibUpgradeStepTable& last = *GetLastVersionSteps();
  EXPECT_EQ(last.front().first, &UpdateDatabaseVersionX);
  EXPECT_EQ(last[26].first, &RebuildTrigger807);
  EXPECT_EQ(last.back().first, &AddNomsAndNomsUCDToIndividus);
  EXPECT_EQ(GetBeforeCreateTableSteps()->front().first, &BeforeCreateTableLiensIndividuNom);
  EXPECT_EQ(GetRepairFileIntegritySteps()->at(3).first, &DatabaseRepairIntegrity);
}

// The first blocking step of the table that stops a walk from the version ("" when none does).
std::string UpgradeStepTablesTestFirstBlock(int fromVersion) {
  const KLibUpgradeStepFunction blocking[] = {BloqueInf602, BloqueInf607, BloqueInf609,
                                              BloqueInf611, BloqueInf615, Block25Before2504};
  const char* names[] = {"BloqueInf602", "BloqueInf607", "BloqueInf609", "BloqueInf611", "BloqueInf615",
                         "Block25Before2504"};
  for (int i = 0; i < 6; ++i) {
    bool applied = false;
    const bool passes = blocking[i](nullptr, fromVersion, 2610, nullptr, nullptr, applied);
    EXPECT_FALSE(applied) << names[i];
    if (!passes) return names[i];
  }
  return "";
}

TEST(KLibUpgradeStepTablesTest, BlockingStepsLetThroughOnlyTheVersionsTheyAllow) {
  struct Case {
    int from;
    const char* block;
  };
  const std::vector<Case> cases = {
      {504, "BloqueInf602"}, {601, "BloqueInf602"}, {602, "BloqueInf607"}, {603, ""},
      {604, "BloqueInf607"}, {606, "BloqueInf607"}, {607, "BloqueInf609"}, {609, "BloqueInf609"},
      {610, "BloqueInf611"}, {611, "BloqueInf615"}, {614, "BloqueInf615"}, {615, ""},
      {2499, ""},            {2500, "Block25Before2504"}, {2503, "Block25Before2504"}, {2504, ""},
      {2610, ""}};
  for (const auto& c : cases) EXPECT_EQ(UpgradeStepTablesTestFirstBlock(c.from), c.block) << c.from;
}

TEST(KLibUpgradeStepTablesTest, MarkerStepsChangeNothing) {
  for (int from : {600, 806, 807, 2610}) {
    bool applied = false;
    EXPECT_TRUE(CorrigeDatesGedcom(nullptr, from, 2610, nullptr, nullptr, applied));
    EXPECT_FALSE(applied);
    EXPECT_TRUE(ExtractImagesFromNotesV2(nullptr, from, 2610, nullptr, nullptr, applied));
    EXPECT_FALSE(applied);
    EXPECT_TRUE(RebuildTrigger807(nullptr, from, 2610, nullptr, nullptr, applied));
    EXPECT_EQ(applied, from < 807) << from;
  }
}

class KLibUpgradeStepTablesFileTest : public DatabaseFilerTestBase {};

TEST_F(KLibUpgradeStepTablesFileTest, UpdateDatabaseVersionXRecordsTheTargetVersion) {
  DatabaseFilerTestConnection connection(Session());
  ASSERT_TRUE(connection.CreateDBWithPath(mDir.File("version.kelvora"), ""));
  SQLiteStatement(&connection).SqlStatement("UPDATE Informations SET Value = 2605 WHERE Key = 'DatabaseVersion'");
  connection.RefreshDatabaseVersion();
  ASSERT_EQ(connection.GetRecordedDatabaseVersion(), 2605);
  bool applied = false;
  EXPECT_TRUE(UpdateDatabaseVersionX(&connection, 2605, 2610, nullptr, nullptr, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(QueryInt(connection, "SELECT DatabaseVersion FROM Preferences"), 2610);
  EXPECT_EQ(connection.GetRecordedDatabaseVersion(), 2610);

  // A version that cannot be written fails the walk instead of passing for done.
  SQLiteStatement(&connection)
      .SqlStatement("CREATE TRIGGER RefuseInformations BEFORE UPDATE ON Informations BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                    "CREATE TRIGGER RefuseNewInformations BEFORE INSERT ON Informations BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  applied = false;
  EXPECT_FALSE(UpdateDatabaseVersionX(&connection, 2610, 2611, nullptr, nullptr, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(QueryInt(connection, "SELECT DatabaseVersion FROM Preferences"), 2610);
  connection.CloseDatabase();
}
