#include "gedcom/KLibGedcomCodes.h"

#include "session/KLibStringCase.h"

const char* const kGedcomEndArray = "END_ARRAY";

const char* const kGedcomUnionEventTags[] = {
    "DIV",  "DIVF", "ENGA", "EVEN", "MARB", "MARC", "MARL",    "MARR",  "MARS",
    "SLGS", "RESI", "SEPA", "ADOP", "ANUL", "MARRELI", "_OTHU", "END_ARRAY"};

const char* const kGedcomIndividualEventTags[] = {
    "BAPL", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CENS", "CHR",  "CHRA",
    "CONF", "CONL", "DEAT", "EMIG", "ENDL", "EVEN", "FACT", "GRAD", "IMMI", "NATU",
    "ORDN", "PROB", "RETI", "SLGC", "OCCU", "ACQU", "DECO", "ALIV", "MILI", "SALE",
    "TRIP", "WILL", "FCOM", "TITL", "ADOP", "CREM", "EMPL", "CAST", "DSCR", "EDUC",
    "HEAL", "IDNO", "NAMR", "NATI", "PAGE", "PROP", "RELI", "SSN",  "END_ARRAY"};

const char* const kGedcomKnownTags[] = {
    "ABBR",   "ADDR",  "ADR1",   "ADR2",   "AGE",   "ASSO",   "AUTH",  "CALN",  "CAUS",    "CHAN",
    "CHAR",   "CHIL",  "CITY",   "CONC",   "CONT",  "CORP",   "CTRY",  "DATA",  "DATE",    "EMAIL",
    "FAM",    "FAMC",  "FAMS",   "FAX",    "FILE",  "FORM",   "GIVN",  "HEAD",  "HUSB",    "INDI",
    "LATI",   "LONG",  "MAP",    "MEDI",   "NAME",  "NICK",   "NOTE",  "NPFX",  "NSFX",    "OBJE",
    "OCCU",   "PAGE",  "PERI",   "PHON",   "PLAC",  "POST",   "PUBL",  "QUAY",  "REFN",    "RELA",
    "REPO",   "RESN",  "ROLE",   "SEX",    "SIGN",  "SOUR",   "STAE",  "STAT",  "SURN",    "TEXT",
    "TIME",   "TITL",  "TRLR",   "TYPE",   "URL",   "VERS",   "WIFE",  "WWW",   "PEDI",    "PHRASE",
    "CREA",   "_ARCH", "_CLS",   "_DATE",  "_EVID", "_FAX",   "_FID",  "_FIL",  "_FNA",    "_FNF",
    "_FOOT",  "_FSFTID", "_FSID", "_IMG",  "_INFO", "_MNF",   "_NOTE", "_PHOTO", "_PRIM",  "_PRIV",
    "_QUAL",  "_SEC",  "_SHAR",  "_SOUR",  "_SUBMAP", "_SUR", "_TIME", "_ULS",  "_UST",    "_MARNM",
    "_CRE",   "_ASSO", "_CREA",  "_RECH",  "_ETI",  "END_ARRAY"};

namespace {

// One accepted text and the code it reads as.
struct GedcomCodesWord {
  const char* text;
  int code;
};

// The code of the first entry equal to text (byte for byte), else fallback.
template <size_t N>
int GedcomCodesLookup(const GedcomCodesWord (&table)[N], const std::string& text, int fallback) {
  for (const GedcomCodesWord& word : table)
    if (text == word.text) return word.code;
  return fallback;
}

const GedcomCodesWord kGedcomCodesRolesRead[] = {
    {"Informant", 101},      {"Registry officer", 102}, {"Officiating priest", 103}, {"Godparent", 104},
    {"Godfather", 104},      {"Godmother", 104},        {"Parrain", 104},            {"Marraine", 104},
    {"Attending", 105},      {"Witness", 106},          {"T\xC3\xA9moin", 106},      {"Other", 107},
    {"Notary", 108},         {"Bailiff", 109},          {"Mentioned", 110},          {"Heir", 111},
    {"Legator", 112},        {"Twin", 113},             {"Participant", 114},        {"Organisateur", 115},
    {"Vendeur", 116},        {"Acheteur", 117},         {"Adoptant", 118},           {"Adopt\xC3\xA9", 119},
    {"Adopte", 119},         {"Householder", 120},      {"Father", 121},             {"Mother", 122},
    {"Spouse", 123},         {"Child", 124},            {"Housekeeper", 125}};

// Written text of roles 101 to 125, index = role - 101.
const char* const kGedcomCodesRolesWritten[] = {
    "Informant", "Registry officer", "Officiating priest", "Godfather",    "Attending",
    "Witness",   "Other",            "Notary",             "Bailiff",      "Mentioned",
    "Heir",      "Legator",          "Twin",               "Participant",  "Organisateur",
    "Vendeur",   "Acheteur",         "Adoptant",           "Adopte",       "Householder",
    "Father",    "Mother",           "Spouse",             "Child",        "Housekeeper"};

// Texts of person-to-person links 1 to 18, index = code - 1 (the same text both directions).
const char* const kGedcomCodesLiensIndi[] = {
    "Ancestor", "Friend", "Brother/sister in law", "Father/mother in law", "Blood relation",
    "Cousin",   "Alias",  "Brother/sister",        "Twin",                 "Heir",
    "Uncle/aunt", "Relative", "Reconnu",           "Guardian",             "Other",
    "Adoptive parent", "Birth parent", "Employer"};

// Filiation words 0 to 8 (the same word both directions).
const char* const kGedcomCodesFiliations[] = {
    "LEGITIMATE_CHILD", "NATURAL_CHILD",    "RECOGNIZED_CHILD", "LEGITIMIZED_CHILD",  "CHILD_FOUND",
    "ADOPTED_CHILD",    "ADULTEROUS_CHILD", "STILLBORN_CHILD",  "RELATIONSHIP_UNKNOW"};

// Union type words written, codes 0 to 7.
const char* const kGedcomCodesUnionsWritten[] = {"MARRIED",      "ENGAGEMENT", "SEPARATED", "DIVORCED",
                                                 "COMMON_LAW",   "COHABITATION", "UNKNOWN", "OTHER"};
const GedcomCodesWord kGedcomCodesUnionsRead[] = {
    {"MARRIED", 0}, {"ENGAGEMENT", 1}, {"SEPARATED", 2},    {"DIVORCED", 3},
    {"COMMON_LAW", 4}, {"PACS", 4},    {"COHABITATION", 5}, {"OTHER", 7}};

// Alternate name types written, codes 0 to 4 (5 is the user-defined type).
const char* const kGedcomCodesNameTypesWritten[] = {"AKA", "BIRTH", "IMMIGRANT", "MAIDEN", "MARRIED"};
const GedcomCodesWord kGedcomCodesNameTypesRead[] = {{"AKA", 0},    {"BIRTH", 1},       {"IMMIGRANT", 2},
                                                     {"MAIDEN", 3}, {"MAIDEN NAME", 3}, {"MARRIED", 4}};

// Source types read ("Gedcom File" is not read back as 6).
const GedcomCodesWord kGedcomCodesSourceTypesRead[] = {
    {"Deed", 0},           {"Vital Record", 0},          {"Family Bible", 1},       {"CD ROM", 2},
    {"Letter", 3},         {"Administrative document", 4}, {"Internet document", 5}, {"Tombstone", 7},
    {"Census", 8},         {"Media", 9},                 {"Publishing", 10},        {"Book", 10},
    {"Other", 11}};

const GedcomCodesWord kGedcomCodesNaturesRead[] = {{"Numerisation", 0}, {"Internet", 1}, {"Microfilm", 2},
                                                   {"Original", 3},     {"Copy", 4},     {"Other", 5}};

// The entry of a plain array at index code - first, or fallback outside it.
template <size_t N>
std::string GedcomCodesWritten(const char* const (&table)[N], int code, int first, const char* fallback) {
  if (code < first || code - first >= static_cast<int>(N)) return fallback;
  return table[code - first];
}

// Reads a text against a plain array used in both directions.
template <size_t N>
int GedcomCodesReadArray(const char* const (&table)[N], const std::string& text, int first, int fallback) {
  for (size_t i = 0; i < N; ++i)
    if (text == table[i]) return first + static_cast<int>(i);
  return fallback;
}

}  // namespace

EKLibTypeLienIndiEvent TypeLienIndiEventFromGedcom(const std::string& text) {
  return static_cast<EKLibTypeLienIndiEvent>(GedcomCodesLookup(kGedcomCodesRolesRead, text, kRoleAutre));
}

std::string GedcomFromTypeLienIndiEvent(int role) {
  return GedcomCodesWritten(kGedcomCodesRolesWritten, role, kRoleDeclarant, "Other");
}

EKLibTypeLienIndiIndi TypeLienIndiIndiFromGedcom(const std::string& text) {
  return static_cast<EKLibTypeLienIndiIndi>(
      GedcomCodesReadArray(kGedcomCodesLiensIndi, text, kLienIndiAieul, kLienIndiAutre));
}

std::string GedcomFromTypeLienIndiIndi(int type) {
  return GedcomCodesWritten(kGedcomCodesLiensIndi, type, kLienIndiAieul, "Other");
}

EKLibFiliation FiliationFromGedcom(const std::string& word) {
  return static_cast<EKLibFiliation>(
      GedcomCodesReadArray(kGedcomCodesFiliations, word, eFiliationLegitime, eFiliationNonConnue));
}

std::string GedcomFromFiliation(int filiation) {
  return GedcomCodesWritten(kGedcomCodesFiliations, filiation, eFiliationLegitime, "RELATIONSHIP_UNKNOW");
}

EKLibTypeUnion TypeUnionFromGedcom(const std::string& word) {
  return static_cast<EKLibTypeUnion>(GedcomCodesLookup(kGedcomCodesUnionsRead, word, eTypeUnionNonConnu));
}

std::string GedcomFromTypeUnion(int type) {
  return GedcomCodesWritten(kGedcomCodesUnionsWritten, type, eTypeUnionMariage, "UNKNOWN");
}

EKLibAlternateNameType AlternateNameTypeFromGedcom(const std::string& text) {
  return static_cast<EKLibAlternateNameType>(
      GedcomCodesLookup(kGedcomCodesNameTypesRead, StrUCD(text), eAlternateNameOther));
}

std::string GedcomFromAlternateNameType(int type) {
  return GedcomCodesWritten(kGedcomCodesNameTypesWritten, type, eAlternateNameAlias, "USER_DEFINED");
}

EKLibTypeSource TypeSourceFromGedcom(const std::string& text) {
  return static_cast<EKLibTypeSource>(GedcomCodesLookup(kGedcomCodesSourceTypesRead, text, eTypeSourceAutre));
}

EKLibNatureActe NatureActeFromGedcom(const std::string& text) {
  return static_cast<EKLibNatureActe>(GedcomCodesLookup(kGedcomCodesNaturesRead, text, eNatureActeAutre));
}
