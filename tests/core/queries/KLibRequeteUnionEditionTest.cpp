// Edits of many unions: type and sort text, the privacy of their notes, find-and-replace in
// their notes and custom type texts (all or nothing), moving media and note from one union to
// another, and swapping the partners of a couple.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibFamilyTestSupport.h"
#include "database/KLibSosaCalculator.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibNote.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibAnyObject.h"
#include "session/KLibSession.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class KLibRequeteUnionEditionTest : public KLibFamilyFileTest {
 protected:
  std::string Col(int xrefUnion, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", 'NULL') FROM Unions WHERE CodeID = " + std::to_string(xrefUnion));
  }
  int AddNote(const std::string& text) {
    KLibNote note(Db(), 0);
    note.SetNotePlain(text);
    EXPECT_TRUE(note.Save());
    return note.GetCodeId();
  }
  void SetNote(int xrefUnion, int note) {
    Exec("UPDATE Unions SET XrefNote = " + std::to_string(note) + " WHERE CodeID = " + std::to_string(xrefUnion));
  }
  int NoteOf(int xrefUnion) {
    return Int("SELECT ifnull(XrefNote, 0) FROM Unions WHERE CodeID = " + std::to_string(xrefUnion));
  }
  int AddMedia(const std::string& path) {
    Exec("INSERT INTO Medias ( FilePath ) VALUES ( '" + path + "' )");
    return LastId();
  }
  void LinkMedia(int media, int xrefUnion) {
    Exec("INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion ) VALUES ( " + std::to_string(media) + ", " +
         std::to_string(xrefUnion) + " )");
  }
  std::vector<int> MediasOf(int xrefUnion) {
    return Ids("SELECT XrefMedia FROM LiensMediaUnion WHERE XrefUnion = " + std::to_string(xrefUnion));
  }
  std::string Label(int type) { return KLibUnion::StrTypeUnionLibelle(mTestSession.GetSession(), type); }
};

TEST_F(KLibRequeteUnionEditionTest, TypeChangeWritesTypeCustomTextAndTheSortTextASaveWouldWrite) {
  const int u1 = AddUnion(AddPerson('m'), AddPerson('f'));
  const int u2 = AddUnion(AddPerson('m'), AddPerson('f'));
  const int autre = AddUnion(AddPerson('m'), AddPerson('f'));
  Exec("UPDATE Unions SET DateModification = '2000-01-01 00:00:00'");
  KLibRequeteUnion requete(Db(), true);
  ASSERT_TRUE(requete.UpdateTypeUnion(2, "", {u1, u2}));
  for (int u : {u1, u2}) {
    EXPECT_EQ(Col(u, "TypeUnion"), "2");
    EXPECT_EQ(Col(u, "TypeSurcharge"), "");
    EXPECT_EQ(Col(u, "TypeUnionUCD"), StrToUCD(Label(2), ucdStandard));
    EXPECT_NE(Col(u, "DateModification"), "2000-01-01 00:00:00");
  }
  EXPECT_EQ(Col(autre, "TypeUnion"), "0");
  EXPECT_EQ(Col(autre, "DateModification"), "2000-01-01 00:00:00");

  ASSERT_TRUE(requete.UpdateTypeUnion(7, "Pacsé'e", {u1}));
  EXPECT_EQ(Col(u1, "TypeSurcharge"), "Pacsé'e");
  EXPECT_EQ(Col(u1, "TypeUnionUCD"), "PACSE'E");

  // The sort text agrees with the union's own save.
  KLibUnion record(Db(), u1);
  ASSERT_TRUE(record.Save());
  EXPECT_EQ(Col(u1, "TypeUnionUCD"), "PACSE'E");
}

TEST_F(KLibRequeteUnionEditionTest, BatchFlagSetsThePrivacyOfTheUnionsNotes) {
  const int u1 = AddUnion(AddPerson('m'), AddPerson('f'));
  const int u2 = AddUnion(AddPerson('m'), AddPerson('f'));
  SetNote(u1, AddNote("a"));
  SetNote(u2, AddNote("b"));
  KLibRequeteUnion requete(Db(), false);
  EXPECT_EQ(requete.SetFlag(2511, KLib::KLibAnyObject(true), {u1}), "");
  EXPECT_EQ(Int("SELECT Private FROM Notes WHERE CodeID = " + std::to_string(NoteOf(u1))), 1);
  EXPECT_EQ(Int("SELECT Private FROM Notes WHERE CodeID = " + std::to_string(NoteOf(u2))), 0);
  EXPECT_EQ(requete.SetFlag(2500, KLib::KLibAnyObject(true), {u2}), "");
  EXPECT_EQ(Int("SELECT Private FROM Notes WHERE CodeID = " + std::to_string(NoteOf(u2))), 0);
}

TEST_F(KLibRequeteUnionEditionTest, ReplaceInCustomTypeTextsAndNotes) {
  const int u1 = AddUnion(AddPerson('m'), AddPerson('f'), 0.0, 7);
  const int u2 = AddUnion(AddPerson('m'), AddPerson('f'), 0.0, 7);
  Exec("UPDATE Unions SET TypeSurcharge = 'Concubinage notoire'");
  KLibRequeteUnion requete(Db(), false);
  std::vector<int> ids = {u1, u2};
  requete.Remplacer("notoire", "déclaré", 2515, false, true, ids);
  EXPECT_EQ(Col(u1, "TypeSurcharge"), "Concubinage déclaré");
  EXPECT_EQ(Col(u1, "TypeUnionUCD"), "CONCUBINAGE DECLARE");
  requete.Remplacer("", "Pacs", 2515, false, false, ids);
  EXPECT_EQ(Col(u2, "TypeSurcharge"), "Pacs");
  EXPECT_EQ(Col(u2, "TypeUnionUCD"), "PACS");
  EXPECT_EQ(Col(u2, "TypeUnion"), "7");

  // Notes: replaced inside an existing note, created where there is none.
  SetNote(u1, AddNote("mariés à Paris"));
  requete.Remplacer("Paris", "Lyon", 2510, true, false, ids);
  EXPECT_EQ(KLibNote(Db(), NoteOf(u1)).GetNotePlain(), "mariés à Lyon");
  ASSERT_GT(NoteOf(u2), 0);
  EXPECT_EQ(KLibNote(Db(), NoteOf(u2)).GetNotePlain(), "Lyon");

  // Another code changes nothing.
  requete.Remplacer("", "x", 2503, false, false, ids);
  EXPECT_EQ(Col(u2, "TypeSurcharge"), "Pacs");
}

TEST_F(KLibRequeteUnionEditionTest, AFailedReplacementLeavesEveryUnionAsItWas) {
  const int u1 = AddUnion(AddPerson('m'), AddPerson('f'), 0.0, 7);
  const int u2 = AddUnion(AddPerson('m'), AddPerson('f'), 0.0, 7);
  Exec("UPDATE Unions SET TypeSurcharge = 'Pacs'");
  Exec("CREATE TEMP TRIGGER RefuseUnion BEFORE UPDATE ON Unions WHEN OLD.CodeID = " + std::to_string(u2) +
       " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const int notes = Int("SELECT count(*) FROM Notes");
  std::vector<int> ids = {u1, u2};
  KLibRequeteUnion requete(Db(), false);
  requete.Remplacer("", "Union libre", 2515, false, false, ids);
  EXPECT_EQ(Col(u1, "TypeSurcharge"), "Pacs");
  requete.Remplacer("", "note", 2510, false, false, ids);
  EXPECT_EQ(NoteOf(u1), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), notes);
  KLibRequeteUnion rethrow(Db(), true);
  EXPECT_THROW(rethrow.Remplacer("", "x", 2515, false, false, ids), SQLiteException);
}

TEST_F(KLibRequeteUnionEditionTest, MovingMediaAndNoteJoinsThemOnTheTarget) {
  const int source = AddUnion(AddPerson('m'), AddPerson('f'));
  const int cible = AddUnion(AddPerson('m'), AddPerson('f'));
  const int m1 = AddMedia("m1.jpg");
  const int m2 = AddMedia("m2.jpg");
  LinkMedia(m1, source);
  LinkMedia(m2, source);
  LinkMedia(m2, cible);
  const int noteSource = AddNote("source");
  SetNote(source, noteSource);
  SetNote(cible, AddNote("cible"));
  KLibRequeteUnion requete(Db(), true);
  ASSERT_TRUE(requete.MoveMediasAndNote(source, cible));
  EXPECT_THAT(MediasOf(cible), UnorderedElementsAre(m1, m2));
  EXPECT_TRUE(MediasOf(source).empty());
  EXPECT_EQ(KLibNote(Db(), NoteOf(cible)).GetNotePlain(), "cible\nsource");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE CodeID = " + std::to_string(noteSource)), 0);
  EXPECT_EQ(NoteOf(source), 0);  // no reference to the deleted note is left

  // A target without a note gets the source's text.
  const int seule = AddUnion(AddPerson('m'), AddPerson('f'));
  SetNote(seule, AddNote("seule"));
  ASSERT_TRUE(requete.MoveMediasAndNote(seule, source));
  EXPECT_EQ(KLibNote(Db(), NoteOf(source)).GetNotePlain(), "seule");
}

TEST_F(KLibRequeteUnionEditionTest, SwappingPartnersMovesTheUnionAndItsChildren) {
  const int a = AddPerson('f');
  const int b = AddPerson('m');
  const int couple = AddUnion(a, b);
  const int enfant = AddPerson('m');
  SetMainParents(enfant, couple);
  KLibRequeteUnion requete(Db(), true);
  ASSERT_TRUE(requete.InverserParents(a, b));
  EXPECT_EQ(Col(couple, "XrefEpoux"), std::to_string(b));
  EXPECT_EQ(Col(couple, "XrefEpouse"), std::to_string(a));
  EXPECT_EQ(Parents(enfant), (std::vector<int>{b, a, couple}));
  EXPECT_THAT(LiensUnions(enfant), ElementsAre(couple));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);
}

TEST_F(KLibRequeteUnionEditionTest, SwappingWhenBothOrdersExistMergesIntoTheSecond) {
  const int a = AddPerson('f');
  const int b = AddPerson('m');
  const int u1 = AddUnion(a, b);
  const int u2 = AddUnion(b, a);
  const int enfant1 = AddPerson('m');
  SetMainParents(enfant1, u1);
  const int enfant2 = AddPerson('f');
  SetMainParents(enfant2, u2);
  const int media = AddMedia("acte.jpg");
  LinkMedia(media, u1);
  SetNote(u1, AddNote("note du premier"));
  Exec("INSERT INTO Evenements ( EventType, XrefUnionProprio, DateTri ) VALUES ( 61, " + std::to_string(u1) +
       ", 0.0 )");
  const int evenement = LastId();

  KLibRequeteUnion requete(Db(), true);
  ASSERT_TRUE(requete.InverserParents(a, b));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = " + std::to_string(u1)), 0);
  EXPECT_EQ(Parents(enfant1), (std::vector<int>{b, a, u2}));
  EXPECT_EQ(Parents(enfant2), (std::vector<int>{b, a, u2}));
  EXPECT_THAT(LiensUnions(enfant1), ElementsAre(u2));
  EXPECT_THAT(MediasOf(u2), ElementsAre(media));
  EXPECT_EQ(KLibNote(Db(), NoteOf(u2)).GetNotePlain(), "note du premier");
  EXPECT_EQ(Int("SELECT XrefUnionProprio FROM Evenements WHERE CodeID = " + std::to_string(evenement)), u2);
}

TEST_F(KLibRequeteUnionEditionTest, SwappingTheParentsOnTheRootsLineRenumbersBothSides) {
  const int racine = AddPerson('m');
  const int a = AddPerson('f');  // recorded as the husband
  const int b = AddPerson('m');
  SetMainParents(racine, AddUnion(a, b));
  const int pereA = AddPerson('m');
  const int mereA = AddPerson('f');
  SetMainParents(a, AddUnion(pereA, mereA));
  const int pereB = AddPerson('m');
  const int mereB = AddPerson('f');
  SetMainParents(b, AddUnion(pereB, mereB));
  // Each person's "CodeID:number:multiple", by CodeID.
  auto numeros = [this, racine] {
    return Text(
        "SELECT group_concat(n, ' ') FROM ( SELECT XrefIndividu || ':' || SosaNumStr || ':' || Multiple AS n FROM "
        "NumerosSosa WHERE XrefDeCujus = " +
        std::to_string(racine) + " ORDER BY XrefIndividu )");
  };
  auto attendu = [](const std::vector<std::pair<int, int>>& personnes) {
    std::string texte;
    for (const auto& [individu, numero] : personnes)
      texte += (texte.empty() ? "" : " ") + std::to_string(individu) + ":" + std::to_string(numero) + ":0";
    return texte;
  };
  KLibSosaCalculator::Make(Db(), -1)->CalculSosaWithDeCujusID(racine);
  ASSERT_EQ(numeros(), attendu({{racine, 1}, {a, 2}, {b, 3}, {pereA, 4}, {mereA, 5}, {pereB, 6}, {mereB, 7}}));

  KLibRequeteUnion requete(Db(), true);
  ASSERT_TRUE(requete.InverserParents(a, b));
  // b is the father now: his side takes the even numbers, a's side the odd ones.
  EXPECT_EQ(numeros(), attendu({{racine, 1}, {a, 3}, {b, 2}, {pereA, 6}, {mereA, 7}, {pereB, 4}, {mereB, 5}}));
  EXPECT_EQ(Int("SELECT count(*) FROM NumerosSosa"), 7);
}

TEST_F(KLibRequeteUnionEditionTest, AFailedSwapChangesNothing) {
  const int a = AddPerson('f');
  const int b = AddPerson('m');
  const int couple = AddUnion(a, b);
  const int enfant = AddPerson('m');
  SetMainParents(enfant, couple);
  Exec("CREATE TEMP TRIGGER RefuseEnfant BEFORE UPDATE OF XrefPere ON Individus BEGIN SELECT RAISE(ABORT, 'no'); "
       "END");
  KLibRequeteUnion requete(Db(), false);
  EXPECT_FALSE(requete.InverserParents(a, b));
  EXPECT_EQ(Col(couple, "XrefEpoux"), std::to_string(a));
  EXPECT_EQ(Parents(enfant), (std::vector<int>{a, b, couple}));
}
