// The notes query: load and save with the full-text row, deletes, orphan and matching notes,
// texts added to the notes of records, private flags and replacement inside a note.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteNote.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"

class KLibRequeteNoteTest : public KLibRequeteFileTest {
 protected:
  int SaveNote(const std::string& plain, const std::string& rtf = std::string()) {
    KLibNote note(Db(), 0);
    note.SetNotePlain(plain);
    note.SetNoteRTF(rtf);
    EXPECT_TRUE(note.Save());
    return note.GetCodeId();
  }
  std::string FullText(int codeId) {
    return Text("SELECT NoteUCD FROM NotesFullText WHERE XrefNote = " + std::to_string(codeId));
  }
};

TEST_F(KLibRequeteNoteTest, SaveInsertGivesACodeIdAndAFullTextRow) {
  const int id = SaveNote("Née à Lyon");
  ASSERT_GT(id, 0);
  EXPECT_EQ(FullText(id), "NEE A LYON");

  KLibNote note(Db(), id);
  note.SetNotePlain("Mariée");
  ASSERT_TRUE(note.Save());
  EXPECT_EQ(note.GetCodeId(), id);
  EXPECT_EQ(FullText(id), "MARIEE");
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText WHERE XrefNote = " + std::to_string(id)), 1);
}

TEST_F(KLibRequeteNoteTest, SaveUnderAPresetCodeIdCreatesTheMissingFullTextRow) {
  KLibNote note(Db(), 0);
  note.SetCodeId(77);
  note.SetNotePlain("abc");
  ASSERT_TRUE(note.Save());
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = 77"), "abc");
  EXPECT_EQ(FullText(77), "ABC");
}

TEST_F(KLibRequeteNoteTest, FullTextRowsAreKeyedByCodeIdAndUnkeyedRowsStillFollowTheirNote) {
  const int id = SaveNote("Keyed");
  EXPECT_EQ(Int("SELECT rowid FROM NotesFullText WHERE XrefNote = " + std::to_string(id)), id);

  // A row written under another rowid (an older file) is replaced by the save, and deleted
  // with its note.
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 40, 'old' )");
  Exec("INSERT INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( 400, 40, 'OLD' )");
  KLibNote ancienne(Db(), 40);
  ancienne.SetNotePlain("new");
  ASSERT_TRUE(ancienne.Save());
  EXPECT_EQ(Text("SELECT group_concat(NoteUCD) FROM NotesFullText WHERE XrefNote = 40"), "NEW");
  ancienne.SetNotePlain("newer");
  ASSERT_TRUE(ancienne.Save());
  EXPECT_EQ(Text("SELECT group_concat(NoteUCD) FROM NotesFullText WHERE XrefNote = 40"), "NEWER");
  Exec("INSERT INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( 401, 41, 'OTHER' )");
  ASSERT_TRUE(KLibRequeteNote(Db()).Delete(40));
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText WHERE XrefNote = 40"), 0);

  // A rowid already taken by another note's row: that row stays, the new one gets its own.
  KLibNote imposee(Db(), 0);
  imposee.SetCodeId(401);
  imposee.SetNotePlain("mine");
  ASSERT_TRUE(imposee.Save());
  EXPECT_EQ(FullText(401), "MINE");
  EXPECT_EQ(FullText(41), "OTHER");
}

TEST_F(KLibRequeteNoteTest, FailedInsertLeavesTheCodeIdAtZero) {
  SaveNote("first");  // sets the connection's last insert id
  Exec("CREATE TRIGGER KLibRequeteNoteTestRefuse BEFORE INSERT ON Notes BEGIN SELECT RAISE(ABORT, 'no'); END;");
  KLibNote note(Db(), 0);
  note.SetNotePlain("refused");
  EXPECT_FALSE(note.Save());
  EXPECT_EQ(note.GetCodeId(), 0);
  KLibRequeteNote loud(false);
  loud.SetConnexion(Db());
  loud.SetForwardException(true);
  EXPECT_THROW(static_cast<void>(loud.SaveInsert(note)), SQLiteException);  // raises: no answer to read
  EXPECT_EQ(note.GetCodeId(), 0);
}

TEST_F(KLibRequeteNoteTest, LoadRepairsCp1252PlainText) {
  Exec("INSERT INTO Notes ( CodeID, Note, NoteRTF ) VALUES ( 5, CAST( X'E9' AS TEXT ), '' ), "
       "( 6, 'déjà', '' )");
  EXPECT_EQ(KLibNote(Db(), 5).GetNotePlain(), "\xC3\xA9");
  EXPECT_EQ(KLibNote(Db(), 6).GetNotePlain(), "déjà");
}

TEST_F(KLibRequeteNoteTest, DeleteRemovesTheNoteAndItsFullTextRow) {
  const int id = SaveNote("gone");
  KLibRequeteNote requete(Db());
  ASSERT_TRUE(requete.Delete(id));
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText"), 0);

  const int kept = SaveNote("kept");
  Exec("INSERT INTO Notes ( Note ) VALUES ( '' )");
  Exec("INSERT INTO NotesFullText VALUES ( last_insert_rowid(), '' )");
  requete.DeleteEmptyNotes();
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText"), 1);
  EXPECT_EQ(FullText(kept), "KEPT");
}

TEST_F(KLibRequeteNoteTest, OrphanNotesLeaveOutEveryKindOfReference) {
  const int orphan = SaveNote("orphan");
  const int ofPerson = SaveNote("person");
  const int ofResearch = SaveNote("research");
  const int ofTranscription = SaveNote("transcription");
  Exec("INSERT INTO Individus ( XrefNote ) VALUES ( " + std::to_string(ofPerson) + " )");
  Exec("INSERT INTO RechercheEvenement ( XrefNote ) VALUES ( " + std::to_string(ofResearch) + " )");
  Exec("INSERT INTO Sources ( XrefNoteTranscription ) VALUES ( " + std::to_string(ofTranscription) + " )");
  Exec("INSERT INTO Unions ( XrefNote ) VALUES ( NULL )");  // a NULL reference must not hide orphans
  std::vector<int> ids = {999};
  KLibRequeteNote(Db()).GetOrphanNotes(ids);
  EXPECT_EQ(ids, (std::vector<int>{orphan}));
}

TEST_F(KLibRequeteNoteTest, SearchInRtfTakesWildcardsLiterally) {
  const int percent = SaveNote("p", "{\\rtf1 50% off}");
  SaveNote("q", "{\\rtf1 50 off}");
  const int underscore = SaveNote("r", "{\\rtf1 a_b}");
  SaveNote("s", "{\\rtf1 axb}");
  const int bar = SaveNote("t", "{\\rtf1 x|y}");
  SaveNote("plain only 50%");
  KLibRequeteNote requete(Db());
  const struct {
    const char* text;
    std::vector<int> expected;
  } cases[] = {{"50%", {percent}}, {"a_b", {underscore}}, {"x|y", {bar}}, {"'); DROP TABLE Notes; --", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> ids;
    requete.SearchInRtf(ids, c.text);
    EXPECT_EQ(ids, c.expected);
  }
  std::vector<int> appended = {1234};
  requete.SearchInRtf(appended, "");
  requete.SearchInRtf(appended, "50%");
  EXPECT_EQ(appended, (std::vector<int>{1234, percent}));
  EXPECT_TRUE(TableHere("Notes"));
}

// The cleanup and the searches log their failures, even on a query that forwards them.
TEST_F(KLibRequeteNoteTest, CleanupAndSearchesNeverRethrow) {
  Exec("PRAGMA foreign_keys = OFF");
  Exec("ALTER TABLE Notes RENAME TO SetAside");
  KLibRequeteNote requete(Db());
  requete.SetForwardException(true);
  EXPECT_NO_THROW(requete.DeleteEmptyNotes());
  std::vector<int> ids = {7};
  EXPECT_NO_THROW(requete.GetOrphanNotes(ids));
  EXPECT_TRUE(ids.empty());
  ids = {7};
  EXPECT_NO_THROW(requete.SearchInRtf(ids, "x"));
  EXPECT_EQ(ids, (std::vector<int>{7}));
}

TEST_F(KLibRequeteNoteTest, AddNoteToRecordsCreatesOrAppends) {
  const int existing = SaveNote("old");
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 )");
  Exec("INSERT INTO Individus ( CodeID, XrefNote ) VALUES ( 2, " + std::to_string(existing) + " )");
  std::vector<int> ids = {1, 2, 3};  // 3 has no row
  ASSERT_TRUE(KLibRequeteNote(Db()).AddNoteToRecords(eNoteOwnerIndividu, "new", ids));
  const int created = Int("SELECT XrefNote FROM Individus WHERE CodeID = 1", 0);
  ASSERT_GT(created, 0);
  EXPECT_EQ(KLibNote(Db(), created).GetNotePlain(), "new");
  EXPECT_EQ(Int("SELECT XrefNote FROM Individus WHERE CodeID = 2"), existing);
  EXPECT_EQ(KLibNote(Db(), existing).GetNotePlain(), "old\nnew");
  // The research note of a person is another column.
  std::vector<int> one = {1};
  ASSERT_TRUE(KLibRequeteNote(Db()).AddNoteToRecords(eNoteOwnerIndividuRecherche, "r", one));
  EXPECT_GT(Int("SELECT XrefNoteRecherche FROM Individus WHERE CodeID = 1", 0), created);
}

TEST_F(KLibRequeteNoteTest, AddNoteToRecordsWithAnUnknownKindChangesNothing) {
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 )");
  std::vector<int> ids = {1};
  EXPECT_FALSE(KLibRequeteNote(Db()).AddNoteToRecords(99, "x", ids));
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 0);
}

TEST_F(KLibRequeteNoteTest, SetPrivateOnTheNotesOfRecords) {
  const int a = SaveNote("a");
  const int b = SaveNote("b");
  const int c = SaveNote("c");
  Exec("INSERT INTO Individus ( CodeID, XrefNote ) VALUES ( 1, " + std::to_string(a) + " ), ( 2, " +
       std::to_string(b) + " )");
  Exec("INSERT INTO RechercheEvenement ( CodeID, XrefNote ) VALUES ( 8, " + std::to_string(c) + " )");
  Exec("INSERT INTO Evenements ( CodeID, XrefInfosRecherche ) VALUES ( 4, 8 )");
  KLibRequeteNote requete(Db());
  std::vector<int> none;
  ASSERT_TRUE(requete.SetPrivate(eNoteOwnerIndividu, true, none));
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE Private = 1"), 0);
  std::vector<int> first = {1};
  ASSERT_TRUE(requete.SetPrivate(eNoteOwnerIndividu, true, first));
  EXPECT_TRUE(KLibNote(Db(), a).GetPrivate());
  EXPECT_FALSE(KLibNote(Db(), b).GetPrivate());
  std::vector<int> event = {4};
  ASSERT_TRUE(requete.SetPrivate(eNoteOwnerRechercheEvenement, true, event));
  EXPECT_TRUE(KLibNote(Db(), c).GetPrivate());
  EXPECT_FALSE(requete.SetPrivate(42, true, first));
}

TEST_F(KLibRequeteNoteTest, ReplaceInNotePlainAndRtf) {
  KLibRequeteNote requete(Db());
  KLibNote unsaved(Db(), 0);
  unsaved.SetNotePlain("Pierre");
  requete.ReplaceInNote(unsaved, "Pierre", "Paul", true, false);
  EXPECT_EQ(unsaved.GetNotePlain(), "Pierre");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 0);

  KLibNote plain(Db(), SaveNote("Jean-Pierre"));
  requete.ReplaceInNote(plain, "pierre", "Paul", false, true);
  EXPECT_EQ(KLibNote(Db(), plain.GetCodeId()).GetNotePlain(), "Jean-Paul");

  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  const std::string rtf = callback->GetRTFFromPlainText("Jean-Pierre");
  KLibNote rich(Db(), SaveNote("Jean-Pierre", rtf));
  requete.ReplaceInNote(rich, "Pierre", "Paul", true, false);
  const KLibNote reloaded(Db(), rich.GetCodeId());
  EXPECT_TRUE(reloaded.HasRtf());
  EXPECT_EQ(reloaded.GetNotePlain(), "Jean-Paul");
  EXPECT_EQ(callback->GetPlainTextFromRTF(reloaded.GetNoteRTF()), "Jean-Paul");
}
