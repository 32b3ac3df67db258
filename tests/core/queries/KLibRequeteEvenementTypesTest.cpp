// The event type lists and menus with the file's custom titles, the shown-in-list flag, the
// completion of titles and causes, and the user's order of the fact types.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibEvenementTypes.h"
#include "queries/KLibRequeteEvenement.h"
#include "session/KLibPrefsKeys.h"

class KLibRequeteEvenementTypesTest : public KLibEvenementFileTest {
 protected:
  // A saved event of a new person (or a new union for a union type) with a title and a cause.
  int AddTitled(EKLibTypeEvenements type, const std::string& titre, const std::string& cause = "",
                bool shown = true) {
    const int owner = KLibEvenementFields::IsUnionEvent(type) ? AddUnion(AddPerson(), AddPerson('f')) : AddPerson();
    auto event = AddEvent(owner, type, "");
    event->SetTitre(titre);
    event->SetCause(cause);
    event->SetShowInTypesList(shown);
    EXPECT_TRUE(event->Save());
    return event->GetCodeId();
  }
  std::string Tri(int type) { return StrToUCD(StrTypeEvenement(Session(), type, false), ucdStandard); }
  // The codes sorted by their label's comparison form.
  std::vector<int> ByLabel(std::vector<int> codes) {
    std::stable_sort(codes.begin(), codes.end(), [&](int a, int b) { return Tri(a) < Tri(b); });
    return codes;
  }
  static std::vector<int> Types(const KLibEventMenu& menu) {
    std::vector<int> types;
    for (const auto& group : menu) types.push_back(group.first);
    return types;
  }
  static std::vector<std::string> Lines(const KLibEventMenuGroup& group) {
    std::vector<std::string> lines;
    for (const auto& entry : group.second)
      lines.push_back((entry->GetIsMainType() ? "*" : "") + entry->GetSurcharge());
    return lines;
  }
  static const KLibEventMenuGroup* Group(const KLibEventMenu& menu, int type) {
    for (const auto& group : menu)
      if (group.first == type) return &group;
    return nullptr;
  }
};

TEST_F(KLibRequeteEvenementTypesTest, TypeCodesOfACategory) {
  Prefs()->SetPreferenceBool(false, kPrefsAfficherLDS);
  auto codes = [&](int category) {
    std::vector<EKLibTypeEvenements> out;
    TousTypesEvenementsId(Session(), out, category);
    return std::vector<int>(out.begin(), out.end());
  };
  const std::vector<int> all = codes(1);
  const std::vector<int> others = codes(2);
  EXPECT_EQ(codes(3), ByLabel({4, 8, 12, 6}));
  EXPECT_EQ(codes(6), ByLabel({59, 61, 68, 69}));
  EXPECT_EQ(all.size(), others.size() + 4);
  for (int excluded : {0, 11, 14, 22, 36, 37}) EXPECT_EQ(std::count(all.begin(), all.end(), excluded), 0) << excluded;
  const std::vector<int> unions = codes(4);
  EXPECT_EQ(codes(5).size() + 4, unions.size());
  EXPECT_EQ(std::count(unions.begin(), unions.end(), 63), 0);
  for (int type : unions) EXPECT_TRUE(type >= 54 && type <= 70) << type;
  for (int type : codes(8)) EXPECT_TRUE(type >= 86 && type <= 99) << type;
  for (const auto& list : {all, others, unions, codes(8)}) {
    for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(Tri(list[i - 1]), Tri(list[i]));
  }

  // Appended to, never emptied; an unknown category appends nothing.
  std::vector<EKLibTypeEvenements> out = {kEvtBIRT};
  TousTypesEvenementsId(Session(), out, 7);
  TousTypesEvenementsId(Session(), out, 0);
  EXPECT_EQ(out, std::vector<EKLibTypeEvenements>{kEvtBIRT});

  Prefs()->SetPreferenceBool(true, kPrefsAfficherLDS);
  const std::vector<int> withLDS = codes(1);
  for (int lds : {0, 11, 14, 22}) EXPECT_EQ(std::count(withLDS.begin(), withLDS.end(), lds), 1) << lds;
  EXPECT_EQ(std::count(withLDS.begin(), withLDS.end(), 36), 0);
}

TEST_F(KLibRequeteEvenementTypesTest, MenuOfAnEmptyFile) {
  KLibEventMenu inUse;
  KLibEventMenu others = {{kEvtBIRT, {}}};
  bool ajoutes = true;
  KLibRequeteEvenement::GetTypesEvenements(Db(), 1, false, inUse, others, ajoutes);
  EXPECT_FALSE(ajoutes);
  EXPECT_EQ(Types(inUse), ByLabel({4, 8, 12, 6}));
  for (const auto& group : inUse) EXPECT_EQ(Lines(group), std::vector<std::string>{"*"});
  std::vector<EKLibTypeEvenements> expected;
  TousTypesEvenementsId(Session(), expected, 2);
  EXPECT_EQ(Types(others), std::vector<int>(expected.begin(), expected.end()));
}

TEST_F(KLibRequeteEvenementTypesTest, MenuOfTheTypesInUse) {
  AddTitled(kEvtBIRT, "Naissance civile");
  AddTitled(kEvtCENS, "");
  AddTitled(kEvtCENS, "Recensement A");
  AddTitled(kEvtCENS, "recensement a");  // one entry: letter case is ignored
  AddTitled(kEvtEVEN, "Fête", "", false);
  AddTitled(kEvtEVEN, "Bal");
  AddTitled(kEvtEMPL, "Emploi");  // never offered, yet shown when in use

  KLibEventMenu inUse;
  KLibEventMenu others;
  bool ajoutes = false;
  KLibRequeteEvenement::GetTypesEvenements(Db(), 1, false, inUse, others, ajoutes);
  EXPECT_TRUE(ajoutes);
  EXPECT_EQ(Types(inUse), ByLabel({4, 8, 12, 6, 7, 15, 36}));
  EXPECT_EQ(Lines(*Group(inUse, 4)), (std::vector<std::string>{"*", "Naissance civile"}));
  ASSERT_EQ(Lines(*Group(inUse, 7)).size(), 2u);
  EXPECT_EQ(Lines(*Group(inUse, 7))[0], "");
  // Without the only-shown option a type used only with titles has no line of its own.
  std::vector<std::string> fifteen = Lines(*Group(inUse, 15));
  std::sort(fifteen.begin(), fifteen.end());
  EXPECT_EQ(fifteen, (std::vector<std::string>{"Bal", "Fête"}));
  const std::vector<int> unused = Types(others);
  for (int type : {7, 15, 4, 36}) EXPECT_EQ(std::count(unused.begin(), unused.end(), type), 0) << type;
  EXPECT_EQ(std::count(unused.begin(), unused.end(), 23), 1);

  // Only shown: the hidden title goes, and the type gets an empty first line.
  KLibRequeteEvenement::GetTypesEvenements(Db(), 1, true, inUse, others, ajoutes);
  EXPECT_EQ(Lines(*Group(inUse, 15)), (std::vector<std::string>{"", "Bal"}));

  // Major types only: hidden titles included, others empty, the flag untouched.
  AddTitled(kEvtDEAT, "Décès caché", "", false);
  ajoutes = true;
  KLibRequeteEvenement::GetTypesEvenements(Db(), 3, true, inUse, others, ajoutes);
  EXPECT_TRUE(ajoutes);
  EXPECT_TRUE(others.empty());
  EXPECT_EQ(Types(inUse), (std::vector<int>{4, 8, 12, 6}));
  EXPECT_EQ(Lines(*Group(inUse, 12)), (std::vector<std::string>{"*", "Décès caché"}));
}

TEST_F(KLibRequeteEvenementTypesTest, UnusedTypesKeepOneCodePerLabel) {
  KLibEventMenu groups = {{kEvtBIRT, {}}};
  // 30 and 64 share their label (a residence): the first code given is kept.
  ASSERT_EQ(Tri(30), Tri(64));
  KLibRequeteEvenement::GetTypesNonUtilises(Session(), groups, {64, 30, 7});
  EXPECT_EQ(Types(groups), ByLabel({64, 7}));
  for (const auto& group : groups) {
    ASSERT_EQ(group.second.size(), 1u);
    EXPECT_EQ(group.second[0]->GetTriUCD(), Tri(group.first));
    EXPECT_FALSE(group.second[0]->GetShowInList());
  }
}

TEST_F(KLibRequeteEvenementTypesTest, ShownFlagOfTitles) {
  const int a = AddTitled(kEvtEVEN, "L'an 1900", "", false);
  const int b = AddTitled(kEvtEVEN, "Autre", "", false);
  KLibRequeteEvenement requete(Db(), false);
  EXPECT_TRUE(requete.GetShowInTypesList(kEvtEVEN, "INCONNU"));
  EXPECT_FALSE(requete.GetShowInTypesList(kEvtEVEN, StrToUCD("L'an 1900", ucdStandard)));
  KLibEventMenuItems entries;
  for (const char* titre : {"L'an 1900", "Autre"}) {
    auto entry = std::make_shared<KLibEventMenuItemObject>();
    entry->SetEventType(kEvtEVEN).SetShowInList(true);
    entry->SetSurcharge(titre);
    entries.push_back(entry);
  }
  EXPECT_TRUE(requete.SaveShowInTypesList(entries));
  EXPECT_EQ(Int("SELECT ShowInTypesList FROM Evenements WHERE CodeID = " + std::to_string(a)), 1);
  EXPECT_EQ(Int("SELECT ShowInTypesList FROM Evenements WHERE CodeID = " + std::to_string(b)), 1);

  // All or nothing.
  Exec("CREATE TEMP TRIGGER refuse_b BEFORE UPDATE ON Evenements WHEN OLD.CodeID = " + std::to_string(b) +
       " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  for (auto& entry : entries) entry->SetShowInList(false);
  EXPECT_FALSE(requete.SaveShowInTypesList(entries));
  EXPECT_EQ(Int("SELECT ShowInTypesList FROM Evenements WHERE CodeID = " + std::to_string(a)), 1);
  EXPECT_TRUE(requete.SetShowInTypesList(false, kEvtEVEN, "L'an 1900"));
  EXPECT_EQ(Int("SELECT ShowInTypesList FROM Evenements WHERE CodeID = " + std::to_string(a)), 0);
}

TEST_F(KLibRequeteEvenementTypesTest, TitlesOfATypeAsText) {
  AddTitled(kEvtEVEN, "Bal");
  AddTitled(kEvtEVEN, "Arbre");
  AddTitled(kEvtEVEN, "Bal");
  AddTitled(kEvtEVEN, "");
  KLibRequeteEvenement requete(Db(), false);
  std::vector<std::string> titres = {"x"};
  requete.GetTitresOfType(titres, kEvtEVEN);
  EXPECT_EQ(titres, (std::vector<std::string>{"Arbre", "Bal"}));
  const std::string label = StrTypeEvenement(Session(), kEvtEVEN, true);
  EXPECT_EQ(requete.StrTypeEtTitresEnLigne(kEvtEVEN), label + " (Arbre - Bal)");
  EXPECT_EQ(requete.StrTypeEtTitresEnListe(kEvtEVEN), label + "\n- Arbre\n- Bal");
  EXPECT_EQ(requete.StrTypeEtTitresEnListe(kEvtGRAD), "");
  EXPECT_EQ(requete.StrTypeEtTitresEnLigne(kEvtGRAD), StrTypeEvenement(Session(), kEvtGRAD, true));
}

TEST_F(KLibRequeteEvenementTypesTest, CompletionOfCauses) {
  AddTitled(kEvtDEAT, "", "Fièvre jaune");
  AddTitled(kEvtDEAT, "", "fievre typhoïde");
  AddTitled(kEvtDEAT, "", "100% accident");
  AddTitled(kEvtDEAT, "", "1000 coups");
  AddTitled(kFactHEAL, "", "Fièvre chronique");
  KLibRequeteEvenement requete(Db(), false);
  std::vector<std::string> out;
  struct Case {
    const char* text;
    bool facts;
    int type;
    int limit;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"fiev", false, 101, 0, {"Fièvre jaune", "fievre typhoïde"}},
      {"fiev", false, 101, 1, {"Fièvre jaune"}},
      {"fiev", true, 101, 0, {"Fièvre chronique"}},
      {"fiev", false, kFactHEAL, 0, {"Fièvre chronique"}},
      {"100%", false, 101, 0, {"100% accident"}},
      {"_", false, 101, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    requete.GetFieldValuesStartingWith(out, c.text, 1540, c.facts, c.type, c.limit);
    EXPECT_EQ(out, c.expected);
  }
  requete.GetFieldValuesStartingWith(out, "fiev", 1541, false, 101, 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(KLibRequeteEvenementTypesTest, CompletionOfTitlesWithALimit) {
  for (int i = 0; i < 10; ++i) AddTitled(kEvtEVEN, "Fête " + std::to_string(i));
  for (int i = 0; i < 6; ++i) AddTitled(kEvtGRAD, "Fête d'école " + std::to_string(i));
  AddTitled(kEvtGRAD, "Autre");
  KLibRequeteEvenement requete(Db(), false);
  std::vector<std::string> ofType;
  std::vector<std::string> others;
  requete.GetTitresStartingWith(ofType, others, "fete", kEvtEVEN, 10);
  EXPECT_EQ(ofType.size(), 10u);
  EXPECT_TRUE(others.empty());
  requete.GetTitresStartingWith(ofType, others, "fete", kEvtEVEN, 0);
  EXPECT_EQ(ofType.size(), 10u);
  EXPECT_EQ(others.size(), 6u);
  requete.GetTitresStartingWith(ofType, others, "fête d", kEvtEVEN, 5);
  EXPECT_TRUE(ofType.empty());
  EXPECT_EQ(others.size(), 4u);
  requete.GetTitresStartingWith(ofType, others, "fête 1", kEvtEVEN, 10);
  EXPECT_EQ(ofType, std::vector<std::string>{"Fête 1"});
  requete.GetTitresStartingWith(ofType, others, "f%", kEvtEVEN, 0);
  EXPECT_TRUE(ofType.empty());
  EXPECT_TRUE(others.empty());
}

TEST_F(KLibRequeteEvenementTypesTest, OrderOfTheFactTypes) {
  KLibRequeteEvenement requete(Db(), false);
  std::vector<EKLibTypeEvenements> order;
  requete.GetOrdreRubriques(order);
  std::vector<EKLibTypeEvenements> all;
  for (int type = 86; type <= 99; ++type) all.push_back(static_cast<EKLibTypeEvenements>(type));
  EXPECT_EQ(order, all);

  ASSERT_TRUE(requete.SetOrdreRubriques({kFactIDNO, kFactDSCR}));
  requete.GetOrdreRubriques(order);
  std::vector<EKLibTypeEvenements> expected = {kFactIDNO, kFactDSCR, kFactCAST, kFactEDUC, kFactHEAL};
  for (int type = 91; type <= 99; ++type) expected.push_back(static_cast<EKLibTypeEvenements>(type));
  EXPECT_EQ(order, expected);

  // A failed rewrite keeps the previous order.
  Exec("CREATE TEMP TRIGGER refuse_order BEFORE INSERT ON OrdreRubriquesPerso WHEN NEW.TypeRubrique = 99 BEGIN "
       "SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_FALSE(requete.SetOrdreRubriques({kFactRELI, kFactFACT}));
  requete.GetOrdreRubriques(order);
  EXPECT_EQ(order, expected);
}
