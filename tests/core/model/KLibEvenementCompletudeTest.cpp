// Completeness of an event against the criteria of the preferences, and the event's citations
// and sources.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibSourceTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibLieu.h"
#include "session/KLibPrefsKeys.h"

class KLibEvenementCompletudeTest : public KLibSourceFileTest {
 protected:
  // Switches the five criteria: place, research, precise date, source, direct evidence.
  void Criteria(bool lieu, bool recherche, bool date, bool source, bool preuve) {
    SetPref(kPrefsEvenementCompletAvecLieu, lieu ? "1" : "0");
    SetPref(kPrefsEvenementCompletFaireRecherche, recherche ? "1" : "0");
    SetPref(kPrefsEvenementCompletDate, date ? "1" : "0");
    SetPref(kPrefsEvenementCompletAvecSource, source ? "1" : "0");
    SetPref(kPrefsEvenementCompletPreuveDirecte, preuve ? "1" : "0");
  }
  int Place() {
    KLibLieu lieu(Db());
    lieu.SetVille("Lyon");
    EXPECT_TRUE(lieu.SaveLieu(false));
    return lieu.GetCodeId();
  }
  std::shared_ptr<KLibEvenement> Event(const std::string& date, int lieu = 0,
                                       EKLibEventRechercheActe recherche = kRechercheActeNePasRechercher) {
    auto event = AddEvent(AddPerson(), kEvtBIRT, date);
    event->SetXrefLieu(lieu);
    event->SetRechercheActe(recherche);
    EXPECT_TRUE(event->Save());
    return std::make_shared<KLibEvenement>(Db(), event->GetCodeId());
  }
};

TEST_F(KLibEvenementCompletudeTest, WithoutCriteriaOnlyTheDateCounts) {
  Criteria(false, false, false, false, false);
  auto dated = Event("ABT 1900");
  EXPECT_TRUE(dated->IsEvenementComplet());
  EXPECT_EQ(dated->NiveauCompletude(), 2);
  auto undated = Event("");
  EXPECT_FALSE(undated->IsEvenementComplet());
  EXPECT_EQ(undated->NiveauCompletude(), 0);
  KLibEvenement unsaved(Db(), 0);
  unsaved.SetDateGed("1900");
  unsaved.SetDateTri(1000.0);
  EXPECT_EQ(unsaved.NiveauCompletude(), 0);
}

TEST_F(KLibEvenementCompletudeTest, EachCriterion) {
  const int lieu = Place();
  struct Case {
    const char* name;
    bool lieuOn, rechercheOn, dateOn;
    std::string date;
    int place;
    EKLibEventRechercheActe recherche;
    bool complet;
    int niveau;
  };
  const std::vector<Case> cases = {
      {"place missing", true, false, false, "12 MAR 1900", 0, kRechercheActeNePasRechercher, false, 1},
      {"place given", true, false, false, "12 MAR 1900", lieu, kRechercheActeNePasRechercher, true, 2},
      {"to search", false, true, false, "12 MAR 1900", 0, kRechercheActeARechercher, false, 1},
      {"search in progress", false, true, false, "12 MAR 1900", 0, kRechercheActeEnCours, false, 1},
      {"not findable", false, true, false, "12 MAR 1900", 0, kRechercheActeIntrouvable, true, 2},
      {"year only", false, false, true, "1900", 0, kRechercheActeNePasRechercher, false, 1},
      {"qualified", false, false, true, "ABT 12 MAR 1900", 0, kRechercheActeNePasRechercher, false, 1},
      {"precise", false, false, true, "12 MAR 1900", 0, kRechercheActeNePasRechercher, true, 2},
      {"all three, none met but the date", true, true, true, "1900", 0, kRechercheActeARechercher, false, 1},
      {"undated, place given", true, false, false, "", lieu, kRechercheActeNePasRechercher, false, 1},
  };
  for (const Case& c : cases) {
    Criteria(c.lieuOn, c.rechercheOn, c.dateOn, false, false);
    auto event = Event(c.date, c.place, c.recherche);
    EXPECT_EQ(event->IsEvenementComplet(), c.complet) << c.name;
    EXPECT_EQ(event->NiveauCompletude(), c.niveau) << c.name;
  }
}

TEST_F(KLibEvenementCompletudeTest, SourcesAndDirectEvidence) {
  const int publique = AddSource("publique");
  const int privee = AddSource("privée", true);

  Criteria(false, false, false, true, true);
  auto none = Event("12 MAR 1900");
  EXPECT_FALSE(none->IsEvenementComplet());
  // Date and source counted, not the evidence: 1 of 2.
  EXPECT_EQ(none->NiveauCompletude(), 1);

  // A citation of a private source counts as none.
  auto privateOnly = Event("12 MAR 1900");
  AddCitationEvenement(privateOnly->GetCodeId(), privee, 0);
  EXPECT_FALSE(privateOnly->IsEvenementComplet());
  EXPECT_EQ(privateOnly->NiveauCompletude(), 1);
  EXPECT_TRUE(privateOnly->HasSource());
  std::vector<int> sources;
  privateOnly->GetSources(sources);
  EXPECT_EQ(sources, std::vector<int>{privee});
  std::vector<int> citations = {42};
  privateOnly->GetCitations(citations);
  EXPECT_TRUE(citations.empty());
  EXPECT_EQ(privateOnly->GetFirstCitation(), 0);

  // Indirect evidence only: 2 of 3; then a direct one completes it.
  auto cited = Event("12 MAR 1900");
  const int indirect = AddCitationEvenement(cited->GetCodeId(), publique, 1);
  EXPECT_FALSE(cited->IsEvenementComplet());
  EXPECT_EQ(cited->NiveauCompletude(), 1);
  Criteria(false, false, false, true, false);
  EXPECT_TRUE(cited->IsEvenementComplet());
  EXPECT_EQ(cited->NiveauCompletude(), 2);
  Criteria(false, false, false, true, true);
  const int direct = AddCitationEvenement(cited->GetCodeId(), publique, 0);
  AddCitationEvenement(cited->GetCodeId(), privee, 0);
  EXPECT_TRUE(cited->IsEvenementComplet());
  EXPECT_EQ(cited->NiveauCompletude(), 2);
  cited->GetCitations(citations);
  EXPECT_EQ(citations, (std::vector<int>{direct, indirect}));
  EXPECT_EQ(cited->GetFirstCitation(), direct);
  cited->GetSources(sources);
  EXPECT_EQ(sources.size(), 3u);
}
