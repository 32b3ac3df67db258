#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFilerPackageTest : public DatabaseFilerTestBase {
 protected:
  void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(KLibDatabaseFilerPackageTest, FileKindsFromTheirSignatures) {
  const struct {
    const char* name;
    std::string bytes;
    bool kelvoraPC;
    bool sqlite;
  } cases[] = {
      {"pc.bin", std::string("KELVORA\0rest", 12), true, false},
      {"pc7.bin", "KELVORA", false, false},
      {"pcnozero.bin", "KELVORAX", false, false},
      {"cafe.bin", std::string("\xC0\xDE\xCA\xFE\x01\x02\x03\x04", 8), true, false},
      {"cafeshort.bin", std::string("\xC0\xDE\xCA\xFE", 4), false, false},
      {"sqlite.bin", std::string("SQLite format 3\0more", 20), false, true},
      {"sqlitenozero.bin", "SQLite format 3X", false, false},
      {"empty.bin", "", false, false},
  };
  for (const auto& c : cases) {
    WriteBytes(mDir.File(c.name), c.bytes);
    EXPECT_EQ(KLibDatabaseFiler::IsKelvoraPCFile(mDir.File(c.name)), c.kelvoraPC) << c.name;
    EXPECT_EQ(KLibDatabaseFiler::IsSQLiteFile(mDir.File(c.name)), c.sqlite) << c.name;
  }
  EXPECT_FALSE(KLibDatabaseFiler::IsSQLiteFile(mDir.File("missing.bin")));
  EXPECT_FALSE(KLibDatabaseFiler::IsKelvoraPCFile(mDir.File("missing.bin")));

  const std::string database = mDir.File("real.sqlite");
  DatabaseFilerTestWriteFamilyFile(database, 1, "GUID-KIND");
  EXPECT_TRUE(KLibDatabaseFiler::IsSQLiteFile(database));
}

TEST_F(KLibDatabaseFilerPackageTest, CopyPackageNamesTheDatabaseAfterTheDestination) {
  const std::string source = mDir.File("Source.kfm/whatever.kelvora");
  std::filesystem::create_directories(mDir.File("Source.kfm"));
  DatabaseFilerTestWriteFamilyFile(source, 2610, "GUID-PACKAGE");
  WriteBytes(mDir.File("Source.kfm/Media/photo.jpg"), "jpeg bytes");
  WriteBytes(mDir.File("Source.kfm/Media/sub/doc.pdf"), "pdf bytes");
  KLibDatabaseFiler connection(Session());
  ASSERT_TRUE(connection.OpenDatabase(source, mDir.File("Source.kfm")));

  const std::string destination = mDir.File("out/Copy.kfm");
  EXPECT_TRUE(connection.CopyPackage(destination, nullptr));
  EXPECT_TRUE(KLibDatabaseFiler::IsSQLiteFile(mDir.File("out/Copy.kfm/Copy.kelvora")));
  EXPECT_EQ(ReadBytes(mDir.File("out/Copy.kfm/Media/photo.jpg")), "jpeg bytes");
  EXPECT_EQ(ReadBytes(mDir.File("out/Copy.kfm/Media/sub/doc.pdf")), "pdf bytes");
  connection.CloseDatabase();

  KLibDatabaseFiler copy(Session());
  ASSERT_TRUE(copy.OpenDatabase(mDir.File("out/Copy.kfm/Copy.kelvora"), destination));
  EXPECT_EQ(copy.GetUUIDFile(), "GUID-PACKAGE");
  copy.CloseDatabase();
}

TEST_F(KLibDatabaseFilerPackageTest, CopyPackageWithoutMediaMakesAnEmptyMediaFolder) {
  const std::string source = mDir.File("Bare.kfm/Bare.kelvora");
  std::filesystem::create_directories(mDir.File("Bare.kfm"));
  DatabaseFilerTestWriteFamilyFile(source, 2610, "GUID-PACKAGE-BARE");
  KLibDatabaseFiler connection(Session());
  ASSERT_TRUE(connection.OpenDatabase(source, source));
  EXPECT_TRUE(connection.CopyPackage(mDir.File("Other.kfm"), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(mDir.File("Other.kfm/Media")));
  EXPECT_TRUE(std::filesystem::is_empty(mDir.File("Other.kfm/Media")));
  EXPECT_TRUE(KLibDatabaseFiler::IsSQLiteFile(mDir.File("Other.kfm/Other.kelvora")));
  connection.CloseDatabase();
}

TEST_F(KLibDatabaseFilerPackageTest, ClearSqlCacheAndInterruptKeepTheConnectionUsable) {
  const std::string source = mDir.File("cache.kelvora");
  DatabaseFilerTestWriteFamilyFile(source, 2610, "GUID-PACKAGE-CACHE");
  KLibDatabaseFiler connection(Session());
  ASSERT_TRUE(connection.OpenDatabase(source, source));
  connection.ClearSqlCache();
  EXPECT_EQ(QueryInt(connection, "PRAGMA cache_size"), 2000);
  connection.Interrupt();  // nothing running: the next statement runs normally
  EXPECT_EQ(QueryText(connection, "SELECT GUID FROM Preferences"), "GUID-PACKAGE-CACHE");
  connection.CloseDatabase();
}
