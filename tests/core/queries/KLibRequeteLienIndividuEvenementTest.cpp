// The person-event link query: deletion with the owner hand-over and the clean-up of shared
// events, the lookups of links, the role menus and the completion of role titles.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibLienIndividuEvenement.h"
#include "queries/KLibRequeteLienIndividuEvenement.h"

class KLibRequeteLienIndividuEvenementTest : public KLibEvenementFileTest {
 protected:
  std::shared_ptr<KLibEvenement> SharedEvent(int owner, const std::string& dateGed) {
    auto event = AddEvent(owner, kEvtCENS, dateGed);
    event->SetShared(true);
    EXPECT_TRUE(event->Save());
    return event;
  }
  int Owner(int evenement) {
    return Int("SELECT ifnull(XrefIndividuProprio, 0) FROM Evenements WHERE CodeID = " + std::to_string(evenement));
  }
  int EventCount() { return Int("SELECT count(*) FROM Evenements"); }
};

TEST_F(KLibRequeteLienIndividuEvenementTest, DeleteHandsASharedEventOver) {
  const int owner = AddPerson();
  const int second = AddPerson('f');
  const int third = AddPerson();
  auto shared = SharedEvent(owner, "1901");
  const int ownerLink = AddLink(shared->GetCodeId(), owner, kRoleParticipant);
  AddLink(shared->GetCodeId(), second, kRoleParticipant);
  AddLink(shared->GetCodeId(), third, kRoleParticipant);
  KLibRequeteLienIndividuEvenement requete(Db(), false);

  ASSERT_TRUE(requete.Delete(ownerLink));
  const int newOwner = Owner(shared->GetCodeId());
  EXPECT_TRUE(newOwner == second || newOwner == third) << newOwner;
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement WHERE CodeID = " + std::to_string(ownerLink)), 0);
  EXPECT_EQ(EventCount(), 1);

  // The last link of a shared event takes the event with it, and any other shared event left
  // without link; a person's own event is not touched.
  auto own = AddEvent(owner, kEvtBAPM, "1900");
  const int witness = AddLink(own->GetCodeId(), second, kRoleTemoin);
  SharedEvent(owner, "1911");  // no link at all
  ASSERT_TRUE(requete.Delete(witness));
  EXPECT_EQ(Owner(own->GetCodeId()), owner);
  EXPECT_EQ(EventCount(), 2);
  std::vector<int> links;
  requete.GetLiensOfEvenement(links, shared->GetCodeId(), 0, false);
  for (int link : links) ASSERT_TRUE(requete.Delete(link));
  EXPECT_EQ(EventCount(), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = " + std::to_string(own->GetCodeId())), 1);

  // An unknown link changes nothing.
  EXPECT_TRUE(requete.Delete(9999));
  EXPECT_EQ(EventCount(), 1);
}

TEST_F(KLibRequeteLienIndividuEvenementTest, DeleteOfTheOwnerWhoseOtherLinksAreHisOwn) {
  const int owner = AddPerson();
  auto shared = SharedEvent(owner, "1901");
  const int first = AddLink(shared->GetCodeId(), owner, kRoleParticipant);
  AddLink(shared->GetCodeId(), owner, kRoleTemoin);
  KLibRequeteLienIndividuEvenement requete(Db(), false);
  ASSERT_TRUE(requete.Delete(first));
  EXPECT_EQ(Owner(shared->GetCodeId()), 0);
}

TEST_F(KLibRequeteLienIndividuEvenementTest, LinksOfAnEventAPersonAndAUnion) {
  const int owner = AddPerson('m', "MARTIN");
  const int a = AddPerson('f', "ALLARD");
  const int b = AddPerson('m', "BERNARD");
  auto early = AddEvent(owner, kEvtBAPM, "1900");
  auto undated = AddEvent(owner, kEvtOCCU, "");
  auto late = AddEvent(owner, kEvtRESI, "1950");
  const int lb = AddLink(early->GetCodeId(), b);
  const int la = AddLink(early->GetCodeId(), a);
  const int lu = AddLink(undated->GetCodeId(), a);
  const int ll = AddLink(late->GetCodeId(), a);
  const int duplicate = AddLink(late->GetCodeId(), a, kRolePresent);
  auto shared = SharedEvent(owner, "1920");
  const int ls = AddLink(shared->GetCodeId(), a, kRoleParticipant);
  const int couple = AddUnion(owner, b);
  auto marriage = AddEvent(couple, kEvtMARR, "1930");
  const int lm = AddLink(marriage->GetCodeId(), a);
  const int orphan = AddLink(late->GetCodeId(), a);
  Exec("UPDATE LienIndividuEvenement SET XrefIndividuOrig = NULL WHERE CodeID = " + std::to_string(orphan));

  KLibRequeteLienIndividuEvenement requete(Db(), false);
  std::vector<int> out = {1};
  requete.GetLiensOfEvenement(out, early->GetCodeId(), 0, true);
  EXPECT_EQ(out, (std::vector<int>{la, lb}));
  requete.GetLiensOfEvenement(out, early->GetCodeId(), a, false);
  EXPECT_EQ(out, std::vector<int>{lb});
  requete.GetLiensOfEvenement(out, late->GetCodeId(), 0, true);
  EXPECT_EQ(out, (std::vector<int>{ll, duplicate}));
  requete.GetIndividusOfEvenement(out, late->GetCodeId());
  EXPECT_EQ(out, (std::vector<int>{a, a, 0}));

  EXPECT_EQ(requete.GetLien(late->GetCodeId(), a), duplicate);
  KLibLienIndividuEvenement probe(Db(), 0);
  probe.SetXrefEvenement(late->GetCodeId());
  probe.SetXrefIndividuOrig(a);
  EXPECT_EQ(requete.FindLien(probe), ll);
  requete.GetLiens(out, late->GetCodeId(), a);
  EXPECT_EQ(out, (std::vector<int>{ll, duplicate}));
  EXPECT_EQ(requete.GetLien(late->GetCodeId(), b), 0);

  requete.GetLiensOfEvenementsIndividu(out, owner);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out.back(), lu);  // the undated event's link comes last
  requete.GetLiensOfEvenementsUnion(out, couple);
  EXPECT_EQ(out, std::vector<int>{lm});
  requete.GetLiensOfEvenementsIndividuAndUnions(out, owner);
  EXPECT_EQ(out.size(), 7u);
  EXPECT_EQ(out.back(), lu);
  requete.GetLiensOfIndividu(out, a);
  EXPECT_EQ(out.size(), 5u);  // the link on the shared event is left out
  EXPECT_EQ(std::count(out.begin(), out.end(), ls), 0);

  requete.GetLiensBetween(out, owner, a, false);
  EXPECT_EQ(out.size(), 5u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ls), 0);
  requete.GetLiensBetween(out, owner, a, true);
  EXPECT_EQ(out.size(), 6u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ls), 1);
}

TEST_F(KLibRequeteLienIndividuEvenementTest, RoleMenus) {
  KLibRequeteLienIndividuEvenement requete(Db(), false);
  std::vector<KLibRoleEntry> suggested, others, titles;
  requete.GetRoles(suggested, others, titles, 0);
  const std::vector<int> all = {106, 101, 105, 102, 110, 126, 104, 103, 126, 108, 112, 111, 113, 126, 114,
                                118, 119, 117, 116, 115, 126, 120, 121, 122, 123, 124, 125, 126, 107};
  std::vector<int> codes;
  for (const auto& entry : suggested) codes.push_back(entry.first);
  EXPECT_EQ(codes, all);
  EXPECT_TRUE(others.empty());
  EXPECT_EQ(suggested[0].second, Loc("KVLOC_EVT_MENU_ROLE_TEMOIN"));
  EXPECT_EQ(suggested[5].second, "");

  requete.GetRoles(suggested, others, titles, kEvtCENS);
  codes.clear();
  for (const auto& entry : suggested) codes.push_back(entry.first);
  EXPECT_EQ(codes, (std::vector<int>{120, 121, 122, 123, 124, 125, 114}));
  codes.clear();
  for (const auto& entry : others) codes.push_back(entry.first);
  EXPECT_EQ(codes, (std::vector<int>{106, 101, 105, 102, 110, 126, 104, 103, 126, 108, 112, 111, 113, 126, 118, 119,
                                     117, 116, 115, 126, 126, 107}));

  // Titles in use: the custom wordings with their roles.
  const int person = AddPerson();
  auto event = AddEvent(person, kEvtBAPM, "1900");
  for (const char* titre : {"Cousine", "cousin germain", "Élu", "Curé"}) {
    KLibLienIndividuEvenement lien(Db(), 0);
    lien.SetXrefEvenement(event->GetCodeId());
    lien.SetXrefIndividuOrig(person);
    lien.SetTypeLienIndividu(kRoleAutre);
    lien.SetTitre(titre);
    ASSERT_TRUE(lien.Save());
  }
  requete.GetRoles(suggested, others, titles, kEvtBAPM);
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_EQ(titles[0], KLibRoleEntry(kRoleAutre, "Cousine"));

  std::vector<std::string> found;
  requete.FindTitres(found, "cou", 0);
  EXPECT_EQ(found, (std::vector<std::string>{"cousin germain", "Cousine"}));
  requete.FindTitres(found, "cou", 1);
  EXPECT_EQ(found, std::vector<std::string>{"cousin germain"});
  requete.FindTitres(found, "elu", 0);
  EXPECT_EQ(found, std::vector<std::string>{"Élu"});
  requete.FindTitres(found, "cu'%", 0);
  EXPECT_TRUE(found.empty());
}
