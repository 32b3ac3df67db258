// The profession query: lookup (case does not separate, accents do), the dictionary map,
// variant groups (join, leave, head removal, deletion), links and usages (their sort orders
// shared with the first names' usages), and the rewriting of the persons' profession texts
// after a profession is renamed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "model/KLibPrenom.h"
#include "model/KLibProfession.h"
#include "queries/KLibRequetePrenoms.h"
#include "queries/KLibRequeteProfession.h"
#include "session/KLibStringCase.h"

class KLibRequeteProfessionTest : public KLibRequeteFileTest {
 protected:
  int Save(const std::string& name) {
    KLibProfession profession(Db(), 0);
    profession.SetProfession(name);
    EXPECT_TRUE(profession.Save());
    return profession.GetCodeId();
  }
  int Head(int id) {
    return Int("SELECT ifnull(XrefRattachementProfession, 0) FROM Professions WHERE CodeID = " + std::to_string(id));
  }
  void Person(int id, const std::string& profession) {
    Exec("INSERT INTO Individus ( CodeID, NomTri, Profession, ProfessionUCD ) VALUES ( " + std::to_string(id) +
         ", '" + std::to_string(id) + "', '" + profession + "', upper('" + profession + "') )");
  }
  // The dictionary of a renamed profession's file: search form → name.
  static KLibProfessionMap Dictionary(const std::vector<std::string>& names) {
    KLibProfessionMap dictionary;
    for (const std::string& name : names) dictionary.emplace(StrUCD(name), name);
    return dictionary;
  }
  std::string Rewrite(const std::string& text, const std::string& newName, const std::string& oldName,
                      KLibProfessionMap dictionary) {
    KLibProfession profession(Db(), 0);
    profession.SetProfession(newName);
    profession.SetProfessionUCD(StrUCD(newName));
    KLibRequeteProfession requete(Db(), false);
    return requete.ReplaceProfessionInText(text, &profession, oldName, dictionary);
  }
};

TEST_F(KLibRequeteProfessionTest, LookupIgnoresCaseButNotAccents) {
  const int epicier = Save("Épicier"), forgeron = Save("forgeron");
  KLibRequeteProfession requete(Db(), false);
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"ÉPICIER", epicier}, {"épicier", epicier}, {"Epicier", 0}, {"FORGERON", forgeron}, {"forge", 0}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(requete.GetProfessionId(c.text), c.expected) << c.text;

  KLibProfession record(Db(), 0);
  record.SetProfession("Forgeron");
  record.SetProfessionUCD("FORGERON");
  EXPECT_EQ(requete.GetProfessionId(&record), forgeron);
}

TEST_F(KLibRequeteProfessionTest, DictionaryMapKeepsTheFirstNameOfAKeyAndListsLongestFirst) {
  Save("Tisserand");
  Save("Charretier");
  Save("Boulanger");
  KLibRequeteProfession requete(Db(), false);
  KLibProfessionMap dictionary;
  dictionary.emplace("TISSERAND", "kept");
  requete.GetAllProfessions(dictionary);
  EXPECT_EQ(dictionary["TISSERAND"], "kept");
  std::vector<std::string> keys;
  for (const auto& entry : dictionary) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"CHARRETIER", "TISSERAND", "BOULANGER"}));
}

TEST_F(KLibRequeteProfessionTest, VariantGroupsJoinLeaveAndLoseTheirHead) {
  KLibRequeteProfession requete(Db(), false);
  const int a = Save("Laboureur"), b = Save("Cultivateur"), c = Save("Agriculteur"), d = Save("Fermier");
  requete.AddVariante(a, 0);
  for (int id : {b, c, d}) requete.AddVariante(id, a);
  std::vector<int> group = {99};
  requete.GetVariantes(a, group);
  EXPECT_EQ(group, (std::vector<int>{c, b, d, a})) << "filled, by search form";
  requete.GetVariantes(a, group);
  EXPECT_EQ(group.size(), 4u);

  // The head leaves a group of four: the first of the others by search form heads the rest.
  requete.RemoveVariante(a, a);
  EXPECT_EQ(Head(a), 0);
  EXPECT_EQ(Head(b), c);
  EXPECT_EQ(Head(c), c);
  EXPECT_EQ(Head(d), c);
  // A member of three leaves: a pair remains; one of a pair leaves: dissolved.
  requete.RemoveVariante(d, c);
  EXPECT_EQ(Head(d), 0);
  EXPECT_EQ(Head(b), c);
  requete.RemoveVariante(b, c);
  EXPECT_EQ(Head(b) + Head(c), 0);

  std::vector<int> ids;
  requete.GetVariantesPrincipales(ids);
  EXPECT_TRUE(ids.empty());
  requete.AddVariante(c, 0);
  requete.AddVariante(b, c);
  requete.SelectVariantePrincipale(c, b);
  EXPECT_EQ(Head(c), b);
  requete.GetVariantesPrincipales(ids);
  EXPECT_EQ(ids, std::vector<int>{b});
  requete.GetVariantesSecondaires(ids);
  EXPECT_EQ(ids, std::vector<int>{c});
  requete.GetNonVariantesPrincipales(ids);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{a, c, d}));
  requete.RemoveAllVariantes();
  EXPECT_EQ(Int("SELECT count(*) FROM Professions WHERE XrefRattachementProfession IS NOT NULL"), 0);
}

TEST_F(KLibRequeteProfessionTest, DeletingProfessionsAndTheirLinks) {
  KLibRequeteProfession requete(Db(), false);
  const int a = Save("Laboureur"), b = Save("Cultivateur"), c = Save("Agriculteur");
  for (int id : {a, b, c}) requete.AddVariante(id, id == a ? 0 : a);
  EXPECT_TRUE(requete.DeleteProfession(a));
  EXPECT_EQ(Head(b) + Head(c), 0) << "deleting the head of three dissolves the group";

  const int d = Save("Fermier");
  for (int id : {b, c, d}) requete.AddVariante(id, id == b ? 0 : b);
  EXPECT_TRUE(requete.DeleteProfession(d));
  EXPECT_EQ(Head(c), b) << "deleting a member of three leaves a pair";

  Person(1, "cultivateur");
  Person(2, "cultivateur, meunier");
  EXPECT_TRUE(requete.AddLienIndividu(1, b));
  EXPECT_TRUE(requete.AddLienIndividu(2, b));
  EXPECT_EQ(requete.GetNombreUtilisations(b), 2);
  std::vector<int> out;
  requete.GetUtilisations(out, b, eTriUtilisationsNom, true);
  requete.GetUtilisations(out, b, eTriUtilisationsNom, false);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 2, 1})) << "appended";
  std::vector<int> professions;
  requete.GetProfessionsOfIndividu(professions, 2);
  EXPECT_EQ(professions, std::vector<int>{b});
  EXPECT_EQ(requete.GetProfessionOfIndividu(2), "cultivateur, meunier");
  EXPECT_EQ(requete.GetProfessionOfIndividu(404), "");

  std::vector<int> unused;
  requete.GetUnused(unused);
  EXPECT_EQ(unused, std::vector<int>{c});

  EXPECT_TRUE(requete.DeleteProfession(b));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensProfessionsIndi"), 0);
  EXPECT_EQ(Text("SELECT Profession FROM Individus WHERE CodeID = 1"), "cultivateur") << "texts are not touched";
  requete.RemoveUnused();
  EXPECT_EQ(Int("SELECT count(*) FROM Professions"), 0);

  const int e = Save("Meunier");
  ASSERT_TRUE(requete.AddLienIndividu(2, e));
  EXPECT_TRUE(requete.DeleteLiensOfIndividu(2));
  EXPECT_EQ(requete.GetNombreUtilisations(e), 0);
}

TEST_F(KLibRequeteProfessionTest, UsagesOfProfessionsAndFirstNamesFollowEverySortCode) {
  // Three persons, each first by another key: surname then first names, birth, death.
  Exec("INSERT INTO Individus ( CodeID, NomTri, PrenomsUCD, MainEventNaissanceTri, MainEventDecesTri ) VALUES "
       "( 1, 'B', 'A', 30, 10 ), ( 2, 'A', 'B', 10, 20 ), ( 3, 'A', 'A', 20, 30 )");
  const int profession = Save("Meunier");
  KLibPrenom jean(Db(), 0);
  jean.SetPrenom("Jean");
  ASSERT_TRUE(jean.Save());
  for (int person : {1, 2, 3}) {
    Exec("INSERT INTO LiensProfessionsIndi ( XrefIndividu, XrefProfession ) VALUES ( " + std::to_string(person) +
         ", " + std::to_string(profession) + " )");
    Exec("INSERT INTO LiensPrenoms ( XrefIndividu, XrefPrenom ) VALUES ( " + std::to_string(person) + ", " +
         std::to_string(jean.GetCodeId()) + " )");
  }
  KLibRequeteProfession professions(Db(), true);
  KLibRequetePrenoms prenoms(Db(), true);
  const struct {
    EKLibTriUtilisations sortCode;
    bool ascending;
    std::vector<int> persons;
  } cases[] = {
      {eTriUtilisationsNom, true, {3, 2, 1}},
      {eTriUtilisationsNom, false, {1, 2, 3}},
      {eTriUtilisationsNaissance, true, {2, 3, 1}},
      {eTriUtilisationsNaissance, false, {1, 3, 2}},
      {eTriUtilisationsDeces, true, {1, 2, 3}},
      {eTriUtilisationsDeces, false, {3, 2, 1}},
      {static_cast<EKLibTriUtilisations>(99), false, {3, 2, 1}},  // other codes: surname, no direction
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(std::to_string(item.sortCode) + (item.ascending ? " ascending" : " descending"));
    std::vector<int> out;
    professions.GetUtilisations(out, profession, item.sortCode, item.ascending);
    EXPECT_EQ(out, item.persons) << "professions";
    prenoms.GetUtilisations(out, jean.GetCodeId(), item.sortCode, item.ascending);
    EXPECT_EQ(out, item.persons) << "first names";
  }
}

TEST_F(KLibRequeteProfessionTest, CandidateVariantsAndPersonsNamingAProfession) {
  KLibRequeteProfession requete(Db(), false);
  const int marchand = Save("Marchand"), vin = Save("Marchand de vin"), mercier = Save("Mercier");
  Save("100% marchand");
  std::vector<int> out;
  requete.RechercheNoVariante(out, marchand, "MARCHAND");
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], vin);
  requete.RechercheNoVariante(out, 0, "M_RC");
  EXPECT_TRUE(out.empty()) << "an underscore is no wildcard";
  requete.RechercheNoVariante(out, 0, "merc");
  EXPECT_EQ(out, std::vector<int>{mercier});

  Person(1, "marchand");
  Person(2, "negociant");
  Person(3, "tisserand");
  requete.GetIndividusWithProfessions(out, "", "NEGOCIANT");
  EXPECT_EQ(out, std::vector<int>{2}) << "an empty form selects nobody";
  requete.GetIndividusWithProfessions(out, "MARCHAND", "NEGOCIANT");
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
}

TEST_F(KLibRequeteProfessionTest, RewritesAProfessionText) {
  const struct {
    const char* text;
    const char* newName;
    const char* oldName;
    std::vector<std::string> dictionary;
    const char* expected;
  } cases[] = {
      {"cultivateur / TISSERAND", "Agriculteur", "Cultivateur", {"Agriculteur", "Tisserand"}, "agriculteur / Tisserand"},
      {"Cultivateur, tisserand", "Agriculteur", "Cultivateur", {"Agriculteur", "Tisserand"}, "Agriculteur, tisserand"},
      {"Marchand de vin, cultivateur", "Négociant", "Marchand", {"Marchand de vin", "Négociant", "Cultivateur"},
       "Marchand de vin, cultivateur"},
      {"Épicier (marchand)", "Négociant", "Marchand", {"Négociant", "Épicier"}, "épicier (négociant)"},
      {"garde champêtre", "Négociant", "Marchand", {"Négociant"}, "garde champêtre"},
      {"surmarchand, marchand", "Négociant", "Marchand", {"Négociant"}, "surmarchand, négociant"},
      {"marchand, sabotier", "Négociant", "Marchand", {"Négociant", "Sabotier"}, "négociant, sabotier"},
      {"", "Négociant", "Marchand", {"Négociant"}, ""},
      {"marchand", "Négociant", "Marchand", {}, "marchand"},
      {"œuvrier marchand", "Négociant", "Marchand", {"Négociant"}, "œuvrier marchand"},
  };
  for (const auto& c : cases) {
    KLibProfessionMap dictionary;
    for (const std::string& name : c.dictionary) dictionary.emplace(StrUCD(name), name);
    EXPECT_EQ(Rewrite(c.text, c.newName, c.oldName, dictionary), c.expected) << c.text;
  }
}

TEST_F(KLibRequeteProfessionTest, NameMissingFromTheDictionaryLeavesTheTextAlone) {
  // The old name's marker resolves through the profession's new name: without it in the
  // dictionary the whole text stays as it was.
  EXPECT_EQ(Rewrite("marchand, tisserand", "Négociant", "Marchand", Dictionary({"Tisserand"})),
            "marchand, tisserand");
}

TEST_F(KLibRequeteProfessionTest, RenamingRewritesThePersonsAndTheirLinks) {
  const int cultivateur = Save("Cultivateur"), tisserand = Save("Tisserand");
  Person(1, "cultivateur / TISSERAND");
  Person(2, "meunier");
  KLibRequeteProfession requete(Db(), false);
  ASSERT_TRUE(requete.AddLienIndividu(1, cultivateur));

  KLibProfession profession(Db(), cultivateur);
  profession.SetProfession("Agriculteur");
  ASSERT_TRUE(profession.Save());
  requete.RenameInIndividus(&profession, "Cultivateur");

  EXPECT_EQ(Text("SELECT Profession FROM Individus WHERE CodeID = 1"), "agriculteur / Tisserand");
  EXPECT_EQ(Text("SELECT ProfessionUCD FROM Individus WHERE CodeID = 1"), "AGRICULTEUR / TISSERAND");
  EXPECT_EQ(Text("SELECT Profession FROM Individus WHERE CodeID = 2"), "meunier");
  std::vector<int> links;
  requete.GetProfessionsOfIndividu(links, 1);
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<int>{cultivateur, tisserand}));
}

TEST_F(KLibRequeteProfessionTest, UpperCaseTest) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {{"A", true}, {"a", false}, {"É", false}, {"7", true}, {"-", true}, {"", true}};
  for (const auto& c : cases) EXPECT_EQ(IsMajuscule(c.text), c.expected) << c.text;
}
