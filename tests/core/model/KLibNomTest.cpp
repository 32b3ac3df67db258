// The surname record: particle splitting, sort key, display forms under the casing
// preference, saving and loading, and the entry of a typed surname (found in another casing,
// new, re-cased from a fresh record).

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "model/KLibNom.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteNom.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

class KLibNomTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    SetCasse(1);
    Prefs()->SetPreference("0", "kPrefsExceptionNomActive");
  }
  KLibPrefsApp* Prefs() { return mTestSession.GetPrefs(); }
  void SetCasse(int mode) { Prefs()->SetPreferenceInt(mode, "kPrefsCasseNom"); }
  // A saved surname row holding exactly text (the casing flag set, so no preference applies).
  int StoreAsIs(const std::string& text) {
    KLibNom nom(Db(), 0);
    nom.SetNom(text);
    nom.SetUpperCaseByUser(true);
    EXPECT_TRUE(nom.Save());
    return nom.GetCodeId();
  }
  int CountNoms() { return Int("SELECT count(*) FROM Noms"); }
};

TEST_F(KLibNomTest, SplitsTheLeadingParticle) {
  const struct {
    const char* nom;
    const char* particule;
    const char* seul;
  } cases[] = {
      {"de la Fontaine", "de ", "la Fontaine"},
      {"d'Artagnan", "d'", "Artagnan"},
      {"van der Berg", "van der ", "Berg"},
      {"van den Berg", "van den ", "Berg"},
      {"van Berg", "van ", "Berg"},
      {"del Rio", "del ", "Rio"},
      {"de las Casas", "de las ", "Casas"},
      {"De Gaulle", "", "De Gaulle"},  // particles are matched with their case
      {"de", "", "de"},
      {"d'", "d'", ""},
      {"Vandenberg", "", "Vandenberg"},
      {"2\tMartin", "2\t", "Martin"},
      {"333\tMartin", "333\t", "Martin"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    KLibNom nom(Db(), 0);
    nom.SetNom(c.nom);
    EXPECT_EQ(nom.GetParticuleSeparee(), c.particule) << c.nom;
    EXPECT_EQ(nom.GetNomSansParticule(), c.seul) << c.nom;
    EXPECT_EQ(nom.GetParticule(), c.particule) << c.nom;
  }
}

TEST_F(KLibNomTest, SortKeyPutsTheParticleLast) {
  const struct {
    const char* nom;
    const char* key;
  } cases[] = {
      {"de la Fontaine", "LA FONTAINE\tLA FONTAINE\tde "},
      {"Élie", "ELIE\tÉLIE"},
      {"Lefèvre", "LEFEVRE\tLEFÈVRE"},
      {"de Valvert", "VALVERT\tVALVERT\tde "},
      {"de VALVERT", "VALVERT\tVALVERT\tde "},
      {"De Valvert", "DE VALVERT\tDE VALVERT"},
      {"d'Ambrun", "AMBRUN\tAMBRUN\td'"},
  };
  for (const auto& c : cases) {
    KLibNom nom(Db(), 0);
    nom.SetNom(c.nom);
    EXPECT_EQ(nom.ComputeNomTri(), c.key) << c.nom;
    EXPECT_EQ(nom.GetNomTri(), "") << "the key is computed, not stored: " << c.nom;
  }
}

TEST_F(KLibNomTest, DisplayFormFollowsThePreferenceButNotTheParticle) {
  const struct {
    int mode;
    bool byUser;
    const char* nom;
    const char* affiche;
    const char* sansParticule;
  } cases[] = {
      {1, false, "de la fontaine", "de LA FONTAINE", "LA FONTAINE"},
      {2, false, "DUPONT-DURAND", "Dupont-Durand", "Dupont-Durand"},
      {2, false, "van der BERG", "van der Berg", "Berg"},
      {0, false, "mcDonald", "mcDonald", "mcDonald"},
      {1, false, "élie", "ÉLIE", "ÉLIE"},
      {7, false, "Martin", "", ""},
      {1, true, "de la Fontaine", "de la Fontaine", "la Fontaine"},
  };
  for (const auto& c : cases) {
    SetCasse(c.mode);
    KLibNom nom(Db(), 0);
    nom.SetNom(c.nom);
    nom.SetUpperCaseByUser(c.byUser);
    EXPECT_EQ(nom.StrNomAffiche(), c.affiche) << c.nom << " mode " << c.mode;
    EXPECT_EQ(nom.StrNom(), c.sansParticule) << c.nom << " mode " << c.mode;
  }
}

TEST_F(KLibNomTest, DisplayFormAppliesTheSurnameExceptions) {
  SetCasse(2);
  Prefs()->SetPreference("1", "kPrefsExceptionNomActive");
  KLibNom nom(Db(), 0);
  nom.SetNom("LE BRUN DE LA TOUR");
  EXPECT_EQ(nom.StrNomAffiche(), "Le Brun de la Tour");
  nom.SetNom("de LA TOUR");
  EXPECT_EQ(nom.StrNomAffiche(), "de La Tour") << "the first word after the particle is never an exception";
}

TEST_F(KLibNomTest, SaveNormalisesAndRoundTrips) {
  KLibNom nom(Db(), 0);
  nom.SetNom("  de  la   Fontaine ");
  ASSERT_TRUE(nom.Save());
  ASSERT_GT(nom.GetCodeId(), 0);
  EXPECT_EQ(nom.GetNom(), "de LA FONTAINE");
  EXPECT_EQ(Text("SELECT Nom FROM Noms"), "de LA FONTAINE");
  EXPECT_EQ(Text("SELECT NomTri FROM Noms"), "LA FONTAINE\tLA FONTAINE\tde ");
  EXPECT_EQ(Text("SELECT NomUCD FROM Noms"), "DE LA FONTAINE");
  EXPECT_EQ(Int("SELECT XrefRattachementNom IS NULL AND XrefNote IS NULL FROM Noms"), 1);

  KLibNote note(Db(), 0);
  note.SetTexte("origin of the name");
  ASSERT_TRUE(note.Save());
  nom.SetXrefNote(note.GetCodeId());
  nom.SetXrefRattachement(nom.GetCodeId());
  ASSERT_TRUE(nom.Save());

  const KLibNom back(Db(), nom.GetCodeId());
  EXPECT_EQ(back.GetNom(), "de LA FONTAINE");
  EXPECT_EQ(back.GetNomTri(), "LA FONTAINE\tLA FONTAINE\tde ");
  EXPECT_EQ(back.GetNomUCD(), "DE LA FONTAINE");
  EXPECT_FALSE(back.GetUpperCaseByUser());
  EXPECT_EQ(back.GetXrefNote(), note.GetCodeId());
  EXPECT_EQ(back.GetXrefRattachement(), nom.GetCodeId());
  EXPECT_TRUE(back.IsPrincipal());
  EXPECT_FALSE(back.GetDateCreation().empty());
  EXPECT_FALSE(back.GetDateModification().empty());
  EXPECT_EQ(CountNoms(), 1) << "the second save updated the row";
}

TEST_F(KLibNomTest, UserCasingIsStoredAsTypedApartFromSpaces) {
  KLibNom nom(Db(), 0);
  nom.SetNom(" McDonald  of   Skye ");
  nom.SetUpperCaseByUser(true);
  ASSERT_TRUE(nom.Save());
  const KLibNom back(Db(), nom.GetCodeId());
  EXPECT_EQ(back.GetNom(), "McDonald of Skye");
  EXPECT_TRUE(back.GetUpperCaseByUser());
}

TEST_F(KLibNomTest, EmptySurnameBecomesTheDefaultOne) {
  const std::string defaut = mTestSession.GetSession()->GetLocalizedString("KVLOC_NOM_PAR_DEFAUT");
  EXPECT_EQ(defaut.rfind("xxx", 0), std::string::npos) << "the default surname is in the strings table";
  EXPECT_EQ(KLibNom::CheckNomVide(mTestSession.GetSession(), ""), defaut);
  EXPECT_EQ(KLibNom::CheckNomVide(mTestSession.GetSession(), "Martin"), "Martin");

  KLibNom empty(Db(), 0);
  const int id = empty.ChangeNomAndUppercaseByUserWithSaisie("   ", true);
  ASSERT_GT(id, 0);
  KLibNom again(Db(), 0);
  EXPECT_EQ(again.ChangeNomAndUppercaseByUserWithSaisie("", true), id) << "found, not created twice";
  EXPECT_EQ(CountNoms(), 1);
}

TEST_F(KLibNomTest, LoadOfAMissingRowLeavesTheClearedRecord) {
  KLibNom nom(Db(), 0);
  nom.SetNom("left over");
  nom.Load(4242);
  EXPECT_EQ(nom.GetCodeId(), 4242);
  EXPECT_EQ(nom.GetNom(), "");
  EXPECT_EQ(nom.GetXrefRattachement(), 0);
}

// ---------------------------------------------------------------------------------------------
// Entry of a typed surname

TEST_F(KLibNomTest, TypingThePreferenceFormFindsTheRowAndWritesNothing) {
  const int id = StoreAsIs("DUPONT");
  Exec("UPDATE Noms SET DateModification = '2001-01-01 00:00:00', UppercaseByUser = 0");

  KLibNom typed(Db(), 0);
  EXPECT_EQ(typed.ChangeNomAndUppercaseByUserWithSaisie(" DUPONT ", true), id);
  EXPECT_FALSE(typed.GetUpperCaseByUser());
  EXPECT_EQ(Text("SELECT DateModification FROM Noms"), "2001-01-01 00:00:00") << "nothing written";
}

TEST_F(KLibNomTest, TypingAnotherCasingRewritesTheRowWithTheUserFlag) {
  const int id = StoreAsIs("DUPONT");
  Exec("UPDATE Noms SET UppercaseByUser = 0");

  KLibNom withoutSave(Db(), 0);
  EXPECT_EQ(withoutSave.ChangeNomAndUppercaseByUserWithSaisie("dupont", false), id);
  EXPECT_EQ(Text("SELECT Nom FROM Noms"), "DUPONT") << "without save nothing is written";

  KLibNom typed(Db(), 0);
  EXPECT_EQ(typed.ChangeNomAndUppercaseByUserWithSaisie("dupont", true), id);
  EXPECT_TRUE(typed.GetUpperCaseByUser());
  EXPECT_EQ(Text("SELECT Nom || '/' || UppercaseByUser FROM Noms"), "dupont/1");
  EXPECT_EQ(CountNoms(), 1);
}

TEST_F(KLibNomTest, TypingANewSurnameCreatesItOnlyWithSave) {
  KLibNom probe(Db(), 0);
  EXPECT_EQ(probe.ChangeNomAndUppercaseByUserWithSaisie("McDonald", false), 0);
  EXPECT_EQ(CountNoms(), 0);

  KLibNom typed(Db(), 0);
  const int id = typed.ChangeNomAndUppercaseByUserWithSaisie("McDonald", true);
  ASSERT_GT(id, 0);
  EXPECT_TRUE(typed.GetUpperCaseByUser()) << "upper case is the preference; McDonald is the user's own";
  EXPECT_EQ(Text("SELECT Nom || '/' || UppercaseByUser FROM Noms"), "McDonald/1");

  // Accents separate two surnames.
  StoreAsIs("Elie");
  KLibNom accent(Db(), 0);
  const int elie = accent.ChangeNomAndUppercaseByUserWithSaisie("Élie", true);
  EXPECT_GT(elie, 0);
  EXPECT_EQ(CountNoms(), 3);
}

TEST_F(KLibNomTest, RecasingFromAFreshRecordKeepsTheNoteAndTheGroup) {
  const int head = StoreAsIs("DUPONT");
  const int member = StoreAsIs("DUPOND");
  KLibNote note(Db(), 0);
  note.SetTexte("Family from Lyon");
  ASSERT_TRUE(note.Save());
  Exec("UPDATE Noms SET UppercaseByUser = 0, DateCreation = '1999-12-31 10:00:00'");
  Exec("UPDATE Noms SET XrefRattachementNom = " + std::to_string(head));
  Exec("UPDATE Noms SET XrefNote = " + std::to_string(note.GetCodeId()) + " WHERE CodeID = " + std::to_string(head));

  KLibNom typed(Db(), 0);
  ASSERT_EQ(typed.ChangeNomAndUppercaseByUserWithSaisie("DuPont", true), head);
  const KLibNom back(Db(), head);
  EXPECT_EQ(back.GetNom(), "DuPont");
  EXPECT_TRUE(back.GetUpperCaseByUser());
  EXPECT_EQ(back.GetXrefNote(), note.GetCodeId());
  EXPECT_EQ(back.GetXrefRattachement(), head);
  EXPECT_EQ(Text("SELECT DateCreation FROM Noms WHERE CodeID = " + std::to_string(head)), "1999-12-31 10:00:00");
  EXPECT_EQ(KLibNom(Db(), member).GetXrefRattachement(), head) << "the group keeps its head";
}

TEST_F(KLibNomTest, RecasingALoadedRecordKeepsItsOwnChanges) {
  const int id = StoreAsIs("MARTIN");
  Exec("UPDATE Noms SET UppercaseByUser = 0");
  KLibNote note(Db(), 0);
  note.SetTexte("new note");
  ASSERT_TRUE(note.Save());

  KLibNom loaded(Db(), id);
  loaded.SetXrefNote(note.GetCodeId());
  ASSERT_EQ(loaded.ChangeNomAndUppercaseByUserWithSaisie("MarTin", true), id);
  EXPECT_EQ(KLibNom(Db(), id).GetXrefNote(), note.GetCodeId());
}

TEST_F(KLibNomTest, CreationDateKeepsItsValueAcrossLoadAndSave) {
  KLibRequeteTestTimeZone zone("Europe/Paris");
  const int id = StoreAsIs("Martin");
  Exec("UPDATE Noms SET DateCreation = '2020-06-01 10:00:00'");
  KLibNom loaded(Db(), id);
  EXPECT_EQ(loaded.GetDateCreation(), "2020-06-01 12:00:00") << "read in local time";
  ASSERT_TRUE(loaded.Save());
  ASSERT_TRUE(KLibNom(Db(), id).Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM Noms"), "2020-06-01 10:00:00");
}
