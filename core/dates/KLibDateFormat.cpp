// Date display formats: the numbered formats of GetString, the pattern table behind them and
// the "%" pattern interpreter.

#include "dates/KLibDate.h"
#include "dates/KLibDateVocabulary.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Formats 1 to 18, day-first and month-first patterns.
struct KLibDateFormatPatternRow {
  const char* dayFirst;
  const char* monthFirst;
};

const KLibDateFormatPatternRow kDateFormatPatterns[] = {
    {"%KS%E %C%E %J%E/%M%E/%A", "%KS%E %C%E %M%E/%J%E/%A"},                                 // 1
    {"%KS%E %C%E %JJ%E/%MM%E/%A", "%KS%E %C%E %MM%E/%JJ%E/%A"},                             // 2
    {"%KS%E %C%E %J%E.%M%E.%A", "%KS%E %C%E %M%E.%J%E.%A"},                                 // 3
    {"%KS%E %C%E %JJ%E.%MM%E.%A", "%KS%E %C%E %MM%E.%JJ%E.%A"},                             // 4
    {"%K%E %C%E %JJJJ%E %J%E %MMMM%E %A", "%K%E %C%E %JJJJ%E, %MMMM%E %J%E, %A"},           // 5
    {"%K%E %C%E %JJJ%E %J%E %MMM%E %A", "%K%E %C%E %JJJ%E, %MMM%E %J%E, %A"},               // 6
    {"%K%E %C%E %J%E %MMMM%E %A", "%K%E %C%E %MMMM%E %J%E, %A"},                            // 7
    {"%KS%E %C%E %J%E %MMM%E %A", "%KS%E %C%E %MMM%E %J%E, %A"},                            // 8
    {"%KS%E %C%E %A", "%KS%E %C%E %A"},                                                     // 9
    {"%JJJJ", "%JJJJ"},                                                                     // 10
    {"%GED", "%GED"},                                                                       // 11
    {"%GEDEXP", "%GEDEXP"},                                                                 // 12
    {"%H12:%XAM", "%H12:%XAM"},                                                             // 13
    {"%V24:%XAM", "%V24:%XAM"},                                                             // 14
    {"%HH24:%XAM", "%HH24:%XAM"},                                                           // 15
    {"%K%E %C%E %J%E %MMMM%E", "%K%E %C%E %MMMM%E %J%E"},                                   // 16
    {"%KS%E %C%E %JJ%E/%MM%E", "%KS%E %C%E %MM%E/%JJ%E"},                                   // 17
    {"%KS%E %C%E %JJ%E.%MM%E.", "%KS%E %C%E %MM%E.%JJ%E."},                                 // 18
};

const char kDateFormatGedcomPattern[] = "%K%E %C%E %J%E %M%RA";
const char kDateFormatDefaultDayFirst[] = "%K%E %C%E %J%SE%M%SE%A%T";
const char kDateFormatDefaultMonthFirst[] = "%K%E %C%E %M%SE%J%SE%A%T";

enum class KLibDateFormatDirective {
  kCC, kCL, kC, kJJJJ, kJJJ, kJJ, kJ, kMMMM, kMMM, kMM, kMX, kParenA, kABC, kA, kT, kParenT, kKS, kK,
  kH12, kHH12, kV24, kHH24, kXAM, kSE, kS, kE, kM, kGED, kGC, kGM, kGK, kRA, kXX, kQuestion,
  kNone  // literal text: what precedes the first "%", or a token that names no directive
};

struct KLibDateFormatDirectiveName {
  const char* name;
  KLibDateFormatDirective directive;
};

// Tried in this order: the first name that begins the token wins, so longer names come first.
const KLibDateFormatDirectiveName kDateFormatDirectiveNames[] = {
    {"CC", KLibDateFormatDirective::kCC},       {"CL", KLibDateFormatDirective::kCL},
    {"C", KLibDateFormatDirective::kC},         {"JJJJ", KLibDateFormatDirective::kJJJJ},
    {"JJJ", KLibDateFormatDirective::kJJJ},     {"JJ", KLibDateFormatDirective::kJJ},
    {"J", KLibDateFormatDirective::kJ},         {"MMMM", KLibDateFormatDirective::kMMMM},
    {"MMM", KLibDateFormatDirective::kMMM},     {"MM", KLibDateFormatDirective::kMM},
    {"MX", KLibDateFormatDirective::kMX},       {"(A)", KLibDateFormatDirective::kParenA},
    {"ABC", KLibDateFormatDirective::kABC},     {"A", KLibDateFormatDirective::kA},
    {"T", KLibDateFormatDirective::kT},         {"(T)", KLibDateFormatDirective::kParenT},
    {"KS", KLibDateFormatDirective::kKS},       {"K", KLibDateFormatDirective::kK},
    {"H12", KLibDateFormatDirective::kH12},     {"HH12", KLibDateFormatDirective::kHH12},
    {"V24", KLibDateFormatDirective::kV24},     {"HH24", KLibDateFormatDirective::kHH24},
    {"XAM", KLibDateFormatDirective::kXAM},     {"SE", KLibDateFormatDirective::kSE},
    {"S", KLibDateFormatDirective::kS},         {"E", KLibDateFormatDirective::kE},
    {"M", KLibDateFormatDirective::kM},         {"GED", KLibDateFormatDirective::kGED},
    {"GC", KLibDateFormatDirective::kGC},       {"GM", KLibDateFormatDirective::kGM},
    {"GK", KLibDateFormatDirective::kGK},       {"RA", KLibDateFormatDirective::kRA},
    {"XX", KLibDateFormatDirective::kXX},       {"?", KLibDateFormatDirective::kQuestion},
};

// One piece of the working pattern: a directive, the literal text after its name, and where
// the text after the name starts in the working pattern.
struct KLibDateFormatToken {
  KLibDateFormatDirective directive = KLibDateFormatDirective::kNone;
  const char* name = "";
  std::string literal;
  size_t afterName = 0;
};

std::vector<KLibDateFormatToken> DateFormatTokenize(const std::string& pattern) {
  std::vector<KLibDateFormatToken> tokens;
  size_t start = 0;
  bool first = true;
  while (start <= pattern.size()) {
    size_t next = pattern.find('%', start);
    if (next == std::string::npos) next = pattern.size();
    const std::string piece = pattern.substr(start, next - start);
    if (!piece.empty()) {
      KLibDateFormatToken token;
      token.afterName = start;
      token.literal = piece;
      if (!first) {
        for (const KLibDateFormatDirectiveName& entry : kDateFormatDirectiveNames) {
          const std::string name(entry.name);
          if (piece.compare(0, name.size(), name) == 0) {
            token.directive = entry.directive;
            token.name = entry.name;
            token.literal = piece.substr(name.size());
            token.afterName = start + name.size();
            break;
          }
        }
      }
      tokens.push_back(std::move(token));
    }
    first = false;
    start = next + 1;
  }
  return tokens;
}

// The decimal text, with a "0" in front when it is one character long.
std::string DateFormatTwoDigits(long long value) {
  std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}

long long DateFormatAbs(int value) { return value < 0 ? -static_cast<long long>(value) : value; }

// "an " and the Roman numeral for a French republican year from 1 to 20.
std::string DateFormatRepublicanYear(int year) { return year >= 1 && year <= 20 ? RepublicanYearText(year) : ""; }

// The fields of one point, read once.
struct KLibDateFormatPoint {
  EKLibDateKeyword keyword = kDateKeywordNone;
  EKLibCalendar calendar = kCalendarNotStated;
  int day = 0;
  int month = 0;
  int year = 0;
  int hour = -1;
  int minute = -1;
  double minutes = 0.0;
  bool calendarShown = false;
};

bool DateFormatStartsWith(const std::string& text, const char* prefix) {
  const std::string wanted(prefix);
  return text.compare(0, wanted.size(), wanted) == 0;
}

}  // namespace

std::string KLibDate::ApplyPattern(const std::string& pattern, bool dayFirst) const {
  // 1. Working pattern and pattern copy.
  bool gedcom = false;
  std::string working;
  std::string copy;
  if (pattern == "%GED" || pattern == "%GEDEXP") {
    gedcom = true;
    working = kDateFormatGedcomPattern;
    copy = kDateFormatGedcomPattern;
  } else if (pattern.empty()) {
    working = dayFirst ? kDateFormatDefaultDayFirst : kDateFormatDefaultMonthFirst;
  } else {
    working = pattern;
    copy = pattern;
  }

  // 2. The second half is formatted from the end point.
  const size_t firstCopyEnd = working.size();
  const bool twoPoints = HasEndDate();
  if (twoPoints) working += " %XX " + copy;

  // 3. The two points and whether each shows its calendar.
  const bool patternHasMonth = working.find("%M") != std::string::npos;
  auto calendarShown = [&](EKLibCalendar pointCalendar, int pointMonth) {
    return (gedcom && pointCalendar != kCalendarGregorian) || pointCalendar == kCalendarJulian ||
           (pointCalendar == kCalendarHebrew && (pointMonth == 0 || !patternHasMonth));
  };
  KLibDateFormatPoint points[2];
  points[0] = {GetKeyword(), GetCalendar(), GetDay(), GetMonth(), GetYear(), GetHour(), GetMinute(), 0.0, false};
  points[1] = {GetEndKeyword(), GetEndCalendar(), GetEndDay(), GetEndMonth(), GetEndYear(), GetEndHour(),
               GetEndMinute(), 0.0, false};
  for (KLibDateFormatPoint& point : points) point.calendarShown = calendarShown(point.calendar, point.month);

  std::string language;
  if (session != nullptr && session->GetPrefs() != nullptr) language = session->GetPrefs()->CurrentAppLanguage();
  const bool german = language == "de";

  // 4. The tokens, in order.
  const std::vector<KLibDateFormatToken> tokens = DateFormatTokenize(working);
  std::string result;
  bool previousAdded = true;
  bool onEndPoint = false;
  for (size_t index = 0; index < tokens.size(); ++index) {
    const KLibDateFormatToken& token = tokens[index];
    const KLibDateFormatPoint& point = points[onEndPoint ? 1 : 0];
    const size_t lengthBefore = result.size();
    const KLibDateFormatToken* nextToken = index + 1 < tokens.size() ? &tokens[index + 1] : nullptr;
    auto pointMinutes = [&]() { return onEndPoint ? GetEndMinutes() : GetMinutes(); };

    // German: "." after a day unless the pattern goes on at once with an "S..." directive or
    // with "%E" followed by something other than a space.
    auto germanDayMark = [&]() -> std::string {
      if (!german || gedcom) return "";
      if (token.literal.empty() && nextToken != nullptr) {
        const std::string nextName(nextToken->name);
        if (!nextName.empty() && nextName[0] == 'S') return "";
        if (nextToken->directive == KLibDateFormatDirective::kE && !nextToken->literal.empty() &&
            nextToken->literal[0] != ' ')
          return "";
      }
      return ".";
    };
    // The rest of this copy of the pattern after the directive name.
    auto restOfCopy = [&]() {
      if (token.afterName >= firstCopyEnd) return working.substr(token.afterName);
      return working.substr(token.afterName, firstCopyEnd - token.afterName);
    };

    switch (token.directive) {
      case KLibDateFormatDirective::kCC:
        if (point.calendar != kCalendarNotStated) {
          const std::string letter = CalendarLetter(point.calendar);
          if (!letter.empty()) result += "[" + letter + "]";
        }
        break;
      case KLibDateFormatDirective::kCL:
        if (point.calendar != kCalendarNotStated && point.calendarShown)
          result += CalendarName(session, point.calendar);
        break;
      case KLibDateFormatDirective::kC:
        if (gedcom && point.calendarShown && point.calendar != kCalendarNotStated) {
          result += CalendarGedcomEscape(point.calendar);
        } else if (point.calendarShown && point.calendar != kCalendarNotStated &&
                   point.calendar != kCalendarGregorian) {
          result += CalendarLetter(point.calendar);
        }
        break;
      case KLibDateFormatDirective::kJJJJ:
        if (point.day >= 1 && point.calendar != kCalendarFrenchRepublican && point.calendar != kCalendarHebrew) {
          result += WeekdayName(session, point.day, pointMinutes());
          // The comma goes, unless the weekday stands alone or the pattern puts its own
          // comma right after it (which would double it).
          const bool patternComma =
              DateFormatStartsWith(token.literal, ",") ||
              (token.literal.empty() && nextToken != nullptr && nextToken->directive == KLibDateFormatDirective::kE &&
               DateFormatStartsWith(nextToken->literal, ","));
          if (german && copy != "%JJJJ" && !patternComma) result += ",";
        }
        break;
      case KLibDateFormatDirective::kJJJ:
        if (point.day >= 1 && point.calendar != kCalendarFrenchRepublican && point.calendar != kCalendarHebrew) {
          result += SubstrUTF8(WeekdayShortName(session, point.day, pointMinutes()), 0, 3);
          if (german && !gedcom && copy != "%JJJ") {
            result += restOfCopy().find(',') != std::string::npos ? "." : ".,";
          }
        }
        break;
      case KLibDateFormatDirective::kJJ:
        if (point.day >= 1) result += DateFormatTwoDigits(point.day) + germanDayMark();
        break;
      case KLibDateFormatDirective::kJ:
        if (point.day >= 1) result += std::to_string(point.day) + germanDayMark();
        break;
      case KLibDateFormatDirective::kMMMM:
        result += MonthName(session, point.month, point.calendar);
        break;
      case KLibDateFormatDirective::kMMM:
        if (point.month != 0) {
          if (point.calendar == kCalendarHebrew) {
            result += SubstrUTF8(HebrewMonthName(session, point.month), 0, 4);
          } else {
            const std::string shortName = point.calendar == kCalendarFrenchRepublican
                                              ? RepublicanMonthCodeLower(point.month)
                                              : GregorianMonthShortName(session, point.month);
            if (!shortName.empty()) result += shortName + " ";
          }
        }
        break;
      case KLibDateFormatDirective::kMM:
        if (point.month >= 1) {
          if (point.calendar == kCalendarHebrew) {
            result += HebrewMonthName(session, point.month);
          } else if (point.calendar == kCalendarFrenchRepublican) {
            const std::string code = RepublicanMonthCodeLower(point.month);
            if (!code.empty()) result += code + " ";
          } else {
            result += DateFormatTwoDigits(point.month);
          }
        }
        break;
      case KLibDateFormatDirective::kParenA:
        if (point.calendar == kCalendarFrenchRepublican) {
          result += DateFormatRepublicanYear(point.year);
        } else if (point.year != 0) {
          const std::string digits = std::to_string(DateFormatAbs(point.year));
          result += point.year < 0 ? "(" + digits + ")" : digits;
        }
        break;
      case KLibDateFormatDirective::kABC:
        if (point.calendar == kCalendarFrenchRepublican) {
          result += DateFormatRepublicanYear(point.year);
        } else if (point.year != 0) {
          result += std::to_string(DateFormatAbs(point.year));
          if (point.year < 0) result += " (av J.C.)";
        }
        break;
      case KLibDateFormatDirective::kA:
        if (point.calendar == kCalendarFrenchRepublican) {
          result += DateFormatRepublicanYear(point.year);
        } else if (point.year != 0) {
          result += std::to_string(point.year);
        }
        break;
      case KLibDateFormatDirective::kKS:
        if (point.keyword != kDateKeywordNone) {
          result += gedcom ? KeywordGedcomWord(point.keyword) : KeywordSymbol(point.keyword);
        }
        break;
      case KLibDateFormatDirective::kK:
        if (point.keyword != kDateKeywordNone) {
          result += gedcom ? KeywordGedcomWord(point.keyword) : KeywordWord(session, point.keyword, point.day);
        }
        break;
      case KLibDateFormatDirective::kH12:
        if (point.hour >= 0) result += std::to_string(point.hour <= 12 ? point.hour : point.hour - 12);
        break;
      case KLibDateFormatDirective::kHH12:
        if (point.hour >= 0) result += DateFormatTwoDigits(point.hour <= 12 ? point.hour : point.hour - 12);
        break;
      case KLibDateFormatDirective::kV24:
        if (point.hour >= 0) result += std::to_string(point.hour);
        break;
      case KLibDateFormatDirective::kHH24:
        if (point.hour >= 0) result += DateFormatTwoDigits(point.hour);
        break;
      case KLibDateFormatDirective::kXAM:
        if (point.hour >= 0) result += point.minute >= 0 ? DateFormatTwoDigits(point.minute) : "00";
        break;
      case KLibDateFormatDirective::kM:
        if (point.month > 0) {
          if (gedcom) {
            const std::string code = MonthGedcomCode(point.month, point.calendar);
            if (code != " ") result += code;
          } else {
            result += std::to_string(point.month);
          }
        }
        break;
      case KLibDateFormatDirective::kRA:
        if (point.calendar == kCalendarFrenchRepublican) {
          if (point.year >= 1 && point.year <= 20) result += std::to_string(point.year);
        } else if (point.year != 0) {
          result += std::to_string(point.year);
        }
        break;
      case KLibDateFormatDirective::kXX:
        onEndPoint = true;
        break;
      case KLibDateFormatDirective::kMX:
      case KLibDateFormatDirective::kT:
      case KLibDateFormatDirective::kParenT:
      case KLibDateFormatDirective::kSE:
      case KLibDateFormatDirective::kS:
      case KLibDateFormatDirective::kE:
      case KLibDateFormatDirective::kGED:
      case KLibDateFormatDirective::kGC:
      case KLibDateFormatDirective::kGM:
      case KLibDateFormatDirective::kGK:
      case KLibDateFormatDirective::kQuestion:
      case KLibDateFormatDirective::kNone:
        break;
    }

    if (token.directive != KLibDateFormatDirective::kE || previousAdded) result += token.literal;
    previousAdded = result.size() > lengthBefore;
  }

  // 5. Close the symbol form of a FROM ... TO period.
  if (!result.empty() && result[0] == '[') {
    if (result.size() > 1) result.erase(1, 1);
    result += "]";
  }
  return result;
}

std::string KLibDate::FormatWithNumber(int format, bool enGregorien) const {
  const bool dayFirst =
      GetOrdreDate(session) == kOrdreDateDayFirst || (IsValid() && GetCalendar() == kCalendarFrenchRepublican);
  if (format >= 13 && format <= 15 && GetHour() < 0 && GetMinute() < 0) return "";

  const int row = format >= 1 && format <= 18 ? format - 1 : 3 - 1;
  const std::string pattern = dayFirst ? kDateFormatPatterns[row].dayFirst : kDateFormatPatterns[row].monthFirst;
  if (format == 10) enGregorien = true;

  std::string text;
  if (enGregorien) {
    KLibDate gregorian(session);
    gregorian.CopyFrom(*this);
    gregorian.ChangeCalendar(kCalendarGregorian);
    text = gregorian.ApplyPattern(pattern, dayFirst);
  } else {
    text = ApplyPattern(pattern, dayFirst);
  }
  TrimAndCollapseSpaces(text);

  // Only the start point's time for formats 13 and 14.
  if ((format == 13 || format == 14) && HasEndDate()) {
    const size_t space = text.find(' ');
    if (space != std::string::npos) text.erase(space);
  }
  return text;
}

std::string KLibDate::GetString(int format, bool withCalendar, bool enGregorien) const {
  (void)withCalendar;  // the directives alone decide whether a calendar mark shows
  if (IsEmpty() || !IsValid()) return "";

  // The weekday of each point of a two-point date, joined by " - ".
  if (format == 10 && HasEndDate()) {
    auto weekdayOf = [&](int day, int month, int year, EKLibCalendar calendar) {
      KLibDate point(session);
      point.Clear();
      point.SetDay(day);
      point.SetMonth(month);
      point.SetYear(year);
      point.SetCalendar(calendar);
      return point.GetString(10, false, true);
    };
    const std::string first = weekdayOf(GetDay(), GetMonth(), GetYear(), GetCalendar());
    const std::string second = weekdayOf(GetEndDay(), GetEndMonth(), GetEndYear(), GetEndCalendar());
    if (first.empty() && second.empty()) return "";
    if (first.empty()) return " - " + second;
    if (second.empty()) return first + " - ";
    return first + " - " + second;
  }

  std::string text = FormatWithNumber(format, enGregorien);

  // French: the first day of a month is "1er".
  std::string language;
  if (session != nullptr && session->GetPrefs() != nullptr) language = session->GetPrefs()->CurrentAppLanguage();
  if (language.find("fr") != std::string::npos && GetCalendar() != kCalendarFrenchRepublican && format != 11 &&
      format != 12) {
    if (text.compare(0, 2, "1 ") == 0) {
      text.replace(0, 2, "1er ");
    } else {
      size_t position = 0;
      while ((position = text.find(" 1 ", position)) != std::string::npos) {
        text.replace(position, 3, " 1er ");
        position += 4;  // the next search starts on the space after "1er"
      }
    }
  }

  // The phrase, and years before year 1 in the export form.
  const std::string phrase = GetPhrase();
  if (format >= 1 && format <= 8) {
    if (!phrase.empty()) text += " (" + phrase + ")";
  } else if (format == 11 || format == 12) {
    if (format == 12 && (GetYear() < 0 || GetEndYear() < 0)) {
      std::string rebuilt;
      size_t start = 0;
      while (start <= text.size()) {
        size_t space = text.find(' ', start);
        if (space == std::string::npos) space = text.size();
        const std::string piece = text.substr(start, space - start);
        if (!piece.empty()) {
          const long long value = std::strtoll(piece.c_str(), nullptr, 10);
          if (!rebuilt.empty()) rebuilt += " ";
          if (value == 0) {
            rebuilt += piece;
          } else if (value < 0) {
            rebuilt += std::to_string(-value) + " B.C.";
          } else {
            rebuilt += std::to_string(value);
          }
        }
        start = space + 1;
      }
      text = rebuilt;
    }
    if (!phrase.empty()) text = "INT " + text + " (" + phrase + ")";
  }
  return text;
}
