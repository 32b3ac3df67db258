#pragma once
// A historical facts database created from the shipped script in a private temporary folder.

#include "KLibTestSession.h"
#include "history/KLibHistoryDatabase.h"
#include "sqlite/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class KLibHistoryTestFolder {
 public:
  KLibHistoryTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-history-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    if (made != nullptr) mPath = made;
  }
  ~KLibHistoryTestFolder() {
    std::error_code error;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, error);
  }
  KLibHistoryTestFolder(const KLibHistoryTestFolder&) = delete;
  KLibHistoryTestFolder& operator=(const KLibHistoryTestFolder&) = delete;

  const std::string& Path() const { return mPath; }
  std::string File() const { return mPath + "/Histoire.sqlite"; }

 private:
  std::string mPath;
};

class KLibHistoryTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(mFolder.Path().empty());
    mDatabase = std::make_unique<KLibHistoryDatabase>(mSession.GetSession());
    ASSERT_TRUE(mDatabase->Init(mFolder.Path(), "fr"));
    ASSERT_TRUE(mDatabase->IsOpen());
  }

  // The first column of the first row of a query, as text ("<null>" for NULL, "<none>" when
  // there is no row).
  std::string QueryText(const std::string& sql) {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql(sql);
    if (!statement.FetchRow()) return "<none>";
    if (statement.GetColumnType(0) == SQLITE_NULL) return "<null>";
    return statement.GetColumnString(0);
  }
  int QueryInt(const std::string& sql) {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql(sql);
    return statement.FetchRow() ? statement.GetColumnInt(0) : -1;
  }

  KLibTestSession mSession{"fr"};
  KLibHistoryTestFolder mFolder;
  std::unique_ptr<KLibHistoryDatabase> mDatabase;
};
