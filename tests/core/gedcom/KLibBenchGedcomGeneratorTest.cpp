// The GEDCOM generator of the benchmarks: the shape of what it writes (records and their
// counts, pointers that resolve, family links that agree both ways, line lengths, CONC and
// CONT, UTF-8 text, the trailer) and its determinism.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../../bench/KLibBenchGedcomGenerator.h"
#include "session/KLibStringUTF8.h"

struct BenchGedcomTestLine {
  int level = 0;
  std::string xref, tag, value;
};

// Reads "level [@xref@] TAG [value]" (level 0 to 99 without leading zero, xref of letters and
// digits, tag of capitals, digits and "_"); false when the line has another form.
static bool BenchGedcomTestSplit(const std::string& raw, BenchGedcomTestLine& line) {
  auto isXrefChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  auto isTagChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
  size_t at = 0;
  while (at < raw.size() && at < 3 && std::isdigit(static_cast<unsigned char>(raw[at]))) ++at;
  if (at == 0 || at > 2 || (at == 2 && raw[0] == '0') || at >= raw.size() || raw[at] != ' ') return false;
  line.level = std::stoi(raw.substr(0, at));
  ++at;
  line.xref.clear();
  if (at < raw.size() && raw[at] == '@') {
    const size_t close = raw.find('@', at + 1);
    if (close == std::string::npos || close == at + 1) return false;
    for (size_t i = at + 1; i < close; ++i) {
      if (!isXrefChar(raw[i])) return false;
    }
    if (close + 1 >= raw.size() || raw[close + 1] != ' ') return false;
    line.xref = raw.substr(at, close + 1 - at);
    at = close + 2;
  }
  const size_t tagStart = at;
  while (at < raw.size() && isTagChar(raw[at])) ++at;
  if (at == tagStart) return false;
  line.tag = raw.substr(tagStart, at - tagStart);
  line.value.clear();
  if (at == raw.size()) return true;
  if (raw[at] != ' ') return false;
  line.value = raw.substr(at + 1);
  return true;
}

// Splits the file into lines; fails the test on any line that is not "level [@xref@] TAG [value]".
static std::vector<BenchGedcomTestLine> BenchGedcomTestParse(const std::string& text) {
  std::vector<BenchGedcomTestLine> lines;
  size_t start = 0;
  int previousLevel = -1;
  int textLevel = -1;  // level of the last line that is not a continuation
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    EXPECT_NE(end, std::string::npos) << "the last line has no line feed";
    const std::string raw = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    EXPECT_LE(raw.size(), KLibBenchGedcomGenerator::kMaxLineBytes) << raw;
    EXPECT_EQ(raw.find('\r'), std::string::npos);
    BenchGedcomTestLine line;
    if (!BenchGedcomTestSplit(raw, line)) {
      ADD_FAILURE() << "malformed line: " << raw;
      continue;
    }
    EXPECT_LE(line.level, previousLevel + 1) << raw;
    if (line.tag == "CONC" || line.tag == "CONT") {
      EXPECT_EQ(line.level, textLevel + 1) << "a continuation belongs to the line it continues: " << raw;
    } else {
      textLevel = line.level;
    }
    if (line.tag == "CONC") {
      EXPECT_FALSE(line.value.empty());
      EXPECT_NE(line.value.front(), ' ') << raw;
      EXPECT_NE(line.value.back(), ' ') << raw;
    }
    previousLevel = line.level;
    lines.push_back(line);
  }
  return lines;
}

TEST(KLibBenchGedcomGeneratorTest, WritesAWellFormedLineageLinkedFile) {
  for (const int persons : {1, 7, 500}) {
    SCOPED_TRACE(persons);
    KLibBenchGedcomGenerator generator(persons, 42);
    const std::string text = generator.Generate();
    const KLibBenchGedcomCounts& counts = generator.GetCounts();
    EXPECT_TRUE(IsValidUTF8(text));
    const std::vector<BenchGedcomTestLine> lines = BenchGedcomTestParse(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().tag, "HEAD");
    EXPECT_EQ(lines.back().level, 0);
    EXPECT_EQ(lines.back().tag, "TRLR");

    std::map<std::string, int> recordsByTag;
    std::map<std::string, std::string> recordTagOfXref;
    std::vector<std::pair<std::string, std::string>> pointers;  // (tag of the line, xref named)
    std::map<std::string, std::set<std::string>> famsOf, famcOf, spousesOf, childrenOf;
    std::string record;
    int citations = 0, conc = 0, cont = 0;
    for (const BenchGedcomTestLine& line : lines) {
      if (line.level == 0) {
        record = line.xref;
        ++recordsByTag[line.tag];
        if (!line.xref.empty()) {
          EXPECT_TRUE(recordTagOfXref.emplace(line.xref, line.tag).second) << line.xref;
        }
        continue;
      }
      if (line.tag == "CONC") ++conc;
      if (line.tag == "CONT") ++cont;
      if (line.tag == "CHAR") {
        EXPECT_EQ(line.value, "UTF-8");
      }
      if (line.tag == "SOUR" && line.level == 2) ++citations;
      if (line.value.size() > 2 && line.value.front() == '@' && line.value.back() == '@') {
        pointers.emplace_back(line.tag, line.value);
        if (line.tag == "FAMS") famsOf[record].insert(line.value);
        if (line.tag == "FAMC") famcOf[record].insert(line.value);
        if (line.tag == "HUSB" || line.tag == "WIFE") spousesOf[record].insert(line.value);
        if (line.tag == "CHIL") childrenOf[record].insert(line.value);
      }
    }
    EXPECT_EQ(recordsByTag["HEAD"], 1);
    EXPECT_EQ(recordsByTag["TRLR"], 1);
    EXPECT_EQ(recordsByTag["SUBM"], 1);
    EXPECT_EQ(recordsByTag["INDI"], persons);
    EXPECT_EQ(counts.persons, persons);
    EXPECT_EQ(recordsByTag["FAM"], counts.families);
    EXPECT_EQ(recordsByTag["SOUR"], counts.sources);
    EXPECT_EQ(recordsByTag["REPO"], counts.repositories);
    EXPECT_EQ(recordsByTag["NOTE"], counts.notes);
    EXPECT_EQ(citations, counts.citations);
    EXPECT_GT(counts.events, persons - 1);

    // Every pointer names a record of the kind its tag expects.
    const std::map<std::string, std::string> expected = {
        {"FAMS", "FAM"}, {"FAMC", "FAM"}, {"HUSB", "INDI"}, {"WIFE", "INDI"}, {"CHIL", "INDI"},
        {"SOUR", "SOUR"}, {"REPO", "REPO"}, {"NOTE", "NOTE"}, {"SUBM", "SUBM"}};
    for (const auto& [tag, xref] : pointers) {
      ASSERT_TRUE(recordTagOfXref.count(xref)) << tag << " " << xref;
      ASSERT_TRUE(expected.count(tag)) << tag;
      EXPECT_EQ(recordTagOfXref[xref], expected.at(tag)) << tag << " " << xref;
    }
    // Family links agree both ways.
    for (const auto& [person, families] : famsOf) {
      for (const std::string& family : families) EXPECT_TRUE(spousesOf[family].count(person)) << person << family;
    }
    for (const auto& [person, families] : famcOf) {
      for (const std::string& family : families) EXPECT_TRUE(childrenOf[family].count(person)) << person << family;
    }
    for (const auto& [family, children] : childrenOf) {
      for (const std::string& child : children) EXPECT_TRUE(famcOf[child].count(family)) << child << family;
    }
    if (persons >= 500) {
      EXPECT_GT(counts.families, persons / 5);
      EXPECT_GT(counts.citations, 0);
      EXPECT_GT(conc, 0);
      EXPECT_GT(cont, 0);
      // Several generations: some child of a family is a spouse of another.
      int parentsWhoAreChildren = 0;
      for (const auto& [person, families] : famsOf) parentsWhoAreChildren += famcOf.count(person) ? 1 : 0;
      EXPECT_GT(parentsWhoAreChildren, 10);
      EXPECT_NE(text.find("Дмитрий"), std::string::npos);
    }
  }
}

TEST(KLibBenchGedcomGeneratorTest, TheSameSeedGivesTheSameFile) {
  KLibBenchGedcomGenerator first(300, 7);
  const std::string text = first.Generate();
  EXPECT_EQ(first.Generate(), text);
  EXPECT_EQ(KLibBenchGedcomGenerator(300, 7).Generate(), text);
  EXPECT_NE(KLibBenchGedcomGenerator(300, 8).Generate(), text);

  KLibBenchGedcomGenerator empty(0, 7);
  const std::vector<BenchGedcomTestLine> lines = BenchGedcomTestParse(empty.Generate());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().tag, "TRLR");
  EXPECT_EQ(empty.GetCounts().persons, 0);
}
