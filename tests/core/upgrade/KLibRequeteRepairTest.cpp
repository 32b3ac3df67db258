// Repairs of couples, parents, main marriage events and derived sort values, on small family
// files in memory with damage seeded in plain SQL.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibTestRecordingProgress.h"
#include "../queries/KLibRequeteTestSupport.h"
#include "session/KLibProgressCallback.h"
#include "sqlite/SQLiteException.h"
#include "upgrade/KLibRequeteRepair.h"

// Seeds persons, unions and events with chosen identifiers.
class KLibRequeteRepairFixture : public KLibRequeteFileTest {
 protected:
  static std::string Ref(int id) { return id > 0 ? std::to_string(id) : "NULL"; }
  void Person(int id, int pere = 0, int mere = 0, int unionParents = 0) {
    Exec("INSERT INTO Individus ( CodeID, XrefPere, XrefMere, XrefUnionParents ) VALUES ( " + std::to_string(id) +
         ", " + Ref(pere) + ", " + Ref(mere) + ", " + Ref(unionParents) + " )");
  }
  void Couple(int id, int epoux, int epouse) {
    Exec("INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse ) VALUES ( " + std::to_string(id) + ", " + Ref(epoux) +
         ", " + Ref(epouse) + " )");
  }
  void UnionEvent(int id, int owner, int type, double dateTri = 0.0) {
    Exec("INSERT INTO Evenements ( CodeID, EventType, XrefUnionProprio, DateTri ) VALUES ( " + std::to_string(id) +
         ", " + std::to_string(type) + ", " + Ref(owner) + ", " + std::to_string(dateTri) + " )");
  }
  int UnionParents(int person) {
    return Int("SELECT ifnull(XrefUnionParents, 0) FROM Individus WHERE CodeID = " + std::to_string(person));
  }
  bool UnionHere(int id) { return Int("SELECT count(*) FROM Unions WHERE CodeID = " + std::to_string(id)) == 1; }
  void ForeignKeys(bool on) { Exec(on ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF"); }
};

TEST_F(KLibRequeteRepairFixture, RepairAllMendsCouplesAndKeepsParentsUnionsWithTheirEvents) {
  Person(1);
  Person(2);
  Person(3);
  Couple(10, 1, 2);
  Couple(11, 0, 3);  // half-empty, the parents' union of person 5: kept with its event
  Couple(12, 0, 1);  // half-empty, nobody's parents: deleted
  Couple(13, 0, 0);  // no partner: deleted
  UnionEvent(100, 11, 61);
  Person(4, 1, 2);       // parents without a union: gets union 10
  Person(5, 0, 3, 11);   // mother only
  Person(6, 1, 2, 13);   // points to the empty union: given union 10 again
  Person(7, 0, 0, 10);   // no parents: its parents' union is cleared
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.RepairAll(nullptr));
  EXPECT_FALSE(UnionHere(12));
  EXPECT_FALSE(UnionHere(13));
  EXPECT_TRUE(UnionHere(11));
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = 100"), 1);
  EXPECT_EQ(UnionParents(4), 10);
  EXPECT_EQ(UnionParents(5), 11);
  EXPECT_EQ(UnionParents(6), 10);
  EXPECT_EQ(UnionParents(7), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 2);
}

TEST_F(KLibRequeteRepairFixture, DeleteEventsOfHalfEmptyUnionsSparesParentsUnions) {
  Person(1);
  Person(2);
  Couple(10, 1, 0);  // nobody's parents: its events go
  Couple(11, 0, 2);  // parents' union of person 3 in Individus
  Couple(12, 1, 0);  // parents' union of person 4 through a parent link only
  UnionEvent(100, 10, 61);
  UnionEvent(101, 11, 61);
  UnionEvent(102, 12, 68);
  Person(3, 0, 2, 11);
  Person(4);
  Exec("INSERT INTO LiensIndividuParents ( XrefIndividu, XrefUnionParents ) VALUES ( 4, 12 )");
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.DeleteEventsOfHalfEmptyUnions());
  EXPECT_EQ(Text("SELECT group_concat(CodeID) FROM ( SELECT CodeID FROM Evenements ORDER BY CodeID )"), "101,102");
}

TEST_F(KLibRequeteRepairFixture, RebuildIndividusUnionsAddsOnlyTheRowsOfUnionsWithout) {
  Person(1);
  Person(2);
  Person(3);
  Couple(10, 1, 2);
  Couple(11, 1, 3);
  Couple(12, 0, 3);
  Exec("DELETE FROM IndividusUnions WHERE XrefUnion = 10 AND XrefIndividu = 2");  // one row left
  Exec("DELETE FROM IndividusUnions WHERE XrefUnion IN ( 11, 12 )");
  ForeignKeys(false);
  Exec("INSERT INTO IndividusUnions ( XrefIndividu, XrefUnion ) VALUES ( 2, NULL )");  // a stray row
  ForeignKeys(true);
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.RebuildIndividusUnions());
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusUnions WHERE XrefUnion = 10"), 1);
  EXPECT_EQ(Text("SELECT group_concat(XrefIndividu) FROM ( SELECT XrefIndividu FROM IndividusUnions WHERE XrefUnion = "
                 "11 ORDER BY XrefIndividu )"),
            "1,3");
  EXPECT_EQ(Text("SELECT group_concat(XrefIndividu) FROM IndividusUnions WHERE XrefUnion = 12"), "3");
}

TEST_F(KLibRequeteRepairFixture, LinkIndividusToParentsUnionFindsOrCreatesTheCouple) {
  Person(1);
  Person(2);
  Person(3);
  Couple(10, 2, 1);      // the couple in the other partner order
  Person(4, 1, 2);       // finds union 10
  Person(5, 1, 3);       // no union: one is created
  Person(6, 6, 2);       // its own father: left unchanged
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.LinkIndividusToParentsUnion(nullptr));
  EXPECT_EQ(UnionParents(4), 10);
  const int created = UnionParents(5);
  ASSERT_GT(created, 10);
  EXPECT_EQ(Int("SELECT XrefEpoux FROM Unions WHERE CodeID = " + std::to_string(created)), 1);
  EXPECT_EQ(Int("SELECT XrefEpouse FROM Unions WHERE CodeID = " + std::to_string(created)), 3);
  EXPECT_EQ(UnionParents(6), 0);
}

TEST_F(KLibRequeteRepairFixture, FixWrongAndMissingUnionParentsReSetTheParents) {
  Person(1);
  Person(2);
  Person(3);
  Couple(10, 1, 2);
  Couple(11, 1, 3);
  Person(4, 1, 2, 11);  // points to the union of another couple
  ForeignKeys(false);
  Person(5, 1, 2, 99);  // points to a union that does not exist
  ForeignKeys(true);
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.FixWrongUnionParents(nullptr));
  EXPECT_EQ(UnionParents(4), 10);
  ASSERT_TRUE(repair.FixMissingUnionParents(nullptr));
  EXPECT_EQ(UnionParents(5), 10);
}

TEST_F(KLibRequeteRepairFixture, MergeDuplicateCouplesMovesEverythingToTheKeptUnion) {
  Person(1);
  Person(2);
  Couple(10, 1, 2);
  Couple(11, 1, 2);
  Couple(12, 1, 2);
  Person(3, 1, 2, 11);
  Person(4, 1, 2, 12);
  Person(5);
  Exec("INSERT INTO LiensIndividuParents ( XrefIndividu, XrefUnionParents ) VALUES ( 5, 12 )");
  UnionEvent(100, 10, 61, 1000.0);
  UnionEvent(101, 11, 68, 2000.0);
  UnionEvent(102, 12, 59);
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 50, 'note of a duplicate' )");
  Exec("UPDATE Unions SET XrefNote = 50 WHERE CodeID = 12");
  Exec("INSERT INTO Medias ( CodeID ) VALUES ( 60 )");
  Exec("INSERT INTO Medias ( CodeID ) VALUES ( 61 )");
  Exec("INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion, MediaPrincipal, Ordre ) VALUES ( 60, 10, 1, 0 )");
  Exec("INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion, MediaPrincipal, Ordre ) VALUES ( 60, 11, 1, 0 )");
  Exec("INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion, MediaPrincipal, Ordre ) VALUES ( 61, 12, 1, 0 )");
  Exec("INSERT INTO OrdreUnions ( XrefUnion, Ordre ) VALUES ( 11, 3 )");

  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.MergeDuplicateCouples(nullptr));
  const int kept = Int("SELECT CodeID FROM Unions WHERE XrefEpoux = 1 AND XrefEpouse = 2");
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);
  EXPECT_EQ(UnionParents(3), kept);
  EXPECT_EQ(UnionParents(4), kept);
  EXPECT_EQ(Int("SELECT XrefUnionParents FROM LiensIndividuParents WHERE XrefIndividu = 5"), kept);
  // Nothing the user entered goes with the deleted unions.
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefUnionProprio = " + std::to_string(kept)), 3);
  EXPECT_EQ(Int("SELECT ifnull(XrefNote, 0) FROM Unions WHERE CodeID = " + std::to_string(kept)), 50);
  EXPECT_EQ(Text("SELECT group_concat(XrefMedia) FROM ( SELECT XrefMedia FROM LiensMediaUnion ORDER BY XrefMedia )"),
            "60,61");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaUnion WHERE XrefUnion = " + std::to_string(kept)), 2);
  EXPECT_EQ(Int("SELECT sum(MediaPrincipal) FROM LiensMediaUnion"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM OrdreUnions WHERE XrefUnion = " + std::to_string(kept)), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusUnions WHERE XrefUnion = " + std::to_string(kept)), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusUnions"), 2);
}

TEST_F(KLibRequeteRepairFixture, MergeDuplicateCouplesWithAMissingFatherOrNoUnionFound) {
  Person(1);
  Person(2);
  Couple(10, 0, 2);
  Couple(11, 0, 2);
  Person(3, 0, 2, 11);
  Person(4, 0, 0);  // no parents: stays without a parents' union
  Couple(20, 1, 2);
  Couple(21, 1, 2);
  Person(5, 1, 2, 21);
  UnionEvent(100, 21, 61);
  // Without its partner rows the couple's union is not found: the smallest is kept.
  Exec("DELETE FROM IndividusUnions");
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.MergeDuplicateCouples(nullptr));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse = 2"), 1);
  const int keptMother = Int("SELECT CodeID FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse = 2");
  EXPECT_EQ(UnionParents(3), keptMother);
  EXPECT_EQ(UnionParents(4), 0);
  EXPECT_FALSE(UnionHere(21));
  EXPECT_EQ(UnionParents(5), 20);
  EXPECT_EQ(Int("SELECT XrefUnionProprio FROM Evenements WHERE CodeID = 100"), 20);
}

TEST_F(KLibRequeteRepairFixture, SetMissingMainMarriagesPicksTheBestUnionEvent) {
  struct Case {
    std::vector<int> types;  // event types owned, event ids 100 + index
    int expected;            // index of the expected main event, -1 none
  };
  const std::vector<Case> cases = {{{68, 61, 59}, 1}, {{59, 69}, -2}, {{4, 12}, -1}, {{68, 59}, 0}};
  int unionId = 10;
  int eventId = 100;
  std::vector<int> firstEvents;
  for (const Case& c : cases) {
    Couple(unionId, 0, 0);
    firstEvents.push_back(eventId);
    for (int type : c.types) UnionEvent(eventId++, unionId, type);
    ++unionId;
  }
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.SetMissingMainMarriages(nullptr));
  for (size_t i = 0; i < cases.size(); ++i) {
    const int main = Int("SELECT ifnull(XrefMainEventMariage, 0) FROM Unions WHERE CodeID = " + std::to_string(10 + i));
    if (cases[i].expected == -1)
      EXPECT_EQ(main, 0) << i;
    else if (cases[i].expected == -2)
      EXPECT_TRUE(main == firstEvents[i] || main == firstEvents[i] + 1) << i;
    else
      EXPECT_EQ(main, firstEvents[i] + cases[i].expected) << i;
  }
}

TEST_F(KLibRequeteRepairFixture, ResetForeignMainMarriagesClearsEventsOfOtherRecords) {
  Person(1);
  Couple(10, 0, 1);
  Couple(11, 0, 1);
  UnionEvent(100, 10, 61, 5000.0);
  UnionEvent(101, 11, 61, 6000.0);
  Exec("UPDATE Unions SET XrefMainEventMariage = 101, MainEventMariageTri = 6000.0 WHERE CodeID = 10");
  Exec("UPDATE Unions SET XrefMainEventMariage = 101, MainEventMariageTri = 6000.0 WHERE CodeID = 11");
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.ResetForeignMainMarriages(nullptr));
  EXPECT_EQ(Int("SELECT ifnull(XrefMainEventMariage, 0) FROM Unions WHERE CodeID = 10"), 0);
  EXPECT_EQ(Int("SELECT MainEventMariageTri FROM Unions WHERE CodeID = 10"), 0);
  EXPECT_EQ(Int("SELECT XrefMainEventMariage FROM Unions WHERE CodeID = 11"), 101);
}

TEST_F(KLibRequeteRepairFixture, RecomputesAgesAndSortKeys) {
  // Ages at union: husband born at 1000, wife without birth.
  Person(1);
  Person(2);
  Person(3);
  Exec("UPDATE Individus SET MainEventNaissanceTri = 1000.0 WHERE CodeID = 1");
  Couple(10, 1, 2);
  Couple(11, 0, 1);  // a partner missing: not visited
  Exec("UPDATE Unions SET MainEventMariageTri = 9000.0");
  Exec("UPDATE Unions SET AgeUnionEpouxTri = 1.0, AgeUnionEpouseTri = 2.0");
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.RecomputeUnionAges(nullptr));
  EXPECT_EQ(Int("SELECT AgeUnionEpouxTri FROM Unions WHERE CodeID = 10"), 8000);
  EXPECT_EQ(Int("SELECT AgeUnionEpouseTri FROM Unions WHERE CodeID = 10"), 0);
  EXPECT_EQ(Int("SELECT AgeUnionEpouseTri FROM Unions WHERE CodeID = 11"), 2);

  // Birth and death keys: person 3's death event moved to 50000, its birth event undated.
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio, DateTri ) VALUES ( 200, 4, 3, 0.0 )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio, DateTri ) VALUES ( 201, 12, 3, 50000.0 )");
  Exec("UPDATE Individus SET XrefMainEventNaissance = 200, XrefMainEventDeces = 201 WHERE CodeID = 3");
  Exec("UPDATE Individus SET MainEventNaissanceTri = 7.0, MainEventDecesTri = 40000.0 WHERE CodeID = 3");
  ASSERT_TRUE(repair.RecomputeBirthDeathSortKeys(nullptr));
  EXPECT_EQ(Text("SELECT MainEventNaissanceTri || ' ' || MainEventDecesTri FROM Individus WHERE CodeID = 3"),
            "100000000000.0 50000.0");

  // Ages at death.
  Exec("UPDATE Individus SET MainEventNaissanceTri = 1000.0, MainEventDecesTri = 50000.0, AgeAuDecesTri = 3.0 WHERE "
       "CodeID = 3");
  Exec("UPDATE Individus SET MainEventDecesTri = 100000000000.0, AgeAuDecesTri = 5.0 WHERE CodeID = 1");
  ASSERT_TRUE(repair.RecomputeAgesAtDeath(nullptr));
  EXPECT_EQ(Int("SELECT AgeAuDecesTri FROM Individus WHERE CodeID = 3"), 49000);
  EXPECT_EQ(Int("SELECT AgeAuDecesTri FROM Individus WHERE CodeID = 1"), 0);
}

TEST_F(KLibRequeteRepairFixture, ProgressComesEveryFiftyPersons) {
  Person(1);
  Person(2);
  for (int i = 0; i < 120; ++i) Person(100 + i, 1, 2);
  KLibTestRecordingProgress progress;
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.LinkIndividusToParentsUnion(&progress));
  ASSERT_EQ(progress.texts.size(), 2u);
  EXPECT_NE(progress.texts[0].find("50"), std::string::npos);
  EXPECT_NE(progress.texts[0].find("120"), std::string::npos);
  EXPECT_NE(progress.texts[1].find("100"), std::string::npos);
  progress.texts.clear();
  ASSERT_TRUE(repair.FixWrongUnionParents(&progress));
  EXPECT_TRUE(progress.texts.empty());
}

TEST_F(KLibRequeteRepairFixture, ADatabaseErrorFailsTheRepairAndStopsRepairAll) {
  Person(1);
  Person(2);
  Couple(10, 1, 2);
  Couple(11, 1, 2);
  Exec("DROP TABLE LiensIndividuParents");
  KLibRequeteRepair quiet(Db(), false);
  EXPECT_FALSE(quiet.RemoveHalfEmptyUnions());
  EXPECT_FALSE(quiet.RepairAll(nullptr));
  // The failed step comes before the merge of duplicate couples, which did not run.
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 2);
  KLibRequeteRepair loud(Db(), true);
  EXPECT_THROW(static_cast<void>(loud.RemoveHalfEmptyUnions()), SQLiteException);  // raises: no answer to read
  EXPECT_THROW(static_cast<void>(loud.RepairAll(nullptr)), SQLiteException);  // raises: no answer to read
}
