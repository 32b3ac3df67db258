#pragma once
// Helpers of the GEDCOM parser tests: GEDCOM bytes in a temporary file, the parser's messages
// caught through the logger's per-category file, and UTF-16 encoding of UTF-8 fixtures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "session/KLibLog.h"

// A temporary folder removed with the object.
class KLibGedcomTestDir {
 public:
  KLibGedcomTestDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvora_gedtest_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) mPath = pattern;
  }
  ~KLibGedcomTestDir() {
    std::error_code ignored;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
  }
  KLibGedcomTestDir(const KLibGedcomTestDir&) = delete;
  KLibGedcomTestDir& operator=(const KLibGedcomTestDir&) = delete;

  const std::string& Path() const { return mPath; }
  std::string File(const std::string& name) const { return mPath + "/" + name; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
    return path;
  }

 private:
  std::string mPath;
};

// A new family file "Family.kelvora" in the package folder "Family.kfm" of dir, opened on a
// new connection of session; package receives the folder. Null when it cannot be made.
inline std::unique_ptr<KLibDatabaseFiler> KLibGedcomTestPackageFile(const KLibGedcomTestDir& dir, KLibSession* session,
                                                                    std::string& package) {
  package = dir.File("Family.kfm");
  std::filesystem::create_directories(package);
  const std::string path = package + "/Family.kelvora";
  {
    KLibDatabaseFiler creator(session);
    if (!creator.CreateDBWithPath(path, package)) return nullptr;
    creator.CloseDatabase();
  }
  auto connection = std::make_unique<KLibDatabaseFiler>(session);
  if (!connection->OpenDatabase(path, package)) return nullptr;
  return connection;
}

// Catches the messages of the category "KLibGedcomParser" while it lives (for parsers without
// an import log of their own).
class KLibGedcomTestLog {
 public:
  KLibGedcomTestLog() {
    mFile = std::tmpfile();
    SetLogCategoryFile("KLibGedcomParser", mFile);
  }
  ~KLibGedcomTestLog() {
    RemoveLogCategoryFileEntries(mFile);
    std::fclose(mFile);
  }
  KLibGedcomTestLog(const KLibGedcomTestLog&) = delete;
  KLibGedcomTestLog& operator=(const KLibGedcomTestLog&) = delete;

  std::string Text() const {
    std::fflush(mFile);
    std::string text;
    std::rewind(mFile);
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, mFile)) > 0) text.append(buffer, count);
    std::fseek(mFile, 0, SEEK_END);
    return text;
  }
  int Count(const std::string& needle) const {
    const std::string text = Text();
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
  }
  bool Has(const std::string& needle) const { return Text().find(needle) != std::string::npos; }

 private:
  FILE* mFile = nullptr;
};

// UTF-8 (BMP only) to UTF-16 in the given byte order.
inline std::string KLibGedcomTestUtf16(const std::string& utf8, bool bigEndian) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c;
    int extra = 0;
    if (c >= 0xE0) {
      code = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      code = c & 0x1F;
      extra = 1;
    }
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += 1 + extra;
    const char high = static_cast<char>(code >> 8), low = static_cast<char>(code & 0xFF);
    if (bigEndian) {
      out += high;
      out += low;
    } else {
      out += low;
      out += high;
    }
  }
  return out;
}

// The lines of a whole text with the given end of line.
inline std::string KLibGedcomTestLines(const std::vector<std::string>& lines, const std::string& eol) {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

// Opens the parser's input and finds its byte-order mark and end of line, as the pre-parse
// pass does before its first line; false when the input cannot be opened.
inline bool KLibGedcomTestOpenInput(KLibGedcomParser& parser) {
  if (!parser.OpenInput()) return false;
  parser.DetectByteOrderMark();
  parser.DetectEndOfLine();
  return true;
}

// Runs the pre-parse steps of a parser as KLibImportGedcom::Preparse does.
inline EKLibGedcomStep KLibGedcomTestPreparse(KLibGedcomParser& parser) {
  parser.InitPreparse();
  EKLibGedcomStep answer;
  while ((answer = parser.PreparseStep()) == kGedcomStepGoOn) {
  }
  if (answer != kGedcomStepDone) return answer;
  return parser.EndPreparse();
}

// Runs the parse pass (after the pre-parse) to its end: the last ParseStep answer.
inline EKLibGedcomStep KLibGedcomTestParse(KLibGedcomParser& parser) {
  parser.StartParsing();
  EKLibGedcomStep answer;
  while ((answer = parser.ParseStep()) == kGedcomStepGoOn) {
  }
  return answer;
}
