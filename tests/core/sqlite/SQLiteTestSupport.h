#pragma once
// Helpers of the SQLite wrapper tests: a scratch folder removed at the end, the capture of one
// log category through its category file, and the statements a connection runs.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "session/KLibLog.h"

class SQLiteTestTempDir {
 public:
  SQLiteTestTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-sqlite-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) mPath = pattern;
  }
  ~SQLiteTestTempDir() {
    std::error_code error;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, error);
  }
  SQLiteTestTempDir(const SQLiteTestTempDir&) = delete;
  SQLiteTestTempDir& operator=(const SQLiteTestTempDir&) = delete;

  std::string File(const std::string& name) const { return (std::filesystem::path(mPath) / name).string(); }
  const std::string& Path() const { return mPath; }

 private:
  std::string mPath;
};

// Registers a file for one log category while alive; Text() closes it and answers its content.
class SQLiteTestLogCapture {
 public:
  SQLiteTestLogCapture(const SQLiteTestTempDir& dir, const std::string& category)
      : mCategory(category), mPath(dir.File(category + ".log")) {
    mFile = std::fopen(mPath.c_str(), "w");
    SetLogCategoryFile(mCategory, mFile);
  }
  ~SQLiteTestLogCapture() { Stop(); }
  SQLiteTestLogCapture(const SQLiteTestLogCapture&) = delete;
  SQLiteTestLogCapture& operator=(const SQLiteTestLogCapture&) = delete;

  std::string Text() {
    Stop();
    std::ifstream in(mPath);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

 private:
  void Stop() {
    if (mFile == nullptr) return;
    RemoveLogCategoryFile(mCategory);
    std::fclose(mFile);
    mFile = nullptr;
  }

  std::string mCategory;
  std::string mPath;
  FILE* mFile = nullptr;
};

// The statements a connection starts while the object lives, each by its own SQL text
// (parameters unexpanded); the statements that triggers run are left out.
class SQLiteTestStatements {
 public:
  explicit SQLiteTestStatements(sqlite3* handle) : mHandle(handle) {
    sqlite3_trace_v2(mHandle, SQLITE_TRACE_STMT, &Record, this);
  }
  ~SQLiteTestStatements() { sqlite3_trace_v2(mHandle, 0, nullptr, nullptr); }
  SQLiteTestStatements(const SQLiteTestStatements&) = delete;
  SQLiteTestStatements& operator=(const SQLiteTestStatements&) = delete;

  const std::vector<std::string>& Texts() const { return mTexts; }
  // The number of statements whose text begins with prefix.
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(mTexts.begin(), mTexts.end(),
                                          [&](const std::string& text) { return text.rfind(prefix, 0) == 0; }));
  }
  void Clear() { mTexts.clear(); }

 private:
  static int Record(unsigned, void* context, void* statement, void* text) {
    if (std::strncmp(static_cast<const char*>(text), "--", 2) == 0) return 0;
    static_cast<SQLiteTestStatements*>(context)->mTexts.emplace_back(
        sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
  }

  sqlite3* mHandle;
  std::vector<std::string> mTexts;
};
