// The union query: saving and loading union rows, creating and deleting couples (children
// kept with one parent, no parent link left pointing at a deleted union), and the lookups on
// couples: the union of two persons, the children of a couple, the main marriage event, the
// chronology of a couple, the union types and custom type texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KLibFamilyTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibStringCase.h"
#include "sqlite/SQLiteException.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class KLibRequeteUnionTest : public KLibFamilyFileTest {
 protected:
  std::string UnionText(int xrefUnion, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", 'NULL') FROM Unions WHERE CodeID = " + std::to_string(xrefUnion));
  }
  // An event of a union (or a person) written as the event record saves it.
  int AddEvent(int owner, int type, const std::string& dateGed) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(static_cast<EKLibTypeEvenements>(type));
    if (KLibEvenementFields::IsUnionEvent(static_cast<EKLibTypeEvenements>(type)))
      event.SetXrefUnionProprio(owner);
    else
      event.SetXrefIndividuProprio(owner);
    event.SetDateGed(dateGed);
    EXPECT_TRUE(event.Save());
    return event.GetCodeId();
  }
};

TEST_F(KLibRequeteUnionTest, SaveInsertsThenUpdatesTheSameRow) {
  const int husband = AddPerson('m');
  KLibUnion record(Db(), 0);
  record.SetXrefEpoux(husband).SetTypeUnion(eTypeUnionMariage);
  ASSERT_TRUE(record.Save());
  const int codeId = record.GetCodeId();
  ASSERT_GT(codeId, 0);
  EXPECT_EQ(UnionText(codeId, "XrefEpouse"), "NULL");  // 0 is stored as NULL
  EXPECT_NE(UnionText(codeId, "DateCreation"), "NULL");
  EXPECT_NE(UnionText(codeId, "DateModification"), "NULL");
  EXPECT_EQ(UnionText(codeId, "TypeUnionUCD"), StrUCD(KLibUnion::StrTypeUnionLibelle(mTestSession.GetSession(), 0)));

  const int wife = AddPerson('f');
  record.SetXrefEpouse(wife);
  ASSERT_TRUE(record.Save());
  EXPECT_EQ(record.GetCodeId(), codeId);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);

  KLibUnion back(Db(), codeId);
  EXPECT_EQ(back.GetXrefEpoux(), husband);
  EXPECT_EQ(back.GetXrefEpouse(), wife);
  EXPECT_FALSE(back.GetDateCreation().empty());

  KLibUnion single(Db(), 0);
  single.SetXrefEpouse(wife);
  ASSERT_TRUE(single.Save());
  EXPECT_EQ(KLibUnion(Db(), single.GetCodeId()).GetXrefEpoux(), 0);  // NULL read back as 0
}

TEST_F(KLibRequeteUnionTest, CustomTypeTextIsKeptOnlyForTheOtherType) {
  KLibUnion divorce(Db(), 0);
  divorce.SetTypeUnion(eTypeUnionDivorce).SetTypeSurcharge("Pacte civil");
  ASSERT_TRUE(divorce.Save());
  EXPECT_EQ(UnionText(divorce.GetCodeId(), "TypeSurcharge"), "");
  EXPECT_EQ(divorce.GetTypeSurcharge(), "");

  KLibUnion other(Db(), 0);
  other.SetTypeUnion(eTypeUnionAutre).SetTypeSurcharge("Union coutumière d'été");
  ASSERT_TRUE(other.Save());
  EXPECT_EQ(UnionText(other.GetCodeId(), "TypeSurcharge"), "Union coutumière d'été");
  EXPECT_EQ(UnionText(other.GetCodeId(), "TypeUnionUCD"), "UNION COUTUMIERE D'ETE");
  EXPECT_EQ(KLibUnion(Db(), other.GetCodeId()).GetTypeSurcharge(), "Union coutumière d'été");
}

TEST_F(KLibRequeteUnionTest, TimestampsKeepTheirValueAcrossLoadAndSave) {
  KLibRequeteTestTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  Db()->DisableDateMajTriggers();  // the file's modification-date setting off
  KLibUnion record(Db(), 0);
  record.SetDateCreation("2001-02-03 04:05:06");
  record.SetDateModification("2020-07-08 09:10:11");
  ASSERT_TRUE(record.Save());
  EXPECT_EQ(UnionText(record.GetCodeId(), "DateCreation"), "2001-02-03 03:05:06");  // stored in UTC
  EXPECT_EQ(UnionText(record.GetCodeId(), "DateModification"), "2020-07-08 07:10:11");
  for (int pass = 0; pass < 2; ++pass) {
    KLibUnion back(Db(), record.GetCodeId());
    EXPECT_EQ(back.GetDateCreation(), "2001-02-03 04:05:06");
    EXPECT_EQ(back.GetDateModification(), "2020-07-08 09:10:11");
    ASSERT_TRUE(back.Save());
  }
}

TEST_F(KLibRequeteUnionTest, FailedInsertLeavesTheRecordWithoutIdentifier) {
  AddUnion(0, 0);  // another row, whose identifier must not be taken
  KLibUnion record(Db(), 0);
  record.SetXrefEpoux(987654);  // no such person: the insert fails
  EXPECT_FALSE(record.Save());
  EXPECT_EQ(record.GetCodeId(), 0);

  KLibRequeteUnion rethrowing(Db(), true);
  EXPECT_THROW(static_cast<void>(rethrowing.SaveInsert(&record)), SQLiteException);  // raises: no answer to read
  EXPECT_EQ(record.GetCodeId(), 0);
}

TEST_F(KLibRequeteUnionTest, EverySaveIsNotifiedAFailedOneToo) {
  std::map<int, int> notices;
  Db()->SetNotificationCallback(std::make_unique<KLibFamilyTestNotification>(&notices));
  KLibRequeteUnion requete(Db(), false);
  KLibUnion record(Db(), 0);
  ASSERT_TRUE(requete.Save(&record));  // a new row
  ASSERT_TRUE(requete.Save(&record));  // the same row again
  EXPECT_EQ(notices[1], 2);

  record.SetXrefEpoux(987654);  // no such person: both writes fail
  KLibUnion fresh(Db(), 0);
  fresh.SetXrefEpoux(987654);
  EXPECT_FALSE(requete.Save(&record));
  EXPECT_FALSE(requete.SaveInsert(&fresh));
  EXPECT_EQ(notices[1], 4);

  // Also when the failure goes on to the caller.
  KLibRequeteUnion rethrowing(Db(), true);
  EXPECT_THROW(static_cast<void>(rethrowing.Save(&record)), SQLiteException);  // raises: no answer to read
  EXPECT_THROW(static_cast<void>(rethrowing.SaveInsert(&fresh)), SQLiteException);  // raises: no answer to read
  EXPECT_EQ(notices[1], 6);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(KLibRequeteUnionTest, LoadOfAMissingRowLeavesTheClearedRecord) {
  const int husband = AddPerson('m');
  KLibUnion saved(Db(), 0);
  saved.SetXrefEpoux(husband).SetTypeUnion(eTypeUnionAutre).SetTypeSurcharge("t");
  ASSERT_TRUE(saved.Save());
  KLibUnion record(Db(), saved.GetCodeId());
  ASSERT_NE(record.GetDateCreation(), "");
  record.Load(4242);  // nothing of the union loaded before stays
  EXPECT_EQ(record.GetCodeId(), 4242);
  EXPECT_EQ(record.GetXrefEpoux(), 0);
  EXPECT_EQ(record.GetTypeUnion(), eTypeUnionMariage);
  EXPECT_EQ(record.GetTypeSurcharge(), "");
  EXPECT_EQ(record.GetDateCreation(), "");
  EXPECT_EQ(record.GetDateModification(), "");
}

TEST_F(KLibRequeteUnionTest, CreateUnionNeverLooksForAnExistingCouple) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  KLibRequeteUnion requete(Db(), false);
  const int first = requete.CreateUnion(husband, wife);
  const int second = requete.CreateUnion(husband, wife);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(KLibUnion(Db(), second).GetXrefEpouse(), wife);
}

TEST_F(KLibRequeteUnionTest, DeleteMovesTheChildrenToTheRemainingParent) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int couple = AddUnion(husband, wife);
  const int first = AddPerson('f', "A", 1000.0);
  const int second = AddPerson('m', "B", 2000.0);
  SetMainParents(first, couple);
  SetMainParents(second, couple);

  KLibRequeteUnion requete(Db(), false);
  EXPECT_TRUE(requete.Delete(couple, husband));  // the husband leaves
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = " + std::to_string(couple)), 0);
  const int single = requete.GetUnionCouple(0, wife);
  ASSERT_GT(single, 0);
  for (int child : {first, second}) {
    EXPECT_THAT(Parents(child), ElementsAre(0, wife, single));
    EXPECT_THAT(LiensUnions(child), ElementsAre(single));
  }
  // No parent link points at a union that does not exist.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents WHERE XrefUnionParents IS NULL OR XrefUnionParents NOT "
                "IN (SELECT CodeID FROM Unions)"),
            0);
}

TEST_F(KLibRequeteUnionTest, DeleteKeepsTheHusbandByDefaultAndDoesNothingForAMissingUnion) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int couple = AddUnion(husband, wife);
  const int child = AddPerson('m');
  SetMainParents(child, couple);
  KLibRequeteUnion requete(Db(), false);
  EXPECT_FALSE(requete.Delete(couple + 100, 0));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);

  ASSERT_TRUE(requete.Delete(couple, 0));
  const int single = requete.GetUnionCouple(husband, 0);
  ASSERT_GT(single, 0);
  EXPECT_THAT(Parents(child), ElementsAre(husband, 0, single));
  EXPECT_THAT(LiensUnions(child), ElementsAre(single));
}

TEST_F(KLibRequeteUnionTest, DeleteOfAUnionWhosePartnersAreGoneLeavesTheChildren) {
  const int couple = AddUnion(0, 0);
  const int child = AddPerson('m');
  SetMainParents(child, couple);
  ASSERT_TRUE(KLibRequeteUnion(Db(), false).Delete(couple, 0));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 0);
  EXPECT_THAT(Parents(child), ElementsAre(0, 0, 0));
  EXPECT_THAT(LiensUnions(child), IsEmpty());
}

TEST_F(KLibRequeteUnionTest, DeleteUnionSansConjointKeepsAUnionThatAParentLinkUses) {
  const int mother = AddPerson('f');
  const int used = AddUnion(0, mother);
  const int unused = AddUnion(0, mother);
  const int child = AddPerson('m');
  AddLien(child, used);
  KLibRequeteUnion requete(Db(), false);
  requete.DeleteUnionSansConjoint(mother);  // only the first row counts: the used union stays
  EXPECT_THAT(Ids("SELECT CodeID FROM Unions ORDER BY CodeID"), ElementsAre(used, unused));
  Exec("DELETE FROM LiensIndividuParents");
  requete.DeleteUnionSansConjoint(mother);
  EXPECT_THAT(Ids("SELECT CodeID FROM Unions ORDER BY CodeID"), ElementsAre(unused));
  requete.DeleteUnionSansConjoint(0);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);
}

TEST_F(KLibRequeteUnionTest, MainMarriageEventChoice) {
  KLibRequeteUnion requete(Db(), false);
  const int a = AddUnion(0, 0);
  AddEvent(a, 61, "");                                 // undated civil marriage
  const int religious = AddEvent(a, 68, "1 JAN 1900");  // dated religious marriage wins
  EXPECT_EQ(requete.GetMainEventMariage(a), religious);

  const int b = AddUnion(0, 0);
  AddEvent(b, 68, "1 JAN 1890");
  const int civil = AddEvent(b, 61, "1 JAN 1895");  // both dated: the civil marriage wins
  EXPECT_EQ(requete.GetMainEventMariage(b), civil);

  const int c = AddUnion(0, 0);
  AddEvent(c, 61, "1 JAN 1902");
  const int earlier = AddEvent(c, 61, "1 JAN 1901");
  EXPECT_EQ(requete.GetMainEventMariage(c), earlier);

  const int d = AddUnion(0, 0);
  const int contract = AddEvent(d, 59, "1 JAN 1880");
  EXPECT_EQ(requete.GetMainEventMariage(d), contract);

  const int e = AddUnion(0, 0);
  AddEvent(e, 54, "1 JAN 1880");  // a divorce is no marriage
  EXPECT_EQ(requete.GetMainEventMariage(e), 0);
}

TEST_F(KLibRequeteUnionTest, UnionOfTwoPersons) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int stranger = AddPerson('m');
  const int couple = AddUnion(wife, husband);  // partners stored in swapped places
  const int single = AddUnion(stranger, 0);
  Exec("UPDATE Unions SET TypeUnion = 5 WHERE CodeID = " + std::to_string(couple));
  KLibRequeteUnion requete(Db(), false);
  EXPECT_EQ(requete.GetUnionCouple(husband, wife), couple);
  EXPECT_EQ(requete.GetUnionCouple(wife, husband), couple);
  EXPECT_EQ(requete.GetUnionCouple(stranger, 0), single);
  EXPECT_EQ(requete.GetUnionCouple(0, stranger), single);
  EXPECT_EQ(requete.GetUnionCouple(husband, stranger), 0);
  EXPECT_EQ(requete.GetUnionCouple(husband, husband), couple);

  int type = -1;
  EXPECT_EQ(requete.GetUnionEtType(husband, wife, type), couple);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(requete.GetUnionEtType(husband, stranger, type), 0);
  EXPECT_EQ(type, 0);

  std::vector<int> unions = {99};
  requete.GetUnionsIndividu(wife, unions);  // appends
  EXPECT_THAT(unions, ElementsAre(99, couple));
}

TEST_F(KLibRequeteUnionTest, ChildrenOfACoupleByBirthUndatedLast) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int couple = AddUnion(husband, wife);
  const int born1850 = AddPerson('m', "A", 1850.0);
  const int undated = AddPerson('m', "B");
  const int born1845 = AddPerson('f', "C", 1845.0);
  for (int child : {born1850, undated, born1845}) SetMainParents(child, couple);
  const int adopted = AddPerson('f', "D", 1840.0);  // linked, its recorded parents differ
  AddLien(adopted, couple, 1, 1);

  KLibRequeteUnion requete(Db(), false);
  std::vector<int> out = {7};
  requete.GetEnfants(out, husband, wife, false);
  EXPECT_THAT(out, ElementsAre(adopted, born1845, born1850, undated));
  requete.GetEnfants(out, wife, husband, true);
  EXPECT_THAT(out, ElementsAre(born1845, born1850, undated));
  requete.GetEnfants(out, 0, 0, false);
  EXPECT_THAT(out, IsEmpty());

  std::vector<int> ids;
  requete.GetEnfantsIds(ids, couple);
  EXPECT_THAT(ids, UnorderedElementsAre(born1850, undated, born1845));
}

TEST_F(KLibRequeteUnionTest, TypesAndCustomTypeTexts) {
  for (const char* text : {"Pacs", "Union 100% coutumière", "Union_libre", "pacs"}) {
    KLibUnion record(Db(), 0);
    record.SetTypeUnion(eTypeUnionAutre).SetTypeSurcharge(text);
    ASSERT_TRUE(record.Save());
  }
  KLibRequeteUnion requete(Db(), false);
  std::vector<KLibTypeUnionEntry> types;
  std::vector<KLibTypeUnionEntry> surcharges;
  requete.GetTypesUnion(types, surcharges);
  ASSERT_EQ(types.size(), 8u);
  EXPECT_EQ(types[7].first, eTypeUnionAutre);
  EXPECT_EQ(types[0].second, KLibUnion::StrTypeUnionLibelle(mTestSession.GetSession(), 0));
  EXPECT_EQ(surcharges.size(), 4u);

  std::vector<std::string> found;
  requete.FindTypesSurcharge(found, "union 100%", 0);
  EXPECT_THAT(found, ElementsAre("Union 100% coutumière"));
  requete.FindTypesSurcharge(found, "union_", 0);  // "_" is no wildcard
  EXPECT_THAT(found, ElementsAre("Union_libre"));
  requete.FindTypesSurcharge(found, "pac", 1);
  EXPECT_EQ(found.size(), 1u);
  requete.FindTypesSurcharge(found, "pac", 0);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(KLibUnion::StrTypeUnionLibelle(mTestSession.GetSession(), 8), "");
  EXPECT_EQ(KLibUnion::StrTypeUnionLibelle(mTestSession.GetSession(), -1), "");
}

TEST_F(KLibRequeteUnionTest, CountsAndSingleParentTests) {
  KLibRequeteUnion requete(Db(), false);
  EXPECT_EQ(requete.CountCouples(), 0);
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int couple = AddUnion(husband, wife);
  const int single = AddUnion(husband, 0);
  const int empty = AddUnion(0, 0);
  EXPECT_EQ(requete.CountCouples(), 1);
  EXPECT_FALSE(requete.IsUnionMonoParentale(couple));
  EXPECT_TRUE(requete.IsUnionMonoParentale(single));
  EXPECT_TRUE(requete.IsUnionMonoParentale(empty + 50));
  std::vector<int> vides = {1000};
  requete.GetUnionsVides(vides);
  EXPECT_THAT(vides, ElementsAre(1000, empty));

  // Without a connection nothing runs and the failure value comes back, whatever the flag.
  KLibRequeteUnion sansConnexion(false);
  EXPECT_EQ(sansConnexion.CountCouples(), -1);
  KLibRequeteUnion rethrowing(true);
  EXPECT_EQ(rethrowing.CountCouples(), -1);
}

TEST_F(KLibRequeteUnionTest, ChronologyOfACouple) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int couple = AddUnion(husband, wife);
  const int child = AddPerson('f');
  SetMainParents(child, couple);
  const int husbandBirth = AddEvent(husband, 4, "1 JAN 1850");
  const int wifeBirth = AddEvent(wife, 4, "1 JAN 1855");
  Exec("UPDATE Individus SET XrefMainEventNaissance = " + std::to_string(husbandBirth) +
       " WHERE CodeID = " + std::to_string(husband));
  Exec("UPDATE Individus SET XrefMainEventNaissance = " + std::to_string(wifeBirth) +
       " WHERE CodeID = " + std::to_string(wife));
  const int marriage = AddEvent(couple, 61, "1 JUN 1875");
  const int contract = AddEvent(couple, 59, "1 MAY 1875");
  const int residence = AddEvent(couple, 64, "1880");
  const int childBirth = AddEvent(child, 4, "3 MAR 1877");
  AddEvent(child, 4, "1 JAN 1840");  // before the wife's birth: out of range
  const int childUnion = AddUnion(AddPerson('m'), child);
  const int childMarriage = AddEvent(childUnion, 61, "1 SEP 1899");
  const int husbandDeath = AddEvent(husband, 12, "1 JAN 1910");
  AddEvent(husband, 6, "5 JAN 1910");  // the burial comes after the death

  KLibRequeteUnion requete(Db(), false);
  std::vector<int> out;
  requete.GetEvenementsUnion(out, couple, false, false, false, false);
  EXPECT_THAT(out, ElementsAre(contract, marriage));
  requete.GetEvenementsUnion(out, couple, true, true, true, false);
  EXPECT_THAT(out, ElementsAre(contract, marriage, childBirth, residence, childMarriage, husbandDeath));

  // A partner without any dated event leaves no date in the range: no child event, no child
  // marriage.
  const int widower = AddPerson('m');
  Exec("UPDATE Individus SET XrefMainEventNaissance = " + std::to_string(AddEvent(widower, 4, "1 JAN 1850")) +
       " WHERE CodeID = " + std::to_string(widower));
  const int second = AddUnion(widower, AddPerson('f'));
  const int undatedMarriage = AddEvent(second, 61, "");
  const int secondChild = AddPerson('m');
  SetMainParents(secondChild, second);
  AddEvent(secondChild, 4, "3 MAR 1877");
  requete.GetEvenementsUnion(out, second, true, true, false, false);
  EXPECT_THAT(out, ElementsAre(undatedMarriage));
  std::vector<int> untouched = {5};
  requete.GetEvenementsUnion(untouched, 0, true, true, true, true);
  EXPECT_THAT(untouched, ElementsAre(5));
}
