// Unpacking of GEDZ archives into the "temp" folder of a family file's package: names as the
// archive stores them (backslashes, CP1252), names that would leave the folder, symbolic links
// in the way, missing "gedcom.ged", archives that are not archives, and the removal of the
// folder at the end, and the size limits (free space, total size, expansion ratio, sizes the
// archive states falsely). The archives are written here with libzip.

#include <gtest/gtest.h>

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gedcom/KLibGedzExtractor.h"

struct GedzTestEntry {
  std::string name;
  std::string data;
  bool folder = false;
  bool stored = false;  // written without compression
};

class KLibGedzExtractorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mRoot = std::filesystem::temp_directory_path() /
            ("klib_gedz_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mRoot);
    mPackage = mRoot / "pkg" / "Family.kfm";
    std::filesystem::create_directories(mPackage);
    mTemp = mPackage / "temp";
  }
  void TearDown() override { std::filesystem::remove_all(mRoot); }

  std::string WriteArchive(const std::string& fileName, const std::vector<GedzTestEntry>& entries) {
    const std::string path = (mRoot / fileName).string();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    if (archive == nullptr) return path;
    for (const GedzTestEntry& entry : entries) {
      if (entry.folder) {
        EXPECT_GE(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_GUESS), 0) << entry.name;
        continue;
      }
      zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
      const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
      EXPECT_GE(index, 0) << entry.name;
      if (entry.stored && index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
  }

  // Bytes that do not compress (a fixed pseudo-random sequence).
  static std::string Noise(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
      state = state * 1103515245u + 12345u;
      c = static_cast<char>(state >> 24);
    }
    return bytes;
  }

  // Overwrites, in the archive's central directory, the 32-bit field at the offset given (20:
  // compressed size, 24: uncompressed size) of the entry of that name.
  static void StateFalsely(const std::string& path, const std::string& name, size_t fieldOffset, uint32_t value) {
    std::string bytes = ReadText(path);
    size_t at = 0;
    while ((at = bytes.find(std::string("PK\x01\x02", 4), at)) != std::string::npos) {
      const size_t nameLength = static_cast<unsigned char>(bytes[at + 28]) | static_cast<unsigned char>(bytes[at + 29]) << 8;
      if (bytes.compare(at + 46, nameLength, name) == 0) break;
      at += 4;
    }
    ASSERT_NE(at, std::string::npos) << name;
    for (int i = 0; i < 4; ++i) bytes[at + fieldOffset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Runs the three steps as the pre-parse does; answers the result of the open or finish step.
  int Extract(KLibGedzExtractor& extractor, const std::string& archivePath) {
    const int opened = extractor.OpenArchive(archivePath, mPackage.string());
    if (opened != 3) return opened;
    while (extractor.ExtractEntry()) {
    }
    return extractor.Finish();
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Every regular file under the folder, as relative paths.
  static std::vector<std::string> ListFiles(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  size_t CountMessages(const std::string& start) const {
    size_t count = 0;
    for (const std::string& message : mMessages) count += message.rfind(start, 0) == 0 ? 1 : 0;
    return count;
  }

  KLibGedzExtractor::MessageSink Sink() {
    return [this](const std::string& message) { mMessages.push_back(message); };
  }

  std::filesystem::path mRoot, mPackage, mTemp;
  std::vector<std::string> mMessages;
};

TEST_F(KLibGedzExtractorTest, NormalisesEntryNames) {
  struct Case {
    const char* raw;
    bool accepted;
    const char* path;
    bool folder;
  };
  const Case cases[] = {
      {"gedcom.ged", true, "gedcom.ged", false},
      {"media\\sub\\scan.png", true, "media/sub/scan.png", false},
      {"./a//b/./c.jpg", true, "a/b/c.jpg", false},
      {"docs/", true, "docs", true},
      {"docs\\old\\", true, "docs/old", true},
      {"m\xE9" "dia.txt", true, "m\xC3\xA9" "dia.txt", false},
      {"r\xC3\xA9sum\xC3\xA9.txt", true, "r\xC3\xA9sum\xC3\xA9.txt", false},
      {"a..b/..c/d..", true, "a..b/..c/d..", false},
      {"../x", false, "", false},
      {"..\\x", false, "", false},
      {"/abs", false, "", false},
      {"\\abs", false, "", false},
      {"\\\\server\\share\\x", false, "", false},
      {"a/../../x", false, "", false},
      {"a/b/..", false, "", false},
      {"..", false, "", false},
      {"C:\\x", false, "", false},
      {"c:x", false, "", false},
      {"C:/x", false, "", false},
      {"", false, "", false},
      {"./", false, "", false},
      {"//", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    std::string path = "left over";
    bool folder = !c.folder;
    EXPECT_EQ(KLibGedzExtractor::NormalizeEntryName(c.raw, path, folder), c.accepted);
    EXPECT_EQ(path, c.path);
    if (c.accepted) {
      EXPECT_EQ(folder, c.folder);
    }
  }
}

TEST_F(KLibGedzExtractorTest, ExtractsTheArchiveIntoTheTempFolderOfThePackage) {
  const std::string big(1200000, 'b');  // more than two copy chunks
  const std::string archive = WriteArchive("Family.GDZ", {{"gedcom.ged", "0 HEAD\n0 TRLR\n"},
                                                         {"docs/", "", true},
                                                         {"media\\sub\\scan.png", "png"},
                                                         {"media/big.bin", big},
                                                         {"m\xE9" "dia.txt", "cp1252 name"},
                                                         {"empty.txt", ""}});
  KLibGedzExtractor extractor(Sink());
  ASSERT_EQ(Extract(extractor, archive), 3);
  EXPECT_EQ(extractor.GetExtractDir(), mTemp.string());
  EXPECT_EQ(extractor.GetGedcomPath(), (mTemp / "gedcom.ged").string());
  EXPECT_FALSE(extractor.IsArchiveOpen());
  EXPECT_EQ(extractor.GetEntryIndex(), 6u);
  ASSERT_FALSE(mMessages.empty());
  EXPECT_EQ(mMessages.front(), "Extracting GEDZ to : " + mTemp.string());
  EXPECT_EQ(mMessages.size(), 1u);

  EXPECT_EQ(ListFiles(mTemp), (std::vector<std::string>{"empty.txt", "gedcom.ged", "media/big.bin",
                                                        "media/sub/scan.png", "m\xC3\xA9" "dia.txt"}));
  EXPECT_TRUE(std::filesystem::is_directory(mTemp / "docs"));
  EXPECT_EQ(ReadText(mTemp / "gedcom.ged"), "0 HEAD\n0 TRLR\n");
  EXPECT_EQ(ReadText(mTemp / "media" / "sub" / "scan.png"), "png");
  EXPECT_EQ(ReadText(mTemp / "media" / "big.bin"), big);
  EXPECT_EQ(ReadText(mTemp / "m\xC3\xA9" "dia.txt"), "cp1252 name");

  // A second extraction into the same folder replaces files of the same names, keeps the others.
  const std::string second = WriteArchive("Second.gdz", {{"gedcom.ged", "0 HEAD\n1 SOUR X\n0 TRLR\n"}});
  KLibGedzExtractor again(Sink());
  ASSERT_EQ(Extract(again, second), 3);
  EXPECT_EQ(ReadText(mTemp / "gedcom.ged"), "0 HEAD\n1 SOUR X\n0 TRLR\n");
  EXPECT_TRUE(std::filesystem::exists(mTemp / "media" / "big.bin"));

  // The end of the import removes the folder and its content; nothing else of the package.
  mMessages.clear();
  EXPECT_TRUE(again.RemoveExtractDir());
  EXPECT_EQ(mMessages, (std::vector<std::string>{"[ Deleting temp directory === ]"}));
  EXPECT_FALSE(std::filesystem::exists(mTemp));
  EXPECT_TRUE(std::filesystem::is_directory(mPackage));
  mMessages.clear();
  EXPECT_TRUE(again.RemoveExtractDir());
  EXPECT_TRUE(mMessages.empty());
}

TEST_F(KLibGedzExtractorTest, NamesLeavingTheFolderAreRefused) {
  const std::vector<std::string> names = {"../x", "..\\x", "/abs", "a/../../x", "C:\\x", "../../escape/",
                                          "..\\..\\pkg\\y"};
  std::vector<GedzTestEntry> entries = {{"gedcom.ged", "0 TRLR\n"}};
  for (const std::string& name : names) {
    // libzip adds "/" to folder names itself; those given with one are folders.
    entries.push_back({name, "evil", !name.empty() && name.back() == '/'});
  }
  entries.push_back({"ok.txt", "fine"});
  const std::string archive = WriteArchive("Family.gdz", entries);
  KLibGedzExtractor extractor(Sink());
  ASSERT_EQ(Extract(extractor, archive), 3);
  EXPECT_EQ(CountMessages("<warning> Zip entry '"), names.size());
  EXPECT_EQ(ListFiles(mTemp), (std::vector<std::string>{"gedcom.ged", "ok.txt"}));
  // Nothing anywhere in the test's folders besides the archive and the extraction.
  EXPECT_EQ(ListFiles(mRoot), (std::vector<std::string>{"Family.gdz", "pkg/Family.kfm/temp/gedcom.ged",
                                                        "pkg/Family.kfm/temp/ok.txt"}));
  EXPECT_FALSE(std::filesystem::exists("/abs"));
  EXPECT_FALSE(std::filesystem::exists(mRoot / "escape"));
}

TEST_F(KLibGedzExtractorTest, SymbolicLinksAreNeverWrittenThrough) {
  const std::filesystem::path outside = mRoot / "outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "victim.txt") << "keep";
  std::filesystem::create_directories(mTemp);
  std::filesystem::create_directory_symlink(outside, mTemp / "link");
  std::filesystem::create_symlink(outside / "victim.txt", mTemp / "gedcom.ged");
  std::filesystem::create_symlink(outside / "victim.txt", mTemp / "photo.jpg");

  const std::string archive = WriteArchive("Family.gdz", {{"gedcom.ged", "0 TRLR\n"},
                                                         {"link/evil.txt", "evil"},
                                                         {"link\\deeper\\evil.txt", "evil"},
                                                         {"link/made/", "", true},
                                                         {"photo.jpg", "jpeg"}});
  KLibGedzExtractor extractor(Sink());
  ASSERT_EQ(Extract(extractor, archive), 3);
  EXPECT_EQ(CountMessages("<warning> Zip entry '"), 3u);
  EXPECT_EQ(ReadText(outside / "victim.txt"), "keep");
  EXPECT_EQ(ListFiles(outside), (std::vector<std::string>{"victim.txt"}));
  // Files of the archive replace the links that stood in their place.
  EXPECT_FALSE(std::filesystem::is_symlink(mTemp / "gedcom.ged"));
  EXPECT_EQ(ReadText(mTemp / "gedcom.ged"), "0 TRLR\n");
  EXPECT_EQ(ReadText(mTemp / "photo.jpg"), "jpeg");

  // Removing the folder (here by its path, as the cleaning pass does once the extractor is
  // gone) removes the link, never what it points to.
  EXPECT_TRUE(KLibGedzExtractor::RemoveExtractDir(extractor.GetExtractDir(), Sink()));
  EXPECT_EQ(mMessages.back(), "[ Deleting temp directory === ]");
  EXPECT_FALSE(std::filesystem::exists(mTemp));
  EXPECT_EQ(ReadText(outside / "victim.txt"), "keep");
}

TEST_F(KLibGedzExtractorTest, ATempFolderThatIsALinkReceivesNothing) {
  const std::filesystem::path outside = mRoot / "outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "kept.txt") << "keep";
  std::filesystem::create_directory_symlink(outside, mTemp);
  const std::string archive = WriteArchive("Family.gdz", {{"gedcom.ged", "0 TRLR\n"}, {"a.txt", "a"}});
  KLibGedzExtractor extractor(Sink());
  EXPECT_EQ(Extract(extractor, archive), 2);
  EXPECT_EQ(CountMessages("<warning> Zip entry '"), 2u);
  EXPECT_EQ(mMessages.back(), "<fatal error> No gedcom.ged found in extracted directory !");
  EXPECT_EQ(ListFiles(outside), (std::vector<std::string>{"kept.txt"}));
  EXPECT_FALSE(extractor.RemoveExtractDir());
  EXPECT_TRUE(std::filesystem::exists(outside / "kept.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(mTemp));
  EXPECT_TRUE(KLibGedzExtractor::RemoveExtractDir("", Sink()));
}

TEST_F(KLibGedzExtractorTest, MissingGedcomFileAndUnreadableArchives) {
  // The GEDCOM file under another name or in a sub-folder is not taken.
  const std::string misplaced = WriteArchive("Family.gdz", {{"family.ged", "0 TRLR\n"}, {"sub/gedcom.ged", "0 TRLR\n"}});
  KLibGedzExtractor first(Sink());
  EXPECT_EQ(Extract(first, misplaced), 2);
  EXPECT_EQ(mMessages.back(), "<fatal error> No gedcom.ged found in extracted directory !");
  EXPECT_TRUE(first.GetGedcomPath().empty());
  EXPECT_TRUE(std::filesystem::exists(mTemp / "sub" / "gedcom.ged"));

  // An empty archive goes straight to the finish; a "gedcom.ged" left by an earlier extraction
  // is then read.
  // (libzip writes no file for an archive without entries: the end record alone is one.)
  const std::string empty = (mRoot / "Empty.gdz").string();
  std::ofstream(empty, std::ios::binary) << std::string("PK\x05\x06", 4) << std::string(18, '\0');
  KLibGedzExtractor second(Sink());
  ASSERT_EQ(second.OpenArchive(empty, mPackage.string()), 3);
  EXPECT_FALSE(second.ExtractEntry());
  EXPECT_EQ(second.Finish(), 2);
  std::ofstream(mTemp / "gedcom.ged") << "0 TRLR\n";
  KLibGedzExtractor third(Sink());
  EXPECT_EQ(Extract(third, empty), 3);

  // Not a zip archive, or no file at all.
  mMessages.clear();
  const std::filesystem::path text = mRoot / "Plain.gdz";
  std::ofstream(text) << "0 HEAD\n0 TRLR\n";
  for (const std::filesystem::path& path : {text, mRoot / "Missing.gdz"}) {
    KLibGedzExtractor extractor(Sink());
    EXPECT_EQ(extractor.OpenArchive(path.string(), mPackage.string()), 2);
    EXPECT_FALSE(extractor.IsArchiveOpen());
    EXPECT_FALSE(extractor.ExtractEntry());
    EXPECT_EQ(mMessages.back(), "<fatal error> Could not open zip file");
  }
}

TEST_F(KLibGedzExtractorTest, CorruptEntryIsReportedAndLeavesNoFile) {
  const std::string data(5000, 'q');
  const std::string path = (mRoot / "Family.gdz").string();
  {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    zip_file_add(archive, "gedcom.ged", zip_source_buffer(archive, "0 TRLR\n", 7, 0), 0);
    const zip_int64_t index = zip_file_add(archive, "photo.jpg", zip_source_buffer(archive, data.data(), data.size(), 0), 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    ASSERT_EQ(zip_close(archive), 0);
  }
  std::string bytes = ReadText(path);
  const size_t at = bytes.find(data);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 4000] = 'x';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  KLibGedzExtractor extractor(Sink());
  ASSERT_EQ(Extract(extractor, path), 3);
  EXPECT_EQ(CountMessages("<warning> Zip entry 'photo.jpg' not extracted : entry cannot be read"), 1u);
  EXPECT_FALSE(std::filesystem::exists(mTemp / "photo.jpg"));
  EXPECT_TRUE(std::filesystem::exists(mTemp / "gedcom.ged"));
}

// An entry that expands far beyond its compressed size (a "zip bomb") stops the extraction
// once it is past the free size, before the chunk that crosses the bound is written; a small
// file that compresses as well passes. The stop is fatal: nothing more is read, the extraction
// folder is removed.
TEST_F(KLibGedzExtractorTest, AnEntryExpandingBeyondTheRatioStopsTheExtraction) {
  KLibGedzLimits limits;
  limits.ratioFreeBytes = 64 * 1024;
  const std::string archive = WriteArchive("Family.gdz", {{"gedcom.ged", "0 HEAD\n0 TRLR\n"},
                                                         {"blank.bmp", std::string(60000, '\0')},
                                                         {"bomb.bin", std::string(4000000, '\0')},
                                                         {"after.txt", "after"}});
  KLibGedzExtractor extractor(Sink(), limits);
  EXPECT_EQ(Extract(extractor, archive), 2);
  EXPECT_EQ(extractor.GetStop(), EKLibGedzStop::kRatio);
  EXPECT_EQ(CountMessages("<fatal error> Zip entry 'bomb.bin' expands beyond 200 times its compressed size"), 1u);
  EXPECT_EQ(extractor.GetEntryIndex(), 3u) << "no entry is read after the stop";
  // The small file and the bomb's chunks below the bound: far from the 4 MB it states.
  EXPECT_GE(extractor.GetBytesWritten(), 60000u + 14u);
  EXPECT_LE(extractor.GetBytesWritten(), 60000u + 14u + 200u * 4000000u / 1000u);
  EXPECT_FALSE(std::filesystem::exists(mTemp));
  EXPECT_FALSE(extractor.IsArchiveOpen());
}

// The total counts the bytes written: the entry that would cross it is not written, and the
// extraction stops there.
TEST_F(KLibGedzExtractorTest, AnArchiveExpandingBeyondTheTotalStopsTheExtraction) {
  KLibGedzLimits limits;
  limits.maxTotalBytes = 10000;
  const std::string archive = WriteArchive("Family.gdz", {{"gedcom.ged", "0 HEAD\n0 TRLR\n"},
                                                         {"a.jpg", Noise(6000), false, true},
                                                         {"b.jpg", Noise(6000), false, true}});
  KLibGedzExtractor extractor(Sink(), limits);
  EXPECT_EQ(Extract(extractor, archive), 2);
  EXPECT_EQ(extractor.GetStop(), EKLibGedzStop::kTotalSize);
  EXPECT_EQ(CountMessages("<fatal error> The GEDZ archive expands beyond 10000 bytes"), 1u);
  EXPECT_EQ(extractor.GetBytesWritten(), 6000u + 14u);
  EXPECT_FALSE(std::filesystem::exists(mTemp));
}

// The free space of the folder is asked before anything is written: too little, and the
// archive is not extracted at all; enough, or a folder whose free space cannot be told, and
// it is.
TEST_F(KLibGedzExtractorTest, TheFreeSpaceOfTheFolderIsCheckedFirst) {
  const std::string archive =
      WriteArchive("Family.gdz", {{"gedcom.ged", "0 HEAD\n0 TRLR\n"}, {"a.jpg", Noise(6000), false, true}});
  struct Case {
    bool known;
    uint64_t available;
    int answer;
  };
  for (const Case& c : {Case{true, 6013, 2}, Case{true, 6014, 3}, Case{false, 0, 3}}) {
    SCOPED_TRACE(std::to_string(c.available));
    mMessages.clear();
    KLibGedzLimits limits;
    std::string asked;
    limits.freeSpace = [&](const std::string& folder, uint64_t& freeBytes) {
      asked = folder;
      freeBytes = c.available;
      return c.known;
    };
    KLibGedzExtractor extractor(Sink(), limits);
    ASSERT_EQ(Extract(extractor, archive), c.answer);
    EXPECT_EQ(asked, mTemp.string());
    if (c.answer == 2) {
      EXPECT_EQ(extractor.GetStop(), EKLibGedzStop::kDiskSpace);
      EXPECT_EQ(CountMessages("<fatal error> Not enough free disk space to extract the GEDZ archive into " +
                              mTemp.string() + " : 6014 bytes needed, 6013 available"),
                1u);
      EXPECT_EQ(extractor.GetBytesWritten(), 0u);
      EXPECT_FALSE(std::filesystem::exists(mTemp));
      EXPECT_FALSE(extractor.IsArchiveOpen());
    } else {
      EXPECT_EQ(extractor.GetStop(), EKLibGedzStop::kNone);
      EXPECT_EQ(ReadText(mTemp / "a.jpg"), Noise(6000));
    }
  }
}

// Sizes the archive states falsely let nothing more through: an entry stated smaller than it
// expands is cut at the stated size and left out; one whose compressed size is stated larger
// than the archive itself is still held to the ratio of the archive's real size.
TEST_F(KLibGedzExtractorTest, FalselyStatedSizesLetNothingMoreThrough) {
  KLibGedzLimits limits;
  limits.ratioFreeBytes = 64 * 1024;
  const std::string bomb(4000000, '\0');
  {
    const std::string archive = WriteArchive("Small.gdz", {{"gedcom.ged", "0 TRLR\n"}, {"bomb.bin", bomb}});
    StateFalsely(archive, "bomb.bin", 24, 1000);
    KLibGedzExtractor extractor(Sink(), limits);
    EXPECT_EQ(Extract(extractor, archive), 3);
    EXPECT_EQ(CountMessages("<warning> Zip entry 'bomb.bin' not extracted : content longer than the archive states"), 1u);
    EXPECT_LE(extractor.GetBytesWritten(), 7u + 1000u);
    EXPECT_FALSE(std::filesystem::exists(mTemp / "bomb.bin"));
  }
  {
    mMessages.clear();
    const std::string archive = WriteArchive("Large.gdz", {{"gedcom.ged", "0 TRLR\n"}, {"bomb.bin", bomb}});
    const uint64_t archiveBytes = std::filesystem::file_size(archive);
    StateFalsely(archive, "bomb.bin", 20, 0x7fffffff);
    KLibGedzExtractor extractor(Sink(), limits);
    EXPECT_EQ(Extract(extractor, archive), 2);
    EXPECT_EQ(extractor.GetStop(), EKLibGedzStop::kRatio);
    EXPECT_LE(extractor.GetBytesWritten(), 7u + 200u * archiveBytes);
    EXPECT_FALSE(std::filesystem::exists(mTemp / "bomb.bin"));
  }
}
