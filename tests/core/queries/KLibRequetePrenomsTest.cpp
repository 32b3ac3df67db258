// The first-name query: lookup by text (case does not separate, accents do), find-or-create
// and default sexes, variant groups (join, leave, head removal, deletion), deletion refused
// while in use, text replacement, usages and the first-name links of persons (an insert always
// adds a row).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "model/KLibLienPrenom.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRequetePrenoms.h"
#include "session/KLibPrefsApp.h"

class KLibRequetePrenomsTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    mTestSession.GetPrefs()->SetPreferenceInt(0, "kPrefsCassePrenom");
  }
  int Save(const std::string& text, EKLibSexe sexe = eSexeIndetermine) {
    KLibPrenom prenom(Db(), 0);
    prenom.SetPrenom(text);
    prenom.SetSexeDefaut(sexe);
    EXPECT_TRUE(prenom.Save());
    return prenom.GetCodeId();
  }
  int Head(int id) {
    return Int("SELECT ifnull(XrefRattachementPrenom, 0) FROM Prenoms WHERE CodeID = " + std::to_string(id));
  }
  void Group(int head, const std::vector<int>& members) {
    KLibRequetePrenoms requete(Db(), false);
    for (int id : members) requete.AddVariante(id, id == head ? 0 : head);
  }
  void Person(int id, const std::string& prenoms) {
    Exec("INSERT INTO Individus ( CodeID, Prenoms, NomTri ) VALUES ( " + std::to_string(id) + ", '" + prenoms +
         "', '" + std::to_string(id) + "' )");
  }
  void Link(int person, int prenom) {
    Exec("INSERT INTO LiensPrenoms ( XrefIndividu, XrefPrenom ) VALUES ( " + std::to_string(person) + ", " +
         std::to_string(prenom) + " )");
  }
  void AlternateLink(int alternateName, int person, int prenom) {
    Exec("INSERT OR IGNORE INTO AlternateNames ( CodeID, XrefIndividu ) VALUES ( " + std::to_string(alternateName) +
         ", " + std::to_string(person) + " )");
    Exec("INSERT INTO LiensAlternateNamesPrenoms ( XrefAlternateName, XrefPrenom ) VALUES ( " +
         std::to_string(alternateName) + ", " + std::to_string(prenom) + " )");
  }
};

TEST_F(KLibRequetePrenomsTest, LookupIgnoresCaseButNotAccents) {
  const int jean = Save("Jean"), helene = Save("Helene"), jo = Save("\"Jo\"");
  KLibRequetePrenoms requete(Db(), false);
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"JEAN", jean}, {"jean", jean}, {"Helene", helene}, {"HELENE", helene},
      {"Hélène", 0},  {"Jeanne", 0},  {"\"Jo\"", jo},     {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(requete.GetPrenomId(c.text), c.expected) << c.text;
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms"), 3) << "a lookup never inserts";
}

TEST_F(KLibRequetePrenomsTest, FindOrCreateAndDefaultSexes) {
  KLibRequetePrenoms requete(Db(), false);
  KLibPrenom paul(Db(), 0);
  paul.SetPrenom("Paul");
  const int id = requete.FindOrCreate(&paul);
  ASSERT_GT(id, 0);
  EXPECT_EQ(paul.GetCodeId(), id);

  KLibPrenom male(Db(), 0);
  male.SetPrenom("PAUL");
  male.SetSexeDefaut(eSexeMasculin);
  EXPECT_EQ(requete.FindOrCreate(&male), id);
  EXPECT_EQ(male.GetCodeId(), 0) << "the record of a found first name keeps its CodeID";
  EXPECT_EQ(KLibPrenom(Db(), id).GetSexeDefaut(), eSexeMasculin) << "an undetermined stored sex is completed";

  KLibPrenom female(Db(), 0);
  female.SetPrenom("paul");
  female.SetSexeDefaut(eSexeFeminin);
  EXPECT_EQ(requete.FindOrCreate(&female), id);
  EXPECT_EQ(KLibPrenom(Db(), id).GetSexeDefaut(), eSexeMasculin) << "a known stored sex stays";
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms"), 1);

  EXPECT_EQ(requete.GetSexeDefaut("Paul"), eSexeMasculin);
  EXPECT_EQ(requete.GetSexeDefaut("paul"), eSexeMasculin);
  EXPECT_EQ(requete.GetSexeDefaut("Zéphyrine-Inconnue"), eSexeIndetermine);
}

TEST_F(KLibRequetePrenomsTest, LoadsByPositionOrByColumnName) {
  const int id = Save("Anne", eSexeFeminin);
  Exec("UPDATE Prenoms SET XrefRattachementPrenom = CodeID, UppercaseByUser = 1");
  KLibRequetePrenoms requete(Db(), false);
  for (int byName = 0; byName < 2; ++byName) {
    KLibPrenom prenom(Db(), 0);
    prenom.SetCodeId(id);
    if (byName)
      requete.LoadByColumnNames(&prenom);
    else
      requete.Load(&prenom);
    EXPECT_EQ(prenom.GetPrenom(), "Anne");
    EXPECT_EQ(prenom.GetPrenomUCD(), "ANNE");
    EXPECT_EQ(prenom.GetSexeDefaut(), eSexeFeminin);
    EXPECT_EQ(prenom.GetXrefRattachement(), id);
    EXPECT_TRUE(prenom.GetUpperCaseByUser());
    EXPECT_EQ(prenom.GetDateModification().size(), 19u);
  }
}

TEST_F(KLibRequetePrenomsTest, JoiningAndLeavingVariantGroups) {
  KLibRequetePrenoms requete(Db(), false);
  const int jean = Save("Jean"), jehan = Save("Jehan"), johan = Save("Johan"), yann = Save("Yann");

  requete.AddVariante(jean, 0);
  EXPECT_EQ(Head(jean), jean) << "a head id of 0 makes the first name a head";
  requete.AddVariante(jehan, jean);
  requete.AddVariante(johan, jean);
  std::vector<int> ids;
  requete.GetVariantesPrincipales(ids);
  EXPECT_EQ(ids, std::vector<int>{jean});
  requete.GetVariantesSecondaires(ids);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{jehan, johan}));
  requete.GetNonVariantesPrincipales(ids);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{jehan, johan, yann}));

  std::vector<int> group;
  requete.GetVariantes(group, jean);
  requete.GetVariantes(group, jean);
  EXPECT_EQ(group, (std::vector<int>{jean, jehan, johan, jean, jehan, johan})) << "appended, by search form";

  // A member of three leaves: a pair remains.
  requete.RemoveVariante(johan, jean);
  EXPECT_EQ(Head(johan), 0);
  EXPECT_EQ(Head(jehan), jean);
  // One of a pair leaves: the group is dissolved.
  requete.RemoveVariante(jehan, jean);
  EXPECT_EQ(Head(jean), 0);
  EXPECT_EQ(Head(jehan), 0);

  Group(jean, {jean, jehan, johan, yann});
  std::vector<int> all;
  requete.GetAllVariantesOfPrenoms(all, {johan});
  EXPECT_EQ(all, (std::vector<int>{jean, jehan, johan, yann}));
  requete.RemoveAllVariantes();
  requete.GetAllVariantesOfPrenoms(all, {johan, yann});
  EXPECT_EQ(all.size(), 6u);
  all.clear();
  requete.GetAllVariantesOfPrenoms(all, {});
  EXPECT_TRUE(all.empty());
}

TEST_F(KLibRequetePrenomsTest, RemovingTheHeadLeavesTheGroupAValidHead) {
  KLibRequetePrenoms requete(Db(), false);
  const int jean = Save("Jean"), jehan = Save("Jehan"), johan = Save("Johan"), yann = Save("Yann");
  Group(jean, {jean, jehan, johan, yann});

  requete.RemoveVariante(jean, jean);
  EXPECT_EQ(Head(jean), 0);
  // The first of the others by search form heads the rest.
  EXPECT_EQ(Head(jehan), jehan);
  EXPECT_EQ(Head(johan), jehan);
  EXPECT_EQ(Head(yann), jehan);
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms p WHERE XrefRattachementPrenom IS NOT NULL AND NOT EXISTS "
                "(SELECT 1 FROM Prenoms h WHERE h.CodeID = p.XrefRattachementPrenom AND "
                "h.XrefRattachementPrenom = h.CodeID)"),
            0)
      << "every member points at a head of its group";

  requete.SelectVariantePrincipale(jehan, yann);
  EXPECT_EQ(Head(jehan), yann);
  EXPECT_EQ(Head(yann), yann);
}

TEST_F(KLibRequetePrenomsTest, DeletingFirstNames) {
  KLibRequetePrenoms requete(Db(), false);
  // The head of four: the three others leave the group.
  const int a = Save("Jean"), b = Save("Jehan"), c = Save("Johan"), d = Save("Yann");
  Group(a, {a, b, c, d});
  EXPECT_TRUE(requete.DeletePrenom(a));
  EXPECT_EQ(Head(b) + Head(c) + Head(d), 0);
  // A member of three: the two others stay grouped; one of two: the other leaves.
  Group(b, {b, c, d});
  EXPECT_TRUE(requete.DeletePrenom(d));
  EXPECT_EQ(Head(c), b);
  EXPECT_TRUE(requete.DeletePrenom(c));
  EXPECT_EQ(Head(b), 0);

  // A first name in use is kept.
  Person(1, "Luc");
  const int luc = Save("Luc");
  Link(1, luc);
  EXPECT_TRUE(requete.IsPrenomUsed(luc));
  EXPECT_FALSE(requete.DeletePrenom(luc));
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE CodeID = " + std::to_string(luc)), 1);

  // Unused: neither a person nor an alternate name carries it.
  const int alias = Save("Lucas"), free = Save("Libre");
  AlternateLink(20, 1, alias);
  std::vector<int> unused;
  requete.GetUnused(unused);
  EXPECT_EQ(unused, (std::vector<int>{b, free}));
  requete.RemoveUnused();
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms"), 2);
}

TEST_F(KLibRequetePrenomsTest, CandidateVariantsTakeWildcardsLiterally) {
  KLibRequetePrenoms requete(Db(), false);
  const int marie = Save("Marie"), annemarie = Save("Anne-Marie"), mario = Save("Mario"), grouped = Save("Maria");
  Save("Ma%ie");
  requete.AddVariante(grouped, 0);
  std::vector<int> out;
  requete.RechercheNoVariante(out, marie, "marie");
  EXPECT_EQ(out, std::vector<int>{annemarie});
  requete.RechercheNoVariante(out, 0, "mar");
  EXPECT_EQ(out, (std::vector<int>{annemarie, marie, mario}));
  requete.RechercheNoVariante(out, 0, "ma_i");
  EXPECT_TRUE(out.empty()) << "an underscore is no wildcard";
  requete.RechercheNoVariante(out, 0, "%");
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(KLibRequetePrenomsTest, ReplacesAFirstNameInATextAsAWholeWord) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Jean (dit Jean le Petit)", "Jehan (dit Jean le Petit)"},
      {"Jean-Pierre Jean", "Jean-Pierre Jehan"},
      {"Pierre  Jean   Marie", "Pierre Jehan Marie"},
      {"Jeanne", "Jeanne"},
      {"\"Jean\" Paul", "\"Jean\" Paul"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KLibRequetePrenoms::ReplacePrenomInText(c.text, "Jean", "Jehan"), c.expected) << c.text;
}

TEST_F(KLibRequetePrenomsTest, ReplaceMovesTheLinksAndRewritesThePersons) {
  const int jean = Save("Jean"), jehan = Save("Jehan");
  Person(1, "Jean Paul");
  Person(2, "Pierre (Jean) Jean");
  Link(1, jean);
  Link(2, jean);
  KLibPrenom old(Db(), jean), replacement(Db(), jehan);
  KLibRequetePrenoms requete(Db(), false);
  requete.ReplacePrenom(&old, &replacement);
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE CodeID = " + std::to_string(jean)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms WHERE XrefPrenom = " + std::to_string(jehan)), 2);
  EXPECT_EQ(Text("SELECT Prenoms FROM Individus WHERE CodeID = 1"), "Jehan Paul");
  EXPECT_EQ(Text("SELECT Prenoms FROM Individus WHERE CodeID = 2"), "Pierre (Jean) Jehan");
}

TEST_F(KLibRequetePrenomsTest, UsagesListEachPersonOnce) {
  const int jean = Save("Jean");
  Person(3, "Jean");
  Person(1, "Paul");
  Person(2, "Jean");
  Link(3, jean);
  Link(2, jean);
  AlternateLink(30, 3, jean);
  AlternateLink(10, 1, jean);
  KLibRequetePrenoms requete(Db(), false);
  std::vector<int> out = {42};
  requete.GetUtilisations(out, jean, eTriUtilisationsNom, true);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
  requete.GetUtilisations(out, jean, eTriUtilisationsNom, false);
  EXPECT_EQ(out, (std::vector<int>{3, 2, 1}));
  requete.GetUtilisations(out, jean, static_cast<EKLibTriUtilisations>(99), false);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(requete.GetNombreUtilisations(jean), 3);
}

TEST_F(KLibRequetePrenomsTest, FirstNameLinksOfAPerson) {
  const int jean = Save("Jean"), paul = Save("Paul");
  Person(1, "Jean Paul");
  Person(2, "Paul");
  Link(1, jean);
  Link(1, paul);
  Link(2, paul);
  KLibRequetePrenoms requete(Db(), false);

  std::vector<int> prenoms = {7};
  requete.GetPrenomsOfIndividu(prenoms, 1);
  EXPECT_EQ(prenoms, (std::vector<int>{7, jean, paul})) << "appended";
  std::vector<int> liens;
  requete.GetLiensPrenomsOfIndividu(liens, 1);
  ASSERT_EQ(liens.size(), 2u);
  EXPECT_EQ(requete.GetLienPrenomId(paul, 1), liens[1]);
  EXPECT_EQ(requete.GetLienPrenomId(jean, 2), 0);

  EXPECT_EQ(requete.GetPrenomUsuel(1), 0);
  requete.SetPrenomUsuel(paul, 1);
  EXPECT_EQ(requete.GetPrenomUsuel(1), paul);
  EXPECT_EQ(requete.GetPrenomUsuel(2), 0);

  EXPECT_TRUE(requete.DeleteLiensPrenomsOfIndividu(1));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms"), 1);
  requete.DeleteLiensOfPrenom(paul);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms"), 0);
}

TEST_F(KLibRequetePrenomsTest, InsertingALinkAlwaysAddsARow) {
  const int jean = Save("Jean"), paul = Save("Paul");
  Person(1, "Jean Paul");
  KLibRequetePrenoms requete(Db(), true);
  KLibLienPrenom lien(Db(), 0);
  lien.SetXrefIndividu(1);
  lien.SetXrefPrenom(jean);
  ASSERT_TRUE(requete.InsertLienPrenom(&lien));
  const int first = lien.GetCodeId();
  ASSERT_GT(first, 0);

  // The record still names the first row: the insert leaves that row alone.
  lien.SetXrefPrenom(paul);
  lien.SetUsuel(true);
  ASSERT_TRUE(requete.InsertLienPrenom(&lien));
  EXPECT_NE(lien.GetCodeId(), first);
  KLibLienPrenom back(Db(), 0);
  back.SetCodeId(first);
  requete.LoadLienPrenom(&back);
  EXPECT_EQ(back.GetXrefPrenom(), jean);
  EXPECT_FALSE(back.GetUsuel());
  back.SetCodeId(lien.GetCodeId());
  requete.LoadLienPrenom(&back);
  EXPECT_EQ(back.GetXrefIndividu(), 1);
  EXPECT_EQ(back.GetXrefPrenom(), paul);
  EXPECT_TRUE(back.GetUsuel());
  EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms"), 2);
}
