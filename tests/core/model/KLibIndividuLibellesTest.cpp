// Person labels: the first-name forms (comments, quotes, initials, usual first name), the
// surname texts, the combined labels under the order preference, the name layouts with the
// particle, the short dates, the nickname and prefix labels, profession and title, the rank
// among siblings, and the label cache a list shares across persons (right after renames).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibPersonneTestSupport.h"
#include "model/KLibCacheLibelles.h"
#include "model/KLibIndividu.h"
#include "model/KLibNom.h"
#include "model/KLibPrenom.h"
#include "session/KLibStringCase.h"

class KLibIndividuLibellesTest : public KLibPersonneFileTest {};

TEST_F(KLibIndividuLibellesTest, FirstNameForms) {
  AddPrenom("Pierre");
  AddPrenom("Marie");
  AddPrenom("élodie");
  AddPrenom("mArc", true);
  struct Case {
    const char* prenoms;
    int form;
    const char* expected;
  } cases[] = {
      // The straight quotes are delimiters: kept in full forms, dropped with initials.
      {"Jean \"Pierre\" Marie", 0, "Jean \"Pierre\" Marie"},
      {"Jean \"Pierre\" Marie", 1, "Jean"},
      {"Jean \"Pierre\" Marie", 2, "Jean"},  // no usual first-name link: the first one
      {"Jean \"Pierre\" Marie", 3, "Jean P. M."},
      {"Jean \"Pierre\" Marie", 4, "J. "},  // the blank read before the loop ended stays
      {"(Jo) Jeanne", 0, "(Jo) Jeanne"},
      {"(Jo) Jeanne", 1, "Jeanne"},
      {"marie (dite Mimi) louise", 0, "Marie (dite Mimi) Louise"},
      {"marie (dite Mimi) louise", 3, "Marie (dite Mimi) l."},  // not in the file: as written
      // Stored first names: upper-cased initial unless the user fixed the casing.
      {"jean élodie marc zoé", 0, "Jean Élodie mArc Zoé"},
      {"jean élodie marc zoé", 3, "Jean É. m. z."},
      {"élodie jean", 4, "É. "},
      {"Anne (sans fin", 0, "Anne (sans fin"},
      // The marker word: replaced by the first comment (blank before it dropped) only when the
      // text has a comment.
      {"Jean *%&$", 0, "Jean *%&$"},
      {"Jean *%&$ (x)", 0, "Jean(x)(x)"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    KLibIndividu person(Db(), AddPersonne(c.prenoms));
    EXPECT_EQ(person.StrPrenomsFlags(0, c.form), c.expected) << c.prenoms << " form " << c.form;
  }
}

TEST_F(KLibIndividuLibellesTest, UsualFirstNameAndItsLabels) {
  const int paul = AddPrenom("paul");
  const int id = AddPersonne("Jean Paul", "Martin");
  Exec("INSERT INTO LiensPrenoms ( XrefIndividu, XrefPrenom, Usuel ) VALUES ( " + std::to_string(id) + ", " +
       std::to_string(paul) + ", 1 )");
  KLibIndividu person(Db(), id);
  EXPECT_EQ(person.StrPrenomUsuel(), "Paul");
  EXPECT_EQ(person.StrPremierPrenom(), "Jean");
  EXPECT_EQ(person.StrNomPrenomsAlt(), "Martin Paul");
  EXPECT_EQ(person.StrPrenomsUsuelGuillemets(), "Jean Paul");
}

TEST_F(KLibIndividuLibellesTest, SurnameTexts) {
  KLibPersonneTestFields f;
  f.prenoms = "Jean";
  f.prefixe = "Dr";
  f.suffixe = "Jr";
  KLibIndividu deux(Db(), AddPersonne(f, "Martin/Durand"));
  EXPECT_EQ(deux.StrNoms(false), "Martin Durand");
  EXPECT_EQ(deux.StrNoms(true), "Martin / Durand");
  EXPECT_EQ(deux.StrPrefixNom(), "Dr Martin Durand");
  EXPECT_EQ(deux.StrPrefixNomSuffixe(), "Dr Martin Durand Jr");
  EXPECT_EQ(deux.StrNomSuffixe(), "Martin Durand Jr");
  EXPECT_EQ(deux.GetXrefNomPrincipal(), NomId("Martin"));
  EXPECT_EQ(deux.StrNomPrincipal(), "Martin");
  EXPECT_EQ(deux.StrNomSecondaire(), "Durand");

  KLibPersonneTestFields g;
  g.suffixe = "Jr";
  KLibIndividu sansNom(Db(), AddPersonne(g));
  EXPECT_EQ(sansNom.StrNomSuffixe(), " Jr");
  EXPECT_EQ(sansNom.GetXrefNomPrincipal(), 0);
  EXPECT_EQ(sansNom.StrNomPrincipal(), "");
  EXPECT_EQ(sansNom.StrNomSecondaire(), "");
}

TEST_F(KLibIndividuLibellesTest, CombinedLabelsFollowTheOrderPreferenceUnlessForced) {
  KLibIndividu complet(Db(), AddPersonne("Jean", "Martin"));
  KLibIndividu sansPrenom(Db(), AddPersonne("", "Leroy"));
  KLibIndividu sansNom(Db(), AddPersonne("Anne"));
  struct Case {
    int preference;
    KLibIndividu* person;
    std::string noms, np, pn;
  } cases[] = {
      {0, &complet, "Martin Jean", "Martin Jean", "Jean Martin"},
      {1, &complet, "Jean Martin", "Martin Jean", "Jean Martin"},
      {1, &sansPrenom, "Leroy", "Leroy", "Leroy"},
      {0, &sansNom, " Anne", " Anne", "Anne "},  // the blank stands on the side of the missing surnames
  };
  for (const Case& c : cases) {
    Prefs()->SetPreferenceInt(c.preference, "kPrefsOrderNomPrenom");
    EXPECT_EQ(c.person->StrNomPrenoms(), c.noms) << c.preference;
    EXPECT_EQ(c.person->StrNomPrenomsOrdreNP(), c.np) << c.preference;
    EXPECT_EQ(c.person->StrNomPrenomsOrdrePN(), c.pn) << c.preference;
  }
  // Both forcing bits: surnames first wins.
  EXPECT_EQ(complet.StrNomPrenomsFlags(0x28, 0), "Martin Jean");
}

TEST_F(KLibIndividuLibellesTest, NicknameAndPrefixLabels) {
  KLibPersonneTestFields f;
  f.prenoms = "Jean";
  f.prefixe = "Dr";
  f.suffixe = "Jr";
  f.surnom = "Jojo";
  KLibIndividu person(Db(), AddPersonne(f, "Martin"));
  const std::string dit = Loc("KVLOC_DIT_MASC");
  EXPECT_EQ(person.StrPrenomsSurnom(0), "Jean " + dit + " Jojo");
  EXPECT_EQ(person.StrPrefixPrenomsSurnom(0), "Dr Jean " + dit + " Jojo");
  EXPECT_EQ(person.StrPrefixeNomSuffixePrenomsSurnom(0, kOrdreNomSurnamesFirst), "Dr Martin Jr Jean " + dit + " Jojo");
  EXPECT_EQ(person.StrPrefixeNomSuffixePrenomsSurnom(0, kOrdreNomFirstNamesFirst),
            "Dr Jean " + dit + " Jojo Martin Jr");
  Prefs()->SetPreferenceInt(1, "kPrefsOrderNomPrenom");
  EXPECT_EQ(person.StrPrefixeNomSuffixePrenomsSurnom(0, kOrdreNomPreference), "Dr Jean " + dit + " Jojo Martin Jr");

  KLibPersonneTestFields g;
  g.surnom = "Mimi";
  g.sexe = 'f';
  KLibIndividu elle(Db(), AddPersonne(g, "Durand"));
  EXPECT_EQ(elle.StrDit(), Loc("KVLOC_DIT_FEM"));
  EXPECT_EQ(elle.StrPrenomsSurnom(0), Loc("KVLOC_DIT_FEM") + " Mimi");  // no leading blank
  EXPECT_EQ(elle.StrPrefixeNomSuffixePrenomsSurnom(0, kOrdreNomSurnamesFirst),
            "Durand " + Loc("KVLOC_DIT_FEM") + " Mimi");
}

TEST_F(KLibIndividuLibellesTest, NameLayoutsWithTheParticle) {
  KLibIndividu gaulle(Db(), AddPersonne("Charles", "de Gaulle"));
  KLibIndividu artagnan(Db(), AddPersonne("Charles", "d'Artagnan"));
  KLibIndividu deuxNoms(Db(), AddPersonne("Charles", "de Gaulle/Vendroux"));
  struct Case {
    KLibIndividu* person;
    int layout;
    const char* expected;
  } cases[] = {
      {&gaulle, 1, "Gaulle, Charles de"},  {&gaulle, 2, "Gaulle (Charles de)"}, {&gaulle, 3, "de Gaulle Charles"},
      {&gaulle, 4, "Gaulle, de"},          {&gaulle, 5, "Gaulle (de)"},         {&gaulle, 6, "de Gaulle"},
      {&gaulle, 0, "Charles de Gaulle"},   {&gaulle, 9, "Charles de Gaulle"},   {&artagnan, 6, "d'Artagnan"},
      {&artagnan, 5, "Artagnan (d')"},     {&artagnan, 2, "Artagnan (Charles d')"},
      {&deuxNoms, 0, "Charles de Gaulle Vendroux"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.person->StrNomsAvecPrefixe(c.layout, 0, 0), c.expected) << c.layout;
  EXPECT_EQ(gaulle.StrNomsSelonType(2), "Gaulle, de");
  EXPECT_EQ(gaulle.StrNomsSelonType(3), "Gaulle (de)");
  EXPECT_EQ(gaulle.StrNomsSelonType(0), "de Gaulle");

  KLibPersonneTestFields f;
  f.prenoms = "Charles";
  f.prefixe = "Général";
  f.suffixe = "Jr";
  KLibIndividu avecPrefixe(Db(), AddPersonne(f, "de Gaulle"));
  EXPECT_EQ(avecPrefixe.StrNomsAvecPrefixe(0, 0, 0x03), "Général Charles de Gaulle Jr");
  EXPECT_EQ(avecPrefixe.StrNomsAvecPrefixe(4, 0, 0x02), "Gaulle Jr, de");
}

TEST_F(KLibIndividuLibellesTest, VariantSurnameNamesItsMainSurname) {
  KLibIndividu person(Db(), AddPersonne("Jean", "Martins/Durand"));
  Exec("INSERT INTO Noms ( Nom, NomTri, NomUCD ) VALUES ( 'Martin', 'MARTIN', 'MARTIN' )");
  Exec("UPDATE Noms SET XrefRattachementNom = " + std::to_string(NomId("Martin")) + " WHERE Nom = 'Martins'");
  EXPECT_EQ(person.StrNomsAvecPrefixe(6, 0, 0x40), "Martins Durand (Martin)");
  EXPECT_EQ(person.StrNomsAvecPrefixe(6, 0, 0), "Martins Durand");
}

TEST_F(KLibIndividuLibellesTest, ShortDates) {
  const int id = AddPersonne("Jean", "Martin");
  const int naissance = AddEvent(kEvtBIRT, "12 MAR 1900", id);
  const int deces = AddEvent(kEvtDEAT, "1950", id);
  const int secret = AddPersonne("Paul", "Martin");
  const int naissanceSecrete = AddEvent(kEvtBIRT, "1901", secret, true);
  SetMainEvents(secret, naissanceSecrete, AddEvent(kEvtDEAT, "1960", secret));
  const int seul = AddPersonne("Anne", "Martin");
  SetMainEvents(seul, AddEvent(kEvtBIRT, "1902", seul), 0);

  KLibIndividu sans(Db(), id);
  EXPECT_EQ(sans.StrDatesCourtes(true, false), "");
  EXPECT_EQ(sans.StrNomPrenomsAvecDates(), "Martin Jean");
  SetMainEvents(id, naissance, deces);
  KLibIndividu person(Db(), id);
  EXPECT_EQ(person.StrDatesCourtes(true, false), "(1900-1950)");
  EXPECT_EQ(person.StrNomPrenomsAvecDates(), "Martin Jean (1900-1950)");
  Prefs()->SetPreferenceInt(1, "kPrefsOrderNomPrenom");
  EXPECT_EQ(person.StrNomPrenomsAvecDates(), "Jean Martin (1900-1950)");
  EXPECT_EQ(person.StrNomPrenomsDatesCourtes(), "Martin Jean (1900-1950)");
  EXPECT_EQ(KLibIndividu(Db(), seul).StrDatesCourtes(true, false), "(1902-)");
  KLibIndividu prive(Db(), secret);
  EXPECT_EQ(prive.StrDatesCourtes(false, false), "(-1960)");
  EXPECT_EQ(prive.StrDatesCourtes(true, false), "(1901-1960)");
}

TEST_F(KLibIndividuLibellesTest, ProfessionAndTitle) {
  struct Case {
    const char* profession;
    const char* titre;
    const char* expected;
  } cases[] = {{"", "", ""}, {"Notaire", "", "Notaire"}, {"", "Comte", "Comte"}, {"Notaire", "Comte", "Notaire - Comte"}};
  for (const Case& c : cases) {
    KLibPersonneTestFields f;
    f.profession = c.profession;
    f.titre = c.titre;
    KLibIndividu person(Db(), AddPersonne(f));
    EXPECT_EQ(person.StrProfessionEtTitre(), c.expected);
    EXPECT_EQ(person.StrProfession(), c.profession);
  }
}

TEST_F(KLibIndividuLibellesTest, RankAmongSiblingsFollowsTheUserOrder) {
  const int pere = AddPersonne("Louis", "Martin");
  const int mere = AddPersonne("Marie", "Durand", 'f');
  const int xrefUnion = AddUnionRow(pere, mere);
  std::vector<int> enfants;
  for (const char* date : {"1900", "1902", "1904"}) {
    const int enfant = AddPersonne("X", "Martin");
    SetMainEvents(enfant, AddEvent(kEvtBIRT, date, enfant), 0);
    SetParents(enfant, xrefUnion, pere, mere);
    enfants.push_back(enfant);
  }
  EXPECT_EQ(KLibIndividu(Db(), enfants[0]).GetRangEnfant(), 1);
  EXPECT_EQ(KLibIndividu(Db(), enfants[2]).GetRangEnfant(), 3);
  // The user put the youngest first.
  Exec("INSERT INTO OrdreEnfants VALUES ( " + std::to_string(enfants[2]) + ", 0 ), ( " + std::to_string(enfants[0]) +
       ", 1 ), ( " + std::to_string(enfants[1]) + ", 2 )");
  EXPECT_EQ(KLibIndividu(Db(), enfants[2]).GetRangEnfant(), 1);
  EXPECT_EQ(KLibIndividu(Db(), enfants[1]).GetRangEnfant(), 3);
  EXPECT_EQ(KLibIndividu(Db(), pere).GetRangEnfant(), 0);  // no parents

  KLibIndividu troisieme(Db(), enfants[1]);
  const std::string filiation = troisieme.StrFiliation();
  EXPECT_EQ(troisieme.StrRangEnfant(true), "3rd child (" + StrToLowerUTF8(filiation) + ")");
  EXPECT_EQ(troisieme.StrRangEnfant(false), filiation);
  EXPECT_EQ(KLibIndividu(Db(), pere).StrRangEnfant(true), "");
  EXPECT_EQ(KLibIndividu(Db(), pere).StrRangEnfant(false), "");
}

// ---- The label cache of lists ----

TEST_F(KLibIndividuLibellesTest, ListCacheReadsSharedNamesOnceAndFollowsRenames) {
  const int jean = AddPrenom("jean");
  const int a = AddPersonne("Jean", "Martin");
  const int b = AddPersonne("Jean", "Martin");
  auto cache = std::make_shared<KLibCacheLibelles>(Db());
  KLibIndividu premier(Db(), a);
  KLibIndividu second(Db(), b);
  premier.SetCacheLibelles(cache);
  second.SetCacheLibelles(cache);

  EXPECT_EQ(premier.StrNomPrenoms(), "Martin Jean");
  const int lectures = cache->GetNbLectures();
  EXPECT_EQ(second.StrNomPrenoms(), "Martin Jean");
  EXPECT_EQ(premier.StrNomsAvecPrefixe(0, 0, 0), "Jean Martin");
  EXPECT_EQ(cache->GetNbLectures(), lectures) << "the second person's surname and first name were read again";

  // A surname renamed through the connection: the next labels read it afresh.
  KLibNom nom(Db(), NomId("Martin"));
  nom.SetNom("Martinez");
  ASSERT_TRUE(nom.Save());
  EXPECT_EQ(second.StrNomPrenoms(), "Martinez Jean");
  EXPECT_EQ(premier.StrNomsAvecPrefixe(0, 0, 0), "Jean Martinez");

  // A first name whose casing the user fixed.
  KLibPrenom prenom(Db(), jean);
  prenom.ChangePrenomAndUppercaseByUserWithSaisie("JEAN");
  EXPECT_EQ(premier.StrNomPrenoms(), "Martinez JEAN");

  // A change of the casing preference.
  Prefs()->SetPreferenceInt(1, "kPrefsCasseNom");
  EXPECT_EQ(second.StrNomPrenoms(), "MARTINEZ JEAN");

  // A copy shares the list's cache.
  KLibIndividu copie(premier);
  EXPECT_EQ(copie.GetCacheLibelles(), cache);
}

TEST_F(KLibIndividuLibellesTest, CacheOfAnotherConnectionIsNotUsed) {
  const int a = AddPersonne("Jean", "Martin");
  std::unique_ptr<KLibDatabaseFiler> autre(KLibDatabaseFiler::CreateMemoryDB(Session()));
  auto cache = std::make_shared<KLibCacheLibelles>(autre.get());
  KLibIndividu person(Db(), a);
  person.SetCacheLibelles(cache);
  EXPECT_EQ(person.StrNomPrenoms(), "Martin Jean");
  EXPECT_EQ(cache->GetNbLectures(), 0);
  autre->CloseDatabase();
}
