#pragma once
// Tag-list membership, the localised labels of standard GEDCOM tags and the titles of the
// record-type groups of the import window's tag tab. Stateless; the texts come from the
// session's localisation (common table).

#include <string>

class KLibSession;

// True when an entry of list before its "END_ARRAY" sentinel equals tag exactly
// (case-sensitive). list must be one of the sentinel-closed lists of gedcom/KLibGedcomCodes.h.
bool IsTagInList(const std::string& tag, const char* const* list);

// The localised label of a standard tag ("KVLOC_GTAG_" + tag) for the tags of the label table;
// any other tag (custom, lower-case, or standard but not in the table) is returned unchanged.
// A null session gives the tag itself.
std::string GetGedcomTagLabel(const KLibSession* session, const std::string& tag);

// The title of a record-type group (types 1 person to 6 event); empty for any other type or a
// null session.
std::string GetPreparseTypeLabel(const KLibSession* session, int type);
