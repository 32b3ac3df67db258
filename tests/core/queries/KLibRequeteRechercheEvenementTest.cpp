#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibNote.h"
#include "model/KLibRechercheEvenement.h"
#include "queries/KLibRequeteRechercheEvenement.h"

class KLibRequeteRechercheEvenementTest : public KLibEvenementFileTest {
 protected:
  // An event of a new person carrying a research entry with that project (and note text);
  // returns the event id and sets entree to the entry id.
  int EventAvecRecherche(const std::string& projet, int& entree, const std::string& note = "") {
    const int personne = AddPerson();
    auto event = AddEvent(personne, kEvtBIRT, "1850");
    KLibRechercheEvenement recherche(Db(), 0);
    recherche.SetProjet(projet);
    if (!note.empty()) {
      KLibNote n(Db(), 0);
      n.SetNotePlain(note);
      EXPECT_TRUE(n.Save());
      recherche.SetXrefNote(n.GetCodeId());
    }
    EXPECT_TRUE(recherche.Save());
    entree = recherche.GetCodeId();
    Exec("UPDATE Evenements SET XrefInfosRecherche = " + std::to_string(entree) +
         " WHERE CodeID = " + std::to_string(event->GetCodeId()));
    Exec("UPDATE RechercheEvenement SET DateModification = '2000-01-01 00:00:00' WHERE CodeID = " +
         std::to_string(entree));
    return event->GetCodeId();
  }
  std::string Colonne(const std::string& colonne, int entree) {
    return Text("SELECT " + colonne + " FROM RechercheEvenement WHERE CodeID = " + std::to_string(entree));
  }
  void Remplacer(const std::string& search, const std::string& replacement, int code, std::vector<int> ids,
                 bool matchCase = false, bool wholeWord = false, bool forward = false) {
    KLibRequeteRechercheEvenement(Db(), forward).Remplacer(search, replacement, code, matchCase, wholeWord, ids);
  }
  bool AutoCommit() { return sqlite3_get_autocommit(Db()->GetDatabaseHandle()) != 0; }
};

TEST_F(KLibRequeteRechercheEvenementTest, ReplacesInTheProjectAndStampsEveryListedEntry) {
  int e1 = 0, e2 = 0;
  const int ev1 = EventAvecRecherche("mairie de Lyon", e1);
  const int ev2 = EventAvecRecherche("paroisse", e2);
  const int sansRecherche = AddEvent(AddPerson(), kEvtBIRT, "1900")->GetCodeId();
  const int lignes = Int("SELECT count(*) FROM RechercheEvenement");
  Remplacer("Mairie", "Archives", 8201, {ev1, sansRecherche, ev2}, false, true);
  EXPECT_EQ(Colonne("Projet", e1), "Archives de Lyon");
  EXPECT_EQ(Colonne("Projet", e2), "paroisse");
  // Every listed entry is stamped, whether or not its text changed.
  EXPECT_NE(Colonne("DateModification", e1), "2000-01-01 00:00:00");
  EXPECT_NE(Colonne("DateModification", e2), "2000-01-01 00:00:00");
  EXPECT_EQ(Int("SELECT count(*) FROM RechercheEvenement"), lignes);
  EXPECT_EQ(Int("SELECT XrefInfosRecherche IS NULL FROM Evenements WHERE CodeID = " + std::to_string(sansRecherche)),
            1);
  EXPECT_TRUE(AutoCommit());
}

TEST_F(KLibRequeteRechercheEvenementTest, EmptySearchReplacesTheWholeTextOfEachField) {
  struct Cas {
    int code;
    const char* colonne;
  };
  const Cas cas[] = {{8201, "Projet"}, {8202, "TypeActe"}, {8203, "LieuRecherche"}, {8206, "Reference"},
                     {8207, "URL"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.colonne);
    int e1 = 0, e2 = 0;
    const int ev1 = EventAvecRecherche("projet", e1);
    const int ev2 = EventAvecRecherche("projet", e2);
    Remplacer("", "l'O'Neil", c.code, {ev1, ev2});
    EXPECT_EQ(Colonne(c.colonne, e1), "l'O'Neil");
    EXPECT_EQ(Colonne(c.colonne, e2), "l'O'Neil");
    if (c.code != 8201) {
      EXPECT_EQ(Colonne("Projet", e1), "projet");
    }
  }
}

TEST_F(KLibRequeteRechercheEvenementTest, NoteIsCreatedOrChangedInPlace) {
  int sansNote = 0, avecNote = 0;
  const int ev1 = EventAvecRecherche("p", sansNote);
  const int ev2 = EventAvecRecherche("p", avecNote, "acte de Lyon");
  const int noteAvant = Int("SELECT XrefNote FROM RechercheEvenement WHERE CodeID = " + std::to_string(avecNote));
  const int notes = Int("SELECT count(*) FROM Notes");
  Remplacer("Lyon", "Paris", 8209, {ev1, ev2});

  const int nouvelle = Int("SELECT ifnull( XrefNote, 0 ) FROM RechercheEvenement WHERE CodeID = " +
                           std::to_string(sansNote));
  ASSERT_GT(nouvelle, 0);
  EXPECT_EQ(KLibNote(Db(), nouvelle).GetNotePlain(), "Paris");  // the replacement, whatever was searched
  EXPECT_EQ(Int("SELECT XrefNote FROM RechercheEvenement WHERE CodeID = " + std::to_string(avecNote)), noteAvant);
  EXPECT_EQ(KLibNote(Db(), noteAvant).GetNotePlain(), "acte de Paris");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), notes + 1);
  EXPECT_NE(Colonne("DateModification", sansNote), "2000-01-01 00:00:00");
}

TEST_F(KLibRequeteRechercheEvenementTest, OtherCodesChangeNothing) {
  int e1 = 0;
  const int ev1 = EventAvecRecherche("mairie", e1);
  for (int code : {8204, 8205, 8208, 8210, 2510}) {
    SCOPED_TRACE(code);
    Remplacer("", "x", code, {ev1});
    EXPECT_EQ(Colonne("Projet", e1), "mairie");
    EXPECT_EQ(Colonne("DateModification", e1), "2000-01-01 00:00:00");
    EXPECT_TRUE(AutoCommit());
  }
}

TEST_F(KLibRequeteRechercheEvenementTest, FailureOnTheThirdEntryChangesNone) {
  int e1 = 0, e2 = 0, e3 = 0;
  const int ev1 = EventAvecRecherche("a", e1);
  const int ev2 = EventAvecRecherche("b", e2);
  const int ev3 = EventAvecRecherche("c", e3);
  Exec("CREATE TRIGGER RechercheEvenementTestEchec BEFORE UPDATE ON RechercheEvenement WHEN NEW.CodeID = " +
       std::to_string(e3) + " BEGIN SELECT RAISE( ABORT, 'refused' ); END");
  EXPECT_NO_THROW(Remplacer("", "z", 8201, {ev1, ev2, ev3}));
  EXPECT_EQ(Colonne("Projet", e1), "a");
  EXPECT_EQ(Colonne("Projet", e2), "b");
  EXPECT_EQ(Colonne("DateModification", e1), "2000-01-01 00:00:00");
  EXPECT_TRUE(AutoCommit());

  EXPECT_THROW(Remplacer("", "z", 8201, {ev1, ev2, ev3}, false, false, true), SQLiteException);
  EXPECT_EQ(Colonne("Projet", e1), "a");
  EXPECT_TRUE(AutoCommit());
}

TEST_F(KLibRequeteRechercheEvenementTest, EntryWithoutRowGetsNoOrphanNote) {
  // A file written without reference checks may point to an entry that is gone.
  Exec("PRAGMA foreign_keys = off");
  const int ev = AddEvent(AddPerson(), kEvtBIRT, "1850")->GetCodeId();
  Exec("UPDATE Evenements SET XrefInfosRecherche = 9999 WHERE CodeID = " + std::to_string(ev));
  const int notes = Int("SELECT count(*) FROM Notes");
  Remplacer("", "texte", 8209, {ev});
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), notes);
  EXPECT_EQ(Int("SELECT count(*) FROM RechercheEvenement"), 0);
  EXPECT_TRUE(AutoCommit());
}
