#pragma once
// Conversions between the words of GEDCOM files and the integer codes of the family database,
// in both directions, and the lists of tags the importer handles itself.
//
// Text-to-code conversions compare the whole text byte for byte (case, accents and blanks all
// count), except the name type, which compares the accent-free upper-case form. An unknown text
// or code gives a fixed default; no conversion fails. Everything here is immutable and safe on
// any thread.
//
// Event types: the tag and English TYPE-name tables live with the event type codes
// (database/KLibEvenementTypes.h, included below):
//   - reading a tag:        EventTypeFromGedcomTag(tag, type) (false, type untouched, for a tag
//                           outside the table: callers start from kEvtEVEN, the default 15);
//   - writing a tag:        GedcomTagOfEventType(type) ("EVEN" for a type without a tag);
//   - reading a TYPE name:  EventTypeFromEnglishName(name) (15 for an unknown text);
//   - writing a TYPE name:  EnglishNameOfEventType(type) ("" when the tag says it all).

#include <string>

#include "model/KLibAlternateName.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibLienIndividuIndividu.h"
#include "model/KLibSource.h"
#include "model/KLibUnion.h"

// ---- Tag lists ----
// Each list is closed by the sentinel entry kGedcomEndArray ("END_ARRAY"), which is not a tag.
// Membership is exact equality with an entry (see IsTagInList in gedcom/KLibGedcomTagLabels.h).
extern const char* const kGedcomEndArray;
// Event tags a FAM record turns into union events (16 tags).
extern const char* const kGedcomUnionEventTags[];
// Event and fact tags an INDI record turns into events (48 tags; RESI is not one of them).
extern const char* const kGedcomIndividualEventTags[];
// The other tags the importer handles itself (105 tags).
extern const char* const kGedcomKnownTags[];

// ---- Role of a person in an event (RELA, ROLE, TYPE of the link) ----
// Unknown text: kRoleAutre (107); the caller then keeps the text as the link's title.
EKLibTypeLienIndiEvent TypeLienIndiEventFromGedcom(const std::string& text);
// Any code outside 101-125: "Other".
std::string GedcomFromTypeLienIndiEvent(int role);

// ---- Kind of link between two persons (RELA, ROLE, TYPE of an ASSO) ----
// Unknown text: kLienIndiAutre (15).
EKLibTypeLienIndiIndi TypeLienIndiIndiFromGedcom(const std::string& text);
// Any code outside 1-18: "Other".
std::string GedcomFromTypeLienIndiIndi(int type);

// ---- Filiation (_FIL of a person) ----
// Unknown word: eFiliationNonConnue (8).
EKLibFiliation FiliationFromGedcom(const std::string& word);
// Any code outside 0-8: "RELATIONSHIP_UNKNOW" (sic, the word both directions use).
std::string GedcomFromFiliation(int filiation);

// ---- Union type (_UST of a family) ----
// Unknown word ("UNKNOWN" included): eTypeUnionNonConnu (6); "PACS" reads as 4.
EKLibTypeUnion TypeUnionFromGedcom(const std::string& word);
// Any code outside 0-7: "UNKNOWN".
std::string GedcomFromTypeUnion(int type);

// ---- Type of an alternate name (TYPE of a NAME) ----
// Compares the accent-free upper-case form of the text (blanks count; the caller trims).
// Any other text, the empty one included: eAlternateNameOther (5).
EKLibAlternateNameType AlternateNameTypeFromGedcom(const std::string& text);
// Any code outside 0-4: "USER_DEFINED".
std::string GedcomFromAlternateNameType(int type);

// ---- Source records ----
// TYPE of a source record; unknown text: eTypeSourceAutre (11). "Gedcom File" reads as 11.
EKLibTypeSource TypeSourceFromGedcom(const std::string& text);
// MEDI line; unknown text: eNatureActeAutre (5).
EKLibNatureActe NatureActeFromGedcom(const std::string& text);
