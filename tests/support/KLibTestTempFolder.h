#pragma once
// A test fixture owning a private temporary folder, removed after each test, with small helpers
// to write and read whole files in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class KLibTempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
  }

  // The path of a name inside the temporary folder.
  std::string P(const std::string& relative) const { return mRoot + "/" + relative; }

  static void Write(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }

  std::string mRoot;
};
