#pragma once
// Shared fixture of the preferences tests: a private temporary folder holding the preferences
// file, a localisation object with the interface language, and a raw SQLite connection to look
// at the file from outside.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KLibTestTempFolder.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"

class KLibPrefsTestBase : public KLibTempFolderTest {
 protected:
  void SetUp() override {
    KLibTempFolderTest::SetUp();
    mFolder = mRoot;
    mPath = mFolder + "/prefsLib.sqlite";
  }

  // A localisation object whose common table holds the given entries ("key" = "value"; lines).
  static std::unique_ptr<KLibLocalisation> MakeLocalisation(const std::string& language,
                                                            const std::string& moreLines = std::string()) {
    auto localisation = std::make_unique<KLibLocalisation>();
    const std::string text = "\"KVLOC_LANG_APP\" = \"" + language + "\";\n" + moreLines;
    localisation->LoadStrings(text.c_str(), text.size(), KLibLocalisation::kTypeCommon);
    return localisation;
  }

  // Runs a query on a separate connection and returns the first column of every row.
  std::vector<std::string> Query(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(mPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      rows.push_back(text != nullptr ? reinterpret_cast<const char*>(text) : "<NULL>");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
  }

  // Runs SQL on a separate connection (to change the file behind the object's back).
  void Execute(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  int Count(const std::string& where) const {
    const auto rows = Query("SELECT count(*) FROM Preferences WHERE " + where);
    return rows.empty() ? -1 : std::stoi(rows[0]);
  }

  std::string mFolder;
  std::string mPath;
};

// The same, with a French preferences object open on the file and its defaults written.
class KLibPrefsOpenTestBase : public KLibPrefsTestBase {
 protected:
  void SetUp() override {
    KLibPrefsTestBase::SetUp();
    mLocalisation = MakeLocalisation("fr");
    mPrefs = std::make_unique<KLibPrefsApp>(mLocalisation.get());
    mPrefs->Open(mPath, "");
    mPrefs->GetPreference(kPrefsOrdreDates, "");
  }
  void TearDown() override {
    mPrefs.reset();
    KLibPrefsTestBase::TearDown();
  }

  std::unique_ptr<KLibLocalisation> mLocalisation;
  std::unique_ptr<KLibPrefsApp> mPrefs;
};
