#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibTestRecordingProgress.h"
#include "../queries/KLibRequeteTestSupport.h"
#include "../database/DatabaseTestSupport.h"
#include "database/KLibUpgradeStep.h"
#include "dates/KLibDate.h"
#include "session/KLibProgressCallback.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "KLibUpgradeStepGate.h"

// A new family file in memory on which the union steps run directly.
class UpgradeStepsUnionsTest : public KLibRequeteFileTest {
 protected:
  bool Run(KLibUpgradeStepFunction step, int fromVersion, bool& applied, KLibProgressCallback* progress = nullptr) {
    applied = false;
    return step(Db(), fromVersion, 2610, nullptr, progress, applied);
  }
  void Person(int id, const std::string& extraColumns = std::string(), const std::string& extraValues = std::string()) {
    Exec("INSERT INTO Individus ( CodeID, DateCreation, DateModification" + extraColumns +
         " ) VALUES ( " + std::to_string(id) + ", '2020-01-01 00:00:00', '2020-01-01 00:00:00'" + extraValues + " )");
  }
  void Couple(int id, const std::string& epoux, const std::string& epouse) {
    Exec("INSERT INTO Unions ( CodeID, DateCreation, DateModification, XrefEpoux, XrefEpouse ) VALUES ( " +
         std::to_string(id) + ", '2020-01-01 00:00:00', '2020-01-01 00:00:00', " + epoux + ", " + epouse + " )");
  }
  // A damaged file: foreign keys off while the statement runs.
  void ExecUnchecked(const std::string& sql) {
    Exec("PRAGMA foreign_keys = OFF");
    Exec(sql);
    Exec("PRAGMA foreign_keys = ON");
  }
  // Every later write to the table fails.
  void BreakWritesOf(const std::string& table) {
    Exec("CREATE TEMP TRIGGER UpgradeStepsUnionsBreakUpdate BEFORE UPDATE ON " + table +
         " BEGIN SELECT RAISE(ABORT, 'broken'); END");
    Exec("CREATE TEMP TRIGGER UpgradeStepsUnionsBreakDelete BEFORE DELETE ON " + table +
         " BEGIN SELECT RAISE(ABORT, 'broken'); END");
    Exec("CREATE TEMP TRIGGER UpgradeStepsUnionsBreakInsert BEFORE INSERT ON " + table +
         " BEGIN SELECT RAISE(ABORT, 'broken'); END");
  }
};

TEST_F(UpgradeStepsUnionsTest, GatesRunBelowTheirBoundOnly) {
  const KLibUpgradeStepGate gates[] = {
      {SupprimeUnionMonoFantome, "SupprimeUnionMonoFantome", 617},
      {CheckMissingMainEvents, "CheckMissingMainEvents", 625},
      {CheckChampsCalcules, "CheckChampsCalcules", 703},
      {CorrigeXrefUnionParents, "CorrigeXrefUnionParents", 706},
      {DeleteEventsOfUnionsMono, "DeleteEventsOfUnionsMono", 708},
      {CorrigeUnionsIndices, "CorrigeUnionsIndices", 711},
      {CorrigeNombreUnions, "CorrigeNombreUnions", 713},
      {CorrigeUnions22, "CorrigeUnions22", 803},
      {RepareIndividusFromD20toR22, "RepareIndividusFromD20toR22", 805},
      {VerifieLesUnionsV24, "VerifieLesUnionsV24", 2401},
      {AfterCreateTableLiensIndividuParents, "AfterCreateTableLiensIndividuParents", 2606},
  };
  for (const auto& gate : gates) {
    bool applied = true;
    EXPECT_TRUE(Run(gate.step, gate.bound, applied)) << gate.name;
    EXPECT_FALSE(applied) << gate.name;
    EXPECT_TRUE(Run(gate.step, gate.bound + 500, applied)) << gate.name;
    EXPECT_FALSE(applied) << gate.name;
    EXPECT_TRUE(Run(gate.step, gate.bound - 1, applied)) << gate.name;
    EXPECT_TRUE(applied) << gate.name;
  }
}

TEST_F(UpgradeStepsUnionsTest, GatedStepChangesNothing) {
  Person(1, ", NombreUnions", ", 4");
  Person(2, ", SansPosterite", ", 1");
  Person(3, ", XrefPere", ", 2");
  bool applied = false;
  EXPECT_TRUE(Run(CorrigeNombreUnions, 713, applied));
  EXPECT_TRUE(Run(RepareIndividusFromD20toR22, 805, applied));
  EXPECT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = 1"), 4);
  EXPECT_EQ(Int("SELECT SansPosterite FROM Individus WHERE CodeID = 2"), 1);
}

TEST_F(UpgradeStepsUnionsTest, HalfEmptyUnionGoesUnlessItIsAParentsUnion) {
  Person(1);
  Person(2);
  Person(3);
  Couple(10, "1", "NULL");  // one spouse, no child: goes
  Couple(11, "2", "NULL");  // parents' union of person 3
  Couple(12, "NULL", "3");  // parents' union of person 1 in the link table only
  Exec("UPDATE Individus SET XrefUnionParents = 11, XrefPere = 2 WHERE CodeID = 3");
  Exec("INSERT INTO LiensIndividuParents ( DateCreation, DateModification, XrefIndividu, XrefUnionParents ) VALUES "
       "( '2020-01-01', '2020-01-01', 1, 12 )");
  bool applied = false;
  EXPECT_TRUE(Run(SupprimeUnionMonoFantome, 616, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = 10"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = 11"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = 12"), 1);
}

TEST_F(UpgradeStepsUnionsTest, EventsOfHalfEmptyUnionsGoExceptThoseOfAParentsUnion) {
  Person(1);
  Person(2);
  Person(3);
  Couple(10, "1", "NULL");
  Couple(11, "2", "NULL");
  Exec("UPDATE Individus SET XrefUnionParents = 11, XrefPere = 2 WHERE CodeID = 3");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefUnionProprio, DateGed ) VALUES ( 100, 59, 10, '1900' )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefUnionProprio, DateGed ) VALUES ( 101, 59, 11, '1901' )");
  bool applied = false;
  EXPECT_TRUE(Run(DeleteEventsOfUnionsMono, 707, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = 100"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = 101"), 1);
  EXPECT_EQ(Text("SELECT DateGed FROM Evenements WHERE CodeID = 101"), "1901");
}

TEST_F(UpgradeStepsUnionsTest, RepairStepsAnswerFalseOnADatabaseError) {
  // Unions cannot be changed: every step that repairs couples meets the failure.
  Person(1);
  Couple(10, "1", "NULL");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefUnionProprio ) VALUES ( 100, 59, 10 )");
  BreakWritesOf("Unions");
  Exec("CREATE TEMP TRIGGER UpgradeStepsUnionsBreakEvents BEFORE DELETE ON Evenements BEGIN SELECT RAISE(ABORT, "
       "'broken'); END");
  const KLibUpgradeStepGate steps[] = {
      {SupprimeUnionMonoFantome, "SupprimeUnionMonoFantome", 617},
      {CorrigeXrefUnionParents, "CorrigeXrefUnionParents", 706},
      {DeleteEventsOfUnionsMono, "DeleteEventsOfUnionsMono", 708},
      {CorrigeUnionsIndices, "CorrigeUnionsIndices", 711},
      {CorrigeUnions22, "CorrigeUnions22", 803},
      {VerifieLesUnionsV24, "VerifieLesUnionsV24", 2401},
  };
  for (const auto& step : steps) {
    bool applied = false;
    EXPECT_FALSE(Run(step.step, step.bound - 1, applied)) << step.name;
    EXPECT_TRUE(applied) << step.name;
  }
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements"), 1);
}

TEST_F(UpgradeStepsUnionsTest, CountersStepAnswersFalseOnADatabaseError) {
  Person(1, ", NombreUnions", ", 3");
  BreakWritesOf("Individus");
  bool applied = false;
  EXPECT_FALSE(Run(CheckChampsCalcules, 702, applied));
  EXPECT_TRUE(applied);
}

TEST_F(UpgradeStepsUnionsTest, MainEventCheckRewritesEventsOfOwnersWithoutMainEvent) {
  KLibSession* session = mTestSession.GetSession();
  ASSERT_FALSE(KLibDate(session, "hello world").IsValid());
  ASSERT_TRUE(KLibDate(session, "1900").IsValid());
  Person(1);
  Person(2);
  Couple(10, "1", "2");
  // Sort keys left at 0: a save computes them again from the date text.
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio, DateGed, DateTri ) VALUES ( 100, 4, 1, "
       "'1900', 0.0 )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio, DateGed, DateTri ) VALUES ( 101, 6, 1, "
       "'hello world', 0.0 )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefUnionProprio, DateGed, DateTri ) VALUES ( 102, 59, 10, "
       "'1920', 0.0 )");
  // Person 2 has a main birth: its birth is not rewritten.
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio, DateGed, DateTri ) VALUES ( 103, 4, 2, "
       "'1901', 0.0 )");
  Exec("UPDATE Individus SET XrefMainEventNaissance = 103 WHERE CodeID = 2");
  bool applied = false;
  EXPECT_TRUE(Run(CheckMissingMainEvents, 624, applied));
  EXPECT_TRUE(applied);
  EXPECT_NE(Int("SELECT DateTri != 0.0 FROM Evenements WHERE CodeID = 100"), 0);
  EXPECT_NE(Int("SELECT DateTri != 0.0 FROM Evenements WHERE CodeID = 102"), 0);
  EXPECT_EQ(Int("SELECT DateTri != 0.0 FROM Evenements WHERE CodeID = 103"), 0);
  // A date text that does not read as a date is never emptied.
  EXPECT_EQ(Text("SELECT DateGed FROM Evenements WHERE CodeID = 101"), "hello world");
}

TEST_F(UpgradeStepsUnionsTest, MainEventCheckAnswersFalseWhenAnEventCannotBeWritten) {
  Person(1);
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio, DateGed ) VALUES ( 100, 4, 1, '1900' )");
  BreakWritesOf("Evenements");
  bool applied = false;
  EXPECT_FALSE(Run(CheckMissingMainEvents, 624, applied));
  EXPECT_TRUE(applied);
}

TEST_F(UpgradeStepsUnionsTest, UnionCountsOnlyCouplesWithBothSpouses) {
  Person(1);
  Person(2);
  Person(3);
  Person(4);
  Couple(10, "1", "2");
  Couple(11, "1", "NULL");
  Couple(12, "NULL", "3");
  Exec("UPDATE Individus SET NombreUnions = 5 WHERE CodeID IN (1, 3, 4)");
  Exec("UPDATE Individus SET NombreUnions = 1 WHERE CodeID = 2");
  bool applied = false;
  EXPECT_TRUE(Run(CorrigeNombreUnions, 712, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = 1"), 1);
  EXPECT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = 2"), 1);
  EXPECT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = 3"), 0);
  EXPECT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = 4"), 0);
}

TEST_F(UpgradeStepsUnionsTest, UnionCountReportsEveryFiftiethRowAndFailsOnADatabaseError) {
  for (int id = 1; id <= 120; ++id) Person(id, ", NombreUnions", ", 2");
  KLibTestRecordingProgress progress;
  bool applied = false;
  EXPECT_TRUE(Run(CorrigeNombreUnions, 712, applied, &progress));
  ASSERT_EQ(progress.texts.size(), 2u);
  EXPECT_EQ(progress.texts[0], "Updating unions (50)");
  EXPECT_EQ(progress.texts[1], "Updating unions (100)");
  EXPECT_EQ(progress.values[1], 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE NombreUnions != 0"), 0);

  Exec("UPDATE Individus SET NombreUnions = 2 WHERE CodeID = 1");
  BreakWritesOf("Individus");
  EXPECT_FALSE(Run(CorrigeNombreUnions, 712, applied));
  EXPECT_TRUE(applied);
}

TEST_F(UpgradeStepsUnionsTest, PersonFlagsThatContradictTheLinksAreCleared) {
  Person(1, ", SansPosterite, Sexe", ", 1, 109");  // father of 3 and 4
  Person(2, ", SansPosterite, Sexe", ", 1, 102");  // mother of 3
  Person(5, ", SansPosterite", ", 1");             // no child: keeps the flag
  Couple(10, "1", "2");
  Person(3, ", XrefPere, XrefMere, XrefUnionParents, PereIntrouvable, SansPosterite", ", 1, 2, 10, 1, 1");
  Person(4, ", XrefPere, MereIntrouvable", ", 1, 1");
  Person(6, ", MereIntrouvable", ", 1");  // no mother recorded: keeps the flag
  Couple(11, "5", "NULL");
  Person(7, ", XrefUnionParents", ", 11");  // a parents' union without parents
  bool applied = false;
  EXPECT_TRUE(Run(RepareIndividusFromD20toR22, 804, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT SansPosterite FROM Individus WHERE CodeID = 1"), 0);
  EXPECT_EQ(Int("SELECT SansPosterite FROM Individus WHERE CodeID = 2"), 0);
  EXPECT_EQ(Int("SELECT SansPosterite FROM Individus WHERE CodeID = 3"), 1);
  EXPECT_EQ(Int("SELECT SansPosterite FROM Individus WHERE CodeID = 5"), 1);
  EXPECT_EQ(Int("SELECT PereIntrouvable FROM Individus WHERE CodeID = 3"), 0);
  EXPECT_EQ(Int("SELECT MereIntrouvable FROM Individus WHERE CodeID = 4"), 1);
  EXPECT_EQ(Int("SELECT MereIntrouvable FROM Individus WHERE CodeID = 6"), 1);
  EXPECT_EQ(Int("SELECT XrefUnionParents IS NULL FROM Individus WHERE CodeID = 7"), 1);
  EXPECT_EQ(Int("SELECT XrefUnionParents FROM Individus WHERE CodeID = 3"), 10);
}

TEST_F(UpgradeStepsUnionsTest, PersonFlagRepairFailsWithoutBeingRecorded) {
  Person(1, ", SansPosterite", ", 1");
  Person(2, ", XrefPere", ", 1");
  BreakWritesOf("Individus");
  bool applied = false;
  EXPECT_FALSE(Run(RepareIndividusFromD20toR22, 804, applied));
  EXPECT_FALSE(applied);
  EXPECT_EQ(Int("SELECT SansPosterite FROM Individus WHERE CodeID = 1"), 1);
}

TEST_F(UpgradeStepsUnionsTest, ParentsLinksAreMadeOncePerPersonAndABrokenOneIsPassedOver) {
  Person(1);
  Person(2);
  Couple(10, "1", "2");
  Person(3, ", XrefPere, XrefMere, XrefUnionParents", ", 1, 2, 10");
  Person(4, ", XrefPere, XrefMere, XrefUnionParents", ", 1, 2, 10");
  // Person 5 names a union that no longer exists: its link cannot be written.
  ExecUnchecked("INSERT INTO Individus ( CodeID, XrefUnionParents ) VALUES ( 5, 99 )");
  // Person 4 already has its link.
  Exec("INSERT INTO LiensIndividuParents ( DateCreation, DateModification, XrefIndividu, XrefUnionParents ) VALUES "
       "( '2020-01-01 00:00:00', '2020-01-01 00:00:00', 4, 10 )");
  bool applied = false;
  EXPECT_TRUE(Run(AfterCreateTableLiensIndividuParents, 2605, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents WHERE XrefIndividu = 3 AND XrefUnionParents = 10"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents WHERE XrefIndividu = 4"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents WHERE XrefIndividu = 5"), 0);
  EXPECT_TRUE(DatabaseTestIsDatetimeText(Text("SELECT DateCreation FROM LiensIndividuParents WHERE XrefIndividu = 3")));
  EXPECT_TRUE(
      DatabaseTestIsDatetimeText(Text("SELECT DateModification FROM LiensIndividuParents WHERE XrefIndividu = 3")));
}

TEST_F(UpgradeStepsUnionsTest, ParentsLinksStepFailsWhenThePersonsCannotBeRead) {
  ExecUnchecked("ALTER TABLE Individus RENAME COLUMN XrefUnionParents TO XrefUnionParentsOld");
  bool applied = false;
  EXPECT_FALSE(Run(AfterCreateTableLiensIndividuParents, 2605, applied));
  EXPECT_TRUE(applied);
}
