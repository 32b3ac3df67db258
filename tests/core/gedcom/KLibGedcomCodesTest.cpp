// Conversions between GEDCOM words and the database codes, both directions, with their
// defaults, and the tag lists of the importer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomTagLabels.h"

// Entries of a sentinel-closed list, the sentinel left out.
inline std::vector<std::string> GedcomCodesTestEntries(const char* const* list) {
  std::vector<std::string> entries;
  for (; std::string(*list) != "END_ARRAY"; ++list) entries.push_back(*list);
  return entries;
}

TEST(KLibGedcomCodesTest, EventTagsReadAndWritten) {
  // Reading: the first type listed for a tag wins; unknown tags keep the caller's default 15.
  const std::vector<std::pair<std::string, int>> read = {
      {"BIRT", 4},  {"RESI", 30}, {"ADOP", 34}, {"MARR", 61}, {"MARRELI", 68}, {"EVEN", 15},
      {"FACT", 99}, {"EMPL", 36}, {"SEPA", 65}, {"DECO", 25}, {"TITL", 33},    {"_OTHU", 15},
      {"ADDR", 15}, {"birt", 15}, {"BIRT ", 15}, {"", 15}};
  for (const auto& [tag, type] : read) {
    int found = kEvtEVEN;
    // The tags that keep the value passed in are those the table does not hold.
    const bool known = !(tag == "_OTHU" || tag == "ADDR" || tag == "birt" || tag == "BIRT " || tag.empty());
    EXPECT_EQ(EventTypeFromGedcomTag(tag, found), known) << tag;
    EXPECT_EQ(found, type) << tag;
  }
  const std::vector<std::pair<int, std::string>> written = {
      {97, "RESI"}, {30, "EVEN"}, {64, "EVEN"}, {65, "EVEN"}, {69, "EVEN"}, {94, "EVEN"}, {66, "ADOP"},
      {68, "MARR"}, {61, "MARR"}, {36, "EVEN"}, {57, "EVEN"}, {4, "BIRT"},  {-1, "EVEN"}, {100, "EVEN"}};
  for (const auto& [type, tag] : written) EXPECT_EQ(GedcomTagOfEventType(type), tag) << type;
}

TEST(KLibGedcomCodesTest, EventTypeNamesReadAndWritten) {
  const std::vector<std::pair<std::string, int>> read = {
      {"Residence", 30},        {"residence", 15},   {"PACS", 69},     {"Other union", 69},
      {"Event after death", 38}, {"Post mortem", 38}, {"Adoption", 34}, {"Census", 7},
      {"Religious marriage", 68}, {"place of origin", 94}, {"", 15},    {"Unheard of", 15}};
  for (const auto& [name, type] : read) EXPECT_EQ(EventTypeFromEnglishName(name), type) << name;
  const std::vector<std::pair<int, std::string>> written = {
      {61, ""}, {57, ""}, {64, "Residence"}, {69, "Autre union officielle"}, {7, ""}, {0, "LDS Baptism"}, {53, ""}};
  for (const auto& [type, name] : written) EXPECT_EQ(EnglishNameOfEventType(type), name) << type;
}

TEST(KLibGedcomCodesTest, RolesReadAndWritten) {
  const std::vector<std::pair<std::string, int>> read = {
      {"Informant", 101}, {"Godparent", 104}, {"Godmother", 104}, {"Parrain", 104},  {"Marraine", 104},
      {"Witness", 106},   {"Témoin", 106},    {"Temoin", 107},    {"witness", 107},  {"Adopté", 119},
      {"Adopte", 119},    {"Housekeeper", 125}, {"Other", 107},   {"", 107},         {" Witness", 107},
      {"Bailiff", 109}};
  for (const auto& [text, role] : read) EXPECT_EQ(TypeLienIndiEventFromGedcom(text), role) << text;
  const std::vector<std::pair<int, std::string>> written = {
      {101, "Informant"}, {104, "Godfather"}, {106, "Witness"}, {107, "Other"}, {119, "Adopte"},
      {125, "Housekeeper"}, {100, "Other"},   {126, "Other"},   {65535, "Other"}, {0, "Other"}};
  for (const auto& [role, text] : written) EXPECT_EQ(GedcomFromTypeLienIndiEvent(role), text) << role;
  // Every role written reads back as itself.
  for (int role = 101; role <= 125; ++role)
    EXPECT_EQ(TypeLienIndiEventFromGedcom(GedcomFromTypeLienIndiEvent(role)), role) << role;
}

TEST(KLibGedcomCodesTest, PersonLinksReadAndWritten) {
  const std::vector<std::pair<std::string, int>> read = {
      {"Ancestor", 1}, {"Reconnu", 13}, {"Employer", 18}, {"Brother/sister in law", 3},
      {"", 15},        {"friend", 15},  {"Nobody", 15}};
  for (const auto& [text, type] : read) EXPECT_EQ(TypeLienIndiIndiFromGedcom(text), type) << text;
  const std::vector<std::pair<int, std::string>> written = {
      {0, "Other"}, {1, "Ancestor"}, {15, "Other"}, {18, "Employer"}, {19, "Other"}, {-3, "Other"}};
  for (const auto& [type, text] : written) EXPECT_EQ(GedcomFromTypeLienIndiIndi(type), text) << type;
  for (int type = 1; type <= 18; ++type)
    EXPECT_EQ(TypeLienIndiIndiFromGedcom(GedcomFromTypeLienIndiIndi(type)), type) << type;
}

TEST(KLibGedcomCodesTest, FiliationsAndUnionTypes) {
  const std::vector<std::pair<std::string, int>> filiations = {
      {"LEGITIMATE_CHILD", 0}, {"ADOPTED_CHILD", 5}, {"STILLBORN_CHILD", 7}, {"RELATIONSHIP_UNKNOW", 8},
      {"RELATIONSHIP_UNKNOWN", 8}, {"legitimate_child", 8}, {"", 8}};
  for (const auto& [word, code] : filiations) EXPECT_EQ(FiliationFromGedcom(word), code) << word;
  EXPECT_EQ(GedcomFromFiliation(8), "RELATIONSHIP_UNKNOW");
  EXPECT_EQ(GedcomFromFiliation(9), "RELATIONSHIP_UNKNOW");
  EXPECT_EQ(GedcomFromFiliation(-1), "RELATIONSHIP_UNKNOW");
  EXPECT_EQ(GedcomFromFiliation(3), "LEGITIMIZED_CHILD");
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(FiliationFromGedcom(GedcomFromFiliation(code)), code) << code;

  const std::vector<std::pair<std::string, int>> unions = {
      {"MARRIED", 0}, {"COMMON_LAW", 4}, {"PACS", 4}, {"UNKNOWN", 6}, {"OTHER", 7},
      {"married", 6}, {"", 6},           {"COHABITATION", 5}};
  for (const auto& [word, code] : unions) EXPECT_EQ(TypeUnionFromGedcom(word), code) << word;
  const std::vector<std::pair<int, std::string>> written = {
      {0, "MARRIED"}, {4, "COMMON_LAW"}, {6, "UNKNOWN"}, {7, "OTHER"}, {8, "UNKNOWN"}, {-1, "UNKNOWN"}};
  for (const auto& [code, word] : written) EXPECT_EQ(GedcomFromTypeUnion(code), word) << code;
  for (int code = 0; code <= 7; ++code) EXPECT_EQ(TypeUnionFromGedcom(GedcomFromTypeUnion(code)), code) << code;
}

TEST(KLibGedcomCodesTest, NameTypesCompareAccentFreeUpperCase) {
  const std::vector<std::pair<std::string, int>> read = {
      {"AKA", 0},         {"aka", 0},        {"Birth", 1},  {"immigrant", 2}, {"MAIDEN", 3},
      {"maiden name", 3}, {"Maiden Name", 3}, {"married", 4}, {"Márried", 4},  {"", 5},
      {" AKA", 5},        {"MAIDEN  NAME", 5}, {"Nickname", 5}, {"USER_DEFINED", 5}};
  for (const auto& [text, code] : read) EXPECT_EQ(AlternateNameTypeFromGedcom(text), code) << text;
  const std::vector<std::pair<int, std::string>> written = {
      {0, "AKA"}, {3, "MAIDEN"}, {4, "MARRIED"}, {5, "USER_DEFINED"}, {6, "USER_DEFINED"}, {-1, "USER_DEFINED"}};
  for (const auto& [code, word] : written) EXPECT_EQ(GedcomFromAlternateNameType(code), word) << code;
}

TEST(KLibGedcomCodesTest, SourceTypesAndMedia) {
  const std::vector<std::pair<std::string, int>> types = {
      {"Deed", 0},    {"Vital Record", 0}, {"Family Bible", 1}, {"Gedcom File", 11}, {"Book", 10},
      {"Publishing", 10}, {"Census", 8},   {"deed", 11},        {"", 11},            {"Other", 11}};
  for (const auto& [text, code] : types) EXPECT_EQ(TypeSourceFromGedcom(text), code) << text;
  const std::vector<std::pair<std::string, int>> media = {
      {"Numerisation", 0}, {"Internet", 1}, {"Microfilm", 2}, {"Original", 3}, {"Copy", 4},
      {"Other", 5},        {"Photo", 5},    {"microfilm", 5}, {"", 5}};
  for (const auto& [text, code] : media) EXPECT_EQ(NatureActeFromGedcom(text), code) << text;
}

TEST(KLibGedcomCodesTest, TagListsHoldTheirTagsOnce) {
  const std::vector<std::string> unionTags = GedcomCodesTestEntries(kGedcomUnionEventTags);
  const std::vector<std::string> individualTags = GedcomCodesTestEntries(kGedcomIndividualEventTags);
  const std::vector<std::string> knownTags = GedcomCodesTestEntries(kGedcomKnownTags);
  EXPECT_EQ(unionTags.size(), 16u);
  EXPECT_EQ(individualTags.size(), 48u);
  EXPECT_EQ(knownTags.size(), 105u);
  for (const auto* entries : {&unionTags, &individualTags, &knownTags})
    EXPECT_EQ(std::set<std::string>(entries->begin(), entries->end()).size(), entries->size());
  EXPECT_EQ(unionTags.front(), "DIV");
  EXPECT_EQ(unionTags.back(), "_OTHU");
  EXPECT_EQ(individualTags.back(), "SSN");
  EXPECT_EQ(knownTags.back(), "_ETI");
  EXPECT_EQ(std::string(kGedcomEndArray), "END_ARRAY");
}

TEST(KLibGedcomCodesTest, TagListMembershipIsExact) {
  struct Case {
    const char* tag;
    bool inUnion, inIndividual, inKnown;
  };
  const Case cases[] = {
      {"RESI", true, false, false},    {"MARRELI", true, false, false}, {"_OTHU", true, false, false},
      {"ADOP", true, true, false},     {"EVEN", true, true, false},     {"OCCU", false, true, true},
      {"PAGE", false, true, true},     {"TITL", false, true, true},     {"BIRT", false, true, false},
      {"_ETI", false, false, true},    {"PHRASE", false, false, true},  {"END_ARRAY", false, false, false},
      {"birt", false, false, false},   {"BIR", false, false, false},    {"BIRTH", false, false, false},
      {"", false, false, false},       {"_MILT", false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsTagInList(c.tag, kGedcomUnionEventTags), c.inUnion) << c.tag;
    EXPECT_EQ(IsTagInList(c.tag, kGedcomIndividualEventTags), c.inIndividual) << c.tag;
    EXPECT_EQ(IsTagInList(c.tag, kGedcomKnownTags), c.inKnown) << c.tag;
  }
}

TEST(KLibGedcomCodesTest, TagListMembershipAgreesWithAScanOfEachList) {
  // Every tag of every list, and near misses of them, against a plain scan of each list.
  const std::vector<const char* const*> lists = {kGedcomUnionEventTags, kGedcomIndividualEventTags, kGedcomKnownTags};
  std::vector<std::string> tags = {"", "END_ARRAY", "_", "RESI ", " RESI", "Resi", "XYZ"};
  for (const char* const* list : lists) {
    for (const std::string& tag : GedcomCodesTestEntries(list)) {
      tags.push_back(tag);
      tags.push_back(tag + "X");
      tags.push_back(tag.substr(0, tag.size() - 1));
      std::string lower = tag;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      tags.push_back(lower);
    }
  }
  for (const char* const* list : lists) {
    const std::vector<std::string> entries = GedcomCodesTestEntries(list);
    for (const std::string& tag : tags)
      EXPECT_EQ(IsTagInList(tag, list), std::find(entries.begin(), entries.end(), tag) != entries.end()) << tag;
  }
}

TEST(KLibGedcomCodesTest, EveryEventTagOfTheListsReadsAsAType) {
  // The INDI and FAM handlers convert every tag of their lists; only EVEN and _OTHU fall to 15.
  for (const char* const* list : {kGedcomIndividualEventTags, kGedcomUnionEventTags}) {
    for (const std::string& tag : GedcomCodesTestEntries(list)) {
      int type = -1;
      const bool known = EventTypeFromGedcomTag(tag, type);
      EXPECT_EQ(known, tag != "_OTHU") << tag;
      if (tag == "EVEN") {
        EXPECT_EQ(type, 15);
      }
    }
  }
}

TEST(KLibGedcomCodesTest, EveryEventTypeWrittenAsTheTablesSay) {
  // Tag and TYPE name written for each type 0-99; types absent here are written "EVEN" with no
  // TYPE name.
  const std::map<int, std::pair<std::string, std::string>> table = {
      {0, {"BAPL", "LDS Baptism"}}, {1, {"BAPM", ""}}, {2, {"BARM", ""}}, {3, {"BASM", ""}}, {4, {"BIRT", ""}},
      {5, {"BLES", ""}}, {6, {"BURI", ""}}, {7, {"CENS", ""}}, {8, {"CHR", ""}}, {9, {"CHRA", ""}},
      {10, {"CONF", ""}}, {11, {"CONL", "LDS Confirmation"}}, {12, {"DEAT", ""}}, {13, {"EMIG", ""}},
      {14, {"ENDL", "LDS Endowment"}}, {16, {"GRAD", ""}}, {17, {"IMMI", ""}}, {18, {"NATU", ""}},
      {19, {"ORDN", ""}}, {20, {"PROB", ""}}, {21, {"RETI", ""}}, {22, {"SLGC", "LDS Sealing child"}},
      {23, {"OCCU", "Occupation"}}, {24, {"EVEN", "Acquisition"}}, {25, {"EVEN", "Honors"}},
      {26, {"EVEN", "Alive"}}, {27, {"EVEN", "Military service"}}, {28, {"EVEN", "Property sale"}},
      {29, {"EVEN", "Travel"}}, {30, {"EVEN", "Residence"}}, {31, {"WILL", ""}}, {32, {"FCOM", ""}},
      {33, {"EVEN", "Title"}}, {34, {"ADOP", ""}}, {35, {"CREM", ""}}, {38, {"EVEN", "Post mortem"}},
      {39, {"EVEN", "Family meeting"}}, {40, {"EVEN", "Notarial act"}}, {41, {"EVEN", "Succession"}},
      {54, {"DIV", ""}}, {55, {"DIVF", ""}}, {56, {"ENGA", ""}}, {58, {"MARB", ""}}, {59, {"MARC", ""}},
      {60, {"MARL", ""}}, {61, {"MARR", ""}}, {62, {"MARS", ""}}, {63, {"SLGS", "LDS Sealing spouse"}},
      {64, {"EVEN", "Residence"}}, {65, {"EVEN", "Separation"}}, {66, {"ADOP", "Adoption"}}, {67, {"ANUL", ""}},
      {68, {"MARR", "Religious marriage"}}, {69, {"EVEN", "Autre union officielle"}},
      {70, {"EVEN", "Family notarial act"}}, {86, {"CAST", ""}}, {87, {"DSCR", ""}}, {88, {"EDUC", ""}},
      {89, {"HEAL", ""}}, {90, {"IDNO", ""}}, {91, {"NAMR", ""}}, {92, {"NATI", ""}}, {93, {"PAGE", ""}},
      {94, {"EVEN", "place of origin"}}, {95, {"PROP", ""}}, {96, {"RELI", ""}}, {97, {"RESI", ""}},
      {98, {"SSN", ""}}, {99, {"FACT", ""}}};
  for (int type = 0; type <= 99; ++type) {
    const auto found = table.find(type);
    const std::string tag = found != table.end() ? found->second.first : "EVEN";
    const std::string name = found != table.end() ? found->second.second : "";
    EXPECT_EQ(GedcomTagOfEventType(type), tag) << type;
    EXPECT_EQ(EnglishNameOfEventType(type), name) << type;
  }
}
