#include "gedcom/KLibGedcomTagLabels.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "gedcom/KLibGedcomCodes.h"
#include "session/KLibSession.h"

namespace {

// Standard tags that carry a label, each with its key ("KVLOC_GTAG_" + the tag).
struct GedcomTagLabelsEntry {
  const char* tag;
  const char* key;
};
const GedcomTagLabelsEntry kGedcomTagLabelsTags[] = {
    {"ADDR", "KVLOC_GTAG_ADDR"},
    {"ADR1", "KVLOC_GTAG_ADR1"},
    {"ADR2", "KVLOC_GTAG_ADR2"},
    {"AFN", "KVLOC_GTAG_AFN"},
    {"AGE", "KVLOC_GTAG_AGE"},
    {"AGNC", "KVLOC_GTAG_AGNC"},
    {"ANCE", "KVLOC_GTAG_ANCE"},
    {"ANCI", "KVLOC_GTAG_ANCI"},
    {"ASSO", "KVLOC_GTAG_ASSO"},
    {"AUTH", "KVLOC_GTAG_AUTH"},
    {"BLOB", "KVLOC_GTAG_BLOB"},
    {"CALN", "KVLOC_GTAG_CALN"},
    {"CAST", "KVLOC_GTAG_CAST"},
    {"CAUS", "KVLOC_GTAG_CAUS"},
    {"CHAN", "KVLOC_GTAG_CHAN"},
    {"CITY", "KVLOC_GTAG_CITY"},
    {"COPR", "KVLOC_GTAG_COPR"},
    {"CORP", "KVLOC_GTAG_CORP"},
    {"CTRY", "KVLOC_GTAG_CTRY"},
    {"DATA", "KVLOC_GTAG_DATA"},
    {"DATE", "KVLOC_GTAG_DATE"},
    {"DESC", "KVLOC_GTAG_DESC"},
    {"DESI", "KVLOC_GTAG_DESI"},
    {"DEST", "KVLOC_GTAG_DEST"},
    {"DSCR", "KVLOC_GTAG_DSCR"},
    {"EDUC", "KVLOC_GTAG_EDUC"},
    {"FAMF", "KVLOC_GTAG_FAMF"},
    {"FILE", "KVLOC_GTAG_FILE"},
    {"FORM", "KVLOC_GTAG_FORM"},
    {"GIVN", "KVLOC_GTAG_GIVN"},
    {"HEAL", "KVLOC_GTAG_HEAL"},
    {"IDNO", "KVLOC_GTAG_IDNO"},
    {"LANG", "KVLOC_GTAG_LANG"},
    {"LEGA", "KVLOC_GTAG_LEGA"},
    {"MEDI", "KVLOC_GTAG_MEDI"},
    {"NAMR", "KVLOC_GTAG_NAMR"},
    {"NATI", "KVLOC_GTAG_NATI"},
    {"NICK", "KVLOC_GTAG_NICK"},
    {"NPFX", "KVLOC_GTAG_NPFX"},
    {"NSFX", "KVLOC_GTAG_NSFX"},
    {"OBJE", "KVLOC_GTAG_OBJE"},
    {"PAGE", "KVLOC_GTAG_PAGE"},
    {"PEDI", "KVLOC_GTAG_PEDI"},
    {"PHON", "KVLOC_GTAG_PHON"},
    {"PLAC", "KVLOC_GTAG_PLAC"},
    {"POST", "KVLOC_GTAG_POST"},
    {"PROP", "KVLOC_GTAG_PROP"},
    {"PUBL", "KVLOC_GTAG_PUBL"},
    {"QUAY", "KVLOC_GTAG_QUAY"},
    {"RELA", "KVLOC_GTAG_RELA"},
    {"RELI", "KVLOC_GTAG_RELI"},
    {"REPO", "KVLOC_GTAG_REPO"},
    {"RESI", "KVLOC_GTAG_RESI"},
    {"RFN", "KVLOC_GTAG_RFN"},
    {"RIN", "KVLOC_GTAG_RIN"},
    {"ROLE", "KVLOC_GTAG_ROLE"},
    {"SIGN", "KVLOC_GTAG_SIGN"},
    {"SLGC", "KVLOC_GTAG_SLGC"},
    {"SOUR", "KVLOC_GTAG_SOUR"},
    {"SPFX", "KVLOC_GTAG_SPFX"},
    {"SSN", "KVLOC_GTAG_SSN"},
    {"STAE", "KVLOC_GTAG_STAE"},
    {"STAT", "KVLOC_GTAG_STAT"},
    {"SUBM", "KVLOC_GTAG_SUBM"},
    {"SUBN", "KVLOC_GTAG_SUBN"},
    {"TEMP", "KVLOC_GTAG_TEMP"},
    {"TEXT", "KVLOC_GTAG_TEXT"},
};

// Group titles of record types 1 (person) to 6 (event).
const char* const kGedcomTagLabelsGroupKeys[] = {
    "KVLOC_UI_GEDCOM_IMPORT_TAGS_INDIVIDU", "KVLOC_UI_GEDCOM_IMPORT_TAGS_UNIONS",
    "KVLOC_UI_GEDCOM_IMPORT_TAGS_SOURCE",   "KVLOC_UI_GEDCOM_IMPORT_TAGS_MEDIA",
    "KVLOC_UI_GEDCOM_IMPORT_TAGS_REPOSITORY", "KVLOC_UI_GEDCOM_IMPORT_TAGS_EVENEMENT"};

// The tag lists of gedcom/KLibGedcomCodes.h as hash sets, built on first use: the importer asks
// them about nearly every line. Null for any other list.
const std::unordered_set<std::string>* GedcomTagLabelsListSet(const char* const* list) {
  static const auto sets = [] {
    std::unordered_map<const char* const*, std::unordered_set<std::string>> built;
    for (const char* const* known : {kGedcomUnionEventTags, kGedcomIndividualEventTags, kGedcomKnownTags}) {
      std::unordered_set<std::string>& set = built[known];
      for (const char* const* entry = known; std::strcmp(*entry, kGedcomEndArray) != 0; ++entry) set.insert(*entry);
    }
    return built;
  }();
  const auto found = sets.find(list);
  return found != sets.end() ? &found->second : nullptr;
}

}  // namespace

bool IsTagInList(const std::string& tag, const char* const* list) {
  if (list == nullptr) return false;
  if (const std::unordered_set<std::string>* set = GedcomTagLabelsListSet(list)) return set->count(tag) != 0;
  for (; std::strcmp(*list, kGedcomEndArray) != 0; ++list)
    if (tag == *list) return true;
  return false;
}

std::string GetGedcomTagLabel(const KLibSession* session, const std::string& tag) {
  if (session == nullptr) return tag;
  for (const GedcomTagLabelsEntry& entry : kGedcomTagLabelsTags)
    if (tag == entry.tag) return session->GetLocalizedString(entry.key);
  return tag;
}

std::string GetPreparseTypeLabel(const KLibSession* session, int type) {
  if (session == nullptr || type < 1 || type > 6) return std::string();
  return session->GetLocalizedString(kGedcomTagLabelsGroupKeys[type - 1]);
}
