// The media record: its row, its file in the family package (import, digest, status, backup
// copy, rename), its thumbnail, its texts, and the confinement of every file it touches.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../queries/KLibMediaTestSupport.h"
#include "dates/KLibDate.h"
#include "model/KLibMedia.h"
#include "queries/KLibRequeteMedia.h"
#include "session/KLibFileServices.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibXXH32.h"

// TMPDIR set to a folder for the life of the object.
class KLibMediaTestTmpDir {
 public:
  explicit KLibMediaTestTmpDir(const std::string& folder) {
    const char* previous = std::getenv("TMPDIR");
    mHad = previous != nullptr;
    if (mHad) mPrevious = previous;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~KLibMediaTestTmpDir() {
    if (mHad)
      ::setenv("TMPDIR", mPrevious.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  bool mHad = false;
  std::string mPrevious;
};

class KLibMediaTest : public KLibMediaFileTest {
 protected:
  // A new media made from the user's file at path (the file is imported by the save).
  int NewMedia(const std::string& path) {
    KLibMedia media(Db(), 0);
    media.SetOriginalFilePath(path);
    EXPECT_TRUE(media.Save());
    return media.GetCodeId();
  }
  std::string Folder(int codeId) { return MediaFolder() + "/#" + std::to_string(codeId); }
  std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    ListDirectory(folder, names);
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string LocalTime(int64_t seconds) {
    const time_t value = static_cast<time_t>(seconds);
    struct tm local;
    localtime_r(&value, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
  }
  void Symlink(const std::string& target, const std::string& link) {
    std::filesystem::create_directories(std::filesystem::path(link).parent_path());
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  }
  // The next CodeID of Medias.
  int NextMediaId() { return Int("SELECT ifnull( max( seq ), 0 ) + 1 FROM sqlite_sequence WHERE name = 'Medias'", 1); }
};

// ---------------------------------------------------------------------------------------------
// Row and packaged file

TEST_F(KLibMediaTest, NewPictureIsStoredAsJpegInItsFolderAndReadsBack) {
  KLibRequeteTestTimeZone zone("Europe/Paris");
  WritePng(P("src/Photo.PNG"), 400, 200);
  KLibMedia media(Db(), 0);
  media.SetOriginalFilePath(P("src/Photo.PNG"));
  media.SetDateGed("12 MAR 1901");
  media.SetPrivate(true);
  ASSERT_TRUE(media.Save());
  const int id = media.GetCodeId();
  ASSERT_GT(id, 0);

  const std::string packaged = Folder(id) + "/Photo.jpg";
  EXPECT_EQ(media.GetFileName(), "Photo.jpg");
  EXPECT_EQ(media.GetFullPath(), packaged);
  int32_t width = 0, height = 0;
  ASSERT_TRUE(GetImageSize(packaged, width, height));  // written as JPEG through the application
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 200);
  EXPECT_EQ(media.GetUploadableStatus(), eUplodableOk);
  EXPECT_EQ(media.GetHash(), static_cast<int>(XXHash32OfFile(packaged, 0)));
  EXPECT_NE(media.GetHash(), 0);
  EXPECT_EQ(media.GetFileSize(), static_cast<unsigned>(GetFileSize(packaged)));

  KLibMedia loaded(Db(), id);
  EXPECT_EQ(loaded.GetOriginalFilePath(), P("src/Photo.PNG"));
  EXPECT_FALSE(loaded.IsOriginalFilePathTrusted());
  EXPECT_EQ(loaded.GetFileName(), "Photo.jpg");
  EXPECT_EQ(loaded.GetFileNameUCD(), "PHOTO.JPG");
  EXPECT_EQ(loaded.GetDateGed(), "12 MAR 1901");
  EXPECT_DOUBLE_EQ(loaded.GetDateTri(), KLibDate::ComputeDateTri(Session(), "12 MAR 1901", ""));
  EXPECT_TRUE(loaded.GetPrivate());
  EXPECT_EQ(loaded.GetHash(), media.GetHash());
  EXPECT_EQ(loaded.GetFileSize(), media.GetFileSize());
  EXPECT_EQ(loaded.GetUploadableStatus(), eUplodableOk);
  EXPECT_EQ(loaded.GetDateModifFile(), LocalTime(GetFileTime(packaged, 2)));
  EXPECT_EQ(loaded.GetDateUtilisation(), "0");
  EXPECT_NE(loaded.GetDateCreation(), "");
}

TEST_F(KLibMediaTest, OtherFilesAreCopiedByteForByteUnderTheirName) {
  const struct {
    std::string name;
    std::string packaged;
    bool jpeg;
  } cases[] = {
      {"scan.jpg", "scan.jpg", true},   // a JPEG is copied, not re-encoded
      {"notes.txt", "notes.txt", false},
      {"acte.pdf", "acte.pdf", false},  // a PDF keeps its name
      {"chant.WAV", "chant.WAV", false},
  };
  for (const auto& c : cases) {
    const std::string source = P("src/" + c.name);
    if (c.jpeg)
      WriteJpeg(source, 30, 20, "payload of " + c.name);
    else
      Write(source, "content of " + c.name);
    const int id = NewMedia(source);
    const std::string packaged = Folder(id) + "/" + c.packaged;
    EXPECT_EQ(Read(packaged), Read(source)) << c.name;
    KLibMedia media(Db(), id);
    EXPECT_EQ(media.GetFileName(), c.packaged);
    EXPECT_TRUE(media.FileExists()) << c.name;
    EXPECT_EQ(media.GetUploadableStatus(), eUplodableOk) << c.name;
  }
}

TEST_F(KLibMediaTest, FileFactsAreRewrittenOnlyWhenTheFileChanged) {
  Write(P("src/acte.txt"), "first");
  const int id = NewMedia(P("src/acte.txt"));
  const std::string packaged = Folder(id) + "/acte.txt";
  // A stored size that disagrees with the file shows whether a save rewrote the facts.
  Exec("UPDATE Medias SET FileSize = 1 WHERE CodeID = " + std::to_string(id));
  {
    KLibMedia media(Db(), id);
    ASSERT_TRUE(media.Save());
    EXPECT_EQ(Int("SELECT FileSize FROM Medias WHERE CodeID = " + std::to_string(id)), 1);
  }
  Write(packaged, "second, longer");
  {
    KLibMedia media(Db(), id);
    ASSERT_TRUE(media.Save());
    EXPECT_EQ(Int("SELECT FileSize FROM Medias WHERE CodeID = " + std::to_string(id)), 14);
    EXPECT_EQ(media.GetHash(), static_cast<int>(XXHash32OfFile(packaged, 0)));
  }
  // HashOriginal asks for a refresh whatever the digest says.
  Exec("UPDATE Medias SET FileSize = 1, HashOriginal = 1 WHERE CodeID = " + std::to_string(id));
  KLibMedia media(Db(), id);
  ASSERT_TRUE(media.Save());
  EXPECT_EQ(Int("SELECT FileSize FROM Medias WHERE CodeID = " + std::to_string(id)), 14);
  EXPECT_EQ(Int("SELECT HashOriginal FROM Medias WHERE CodeID = " + std::to_string(id)), 0);
}

TEST_F(KLibMediaTest, StatusOfFilesThatAreNotDigested) {
  // A media saved without file first, its packaged "file" put in place afterwards.
  auto prepare = [&](const std::string& name) {
    KLibMedia media(Db(), 0);
    media.SetFileName(name);
    EXPECT_TRUE(media.Save());
    EXPECT_EQ(media.GetUploadableStatus(), eUplodableNoFile);
    std::filesystem::create_directories(Folder(media.GetCodeId()));
    return media.GetCodeId();
  };
  const int zip = prepare("archive.zip");
  Write(Folder(zip) + "/archive.zip", "PK");
  const int folder = prepare("dossier");
  std::filesystem::create_directories(Folder(folder) + "/dossier");
  const int big = prepare("film.mov");
  {
    // Above 1 GiB (a sparse file: nothing is written).
    const std::string path = Folder(big) + "/film.mov";
    Write(path, "");
    ASSERT_EQ(::truncate(path.c_str(), KLibMedia::kMaxHashedFileSize + 1), 0);
    Write(Folder(big) + "/film.bmk", "");  // its first copy is already kept
  }
  const struct {
    int id;
    EKLibUplodableStatus status;
  } cases[] = {{zip, eUplodableBadFormat}, {folder, eUplodableBadFormat}, {big, eUplodableTooBig}};
  for (const auto& c : cases) {
    KLibMedia media(Db(), c.id);
    ASSERT_TRUE(media.Save());
    EXPECT_EQ(media.GetUploadableStatus(), c.status) << media.GetFileName();
    EXPECT_EQ(media.GetHash(), 0) << media.GetFileName();
    KLibMedia loaded(Db(), c.id);
    EXPECT_EQ(loaded.GetUploadableStatus(), c.status) << media.GetFileName();
  }
  KLibMedia film(Db(), big);
  EXPECT_EQ(film.GetFileSize(), static_cast<unsigned>(KLibMedia::kMaxHashedFileSize + 1));
  // Never read: a file above the limit does not count as modified, though its digest is unknown.
  EXPECT_FALSE(film.IsHashModified());
}

TEST_F(KLibMediaTest, MissingFileGivesTheNoFileStatusAndText) {
  Prefs()->SetPreferenceBool(true, kPrefsAllowUploadMedias);
  KLibMedia media(Db(), 0);
  media.SetFileName("absent.jpg");
  ASSERT_TRUE(media.Save());
  EXPECT_EQ(media.GetUploadableStatus(), eUplodableNoFile);
  EXPECT_EQ(media.GetHash(), 0);
  EXPECT_EQ(media.StrOnlineStatus(), Loc("KVLOC_MEDIAS_ONLINE_STATUS_NOFILE"));
  media.SetUploadableStatus(eUplodableOk);  // the file's absence wins over the status
  EXPECT_EQ(media.StrOnlineStatus(), Loc("KVLOC_MEDIAS_ONLINE_STATUS_NOFILE"));

  Write(P("src/present.txt"), "x");
  KLibMedia present(Db(), NewMedia(P("src/present.txt")));
  const struct {
    EKLibUplodableStatus status;
    const char* key;
  } cases[] = {{eUplodableOk, "KVLOC_MEDIAS_ONLINE_STATUS_NOTCHECKED"},  // no online service here
               {eUplodableNotChecked, "KVLOC_MEDIAS_ONLINE_STATUS_HASHERROR"},
               {eUplodableTooBig, "KVLOC_MEDIAS_ONLINE_STATUS_TOOBIG"},
               {eUplodableBadFormat, "KVLOC_MEDIAS_ONLINE_STATUS_BADFORMAT"},
               {eUplodableHashError, "KVLOC_MEDIAS_ONLINE_STATUS_HASHERROR"}};
  for (const auto& c : cases) {
    present.SetUploadableStatus(c.status);
    EXPECT_EQ(present.StrOnlineStatus(), Loc(c.key)) << c.status;
  }
  Prefs()->SetPreferenceBool(false, kPrefsAllowUploadMedias);
  EXPECT_EQ(present.StrOnlineStatus(), "");
}

TEST_F(KLibMediaTest, KindOfFileFromTheExtension) {
  const struct {
    std::string name;
    bool image, pdf, audio, video;
  } cases[] = {
      {"a.jpg", true, false, false, false},  {"a.HEIC", true, false, false, false},
      {"a.pdf", true, true, false, false},   {"a.WAV", false, false, true, false},
      {"a.m4a", false, false, true, false},  {"a.Mov", false, false, false, true},
      {"a.txt", false, false, false, false}, {"jpg", false, false, false, false},
  };
  for (const auto& c : cases) {
    KLibMedia media(Db(), 0);
    media.SetFileName(c.name);
    EXPECT_EQ(media.IsImage(), c.image) << c.name;
    EXPECT_EQ(media.IsPdf(), c.pdf) << c.name;
    EXPECT_EQ(media.IsAudio(), c.audio) << c.name;
    EXPECT_EQ(media.IsVideo(), c.video) << c.name;
    EXPECT_EQ(KLibMedia::IsImageExtension("dir/" + c.name), c.image) << c.name;
  }
}

TEST_F(KLibMediaTest, NewMediaWithoutNameTakesTheOriginalsName) {
  Write(P("src/Livret de famille.txt"), "livret");
  KLibMedia media(Db(), NewMedia(P("src/Livret de famille.txt")));
  EXPECT_EQ(media.GetFileName(), "Livret de famille.txt");
  EXPECT_EQ(media.StrFileName(false), "Livret de famille");
}

TEST_F(KLibMediaTest, OriginalInPackageWhenItsFolderNamesAnExistingMedia) {
  Exec("INSERT INTO Medias ( CodeID ) VALUES ( 12 )");
  Write(P("src/a.txt"), "a");
  KLibMedia media(Db(), NewMedia(P("src/a.txt")));
  const struct {
    std::string original;
    bool inPackage;
  } cases[] = {{MediaFolder() + "/#12/a.txt", true},
               {MediaFolder() + "/#0/a.txt", false},
               {MediaFolder() + "/#/a.txt", false},
               {MediaFolder() + "/#99/a.txt", false},  // no media 99
               {MediaFolder() + "/12/a.txt", false}};
  for (const auto& c : cases) {
    media._SetOriginalFilePath(c.original);
    EXPECT_EQ(media.HasOriginalInPackage(), c.inPackage) << c.original;
  }
  KLibMedia sansFichier(Db(), 0);
  sansFichier._SetOriginalFilePath(MediaFolder() + "/#12/a.txt");
  EXPECT_FALSE(sansFichier.HasOriginalInPackage());
}

TEST_F(KLibMediaTest, RenameMovesThePackagedFileAndKeepsAFirstCopy) {
  WriteJpeg(P("src/photo.jpg"), 10, 10, "photo");
  const int id = NewMedia(P("src/photo.jpg"));
  KLibMedia media(Db(), id);
  ASSERT_TRUE(media.Save());  // the file is there now: its first copy is kept
  EXPECT_EQ(Read(Folder(id) + "/photo.bmk"), Read(P("src/photo.jpg")));
  // The original path was the packaged file: it follows the new name.
  media.SetOriginalFilePath(media.GetFullPath());
  std::string erreur;
  ASSERT_TRUE(media.Rename("portrait", erreur));
  EXPECT_EQ(media.GetFileName(), "portrait.jpg");
  EXPECT_EQ(media.GetOriginalFilePath(), Folder(id) + "/portrait.jpg");
  EXPECT_EQ((Entries(Folder(id))), (std::vector<std::string>{"photo.bmk", "portrait.jpg"}));
  KLibMedia loaded(Db(), id);
  EXPECT_EQ(loaded.GetFileName(), "portrait.jpg");
  EXPECT_EQ(loaded.GetOriginalFilePath(), Folder(id) + "/portrait.jpg");
}

TEST_F(KLibMediaTest, RenameOntoATakenNameFailsAndLeavesTheFileReachable) {
  WriteJpeg(P("src/photo.jpg"), 10, 10, "photo");
  const int id = NewMedia(P("src/photo.jpg"));
  Write(Folder(id) + "/pris.jpg", "another file");
  KLibMedia media(Db(), id);
  std::string erreur;
  EXPECT_FALSE(media.Rename("pris", erreur));
  EXPECT_EQ(erreur, Loc("KVLOC_UI_RENAME_MEDIA_ERROR_FILE"));
  EXPECT_EQ(media.GetFileName(), "photo.jpg");
  EXPECT_TRUE(media.FileExists());
  EXPECT_EQ(Read(Folder(id) + "/pris.jpg"), "another file");
  EXPECT_EQ((Entries(Folder(id))), (std::vector<std::string>{"photo.bmk", "photo.jpg", "pris.jpg"}));
  EXPECT_EQ(KLibMedia(Db(), id).GetFileName(), "photo.jpg");
}

TEST_F(KLibMediaTest, DateTextOnlyForASavedMedia) {
  KLibMedia media(Db(), 0);
  media.SetDateGed("1 JAN 1900");
  EXPECT_EQ(media.StrDate(7, false, false), "");
  ASSERT_TRUE(media.Save());
  KLibDate date(Session(), "1 JAN 1900");
  EXPECT_EQ(media.StrDate(7, false, false), date.GetString(7, false, false));
  EXPECT_NE(media.StrDate(7, false, false), "");
}

// ---------------------------------------------------------------------------------------------
// Thumbnails

TEST_F(KLibMediaTest, ThumbnailAtMost320PixelsOnTheLongerSide) {
  // The temporary folder of this test, where the name of a fixed work folder is taken by a link
  // to a place that does not exist (as another user could set it): thumbnails never depend on
  // such a name, nor go through it.
  const std::string temporary = P("tmp");
  std::filesystem::create_directories(temporary);
  Symlink(P("outside/elsewhere"), temporary + "/KelvoraVignettes");
  {
    KLibMediaTestTmpDir tmpdir(temporary);
    const struct {
      int width, height, thumbWidth, thumbHeight;
    } cases[] = {{640, 480, 320, 240}, {200, 500, 128, 320}, {100, 50, 100, 50},
                 {333, 100, 320, 96},  {320, 320, 320, 320}};
    for (const auto& c : cases) {
      const std::string source = P("src/p" + std::to_string(c.width) + ".png");
      WritePng(source, c.width, c.height);
      KLibMedia media(Db(), NewMedia(source));
      ASSERT_TRUE(media.CreateVignette(source));
      int size = 0;
      char* bytes = media.GetVignette(size);
      ASSERT_NE(bytes, nullptr);
      const std::string thumbnail(bytes, static_cast<size_t>(size));
      std::free(bytes);
      EXPECT_EQ(JpegSize(thumbnail), (std::pair<int, int>{c.thumbWidth, c.thumbHeight})) << c.width << "x" << c.height;
    }
  }
  // The temporary pictures and their folders are gone; nothing went through the link.
  EXPECT_EQ(Entries(temporary), std::vector<std::string>{"KelvoraVignettes"});
  EXPECT_FALSE(Exists(P("outside/elsewhere")));
}

TEST_F(KLibMediaTest, DisplayablePictureFromItsFileOrItsThumbnail) {
  WritePng(P("src/p.png"), 50, 40);
  KLibMedia media(Db(), NewMedia(P("src/p.png")));
  EXPECT_TRUE(media.IsImageAffichable());
  EXPECT_TRUE(media.CreateVignette(P("src/p.png")));
  std::filesystem::remove(media.GetFullPath());
  KLibMedia loaded(Db(), media.GetCodeId());
  EXPECT_TRUE(loaded.IsImageAffichable());  // the thumbnail remains
  ASSERT_TRUE(loaded.DeleteVignette());
  EXPECT_FALSE(loaded.IsImageAffichable());

  Write(P("src/notes.txt"), "x");
  KLibMedia texte(Db(), NewMedia(P("src/notes.txt")));
  EXPECT_FALSE(texte.CreateVignette(P("src/notes.txt")));  // no document loader here
  EXPECT_FALSE(texte.IsImageAffichable());
}

// ---------------------------------------------------------------------------------------------
// Confinement

TEST_F(KLibMediaTest, PackagedFilesOutsideTheMediaFolderAreNeverTouched) {
  Write(P("outside/photo.txt"), "SECRET");
  std::filesystem::create_directories(MediaFolder());
  // The media's folder is a link leading out of the package.
  const int linkedFolder = AddMedia("photo.txt");
  Symlink(P("outside"), Folder(linkedFolder));
  // The media's file is a link leading out of the package.
  const int linkedFile = AddMedia("photo.txt");
  Symlink(P("outside/photo.txt"), Folder(linkedFile) + "/photo.txt");
  // The name climbs out of the folder (made safe: it stays one name).
  const int climbing = AddMedia("../../../outside/photo.txt");
  for (int id : {linkedFolder, linkedFile, climbing}) {
    KLibMedia media(Db(), id);
    EXPECT_FALSE(media.FileExists()) << id;
    EXPECT_FALSE(media.IsHashModified()) << id;
    ASSERT_TRUE(media.Save());
    EXPECT_EQ(media.GetHash(), 0) << id;
    EXPECT_NE(media.GetUploadableStatus(), eUplodableOk) << id;
  }
  EXPECT_EQ(Entries(P("outside")), (std::vector<std::string>{"photo.txt"}));  // no backup copy made there
  EXPECT_EQ(Read(P("outside/photo.txt")), "SECRET");

  // A new media whose folder would be a link out of the package imports nothing.
  Write(P("src/new.txt"), "new");
  Symlink(P("outside"), Folder(NextMediaId()));
  const int id = NewMedia(P("src/new.txt"));
  EXPECT_FALSE(KLibMedia(Db(), id).FileExists());
  EXPECT_EQ(Entries(P("outside")), (std::vector<std::string>{"photo.txt"}));
}

TEST_F(KLibMediaTest, OriginalPathsReadFromAFileAreOnlyUsedInsideThePackage) {
  WritePng(P("outside/secret.png"), 20, 20);
  WritePng(mPackage + "/scans/inside.png", 20, 20);
  const struct {
    std::string original;
    bool used;
  } cases[] = {{P("outside/secret.png"), false},
               {mPackage + "/scans/inside.png", true},
               {mPackage + "/scans/../../outside/secret.png", false}};
  for (const auto& c : cases) {
    const int id = AddMedia("copie.png");
    Exec("UPDATE Medias SET FilePath = '" + c.original + "' WHERE CodeID = " + std::to_string(id));
    KLibMedia media(Db(), id);
    EXPECT_EQ(media.CreateVignetteFromOriginal(), c.used) << c.original;
    EXPECT_EQ(media.ImportOriginalFile(), c.used) << c.original;
    EXPECT_EQ(Exists(Folder(id) + "/copie.png"), c.used) << c.original;
    EXPECT_EQ(KLibRequeteMedia(Db(), false).HasVignette(id), c.used) << c.original;
  }
}

TEST_F(KLibMediaTest, CopyTakesThePackagedFileNotTheOriginalPath) {
  Write(P("src/acte.txt"), "packaged");
  KLibMedia source(Db(), NewMedia(P("src/acte.txt")));
  // The source's original path, as a family file may hold it, names another file.
  Write(P("outside/secret.txt"), "SECRET");
  source._SetOriginalFilePath(P("outside/secret.txt"));
  KLibMedia copie(Db(), 0);
  source.CopyTo(copie);
  ASSERT_GT(copie.GetCodeId(), source.GetCodeId());
  EXPECT_EQ(copie.GetOriginalFilePath(), P("outside/secret.txt"));
  EXPECT_FALSE(copie.IsOriginalFilePathTrusted());
  EXPECT_EQ(Read(copie.GetFullPath()), "packaged");

  // A source without packaged file gives a copy without file.
  KLibMedia sansFichier(Db(), AddMedia("secret.txt"));
  sansFichier._SetOriginalFilePath(P("outside/secret.txt"));
  KLibMedia copie2(Db(), 0);
  sansFichier.CopyTo(copie2);
  EXPECT_FALSE(copie2.FileExists());
}

TEST_F(KLibMediaTest, GedcomPathsAreFoundOnlyInTheGedcomFolder) {
  const std::string gedFolder = P("ged");
  WritePng(gedFolder + "/mariage.png", 60, 30);
  WritePng(gedFolder + "/photos/portrait.png", 60, 30);
  WritePng(P("outside/secret.png"), 60, 30);
  const struct {
    std::string value;
    bool found;
  } cases[] = {
      {"C:\\Users\\x\\photos\\mariage.png", true},  // by its last component
      {"photos/portrait.png", true},                // by the whole path
      {"..\\outside\\secret.png", false},           // climbs out of the folder
      {"../../outside/secret.png", false},
      {P("outside/secret.png"), false},             // absolute path elsewhere (made relative)
  };
  for (const auto& c : cases) {
    KLibMedia media(Db(), 0);
    media.SetOriginalFilePathFromGedcom(c.value);
    EXPECT_FALSE(media.IsOriginalFilePathTrusted());
    ASSERT_TRUE(media.Save());
    EXPECT_FALSE(media.FileExists()) << c.value;  // the save itself reads nothing
    EXPECT_EQ(media.RelinkFile(gedFolder), c.found) << c.value;
    EXPECT_EQ(media.FileExists(), c.found) << c.value;
    EXPECT_EQ(KLibRequeteMedia(Db(), false).HasVignette(media.GetCodeId()), c.found) << c.value;
  }
}

TEST_F(KLibMediaTest, GedcomFileValuesBecomeRelativePaths) {
  const struct {
    std::string value;
    std::string path;
  } cases[] = {{"C:\\Photos\\a.jpg", "C//Photos/a.jpg"},  // ":" turns into "/" after the "//" are gone
               {"~/Pictures/a.jpg", "Pictures/a.jpg"},
               {"///a//b.jpg", "ab.jpg"},
               {"/Users/x/a.jpg", "Users/x/a.jpg"},
               {"http://x.org/a.jpg", "http///x.org/a.jpg"}};
  for (const auto& c : cases) {
    KLibMedia media(Db(), 0);
    media.SetOriginalFilePathFromGedcom(c.value);
    EXPECT_EQ(media.GetOriginalFilePath(), c.path) << c.value;
  }
  KLibMedia media(Db(), 0);
  media.SetOriginalFilePath("C:\\Photos\\a.jpg");
  EXPECT_EQ(media.GetOriginalFilePath(), "C:/Photos/a.jpg");
  media.SetOriginalFilePath("dir\\a.jpg");  // no ":": unchanged
  EXPECT_EQ(media.GetOriginalFilePath(), "dir\\a.jpg");
}
