// The zip reading layer: entries as stored (raw names, stated sizes, folders), chunked reads,
// and the reads that must fail (a refusing sink, corrupt data, data that disagree with the
// size the archive states). The archives are written here with libzip.

#include <gtest/gtest.h>

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KLibZipArchive.h"

struct ZipArchiveTestEntry {
  std::string name;
  std::string data;
  bool folder = false;
};

class KLibZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = std::filesystem::temp_directory_path() /
              ("klib_zip_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override { std::filesystem::remove_all(mFolder); }

  // Writes the entries, stored without compression so that the tests can patch the bytes.
  std::string Write(const std::string& fileName, const std::vector<ZipArchiveTestEntry>& entries) {
    const std::string path = (mFolder / fileName).string();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    if (archive == nullptr) return path;
    for (const ZipArchiveTestEntry& entry : entries) {
      if (entry.folder) {
        EXPECT_GE(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_GUESS), 0);
        continue;
      }
      zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
      const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
      EXPECT_GE(index, 0);
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::filesystem::path mFolder;
};

TEST_F(KLibZipArchiveTest, EntriesAsStored) {
  const std::string path = Write("a.zip", {{"gedcom.ged", "0 HEAD\n", false},
                                           {"media/", "", true},
                                           {"media\\photo.jpg", std::string(300, 'x'), false},
                                           {"m\xE9" "dia.txt", "cp1252", false}});
  KLibZipArchive archive(path);
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_EQ(archive.GetNbEntries(), 0u);
  EXPECT_TRUE(archive.GetEntry(0).IsNull());
  ASSERT_TRUE(archive.Open());
  EXPECT_TRUE(archive.Open());
  ASSERT_EQ(archive.GetNbEntries(), 4u);

  const KLibZipEntry ged = archive.GetEntry(0);
  EXPECT_EQ(ged.GetName(), "gedcom.ged");
  EXPECT_EQ(ged.GetSize(), 7u);
  EXPECT_TRUE(ged.IsFile());
  const KLibZipEntry folder = archive.GetEntry(1);
  EXPECT_EQ(folder.GetName(), "media/");
  EXPECT_TRUE(folder.IsDirectory());
  EXPECT_FALSE(folder.IsFile());
  // Backslashes are not separators for the layer; the name keeps its bytes.
  EXPECT_FALSE(archive.GetEntry(2).IsDirectory());
  EXPECT_EQ(archive.GetEntry(2).GetName(), "media\\photo.jpg");
  EXPECT_EQ(archive.GetEntry(3).GetName(), "m\xE9" "dia.txt");
  EXPECT_EQ(archive.GetEntry(3).GetIndex(), 3u);
  EXPECT_TRUE(archive.GetEntry(4).IsNull());
  EXPECT_FALSE(archive.GetEntry(4).IsFile());
  EXPECT_TRUE(archive.Close());
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_TRUE(archive.Close());
}

TEST_F(KLibZipArchiveTest, ReadsInChunksAndStopsWhenTheSinkRefuses) {
  std::string data;
  for (int i = 0; i < 100; ++i) data += static_cast<char>('a' + i % 26);
  const std::string path = Write("a.zip", {{"data.bin", data, false}, {"empty.txt", "", false}});
  KLibZipArchive archive(path);
  ASSERT_TRUE(archive.Open());

  std::string copy;
  std::vector<size_t> sizes;
  const auto sink = [&](const char* bytes, size_t length) {
    copy.append(bytes, length);
    sizes.push_back(length);
    return true;
  };
  EXPECT_EQ(archive.ReadEntry(archive.GetEntry(0), sink, 30), EKLibZipReadResult::kOk);
  EXPECT_EQ(copy, data);
  EXPECT_EQ(sizes, (std::vector<size_t>{30, 30, 30, 10}));

  sizes.clear();
  copy.clear();
  EXPECT_EQ(archive.ReadEntry(archive.GetEntry(1), sink, 30), EKLibZipReadResult::kOk);
  EXPECT_TRUE(sizes.empty());

  int calls = 0;
  EXPECT_EQ(archive.ReadEntry(archive.GetEntry(0), [&](const char*, size_t) { return ++calls < 2; }, 30),
            EKLibZipReadResult::kSinkFailed);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(archive.ReadEntry(KLibZipEntry(), sink, 30), EKLibZipReadResult::kNotOpen);
  EXPECT_EQ(archive.ReadEntry(KLibZipEntry(7, "data.bin", 100), sink, 30), EKLibZipReadResult::kNotOpen);
  EXPECT_TRUE(archive.Close());
  EXPECT_EQ(archive.ReadEntry(KLibZipEntry(0, "data.bin", 100), sink, 30), EKLibZipReadResult::kNotOpen);
}

TEST_F(KLibZipArchiveTest, NotAnArchive) {
  const std::string path = (mFolder / "text.gdz").string();
  WriteBytes(path, "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n");
  KLibZipArchive archive(path);
  EXPECT_FALSE(archive.Open());
  EXPECT_FALSE(archive.GetLastError().empty());
  EXPECT_FALSE(archive.IsOpen());
  KLibZipArchive missing((mFolder / "missing.zip").string());
  EXPECT_FALSE(missing.Open());
}

// Offset of the uncompressed-size field of the only central directory header.
static size_t ZipArchiveTestCentralSizeOffset(const std::string& bytes) {
  const size_t header = bytes.find(std::string("PK\x01\x02", 4));
  EXPECT_NE(header, std::string::npos);
  return header + 24;
}

TEST_F(KLibZipArchiveTest, DataThatDisagreeWithTheArchiveAreReported) {
  const std::string data(1000, 'z');
  const std::string path = Write("a.zip", {{"data.bin", data, false}});
  const std::string original = ReadBytes(path);

  struct Case {
    const char* what;
    uint32_t statedSize;
    EKLibZipReadResult expected;
  };
  // Stated smaller: the layer stops at the stated size. Stated larger: libzip finds the data
  // short of it and reports a read error.
  for (const Case& c : {Case{"stated smaller", 400, EKLibZipReadResult::kTooLong},
                        Case{"stated larger", 5000, EKLibZipReadResult::kReadFailed}}) {
    SCOPED_TRACE(c.what);
    std::string bytes = original;
    const size_t offset = ZipArchiveTestCentralSizeOffset(bytes);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((c.statedSize >> (8 * i)) & 0xFF);
    WriteBytes(path, bytes);
    KLibZipArchive archive(path);
    ASSERT_TRUE(archive.Open());
    ASSERT_EQ(archive.GetEntry(0).GetSize(), c.statedSize);
    uint64_t received = 0;
    const EKLibZipReadResult result = archive.ReadEntry(
        archive.GetEntry(0), [&](const char*, size_t length) { received += length; return true; }, 256);
    EXPECT_EQ(result, c.expected);
    EXPECT_LE(received, c.statedSize);
  }

  // A corrupt byte of the stored data: the CRC check fails at the end of the read.
  std::string bytes = original;
  const size_t dataStart = bytes.find(data);
  ASSERT_NE(dataStart, std::string::npos);
  bytes[dataStart + 500] = 'y';
  WriteBytes(path, bytes);
  KLibZipArchive archive(path);
  ASSERT_TRUE(archive.Open());
  EXPECT_EQ(archive.ReadEntry(archive.GetEntry(0), [](const char*, size_t) { return true; }, 256),
            EKLibZipReadResult::kReadFailed);
  EXPECT_FALSE(archive.GetLastError().empty());
}
