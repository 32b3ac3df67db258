#pragma once
// Event type codes (column Evenements.EventType) and everything fixed on them: the ranges of
// person events, union events and facts, the groups of codes the library shares, the GEDCOM
// tag and English name of each code, the listing priorities, the research-state codes and the
// localised type names.
//
// Ranges: person events below 53 (named events 0 to 41), union events 54 to 83 (named 54 to
// 70), facts above 85 (named 86 to 99); 53, 84 and 85 belong to none of them. The range
// predicates themselves are static members of KLibEvenementFields.

#include <cstdint>
#include <string>
#include <vector>

class KLibSession;

// An event type code. The named codes are those below; any other int may be stored.
enum EKLibTypeEvenements : int32_t {
  kEvtBAPL = 0,  // LDS baptism
  kEvtBAPM = 1,  // baptism
  kEvtBARM = 2,
  kEvtBASM = 3,
  kEvtBIRT = 4,  // birth
  kEvtBLES = 5,
  kEvtBURI = 6,  // burial
  kEvtCENS = 7,  // census
  kEvtCHR = 8,   // christening
  kEvtCHRA = 9,
  kEvtCONF = 10,
  kEvtCONL = 11,
  kEvtDEAT = 12,  // death
  kEvtEMIG = 13,
  kEvtENDL = 14,
  kEvtEVEN = 15,  // other event
  kEvtGRAD = 16,
  kEvtIMMI = 17,
  kEvtNATU = 18,
  kEvtORDN = 19,
  kEvtPROB = 20,
  kEvtRETI = 21,
  kEvtSLGC = 22,
  kEvtOCCU = 23,
  kEvtACQU = 24,
  kEvtDECO = 25,
  kEvtALIV = 26,
  kEvtMILI = 27,
  kEvtSALE = 28,
  kEvtTRIP = 29,
  kEvtRESI = 30,  // residence of a person (a shared union residence becomes one)
  kEvtWILL = 31,
  kEvtFCOM = 32,
  kEvtTITL = 33,
  kEvtADOP = 34,
  kEvtCREM = 35,  // cremation
  kEvtEMPL = 36,  // never offered in the type lists
  kEvtHidden37 = 37,  // never offered in the type lists
  kEvtPostMortem = 38,
  kEvtFamilyMeeting = 39,
  kEvtNotarialAct = 40,
  kEvtSuccession = 41,
  kEvtDIV = 54,  // divorce
  kEvtDIVF = 55,
  kEvtENGA = 56,  // engagement
  kEvtUnionEVEN = 57,
  kEvtMARB = 58,
  kEvtMARC = 59,  // marriage contract
  kEvtMARL = 60,
  kEvtMARR = 61,  // marriage
  kEvtMARS = 62,
  kEvtSLGS = 63,
  kEvtUnionRESI = 64,  // residence of a union, the only shareable union type
  kEvtSEPA = 65,       // separation
  kEvtUnionADOP = 66,
  kEvtANUL = 67,     // annulment
  kEvtMARRELI = 68,  // religious marriage
  kEvtOtherUnion = 69,  // other official union
  kEvtFamilyNotarialAct = 70,
  kFactCAST = 86,
  kFactDSCR = 87,
  kFactEDUC = 88,
  kFactHEAL = 89,
  kFactIDNO = 90,
  kFactNAMR = 91,
  kFactNATI = 92,
  kFactPAGE = 93,
  kFactPlaceOfOrigin = 94,
  kFactPROP = 95,
  kFactRELI = 96,
  kFactRESI = 97,
  kFactSSN = 98,
  kFactFACT = 99,  // other fact
};

// Research state of the record of an event (column Evenements.RechercheActe).
enum EKLibEventRechercheActe : int32_t {
  kRechercheActeNePasRechercher = 0,  // not to search
  kRechercheActeARechercher = 1,      // to search
  kRechercheActeIntrouvable = 2,      // not findable
  kRechercheActeEnCours = 3,          // search in progress
};

// ---- Groups of codes, each in its fixed order ----
// Types that are never shared: 4, 8, 12, 6, 59, 61, 68, 69.
const std::vector<int>& EventTypesMain();
// Main birth types 4, 8; main death types 12, 6; main union types 59, 61, 68, 69.
const std::vector<int>& EventTypesBirths();
const std::vector<int>& EventTypesDeaths();
const std::vector<int>& EventTypesMainUnions();
// LDS ordinances 0, 11, 14, 22, 63 (left out of the type lists unless kPrefsAfficherLDS).
const std::vector<int>& EventTypesLDS();
// Union events in their logical order: 56, 59, 61, 68, 65, 67, 54.
const std::vector<int>& EventTypesOrderedUnion();
// Events whose place in a chronology follows fixed rules.
const std::vector<int>& EventTypesOrderedMain();
// Events that close a life: 12, 6, 38, 35, 41.
const std::vector<int>& EventTypesEndOfLife();
bool IsEventTypeInGroup(const std::vector<int>& group, int type);

// ---- Main-event preferences as values ----
// 1 gives 8 (christening), any other value 4 (birth); true for 8.
int TypeMainNaissanceFromPref(int value);
bool IsTypeMainNaissancePref(int type);
// 1 gives 6 (burial), any other value 12 (death); true for 6.
int TypeMainDecesFromPref(int value);
bool IsTypeMainDecesPref(int type);
// 1 gives 68, 2 gives 59, 3 gives 69, any other value 61; and back (any other type 0).
int TypeMainUnionFromPref(int value);
int PrefFromTypeMainUnion(int type);

// ---- GEDCOM tags and English names ----
// Writing: the tag of a code; "EVEN" for a code without a tag of its own.
std::string GedcomTagOfEventType(int type);
// Reading: the code of a tag (the first code of the table wins: "RESI" 30, "ADOP" 34,
// "MARR" 61, "EVEN" 15); false when the tag is not in the table.
[[nodiscard]] bool EventTypeFromGedcomTag(const std::string& tag, int& type);
// Writing: the English name stored for a code ("" for the codes whose name is the meaning of
// their standard tag).
std::string EnglishNameOfEventType(int type);
// Reading: the code of an English name; 15 for any text not in the table.
int EventTypeFromEnglishName(const std::string& name);
// The fact code of an attribute tag; 99 for any other tag.
int TypeFaitFromTag(const std::string& tag);

// ---- Research states ----
// 0 gives 2, 1 gives 1, 2 gives 0, 3 gives 6, any other value 3.
int ConvertRechercheActe(int state);
// 0 gives 2, 1 gives 1, 2 gives 0, 6 gives 3, any other value 5.
int ConvertRechercheActeInverse(int code);

// ---- Listing priorities ----
// Priority of a type code when events are sorted by type (smaller first); 0 for a code
// without one.
int EventTypePriority(int type);
// 1 for 1, 4, 8; 2 for 61, 68; 3 for 6, 12; 4 for every other code.
int EventTypeMajorGroupPriority(int type);

// ---- Type names ----
// The localised name of a type 0 to 99 (key "KVLOC_EVENT_TYPE_" + code, with "_CAP" for the
// capitalised form). The two tables are read once per process, in the language of the first
// session that asks, and kept. Any other code gives "" and is logged ("type : %d").
std::string StrTypeEvenement(KLibSession* session, int type, bool capitale);
