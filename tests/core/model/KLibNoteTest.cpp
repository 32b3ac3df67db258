// The note record: plain and RTF texts, appended texts, abridged texts, replacements, copies,
// and storage (saved, loaded, deleted when its text is empty).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "model/KLibNote.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"

class KLibNoteTest : public KLibRequeteFileTest {
 protected:
  static std::string Rtf(const std::string& plain) {
    return KLibComApplication::GetApplicationCallback()->GetRTFFromPlainText(plain);
  }
};

TEST_F(KLibNoteTest, PlainAndRtfTextsRoundTrip) {
  KLibNote plain(Db(), 0);
  plain.SetTexte("It's a 'quoted'' text\nsecond line");
  EXPECT_FALSE(plain.HasRtf());
  EXPECT_EQ(plain.GetNoteRTF(), "");
  EXPECT_EQ(plain.GetTexte(), "It's a 'quoted'' text\nsecond line");
  plain.SetPrivate(true);
  ASSERT_TRUE(plain.Save());
  const KLibNote plainBack(Db(), plain.GetCodeId());
  EXPECT_EQ(plainBack.GetNotePlain(), "It's a 'quoted'' text\nsecond line");
  EXPECT_TRUE(plainBack.GetPrivate());
  EXPECT_EQ(plainBack.GetNoteHtml(), "It's a 'quoted'' text<br>second line");

  const std::string rtf = Rtf("Été à Paris");
  KLibNote rich(Db(), 0);
  rich.SetTexte(rtf);
  EXPECT_TRUE(rich.HasRtf());
  EXPECT_EQ(rich.GetNotePlain(), "Été à Paris");
  EXPECT_EQ(rich.GetTexte(), rtf);
  ASSERT_TRUE(rich.Save());
  const KLibNote richBack(Db(), rich.GetCodeId());
  EXPECT_EQ(richBack.GetNoteRTF(), rtf);
  EXPECT_EQ(richBack.GetNotePlain(), "Été à Paris");
  EXPECT_EQ(richBack.GetNotePlainText(), "Été à Paris");
  EXPECT_FALSE(richBack.GetPrivate());
}

TEST_F(KLibNoteTest, RtfMarkerInTheMiddleIsRtfForSetTexteOnly) {
  KLibNote note(Db(), 0);
  note.SetTexte("see {\\rtf1 x}");
  EXPECT_EQ(note.GetNoteRTF(), "see {\\rtf1 x}");
  EXPECT_FALSE(note.HasRtf());
  // The raw setters store what they are given; without RTF the plain text is used as it is.
  note.SetNoteRTF("");
  note.SetNotePlain("{\\rtf not converted");
  EXPECT_EQ(note.GetNotePlainText(), "{\\rtf not converted");
}

TEST_F(KLibNoteTest, CopyKeepsTheText) {
  KLibNote original(Db(), 0);
  original.SetTexte(Rtf("copied"));
  original.SetPrivate(true);
  original.SetCodeId(12);
  KLibNote copy(original);
  EXPECT_EQ(copy.GetNoteRTF(), original.GetNoteRTF());
  EXPECT_EQ(copy.GetNotePlain(), "copied");
  EXPECT_TRUE(copy.GetPrivate());
  EXPECT_EQ(copy.GetCodeId(), 12);
  KLibNote assigned(Db(), 0);
  assigned = original;
  EXPECT_EQ(assigned.GetNotePlain(), "copied");
  original.SetTexte("changed");
  EXPECT_EQ(copy.GetNotePlain(), "copied");
}

TEST_F(KLibNoteTest, AppendedTexts) {
  KLibNote note(Db(), 0);
  note.AjouteTexte("");
  note.AjouteParagraphe("");
  EXPECT_FALSE(note.HasTexte());
  note.AjouteTexte("abc");
  EXPECT_EQ(note.GetNotePlain(), "abc");
  EXPECT_EQ(note.GetNoteRTF(), "");
  note.AjouteTexte("def");
  EXPECT_EQ(note.GetNotePlain(), "abc\ndef");
  EXPECT_EQ(note.GetNoteRTF(), "");

  KLibNote rich(Db(), 0);
  rich.SetTexte(Rtf("bold"));
  rich.AjouteTexte("more");
  EXPECT_TRUE(rich.HasRtf());
  EXPECT_NE(rich.GetNotePlain().find("bold"), std::string::npos);
  EXPECT_NE(rich.GetNotePlain().find("more"), std::string::npos);
}

TEST_F(KLibNoteTest, AbridgedTextCountsCharacters) {
  KLibNote note(Db(), 0);
  const std::string exact = "é" + std::string(254, 'a');  // 255 characters, 256 bytes
  note.SetNotePlain(exact);
  EXPECT_EQ(note.GetTexteAbrege(255), exact);
  note.SetNotePlain(exact + "b");
  EXPECT_EQ(note.GetTexteAbrege(255), exact + "...");
  note.SetNotePlain("éé");
  EXPECT_EQ(note.GetTexteAbrege(1), "é...");
}

TEST_F(KLibNoteTest, RemplaceTexteDoesNotRescanReplacements) {
  KLibNote note(Db(), 0);
  note.SetNotePlain("banana");
  EXPECT_TRUE(note.RemplaceTexte("a", "aa"));
  EXPECT_EQ(note.GetNotePlain(), "baanaanaa");
  EXPECT_FALSE(note.RemplaceTexte("z", "y"));
  note.SetNoteRTF("{\\rtf1 banana}");
  note.SetNotePlain("");
  EXPECT_TRUE(note.RemplaceTexte("n", "N"));
  EXPECT_EQ(note.GetNoteRTF(), "{\\rtf1 baNaNa}");
}

TEST_F(KLibNoteTest, EmptyNoteIsDeletedOnSave) {
  KLibNote note(Db(), 0);
  note.SetNotePlain("text");
  ASSERT_TRUE(note.Save());
  const int id = note.GetCodeId();
  ASSERT_GT(id, 0);
  KLibNote loaded(Db(), id);
  loaded.SetNotePlain("");
  loaded.SetNoteRTF("{\\rtf1 formatting only}");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE CodeID = " + std::to_string(id)), 0);
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 0);
  EXPECT_EQ(loaded.StrDebug(), "------------\nmCodeID : 0\n------------\n");
}

TEST_F(KLibNoteTest, CopyNoteToAnotherFile) {
  std::unique_ptr<KLibDatabaseFiler> other = KLibDatabaseFiler::CreateMemoryDB(mTestSession.GetSession());
  ASSERT_NE(other, nullptr);
  KLibNote original(other.get(), 0);
  original.SetTexte(Rtf("from the other file"));
  original.SetPrivate(true);
  ASSERT_TRUE(original.Save());
  SQLiteStatement(other.get())
      .SqlStatement("UPDATE Notes SET DateCreation = '2001-02-03 04:05:06' WHERE CodeID = " +
                    std::to_string(original.GetCodeId()));
  const KLibNote stored(other.get(), original.GetCodeId());
  // An unrelated note here, so that the copy cannot take the original's CodeID by chance.
  KLibNote here(Db(), 0);
  here.SetNotePlain("already here");
  ASSERT_TRUE(here.Save());

  const int copied = KLibNote::CopyNote(other.get(), Db(), original.GetCodeId());
  ASSERT_GT(copied, 0);
  EXPECT_NE(copied, here.GetCodeId());
  const KLibNote copy(Db(), copied);
  EXPECT_EQ(copy.GetNoteRTF(), stored.GetNoteRTF());
  EXPECT_EQ(copy.GetNotePlain(), "from the other file");
  EXPECT_TRUE(copy.GetPrivate());
  EXPECT_EQ(copy.GetDateCreation(), stored.GetDateCreation());
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 2);

  // Nothing to copy: no note, a note id without row, a row without text.
  SQLiteStatement(other.get()).SqlStatement("INSERT INTO Notes ( Note, NoteRTF, Private ) VALUES ( '', '', 0 )");
  const int empty = SQLiteStatement(other.get()).FirstValueInt("SELECT max(CodeID) FROM Notes", 0);
  ASSERT_GT(empty, original.GetCodeId());
  EXPECT_EQ(KLibNote::CopyNote(other.get(), Db(), 0), 0);
  EXPECT_EQ(KLibNote::CopyNote(other.get(), Db(), empty + 10), 0);
  EXPECT_EQ(KLibNote::CopyNote(other.get(), Db(), empty), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 2);
  other->CloseDatabase();
}
