#include "database/KLibEvenementTypes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "session/KLibLog.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

KLIB_REGISTER_LOG_CATEGORY(evenementTypesLog, "KLibEvenement");

namespace {

// One row of the type table: the code, the tag it is written with ("EVEN" when empty), the
// other tag read as the code, the English name written for it and the other English names
// read as the code.
struct EvenementTypesRow {
  int code;
  const char* tag;
  const char* readTag;
  const char* englishName;
  std::vector<const char*> alsoRead;
};

const std::vector<EvenementTypesRow>& EvenementTypesTable() {
  static const std::vector<EvenementTypesRow> table = {
      {0, "BAPL", "", "LDS Baptism", {}},
      {1, "BAPM", "", "", {}},
      {2, "BARM", "", "", {}},
      {3, "BASM", "", "", {}},
      {4, "BIRT", "", "", {}},
      {5, "BLES", "", "", {}},
      {6, "BURI", "", "", {}},
      {7, "CENS", "", "", {"Census"}},
      {8, "CHR", "", "", {}},
      {9, "CHRA", "", "", {}},
      {10, "CONF", "", "", {}},
      {11, "CONL", "", "LDS Confirmation", {}},
      {12, "DEAT", "", "", {}},
      {13, "EMIG", "", "", {}},
      {14, "ENDL", "", "LDS Endowment", {}},
      {15, "EVEN", "", "", {}},
      {16, "GRAD", "", "", {}},
      {17, "IMMI", "", "", {}},
      {18, "NATU", "", "", {}},
      {19, "ORDN", "", "", {}},
      {20, "PROB", "", "", {}},
      {21, "RETI", "", "", {}},
      {22, "SLGC", "", "LDS Sealing child", {}},
      {23, "OCCU", "", "Occupation", {}},
      {24, "EVEN", "ACQU", "Acquisition", {}},
      {25, "EVEN", "DECO", "Honors", {}},
      {26, "EVEN", "ALIV", "Alive", {}},
      {27, "EVEN", "MILI", "Military service", {}},
      {28, "EVEN", "SALE", "Property sale", {}},
      {29, "EVEN", "TRIP", "Travel", {}},
      {30, "EVEN", "RESI", "Residence", {}},
      {31, "WILL", "", "", {}},
      {32, "FCOM", "", "", {}},
      {33, "EVEN", "TITL", "Title", {}},
      {34, "ADOP", "", "", {"Adoption"}},
      {35, "CREM", "", "", {}},
      {36, "EVEN", "EMPL", "", {}},
      {37, "EVEN", "", "", {}},
      {38, "EVEN", "", "Post mortem", {"Event after death"}},
      {39, "EVEN", "", "Family meeting", {}},
      {40, "EVEN", "", "Notarial act", {}},
      {41, "EVEN", "", "Succession", {}},
      {54, "DIV", "", "", {}},
      {55, "DIVF", "", "", {}},
      {56, "ENGA", "", "", {}},
      {57, "EVEN", "", "", {}},
      {58, "MARB", "", "", {}},
      {59, "MARC", "", "", {}},
      {60, "MARL", "", "", {}},
      {61, "MARR", "", "", {}},
      {62, "MARS", "", "", {}},
      {63, "SLGS", "", "LDS Sealing spouse", {}},
      {64, "EVEN", "RESI", "Residence", {}},
      {65, "EVEN", "SEPA", "Separation", {}},
      {66, "ADOP", "", "Adoption", {}},
      {67, "ANUL", "", "", {}},
      {68, "MARR", "MARRELI", "Religious marriage", {}},
      {69, "EVEN", "", "Autre union officielle", {"Other union", "PACS"}},
      {70, "EVEN", "", "Family notarial act", {}},
      {86, "CAST", "", "", {}},
      {87, "DSCR", "", "", {}},
      {88, "EDUC", "", "", {}},
      {89, "HEAL", "", "", {}},
      {90, "IDNO", "", "", {}},
      {91, "NAMR", "", "", {}},
      {92, "NATI", "", "", {}},
      {93, "PAGE", "", "", {}},
      {94, "EVEN", "", "place of origin", {}},
      {95, "PROP", "", "", {}},
      {96, "RELI", "", "", {}},
      {97, "RESI", "", "", {}},
      {98, "SSN", "", "", {}},
      {99, "FACT", "", "", {}},
  };
  return table;
}

const EvenementTypesRow* EvenementTypesFindRow(int type) {
  for (const EvenementTypesRow& row : EvenementTypesTable())
    if (row.code == type) return &row;
  return nullptr;
}

// The two localised name tables (plain and capitalised), filled once.
struct EvenementTypesNames {
  std::mutex mutex;
  std::atomic<bool> filled{false};
  std::array<std::string, 100> plain;
  std::array<std::string, 100> capitalised;
};

EvenementTypesNames& EvenementTypesNameCache() {
  static EvenementTypesNames names;
  return names;
}

}  // namespace

// ---- Groups ----

const std::vector<int>& EventTypesMain() {
  static const std::vector<int> group = {4, 8, 12, 6, 59, 61, 68, 69};
  return group;
}
const std::vector<int>& EventTypesBirths() {
  static const std::vector<int> group = {4, 8};
  return group;
}
const std::vector<int>& EventTypesDeaths() {
  static const std::vector<int> group = {12, 6};
  return group;
}
const std::vector<int>& EventTypesMainUnions() {
  static const std::vector<int> group = {59, 61, 68, 69};
  return group;
}
const std::vector<int>& EventTypesLDS() {
  static const std::vector<int> group = {0, 11, 14, 22, 63};
  return group;
}
const std::vector<int>& EventTypesOrderedUnion() {
  static const std::vector<int> group = {56, 59, 61, 68, 65, 67, 54};
  return group;
}
const std::vector<int>& EventTypesOrderedMain() {
  static const std::vector<int> group = {4, 8, 12, 6, 38, 35, 56, 58, 59, 69, 61, 68, 65, 67, 54};
  return group;
}
const std::vector<int>& EventTypesEndOfLife() {
  static const std::vector<int> group = {12, 6, 38, 35, 41};
  return group;
}
bool IsEventTypeInGroup(const std::vector<int>& group, int type) {
  return std::find(group.begin(), group.end(), type) != group.end();
}

// ---- Main-event preferences ----

int TypeMainNaissanceFromPref(int value) { return value == 1 ? kEvtCHR : kEvtBIRT; }
bool IsTypeMainNaissancePref(int type) { return type == kEvtCHR; }
int TypeMainDecesFromPref(int value) { return value == 1 ? kEvtBURI : kEvtDEAT; }
bool IsTypeMainDecesPref(int type) { return type == kEvtBURI; }
int TypeMainUnionFromPref(int value) {
  switch (value) {
    case 1: return kEvtMARRELI;
    case 2: return kEvtMARC;
    case 3: return kEvtOtherUnion;
    default: return kEvtMARR;
  }
}
int PrefFromTypeMainUnion(int type) {
  switch (type) {
    case kEvtMARRELI: return 1;
    case kEvtMARC: return 2;
    case kEvtOtherUnion: return 3;
    default: return 0;
  }
}

// ---- Tags and English names ----

std::string GedcomTagOfEventType(int type) {
  const EvenementTypesRow* row = EvenementTypesFindRow(type);
  return row != nullptr ? row->tag : "EVEN";
}

bool EventTypeFromGedcomTag(const std::string& tag, int& type) {
  // Every tag and other tag read of the table with the code of its first row, built once: the
  // importer asks it about every event line.
  static const auto codes = [] {
    std::unordered_map<std::string, int> built;
    for (const EvenementTypesRow& row : EvenementTypesTable()) {
      built.emplace(row.tag, row.code);
      if (row.readTag[0] != '\0') built.emplace(row.readTag, row.code);
    }
    return built;
  }();
  const auto found = codes.find(tag);
  if (found == codes.end()) return false;
  type = found->second;
  return true;
}

std::string EnglishNameOfEventType(int type) {
  const EvenementTypesRow* row = EvenementTypesFindRow(type);
  return row != nullptr ? row->englishName : "";
}

int EventTypeFromEnglishName(const std::string& name) {
  if (name.empty()) return kEvtEVEN;
  for (const EvenementTypesRow& row : EvenementTypesTable()) {
    if (name == row.englishName) return row.code;
    for (const char* other : row.alsoRead)
      if (name == other) return row.code;
  }
  return kEvtEVEN;
}

int TypeFaitFromTag(const std::string& tag) {
  static const std::vector<std::pair<const char*, int>> attributes = {
      {"CAST", 86}, {"DSCR", 87}, {"EDUC", 88}, {"HEAL", 89}, {"IDNO", 90}, {"NAMR", 91}, {"NATI", 92},
      {"PAGE", 93}, {"PLAC", 94}, {"PROP", 95}, {"RELI", 96}, {"RESI", 97}, {"SSN", 98}};
  for (const auto& [attributeTag, code] : attributes)
    if (tag == attributeTag) return code;
  return kFactFACT;
}

// ---- Research states ----

int ConvertRechercheActe(int state) {
  switch (state) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    case 3: return 6;
    default: return 3;
  }
}

int ConvertRechercheActeInverse(int code) {
  switch (code) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    case 6: return 3;
    default: return 5;
  }
}

// ---- Priorities ----

int EventTypePriority(int type) {
  static const std::array<int, 36> person = {110, 120, 130, 140, 10,  150, 60,  420, 20,  125, 180, 190,
                                             50,  300, 250, 1000, 220, 330, 350, 360, 320, 440, 340, 410,
                                             100, 210, 310, 450, 510, 520, 240, 460, 400, 500, 90,  200};
  if (type >= 0 && type < static_cast<int>(person.size())) return person[static_cast<size_t>(type)];
  switch (type) {
    case 53: return 900;
    case 54: return 1300;
    case 55: return 1220;
    case 56: return 1320;
    case 57: return 10000;
    case 58: return 1120;
    case 59: return 1210;
    case 60: return 1130;
    case 61: return 30;
    case 62: return 1200;
    case 63: return 1330;
    case 64: return 1310;
    case 65: return 1340;
    case 66: return 1100;
    case 67: return 1110;
    case 68: return 40;
    case 84: return 9000;
    default: return 0;
  }
}

int EventTypeMajorGroupPriority(int type) {
  switch (type) {
    case 1:
    case 4:
    case 8:
      return 1;
    case 61:
    case 68:
      return 2;
    case 6:
    case 12:
      return 3;
    default:
      return 4;
  }
}

// ---- Type names ----

std::string StrTypeEvenement(KLibSession* session, int type, bool capitale) {
  EvenementTypesNames& names = EvenementTypesNameCache();
  if (!names.filled.load(std::memory_order_acquire) && session != nullptr) {
    std::lock_guard<std::mutex> lock(names.mutex);
    if (!names.filled.load(std::memory_order_relaxed)) {
      for (size_t n = 0; n < names.plain.size(); ++n) {
        const std::string key = StringWithFormat("KVLOC_EVENT_TYPE_%d", static_cast<int>(n));
        names.plain[n] = session->GetLocalizedString(key);
        names.capitalised[n] = session->GetLocalizedString(key + "_CAP");
      }
      names.filled.store(true, std::memory_order_release);
    }
  }
  if (!names.filled.load(std::memory_order_acquire)) return std::string();
  if (type >= 0 && type < 100)
    return capitale ? names.capitalised[static_cast<size_t>(type)] : names.plain[static_cast<size_t>(type)];
  KLIB_LOG(3, "KLibEvenement", "type : %d", type);
  return std::string();
}
