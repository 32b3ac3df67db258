// Person marks and status columns, the batch treatments of the batch-processing menu (their
// messages and their all-or-nothing writes), parents and family of a person, and
// find-and-replace in person fields and notes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibFamilyTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibAnyObject.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

class KLibRequeteIndividuTraitementsTest : public KLibFamilyFileTest {
 protected:
  static constexpr const char* kAncienneDate = "2000-01-01 00:00:00";

  std::string Loc(const std::string& key) { return mTestSession.GetSession()->GetLocalizedString(key); }
  std::string Col(int person, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", 'NULL') FROM Individus WHERE CodeID = " + std::to_string(person));
  }
  void Vieillir() { Exec(std::string("UPDATE Individus SET DateModification = '") + kAncienneDate + "'"); }
  // Makes every UPDATE of the person's row fail.
  void RefuseUpdates(int person) {
    Exec("CREATE TEMP TRIGGER RefuseIndividu BEFORE UPDATE ON Individus WHEN OLD.CodeID = " + std::to_string(person) +
         " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  static KLib::KLibAnyObject Val(int value) { return KLib::KLibAnyObject(value); }
};

TEST_F(KLibRequeteIndividuTraitementsTest, FlagsAreReadPerCodeAndUnknownCodesAreFalse) {
  const int a = AddPerson('m');
  const int b = AddPerson('f');
  KLibRequeteIndividu requete(Db(), true);
  EXPECT_FALSE(requete.HasFlag(1));
  Exec("UPDATE Individus SET Marque = 1, Confidentiel = 1 WHERE CodeID = " + std::to_string(b));
  EXPECT_TRUE(requete.HasFlag(1));
  EXPECT_FALSE(requete.HasFlag(2));
  EXPECT_TRUE(requete.HasFlag(3));
  EXPECT_FALSE(requete.HasFlag(4));
  EXPECT_TRUE(requete.GetFlag(b, 1));
  EXPECT_FALSE(requete.GetFlag(a, 1));
  EXPECT_FALSE(requete.GetFlag(b, 0));
  EXPECT_FALSE(requete.GetFlag(9999, 3));
  EXPECT_TRUE(requete.IsConfidentiel(b));
  EXPECT_FALSE(requete.IsConfidentiel(a));
  EXPECT_FALSE(requete.IsConfidentiel(9999));
}

TEST_F(KLibRequeteIndividuTraitementsTest, TreatmentsWriteTheirColumnAndStampAllButTheMark) {
  struct Case {
    int code;
    int value;
    const char* column;
    const char* expected;
    bool stamps;
  };
  const Case cases[] = {
      {8, 1, "Marque", "1", false},          {10, 1, "Confidentiel", "1", true}, {11, 1, "Secondaire", "1", true},
      {19, 5, "Filiation", "5", true},       {20, 2, "Signature", "2", true},    {94, 1, "FicheCoherente", "1", true},
      {99, 7, "FicheComplete", "1", true},   {24, 0, "SansPosterite", "0", true}, {25, 0, "SansAlliance", "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const int listed = AddPerson('m');
    const int other = AddPerson('f');
    Vieillir();
    KLibRequeteIndividu requete(Db(), false);
    EXPECT_EQ(requete.SetFlag(c.code, Val(c.value), {listed}), "");
    EXPECT_EQ(Col(listed, c.column), c.expected);
    EXPECT_EQ(Col(other, c.column), "0");
    EXPECT_EQ(Col(listed, "DateModification") != kAncienneDate, c.stamps);
    EXPECT_EQ(Col(other, "DateModification"), kAncienneDate);
  }
}

TEST_F(KLibRequeteIndividuTraitementsTest, ValueTwoClearsTheFlagOfEveryPersonOnlyForTheThreeFlags) {
  const int a = AddPerson('m');
  const int b = AddPerson('f');
  Exec("UPDATE Individus SET Marque = 1, Confidentiel = 1, Secondaire = 1");
  KLibRequeteIndividu requete(Db(), false);
  for (int code : {8, 10, 11}) EXPECT_EQ(requete.SetFlag(code, Val(2), {}), "");
  for (int person : {a, b}) {
    EXPECT_EQ(Col(person, "Marque"), "0");
    EXPECT_EQ(Col(person, "Confidentiel"), "0");
    EXPECT_EQ(Col(person, "Secondaire"), "0");
  }
  // Not special for another code: an empty list writes nothing, a list gets the value.
  EXPECT_EQ(requete.SetFlag(19, Val(2), {}), "");
  EXPECT_EQ(Col(a, "Filiation"), "0");
  EXPECT_EQ(requete.SetFlag(19, Val(2), {a}), "");
  EXPECT_EQ(Col(a, "Filiation"), "2");
  EXPECT_EQ(Col(b, "Filiation"), "0");
}

TEST_F(KLibRequeteIndividuTraitementsTest, DeclaringNoUnionRefusesThePersonsWithAUnion) {
  struct Case {
    int withUnion;  // how many of the listed persons have a union
    int listed;
    std::string message;
  };
  const std::vector<Case> cases = {
      {0, 3, ""},
      {1, 3, StringWithFormat(Loc("KVLOC_TRAITEMENT_SANS_UNION_MESSAGE_UN_DES"), 3)},
      {2, 3, StringWithFormat(Loc("KVLOC_TRAITEMENT_SANS_UNION_MESSAGE_X_DES"), 2, 3)},
      {3, 3, Loc("KVLOC_TRAITEMENT_SANS_UNION_MESSAGE_PL")},
      {1, 1, Loc("KVLOC_TRAITEMENT_SANS_UNION_MESSAGE")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<int> ids;
    for (int i = 0; i < c.listed; ++i) {
      ids.push_back(AddPerson('m'));
      if (i < c.withUnion) AddUnion(ids.back(), AddPerson('f'));
    }
    KLibRequeteIndividu requete(Db(), false);
    EXPECT_EQ(requete.SetFlag(25, Val(1), ids), c.message);
    for (int i = 0; i < c.listed; ++i) EXPECT_EQ(Col(ids[i], "SansAlliance"), i < c.withUnion ? "0" : "1");
    // Removing the mark clears it on every listed person, union or not.
    Exec("UPDATE Individus SET SansAlliance = 1");
    EXPECT_EQ(requete.SetFlag(25, Val(0), ids), "");
    for (int id : ids) EXPECT_EQ(Col(id, "SansAlliance"), "0");
  }
}

TEST_F(KLibRequeteIndividuTraitementsTest, DeclaringNoDescendantsRefusesParents) {
  const int pere = AddPerson('m');
  const int mere = AddPerson('f');
  const int seul = AddPerson('m');
  SetMainParents(AddPerson('f'), AddUnion(pere, mere));
  KLibRequeteIndividu requete(Db(), false);
  EXPECT_EQ(requete.SetFlag(24, Val(1), {pere, seul, mere}),
            StringWithFormat(Loc("KVLOC_TRAITEMENT_SANS_DESCENDANCE_MESSAGE_X_DES"), 2, 3));
  EXPECT_EQ(Col(seul, "SansPosterite"), "1");
  EXPECT_EQ(Col(pere, "SansPosterite"), "0");
  EXPECT_EQ(Col(mere, "SansPosterite"), "0");
}

TEST_F(KLibRequeteIndividuTraitementsTest, AFailedTreatmentChangesNobodyAndSaysSo) {
  const int a = AddPerson('m');
  const int b = AddPerson('m');
  RefuseUpdates(b);
  const std::string erreur = Loc("KVLOC_TRAITEMENT_INDIVIDU_ERREUR");
  KLibRequeteIndividu requete(Db(), false);
  EXPECT_EQ(requete.SetFlag(25, Val(1), {a, b}), erreur);
  EXPECT_EQ(requete.SetFlag(19, Val(3), {a, b}), erreur);
  EXPECT_EQ(requete.SetFlag(10, Val(1), {a, b}), erreur);
  EXPECT_EQ(Col(a, "SansAlliance"), "0");
  EXPECT_EQ(Col(a, "Filiation"), "0");
  EXPECT_EQ(Col(a, "Confidentiel"), "0");
  KLibRequeteIndividu rethrow(Db(), true);
  EXPECT_THROW(rethrow.SetFlag(20, Val(1), {a, b}), SQLiteException);
}

TEST_F(KLibRequeteIndividuTraitementsTest, NotePrivacyFollowsTheCodeOfTheNoteKind) {
  const int person = AddPerson('m');
  KLibNote note(Db(), 0);
  note.SetNotePlain("note");
  ASSERT_TRUE(note.Save());
  KLibNote recherche(Db(), 0);
  recherche.SetNotePlain("recherche");
  ASSERT_TRUE(recherche.Save());
  Exec("UPDATE Individus SET XrefNote = " + std::to_string(note.GetCodeId()) +
       ", XrefNoteRecherche = " + std::to_string(recherche.GetCodeId()));
  KLibRequeteIndividu requete(Db(), false);
  EXPECT_EQ(requete.SetFlag(84, Val(1), {person}), "");
  EXPECT_EQ(Int("SELECT Private FROM Notes WHERE CodeID = " + std::to_string(note.GetCodeId())), 1);
  EXPECT_EQ(Int("SELECT Private FROM Notes WHERE CodeID = " + std::to_string(recherche.GetCodeId())), 0);
  EXPECT_EQ(requete.SetFlag(85, Val(1), {person}), "");
  EXPECT_EQ(Int("SELECT Private FROM Notes WHERE CodeID = " + std::to_string(recherche.GetCodeId())), 1);
}

TEST_F(KLibRequeteIndividuTraitementsTest, CountsParentsAndFamily) {
  const int pere = AddPerson('m');
  const int mere = AddPerson('f');
  const int enfant = AddPerson('?');
  AddPerson('m');
  Exec("INSERT INTO Individus ( Sexe ) VALUES ( 120 )");  // ignored value
  KLibRequeteIndividu requete(Db(), true);
  int hommes = -1;
  int femmes = -1;
  int inconnus = -1;
  requete.GetNombreParSexe(hommes, femmes, inconnus);
  EXPECT_EQ(hommes, 2);
  EXPECT_EQ(femmes, 1);
  EXPECT_EQ(inconnus, 1);

  const int couple = AddUnion(pere, mere);
  ASSERT_TRUE(requete.SetFamily(enfant, mere, pere, couple));
  EXPECT_EQ(Parents(enfant), (std::vector<int>{pere, mere, couple}));
  EXPECT_EQ(requete.GetParents(enfant), std::make_pair(pere, mere));
  int outMere = -1;
  int outPere = -1;
  requete.GetParents(enfant, outMere, outPere);
  EXPECT_EQ(outMere, mere);
  EXPECT_EQ(outPere, pere);
  EXPECT_EQ(requete.GetParents(9999), std::make_pair(0, 0));

  // 0 is stored as NULL.
  ASSERT_TRUE(requete.SetFamily(enfant, mere, 0, 0));
  EXPECT_EQ(Col(enfant, "XrefPere"), "NULL");
  EXPECT_EQ(Col(enfant, "XrefUnionParents"), "NULL");
  EXPECT_EQ(requete.GetParents(enfant), std::make_pair(0, mere));
}

TEST_F(KLibRequeteIndividuTraitementsTest, ReplaceInPersonFieldsKeepsTheAccentFreeColumns) {
  struct Case {
    int code;
    const char* column;
    const char* ucdColumn;  // nullptr: none
  };
  const Case cases[] = {{12, "Numero", nullptr},
                        {14, "Prefixe", "PrefixeUCD"},
                        {15, "Suffixe", "SuffixeUCD"},
                        {16, "Surnom", "SurnomUCD"},
                        {18, "Titre", "TitreUCD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const int trouve = AddPerson('m');
    const int sans = AddPerson('m');
    const int vide = AddPerson('m');
    Exec(std::string("UPDATE Individus SET ") + c.column + " = 'le comte d''Orléans' WHERE CodeID = " +
         std::to_string(trouve));
    Exec(std::string("UPDATE Individus SET ") + c.column + " = 'sans rien' WHERE CodeID = " + std::to_string(sans));
    Vieillir();
    KLibRequeteIndividu requete(Db(), false);
    std::vector<int> ids = {trouve, sans};
    requete.Remplacer("comte", "duc d'Été", c.code, false, true, ids);
    EXPECT_EQ(Col(trouve, c.column), "le duc d'Été d'Orléans");
    EXPECT_EQ(Col(sans, c.column), "sans rien");
    EXPECT_NE(Col(sans, "DateModification"), kAncienneDate);  // rewritten unchanged, stamped
    EXPECT_EQ(Col(vide, "DateModification"), kAncienneDate);
    if (c.ucdColumn != nullptr) {
      EXPECT_EQ(Col(trouve, c.ucdColumn), StrToUCD("le duc d'Été d'Orléans", ucdStandard));
      EXPECT_EQ(Col(trouve, c.ucdColumn), "LE DUC D'ETE D'ORLEANS");
    }

    // An empty search text replaces the whole field, empty fields included.
    ids = {trouve, vide};
    requete.Remplacer("", "Sœur", c.code, false, false, ids);
    EXPECT_EQ(Col(trouve, c.column), "Sœur");
    EXPECT_EQ(Col(vide, c.column), "Sœur");
    if (c.ucdColumn != nullptr) {
      EXPECT_EQ(Col(vide, c.ucdColumn), StrToUCD("Sœur", ucdStandard));
    }
  }
}

TEST_F(KLibRequeteIndividuTraitementsTest, ReplaceInNotesEditsOrCreatesTheNote) {
  const int avecNote = AddPerson('m');
  const int sansNote = AddPerson('f');
  KLibNote note(Db(), 0);
  note.SetNotePlain("né à Paris");
  ASSERT_TRUE(note.Save());
  Exec("UPDATE Individus SET XrefNote = " + std::to_string(note.GetCodeId()) +
       " WHERE CodeID = " + std::to_string(avecNote));
  KLibRequeteIndividu requete(Db(), false);
  std::vector<int> ids = {avecNote, sansNote};
  requete.Remplacer("Paris", "Lyon", 81, true, false, ids);
  EXPECT_EQ(KLibNote(Db(), note.GetCodeId()).GetNotePlain(), "né à Lyon");
  const int created = Int("SELECT ifnull(XrefNote, 0) FROM Individus WHERE CodeID = " + std::to_string(sansNote));
  ASSERT_GT(created, 0);
  EXPECT_EQ(KLibNote(Db(), created).GetNotePlain(), "Lyon");

  // The research note is its own column.
  ids = {avecNote};
  requete.Remplacer("x", "à voir", 82, true, false, ids);
  const int recherche =
      Int("SELECT ifnull(XrefNoteRecherche, 0) FROM Individus WHERE CodeID = " + std::to_string(avecNote));
  ASSERT_GT(recherche, 0);
  EXPECT_EQ(KLibNote(Db(), recherche).GetNotePlain(), "à voir");
  EXPECT_EQ(Int("SELECT XrefNote FROM Individus WHERE CodeID = " + std::to_string(avecNote)), note.GetCodeId());
}

TEST_F(KLibRequeteIndividuTraitementsTest, AFailedReplacementLeavesEveryPersonOfTheListAsItWas) {
  const int premier = AddPerson('m');
  const int second = AddPerson('m');
  Exec("UPDATE Individus SET Surnom = 'Jojo'");
  RefuseUpdates(second);
  const int notes = Int("SELECT count(*) FROM Notes");
  std::vector<int> ids = {premier, second};
  KLibRequeteIndividu requete(Db(), false);
  requete.Remplacer("Jojo", "Jo", 16, false, false, ids);
  EXPECT_EQ(Col(premier, "Surnom"), "Jojo");
  requete.Remplacer("", "texte", 81, false, false, ids);
  EXPECT_EQ(Col(premier, "XrefNote"), "NULL");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), notes);  // the note made for the first is undone
  KLibRequeteIndividu rethrow(Db(), true);
  EXPECT_THROW(rethrow.Remplacer("Jojo", "Jo", 16, false, false, ids), SQLiteException);
  EXPECT_EQ(Col(premier, "Surnom"), "Jojo");
}
