// The citations query: citations of records and of sources, the usage list of a source in its
// sort modes, the owners of the cited events, deletions, and texts added in batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KLibSourceTestSupport.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibLienSourceIndividu.h"
#include "queries/KLibRequeteLienSource.h"
#include "session/KLibPrefsKeys.h"

class KLibRequeteLienSourceTest : public KLibSourceFileTest {
 protected:
  KLibRequeteLienSource Query() { return KLibRequeteLienSource(Db(), false); }
  int Person(const std::string& nomTri, const std::string& prenomsUCD) {
    const int id = AddPerson('m', nomTri);
    Exec("UPDATE Individus SET PrenomsUCD = '" + prenomsUCD + "' WHERE CodeID = " + std::to_string(id));
    return id;
  }
  std::vector<int> Ids(const std::vector<KLibUtilisationSource>& usages) {
    std::vector<int> ids;
    for (const auto& usage : usages) ids.push_back(usage.first);
    return ids;
  }
};

TEST_F(KLibRequeteLienSourceTest, CitationsOfARecordByEvidenceWithOrWithoutPrivateSources) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int publique = AddSource("publique");
  const int privee = AddSource("privée", true);
  const int indirect = AddCitationIndividu(person, publique, 1);
  const int privateDirect = AddCitationIndividu(person, privee, 0);
  const int unknown = AddCitationIndividu(person, publique, 3);
  KLibRequeteLienSource query = Query();
  std::vector<int> ids = {-1};
  query.GetLiensOfIndividu(ids, person, true);
  EXPECT_EQ(ids, (std::vector<int>{privateDirect, indirect, unknown}));
  query.GetLiensOfIndividu(ids, person, false);
  EXPECT_EQ(ids, (std::vector<int>{indirect, unknown}));

  const int onlyPrivate = AddPerson();
  AddCitationIndividu(onlyPrivate, privee, 0);
  query.GetLiensOfIndividu(ids, onlyPrivate, false);
  EXPECT_TRUE(ids.empty());

  const int e1 = AddCitationEvenement(event, publique, 2);
  const int e2 = AddCitationEvenement(event, privee, 1);
  query.GetLiensOfEvenement(ids, event, true);
  EXPECT_EQ(ids, (std::vector<int>{e2, e1}));
  query.GetLiensOfEvenementTri(ids, event, false);
  EXPECT_EQ(ids, std::vector<int>{e1});

  query.GetLiensIndividuSource(ids, publique, person);
  EXPECT_EQ(ids, (std::vector<int>{indirect, unknown}));
  query.GetLiensEvenementSource(ids, privee, event);
  EXPECT_EQ(ids, std::vector<int>{e2});
  query.GetSourcesOfIndividu(ids, person);
  EXPECT_EQ(ids, (std::vector<int>{publique, privee, publique}));
  query.GetSourcesOfEvenement(ids, event);
  EXPECT_EQ(ids, (std::vector<int>{publique, privee}));
  EXPECT_EQ(query.GetSourceOfLienIndividu(privateDirect), privee);
  EXPECT_EQ(query.GetSourceOfLienEvenement(e1), publique);
  EXPECT_EQ(query.GetSourceOfLienIndividu(9999), 0);
  EXPECT_EQ(query.GetSourceOfLienEvenement(indirect + 9999), 0);
}

TEST_F(KLibRequeteLienSourceTest, CitationsOfASource) {
  const int a = AddPerson();
  const int b = AddPerson();
  const int event = AddEvent(a, kEvtBIRT, "1900")->GetCodeId();
  const int source = AddSource("S");
  const int other = AddSource("O");
  const int ca = AddCitationIndividu(a, source);
  const int cb = AddCitationIndividu(b, source);
  const int ce = AddCitationEvenement(event, source);
  AddCitationIndividu(a, other);
  KLibRequeteLienSource query = Query();
  std::vector<int> evenements = {0};
  std::vector<int> individus = {0};
  query.GetLiensOfSource(evenements, individus, source);
  EXPECT_EQ(evenements, std::vector<int>{ce});
  EXPECT_EQ(individus, (std::vector<int>{ca, cb}));
  EXPECT_EQ(query.CountLiensOfSource(source), 3);
  EXPECT_EQ(query.CountLiensOfSource(12345), 0);
  std::vector<int> ids;
  query.GetIndividusOfSource(ids, source);
  EXPECT_EQ(ids, (std::vector<int>{a, b}));
  query.GetIndividusCites(ids, source);
  EXPECT_EQ(ids, (std::vector<int>{a, b}));
  query.GetEvenementsOfSource(ids, source);
  EXPECT_EQ(ids, std::vector<int>{event});
  query.GetEvenementsCites(ids, source);
  EXPECT_EQ(ids, std::vector<int>{event});
}

TEST_F(KLibRequeteLienSourceTest, AFailedListOfCitationsIsNoCount) {
  const int person = AddPerson();
  const int source = AddSource("S");
  const int cited = AddCitationIndividu(person, source);
  Exec("DROP TABLE LiensSourceEvenement");
  KLibRequeteLienSource query = Query();
  std::vector<int> evenements = {0};
  std::vector<int> individus;
  query.GetLiensOfSource(evenements, individus, source);
  // The person citations read before the failure stay; the failure itself is no count.
  EXPECT_EQ(individus, std::vector<int>{cited});
  EXPECT_TRUE(evenements.empty());
  EXPECT_EQ(query.CountLiensOfSource(source), -1);
  EXPECT_FALSE(query.DeleteLiensOfSource(source));
}

TEST_F(KLibRequeteLienSourceTest, UsagesOfAnUncitedSourceAreEmptyInEveryMode) {
  const int source = AddSource("S");
  AddCitationIndividu(AddPerson(), AddSource("other"));
  for (int mode = 0; mode <= 8; ++mode) {
    std::vector<KLibUtilisationSource> usages = {{1, 1}};
    Query().GetUtilisations(usages, source, static_cast<EKLibUtilisationSourceTri>(mode), true);
    EXPECT_TRUE(usages.empty()) << mode;
  }
}

TEST_F(KLibRequeteLienSourceTest, UsagesByKindOwnerAndValues) {
  SetPref(kPrefsOrderNomPrenom, "0");
  const int zoe = Person("AAA", "ZOE");
  const int anne = Person("BBB", "ANNE");
  const int source = AddSource("S");
  const int placeLyon = [&] {
    Exec("INSERT INTO Lieux ( Ville, VilleUCD ) VALUES ( 'Lyon', 'LYON' )");
    return LastId();
  }();
  auto birth = AddEvent(zoe, kEvtBIRT, "1900");
  auto death = AddEvent(zoe, kEvtDEAT, "1850");
  auto fact = AddEvent(anne, kFactEDUC, "1800");
  death->SetXrefLieu(placeLyon);
  ASSERT_TRUE(death->Save());
  const int cFact = AddCitationEvenement(fact->GetCodeId(), source, 0, "c");
  const int cBirth = AddCitationEvenement(birth->GetCodeId(), source, 2, "a");
  const int cDeath = AddCitationEvenement(death->GetCodeId(), source, 1, "B");
  const int cAnne = AddCitationIndividu(anne, source, 3, "d");
  const int cZoe = AddCitationIndividu(zoe, source, 1, "e");

  std::vector<KLibUtilisationSource> usages;
  KLibRequeteLienSource query = Query();
  query.GetUtilisations(usages, source, eUtilisationTriAucun, true);
  // Citation ids of the two tables overlap: the kind tells them apart.
  std::sort(usages.begin(), usages.end());
  std::vector<KLibUtilisationSource> expected = {{cFact, 2}, {cBirth, 2}, {cDeath, 2}, {cAnne, 1}, {cZoe, 1}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(usages, expected);

  // Persons first (by surname), then events, then facts.
  query.GetUtilisations(usages, source, eUtilisationTriType, true);
  ASSERT_EQ(usages.size(), 5u);
  EXPECT_EQ(usages[0], KLibUtilisationSource(cZoe, 1));
  EXPECT_EQ(usages[1], KLibUtilisationSource(cAnne, 1));
  EXPECT_EQ(usages[4], KLibUtilisationSource(cFact, 2));
  query.GetUtilisations(usages, source, eUtilisationTriType, false);
  EXPECT_EQ(usages[0].first, cFact);

  // First names before surnames.
  SetPref(kPrefsOrderNomPrenom, "1");
  query.GetUtilisations(usages, source, eUtilisationTriType, true);
  EXPECT_EQ(usages[0].first, cAnne);
  EXPECT_EQ(usages[1].first, cZoe);

  query.GetUtilisations(usages, source, eUtilisationTriDate, true);
  // Person citations sort as 0, before every dated event.
  std::vector<int> ids = Ids(usages);
  EXPECT_EQ(std::vector<int>(ids.begin() + 2, ids.end()), (std::vector<int>{cFact, cDeath, cBirth}));
  query.GetUtilisations(usages, source, eUtilisationTriDate, false);
  EXPECT_EQ(Ids(usages)[0], cBirth);

  query.GetUtilisations(usages, source, eUtilisationTriPreuve, true);
  ids = Ids(usages);
  EXPECT_EQ(ids.front(), cFact);
  EXPECT_EQ(ids.back(), cAnne);

  query.GetUtilisations(usages, source, eUtilisationTriCommentaire, true);
  EXPECT_EQ(Ids(usages), (std::vector<int>{cBirth, cDeath, cFact, cAnne, cZoe}));

  query.GetUtilisations(usages, source, eUtilisationTriLieu, false);
  EXPECT_EQ(Ids(usages)[0], cDeath);

  Exec("INSERT INTO Subdivisions ( Titre, TitreUCD, XrefLieu ) VALUES ( 'b', 'B', " + std::to_string(placeLyon) +
       " ), ( 'a', 'A', " + std::to_string(placeLyon) + " )");
  const int subdivisionB = LastId() - 1;
  Exec("UPDATE Evenements SET XrefSubdivision = " + std::to_string(subdivisionB) +
       " WHERE CodeID = " + std::to_string(birth->GetCodeId()));
  Exec("UPDATE Evenements SET XrefSubdivision = " + std::to_string(subdivisionB + 1) +
       " WHERE CodeID = " + std::to_string(fact->GetCodeId()));
  query.GetUtilisations(usages, source, eUtilisationTriSubdivision, false);
  ids = Ids(usages);
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 2), (std::vector<int>{cBirth, cFact}));
}

TEST_F(KLibRequeteLienSourceTest, ASharedEventSortsByThePersonSharingIt) {
  SetPref(kPrefsOrderNomPrenom, "0");
  const int bbb = Person("BBB", "X");
  const int bbc = Person("BBC", "X");
  const int ccc = Person("CCC", "X");
  const int zzz = Person("ZZZ", "X");
  const int source = AddSource("S");
  auto first = AddEvent(bbb, kEvtRESI, "1900");
  auto shared = AddEvent(zzz, kEvtRESI, "1900");
  auto last = AddEvent(ccc, kEvtRESI, "1900");
  Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(shared->GetCodeId()));
  Exec("DELETE FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(shared->GetCodeId()));
  AddLink(shared->GetCodeId(), bbc, 114);
  const int c3 = AddCitationEvenement(last->GetCodeId(), source);
  const int c2 = AddCitationEvenement(shared->GetCodeId(), source);
  const int c1 = AddCitationEvenement(first->GetCodeId(), source);
  std::vector<KLibUtilisationSource> usages;
  Query().GetUtilisations(usages, source, eUtilisationTriProprietaire, true);
  EXPECT_EQ(Ids(usages), (std::vector<int>{c1, c2, c3}));
}

TEST_F(KLibRequeteLienSourceTest, OwnersOfTheCitedEvents) {
  const int husband = AddPerson();
  const int wife = AddPerson('f');
  const int owner = AddPerson();
  const int participant = AddPerson();
  const int couple = AddUnion(husband, wife);
  const int source = AddSource("S");
  auto marriage = AddEvent(couple, kEvtMARR, "1900");
  auto shared = AddEvent(owner, kEvtRESI, "1901");
  auto fact = AddEvent(owner, kFactEDUC, "1902");
  auto fact2 = AddEvent(owner, kFactCAST, "1903");
  Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(shared->GetCodeId()));
  Exec("DELETE FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(shared->GetCodeId()));
  AddLink(shared->GetCodeId(), participant, 114);
  AddCitationEvenement(marriage->GetCodeId(), source);
  AddCitationEvenement(shared->GetCodeId(), source);
  AddCitationEvenement(fact->GetCodeId(), source);
  AddCitationEvenement(fact2->GetCodeId(), source);
  Exec("INSERT INTO OrdreRubriquesPerso ( Ordre, TypeRubrique ) VALUES ( 0, " + std::to_string(kFactCAST) +
       " ), ( 1, " + std::to_string(kFactEDUC) + " )");

  KLibRequeteLienSource query = Query();
  std::vector<int> ids;
  query.GetEvenementsProprios(ids, source, kLienSourceFiltreEvenements);
  EXPECT_EQ(ids, (std::vector<int>{husband, wife, participant}));
  query.GetEvenementsProprios(ids, source, kLienSourceFiltreRubriques);
  EXPECT_EQ(ids, (std::vector<int>{owner, owner}));
  query.GetEvenementsProprios(ids, source, kLienSourceFiltreAucun);
  EXPECT_EQ(ids.size(), 5u);

  query.GetEvenementsOfSourceByType(ids, source, kLienSourceFiltreRubriques);
  EXPECT_EQ(ids, (std::vector<int>{fact2->GetCodeId(), fact->GetCodeId()}));
  query.GetEvenementsOfSourceByType(ids, source, kLienSourceFiltreEvenements);
  EXPECT_EQ(ids, (std::vector<int>{marriage->GetCodeId(), shared->GetCodeId()}));
}

TEST_F(KLibRequeteLienSourceTest, DeletionsOfAllCitations) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int source = AddSource("S");
  const int privee = AddSource("P", true);
  const int other = AddSource("O");
  AddCitationIndividu(person, source);
  AddCitationEvenement(event, source);
  AddCitationEvenement(event, privee);
  const int kept = AddCitationIndividu(person, other);
  KLibRequeteLienSource query = Query();
  ASSERT_TRUE(query.DeleteLiensOfEvenement(event));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement"), 0);
  ASSERT_TRUE(query.DeleteLiensOfSource(source));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 1);
  EXPECT_EQ(Int("SELECT CodeID FROM LiensSourceIndividu"), kept);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 3);
}

TEST_F(KLibRequeteLienSourceTest, CitationTextsAddedInBatch) {
  const int withCitation = AddPerson();
  const int without = AddPerson();
  const int emptyText = AddPerson();
  const int source = AddSource("S");
  AddCitationIndividu(withCitation, source, 0, "A");
  AddCitationIndividu(emptyText, source, 0, "");
  KLibRequeteLienSource query = Query();
  query.AddCitationToIndividus(source, {withCitation, without, emptyText}, "B");
  EXPECT_EQ(Text("SELECT Citation FROM LiensSourceIndividu WHERE XrefIndividu = " + std::to_string(withCitation)),
            "A - B");
  EXPECT_EQ(Text("SELECT Citation FROM LiensSourceIndividu WHERE XrefIndividu = " + std::to_string(without)), "B");
  EXPECT_EQ(Text("SELECT Citation FROM LiensSourceIndividu WHERE XrefIndividu = " + std::to_string(emptyText)), "B");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 3);

  const int event = AddEvent(without, kEvtBIRT, "1900")->GetCodeId();
  query.AddCitationToEvenements(source, {event}, "");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefEvenement = " + std::to_string(event)), 1);
  EXPECT_EQ(Text("SELECT Citation FROM LiensSourceEvenement"), "");
  query.AddCitationToEvenements(source, {event}, "p. 3");
  query.AddCitationToEvenements(source, {event}, "p. 4");
  EXPECT_EQ(Text("SELECT Citation FROM LiensSourceEvenement"), "p. 3 - p. 4");
  // A record that cannot be cited (no such event) is skipped.
  query.AddCitationToEvenements(source, {99999}, "x");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement"), 1);
}
