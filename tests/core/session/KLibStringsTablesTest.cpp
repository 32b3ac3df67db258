// Checks the shipped strings tables: every file reads cleanly, both reference languages
// hold every key, and a key's printf placeholders agree in every language.

#include "session/KLibLocalisation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <cstring>
#include <set>
#include <sstream>

namespace {

const char* const kStringsTablesNames[] = {
    "KLibLocalizable",           "KLibLocalizableUIMain", "KLibLocalizableDashboard",     "KLibLocalizableFamilySearch",
    "KLibLocalizableDocs",       "KLibLocalizableListePerso", "KLibLocalizableRechercheLiens"};
const char* const kStringsTablesLanguages[] = {"en", "fr", "de", "es"};

std::filesystem::path StringsTablePath(const std::string& language, const std::string& table) {
  return std::filesystem::path(KELVORA_TEST_RESOURCES_DIR) / "Strings" / (language + ".lproj") / (table + ".strings");
}

std::string StringsTableRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The printf conversions of a text, in order: positional index, length modifier and
// conversion ("s", "d", "lld", "2$s", "*d" for a star width ...); "%%" is no conversion and
// a "%" that starts no valid conversion gives "?".
std::vector<std::string> StringsTablePlaceholders(const std::string& text) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<std::string> found;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
      i = j + 1;
      continue;
    }
    std::string conversion;
    size_t digits = j;
    while (digits < text.size() && isDigit(text[digits])) ++digits;
    if (digits > j && digits < text.size() && text[digits] == '$') {
      conversion = text.substr(j, digits - j + 1);
      j = digits + 1;
    }
    while (j < text.size() && std::strchr("-+ #0'", text[j]) != nullptr) ++j;
    if (j < text.size() && text[j] == '*') {
      conversion += "*";
      ++j;
    } else {
      while (j < text.size() && isDigit(text[j])) ++j;
    }
    if (j < text.size() && text[j] == '.') {
      ++j;
      if (j < text.size() && text[j] == '*') {
        conversion += ".*";
        ++j;
      } else {
        while (j < text.size() && isDigit(text[j])) ++j;
      }
    }
    for (const char* length : {"hh", "ll", "h", "l", "L", "q", "j", "z", "t"}) {
      if (text.compare(j, std::strlen(length), length) == 0) {
        conversion += length;
        j += std::strlen(length);
        break;
      }
    }
    if (j < text.size() && std::strchr("diouxXeEfFgGaAcspn@", text[j]) != nullptr) {
      found.push_back(conversion + text[j]);
      i = j + 1;
    } else {
      found.push_back("?");
      i = i + 1;
    }
  }
  return found;
}

// Reads one entry line strictly: white space, a quoted key (no backslash, no equals sign),
// "=", a quoted value (escapes kept raw), ";", white space. False for any other shape.
bool StringsTableReadEntry(const std::string& line, std::string& key, std::string& rawValue) {
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  auto expect = [&](char c) {
    if (i >= line.size() || line[i] != c) return false;
    ++i;
    return true;
  };
  skipSpaces();
  if (!expect('"')) return false;
  key.clear();
  while (i < line.size() && line[i] != '"') {
    if (line[i] == '\\' || line[i] == '=') return false;
    key += line[i++];
  }
  if (key.empty() || !expect('"')) return false;
  skipSpaces();
  if (!expect('=')) return false;
  skipSpaces();
  if (!expect('"')) return false;
  rawValue.clear();
  while (i < line.size() && line[i] != '"') {
    if (line[i] == '\\' && i + 1 < line.size()) rawValue += line[i++];
    rawValue += line[i++];
  }
  if (!expect('"')) return false;
  skipSpaces();
  if (!expect(';')) return false;
  skipSpaces();
  return i == line.size();
}

// One entry line of a strings table, strictly: "key" = "value"; with only the escapes
// \n, \t and \" in the value and no equals sign in it.
struct StringsTableFile {
  std::map<std::string, std::string> entries;  // key to value as the loader gives it
  std::vector<std::string> problems;
};

StringsTableFile StringsTableParse(const std::string& text) {
  StringsTableFile file;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": " + line;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    const std::string trimmed = line.substr(first);
    if (trimmed.rfind("//", 0) == 0) continue;
    if (trimmed.rfind("/*", 0) == 0) {
      // The loader knows no comments: one that spans lines would turn its inner lines into entries.
      if (trimmed.find("*/") == std::string::npos) file.problems.push_back("comment not closed on its line, " + where);
      continue;
    }
    std::string key, raw;
    if (!StringsTableReadEntry(line, key, raw)) {
      file.problems.push_back("not an entry, " + where);
      continue;
    }
    std::string value;
    bool badEscape = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\') {
        value += raw[i];
        continue;
      }
      const char next = raw[++i];
      if (next == 'n') value += '\n';
      else if (next == 't') value += '\t';
      else if (next == '"') value += '"';
      else badEscape = true;
    }
    if (badEscape) file.problems.push_back("escape other than \\n, \\t, \\\", " + where);
    if (raw.find('=') != std::string::npos) file.problems.push_back("equals sign in the value, " + where);
    if (!file.entries.emplace(key, value).second) file.problems.push_back("key given twice, " + where);
  }
  return file;
}

}  // namespace

TEST(KLibStringsTablesTest, PlaceholderReadingSeesEveryConversion) {
  using V = std::vector<std::string>;
  EXPECT_EQ(StringsTablePlaceholders("plain 100%% sure"), V{});
  EXPECT_EQ(StringsTablePlaceholders("%s has %d children"), (V{"s", "d"}));
  EXPECT_EQ(StringsTablePlaceholders("%2$s %1$s"), (V{"2$s", "1$s"}));
  EXPECT_EQ(StringsTablePlaceholders("%lld, %-5.2f, %*d, %@"), (V{"lld", "f", "*d", "@"}));
  EXPECT_EQ(StringsTablePlaceholders("10 % de"), (V{"d"}));  // a space flag and a conversion
  EXPECT_EQ(StringsTablePlaceholders("ends with %"), (V{"?"}));
  EXPECT_NE(StringsTablePlaceholders("%s %d"), StringsTablePlaceholders("%d %s"));
}

TEST(KLibStringsTablesTest, StrictReadingFindsMalformedLines) {
  const StringsTableFile file = StringsTableParse(
      "/* fine */\n\"ok\" = \"a\\nb\";\n\"noSemicolon\" = \"x\"\n\"bad\" = \"a\\\\b\";\n\"eq\" = \"a=b\";\n"
      "/* open\n\"ok\" = \"again\";\n");
  EXPECT_EQ(file.entries.at("ok"), "a\nb");
  EXPECT_EQ(file.problems.size(), 5u);
}

TEST(KLibStringsTablesTest, EveryTableExistsAndReadsCleanly) {
  for (const char* language : kStringsTablesLanguages) {
    for (const char* table : kStringsTablesNames) {
      const std::filesystem::path path = StringsTablePath(language, table);
      SCOPED_TRACE(path.string());
      ASSERT_TRUE(std::filesystem::is_regular_file(path));
      const std::string text = StringsTableRead(path);
      const StringsTableFile file = StringsTableParse(text);
      for (const std::string& problem : file.problems) ADD_FAILURE() << problem;

      // The core's loader reads each entry as the strict reading does.
      KLibLocalisation localisation;
      localisation.LoadStrings(text.c_str(), text.size(), KLibLocalisation::kTypeCommon);
      for (const auto& [key, value] : file.entries) EXPECT_EQ(localisation.GetLocalizedString(key), value) << key;
    }
  }
}

TEST(KLibStringsTablesTest, KeysAndPlaceholdersAgreeAcrossLanguages) {
  for (const char* table : kStringsTablesNames) {
    SCOPED_TRACE(table);
    std::map<std::string, StringsTableFile> files;
    for (const char* language : kStringsTablesLanguages) {
      files[language] = StringsTableParse(StringsTableRead(StringsTablePath(language, table)));
    }
    const auto& english = files["en"].entries;
    const auto& french = files["fr"].entries;
    for (const auto& [key, value] : english) {
      EXPECT_TRUE(french.count(key)) << "no French text for " << key;
    }
    for (const auto& [language, file] : files) {
      for (const auto& [key, value] : file.entries) {
        const auto reference = english.find(key);
        if (reference == english.end()) {
          ADD_FAILURE() << language << " has " << key << " that English lacks";
          continue;
        }
        EXPECT_EQ(StringsTablePlaceholders(value), StringsTablePlaceholders(reference->second))
            << language << " " << key << ": \"" << value << "\" against \"" << reference->second << "\"";
      }
    }
  }
}

TEST(KLibStringsTablesTest, NoKeyIsGivenTwiceInTheCommonTable) {
  // Every table but the documents one fills the common table, where the first text wins.
  for (const char* language : kStringsTablesLanguages) {
    std::map<std::string, std::string> owner;
    for (const char* table : kStringsTablesNames) {
      if (std::string(table) == "KLibLocalizableDocs") continue;
      for (const auto& [key, value] : StringsTableParse(StringsTableRead(StringsTablePath(language, table))).entries) {
        auto [it, inserted] = owner.emplace(key, table);
        if (!inserted) ADD_FAILURE() << language << ": " << key << " in " << it->second << " and " << table;
      }
    }
  }
}
