// Event type codes: ranges and sharing, main-event preferences, GEDCOM tags and English names,
// research-state codes, listing priorities (also as SQL functions) and type names.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibEvenementFields.h"
#include "database/KLibEvenementTypes.h"
#include "session/KLibPrefsKeys.h"

TEST(KLibEvenementTypesTest, RangesAndSharing) {
  struct Case {
    int type;
    bool individual, unionEvent, fact, partageable;
  };
  const std::vector<Case> cases = {
      {0, true, false, false, true},    {4, true, false, false, false},  {8, true, false, false, false},
      {12, true, false, false, false},  {6, true, false, false, false},  {15, true, false, false, true},
      {41, true, false, false, true},   {52, true, false, false, true},  {53, false, false, false, false},
      {54, false, true, false, false},  {61, false, true, false, false}, {64, false, true, false, true},
      {65, false, true, false, false},  {83, false, true, false, false}, {84, false, false, false, false},
      {85, false, false, false, false}, {86, false, false, true, false}, {99, false, false, true, false}};
  for (const Case& c : cases) {
    const auto type = static_cast<EKLibTypeEvenements>(c.type);
    EXPECT_EQ(KLibEvenementFields::IsIndividualEvent(type), c.individual) << c.type;
    EXPECT_EQ(KLibEvenementFields::IsUnionEvent(type), c.unionEvent) << c.type;
    EXPECT_EQ(KLibEvenementFields::IsFact(type), c.fact) << c.type;
    EXPECT_EQ(KLibEvenementFields::IsPartageable(type), c.partageable) << c.type;
  }
  for (int type : {4, 8, 12, 6, 59, 61, 68, 69})
    EXPECT_FALSE(KLibEvenementFields::IsPartageableType(static_cast<EKLibTypeEvenements>(type))) << type;
  for (int type : {0, 15, 54, 64, 86})
    EXPECT_TRUE(KLibEvenementFields::IsPartageableType(static_cast<EKLibTypeEvenements>(type))) << type;
}

TEST(KLibEvenementTypesTest, GroupsHoldTheirCodesInOrder) {
  EXPECT_EQ(EventTypesMain(), (std::vector<int>{4, 8, 12, 6, 59, 61, 68, 69}));
  EXPECT_EQ(EventTypesOrderedUnion(), (std::vector<int>{56, 59, 61, 68, 65, 67, 54}));
  EXPECT_EQ(EventTypesEndOfLife(), (std::vector<int>{12, 6, 38, 35, 41}));
  EXPECT_EQ(EventTypesLDS(), (std::vector<int>{0, 11, 14, 22, 63}));
  EXPECT_TRUE(IsEventTypeInGroup(EventTypesDeaths(), 6));
  EXPECT_FALSE(IsEventTypeInGroup(EventTypesBirths(), 12));
}

TEST(KLibEvenementTypesTest, MainEventTypesFromValues) {
  EXPECT_EQ(TypeMainNaissanceFromPref(1), 8);
  EXPECT_EQ(TypeMainNaissanceFromPref(2), 4);
  EXPECT_TRUE(IsTypeMainNaissancePref(8));
  EXPECT_FALSE(IsTypeMainNaissancePref(4));
  EXPECT_EQ(TypeMainDecesFromPref(1), 6);
  EXPECT_EQ(TypeMainDecesFromPref(0), 12);
  EXPECT_TRUE(IsTypeMainDecesPref(6));
  const std::vector<std::pair<int, int>> unions = {{0, 61}, {1, 68}, {2, 59}, {3, 69}, {4, 61}, {-1, 61}};
  for (const auto& [value, type] : unions) EXPECT_EQ(TypeMainUnionFromPref(value), type) << value;
  const std::vector<std::pair<int, int>> back = {{68, 1}, {59, 2}, {69, 3}, {61, 0}, {4, 0}};
  for (const auto& [type, value] : back) EXPECT_EQ(PrefFromTypeMainUnion(type), value) << type;
}

TEST(KLibEvenementTypesTest, GedcomTagsAndEnglishNames) {
  EXPECT_EQ(GedcomTagOfEventType(4), "BIRT");
  EXPECT_EQ(GedcomTagOfEventType(24), "EVEN");
  EXPECT_EQ(GedcomTagOfEventType(68), "MARR");
  EXPECT_EQ(GedcomTagOfEventType(99), "FACT");
  EXPECT_EQ(GedcomTagOfEventType(53), "EVEN");
  const std::vector<std::pair<std::string, int>> tags = {
      {"RESI", 30}, {"ADOP", 34}, {"MARR", 61}, {"EVEN", 15}, {"MARRELI", 68}, {"SEPA", 65}, {"ACQU", 24},
      {"CHR", 8},   {"SSN", 98}};
  for (const auto& [tag, code] : tags) {
    int type = -1;
    EXPECT_TRUE(EventTypeFromGedcomTag(tag, type)) << tag;
    EXPECT_EQ(type, code) << tag;
  }
  int type = -1;
  EXPECT_FALSE(EventTypeFromGedcomTag("XYZ", type));

  EXPECT_EQ(EnglishNameOfEventType(0), "LDS Baptism");
  EXPECT_EQ(EnglishNameOfEventType(4), "");
  EXPECT_EQ(EnglishNameOfEventType(69), "Autre union officielle");
  const std::vector<std::pair<std::string, int>> names = {
      {"Other union", 69}, {"PACS", 69}, {"Autre union officielle", 69}, {"Post mortem", 38},
      {"Event after death", 38}, {"Census", 7}, {"Occupation", 23}, {"Adoption", 34}, {"Residence", 30},
      {"Something else", 15}, {"", 15}};
  for (const auto& [name, code] : names) EXPECT_EQ(EventTypeFromEnglishName(name), code) << name;

  EXPECT_EQ(TypeFaitFromTag("OCCU"), 99);
  EXPECT_EQ(TypeFaitFromTag("PLAC"), 94);
  EXPECT_EQ(TypeFaitFromTag("RESI"), 97);
  EXPECT_EQ(TypeFaitFromTag("CAST"), 86);
}

TEST(KLibEvenementTypesTest, ResearchStateConversions) {
  const std::vector<std::pair<int, int>> forward = {{0, 2}, {1, 1}, {2, 0}, {3, 6}, {4, 3}, {-1, 3}};
  for (const auto& [state, code] : forward) EXPECT_EQ(ConvertRechercheActe(state), code) << state;
  const std::vector<std::pair<int, int>> backward = {{0, 2}, {1, 1}, {2, 0}, {6, 3}, {3, 5}, {7, 5}};
  for (const auto& [code, state] : backward) EXPECT_EQ(ConvertRechercheActeInverse(code), state) << code;
}

TEST(KLibEvenementTypesTest, Priorities) {
  const std::vector<std::pair<int, int>> priorities = {
      {0, 110},  {1, 120},  {4, 10},   {5, 150},   {6, 60},   {8, 20},    {9, 125},  {12, 50},  {15, 1000},
      {23, 410}, {24, 100}, {34, 90},  {35, 200},  {36, 0},   {38, 0},    {41, 0},   {52, 0},   {53, 900},
      {54, 1300}, {57, 10000}, {61, 30}, {64, 1310}, {65, 1340}, {68, 40}, {69, 0},   {84, 9000}, {85, 0},
      {97, 0},   {-1, 0}};
  for (const auto& [type, priority] : priorities) EXPECT_EQ(EventTypePriority(type), priority) << type;
  const std::vector<std::pair<int, int>> groups = {{1, 1}, {4, 1}, {8, 1},  {61, 2}, {68, 2},
                                                   {6, 3}, {12, 3}, {0, 4}, {59, 4}, {69, 4}};
  for (const auto& [type, group] : groups) EXPECT_EQ(EventTypeMajorGroupPriority(type), group) << type;
}

class KLibEvenementTypesFileTest : public KLibEvenementFileTest {};

TEST_F(KLibEvenementTypesFileTest, PrioritiesAsSqlFunctions) {
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_PRIORITY( 4 )"), 10);
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_PRIORITY( '61' )"), 30);
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_PRIORITY( NULL )"), 110);
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_PRIORITY( 4, 8 )"), 0);
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_PRIORITY()"), 0);
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_MAJOR_GROUP_PRIORITY( 1 )"), 1);
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_MAJOR_GROUP_PRIORITY( 0 )"), 4);
  EXPECT_EQ(Int("SELECT _EVENT_TYPE_MAJOR_GROUP_PRIORITY( 12, 1 )"), 0);

  // Events sorted by type through the functions: birth, marriage, death, burial, then others.
  const int person = AddPerson();
  for (EKLibTypeEvenements type : {kEvtBURI, kEvtEVEN, kEvtDEAT, kEvtBIRT}) AddEvent(person, type, "");
  const int couple = AddUnion(person, 0);
  AddEvent(couple, kEvtMARR, "");
  SQLiteStatement statement(Db());
  statement.Sql(
      "SELECT EventType, _EVENT_TYPE_PRIORITY( EventType ) AS EventTypePriority FROM Evenements ORDER BY "
      "EventTypePriority");
  std::vector<int> types;
  while (statement.FetchRow()) types.push_back(statement.GetColumnInt(0));
  EXPECT_EQ(types, (std::vector<int>{4, 61, 12, 6, 15}));
}

TEST_F(KLibEvenementTypesFileTest, MainEventTypesFromPreferences) {
  EXPECT_EQ(KLibEvenementFields::GetTypeMainNaissance(Session()), 4);
  EXPECT_EQ(KLibEvenementFields::GetTypeMainUnion(Session()), 61);
  Prefs()->SetPreferenceInt(1, kPrefsDefaultEventNaissance);
  Prefs()->SetPreferenceInt(1, kPrefsDefaultEventDeces);
  Prefs()->SetPreferenceInt(3, kPrefsDefaultEventUnion);
  EXPECT_EQ(KLibEvenementFields::GetTypeMainNaissance(Session()), 8);
  EXPECT_EQ(KLibEvenementFields::GetTypeMainDeces(Session()), 6);
  EXPECT_EQ(KLibEvenementFields::GetTypeMainUnion(Session()), 69);
  Prefs()->SetPreferenceInt(4, kPrefsDefaultEventUnion);
  EXPECT_EQ(KLibEvenementFields::GetTypeMainUnion(Session()), 61);
}

TEST_F(KLibEvenementTypesFileTest, TypeNamesFromTheLocalisation) {
  EXPECT_EQ(StrTypeEvenement(Session(), 4, true), Loc("KVLOC_EVENT_TYPE_4_CAP"));
  EXPECT_EQ(StrTypeEvenement(Session(), 61, false), Loc("KVLOC_EVENT_TYPE_61"));
  EXPECT_EQ(StrTypeEvenement(Session(), 0, false), Loc("KVLOC_EVENT_TYPE_0"));
  EXPECT_EQ(StrTypeEvenement(Session(), 99, true), Loc("KVLOC_EVENT_TYPE_99_CAP"));
  EXPECT_EQ(StrTypeEvenement(Session(), 100, false), "");
  EXPECT_EQ(StrTypeEvenement(Session(), -1, true), "");
}
