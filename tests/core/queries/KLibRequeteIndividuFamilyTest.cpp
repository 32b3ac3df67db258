// The family operations of the person query: the user's order of unions and children (merged,
// rewritten, chosen again, laid over the natural order), the children, partners, brothers and
// sisters of a person, the changes of a person's parents, and the kin lookups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../database/KLibSosaCalculatorTestSupport.h"
#include "../sqlite/SQLiteTestSupport.h"
#include "KLibStatementLog.h"
#include "KLibFamilyTestSupport.h"
#include "database/KLibRequeteUndoCallback.h"
#include "model/KLibEvenement.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteUnion.h"
#include "sqlite/SQLiteException.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the previous orders handed to the undo callback.
class KLibFamilyTestUndo : public KLibRequeteUndoCallback {
 public:
  explicit KLibFamilyTestUndo(std::vector<std::pair<int, std::vector<int>>>* calls) : mCalls(calls) {}
  void RecordIds(int kind, int action, std::vector<int>& ids) override {
    EXPECT_EQ(action, 1);
    mCalls->emplace_back(kind, ids);
  }

 private:
  std::vector<std::pair<int, std::vector<int>>>* mCalls;
};

class KLibRequeteIndividuFamilyTest : public KLibFamilyFileTest {
 protected:
  KLibRequeteIndividu& Requete() {
    if (!mRequete) mRequete = std::make_unique<KLibRequeteIndividu>(Db(), false);
    return *mRequete;
  }
  // n unions without partners (identifiers for the order tables).
  std::vector<int> Unions(int n) {
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(AddUnion(0, 0));
    return ids;
  }
  // A couple and its children (born at the given sort values, kFamilyTestSansNaissance for none).
  int Couple(int epoux, int epouse, const std::vector<double>& naissances, std::vector<int>& enfants) {
    const int couple = AddUnion(epoux, epouse);
    enfants.clear();
    for (double naissance : naissances) {
      enfants.push_back(AddPerson('m', "E", naissance));
      SetMainParents(enfants.back(), couple);
    }
    return couple;
  }

  std::unique_ptr<KLibRequeteIndividu> mRequete;
};

// ---- User order ----

TEST_F(KLibRequeteIndividuFamilyTest, ChangeOrdreUnionsMergesTheWantedOrder) {
  const std::vector<int> u = Unions(10);
  std::vector<int> wanted = {u[5], u[2], u[9]};
  Requete().ChangeOrdreUnions(wanted);  // empty table
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[5], u[2], u[9]));
  EXPECT_THAT(Ids("SELECT Ordre FROM OrdreUnions ORDER BY Ordre"), ElementsAre(0, 1, 2));

  SetOrdre("OrdreUnions", {u[1], u[2], u[3], u[4]});
  wanted = {u[3], u[1]};
  Requete().ChangeOrdreUnions(wanted);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[3], u[1], u[2], u[4]));

  SetOrdre("OrdreUnions", {u[1], u[2]});
  wanted = {u[7], u[2]};
  Requete().ChangeOrdreUnions(wanted);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[1], u[7], u[2]));

  SetOrdre("OrdreUnions", {u[1], u[2]});
  wanted = {u[2], u[7]};
  Requete().ChangeOrdreUnions(wanted);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[1], u[2], u[7]));

  wanted = {u[8]};  // a single identifier changes nothing
  Requete().ChangeOrdreUnions(wanted);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[1], u[2], u[7]));
}

TEST_F(KLibRequeteIndividuFamilyTest, RewritesHandThePreviousOrderToUndoAndNotify) {
  std::vector<std::pair<int, std::vector<int>>> undo;
  std::map<int, int> notices;
  Db()->SetUndoCallback(std::make_unique<KLibFamilyTestUndo>(&undo));
  Db()->SetNotificationCallback(std::make_unique<KLibFamilyTestNotification>(&notices));
  const std::vector<int> u = Unions(3);
  const int a = AddPerson('m');
  const int b = AddPerson('f');
  SetOrdre("OrdreUnions", {u[0], u[1]});
  SetOrdre("OrdreEnfants", {b});

  std::vector<int> unions = {u[2], u[1], u[0]};
  Requete().SetOrdreUnions(unions);
  std::vector<int> enfants = {a, b};
  Requete().SetOrdreEnfants(enfants);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[2], u[1], u[0]));
  EXPECT_THAT(Ordre("OrdreEnfants"), ElementsAre(a, b));
  ASSERT_EQ(undo.size(), 2u);
  EXPECT_EQ(undo[0].first, 8);
  EXPECT_THAT(undo[0].second, ElementsAre(u[0], u[1]));
  EXPECT_EQ(undo[1].first, 7);
  EXPECT_THAT(undo[1].second, ElementsAre(b));
  EXPECT_EQ(notices[1], 2);
}

TEST_F(KLibRequeteIndividuFamilyTest, AFailedRewriteKeepsTheFormerRows) {
  std::vector<std::pair<int, std::vector<int>>> undo;
  std::map<int, int> notices;
  Db()->SetUndoCallback(std::make_unique<KLibFamilyTestUndo>(&undo));
  Db()->SetNotificationCallback(std::make_unique<KLibFamilyTestNotification>(&notices));
  const std::vector<int> u = Unions(2);
  const int a = AddPerson('m');
  SetOrdre("OrdreUnions", {u[0], u[1]});
  SetOrdre("OrdreEnfants", {a});

  std::vector<int> unions = {u[1], 999999};  // no such union: the insert fails
  Requete().SetOrdreUnions(unions);
  std::vector<int> enfants = {999999, a};
  Requete().SetOrdreEnfants(enfants);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[0], u[1]));
  EXPECT_THAT(Ordre("OrdreEnfants"), ElementsAre(a));
  EXPECT_THAT(undo, IsEmpty());
  EXPECT_EQ(notices[1], 2);  // the change is notified all the same

  KLibRequeteIndividu rethrowing(Db(), true);
  EXPECT_THROW(rethrowing.SetOrdreUnions(unions), SQLiteException);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u[0], u[1]));
}

TEST_F(KLibRequeteIndividuFamilyTest, ChildrenInBirthOrderWithTheStoredOrderLaidOver) {
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  std::vector<int> c;  // A B C D by birth, E undated with the smallest identifier after them
  Couple(father, mother, {kFamilyTestSansNaissance, 1810.0, 1820.0, 1830.0, 1840.0}, c);
  const int e = c[0], a = c[1], b = c[2], cc = c[3], d = c[4];

  std::vector<int> out = {42};
  Requete().GetEnfants(out, father);
  EXPECT_THAT(out, ElementsAre(a, b, cc, d, e));
  Requete().GetEnfants(out, 0);
  EXPECT_THAT(out, IsEmpty());
  EXPECT_THAT(Requete().GetEnfantsOrdonnes(mother), ElementsAre(a, b, cc, d, e));

  SetOrdre("OrdreEnfants", {d, b});
  EXPECT_THAT(Requete().GetEnfantsOrdonnes(father), ElementsAre(a, d, cc, b, e));
  std::vector<int> naturel = {a, b, cc, d};
  Requete().GetOrdreEnfants(out, naturel);
  EXPECT_THAT(out, ElementsAre(d, b));
  std::vector<int> none;
  Requete().GetOrdreEnfants(out, none);
  EXPECT_THAT(out, IsEmpty());
}

TEST_F(KLibRequeteIndividuFamilyTest, ChooseOrdreEnfantsRestoresBirthOrderOfOneParentOnly) {
  const int father = AddPerson('m');
  std::vector<int> c;
  Couple(father, AddPerson('f'), {1810.0, 1820.0, 1830.0}, c);
  std::vector<int> others;
  const int otherFather = AddPerson('m');
  Couple(otherFather, AddPerson('f'), {1900.0, 1910.0}, others);
  SetOrdre("OrdreEnfants", {others[1], c[2], c[0], others[0], c[1]});

  Requete().ChooseOrdreEnfants(father);
  EXPECT_THAT(Requete().GetEnfantsOrdonnes(father), ElementsAre(c[0], c[1], c[2]));
  EXPECT_THAT(Requete().GetEnfantsOrdonnes(otherFather), ElementsAre(others[1], others[0]));
  EXPECT_EQ(Ordre("OrdreEnfants").size(), 5u);  // rows are moved, not removed
}

TEST_F(KLibRequeteIndividuFamilyTest, PartnersInTheDisplayedOrderOfUnions) {
  const int person = AddPerson('m');
  const int first = AddPerson('f');
  const int second = AddPerson('f');
  const int u1890 = AddUnion(person, first, 1890.0);
  const int undated = AddUnion(second, person);
  const int u1900 = AddUnion(person, first, 1900.0);  // married twice to the same partner
  AddUnion(person, 0, 1880.0);                         // single-partner union: no partner
  EXPECT_THAT(Requete().GetEpouxOfUnion(person), ElementsAre(first, first, second));
  SetOrdre("OrdreUnions", {undated, u1890});
  EXPECT_THAT(Requete().GetEpouxOfUnion(person), ElementsAre(second, first, first));

  Requete().ChooseOrdreUnions(person);
  EXPECT_THAT(Ordre("OrdreUnions"), ElementsAre(u1890, u1900, undated));
  EXPECT_THAT(Requete().GetEpouxOfUnion(person), ElementsAre(first, first, second));
}

TEST_F(KLibRequeteIndividuFamilyTest, BrothersAndSistersForDisplay) {
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  std::vector<int> c;  // the person, X 1850, Y 1840, Z 1860
  Couple(father, mother, {1830.0, 1850.0, 1840.0, 1860.0}, c);
  const int person = c[0], x = c[1], y = c[2], z = c[3];
  SetOrdre("OrdreEnfants", {z, y});
  EXPECT_THAT(Requete().GetFreresSoeursOrdonnes(person, false), ElementsAre(x, z, y));

  std::vector<int> half;
  Couple(father, AddPerson('f'), {1845.0}, half);
  EXPECT_THAT(Requete().GetFreresSoeursOrdonnes(person, false), ElementsAre(x, z, y));
  EXPECT_THAT(Requete().GetDemiFreresSoeursOrdonnes(person), ElementsAre(half[0], x, z, y));
  EXPECT_THAT(Requete().GetFreresSoeursOrdonnes(person, true), ElementsAre(half[0], x, z, y));

  // Without a parents' union there are no brothers and sisters, even with a father.
  const int orphan = AddPerson('m');
  Exec("UPDATE Individus SET XrefPere = " + std::to_string(father) + " WHERE CodeID = " + std::to_string(orphan));
  EXPECT_THAT(Requete().GetFreresSoeursOrdonnes(orphan, false), IsEmpty());
  EXPECT_THAT(Requete().GetDemiFreresSoeursOrdonnes(orphan), IsEmpty());

  std::vector<int> out = {1};
  Requete().GetFreresSoeurs(out, person, 0, 0, true);
  EXPECT_THAT(out, IsEmpty());
  Requete().GetFreresSoeurs(out, person, father, 0, true);  // the mother column plays no part
  EXPECT_THAT(out, ElementsAre(y, half[0], x, z, orphan));
  Requete().GetFreresSoeurs(out, person, 0, mother, false);
  EXPECT_THAT(out, ElementsAre(person, y, x, z));
}

// ---- Parents, children and kin ----

TEST_F(KLibRequeteIndividuFamilyTest, SetParentsOnItselfChangesNothing) {
  const int person = AddPerson('m');
  Requete().SetParents(person, person, 0, 0, 0);
  Requete().SetParents(person, 0, person, 0, 0);
  EXPECT_THAT(Parents(person), ElementsAre(0, 0, 0));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents"), 0);
}

TEST_F(KLibRequeteIndividuFamilyTest, SetPereCreatesTheCoupleAndKeepsTheMothersLinkKind) {
  const int oldFather = AddPerson('m');
  const int mother = AddPerson('f');
  const int oldCouple = AddUnion(oldFather, mother);
  const int child = AddPerson('m');
  SetMainParents(child, oldCouple);
  Exec("UPDATE LiensIndividuParents SET TypeMere = 1, SurchargeMere = 'x', TypePere = 2, SurchargePere = 'y'");

  const int newFather = AddPerson('m');
  Requete().SetPere(child, newFather);
  const int couple = KLibRequeteUnion(Db(), false).GetUnionCouple(newFather, mother);
  ASSERT_GT(couple, 0);
  EXPECT_NE(couple, oldCouple);
  EXPECT_THAT(Parents(child), ElementsAre(newFather, mother, couple));
  EXPECT_THAT(LiensUnions(child), ElementsAre(couple));  // the former link is replaced
  EXPECT_EQ(Text("SELECT TypeMere || '/' || SurchargeMere || '/' || TypePere || '/' || SurchargePere FROM "
                 "LiensIndividuParents"),
            "1/x/0/");
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = " + std::to_string(oldCouple)), 1);
}

// A new parent is numbered by a maker without limit made through the installed maker; without
// one, setting a parent fails clearly instead of leaving the numbering behind.
TEST_F(KLibRequeteIndividuFamilyTest, SettingAParentRunsAPartialSosaRunThroughTheInstalledMaker) {
  const int child = AddPerson('m');
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  gSosaLog = SosaCalculatorTestLog();
  const SosaCalculatorTestReinstall reinstall;
  KLibSosaCalculator::Install(&SosaCalculatorTestRecorder::Make);
  Requete().SetPere(child, father);
  Requete().SetMere(child, mother);
  EXPECT_EQ(gSosaLog.connexions, (std::vector<KLibDatabaseFiler*>{Db(), Db()}));
  EXPECT_EQ(gSosaLog.maximumGenerations, (std::vector<int>{-1, -1}));
  EXPECT_EQ(gSosaLog.calls, (std::vector<std::string>{"partial " + std::to_string(father) + " " + std::to_string(child),
                                                      "partial " + std::to_string(mother) + " " + std::to_string(child)}));
  EXPECT_EQ(gSosaLog.deleted, 2);  // one maker per call, not kept

  KLibSosaCalculator::Install(nullptr);
  EXPECT_THROW(Requete().SupprimePere(child), std::logic_error);
}

TEST_F(KLibRequeteIndividuFamilyTest, SupprimePereLeavesTheMothersSingleUnion) {
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  const int child = AddPerson('m');
  SetMainParents(child, AddUnion(father, mother));
  const int fathersSingle = AddUnion(father, 0);  // no parent link uses it

  Requete().SupprimePere(child);
  const int single = KLibRequeteUnion(Db(), false).GetUnionCouple(0, mother);
  ASSERT_GT(single, 0);
  EXPECT_THAT(Parents(child), ElementsAre(0, mother, single));
  EXPECT_THAT(LiensUnions(child), ElementsAre(single));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = " + std::to_string(fathersSingle)), 0);

  Requete().SupprimeMere(child);
  EXPECT_THAT(Parents(child), ElementsAre(0, 0, 0));
  EXPECT_THAT(LiensUnions(child), IsEmpty());
  // The mother's single union is used by no link any more and goes; no union without partner
  // stays.
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = " + std::to_string(single)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL"), 0);
}

TEST_F(KLibRequeteIndividuFamilyTest, RemovingBothParentsMakesTheAdoptiveCoupleTheMainOne) {
  const int child = AddPerson('f');
  SetMainParents(child, AddUnion(AddPerson('m'), AddPerson('f')));
  const int adoptiveFather = AddPerson('m');
  const int adoptiveMother = AddPerson('f');
  const int adoption = AddUnion(adoptiveFather, adoptiveMother);
  AddLien(child, adoption, 1, 1);

  Requete().SetParents(child, 0, 0, 0, 0);
  EXPECT_THAT(Parents(child), ElementsAre(adoptiveFather, adoptiveMother, adoption));
  EXPECT_THAT(LiensUnions(child), ElementsAre(adoption));
  EXPECT_EQ(Text("SELECT TypePere || TypeMere FROM LiensIndividuParents"), "11");
}

TEST_F(KLibRequeteIndividuFamilyTest, AddedAndEditedParentCouples) {
  const int child = AddPerson('m');
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  Requete().SetParents(child, father, mother, 1, 0);  // mode 1: main parents while it has none
  const int birth = KLibRequeteUnion(Db(), false).GetUnionCouple(father, mother);
  EXPECT_THAT(Parents(child), ElementsAre(father, mother, birth));

  const int adoptiveMother = AddPerson('f');
  Requete().SetParents(child, 0, adoptiveMother, 1, 0);  // a second couple: the main one stays
  const int adoption = KLibRequeteUnion(Db(), false).GetUnionCouple(0, adoptiveMother);
  EXPECT_THAT(Parents(child), ElementsAre(father, mother, birth));
  EXPECT_THAT(LiensUnions(child), ElementsAre(birth, adoption));

  const int link = Int("SELECT CodeID FROM LiensIndividuParents WHERE XrefUnionParents = " + std::to_string(adoption));
  const int adoptiveFather = AddPerson('m');
  Requete().SetParents(child, adoptiveFather, adoptiveMother, 2, link);  // edit of that couple
  const int adoptiveCouple = KLibRequeteUnion(Db(), false).GetUnionCouple(adoptiveFather, adoptiveMother);
  EXPECT_THAT(Parents(child), ElementsAre(father, mother, birth));
  EXPECT_EQ(Int("SELECT XrefUnionParents FROM LiensIndividuParents WHERE CodeID = " + std::to_string(link)),
            adoptiveCouple);
}

// What the person's stored parents and links are decides what SetParents writes: one read
// tells it all, then the union (only when the couple has none), the person's row and its link,
// in one savepoint.
TEST_F(KLibRequeteIndividuFamilyTest, SetParentsWritesWhatItsOneReadFound) {
  enum class Before { kNoParents, kSameParents, kOtherParentsAndALinkToTheCouple };
  struct Case {
    const char* name;
    bool coupleHasAUnion;
    Before before;
    // Statements of the call besides the savepoint's two, by their beginning: the read, the
    // union's insert and the link's lookup when the union is new, the row's update, the former
    // link's delete, the link's write, the former parents' unions without partner.
    std::vector<std::string> statements;
    // The kinds of the link left (father then mother), and whether it is the link the person
    // had to the couple's union.
    std::string kinds;
    bool sameLink;
  };
  const std::string read = "SELECT i.CodeID";
  const std::string insertUnion = "INSERT INTO Unions";
  const std::string readLink = "SELECT CodeID FROM LiensIndividuParents";
  const std::string update = "UPDATE Individus";
  const std::string deleteLink = "DELETE FROM LiensIndividuParents";
  // Whether a former parent is left with a union without partner.
  const std::string unionSansConjoint = "SELECT CodeID FROM Unions WHERE XrefEpoux = ?";
  const std::string insertLink = "INSERT INTO \"LiensIndividuParents\"";
  const Case cases[] = {
      {"union found", true, Before::kNoParents, {read, update, insertLink}, "0/0", false},
      {"union not found", false, Before::kNoParents, {read, insertUnion, update, readLink, insertLink}, "0/0", false},
      // The link is written again with the kinds of the parents it keeps.
      {"parents unchanged",
       true,
       Before::kSameParents,
       {read, update, deleteLink, insertLink, unionSansConjoint, unionSansConjoint},
       "2/1",
       false},
      // The link to the former parents goes; the one the person had to the couple's union is
      // written again, with kinds of its own.
      {"link to the couple's union", true, Before::kOtherParentsAndALinkToTheCouple,
       {read, update, deleteLink, "UPDATE \"LiensIndividuParents\"", unionSansConjoint,
        unionSansConjoint},
       "0/0",
       true},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM LiensIndividuParents");
    Exec("DELETE FROM Unions");
    const int father = AddPerson('m');
    const int mother = AddPerson('f');
    const int child = AddPerson('m');
    const int couple = c.coupleHasAUnion ? AddUnion(father, mother) : 0;
    int coupleLink = 0;
    if (c.before == Before::kSameParents) {
      SetMainParents(child, couple);
      Exec("UPDATE LiensIndividuParents SET TypePere = 2, TypeMere = 1");
    } else if (c.before == Before::kOtherParentsAndALinkToTheCouple) {
      SetMainParents(child, AddUnion(AddPerson('m'), AddPerson('f')));
      coupleLink = AddLien(child, couple, 1, 1);
    }
    const int unions = Int("SELECT count(*) FROM Unions");

    KLibStatementLog statements(Db()->GetDatabaseHandle());
    Requete().SetParents(child, father, mother, 0, 0);
    std::vector<std::string> run;
    for (const std::string& text : statements.Statements()) {
      // The connection's clock, asked at most once a second whoever writes, is not counted.
      if (text.find("SAVEPOINT") != std::string::npos || text == "SELECT datetime('now')") continue;
      run.push_back(text);
    }
    EXPECT_EQ(statements.CountStartingWith("SAVEPOINT"), 1) << c.name;
    std::string listing;
    for (const std::string& text : run) listing += "\n  " + text.substr(0, 60);
    ASSERT_EQ(run.size(), c.statements.size()) << c.name << listing;
    for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i].rfind(c.statements[i], 0), 0u) << c.name << ": " << run[i];

    const int xrefUnion = KLibRequeteUnion(Db(), false).GetUnionCouple(father, mother);
    if (c.coupleHasAUnion) {
      EXPECT_EQ(xrefUnion, couple) << c.name;
    }
    EXPECT_EQ(Int("SELECT count(*) FROM Unions"), unions + (c.coupleHasAUnion ? 0 : 1)) << c.name;
    EXPECT_THAT(Parents(child), ElementsAre(father, mother, xrefUnion)) << c.name;
    EXPECT_THAT(LiensUnions(child), ElementsAre(xrefUnion)) << c.name;
    EXPECT_EQ(Text("SELECT TypePere || '/' || TypeMere FROM LiensIndividuParents WHERE XrefIndividu = " +
                   std::to_string(child)),
              c.kinds)
        << c.name;
    if (c.sameLink) {
      EXPECT_EQ(Int("SELECT CodeID FROM LiensIndividuParents"), coupleLink) << c.name;
    }
  }
}

// A write of SetParents that fails undoes the others: the person keeps its parents and the
// union made for the new couple goes.
TEST_F(KLibRequeteIndividuFamilyTest, SetParentsFailingOnItsLinkLeavesNothing) {
  const int oldFather = AddPerson('m');
  const int oldMother = AddPerson('f');
  const int child = AddPerson('m');
  const int oldCouple = AddUnion(oldFather, oldMother);
  SetMainParents(child, oldCouple);
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  Exec("CREATE TEMP TRIGGER SetParentsRefuse BEFORE INSERT ON LiensIndividuParents BEGIN SELECT RAISE(ABORT, "
       "'refused'); END;");

  Requete().SetParents(child, father, mother, 0, 0);
  EXPECT_THAT(Parents(child), ElementsAre(oldFather, oldMother, oldCouple));
  EXPECT_THAT(LiensUnions(child), ElementsAre(oldCouple));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);
  EXPECT_NE(sqlite3_get_autocommit(Db()->GetDatabaseHandle()), 0);
}

TEST_F(KLibRequeteIndividuFamilyTest, SupprimeLienEnfantsDetachesEveryChild) {
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  std::vector<int> c;
  Couple(father, mother, {1800.0, 1810.0}, c);
  Requete().SupprimeLienEnfants(father);
  for (int child : c) EXPECT_EQ(Parents(child)[0], 0);
  EXPECT_THAT(Requete().GetEnfantsOrdonnes(mother), ElementsAre(c[0], c[1]));
  EXPECT_FALSE(Requete().IsPere(father));
  EXPECT_TRUE(Requete().IsMere(mother));
  EXPECT_FALSE(Requete().IsPere(mother));
}

TEST_F(KLibRequeteIndividuFamilyTest, IsAncestorWalksUpAndEndsOnLoops) {
  const int grandFather = AddPerson('m');
  const int father = AddPerson('m');
  const int person = AddPerson('f');
  SetMainParents(father, AddUnion(grandFather, 0));
  SetMainParents(person, AddUnion(father, 0));
  EXPECT_TRUE(Requete().IsAncestor(person, person));
  EXPECT_TRUE(Requete().IsAncestor(person, grandFather));
  EXPECT_FALSE(Requete().IsAncestor(grandFather, person));

  const int a = AddPerson('m');
  const int b = AddPerson('m');
  Exec("UPDATE Individus SET XrefPere = " + std::to_string(b) + " WHERE CodeID = " + std::to_string(a));
  Exec("UPDATE Individus SET XrefPere = " + std::to_string(a) + " WHERE CodeID = " + std::to_string(b));
  EXPECT_FALSE(Requete().IsAncestor(a, person));
  EXPECT_TRUE(Requete().IsAncestor(a, b));
}

TEST_F(KLibRequeteIndividuFamilyTest, KinLists) {
  // Grandparents G1 & G2 (father's side); the mother's parents M1 & M2; the father F has a
  // brother U (with children K) and a second wife S; the person P has a sister Q (child N), a
  // husband H whose parents are H1 & H2, and a child C with a child CC.
  const int g1 = AddPerson('m'), g2 = AddPerson('f'), m1 = AddPerson('m'), m2 = AddPerson('f');
  std::vector<int> paternal;
  Couple(g1, g2, {1800.0, 1805.0}, paternal);
  const int f = paternal[0], u = paternal[1];
  std::vector<int> maternal;
  Couple(m1, m2, {1802.0}, maternal);
  const int m = maternal[0];
  std::vector<int> children;
  Couple(f, m, {1830.0, 1832.0}, children);
  const int p = children[0], q = children[1];
  const int s = AddPerson('f');
  AddUnion(f, s, 1850.0);
  std::vector<int> k;
  Couple(u, AddPerson('f'), {1833.0}, k);
  std::vector<int> n;
  Couple(AddPerson('m'), q, {1860.0}, n);
  const int h1 = AddPerson('m'), h2 = AddPerson('f');
  std::vector<int> hs;
  Couple(h1, h2, {1828.0}, hs);
  const int h = hs[0];
  std::vector<int> c;
  Couple(h, p, {1855.0}, c);
  std::vector<int> cc;
  Couple(c[0], AddPerson('f'), {1880.0}, cc);

  KLibRequeteIndividu& r = Requete();
  EXPECT_THAT(r.GetListeParents(p), ElementsAre(f, m));
  EXPECT_THAT(r.GetGrandsParents(p), ElementsAre(g1, g2, m1, m2));
  EXPECT_THAT(r.GetConjointsDesParents(p), ElementsAre(s));  // never the father or the mother
  EXPECT_THAT(r.GetParentsDesConjoints(p), ElementsAre(h1, h2));
  EXPECT_THAT(r.GetOnclesTantes(p, false), ElementsAre(u));
  EXPECT_THAT(r.GetNeveuxNieces(p, false), ElementsAre(n[0]));
  EXPECT_THAT(r.GetCousins(p, false), ElementsAre(k[0]));
  EXPECT_THAT(r.GetPetitsEnfants(p), ElementsAre(cc[0]));

  // The father not recorded: only the mother's parents.
  Exec("UPDATE Individus SET XrefPere = NULL WHERE CodeID = " + std::to_string(q));
  EXPECT_THAT(r.GetGrandsParents(q), ElementsAre(m1, m2));
  EXPECT_THAT(r.GetListeParents(999999), IsEmpty());
}

TEST_F(KLibRequeteIndividuFamilyTest, OtherChildrenSosaChildrenAndParentsMarriage) {
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  std::vector<int> c;
  const int couple = Couple(father, mother, {1850.0, kFamilyTestSansNaissance}, c);
  std::vector<int> birth;
  Couple(AddPerson('m'), AddPerson('f'), {1840.0}, birth);
  const int adopted = birth[0];
  AddLien(adopted, couple, 1, 1);

  std::vector<int> out = {5};
  Requete().GetAutresEnfants(out, father);
  EXPECT_THAT(out, ElementsAre(adopted));
  Requete().GetAutresEnfants(out, 0);
  EXPECT_THAT(out, IsEmpty());

  Exec("INSERT INTO NumerosSosa ( XrefIndividu, Multiple, SosaNumStr ) VALUES ( " + std::to_string(c[1]) +
       ", 1, '123456789012345678901234567890' )");
  std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>> sosa;
  Requete().GetEnfantsSosa(sosa, mother);
  ASSERT_EQ(sosa.size(), 1u);
  EXPECT_EQ((*sosa[0])["CodeID"].IntValue(), c[1]);
  EXPECT_EQ((*sosa[0])["SosaNumStr"].StringValue(), "123456789012345678901234567890");
  EXPECT_TRUE((*sosa[0])["Multiple"].BoolValue());

  EXPECT_EQ(Requete().GetMariageParents(adopted + 1000), nullptr);
  std::shared_ptr<KLibEvenement> none = Requete().GetMariageParents(c[0]);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetCodeId(), 0);
  KLibEvenement marriage(Db(), 0);
  marriage.SetEventType(static_cast<EKLibTypeEvenements>(61));
  marriage.SetXrefUnionProprio(couple);
  marriage.SetDateGed("1 JUN 1849");
  ASSERT_TRUE(marriage.Save());
  KLibRequeteUnion(Db(), false).SetXrefMainEventMariage(couple, marriage.GetCodeId());
  std::shared_ptr<KLibEvenement> found = Requete().GetMariageParents(c[0]);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetCodeId(), marriage.GetCodeId());
  EXPECT_EQ(found->GetDateGed(), "1 JUN 1849");
}
