// Checks the shipped strings tables: every file reads cleanly, both reference languages
// hold every key, a key's printf placeholders agree in every language, and every key that
// the core sources look up has its English and French texts in the table it is read from.

#include "session/KLibLocalisation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// ---- Keys written in the core sources ----

// A localisation key written as a string literal in a source file: the literal's text, whether
// it is the first argument of a documents-table lookup (a call whose name holds "Doc"), and
// whether it is only the fixed part of a key completed at run time (it holds a printf
// conversion or ends with "_").
struct StringsTableSourceKey {
  std::string key;
  bool documents = false;
  bool pattern = false;
};

// The "KVLOC_" string literals of a C++ text, comments left out. Raw strings are skipped.
std::vector<StringsTableSourceKey> StringsTableScanSource(const std::string& text) {
  auto isKey = [](const std::string& literal) {
    if (literal.rfind("KVLOC_", 0) != 0) return false;
    for (const char c : literal)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '%') return false;
    return true;
  };
  // The name of the call whose argument list is open at the end of the code read so far.
  auto openCall = [](const std::string& code) {
    size_t end = code.find_last_not_of(" \t\r\n");
    if (end == std::string::npos || code[end] != '(') return std::string();
    end = code.find_last_not_of(" \t\r\n", end - 1);
    if (end == std::string::npos) return std::string();
    size_t start = end + 1;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(code[start - 1])) || code[start - 1] == '_')) --start;
    return code.substr(start, end + 1 - start);
  };
  std::vector<StringsTableSourceKey> keys;
  std::string code;  // the text read so far, comments and literals left out
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) break;
      code += ' ';
      i = end + 2;
      continue;
    }
    if (c == '"' && i > 0 && text[i - 1] == 'R') {
      // R"delimiter( ... )delimiter"
      const size_t open = text.find('(', i);
      if (open == std::string::npos) break;
      const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
      const size_t end = text.find(close, open);
      if (end == std::string::npos) break;
      code += "\"\"";
      i = end + close.size();
      continue;
    }
    // A digit separator (1'000) is no character literal.
    if (c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]))) {
      code += c;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::string literal;
      size_t j = i + 1;
      while (j < n && text[j] != c && text[j] != '\n') {
        if (text[j] == '\\' && j + 1 < n) literal += text[j++];
        literal += text[j++];
      }
      if (c == '"' && isKey(literal)) {
        StringsTableSourceKey found;
        found.key = literal;
        found.documents = openCall(code).find("Doc") != std::string::npos;
        found.pattern = literal.find('%') != std::string::npos || literal.back() == '_';
        keys.push_back(found);
      }
      code += c;
      code += c;
      i = j + 1;
      continue;
    }
    code += c;
    ++i;
  }
  return keys;
}

// Event type codes that have a name; the codes between the named ranges (42 to 53, 71 to 85)
// and 37 name no event and are never offered, so they have no text.
std::vector<std::string> StringsTableEventTypeKeys() {
  std::vector<std::string> keys;
  for (int code = 0; code < 100; ++code) {
    const bool named = (code <= 41 && code != 37) || (code >= 54 && code <= 70) || code >= 86;
    if (!named) continue;
    keys.push_back("KVLOC_EVENT_TYPE_" + std::to_string(code));
    keys.push_back("KVLOC_EVENT_TYPE_" + std::to_string(code) + "_CAP");
  }
  return keys;
}

std::vector<std::string> StringsTableRoleLabelKeys() {
  std::vector<std::string> keys;
  for (const char* suffix : {"DECLARANT", "OFFCIV", "OFFRELIG", "PARRAIN", "PRESENT", "TEMOIN", "AUTRE", "NOTAIRE",
                             "CITE_ACTE", "HERITIER", "TESTATEUR", "JUMEAU", "PARTICIPANT", "ORGANISATEUR", "VENDEUR",
                             "ACHETEUR", "ADOPTANT", "ADOPTE", "CHEF_FAMILLE", "PERE", "MERE", "CONJOINT", "ENFANT",
                             "DOMESTIQUE"}) {
    keys.push_back(std::string("KVLOC_LIEN_TYPE_") + suffix + "_MASC");
    keys.push_back(std::string("KVLOC_LIEN_TYPE_") + suffix + "_FEM");
  }
  return keys;
}

std::vector<std::string> StringsTableRoleMenuKeys() {
  std::vector<std::string> keys;
  for (const char* suffix : {"DECLARANT", "OFF_ETAT_CIVIL", "OFFICIANTRELIGIEUX", "PARRAIN_MARRAINE", "PRESENT",
                             "TEMOIN", "AUTRE", "NOTAIRE", "CITE_ACTE", "HERITIER", "TESTATEUR", "JUMEAU",
                             "PARTICIPANT", "ORGANISATEUR", "VENDEUR", "ACHETEUR", "ADOPTANT", "ADOPTE",
                             "CHEF_FAMILLE", "PERE", "MERE", "CONJOINT", "ENFANT", "DOMESTIQUE"}) {
    keys.push_back(std::string("KVLOC_EVT_MENU_ROLE_") + suffix);
  }
  return keys;
}

// The keys that a source file completes at run time, by file name and fixed part: every key
// the code can build from that part (the value sets are those of the code that builds them).
struct StringsTableKeyPattern {
  const char* file;
  const char* pattern;
  std::vector<std::string> (*keys)();
};

const StringsTableKeyPattern kStringsTableKeyPatterns[] = {
    {"KLibEvenementTypes.cpp", "KVLOC_EVENT_TYPE_%d", StringsTableEventTypeKeys},
    {"KLibLienIndividuEvenement.cpp", "KVLOC_LIEN_TYPE_", StringsTableRoleLabelKeys},
    {"KLibLienIndividuEvenement.cpp", "KVLOC_EVT_MENU_ROLE_", StringsTableRoleMenuKeys},
};

// The entries of one language: the common table (every table but the documents one) and the
// documents table.
struct StringsTableLanguage {
  std::map<std::string, std::string> common;
  std::map<std::string, std::string> documents;
};

StringsTableLanguage StringsTableReadLanguage(const std::string& language) {
  StringsTableLanguage tables;
  for (const char* table : kStringsTablesNames) {
    const bool documents = std::string(table) == "KLibLocalizableDocs";
    for (const auto& [key, value] : StringsTableParse(StringsTableRead(StringsTablePath(language, table))).entries)
      (documents ? tables.documents : tables.common).emplace(key, value);
  }
  return tables;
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

TEST(KLibStringsTablesTest, SourceScanFindsKeyLiteralsOutsideComments) {
  const std::vector<StringsTableSourceKey> keys = StringsTableScanSource(
      "// \"KVLOC_IN_LINE_COMMENT\"\n"
      "/* \"KVLOC_IN_BLOCK_COMMENT\" */ int x = 1'000;\n"
      "a = s->GetLocalizedString(\"KVLOC_COMMON\"); b = s->GetLocalizedDocString( \"KVLOC_DOC\" );\n"
      "c = Fmt(\"KVLOC_TYPE_%d\", n) + std::string(\"KVLOC_PREFIX_\") + \"not KVLOC_X\" + '\"';\n"
      "d = R\"(\"KVLOC_RAW\")\" + \"KVLOC_AFTER_ESCAPE \\\" \" + \"KVLOC_LAST\";\n");
  std::vector<std::string> seen;
  for (const StringsTableSourceKey& key : keys)
    seen.push_back(key.key + (key.documents ? " doc" : "") + (key.pattern ? " pattern" : ""));
  EXPECT_EQ(seen, (std::vector<std::string>{"KVLOC_COMMON", "KVLOC_DOC doc", "KVLOC_TYPE_%d pattern",
                                            "KVLOC_PREFIX_ pattern", "KVLOC_LAST"}));
}

TEST(KLibStringsTablesTest, EveryKeyTheCoreUsesHasEnglishAndFrenchTexts) {
  const std::filesystem::path core = std::filesystem::path(KELVORA_TEST_SOURCE_DIR) / "core";
  ASSERT_TRUE(std::filesystem::is_directory(core)) << core;
  const StringsTableLanguage english = StringsTableReadLanguage("en");
  const StringsTableLanguage french = StringsTableReadLanguage("fr");

  auto check = [&](const std::string& key, bool documents, const std::string& where) {
    const char* table = documents ? "documents" : "common";
    if (!(documents ? english.documents : english.common).count(key))
      ADD_FAILURE() << "no English text in the " << table << " table for " << key << " (" << where << ")";
    if (!(documents ? french.documents : french.common).count(key))
      ADD_FAILURE() << "no French text in the " << table << " table for " << key << " (" << where << ")";
  };

  size_t literals = 0;
  std::set<std::string> patternsSeen;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(core)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string file = entry.path().filename().string();
    for (const StringsTableSourceKey& found : StringsTableScanSource(StringsTableRead(entry.path()))) {
      ++literals;
      if (!found.pattern) {
        check(found.key, found.documents, file);
        continue;
      }
      const StringsTableKeyPattern* known = nullptr;
      for (const StringsTableKeyPattern& pattern : kStringsTableKeyPatterns)
        if (file == pattern.file && found.key == pattern.pattern) known = &pattern;
      if (known == nullptr) {
        ADD_FAILURE() << file << " builds keys from \"" << found.key
                      << "\": list the keys it can build in kStringsTableKeyPatterns";
        continue;
      }
      patternsSeen.insert(std::string(known->file) + " " + known->pattern);
      for (const std::string& key : known->keys()) check(key, found.documents, file + ", " + found.key);
    }
  }
  EXPECT_GT(literals, 100u) << "the scan of " << core << " found almost no keys";
  for (const StringsTableKeyPattern& pattern : kStringsTableKeyPatterns)
    EXPECT_TRUE(patternsSeen.count(std::string(pattern.file) + " " + pattern.pattern))
        << pattern.file << " no longer builds keys from " << pattern.pattern;
}
