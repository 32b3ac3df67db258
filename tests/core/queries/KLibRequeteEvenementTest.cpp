// The event query: owners, deletion with the owners' main-event references, and the lookups
// by owner, kind and type.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibLienIndividuEvenement.h"
#include "queries/KLibRequeteEvenement.h"
#include "session/KLibPrefsKeys.h"

class KLibRequeteEvenementTest : public KLibEvenementFileTest {
 protected:
  std::vector<int> Ids(std::initializer_list<std::shared_ptr<KLibEvenement>> events) {
    std::vector<int> ids;
    for (const auto& event : events) ids.push_back(event->GetCodeId());
    return ids;
  }
  static std::vector<int> SortedCopy(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The statements prepared on the connection whose text begins with prefix.
  int PreparedStatementsBeginningWith(const std::string& prefix) {
    sqlite3* handle = Db()->GetDatabaseHandle();
    int count = 0;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(handle, statement)) {
      const char* sql = sqlite3_sql(statement);
      if (sql != nullptr && std::string(sql).rfind(prefix, 0) == 0) ++count;
    }
    return count;
  }
};

TEST_F(KLibRequeteEvenementTest, OwnersOfEvents) {
  const int person = AddPerson();
  const int other = AddPerson('f');
  const int couple = AddUnion(person, other);
  auto own = AddEvent(person, kEvtBIRT, "1900");
  auto unionEvent = AddEvent(couple, kEvtMARR, "1925");
  auto shared = AddEvent(person, kEvtCENS, "1931");
  shared->SetShared(true);
  ASSERT_TRUE(shared->Save());
  AddLink(shared->GetCodeId(), other, kRoleParticipant);
  AddLink(shared->GetCodeId(), person, kRoleParticipant);
  auto sharedToo = AddEvent(other, kEvtCENS, "1936");
  sharedToo->SetShared(true);
  ASSERT_TRUE(sharedToo->Save());
  AddLink(sharedToo->GetCodeId(), person, kRoleParticipant);
  AddLink(sharedToo->GetCodeId(), other, kRoleParticipant);

  KLibRequeteEvenement requete(Db(), false);
  std::vector<int> owners = {42};
  requete.GetProprietaires(own->GetCodeId(), owners);
  EXPECT_EQ(owners, std::vector<int>{person});
  requete.GetProprietaires(unionEvent->GetCodeId(), owners);
  EXPECT_EQ(owners, std::vector<int>{couple});
  requete.GetProprietaires(shared->GetCodeId(), owners);
  EXPECT_EQ(SortedCopy(owners), SortedCopy({person, other}));
  requete.GetProprietaires(9999, owners);
  EXPECT_TRUE(owners.empty());
  EXPECT_TRUE(requete.HasSameProprietaires(shared->GetCodeId(), sharedToo->GetCodeId()));
  EXPECT_FALSE(requete.HasSameProprietaires(own->GetCodeId(), shared->GetCodeId()));
}

TEST_F(KLibRequeteEvenementTest, DeleteClearsTheOwnersMainEvents) {
  const int person = AddPerson();
  const int wife = AddPerson('f');
  auto birth = AddEvent(person, kEvtBIRT, "1900");
  auto census = AddEvent(person, kEvtCENS, "1911");
  const int couple = AddUnion(person, wife);
  auto marriage = AddEvent(couple, kEvtMARR, "1925");
  auto banns = AddEvent(couple, kEvtMARB, "1924");
  Exec("UPDATE Individus SET XrefMainEventNaissance = " + std::to_string(birth->GetCodeId()) +
       " WHERE CodeID = " + std::to_string(person));
  Exec("UPDATE Unions SET XrefMainEventMariage = " + std::to_string(marriage->GetCodeId()) +
       " WHERE CodeID = " + std::to_string(couple));

  KLibRequeteEvenement requete(Db(), false);
  ASSERT_TRUE(requete.Delete(census->GetCodeId()));
  EXPECT_EQ(Int("SELECT XrefMainEventNaissance FROM Individus WHERE CodeID = " + std::to_string(person)),
            birth->GetCodeId());
  ASSERT_TRUE(requete.Delete(banns->GetCodeId()));
  EXPECT_EQ(Int("SELECT XrefMainEventMariage FROM Unions WHERE CodeID = " + std::to_string(couple)),
            marriage->GetCodeId());

  ASSERT_TRUE(requete.Delete(birth->GetCodeId()));
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = " + std::to_string(birth->GetCodeId())), 0);
  EXPECT_EQ(Int("SELECT ifnull(XrefMainEventNaissance, 0) FROM Individus WHERE CodeID = " + std::to_string(person)),
            0);
  ASSERT_TRUE(requete.Delete(marriage->GetCodeId()));
  EXPECT_EQ(Int("SELECT ifnull(XrefMainEventMariage, 0) FROM Unions WHERE CodeID = " + std::to_string(couple)), 0);
}

TEST_F(KLibRequeteEvenementTest, EventsOfAPersonByKind) {
  const int person = AddPerson();
  const int other = AddPerson('f');
  const int couple = AddUnion(person, other);
  auto birth = AddEvent(person, kEvtBIRT, "1900");
  auto undated = AddEvent(person, kEvtOCCU, "");
  auto residence = AddEvent(person, kEvtRESI, "1930");
  auto secret = AddEvent(person, kEvtEVEN, "1920", true);
  auto death = AddEvent(person, kEvtDEAT, "1970");
  auto fact = AddEvent(person, kFactNATI, "");
  auto marriage = AddEvent(couple, kEvtMARR, "1925");
  auto sharedCensus = AddEvent(other, kEvtCENS, "1911");
  sharedCensus->SetShared(true);
  ASSERT_TRUE(sharedCensus->Save());
  AddLink(sharedCensus->GetCodeId(), person, kRoleParticipant);
  // A link on an event that is not shared does not make it the person's.
  auto witnessed = AddEvent(other, kEvtBAPM, "1915");
  AddLink(witnessed->GetCodeId(), person, kRoleTemoin);

  KLibRequeteEvenement requete(Db(), false);
  std::vector<int> out = {1};
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsTous, false);
  EXPECT_EQ(out, Ids({birth, sharedCensus, residence, death, undated, fact}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsTous, true);
  EXPECT_EQ(out, Ids({birth, sharedCensus, secret, residence, death, undated, fact}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsIndividu, false);
  EXPECT_EQ(out, Ids({birth, sharedCensus, residence, death, undated}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsSecondaires, false);
  EXPECT_EQ(out, Ids({sharedCensus, residence, undated}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsPrincipaux, false);
  EXPECT_EQ(out, Ids({birth, death}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsPartages, false);
  EXPECT_EQ(out, Ids({sharedCensus}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsFaits, false);
  EXPECT_EQ(out, Ids({fact}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsNonPartages, false);
  EXPECT_EQ(out, Ids({birth, residence, death, undated}));
  requete.GetEvenementsOfIndividu(out, person, eIndividuEvenementsAvecUnions, false);
  EXPECT_EQ(out, Ids({birth, sharedCensus, marriage, residence, death, undated, fact}));
  requete.GetEvenementsOfIndividu(out, 0, eIndividuEvenementsTous, true);
  EXPECT_TRUE(out.empty());

  requete.GetEvenementsIndiUnions(out, person);
  EXPECT_EQ(out, Ids({birth, sharedCensus, secret, marriage, residence, death, undated}));
  requete.GetEvenementsUnionsOfIndividu(out, other);
  EXPECT_TRUE(out.empty());
}

TEST_F(KLibRequeteEvenementTest, EventsOfAUnionAndItsSeparation) {
  const int couple = AddUnion(AddPerson(), AddPerson('f'));
  auto contract = AddEvent(couple, kEvtMARC, "1924");
  auto marriage = AddEvent(couple, kEvtMARR, "1925");
  auto divorce = AddEvent(couple, kEvtDIV, "1940");
  auto separation = AddEvent(couple, kEvtSEPA, "");
  auto residence = AddEvent(couple, kEvtUnionRESI, "1930", true);
  KLibRequeteEvenement requete(Db(), false);
  std::vector<int> out;
  requete.GetEvenementsOfUnion(out, couple, eUnionEvenementsTous, true);
  EXPECT_EQ(out, Ids({contract, marriage, residence, divorce, separation}));
  requete.GetEvenementsOfUnion(out, couple, eUnionEvenementsMariage, false);
  EXPECT_EQ(out, Ids({contract, marriage}));
  requete.GetEvenementsOfUnion(out, couple, eUnionEvenementsAutres, false);
  EXPECT_EQ(out, Ids({divorce, separation}));
  requete.GetEvenementsOfUnion(out, 0, eUnionEvenementsAutres, false);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(requete.GetMainEventSeparation(couple), divorce->GetCodeId());
  EXPECT_EQ(requete.GetMainEventSeparation(couple + 1), 0);
  std::vector<int> unionEvents;
  requete.GetEvenementsUnionsOfIndividu(unionEvents, Int("SELECT XrefEpoux FROM Unions"));
  EXPECT_EQ(unionEvents, Ids({residence, divorce, separation}));
}

TEST_F(KLibRequeteEvenementTest, EventsOfOneType) {
  const int person = AddPerson();
  const int other = AddPerson('f');
  auto dated = AddEvent(person, kEvtRESI, "1930");
  auto undated = AddEvent(person, kEvtRESI, "");
  auto otherBirth = AddEvent(other, kEvtBIRT, "1901");
  auto sharedResidence = AddEvent(other, kEvtRESI, "1920");
  sharedResidence->SetShared(true);
  ASSERT_TRUE(sharedResidence->Save());
  AddLink(sharedResidence->GetCodeId(), person, kRoleParticipant);
  // A shared birth is never found through the links.
  otherBirth->SetShared(true);
  ASSERT_TRUE(otherBirth->Save());
  AddLink(otherBirth->GetCodeId(), person, kRoleParticipant);

  KLibRequeteEvenement requete(Db(), false);
  std::vector<int> out;
  requete.GetEvenementsOfType(out, person, kEvtRESI);
  EXPECT_EQ(out, Ids({undated, sharedResidence, dated}));
  EXPECT_EQ(requete.GetFirstEvenementOfType(person, kEvtRESI), undated->GetCodeId());
  EXPECT_EQ(requete.GetFirstEvenementOfType(person, kEvtBIRT), 0);

  const int couple = AddUnion(person, other);
  auto unionResidence = AddEvent(couple, kEvtUnionRESI, "1925");
  requete.GetEvenementsOfType(out, couple, kEvtUnionRESI);
  EXPECT_EQ(out, Ids({unionResidence}));

  std::vector<int> appended = {7};
  requete.GetEvenementsOfTypeForProprietaires(appended, {person, other}, kEvtRESI);
  EXPECT_EQ(appended, (std::vector<int>{7, undated->GetCodeId(), sharedResidence->GetCodeId(), dated->GetCodeId()}));
}

TEST_F(KLibRequeteEvenementTest, PersonsOfAnEvent) {
  const int owner = AddPerson('m', "BERNARD");
  const int a = AddPerson('f', "ALLARD");
  const int c = AddPerson('m', "COLIN");
  auto shared = AddEvent(owner, kEvtCENS, "1911");
  shared->SetShared(true);
  ASSERT_TRUE(shared->Save());
  for (int person : {c, owner, a}) AddLink(shared->GetCodeId(), person, kRoleParticipant);
  auto plain = AddEvent(owner, kEvtBAPM, "1911");
  AddLink(plain->GetCodeId(), a, kRoleTemoin);
  AddLink(plain->GetCodeId(), c, kRoleParrain);

  KLibRequeteEvenement requete(Db(), false);
  std::vector<int> out;
  requete.GetIndividusOfEvenement(out, shared->GetCodeId(), owner, true);
  EXPECT_EQ(out, (std::vector<int>{a, c}));
  requete.GetIndividusOfEvenement(out, plain->GetCodeId(), 0, false);
  EXPECT_TRUE(out.empty());
  requete.GetIndividusLiesOfEvenement(out, plain->GetCodeId(), c);
  EXPECT_EQ(out, std::vector<int>{a});
  requete.GetIndividusLiesOfEvenement(out, shared->GetCodeId(), 0);
  EXPECT_TRUE(out.empty());
  requete.GetLiensIndividus(out, plain->GetCodeId());
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(KLibRequeteEvenementTest, TitleCompletionAndExcludedTypes) {
  const int person = AddPerson();
  for (const char* titre : {"Élection", "ÉLECTION", "Électricien", "Éleveur", "Fête"}) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(kEvtEVEN);
    event.SetXrefIndividuProprio(person);
    event.SetTitre(titre);
    ASSERT_TRUE(event.Save());
  }
  KLibRequeteEvenement requete(Db(), false);
  std::vector<std::string> titles;
  requete.GetAllTitresStartingWith(titles, "élec");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(StrToUCD(titles[0], ucdStandard), "ELECTION");
  EXPECT_EQ(titles[1], "Électricien");
  std::vector<std::string> same;
  requete.GetAllTitresStartingWith(same, "ELEC");
  EXPECT_EQ(same, titles);
  requete.GetAllTitresStartingWith(titles, "");
  EXPECT_TRUE(titles.empty());
  requete.GetAllTitresStartingWith(titles, "%");
  EXPECT_TRUE(titles.empty());

  std::vector<EKLibTypeEvenements> types;
  Prefs()->SetPreferenceBool(false, kPrefsAfficherLDS);
  KLibRequeteEvenement::GetTypesEvenementsExclus(Session(), types);
  EXPECT_EQ(types, (std::vector<EKLibTypeEvenements>{kEvtEMPL, kEvtHidden37, kEvtBAPL, kEvtCONL, kEvtENDL,
                                                      kEvtSLGC, kEvtSLGS}));
  Prefs()->SetPreferenceBool(true, kPrefsAfficherLDS);
  KLibRequeteEvenement::GetTypesEvenementsExclus(Session(), types);
  EXPECT_EQ(types, (std::vector<EKLibTypeEvenements>{kEvtEMPL, kEvtHidden37}));
}

TEST_F(KLibRequeteEvenementTest, DeleteEventsOfAPersonAndOfAUnion) {
  const int person = AddPerson();
  const int other = AddPerson('f');
  auto own = AddEvent(person, kEvtOCCU, "1920");
  auto sharedWithOther = AddEvent(person, kEvtCENS, "1911");
  sharedWithOther->SetShared(true);
  ASSERT_TRUE(sharedWithOther->Save());
  AddLink(sharedWithOther->GetCodeId(), person, kRoleParticipant);
  AddLink(sharedWithOther->GetCodeId(), other, kRoleParticipant);
  auto sharedAlone = AddEvent(person, kEvtCENS, "1921");
  sharedAlone->SetShared(true);
  ASSERT_TRUE(sharedAlone->Save());
  AddLink(sharedAlone->GetCodeId(), person, kRoleParticipant);
  auto otherOwn = AddEvent(other, kEvtOCCU, "1925");

  KLibRequeteEvenement requete(Db(), false);
  requete.DeleteEvenementsOfIndividu(person);
  std::vector<int> left;
  SQLiteStatement(Db()).ArrayOfCodeID_TRV(&left, "SELECT CodeID FROM Evenements ORDER BY CodeID");
  EXPECT_EQ(left, Ids({sharedWithOther, otherOwn}));

  const int couple = AddUnion(person, other);
  AddEvent(couple, kEvtMARR, "1925");
  AddEvent(couple, kEvtDIV, "1930");
  EXPECT_TRUE(requete.DeleteEvenementsOfUnion(couple));
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefUnionProprio = " + std::to_string(couple)), 0);
}

// Saves are on the path of a GEDCOM import: each shape of save statement is prepared once and
// reused, none is prepared per save.
TEST_F(KLibRequeteEvenementTest, SavesReuseOnePreparedStatementPerShape) {
  const int person = AddPerson();
  std::vector<std::shared_ptr<KLibEvenement>> events;
  for (const char* date : {"1910", "1911", "1912"}) events.push_back(AddEvent(person, kEvtOCCU, date));
  EXPECT_EQ(PreparedStatementsBeginningWith("INSERT INTO Evenements ( DateCreation"), 1);

  for (const auto& event : events) {
    event->SetCause("Cause " + std::to_string(event->GetCodeId()));
    ASSERT_TRUE(event->Save());
  }
  EXPECT_EQ(PreparedStatementsBeginningWith("INSERT INTO Evenements ( CodeID"), 1);

  // A record loaded by mask rewrites its own columns through a statement of its mask.
  KLibRequeteEvenement requete(Db(), false);
  for (const auto& event : events) {
    KLibEvenementFields fields(Db(), event->GetCodeId(), KLibEvenementMaskOf({kEvtBitTitre}));
    fields._SetTitre("Titre " + std::to_string(event->GetCodeId()));
    ASSERT_TRUE(requete.Save(fields));
  }
  EXPECT_EQ(PreparedStatementsBeginningWith("INSERT INTO Evenements ( CodeID"), 2);
  for (const auto& event : events) {
    const std::string id = std::to_string(event->GetCodeId());
    EXPECT_EQ(Text("SELECT Titre || '/' || Cause FROM Evenements WHERE CodeID = " + id), "Titre " + id + "/Cause " + id);
  }
}
