// The person record: every field stored and read back, loads by field mask and what a save of
// such a record leaves alone, failed inserts, timestamps across a load and a save, names,
// first names and sex, main events, dates and ages, and the value lists of the coded fields.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibStatementLog.h"
#include "session/KLibComparisonForms.h"
#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibNote.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequetePreference.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

class KLibIndividuTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    Db()->EndInit("");
    Prefs()->SetPreference("0", "kPrefsExceptionPrenomActive");
    Prefs()->SetPreference("0", "kPrefsExceptionNomActive");
    Prefs()->SetPreferenceInt(0, "kPrefsCasseNom");
  }
  KLibPrefsApp* Prefs() { return mTestSession.GetPrefs(); }
  KLibSession* Session() { return mTestSession.GetSession(); }
  int LastId() { return Int("SELECT last_insert_rowid()"); }

  int AddNote(const std::string& text) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Notes ( Note ) VALUES ( ? )");
    statement.BindString(1, text);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  int AddUnion(int epoux, int epouse) {
    Exec("INSERT INTO Unions ( XrefEpoux, XrefEpouse ) VALUES ( " + std::to_string(epoux) + ", " +
         std::to_string(epouse) + " )");
    return LastId();
  }
  int AddPerson(const std::string& prenoms, EKLibSexe sexe) {
    KLibIndividu person(Db(), 0);
    person.SetPrenoms(prenoms);
    person.SetSexe(sexe);
    EXPECT_TRUE(person.Save());
    return person.GetCodeId();
  }
  // An event row of a person with the sort key of its date.
  int AddEvent(int type, const std::string& dateGed, int owner) {
    SQLiteStatement statement(Db());
    statement.Sql(
        "INSERT INTO Evenements ( EventType, DateGed, DateTri, XrefIndividuProprio ) VALUES ( ?, ?, ?, ? )");
    statement.BindInt(1, type);
    statement.BindString(2, dateGed);
    statement.BindDouble(3, KLibDate::ComputeDateTri(Session(), dateGed, ""));
    statement.BindInt(4, owner);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  void SetMainEvents(int person, int naissance, int deces) {
    KLibRequeteIndividu requete(Db(), true);
    ASSERT_TRUE(requete.SetXrefMainEventNaissance(person, naissance));
    ASSERT_TRUE(requete.SetXrefMainEventDeces(person, deces));
  }
  // Today moved back by years (and days), as GEDCOM text.
  std::string YearsAgo(int years, int days = 0) {
    return KLibDate::Today(Session())->SubtractDurationCopy(years, 0, days)->GetDateGed();
  }
  std::vector<std::string> LinkedPrenoms(int person) {
    std::vector<std::string> prenoms;
    SQLiteStatement statement(Db());
    statement.Sql(
        "SELECT p.Prenom, l.Usuel FROM LiensPrenoms l INNER JOIN Prenoms p ON p.CodeID = l.XrefPrenom WHERE "
        "l.XrefIndividu = ? ORDER BY l.CodeID");
    statement.BindInt(1, person);
    while (statement.FetchRow())
      prenoms.push_back(statement.GetColumnString(0) + (statement.GetColumnInt(1) != 0 ? "*" : ""));
    return prenoms;
  }
};

// ---- Fields, construction and clear ----

TEST_F(KLibIndividuTest, NewPersonHasEveryFlagAndTheDefaults) {
  Prefs()->SetPreferenceInt(2, "kPrefsDefaultSignature");
  KLibIndividu person(Db(), 0);
  EXPECT_EQ(person.GetMask(), KLibIndividuFields::MaskAll());
  EXPECT_EQ(person.GetCodeId(), 0);
  EXPECT_EQ(person.GetSexe(), eSexeIndetermine);
  EXPECT_EQ(person.GetSignature(), eSignatureNon);
  EXPECT_EQ(person.GetMainEventNaissanceTri(), kIndividuDateTriAbsente);

  // Clear reads the preference again.
  Prefs()->SetPreferenceInt(1, "kPrefsDefaultSignature");
  person.Clear();
  person.SetMask(KLibIndividuFields::MaskAll());
  EXPECT_EQ(person.GetSignature(), eSignatureOui);

  // A bare field set has an empty mask: every getter answers its empty value.
  KLibIndividuFields fields(Db());
  fields._SetPrenoms("Jean");
  EXPECT_EQ(fields.GetPrenoms(), "");
  EXPECT_EQ(fields.GetSexe(), 0);
  EXPECT_EQ(fields.GetMainEventNaissanceTri(), 0.0);
}

TEST_F(KLibIndividuTest, EveryFieldIsStoredAndReadBack) {
  const int pere = AddPerson("Paul", eSexeMasculin);
  const int mere = AddPerson("Anne", eSexeFeminin);
  const int parents = AddUnion(pere, mere);
  const int note = AddNote("note");
  const int recherche = AddNote("research");

  KLibIndividu person(Db(), 0);
  person.SetXrefUnionParents(parents);
  person.SetXrefPere(pere);
  person.SetXrefMere(mere);
  person.SetNomTri("MARTIN\tMARTIN");
  person.SetPrenoms("Hélène O''Neil");
  person.SetProfession("Boulanger d'élite");
  person.SetSexe(eSexeFeminin);
  person.SetNumero("12 bis");
  person.SetSansPosterite(true);
  person.SetSignature(eSignatureOui);
  person.SetFiliation(eFiliationAdopte);
  person.SetMarque(true);
  person.SetConfidentiel(true);
  person.SetSecondaire(true);
  person.SetSansAlliance(true);
  person.SetPrefixe("Dr");
  person.SetSuffixe("Jr.");
  person.SetSurnom("la Belle");
  person.SetTitre("Comtesse d'Aunis");
  person.SetFicheComplete(true);
  person.SetFicheCoherente(true);
  person.SetXrefNote(note);
  person.SetXrefNoteRecherche(recherche);
  person.SetPereIntrouvable(true);
  person.SetMereIntrouvable(true);
  ASSERT_TRUE(person.Save());
  const int id = person.GetCodeId();
  ASSERT_GT(id, 0);

  KLibIndividu loaded(Db(), id);
  EXPECT_EQ(loaded.GetMask(), KLibIndividuFields::MaskAll());
  EXPECT_EQ(loaded.GetXrefUnionParents(), parents);
  EXPECT_EQ(loaded.GetXrefPere(), pere);
  EXPECT_EQ(loaded.GetXrefMere(), mere);
  EXPECT_EQ(loaded.GetNomTri(), "MARTIN\tMARTIN");
  EXPECT_EQ(loaded.GetPrenoms(), "Hélène O''Neil");  // bound, never unescaped
  EXPECT_EQ(loaded.GetPrenomsUCD(), StrToUCD("Hélène O''Neil", ucdPrenoms));
  EXPECT_EQ(loaded.GetProfession(), "Boulanger d'élite");
  EXPECT_EQ(loaded.GetProfessionUCD(), "BOULANGER D'ELITE");
  EXPECT_EQ(loaded.GetSexe(), eSexeFeminin);
  EXPECT_EQ(loaded.GetNumero(), "12 bis");
  EXPECT_TRUE(loaded.GetSansPosterite());
  EXPECT_EQ(loaded.GetSignature(), eSignatureOui);
  EXPECT_EQ(loaded.GetFiliation(), eFiliationAdopte);
  EXPECT_TRUE(loaded.GetMarque());
  EXPECT_TRUE(loaded.GetConfidentiel());
  EXPECT_TRUE(loaded.GetSecondaire());
  EXPECT_TRUE(loaded.GetSansAlliance());
  EXPECT_EQ(loaded.GetPrefixe(), "Dr");
  EXPECT_EQ(loaded.GetPrefixeUCD(), "DR");
  EXPECT_EQ(loaded.GetSuffixe(), "Jr.");
  EXPECT_EQ(loaded.GetSuffixeUCD(), "JR.");
  EXPECT_EQ(loaded.GetSurnom(), "la Belle");
  EXPECT_EQ(loaded.GetSurnomUCD(), "LA BELLE");
  EXPECT_EQ(loaded.GetTitre(), "Comtesse d'Aunis");
  EXPECT_EQ(loaded.GetTitreUCD(), "COMTESSE D'AUNIS");
  EXPECT_TRUE(loaded.GetFicheComplete());
  EXPECT_TRUE(loaded.GetFicheCoherente());
  EXPECT_EQ(loaded.GetXrefNote(), note);
  EXPECT_EQ(loaded.GetXrefNoteRecherche(), recherche);
  EXPECT_TRUE(loaded.GetPereIntrouvable());
  EXPECT_TRUE(loaded.GetMereIntrouvable());
  EXPECT_EQ(loaded.GetMainEventNaissanceTri(), kIndividuDateTriAbsente);
  EXPECT_EQ(loaded.GetMainEventDecesTri(), kIndividuDateTriAbsente);
  EXPECT_FALSE(loaded.GetDateCreation().empty());
  EXPECT_FALSE(loaded.GetDateModification().empty());
  EXPECT_EQ(loaded.GetPrenomsUCDWithoutComment(), loaded.StrPrenomsUCDWithoutCommentaire());
  // The full-text row follows the person.
  EXPECT_EQ(Text("SELECT ProfessionUCD FROM IndividusFullText WHERE XrefIndividu = " + std::to_string(id)),
            "BOULANGER D'ELITE");

  // A second save of the loaded person changes nothing but the modification date.
  ASSERT_TRUE(loaded.Save());
  KLibIndividu again(Db(), id);
  EXPECT_EQ(again.GetPrenoms(), "Hélène O''Neil");
  EXPECT_EQ(again.GetTitre(), "Comtesse d'Aunis");
  EXPECT_EQ(again.GetXrefNote(), note);
}

TEST_F(KLibIndividuTest, LoadOfAMissingRowLeavesAClearedPersonWithThatId) {
  KLibIndividu person(Db(), 4242);
  EXPECT_EQ(person.GetCodeId(), 4242);
  EXPECT_EQ(person.GetMask(), KLibIndividuFields::MaskAll());
  EXPECT_EQ(person.GetPrenoms(), "");
  EXPECT_EQ(person.GetSexe(), eSexeIndetermine);

  KLibIndividuFields fields(Db(), 4242, KLibIndividuMask().set(kIndiFieldSexe));
  EXPECT_EQ(fields.GetCodeId(), 4242);
  EXPECT_EQ(fields.GetMask(), KLibIndividuMask().set(kIndiFieldSexe));
}

TEST_F(KLibIndividuTest, MaskedLoadGatesTheGetters) {
  KLibIndividu saved(Db(), 0);
  saved.SetPrenoms("Louis");
  saved.SetProfession("Meunier");
  saved.SetNumero("7");
  saved.SetSexe(eSexeMasculin);
  ASSERT_TRUE(saved.Save());

  KLibIndividu partiel(Db(), saved.GetCodeId(), true);
  EXPECT_EQ(partiel.GetMask(), KLibIndividuFields::MaskPartiel());
  EXPECT_EQ(partiel.GetPrenoms(), "Louis");
  EXPECT_EQ(partiel.GetSexe(), eSexeMasculin);
  EXPECT_EQ(partiel.GetProfession(), "");  // stored, not loaded
  EXPECT_EQ(partiel.GetNumero(), "");
  EXPECT_EQ(partiel.GetDateCreation(), "");
  EXPECT_FALSE(partiel.GetDateModification().empty());

  KLibIndividuFields sexeSeul(Db(), saved.GetCodeId(), KLibIndividuMask().set(kIndiFieldSexe));
  sexeSeul._SetPrenoms("Autre");
  EXPECT_EQ(sexeSeul.GetPrenoms(), "");
  EXPECT_EQ(sexeSeul.GetSexe(), eSexeMasculin);
  EXPECT_EQ(sexeSeul.GetMainEventNaissanceTri(), 0.0);
}

TEST_F(KLibIndividuTest, SavingAPersonLoadedByMaskKeepsTheColumnsItDidNotLoad) {
  const int note = AddNote("note");
  Exec("INSERT INTO Professions ( NomProfession, NomProfessionUCD ) VALUES ( 'Meunier', 'MEUNIER' )");
  const int meunier = LastId();
  KLibIndividu full(Db(), 0);
  full.SetPrenoms("Louis Marie");
  full.SetProfession("Meunier");
  full.SetNumero("7");
  full.SetTitre("Sieur");
  full.SetXrefNote(note);
  full.SetSexe(eSexeMasculin);
  ASSERT_TRUE(full.Save());
  const int id = full.GetCodeId();
  const std::string idText = std::to_string(id);
  const std::string creation = Text("SELECT DateCreation FROM Individus WHERE CodeID = " + idText);
  ASSERT_EQ(Int("SELECT count(*) FROM LiensProfessionsIndi WHERE XrefIndividu = " + idText), 1);

  // Partial load, change of loaded fields, save.
  KLibIndividu partiel(Db(), id, true);
  partiel.SetPrenoms("Louis");
  partiel.SetSexe(eSexeFeminin);
  ASSERT_TRUE(partiel.Save());

  KLibIndividu reloaded(Db(), id);
  EXPECT_EQ(reloaded.GetPrenoms(), "Louis");
  EXPECT_EQ(reloaded.GetSexe(), eSexeFeminin);
  EXPECT_EQ(reloaded.GetProfession(), "Meunier");
  EXPECT_EQ(reloaded.GetProfessionUCD(), "MEUNIER");
  EXPECT_EQ(reloaded.GetNumero(), "7");
  EXPECT_EQ(reloaded.GetTitre(), "Sieur");
  EXPECT_EQ(reloaded.GetTitreUCD(), "SIEUR");
  EXPECT_EQ(reloaded.GetXrefNote(), note);
  EXPECT_EQ(Text("SELECT DateCreation FROM Individus WHERE CodeID = " + idText), creation);
  // Links of the unloaded profession stay; those of the loaded first names follow them.
  EXPECT_EQ(Int("SELECT XrefProfession FROM LiensProfessionsIndi WHERE XrefIndividu = " + idText), meunier);
  EXPECT_EQ(LinkedPrenoms(id), (std::vector<std::string>{"Louis"}));
  // The full-text row keeps the profession and takes the new first names.
  EXPECT_EQ(Text("SELECT ProfessionUCD FROM IndividusFullText WHERE XrefIndividu = " + idText), "MEUNIER");
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM IndividusFullText WHERE XrefIndividu = " + idText), "LOUIS");

  // A field set holding only the sex writes only the sex (and the modification date).
  KLibIndividuFields sexeSeul(Db(), id, KLibIndividuMask().set(kIndiFieldSexe));
  sexeSeul._SetSexe(eSexeMasculin);
  KLibRequeteIndividu requete(Db(), true);
  ASSERT_TRUE(requete.Save(sexeSeul));
  KLibIndividu last(Db(), id);
  EXPECT_EQ(last.GetSexe(), eSexeMasculin);
  EXPECT_EQ(last.GetPrenoms(), "Louis");
  EXPECT_EQ(last.GetProfession(), "Meunier");
  EXPECT_EQ(last.GetXrefNote(), note);
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM IndividusFullText WHERE XrefIndividu = " + idText), "LOUIS");
}

TEST_F(KLibIndividuTest, AFailedInsertLeavesTheNewPersonWithoutId) {
  const int first = AddPerson("Jean", eSexeMasculin);
  ASSERT_GT(first, 0);
  const int before = Int("SELECT count(*) FROM Individus");

  KLibIndividu orphan(Db(), 0);
  orphan.SetPrenoms("Pierre");
  orphan.SetXrefPere(999999);  // no such person: the insert is refused
  EXPECT_FALSE(orphan.Save());
  EXPECT_EQ(orphan.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), before);
  // Nothing was linked to another person's row.
  EXPECT_EQ(LinkedPrenoms(first), (std::vector<std::string>{"Jean"}));
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText"), before);
}

TEST_F(KLibIndividuTest, TimestampsKeepTheirValueAcrossLoadAndSave) {
  KLibRequeteTestTimeZone zone("XST-5");  // five hours ahead of UTC, no summer time
  Db()->DisableDateMajTriggers();
  ASSERT_FALSE(Db()->IsModificationDateUpdateEnabled());
  Exec("INSERT INTO Individus ( DateCreation, DateModification, Prenoms ) VALUES ( '2001-02-03 04:05:06', "
       "'2002-03-04 05:06:07', 'Jean' )");
  const int id = LastId();
  const std::string idText = std::to_string(id);

  KLibIndividu person(Db(), id);
  EXPECT_EQ(person.GetDateCreation(), "2001-02-03 09:05:06");
  EXPECT_EQ(person.GetDateModification(), "2002-03-04 10:06:07");
  ASSERT_TRUE(person.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM Individus WHERE CodeID = " + idText), "2001-02-03 04:05:06");
  EXPECT_EQ(Text("SELECT DateModification FROM Individus WHERE CodeID = " + idText), "2002-03-04 05:06:07");

  // A second round changes nothing either.
  KLibIndividu again(Db(), id);
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM Individus WHERE CodeID = " + idText), "2001-02-03 04:05:06");
  EXPECT_EQ(Text("SELECT DateModification FROM Individus WHERE CodeID = " + idText), "2002-03-04 05:06:07");
}

TEST_F(KLibIndividuTest, CopiesShareCachesButKeepTheirOwnMixIns) {
  const int id = AddPerson("Jean", eSexeMasculin);
  KLibIndividu original(Db(), id);
  KLibIndividu copy(original);
  EXPECT_EQ(copy.GetPrenoms(), "Jean");
  EXPECT_EQ(copy.GetMask(), original.GetMask());
  EXPECT_EQ(copy.GetPropertyNote(), static_cast<KLibPropertyNote*>(&copy));
  EXPECT_EQ(static_cast<KLibPropertyNote&>(copy).GetBase(), static_cast<KLibObjetDb*>(&copy));

  std::shared_ptr<KLibNote> note = original.GetNote();
  KLibIndividu target(Db(), 0);
  target = original;
  EXPECT_EQ(target.GetCodeId(), id);
  EXPECT_EQ(static_cast<KLibPropertyMedias&>(target).GetBase(), static_cast<KLibObjetDb*>(&target));
  EXPECT_EQ(target.GetNote(), note);  // the cached note is shared

  KLibIndividu dump(Db(), 0);
  dump.SetCodeId(12);
  dump.SetPrenoms("Jean");
  EXPECT_EQ(dump.StrDump(), "------------\nmCodeID : 12\nmNomTri : \nmPrenoms : Jean\n------------\n");
}

TEST_F(KLibIndividuTest, ProfessionLinksFollowOnlyAChangedProfession) {
  Exec("INSERT INTO Professions ( NomProfession, NomProfessionUCD ) VALUES ( 'Meunier', 'MEUNIER' )");
  const int meunier = LastId();
  Exec("INSERT INTO Professions ( NomProfession, NomProfessionUCD ) VALUES ( 'Tisserand', 'TISSERAND' )");
  const int tisserand = LastId();
  KLibIndividu person(Db(), 0);
  person.SetProfession("Meunier, tisserand");
  ASSERT_TRUE(person.Save());
  const std::string links = "SELECT group_concat(XrefProfession) FROM (SELECT XrefProfession FROM "
                            "LiensProfessionsIndi WHERE XrefIndividu = " +
                            std::to_string(person.GetCodeId()) + " ORDER BY XrefProfession)";
  EXPECT_EQ(Text(links), std::to_string(meunier) + "," + std::to_string(tisserand));

  // Unchanged profession: the links are left alone (a hand-made link survives).
  Exec("DELETE FROM LiensProfessionsIndi WHERE XrefProfession = " + std::to_string(tisserand));
  ASSERT_TRUE(person.Save());
  EXPECT_EQ(Text(links), std::to_string(meunier));
  // A change of letter case alone rebuilds them.
  person.SetProfession("meunier, Tisserand");
  ASSERT_TRUE(person.Save());
  EXPECT_EQ(Text(links), std::to_string(meunier) + "," + std::to_string(tisserand));
}

// ---- Names, first names and sex ----

TEST_F(KLibIndividuTest, SurnamesFromASlashText) {
  const int id = AddPerson("Jean", eSexeMasculin);
  KLibIndividu person(Db(), id);
  person.SetNomsFromString(" Martin /Dupont// ");
  std::vector<int> noms;
  person.GetXrefNoms(noms);
  ASSERT_EQ(noms.size(), 2u);
  EXPECT_EQ(person.GetNoms(), "Martin Dupont");
  EXPECT_EQ(person.StrNoms(true), "Martin / Dupont");
  KLibIndividu loaded(Db(), id);
  EXPECT_EQ(loaded.GetNomTri(), person.GetNomTri());
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = " + std::to_string(id)), "Martin Dupont");
  EXPECT_EQ(Text("SELECT NomsUCD FROM Individus WHERE CodeID = " + std::to_string(id)), "MARTIN DUPONT");

  EXPECT_TRUE(person.IsMemesNoms("Martin/Dupont"));
  EXPECT_FALSE(person.IsMemesNoms("Dupont/Martin"));
  EXPECT_FALSE(person.IsMemesNoms("Martin"));
  EXPECT_FALSE(person.IsMemesNoms("Martin/Dupont/Inconnu"));

  const struct {
    const char* text;
    const char* pere;
    const char* mere;
  } cases[] = {
      {"Martin / Dupont ", "Martin", "Dupont"},
      {"Martin", "Martin", ""},
      {"", "", ""},
      {"/Dupont", "Dupont", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KLibIndividu::GetNomPereFromNoms(c.text), c.pere) << c.text;
    EXPECT_EQ(KLibIndividu::GetNomMereFromNoms(c.text), c.mere) << c.text;
  }
}

TEST_F(KLibIndividuTest, SurnamesThePersonWroteAreNotReadBack) {
  KLibIndividu person(Db(), 0);
  person.SetPrenoms("Jean");
  ASSERT_TRUE(person.Save());
  const std::string id = std::to_string(person.GetCodeId());
  // The person knows it has no surname yet, then the links it writes; the row that finds a
  // surname gives its text.
  {
    KLibStatementLog log(Db()->GetDatabaseHandle());
    person.SetNomsFromString("Martin/Dupont");
    EXPECT_EQ(log.CountContaining("FROM LiensIndividuNom"), 0);
    EXPECT_EQ(log.CountContaining("FROM Noms WHERE CodeID"), 0);
  }
  EXPECT_EQ(Text("SELECT Noms || '|' || NomsUCD FROM Individus WHERE CodeID = " + id), "Martin Dupont|MARTIN DUPONT");
  EXPECT_EQ(person.StrNoms(true), "Martin / Dupont");
  {
    // Stored surnames now: found with their rows; the former links are replaced.
    KLibStatementLog log(Db()->GetDatabaseHandle());
    person.SetNomsFromString("Dupont");
    EXPECT_EQ(log.CountContaining("SELECT 1 FROM LiensIndividuNom"), 0);
    EXPECT_EQ(log.CountContaining("FROM Noms WHERE CodeID"), 0);
  }
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom WHERE XrefIndividu = " + id), 1);
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = " + id), "Dupont");

  // Links written by another object: RefreshNoms reads them, a person loaded anew too.
  const int martin = Int("SELECT CodeID FROM Noms WHERE Nom = 'Martin'");
  ASSERT_TRUE(KLibRequeteIndividu(Db(), true).SetNoms({martin}, person.GetCodeId()));
  KLibIndividu loaded(Db(), person.GetCodeId());
  EXPECT_EQ(loaded.StrNoms(false), "Martin");
  person.RefreshNoms();
  EXPECT_EQ(person.StrNoms(false), "Martin");
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = " + id), "Martin");
  // A failed write of the links leaves the former ones, and the person reads them again.
  Exec("CREATE TEMP TRIGGER NomsRefuse BEFORE INSERT ON LiensIndividuNom BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  person.SetNomsFromString("Durand");
  Exec("DROP TRIGGER temp.NomsRefuse");
  EXPECT_EQ(person.StrNoms(false), "Martin");
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = " + id), "Martin");
}

TEST_F(KLibIndividuTest, FirstNamesAreDecodedIntoRecordsAndLinks) {
  const struct {
    const char* typed;
    const char* stored;
    std::vector<std::string> links;
  } cases[] = {
      {"Jean \"Pierre \" Marie", "Jean \"Pierre\" Marie", {"Jean", "Pierre*", "Marie"}},
      {"Jean \"Pierre \"", "Jean \"Pierre\"", {"Jean", "Pierre*"}},
      {"Jean (dit Jeannot) Paul", "Jean (dit Jeannot) Paul", {"Jean", "Paul"}},
      {"Jean\" Paul", "Jean Paul", {"Jean", "Paul"}},
      {"Anne,  Marie", "Anne, Marie", {"Anne", "Marie"}},
  };
  for (const auto& c : cases) {
    KLibIndividu person(Db(), 0);
    person.SetPrenoms(c.typed);
    person.SetSexe(eSexeFeminin);
    ASSERT_TRUE(person.Save()) << c.typed;
    EXPECT_EQ(person.GetPrenoms(), c.stored) << c.typed;
    EXPECT_EQ(LinkedPrenoms(person.GetCodeId()), c.links) << c.typed;
  }
  // First names met for the first time take the person's sex.
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Anne'"), eSexeFeminin);
  // Decoding without saving leaves the links alone.
  const int id = AddPerson("Luc", eSexeMasculin);
  KLibIndividu person(Db(), id);
  person.SetPrenoms("Marc");
  std::vector<std::shared_ptr<KLibPrenom>> prenoms;
  person.DecodePrenoms(prenoms, false);
  ASSERT_EQ(prenoms.size(), 1u);
  EXPECT_EQ(prenoms[0]->GetPrenom(), "Marc");
  EXPECT_GT(prenoms[0]->GetCodeId(), 0);
  EXPECT_EQ(LinkedPrenoms(id), (std::vector<std::string>{"Luc"}));
}

TEST_F(KLibIndividuTest, FirstNamesMadeByAPersonSaveAreStoredAsARecordSaveStoresThem) {
  // The columns of the row of a first name, dates and CodeID aside, with their types.
  const auto row = [&](const std::string& where) {
    return Text(
        "SELECT quote(Prenom) || quote(PrenomUCD) || quote(SexeDefaut) || quote(UppercaseByUser) || "
        "quote(XrefRattachementPrenom) || quote(XrefNote) || typeof(DateCreation) || typeof(DateModification) FROM "
        "Prenoms WHERE " +
        where);
  };
  for (const char* typed : {"jOSEPH", "Zoé", "o'NEIL"}) {
    SCOPED_TRACE(typed);
    KLibPrenom record(Db(), 0);
    record.SetPrenom(typed);
    record.SetSexeDefaut(eSexeMasculin);
    ASSERT_TRUE(record.Save());
    const std::string expected = row("CodeID = " + std::to_string(record.GetCodeId()));
    Exec("DELETE FROM Prenoms");
    KLibIndividu person(Db(), 0);
    person.SetPrenoms(typed);
    person.SetSexe(eSexeMasculin);
    ASSERT_TRUE(person.Save());
    EXPECT_EQ(row("CodeID = ( SELECT XrefPrenom FROM LiensPrenoms WHERE XrefIndividu = " +
                  std::to_string(person.GetCodeId()) + " )"),
              expected);
    Exec("DELETE FROM LiensPrenoms");
    Exec("DELETE FROM Prenoms");
  }
  // Pieces met twice name one first name; one stored with sex '?' takes the person's.
  Exec("INSERT INTO Prenoms ( Prenom, PrenomUCD, SexeDefaut ) VALUES ( 'Claude', 'CLAUDE', 63 )");
  KLibIndividu person(Db(), 0);
  person.SetPrenoms("Claude \"Anne\" claude Anne");
  person.SetSexe(eSexeFeminin);
  ASSERT_TRUE(person.Save());
  EXPECT_EQ(LinkedPrenoms(person.GetCodeId()), (std::vector<std::string>{"Claude", "Anne*", "Claude", "Anne"}));
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms"), 2);
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Claude'"), eSexeFeminin);
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Anne'"), eSexeFeminin);
  EXPECT_EQ(person.GetPrenomUsuelID(), Int("SELECT CodeID FROM Prenoms WHERE Prenom = 'Anne'"));
}

TEST_F(KLibIndividuTest, ChangingTheUsualFirstName) {
  const int id = AddPerson("Jean Pierre", eSexeMasculin);
  const int pierre = Int("SELECT CodeID FROM Prenoms WHERE Prenom = 'Pierre'");
  const int jean = Int("SELECT CodeID FROM Prenoms WHERE Prenom = 'Jean'");
  KLibIndividu person(Db(), id);
  person.ChangePrenomUsuel(pierre);
  EXPECT_EQ(person.GetPrenoms(), "Jean \"Pierre\"");
  EXPECT_EQ(person.GetPrenomUsuelID(), pierre);
  KLibRequeteIndividu requete(Db(), true);
  EXPECT_EQ(requete.GetPrenomUsuel(id), pierre);

  person.ChangePrenomUsuel(jean);
  EXPECT_EQ(person.GetPrenoms(), "Jean Pierre");  // the first first name is written bare
  EXPECT_EQ(requete.GetPrenomUsuel(id), jean);

  // Files older than version 303 keep the usual first name in the links only.
  ASSERT_TRUE(KLibRequetePreference(Db(), true).SetValue("DatabaseVersion", 302));
  KLibIndividu ancien(Db(), 0);
  ancien.SetPrenoms("Paul \"Louis\"");
  ASSERT_TRUE(ancien.Save());
  EXPECT_EQ(ancien.GetPrenoms(), "Paul Louis");
  EXPECT_EQ(LinkedPrenoms(ancien.GetCodeId()), (std::vector<std::string>{"Paul", "Louis*"}));
  ancien.ChangePrenomUsuel(Int("SELECT CodeID FROM Prenoms WHERE Prenom = 'Paul'"));
  EXPECT_EQ(ancien.GetPrenoms(), "Paul Louis");
  EXPECT_EQ(LinkedPrenoms(ancien.GetCodeId()), (std::vector<std::string>{"Paul*", "Louis"}));
}

TEST_F(KLibIndividuTest, SexFromFirstNamesAndAbbreviations) {
  AddPerson("Claire", eSexeFeminin);
  KLibIndividu person(Db(), 0);
  person.SetPrenoms("Claire Louise");
  person.ChangeSexeWithPrenom();
  EXPECT_EQ(person.GetSexe(), eSexeFeminin);

  EXPECT_EQ(KLibIndividu::SexeFromAbreviation(Session(), KLibIndividu::StrAbreviationSexe(Session(), 'm')),
            eSexeMasculin);
  EXPECT_EQ(KLibIndividu::SexeFromAbreviation(Session(), KLibIndividu::StrAbreviationSexe(Session(), 'f')),
            eSexeFeminin);
  EXPECT_EQ(KLibIndividu::SexeFromAbreviation(Session(), "neither"), eSexeIndetermine);
  EXPECT_EQ(KLibIndividu::StrAbreviationSexe(Session(), 'x'),
            Session()->GetLocalizedString("KVLOC_ABREVIATION_SEXE_INDETERMINE"));
  // A person whose sex was not loaded has no abbreviation.
  const int id = AddPerson("Jean", eSexeMasculin);
  KLibIndividuMask mask;
  mask.set(kIndiFieldPrenoms);
  KLibIndividu partiel(Db(), 0);
  partiel.LoadFields(id, mask);
  EXPECT_EQ(partiel.StrAbreviationSexe(), "");
  EXPECT_FALSE(partiel.HasFlags());
  person.SetSecondaire(true);
  EXPECT_TRUE(person.HasFlags());
}

// ---- Main events, dates and ages ----

TEST_F(KLibIndividuTest, LivingDependsOnTheOldestAge) {
  KLibRequeteTestTimeZone zone("UTC0");
  Prefs()->SetPreferenceInt(100, "kPrefsAgeMaxiAuDecesHomme");
  const struct {
    int yearsAgo;
    bool withDeath;
    bool living;
  } cases[] = {{99, false, true}, {102, false, false}, {30, true, false}};
  for (const auto& c : cases) {
    const int id = AddPerson("Jean", eSexeMasculin);
    const int naissance = AddEvent(kEvtBIRT, YearsAgo(c.yearsAgo), id);
    const int deces = c.withDeath ? AddEvent(kEvtDEAT, YearsAgo(1), id) : 0;
    SetMainEvents(id, naissance, deces);
    KLibIndividu person(Db(), id);
    ASSERT_NE(person.GetMainEventNaissanceTri(), kIndividuDateTriAbsente);
    EXPECT_EQ(person.IsVivant(), c.living) << c.yearsAgo;
  }
  // Without a main birth event nobody counts as living.
  KLibIndividu sansNaissance(Db(), AddPerson("Paul", eSexeMasculin));
  EXPECT_FALSE(sansNaissance.IsVivant());
}

TEST_F(KLibIndividuTest, BirthAndDeathSortKeysFallBackOnOtherEvents) {
  KLibRequeteTestTimeZone zone("UTC0");
  const int id = AddPerson("Jean", eSexeMasculin);
  AddEvent(kEvtRESI, "1850", id);
  AddEvent(kEvtCENS, "1872", id);
  KLibIndividu person(Db(), id);
  EXPECT_EQ(person.GetDateNaissanceTri(), KLibDate::ComputeDateTri(Session(), "1850", ""));
  EXPECT_EQ(person.GetDateDecesTri(), KLibDate::ComputeDateTri(Session(), "1872", ""));
  EXPECT_EQ(person.GetDateNaissanceEstimeeTri(), kIndividuDateTriAbsente);

  // With a dated birth and an oldest age, the death is estimated from the birth.
  Prefs()->SetPreferenceInt(90, "kPrefsAgeMaxiAuDecesHomme");
  const int autre = AddPerson("Paul", eSexeMasculin);
  SetMainEvents(autre, AddEvent(kEvtBIRT, "12 MAR 1800", autre), 0);
  KLibIndividu estime(Db(), autre);
  EXPECT_EQ(estime.GetDateDecesEstimeeTri(), KLibDate::ComputeDateTri(Session(), "12 MAR 1890", ""));
  EXPECT_EQ(estime.GetDateNaissanceEstimeeTri(), KLibDate::ComputeDateTri(Session(), "12 MAR 1800", ""));
}

TEST_F(KLibIndividuTest, EventsAfterDeath) {
  const int id = AddPerson("Jean", eSexeMasculin);
  const int deces = AddEvent(kEvtDEAT, "5 JUN 1900", id);
  const int inhumation = AddEvent(kEvtBURI, "5 JUN 1900", id);
  const int avant = AddEvent(kEvtRESI, "1890", id);
  SetMainEvents(id, 0, deces);
  KLibIndividu person(Db(), id);
  EXPECT_FALSE(person.IsEventAfterDeath(KLibEvenement(Db(), deces)));
  EXPECT_TRUE(person.IsEventAfterDeath(KLibEvenement(Db(), inhumation)));
  EXPECT_FALSE(person.IsEventAfterDeath(KLibEvenement(Db(), avant)));
  EXPECT_TRUE(person.IsDateEqualOrAfterDeath("5 JUN 1900"));
  EXPECT_FALSE(person.IsDateEqualOrAfterDeath("4 JUN 1900"));
  EXPECT_FALSE(person.IsDateEqualOrAfterDeath("not a date"));
}

TEST_F(KLibIndividuTest, BirthDateFromAnAgeWrittenInARecord) {
  const int id = AddPerson("Jean", eSexeMasculin);
  KLibIndividu person(Db(), id);
  const struct {
    const char* age;
    const char* eventDate;
    const char* birth;  // "" for none
  } cases[] = {
      {"25 years", "12 MAR 1850", "CAL 1825"},
      {"25", "12 MAR 1850", "CAL 1825"},
      {"3 months", "1850", "CAL 1849"},
      {"3 months", "MAR 1850", "CAL DEC 1849"},
      {"10 days", "12 MAR 1850", "CAL 2 MAR 1850"},
      {"about 25 years", "12 MAR 1850", ""},
      {"25 weeks", "12 MAR 1850", ""},
      {"25 years", "", ""},
  };
  for (const auto& c : cases) {
    KLibDate dateEvenement(Session(), c.eventDate);
    std::shared_ptr<KLibDate> birth = person.GetDateNaissanceFromAgeSurActe(c.age, dateEvenement);
    EXPECT_EQ(birth ? birth->GetDateGed() : std::string(), c.birth) << c.age << " / " << c.eventDate;
  }

  // The date goes into a new main birth event, then a known birth date is never replaced.
  ASSERT_TRUE(person.CheckNaissanceEventWithAgeSurActe("40 years", KLibDate(Session(), "1 JAN 1900")));
  const int naissance = Int("SELECT XrefMainEventNaissance FROM Individus WHERE CodeID = " + std::to_string(id), 0);
  ASSERT_GT(naissance, 0);
  EXPECT_EQ(Text("SELECT DateGed FROM Evenements WHERE CodeID = " + std::to_string(naissance)), "CAL 1860");
  EXPECT_EQ(Int("SELECT EventType FROM Evenements WHERE CodeID = " + std::to_string(naissance)), kEvtBIRT);
  KLibIndividu reloaded(Db(), id);
  EXPECT_EQ(reloaded.GetDateNaissanceFromAgeSurActe("20 years", KLibDate(Session(), "1 JAN 1900")), nullptr);
}

TEST_F(KLibIndividuTest, TooYoungForAUnion) {
  KLibRequeteTestTimeZone zone("UTC0");
  Prefs()->SetPreferenceInt(16, "kPrefsAgeMiniAuMariageFemme");
  const struct {
    std::string naissance;
    std::string deces;
    bool tooYoung;
  } cases[] = {
      {YearsAgo(10), "", true},
      {YearsAgo(30), "", false},
      {"1800", "1810", true},
      {"1800", "1830", false},
  };
  for (const auto& c : cases) {
    const int id = AddPerson("Anne", eSexeFeminin);
    SetMainEvents(id, AddEvent(kEvtBIRT, c.naissance, id), c.deces.empty() ? 0 : AddEvent(kEvtDEAT, c.deces, id));
    KLibIndividu person(Db(), id);
    EXPECT_EQ(person.IsAgeInferieurAgeAuMariage(), c.tooYoung) << c.naissance << " " << c.deces;
  }
}

TEST_F(KLibIndividuTest, MainEventsAreCachedUntilReset) {
  const int id = AddPerson("Jean", eSexeMasculin);
  const int naissance = AddEvent(kEvtBIRT, "1850", id);
  SetMainEvents(id, naissance, 0);
  KLibIndividu person(Db(), id);
  std::shared_ptr<KLibEvenement> event = person.GetMainEventNaissance();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->GetCodeId(), naissance);
  person.SetXrefMainEventNaissance(0);
  EXPECT_EQ(person.GetMainEventNaissance(), event);  // the cache stays
  person.ResetMainEventNaissance();
  EXPECT_EQ(person.GetMainEventNaissance(), nullptr);
  EXPECT_EQ(person.GetXrefMainEventNaissance(), 0);
  EXPECT_EQ(person.GetMainEventDeces(), nullptr);

  // Event lists: the main types only, in chronological order.
  AddEvent(kEvtBURI, "1920", id);
  AddEvent(kEvtRESI, "1880", id);
  std::vector<std::shared_ptr<KLibEvenement>> principaux;
  person.GetEvenementsPrincipaux(principaux);
  ASSERT_EQ(principaux.size(), 2u);
  EXPECT_EQ(principaux[0]->GetEventType(), kEvtBIRT);
  EXPECT_EQ(principaux[1]->GetEventType(), kEvtBURI);
  std::vector<int> tous;
  person.GetEvenementsPersonneEtUnions(tous, false);
  EXPECT_EQ(tous.size(), 3u);
  person.GetEvenementsPersonneEtUnions(tous, true);
  EXPECT_EQ(tous.size(), 2u);
}

// ---- Value lists ----

TEST_F(KLibIndividuTest, ValueListsOfTheCodedFields) {
  EXPECT_EQ(KLibIndividu::GetListeSexes(Session()).size(), 3u);
  EXPECT_EQ(KLibIndividu::StrSexeCap(Session(), 'f'), Session()->GetLocalizedMobileString("KViOSLOC_SEXE_FEMININ_CAP"));
  EXPECT_EQ(KLibIndividu::StrSexeCap(Session(), 'x'), "");
  const struct {
    int code;
    int sexe;
    int filiation;
    int signature;
  } positions[] = {{'m', 0, 7, 2}, {'f', 1, 7, 2}, {'x', 2, 7, 2}, {0, 2, 0, 0}, {7, 2, 7, 2}, {1, 2, 1, 1}, {-1, 2, 7, 2}};
  for (const auto& p : positions) {
    EXPECT_EQ(KLibIndividu::GetIndexSexe(p.code), p.sexe) << p.code;
    EXPECT_EQ(KLibIndividu::GetIndexFiliation(p.code), p.filiation) << p.code;
    EXPECT_EQ(KLibIndividu::GetIndexSignature(p.code), p.signature) << p.code;
  }
  const std::vector<std::string> filiations = KLibIndividu::GetListeFiliations(Session());
  ASSERT_EQ(filiations.size(), 8u);
  EXPECT_EQ(filiations[0], "Legitimate");
  EXPECT_EQ(filiations[7], "Unknown");  // code 8; stillborn is not offered
  EXPECT_EQ(KLibIndividu::StrFiliationFromCode(Session(), 7), "Stillborn");
  EXPECT_EQ(KLibIndividu::StrFiliationFromCode(Session(), 9), "");
  EXPECT_EQ(KLibIndividu::StrFiliationFromCode(Session(), -1), "");
  EXPECT_EQ(KLibIndividu::GetListeSignatures(Session()),
            (std::vector<std::string>{"Signature uncertain", "Signed", "Did not sign"}));
  EXPECT_EQ(KLibIndividu::StrSignatureCourt(Session(), 1), "Yes");
  EXPECT_EQ(KLibIndividu::StrSignatureCourt(Session(), 3), "");
}
