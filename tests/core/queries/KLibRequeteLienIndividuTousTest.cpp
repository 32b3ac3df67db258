#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "queries/KLibRequeteLienIndividuTous.h"

class KLibRequeteLienIndividuTousTest : public KLibEvenementFileTest {
 protected:
  std::vector<int> Lies(int individu) {
    std::vector<int> ids = {999};
    KLibRequeteLienIndividuTous(Db(), true).GetIndividusLies(ids, individu);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void AddLienLibre(int orig, int dest) {
    Exec("INSERT INTO LienIndividuIndividu ( XrefIndividuOrig, XrefIndividuDest, TypeLienIndividu ) VALUES ( " +
         std::to_string(orig) + ", " + std::to_string(dest) + ", 1 )");
  }
};

TEST_F(KLibRequeteLienIndividuTousTest, PersonWithoutEventsOrLinksGetsNothing) {
  const int seul = AddPerson();
  EXPECT_TRUE(Lies(seul).empty());
  EXPECT_TRUE(Lies(0).empty());
}

TEST_F(KLibRequeteLienIndividuTousTest, OwnerAndParticipantsFindEachOther) {
  const int proprio = AddPerson();
  const int temoin = AddPerson();
  auto naissance = AddEvent(proprio, kEvtBIRT, "1850");
  AddLink(naissance->GetCodeId(), proprio);  // the owner's own link never names himself
  AddLink(naissance->GetCodeId(), temoin);
  EXPECT_EQ(Lies(proprio), std::vector<int>({temoin}));
  EXPECT_EQ(Lies(temoin), std::vector<int>({proprio}));
}

TEST_F(KLibRequeteLienIndividuTousTest, WitnessOfAMarriageGetsBothPartnersOnly) {
  const int epoux = AddPerson('m');
  const int epouse = AddPerson('f');
  const int temoin = AddPerson();
  const int autreTemoin = AddPerson();
  const int xrefUnion = AddUnion(epoux, epouse);
  auto mariage = AddEvent(xrefUnion, kEvtMARR, "1875");
  AddLink(mariage->GetCodeId(), temoin);
  AddLink(mariage->GetCodeId(), autreTemoin);
  // The event is not shared: the other witness is not linked to the first.
  EXPECT_EQ(Lies(temoin), std::vector<int>({epoux, epouse}));
  // The partners see the witnesses of their union's event.
  EXPECT_EQ(Lies(epoux), std::vector<int>({temoin, autreTemoin}));

  Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(mariage->GetCodeId()));
  EXPECT_EQ(Lies(temoin), std::vector<int>({epoux, epouse, autreTemoin}));
}

TEST_F(KLibRequeteLienIndividuTousTest, SharedEventGivesTheOtherParticipantsNotHimself) {
  const int proprio = AddPerson();
  const int a = AddPerson();
  const int b = AddPerson();
  auto recensement = AddEvent(proprio, kEvtCENS, "1881");
  Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(recensement->GetCodeId()));
  AddLink(recensement->GetCodeId(), proprio);
  AddLink(recensement->GetCodeId(), a);
  AddLink(recensement->GetCodeId(), b);
  EXPECT_EQ(Lies(a), std::vector<int>({proprio, b}));
}

TEST_F(KLibRequeteLienIndividuTousTest, FreeLinksCountBothWaysAndOnce) {
  const int a = AddPerson();
  const int b = AddPerson();
  const int c = AddPerson();
  AddLienLibre(a, b);
  AddLienLibre(c, a);
  auto naissance = AddEvent(a, kEvtBIRT, "1850");
  AddLink(naissance->GetCodeId(), b);  // b is also linked to a through an event
  std::vector<int> ids;
  KLibRequeteLienIndividuTous(Db(), true).GetIndividusLies(ids, a);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(Lies(a), std::vector<int>({b, c}));
  EXPECT_EQ(Lies(b), std::vector<int>({a}));
  EXPECT_EQ(Lies(c), std::vector<int>({a}));
}

TEST_F(KLibRequeteLienIndividuTousTest, FailureFollowsTheErrorPolicy) {
  const int a = AddPerson();
  Exec("DROP TABLE LienIndividuIndividu");
  std::vector<int> ids = {5};
  KLibRequeteLienIndividuTous(Db(), false).GetIndividusLies(ids, a);
  EXPECT_TRUE(ids.empty());
  EXPECT_THROW(KLibRequeteLienIndividuTous(Db(), true).GetIndividusLies(ids, a), SQLiteException);
}
