// Completeness of a person: the states of its birth, unions and death, and the tooltip that
// tells them (events are complete when dated, places counting only when the preference asks).

#include <gtest/gtest.h>

#include <string>

#include "KLibPersonneTestSupport.h"
#include "model/KLibIndividu.h"

class KLibIndividuSosaTest : public KLibPersonneFileTest {
 protected:
  void SetUp() override {
    KLibPersonneFileTest::SetUp();
    for (const char* key : {"kPrefsEvenementCompletDate", "kPrefsEvenementCompletAvecLieu",
                            "kPrefsEvenementCompletAvecSource", "kPrefsEvenementCompletFaireRecherche"})
      Prefs()->SetPreference("0", key);
    for (const char* key : {"kPrefsAgeMaxiAuDecesHomme", "kPrefsAgeMaxiAuDecesFemme"})
      Prefs()->SetPreferenceInt(100, key);
    for (const char* key : {"kPrefsAgeMiniAuMariageHomme", "kPrefsAgeMiniAuMariageFemme"})
      Prefs()->SetPreferenceInt(16, key);
  }
  std::string YearsAgo(int years) { return KLibDate::Today(Session())->SubtractDurationCopy(years, 0, 0)->GetDateGed(); }
  // A person born (and dead) at those dates ("" for no event; "-" for an undated event).
  int Born(const std::string& naissance, const std::string& deces = "") {
    const int id = AddPersonne("Jean", "Martin");
    auto event = [&](int type, const std::string& date) {
      return date.empty() ? 0 : AddEvent(type, date == "-" ? "" : date, id);
    };
    SetMainEvents(id, event(kEvtBIRT, naissance), event(kEvtDEAT, deces));
    return id;
  }
  int Mariage(int xrefUnion, const std::string& date) {
    const int event = AddEvent(61, date, xrefUnion);
    SetMainMariage(xrefUnion, event);
    return event;
  }
  int Etat(int person, int which) {
    KLibIndividu record(Db(), person);
    return which == 0 ? record.GetEtatNaissanceDeces(true) : which == 1 ? record.GetEtatUnions()
                                                                        : record.GetEtatNaissanceDeces(false);
  }
};

TEST_F(KLibIndividuSosaTest, BirthAndDeathStates) {
  EXPECT_EQ(Etat(Born(""), 0), 0);
  EXPECT_EQ(Etat(Born("-"), 0), 0);
  EXPECT_EQ(Etat(Born("1900", "1950"), 0), 2);
  EXPECT_EQ(Etat(Born("1900", "1950"), 2), 2);
  EXPECT_EQ(Etat(Born("1900", "-"), 2), 0);
  EXPECT_EQ(Etat(Born(YearsAgo(30)), 2), 3);  // living
  EXPECT_EQ(Etat(Born("1800"), 2), 0);
  EXPECT_EQ(Etat(Born(""), 2), 0);
  // A criterion the event does not meet makes it partly complete.
  Prefs()->SetPreference("1", "kPrefsEvenementCompletAvecLieu");
  EXPECT_EQ(Etat(Born("1900"), 0), 1);
}

TEST_F(KLibIndividuSosaTest, UnionStateIsTheLeastCompleteUnion) {
  // Married and complete, then a free union without marriage: complete.
  const int a = Born("1900");
  Mariage(AddUnionRow(a, Born("1901")), "1925");
  AddUnionRow(a, Born("1902"), 5);
  EXPECT_EQ(Etat(a, 1), 2);
  // A married union without marriage event: incomplete.
  const int b = Born("1900");
  Mariage(AddUnionRow(b, Born("1901")), "1925");
  AddUnionRow(b, Born("1902"), 0);
  EXPECT_EQ(Etat(b, 1), 0);
  // A marriage that is only partly complete.
  Prefs()->SetPreference("1", "kPrefsEvenementCompletAvecLieu");
  const int c = Born("1900");
  Mariage(AddUnionRow(c, Born("1901")), "1925");
  EXPECT_EQ(Etat(c, 1), 1);
  Prefs()->SetPreference("0", "kPrefsEvenementCompletAvecLieu");
  // Marked without union: not applicable whatever its unions.
  const int d = Born("1900");
  AddUnionRow(d, Born("1901"));
  Exec("UPDATE Individus SET SansAlliance = 1 WHERE CodeID = " + std::to_string(d));
  EXPECT_EQ(Etat(d, 1), 3);
}

TEST_F(KLibIndividuSosaTest, WithoutUnionTheAgeDecides) {
  EXPECT_EQ(Etat(Born(YearsAgo(5)), 1), 3);
  EXPECT_EQ(Etat(Born("1900", "1905"), 1), 3);  // died a child
  EXPECT_EQ(Etat(Born("1900", "1960"), 1), 0);
  EXPECT_EQ(Etat(Born(""), 1), 0);
  // A union with one spouse only does not count as a union.
  const int parent = Born("1900", "1960");
  AddUnionRow(parent, 0);
  EXPECT_EQ(Etat(parent, 1), 0);
}

TEST_F(KLibIndividuSosaTest, TooltipLines) {
  const std::string nl = "\n";
  const int complet = Born("1900", "1960");
  Mariage(AddUnionRow(complet, Born("1901")), "1925");
  EXPECT_EQ(KLibIndividu(Db(), complet).StrTooltipCompletude(),
            Loc("KVLOC_TOOLTIP_NAISSANCE_COMPLET") + nl + Loc("KVLOC_TOOLTIP_MARIAGE_COMPLET") + nl +
                Loc("KVLOC_TOOLTIP_DECES_COMPLET"));
  Exec("UPDATE Individus SET FicheComplete = 1 WHERE CodeID = " + std::to_string(complet));
  EXPECT_EQ(KLibIndividu(Db(), complet).StrTooltipCompletude(),
            Loc("KVLOC_TOOLTIP_NAISSANCE_COMPLET") + nl + Loc("KVLOC_TOOLTIP_MARIAGE_COMPLET") + nl +
                Loc("KVLOC_TOOLTIP_DECES_COMPLET") + "\n\n" + Loc("KVLOC_TOOLTIP_INDIVIDU_COMPLET"));

  const int enfant = Born(YearsAgo(5));
  EXPECT_EQ(KLibIndividu(Db(), enfant).StrTooltipCompletude(),
            Loc("KVLOC_TOOLTIP_NAISSANCE_COMPLET") + nl + Loc("KVLOC_TOOLTIP_MARIAGE_PAS_D_UNION") + nl +
                Loc("KVLOC_TOOLTIP_INDIVIDU_CONTEMPORAIN"));
  const int inconnu = Born("");
  EXPECT_EQ(KLibIndividu(Db(), inconnu).StrTooltipCompletude(),
            Loc("KVLOC_TOOLTIP_NAISSANCE_INCOMPLET") + nl + Loc("KVLOC_TOOLTIP_MARIAGE_INCOMPLET") + nl +
                Loc("KVLOC_TOOLTIP_DECES_INCOMPLET"));
}
