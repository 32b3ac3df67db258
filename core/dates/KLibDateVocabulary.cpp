#include "dates/KLibDateVocabulary.h"

#include "dates/KLibCalendar.h"
#include "session/KLibSession.h"

#include <cstddef>

namespace {

// One row per code; row 0 is the "no code" row and stays empty.
struct KLibDateVocabularyCalendarRow {
  const char* letter;
  const char* nameKey;
  const char* gedcomEscape;
};

const KLibDateVocabularyCalendarRow kDateVocabularyCalendars[] = {
    {"", "", ""},
    {"G", "KVLOC_DATE_CAL_GREGORIEN", "@#DGREGORIAN@"},
    {"J", "KVLOC_DATE_CAL_JULIEN", "@#DJULIAN@"},
    {"R", "KVLOC_DATE_CAL_REPUBLICAIN", "@#DFRENCH R@"},
    {"H", "KVLOC_DATE_CAL_HEBRAIQUE", "@#DHEBREW@"},
};

struct KLibDateVocabularyKeywordRow {
  const char* gedcomWord;
  const char* symbol;
  const char* wordKey;         // the word of a point with a day, or of every point
  const char* wordKeyWithout;  // FROM and TO: the word of a point without day
};

const KLibDateVocabularyKeywordRow kDateVocabularyKeywords[] = {
    {"", "", "", ""},
    {"AFT", ">", "KVLOC_DATE_APRES", "KVLOC_DATE_APRES"},
    {"BEF", "<", "KVLOC_DATE_AVANT", "KVLOC_DATE_AVANT"},
    {"BET", "<>", "KVLOC_DATE_ENTRE", "KVLOC_DATE_ENTRE"},
    {"ABT", "~", "KVLOC_DATE_VERS", "KVLOC_DATE_VERS"},
    {"CAL", "(c)", "KVLOC_DATE_CALCULEE", "KVLOC_DATE_CALCULEE"},
    {"EST", "(e)", "KVLOC_DATE_ESTIMEE", "KVLOC_DATE_ESTIMEE"},
    {"AND", "&", "KVLOC_DATE_ET", "KVLOC_DATE_ET"},
    {"FROM", "[", "KVLOC_DATE_DU", "KVLOC_DATE_DE"},
    {"TO", "-", "KVLOC_DATE_AU", "KVLOC_DATE_A"},
};

const char* const kDateVocabularyWeekdayKeys[] = {
    "KVLOC_DATE_DIMANCHE", "KVLOC_DATE_LUNDI",    "KVLOC_DATE_MARDI", "KVLOC_DATE_MERCREDI",
    "KVLOC_DATE_JEUDI",    "KVLOC_DATE_VENDREDI", "KVLOC_DATE_SAMEDI"};
const char* const kDateVocabularyWeekdayShortKeys[] = {
    "KVLOC_DATE_SHORTDIMANCHE", "KVLOC_DATE_SHORTLUNDI",    "KVLOC_DATE_SHORTMARDI", "KVLOC_DATE_SHORTMERCREDI",
    "KVLOC_DATE_SHORTJEUDI",    "KVLOC_DATE_SHORTVENDREDI", "KVLOC_DATE_SHORTSAMEDI"};

// Month tables, index 0 for month 1.
const char* const kDateVocabularyGregorianKeys[] = {
    "KVLOC_DATE_JANVIER", "KVLOC_DATE_FEVRIER", "KVLOC_DATE_MARS",      "KVLOC_DATE_AVRIL",
    "KVLOC_DATE_MAI",     "KVLOC_DATE_JUIN",    "KVLOC_DATE_JUILLET",   "KVLOC_DATE_AOUT",
    "KVLOC_DATE_SEPTEMBRE", "KVLOC_DATE_OCTOBRE", "KVLOC_DATE_NOVEMBRE", "KVLOC_DATE_DECEMBRE"};
const char* const kDateVocabularyGregorianShortKeys[] = {
    "KVLOC_DATE_SHORTJANVIER",   "KVLOC_DATE_SHORTFEVRIER",  "KVLOC_DATE_SHORTMARS",     "KVLOC_DATE_SHORTAVRIL",
    "KVLOC_DATE_SHORTMAI",       "KVLOC_DATE_SHORTJUIN",     "KVLOC_DATE_SHORTJUILLET",  "KVLOC_DATE_SHORTAOUT",
    "KVLOC_DATE_SHORTSEPTEMBRE", "KVLOC_DATE_SHORTOCTOBRE",  "KVLOC_DATE_SHORTNOVEMBRE", "KVLOC_DATE_SHORTDECEMBRE"};
const char* const kDateVocabularyGregorianCodes[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

const char* const kDateVocabularyRepublicanKeys[] = {
    "KVLOC_DATE_VENDEMIAIRE", "KVLOC_DATE_BRUMAIRE", "KVLOC_DATE_FRIMAIRE", "KVLOC_DATE_NIVOSE",
    "KVLOC_DATE_PLUVIOSE",    "KVLOC_DATE_VENTOSE",  "KVLOC_DATE_GERMINAL", "KVLOC_DATE_FLOREAL",
    "KVLOC_DATE_PRAIRIAL",    "KVLOC_DATE_MESSIDOR", "KVLOC_DATE_THERMIDOR", "KVLOC_DATE_FRUCTIDOR",
    "KVLOC_DATE_COMP"};
const char* const kDateVocabularyRepublicanCodes[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                                      "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};
const char* const kDateVocabularyRepublicanCodesLower[] = {"vend", "brum", "frim", "nivo", "pluv", "vent", "germ",
                                                           "flor", "prai", "mess", "ther", "fruc", "comp"};

const char* const kDateVocabularyHebrewKeys[] = {
    "KVLOC_DATE_TISHRI", "KVLOC_DATE_HESHVAN", "KVLOC_DATE_KISLEV", "KVLOC_DATE_TEVET", "KVLOC_DATE_SHEVAT",
    "KVLOC_DATE_ADARI",  "KVLOC_DATE_ADARII",  "KVLOC_DATE_NISAN",  "KVLOC_DATE_IYYAR", "KVLOC_DATE_SIVAN",
    "KVLOC_DATE_TAMMUZ", "KVLOC_DATE_AV",      "KVLOC_DATE_ELUL"};
const char* const kDateVocabularyHebrewCodes[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                                  "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
const char* const kDateVocabularyHebrewCodesLower[] = {"tsh", "csh", "ksl", "tvt", "shv", "adr", "ads",
                                                       "nsn", "iyr", "svn", "tmz", "aav", "ell"};

const char* const kDateVocabularyRomanNumerals[] = {"I",   "II",   "III",   "IV",  "V",   "VI",   "VII",   "VIII",
                                                    "IX",  "X",    "XI",    "XII", "XIII", "XIV", "XV",    "XVI",
                                                    "XVII", "XVIII", "XIX", "XX",  "XXI", "XXII"};

// The entry of a table at a 1-based index, or null when the index lies outside it.
template <typename T, size_t N>
const T* DateVocabularyEntry(const T (&table)[N], int index, int firstIndex) {
  if (index < firstIndex) return nullptr;
  const size_t position = static_cast<size_t>(index - firstIndex);
  return position < N ? &table[position] : nullptr;
}

std::string DateVocabularyText(const char* const* entry) { return entry != nullptr ? std::string(*entry) : std::string(); }

std::string DateVocabularyLocalized(const KLibSession* session, const char* const* key) {
  if (session == nullptr || key == nullptr || (*key)[0] == '\0') return std::string();
  return session->GetLocalizedString(*key);
}

std::string DateVocabularyWeekday(const KLibSession* session, int day, double minutes, const char* const (&keys)[7]) {
  if (day <= 0) return std::string();
  return DateVocabularyLocalized(session, DateVocabularyEntry(keys, DayOfWeekFromDateTri(minutes), 0));
}

}  // namespace

std::string CalendarLetter(EKLibCalendar calendar) {
  const KLibDateVocabularyCalendarRow* row = DateVocabularyEntry(kDateVocabularyCalendars, calendar, 0);
  return row != nullptr ? row->letter : "";
}

std::string CalendarName(const KLibSession* session, EKLibCalendar calendar) {
  const KLibDateVocabularyCalendarRow* row = DateVocabularyEntry(kDateVocabularyCalendars, calendar, 0);
  return row != nullptr ? DateVocabularyLocalized(session, &row->nameKey) : std::string();
}

std::string CalendarGedcomEscape(EKLibCalendar calendar) {
  const KLibDateVocabularyCalendarRow* row = DateVocabularyEntry(kDateVocabularyCalendars, calendar, 0);
  return row != nullptr ? row->gedcomEscape : "";
}

std::string WeekdayName(const KLibSession* session, int day, double minutes) {
  return DateVocabularyWeekday(session, day, minutes, kDateVocabularyWeekdayKeys);
}

std::string WeekdayShortName(const KLibSession* session, int day, double minutes) {
  return DateVocabularyWeekday(session, day, minutes, kDateVocabularyWeekdayShortKeys);
}

std::string MonthName(const KLibSession* session, int month, EKLibCalendar calendar) {
  if (month == 0) return std::string();
  if (calendar == kCalendarFrenchRepublican) return RepublicanMonthName(session, month);
  if (calendar == kCalendarHebrew) return HebrewMonthName(session, month);
  return GregorianMonthName(session, month);
}

std::string MonthShortName(const KLibSession* session, int month, EKLibCalendar calendar) {
  if (month == 0) return std::string();
  if (calendar == kCalendarFrenchRepublican) return RepublicanMonthCodeLower(month) + " ";
  if (calendar == kCalendarHebrew) return HebrewMonthCodeLower(month) + " ";
  return GregorianMonthShortName(session, month) + " ";
}

std::string MonthGedcomCode(int month, EKLibCalendar calendar) {
  if (month == 0) return std::string();
  if (calendar == kCalendarFrenchRepublican) return RepublicanMonthCode(month) + " ";
  if (calendar == kCalendarHebrew) return HebrewMonthCode(month) + " ";
  return GregorianMonthCode(month) + " ";
}

std::string GregorianMonthName(const KLibSession* session, int month) {
  return DateVocabularyLocalized(session, DateVocabularyEntry(kDateVocabularyGregorianKeys, month, 1));
}

std::string GregorianMonthShortName(const KLibSession* session, int month) {
  return DateVocabularyLocalized(session, DateVocabularyEntry(kDateVocabularyGregorianShortKeys, month, 1));
}

std::string RepublicanMonthName(const KLibSession* session, int month) {
  return DateVocabularyLocalized(session, DateVocabularyEntry(kDateVocabularyRepublicanKeys, month, 1));
}

std::string HebrewMonthName(const KLibSession* session, int month) {
  return DateVocabularyLocalized(session, DateVocabularyEntry(kDateVocabularyHebrewKeys, month, 1));
}

std::string GregorianMonthCode(int month) {
  return DateVocabularyText(DateVocabularyEntry(kDateVocabularyGregorianCodes, month, 1));
}

std::string RepublicanMonthCode(int month) {
  return DateVocabularyText(DateVocabularyEntry(kDateVocabularyRepublicanCodes, month, 1));
}

std::string HebrewMonthCode(int month) {
  return DateVocabularyText(DateVocabularyEntry(kDateVocabularyHebrewCodes, month, 1));
}

std::string RepublicanMonthCodeLower(int month) {
  return DateVocabularyText(DateVocabularyEntry(kDateVocabularyRepublicanCodesLower, month, 1));
}

std::string HebrewMonthCodeLower(int month) {
  return DateVocabularyText(DateVocabularyEntry(kDateVocabularyHebrewCodesLower, month, 1));
}

std::string RepublicanYearText(int year) {
  const char* const* numeral = DateVocabularyEntry(kDateVocabularyRomanNumerals, year, 1);
  return numeral != nullptr ? std::string("an ") + *numeral : std::string();
}

std::string KeywordGedcomWord(EKLibDateKeyword qualifier) {
  const KLibDateVocabularyKeywordRow* row = DateVocabularyEntry(kDateVocabularyKeywords, qualifier, 0);
  return row != nullptr ? row->gedcomWord : "";
}

std::string KeywordSymbol(EKLibDateKeyword qualifier) {
  const KLibDateVocabularyKeywordRow* row = DateVocabularyEntry(kDateVocabularyKeywords, qualifier, 0);
  return row != nullptr ? row->symbol : "";
}

std::string KeywordWord(const KLibSession* session, EKLibDateKeyword qualifier, int day) {
  const KLibDateVocabularyKeywordRow* row = DateVocabularyEntry(kDateVocabularyKeywords, qualifier, 0);
  if (row == nullptr) return std::string();
  return DateVocabularyLocalized(session, day > 0 ? &row->wordKey : &row->wordKeyWithout);
}
