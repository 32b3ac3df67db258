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
