// The media query: rows, lookups by name, path and date, deletion with links and frames, the
// copy of a media with its note, and the import of an owner's media links from another file.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KLibMediaTestSupport.h"
#include "model/KLibMedia.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteLienMediaNom.h"
#include "queries/KLibRequeteMedia.h"
#include "sqlite/SQLiteStatement.h"

class KLibRequeteMediaTest : public KLibMediaFileTest {
 protected:
  std::vector<int> Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  int Rows(const std::string& sql) { return Int("SELECT count(*) FROM " + sql); }
};

TEST_F(KLibRequeteMediaTest, RowRoundTripKeepsTextsAndTheZeroDates) {
  KLibRequeteTestTimeZone zone("America/New_York");
  KLibMedia media(Db(), 0);
  media.SetFileName("l'acte « n° 3 ».txt");
  media._SetOriginalFilePath("C:/Mes documents/l'acte.txt");
  media.SetDateModifFile("0");
  media.SetDateUtilisation("2021-06-01 10:20:30");
  media.SetHash(-123456);
  media.SetFileSize(4000000000u);
  media.SetUploadableStatus(eUplodableTooBig);
  KLibRequeteMedia requete(Db(), false);
  ASSERT_TRUE(requete.Save(media));
  ASSERT_GT(media.GetCodeId(), 0);
  EXPECT_EQ(Text("SELECT DateModifFile FROM Medias WHERE CodeID = " + std::to_string(media.GetCodeId())), "0");
  EXPECT_EQ(Text("SELECT DateUtilisation FROM Medias WHERE CodeID = " + std::to_string(media.GetCodeId())),
            "2021-06-01 14:20:30");  // stored in UTC

  KLibMedia loaded(Db(), 0);
  loaded.SetCodeId(media.GetCodeId());
  requete.Load(loaded);
  EXPECT_EQ(loaded.GetFileName(), "l'acte « n° 3 ».txt");
  EXPECT_EQ(loaded.GetOriginalFilePath(), "C:/Mes documents/l'acte.txt");
  EXPECT_EQ(loaded.GetDateModifFile(), "0");
  EXPECT_EQ(loaded.GetDateUtilisation(), "2021-06-01 10:20:30");
  EXPECT_EQ(loaded.GetHash(), -123456);
  EXPECT_EQ(loaded.GetFileSize(), 4000000000u);
  EXPECT_EQ(loaded.GetUploadableStatus(), eUplodableTooBig);
  EXPECT_EQ(loaded.GetXrefNote(), 0);

  // A record with a preset id whose row does not exist is inserted under that id.
  KLibMedia preset(Db(), 0);
  preset.SetCodeId(500);
  preset.SetFileName("p.txt");
  ASSERT_TRUE(requete.Save(preset));
  EXPECT_EQ(preset.GetCodeId(), 500);
  EXPECT_EQ(Text("SELECT FileName FROM Medias WHERE CodeID = 500"), "p.txt");
  // A missing row leaves the record unchanged.
  KLibMedia missing(Db(), 0);
  missing.SetCodeId(900);
  missing.SetFileName("keep.txt");
  requete.Load(missing);
  EXPECT_EQ(missing.GetFileName(), "keep.txt");
}

TEST_F(KLibRequeteMediaTest, LookupsByNameAndPathTakeTheTextLiterally) {
  const int photoJpg = AddMedia("photo.jpg");
  const int photoPng = AddMedia("photo.png");
  AddMedia("photo.old.jpg");
  AddMedia("myphoto.jpg");
  AddMedia("Photo.jpg");
  const int special = AddMedia("a(1).b.jpg");
  AddMedia("a1b.jpg");
  KLibRequeteMedia requete(Db(), false);
  std::vector<int> ids;
  EXPECT_EQ(requete.GetMediasWithFileBaseName(ids, "photo"), 2);
  EXPECT_EQ(Sorted(ids), (std::vector<int>{photoJpg, photoPng}));
  EXPECT_EQ(requete.GetMediasWithFileBaseName(ids, "a(1).b"), 1);
  EXPECT_EQ(ids, (std::vector<int>{special}));
  EXPECT_EQ(requete.GetMediasWithFileBaseName(ids, "a.1..b"), 0);

  Exec("UPDATE Medias SET FilePath = 'c:/photos/A_B.JPG' WHERE CodeID = " + std::to_string(photoJpg));
  Exec("UPDATE Medias SET FilePath = 'c:/photos/AXB.JPG' WHERE CodeID = " + std::to_string(photoPng));
  EXPECT_EQ(requete.GetMediaWithPath("C:\\Photos\\a_b.jpg"), photoJpg);  // separators and letter case
  EXPECT_EQ(requete.GetMediaWithPath("C:\\Photos\\axb.jpg"), photoPng);  // "_" is no wildcard
  EXPECT_EQ(requete.GetMediaWithPath("c:/photos/%"), 0);
  KLibMedia media(Db(), 0);
  EXPECT_EQ(requete.GetMediaWithFilePath(media), 0);  // no original path
  media._SetOriginalFilePath("c:/photos/A_B.JPG");
  EXPECT_EQ(requete.GetMediaWithFilePath(media), photoJpg);
  media._SetOriginalFilePath("C:/photos/A_B.JPG");
  EXPECT_EQ(requete.GetMediaWithFilePath(media), 0);  // exact comparison
  EXPECT_EQ(requete.GetMediaWithPath(media), photoJpg);
}

TEST_F(KLibRequeteMediaTest, ListsOfMedia) {
  const int a = AddMedia("a.jpg");
  const int b = AddMedia("b.jpg");
  Exec("UPDATE Medias SET Hash = 7, DateModification = '2024-05-01 00:00:00' WHERE CodeID = " + std::to_string(a));
  Exec("UPDATE Medias SET DateModification = '2020-01-01 00:00:00' WHERE CodeID = " + std::to_string(b));
  KLibRequeteMedia requete(Db(), false);
  std::vector<int> ids{99};
  requete.GetMedias(ids);
  EXPECT_EQ(Sorted(ids), (std::vector<int>{a, b}));
  requete.GetMediasWithoutHash(ids);
  EXPECT_EQ(ids, (std::vector<int>{b}));
  requete.GetMediasModifiedSince(ids, "2023-12-31 23:59:59");
  EXPECT_EQ(ids, (std::vector<int>{a}));
  std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>> rows;
  requete.GetMediasInfos(rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.front()->count("FileName"), 1u);
  EXPECT_EQ(rows.front()->count("DateModification"), 1u);
  const std::vector<std::string> tables = KLibRequeteMedia::GetTablesLiensMedia();
  EXPECT_EQ(tables.size(), 10u);
  EXPECT_TRUE(std::is_sorted(tables.begin(), tables.end()));  // the type codes follow the names
  EXPECT_EQ(KLibRequeteMedia::GetTablesLiensMediaEtCles().at("LiensMediaLiensSourceIndividu"), "XrefSourceIndividu");
}

TEST_F(KLibRequeteMediaTest, DeleteRemovesLinksRowAndFramesOnBothSides) {
  const int media = AddMedia("a.jpg");
  const int autre = AddMedia("b.jpg");
  const int person = AddPerson();
  AddLink("LiensMediaIndividu", "XrefIndividu", media, person);
  AddLink("LiensMediaIndividu", "XrefIndividu", autre, person);
  AddLink("LiensMediaNom", "XrefNom", media, AddRow("Noms"));
  AddLink("LiensMediaUnion", "XrefUnion", media, AddUnion(person, 0));
  // Frames cut from the media, made into it, and frames of another picture without cut-out.
  Exec("INSERT INTO MediasCadres ( XrefMediaOrigine, XrefMediaNewMedia ) VALUES ( " + std::to_string(media) +
       ", 0 ), ( " + std::to_string(autre) + ", " + std::to_string(media) + " ), ( " + std::to_string(autre) +
       ", 0 )");
  KLibRequeteMedia requete(Db(), false);
  ASSERT_TRUE(requete.Delete(media));
  EXPECT_EQ(Rows("Medias WHERE CodeID = " + std::to_string(media)), 0);
  for (const std::string& table : KLibRequeteMedia::GetTablesLiensMedia())
    EXPECT_EQ(Rows(table + " WHERE XrefMedia = " + std::to_string(media)), 0) << table;
  EXPECT_EQ(Rows("LiensMediaIndividu"), 1);  // the other media's link stays
  EXPECT_EQ(Rows("MediasCadres"), 1);         // only the frame without cut-out of the other picture

  // Media 0 is no media: nothing is deleted, the frames without cut-out stay.
  EXPECT_FALSE(requete.Delete(0));
  EXPECT_FALSE(requete.DeleteCadresOfMedia(0));
  EXPECT_FALSE(requete.DeleteLiensMedia(-1));
  EXPECT_EQ(Rows("MediasCadres"), 1);
  EXPECT_EQ(Rows("Medias"), 1);
}

TEST_F(KLibRequeteMediaTest, CopyGivesTheTargetItsOwnNote) {
  const struct {
    std::string plain;
    std::string rtf;
  } cases[] = {{"Acte dressé par le curé", ""}, {"Gras", "{\\rtf1 {\\b Gras}}"}};
  for (const auto& c : cases) {
    KLibNote note(Db(), 0);
    note.SetNotePlain(c.plain);
    note.SetNoteRTF(c.rtf);
    note.SetPrivate(true);
    ASSERT_TRUE(note.Save());
    KLibMedia source(Db(), AddMedia("a.txt"));
    source.SetXrefNote(note.GetCodeId());
    source.SetDateGed("1900");
    KLibMedia target(Db(), 0);
    KLibRequeteMedia(Db(), false).CopyMedia(source, target);
    ASSERT_GT(target.GetCodeId(), 0);
    ASSERT_GT(target.GetXrefNote(), 0);
    EXPECT_NE(target.GetXrefNote(), note.GetCodeId());
    KLibMedia stored(Db(), target.GetCodeId());
    EXPECT_EQ(stored.GetXrefNote(), target.GetXrefNote());
    EXPECT_EQ(stored.GetDateGed(), "1900");
    KLibNote copie(Db(), target.GetXrefNote());
    // A plain-text note keeps its text; a formatted one its RTF and a plain form of it.
    if (c.rtf.empty()) {
      EXPECT_EQ(copie.GetNotePlain(), c.plain);
    } else {
      EXPECT_NE(copie.GetNotePlain(), "");
    }
    EXPECT_EQ(copie.GetNoteRTF(), c.rtf);
    EXPECT_TRUE(copie.GetPrivate());
  }
}

TEST(KLibRequeteMediaTextTest, RegexLiteral) {
  EXPECT_EQ(EscapeChars("a.b-c", ".-"), "a\\.b\\-c");
  EXPECT_EQ(EscapeRegexLiteral("a(1).b[2]{3}^$|?*+\\"), "a\\(1\\)\\.b\\[2\\]\\{3\\}\\^\\$\\|\\?\\*\\+\\\\");
  EXPECT_EQ(EscapeRegexLiteral("plain"), "plain");
}

TEST_F(KLibRequeteMediaTest, ImportLiensMediaGivesTheOwnerTheMediaOfAnotherFile) {
  std::unique_ptr<KLibDatabaseFiler> autre(KLibDatabaseFiler::CreateMemoryDB(mTestSession.GetSession()));
  ASSERT_NE(autre, nullptr);
  auto autreExec = [&](const std::string& sql) { SQLiteStatement(autre.get()).SqlStatement(sql); };
  auto autreLastId = [&] { return SQLiteStatement(autre.get()).FirstValueInt("SELECT last_insert_rowid()", 0); };
  autreExec("INSERT INTO Noms DEFAULT VALUES");
  const int owner = autreLastId();
  autreExec("INSERT INTO Noms DEFAULT VALUES");
  const int otherOwner = autreLastId();
  autreExec("INSERT INTO Medias ( FilePath, FileName, Private ) VALUES ( 'photos/acte.jpg', 'acte.jpg', 0 )");
  const int acte = autreLastId();
  autreExec("INSERT INTO Medias ( FilePath, FileName, Private ) VALUES ( 'photos/portrait.jpg', 'portrait.jpg', 1 )");
  const int portrait = autreLastId();
  auto autreLink = [&](int media, int nom) {
    autreExec("INSERT INTO LiensMediaNom ( XrefMedia, XrefNom, Ordre ) VALUES ( " + std::to_string(media) + ", " +
              std::to_string(nom) + ", 0 )");
  };
  autreLink(acte, owner);
  autreLink(portrait, owner);
  // Another owner's link stays behind.
  autreLink(acte, otherOwner);
  // The same path is already a media here: it is reused, not copied.
  Exec("INSERT INTO Medias ( FilePath, FileName ) VALUES ( 'photos/acte.jpg', 'acte.jpg' )");
  const int acteIci = LastId();
  const int ownerIci = AddRow("Noms");

  KLibRequeteLienMediaNom liensAutre(autre.get(), false);
  KLibRequeteMedia(Db(), false).ImportLiensMedia(liensAutre, owner, ownerIci);

  EXPECT_EQ(Rows("Medias"), 2);
  const int portraitIci = Int("SELECT CodeID FROM Medias WHERE FilePath = 'photos/portrait.jpg'");
  ASSERT_GT(portraitIci, 0);
  // The copy of the private media stays private.
  EXPECT_EQ(Int("SELECT Private FROM Medias WHERE CodeID = " + std::to_string(portraitIci)), 1);
  std::vector<int> linked;
  SQLiteStatement links(Db());
  links.Sql("SELECT XrefMedia FROM LiensMediaNom WHERE XrefNom = " + std::to_string(ownerIci));
  while (links.FetchRow()) linked.push_back(links.GetColumnInt(0));
  EXPECT_EQ(Sorted(linked), Sorted({acteIci, portraitIci}));
  EXPECT_EQ(Rows("LiensMediaNom"), 2);
  autre->CloseDatabase();
}
