// The person's Sosa number read from the numbering table and the texts that show it (rows
// written straight into the table); completeness of a person: the states of its birth, unions
// and death, and the tooltip that tells them (events are complete when dated, places counting
// only when the preference asks).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibPersonneTestSupport.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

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
  // The file's root person of the Sosa numbering.
  void SetDeCujus(int root) {
    Exec("INSERT OR REPLACE INTO Informations ( Key, Value ) VALUES ( 'Num1Sosa', " + std::to_string(root) + " )");
  }
  // The person's row of the numbering table.
  void SetSosaRow(int person, int root, const std::string& number, bool multiple = false) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT OR REPLACE INTO NumerosSosa ( XrefIndividu, Multiple, Generation, XrefDeCujus, SosaNumStr ) "
                  "VALUES ( ?, ?, 0, ?, ? )");
    statement.BindInt(1, person);
    statement.BindInt(2, multiple ? 1 : 0);
    statement.BindInt(3, root);
    statement.BindString(4, number);
    statement.ExecuteAndFinalize();
  }
  void SetNumero(int person, const std::string& numero) {
    Exec("UPDATE Individus SET Numero = '" + numero + "' WHERE CodeID = " + std::to_string(person));
  }
  // A person with that Sosa number of the root ("0": no row) and own number.
  int SosaPerson(const std::string& number, bool multiple, const std::string& numero) {
    const int id = AddPersonne("Jean", "Martin");
    if (number != "0") SetSosaRow(id, mRoot, number, multiple);
    SetNumero(id, numero);
    return id;
  }
  int mRoot = 0;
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

TEST_F(KLibIndividuSosaTest, SosaNumberIsReadForTheFileRoot) {
  const int root = AddPersonne("Racine", "Martin");
  const int autreRacine = AddPersonne("Autre", "Martin");
  const int ancetre = AddPersonne("Pierre", "Martin");
  const int ancetreAutre = AddPersonne("Paul", "Martin");
  const int personne = AddPersonne("Louis", "Martin");
  SetSosaRow(root, root, "1");
  SetSosaRow(ancetre, root, "12", true);
  SetSosaRow(ancetreAutre, autreRacine, "5");
  // No root person recorded: nobody has a number.
  EXPECT_EQ(KLibIndividu(Db(), ancetre).GetNumeroSosa(), "0");
  SetDeCujus(root);
  const struct {
    int person;
    const char* number;
    bool multiple;
  } cases[] = {
      {root, "1", false}, {ancetre, "12", true}, {ancetreAutre, "0", false}, {personne, "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.person);
    KLibIndividu record(Db(), c.person);
    EXPECT_EQ(record.GetNumeroSosa(), c.number);
    EXPECT_EQ(record.IsSosa(), std::string(c.number) != "0");
    EXPECT_EQ(record.IsSosaMultiple(), c.multiple);
    EXPECT_EQ(record.IsDeCujus(), std::string(c.number) == "1");
  }
  // The multiple flag alone reads the row too.
  EXPECT_TRUE(KLibIndividu(Db(), ancetre).IsSosaMultiple());
}

TEST_F(KLibIndividuSosaTest, SosaNumberIsCachedUntilReloaded) {
  const int root = AddPersonne("Racine", "Martin");
  const int ancetre = AddPersonne("Pierre", "Martin");
  SetDeCujus(root);
  KLibIndividu record(Db(), ancetre);
  EXPECT_FALSE(record.IsSosa());
  // "No number" is cached as well: a row written afterwards is not seen until a reload.
  SetSosaRow(ancetre, root, "6");
  EXPECT_EQ(record.GetNumeroSosa(), "0");
  record.Load(ancetre);
  EXPECT_EQ(record.GetNumeroSosa(), "6");
  SetSosaRow(ancetre, root, "7", true);
  EXPECT_EQ(record.StrSosa(), "6");
  record.Clear();
  record.Load(ancetre);
  EXPECT_EQ(record.StrSosa(), "7++");
}

TEST_F(KLibIndividuSosaTest, SosaNumberTexts) {
  mRoot = AddPersonne("Racine", "Martin");
  SetDeCujus(mRoot);
  const struct {
    const char* number;
    bool multiple;
    const char* strSosa;
    const char* generation;
  } cases[] = {
      {"1", false, "1", "1"},
      {"3", false, "3", "2"},
      {"1234", false, "1 234", "11"},
      {"1234567", true, "1 234 567++", "21"},
      // 2^70: the seventy-first generation, beyond any machine integer.
      {"1180591620717411303424", false, "1 180 591 620 717 411 303 424", "71"},
      {"0", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    KLibIndividu record(Db(), SosaPerson(c.number, c.multiple, ""));
    EXPECT_EQ(record.StrSosa(), c.strSosa);
    EXPECT_EQ(record.StrGenerationSosa(), c.generation);
    EXPECT_EQ(record.StrSosaWithIntitule(),
              *c.strSosa ? Loc("KVLOC_SOSA_INTITULE") + " " + c.strSosa : std::string());
  }
}

TEST_F(KLibIndividuSosaTest, SosaShownByDisplayMode) {
  mRoot = AddPersonne("Racine", "Martin");
  SetDeCujus(mRoot);
  const int sosaNumero = SosaPerson("1234567", true, "A12");
  const int sosaSeul = SosaPerson("5", false, "");
  const int numeroSeul = SosaPerson("0", false, "A12");
  const int rien = SosaPerson("0", false, "");
  const struct {
    int mode;
    int person;
    const char* expected;
  } cases[] = {
      {0, sosaNumero, "1 234 567++"}, {0, numeroSeul, ""},
      {1, sosaNumero, "1 234 567++ - A12"}, {1, sosaSeul, "5"}, {1, numeroSeul, "A12"}, {1, rien, ""},
      {2, sosaNumero, "A12"}, {2, sosaSeul, ""},
      {3, sosaNumero, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.person));
    Prefs()->SetPreferenceInt(c.mode, "KPrefsAffichageNumeros");
    EXPECT_EQ(KLibIndividu(Db(), c.person).StrSosaAffiche(), c.expected);
  }
}

TEST_F(KLibIndividuSosaTest, SosaAndGenerationByDisplayMode) {
  mRoot = AddPersonne("Racine", "Martin");
  SetDeCujus(mRoot);
  const int sosaNumero = SosaPerson("1234567", true, "A12");
  const int sosaSeul = SosaPerson("5", false, "");
  const int numeroSeul = SosaPerson("0", false, "A12");
  const int rien = SosaPerson("0", false, "");
  const std::string intitule = Loc("KVLOC_SOSA_INTITULE");
  const std::string genCap = Loc("KVLOC_GENERATION_CAP") + " 21";
  const std::string genMin = Loc("KVLOC_GENERATION_INITIAL") + " 21";
  auto parentheses = [&](const std::string& s, const std::string& g) {
    return StringWithFormat(Loc("KVLOC_SOSA_GENERATION_PARENTHESES"), s.c_str(), g.c_str());
  };
  auto avecNumero = [&](const std::string& texte, const std::string& numero) {
    return StringWithFormat(Loc("KVLOC_SOSA_NUM_PERSO"), texte.c_str(), numero.c_str());
  };
  const struct {
    int mode;
    int person;
    bool avecIntitule;
    bool majuscule;
    std::string expected;
  } cases[] = {
      {0, sosaNumero, false, false, parentheses("1 234 567++", genMin)},
      {0, sosaNumero, true, true, parentheses(intitule + " 1 234 567++", genCap)},
      {0, sosaSeul, false, true, parentheses("5", Loc("KVLOC_GENERATION_CAP") + " 3")},
      {0, numeroSeul, true, false, ""},
      {1, sosaNumero, true, false, avecNumero(parentheses(intitule + " 1 234 567++", genMin), "A12")},
      {1, sosaSeul, false, false, parentheses("5", Loc("KVLOC_GENERATION_INITIAL") + " 3")},
      {1, numeroSeul, true, true, "A12"},
      {1, rien, true, true, ""},
      {2, sosaNumero, true, true, StringWithFormat(Loc("KVLOC_GEN_NUM_PERSO"), genCap.c_str(), "A12")},
      {2, sosaSeul, false, false, Loc("KVLOC_GENERATION_INITIAL") + " 3"},
      {2, numeroSeul, false, false, "A12"},
      {2, rien, false, false, ""},
      {5, sosaNumero, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.person));
    Prefs()->SetPreferenceInt(c.mode, "KPrefsAffichageNumeros");
    EXPECT_EQ(KLibIndividu(Db(), c.person).StrSosaEtGeneration(c.avecIntitule, c.majuscule), c.expected);
  }
}

TEST_F(KLibIndividuSosaTest, RecordCompleteness) {
  auto complete = [&](int person, bool useStored = false) {
    return KLibIndividu(Db(), person).ComputeFicheComplete(useStored);
  };
  EXPECT_FALSE(complete(Born("")));             // no birth
  EXPECT_FALSE(complete(Born("-")));            // undated birth
  EXPECT_FALSE(complete(Born("1800")));         // dead without death record
  EXPECT_FALSE(complete(Born("1800", "-")));    // undated death
  EXPECT_FALSE(complete(Born("1900", "1960")));  // an adult without union or mark
  EXPECT_TRUE(complete(Born("1900", "1905")));   // died a child
  EXPECT_TRUE(complete(Born(YearsAgo(5))));      // a living child

  // Living, birth complete, no union but marked without union.
  const int marked = Born(YearsAgo(40));
  Exec("UPDATE Individus SET SansAlliance = 1 WHERE CodeID = " + std::to_string(marked));
  EXPECT_TRUE(complete(marked));

  // The stored flag answers only when asked to.
  const int stored = Born("");
  Exec("UPDATE Individus SET FicheComplete = 1 WHERE CodeID = " + std::to_string(stored));
  EXPECT_TRUE(complete(stored, true));
  EXPECT_FALSE(complete(stored, false));

  // With unions, every union with both spouses must be complete; a free union needs no marriage.
  const int married = Born("1900", "1960");
  const int first = AddUnionRow(married, Born("1901", "1970"));
  Mariage(first, "1925");
  const int free = AddUnionRow(married, Born("1902", "1980"), 5);
  EXPECT_TRUE(KLibUnion(Db(), first).IsUnionComplete());
  EXPECT_TRUE(KLibUnion(Db(), free).IsUnionComplete());
  EXPECT_TRUE(KLibIndividu(Db(), married).AreUnionsCompletes());
  EXPECT_TRUE(complete(married));
  const int unmarried = AddUnionRow(married, Born("1903", "1990"), 0);
  EXPECT_FALSE(KLibUnion(Db(), unmarried).IsUnionComplete());
  EXPECT_FALSE(KLibIndividu(Db(), married).AreUnionsCompletes());
  EXPECT_FALSE(complete(married));
  // An undated marriage is not complete either.
  const int undated = Born("1900", "1960");
  Mariage(AddUnionRow(undated, Born("1901", "1970")), "");
  EXPECT_FALSE(complete(undated));
}

TEST_F(KLibIndividuSosaTest, MainChildPrefersTheNumberedLine) {
  const int pere = AddPersonne("Louis", "Martin");
  const int mere = AddPersonne("Marie", "Durand", 'f');
  const int xrefUnion = AddUnionRow(pere, mere);
  std::vector<int> enfants;
  const struct {
    const char* date;
    int sexe;
  } naissances[] = {{"1900", 'f'}, {"1902", 'm'}, {"1904", 'm'}};
  for (const auto& n : naissances) {
    const int enfant = AddPersonne("X", "Martin", n.sexe);
    SetMainEvents(enfant, AddEvent(kEvtBIRT, n.date, enfant), 0);
    SetParents(enfant, xrefUnion, pere, mere);
    enfants.push_back(enfant);
  }
  KLibIndividu parent(Db(), pere);
  EXPECT_EQ(parent.GetEnfantPrincipal('?', false), enfants[0]);
  EXPECT_EQ(parent.GetEnfantPrincipal('m', false), enfants[1]);
  EXPECT_EQ(parent.GetEnfantPrincipal('x', false), 0);
  EXPECT_EQ(parent.GetEnfantPrincipal('?', true), 0);  // no grandchildren yet

  // The youngest son is on the numbered line: he wins.
  mRoot = AddPersonne("Racine", "Martin");
  SetDeCujus(mRoot);
  SetSosaRow(enfants[2], mRoot, "2");
  EXPECT_EQ(parent.GetEnfantPrincipal('?', false), enfants[2]);
  EXPECT_EQ(parent.GetEnfantPrincipal('m', false), enfants[2]);
  EXPECT_EQ(parent.GetEnfantPrincipal('f', false), enfants[0]);

  // With grandchildren asked, only a child who has children qualifies.
  const int gendre = AddPersonne("Paul", "Petit");
  const int autreUnion = AddUnionRow(gendre, enfants[0]);
  SetParents(AddPersonne("Y", "Petit"), autreUnion, gendre, enfants[0]);
  EXPECT_EQ(parent.GetEnfantPrincipal('?', true), enfants[0]);
}
