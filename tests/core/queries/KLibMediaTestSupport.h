#pragma once
// Helpers of the media tests: a family database in memory set up as the file of a family
// package in a private temporary folder (so that media files have their "Media" folder), rows
// of the owner tables, media rows and media links written straight in SQL, and small files.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "KLibEvenementTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibSQLText.h"

class KLibMediaFileTest : public KLibEvenementFileTest {
 protected:
  void SetUp() override {
    KLibEvenementFileTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-media-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    mRoot = std::filesystem::canonical(pattern).string();
    mPackage = mRoot + "/Famille.kfm";
    std::filesystem::create_directories(mPackage);
    std::filesystem::create_directories(mRoot + "/outside");
    // The connection now stands for the family file of the package.
    Db()->EndInit(mPackage + "/Famille.kelvora");
  }
  void TearDown() override {
    KLibEvenementFileTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
  }

  std::string MediaFolder() { return Db()->GetMediasDirPathInPackage(); }
  // A path in the temporary folder (outside the package unless the path says otherwise).
  std::string P(const std::string& relative) const { return mRoot + "/" + relative; }

  static void Write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  static bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
  }
  // A PNG file of that size (signature and header chunk only).
  static void WritePng(const std::string& path, int width, int height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\x00\x00\x00\x0d", 4) + "IHDR";
    for (int value : {width, height})
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    bytes += std::string("\x08\x02\x00\x00\x00", 5) + std::string(4, '\0');
    Write(path, bytes);
  }

  // A JPEG file of that size (frame header only), followed by the payload.
  static void WriteJpeg(const std::string& path, int width, int height, const std::string& payload = "") {
    std::string bytes("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    bytes += static_cast<char>((height >> 8) & 0xFF);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>((width >> 8) & 0xFF);
    bytes += static_cast<char>(width & 0xFF);
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    bytes += payload + std::string("\xFF\xD9", 2);
    Write(path, bytes);
  }
  // Width and height written in the frame header of JPEG bytes; (0, 0) when there is none.
  static std::pair<int, int> JpegSize(const std::string& bytes) {
    if (bytes.size() < 11 || static_cast<unsigned char>(bytes[3]) != 0xC0) return {0, 0};
    auto at = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    return {at(9) * 256 + at(10), at(7) * 256 + at(8)};
  }

  // A row of a table with its default values.
  int AddRow(const std::string& table) {
    Exec("INSERT INTO " + table + " DEFAULT VALUES");
    return LastId();
  }
  // A media row (no file).
  int AddMedia(const std::string& fileName, bool isPrivate = false, double dateTri = 0.0) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Medias ( FileName, FileNameUCD, Private, DateTri, DateCreation, DateModification ) "
                  "VALUES ( ?, upper( ? ), ?, ?, datetime('now'), datetime('now') )");
    statement.BindString(1, fileName);
    statement.BindString(2, fileName);
    statement.BindInt(3, isPrivate ? 1 : 0);
    statement.BindDouble(4, dateTri);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A link row of a link table.
  int AddLink(const std::string& table, const std::string& ownerColumn, int media, int owner, int ordre = 0,
              bool principal = false, const std::string& dateCreation = "2020-01-01 00:00:00") {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO " + table + " ( XrefMedia, " + ownerColumn +
                  ", Ordre, MediaPrincipal, DateCreation, DateModification ) VALUES ( ?, ?, ?, ?, ?, ? )");
    statement.BindInt(1, media);
    statement.BindInt(2, owner);
    statement.BindInt(3, ordre);
    statement.BindInt(4, principal ? 1 : 0);
    statement.BindString(5, dateCreation);
    statement.BindString(6, dateCreation);
    statement.ExecuteAndFinalize();
    return LastId();
  }

  std::string mRoot;
  std::string mPackage;
};
