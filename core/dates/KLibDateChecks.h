#pragma once
// Small tests on a stored date text (DateGed), read into a date of the session, and the test
// whether two dates can denote the same moment.

#include <string>

class KLibDate;
class KLibDateObject;
class KLibSession;

// The date is valid and written in the French republican (3), Julian (2) or Hebrew (4)
// calendar.
bool IsDateGedcomFrenchRepublican(KLibSession* session, const std::string& dateGed);
bool IsDateGedcomJulian(KLibSession* session, const std::string& dateGed);
bool IsDateGedcomHebrew(KLibSession* session, const std::string& dateGed);
// The date is valid and its calendar (and its end's, for two points) is 0 or 1.
bool IsDateGedcomGregorian(KLibSession* session, const std::string& dateGed);
// The date is valid and carries EST / any qualifier.
bool IsDateGedcomEstimated(KLibSession* session, const std::string& dateGed);
bool IsDateGedcomApproximative(KLibSession* session, const std::string& dateGed);
// The date is valid and imprecise: it has no day, or it carries a qualifier.
bool CheckDateGedcom(KLibSession* session, const std::string& dateGed);
// The text is not empty and the date starts with FROM.
bool IsDateGedcomFrom(KLibSession* session, const std::string& dateGed);

// Whether two dates can be the same moment: both are taken in the Gregorian calendar and
// compared from the year down to the minute, up to the first part that either lacks.
// Qualifiers, end points and seconds are ignored; an invalid date is compatible with anything.
bool AreDatesCompatible(const KLibDate& a, const KLibDateObject& b);
