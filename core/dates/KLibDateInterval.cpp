// Intervals between two dates and the bound tests of the date value.

#include "dates/KLibDate.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

// One cell of the qualifier table: the interval's start and end qualifiers, whether the span
// is approximate, and whether the combination gives a meaningful interval. byYears marks the
// BET / exact cell, whose start qualifier the years of the two triples decide.
struct KLibDateIntervalCell {
  EKLibDateKeyword startKeyword;
  EKLibDateKeyword endKeyword;
  bool approximate;
  bool meaningful;
  bool byYears;
};

constexpr KLibDateIntervalCell KLibDateIntervalQ(EKLibDateKeyword keyword) {
  return {keyword, kDateKeywordNone, false, true, false};
}
constexpr KLibDateIntervalCell KLibDateIntervalQApprox(EKLibDateKeyword keyword) {
  return {keyword, kDateKeywordNone, true, true, false};
}

constexpr KLibDateIntervalCell kKLibDateIntervalNo{kDateKeywordNone, kDateKeywordNone, false, false, false};
constexpr KLibDateIntervalCell kKLibDateIntervalExact = KLibDateIntervalQ(kDateKeywordNone);
constexpr KLibDateIntervalCell kKLibDateIntervalAft = KLibDateIntervalQ(kDateKeywordAfter);
constexpr KLibDateIntervalCell kKLibDateIntervalBef = KLibDateIntervalQ(kDateKeywordBefore);
constexpr KLibDateIntervalCell kKLibDateIntervalBet = KLibDateIntervalQ(kDateKeywordBetween);
constexpr KLibDateIntervalCell kKLibDateIntervalAbt = KLibDateIntervalQ(kDateKeywordAbout);
constexpr KLibDateIntervalCell kKLibDateIntervalAftApprox = KLibDateIntervalQApprox(kDateKeywordAfter);
constexpr KLibDateIntervalCell kKLibDateIntervalBefApprox = KLibDateIntervalQApprox(kDateKeywordBefore);
constexpr KLibDateIntervalCell kKLibDateIntervalAbtApprox = KLibDateIntervalQApprox(kDateKeywordAbout);
constexpr KLibDateIntervalCell kKLibDateIntervalRange{kDateKeywordBetween, kDateKeywordAnd, false, true, false};
constexpr KLibDateIntervalCell kKLibDateIntervalRangeApprox{kDateKeywordBetween, kDateKeywordAnd, true, true, false};
// The BET / exact cell: ABT when both triples fall in the same year, else AFT.
constexpr KLibDateIntervalCell kKLibDateIntervalBetExact{kDateKeywordNone, kDateKeywordNone, false, true, true};

// Rows: this date's start qualifier; columns: the other date's start qualifier.
constexpr std::array<std::array<KLibDateIntervalCell, 10>, 10> kKLibDateIntervalTable{{
    // 0 none
    {kKLibDateIntervalExact, kKLibDateIntervalAft, kKLibDateIntervalBef, kKLibDateIntervalBet, kKLibDateIntervalAbt,
     kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalBet, kKLibDateIntervalNo},
    // 1 AFT
    {kKLibDateIntervalBef, kKLibDateIntervalNo, kKLibDateIntervalBef, kKLibDateIntervalBef,
     kKLibDateIntervalBefApprox, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalBef, kKLibDateIntervalNo},
    // 2 BEF
    {kKLibDateIntervalAft, kKLibDateIntervalAft, kKLibDateIntervalNo, kKLibDateIntervalAft,
     kKLibDateIntervalAftApprox, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalAft, kKLibDateIntervalNo},
    // 3 BET
    {kKLibDateIntervalBetExact, kKLibDateIntervalAft, kKLibDateIntervalBef, kKLibDateIntervalRange,
     kKLibDateIntervalRangeApprox, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalRange, kKLibDateIntervalNo},
    // 4 ABT
    {kKLibDateIntervalAbt, kKLibDateIntervalAftApprox, kKLibDateIntervalBefApprox, kKLibDateIntervalRangeApprox,
     kKLibDateIntervalAbt, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalRangeApprox, kKLibDateIntervalNo},
    // 5 CAL
    {kKLibDateIntervalExact, kKLibDateIntervalAft, kKLibDateIntervalBef, kKLibDateIntervalBet, kKLibDateIntervalAbt,
     kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalBet, kKLibDateIntervalNo},
    // 6 EST
    {kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalNo, kKLibDateIntervalAbtApprox, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalNo},
    // 7 AND
    {kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo},
    // 8 FROM
    {kKLibDateIntervalAft, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalRange,
     kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo},
    // 9 TO
    {kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo,
     kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo, kKLibDateIntervalNo},
}};

// Day, month and year of both points of a date, in the Gregorian calendar.
struct KLibDateIntervalNumbers {
  int startDay = 0;
  int startMonth = 0;
  int startYear = 0;
  int endDay = 0;
  int endMonth = 0;
  int endYear = 0;
};

KLibDateIntervalNumbers KLibDateIntervalNumbersOf(const KLibDate& date) {
  KLibDateIntervalNumbers numbers;
  if (date.IsGregorian()) {
    // A missing day or month counts as the first.
    numbers.startDay = date.GetDay() != 0 ? date.GetDay() : 1;
    numbers.startMonth = date.GetMonth() != 0 ? date.GetMonth() : 1;
    numbers.startYear = date.GetYear();
    numbers.endDay = date.GetEndDay() != 0 ? date.GetEndDay() : 1;
    numbers.endMonth = date.GetEndMonth() != 0 ? date.GetEndMonth() : 1;
    numbers.endYear = date.GetEndYear();
    return numbers;
  }
  KLibDate gregorian(date.GetSession());
  gregorian = date;
  gregorian.ChangeCalendar(kCalendarGregorian);
  numbers.startDay = gregorian.GetDay();
  numbers.startMonth = gregorian.GetMonth();
  numbers.startYear = gregorian.GetYear();
  numbers.endDay = gregorian.GetEndDay();
  numbers.endMonth = gregorian.GetEndMonth();
  numbers.endYear = gregorian.GetEndYear();
  return numbers;
}

// Day, month and year of the start point in the Gregorian calendar, missing parts 0.
void KLibDateIntervalGregorianStart(const KLibDate& date, int& day, int& month, int& year) {
  if (date.GetCalendar() == kCalendarNotStated || date.GetCalendar() == kCalendarGregorian) {
    day = date.GetDay();
    month = date.GetMonth();
    year = date.GetYear();
    return;
  }
  KLibDate gregorian(date.GetSession());
  gregorian = date;
  gregorian.ChangeCalendar(kCalendarGregorian);
  day = gregorian.GetDay();
  month = gregorian.GetMonth();
  year = gregorian.GetYear();
}

// The time of day of a start point in seconds, or -1 when it has no hour.
int KLibDateIntervalSecondsOfDay(const KLibDate& date) {
  if (date.GetHour() < 0) {
    return -1;
  }
  return date.GetHour() * 3600 + std::max(date.GetMinute(), 0) * 60 + std::max(date.GetSecond(), 0);
}

// Same day: compares the times when both dates have one; otherwise the day decides alone.
bool KLibDateIntervalSameDayNotAfter(const KLibDate& date, const KLibDate& bound) {
  const int mine = KLibDateIntervalSecondsOfDay(date);
  const int theirs = KLibDateIntervalSecondsOfDay(bound);
  return mine < 0 || theirs < 0 || mine <= theirs;
}

}  // namespace

bool KLibDate::ComputeInterval(const KLibDate& other, KLibDate& result) const {
  const KLibDateIntervalNumbers a = KLibDateIntervalNumbersOf(*this);
  const KLibDateIntervalNumbers b = KLibDateIntervalNumbersOf(other);
  // Read before result is cleared: result may be one of the two dates.
  const bool twoA = HasEndDate();
  const bool twoB = other.HasEndDate();
  const int rowKeyword = keyword;
  const int columnKeyword = other.keyword;

  result.Clear();
  int days = 0;
  int months = 0;
  int years = 0;
  DateDifference(a.startDay, a.startMonth, a.startYear, b.startDay, b.startMonth, b.startYear, days, months, years);
  int startYears = years;
  int startMonths = months;
  int startDays = days;

  int endYears = startYears;
  int endMonths = startMonths;
  int endDays = startDays;
  if (twoA || twoB) {
    days = 0;
    months = 0;
    years = 0;
    if (twoA && twoB) {
      DateDifference(a.endDay, a.endMonth, a.endYear, b.endDay, b.endMonth, b.endYear, days, months, years);
    } else if (twoA) {
      DateDifference(a.endDay, a.endMonth, a.endYear, b.startDay, b.startMonth, b.startYear, days, months, years);
    } else {
      DateDifference(a.startDay, a.startMonth, a.startYear, b.endDay, b.endMonth, b.endYear, days, months, years);
    }
    endYears = years;
    endMonths = months;
    endDays = days;
  }
  // The smaller of the two triples goes first.
  if (std::tie(startYears, startMonths, startDays) > std::tie(endYears, endMonths, endDays)) {
    std::swap(startYears, endYears);
    std::swap(startMonths, endMonths);
    std::swap(startDays, endDays);
  }
  result.SetYear(startYears);
  result.SetMonth(startMonths);
  result.SetDay(startDays);
  result.SetEndYear(endYears);
  result.SetEndMonth(endMonths);
  result.SetEndDay(endDays);

  result.SetApproximateSpan(false);
  if (rowKeyword < 0 || rowKeyword > 9 || columnKeyword < 0 || columnKeyword > 9) {
    return true;
  }
  KLibDateIntervalCell cell = kKLibDateIntervalTable[rowKeyword][columnKeyword];
  if (!cell.meaningful) {
    return false;
  }
  if (cell.byYears) {
    cell.startKeyword = startYears == endYears ? kDateKeywordAbout : kDateKeywordAfter;
  }
  result.SetKeyword(cell.startKeyword);
  result.SetEndKeyword(cell.endKeyword);
  result.SetApproximateSpan(cell.approximate);
  return true;
}

int KLibDate::Compare(const KLibDate& other, KLibDate* result) const {
  if (!IsValid() || !other.IsValid()) {
    return 1000000;
  }
  if (GetYearIfValid() == other.GetYearIfValid()) {
    const bool sameMonth = month == other.month;
    if ((day == other.day && sameMonth) || (day == 0 && sameMonth) || (other.day == 0 && sameMonth) ||
        (day == 0 && month == 0) || (other.day == 0 && other.month == 0)) {
      return 0;
    }
  }
  KLibDate temporary(session);
  KLibDate& interval = result ? *result : temporary;
  if (!ComputeInterval(other, interval)) {
    return 1000000;
  }
  return interval.GetYear();
}

bool KLibDate::IsNotAfter(const std::string& dateGed, const std::string& timeGed, bool /*unused*/) const {
  if (dateGed.empty() || IsEmpty() || !IsValid()) {
    return true;
  }
  KLibDate bound(session, dateGed, timeGed);
  if (!KLibDate(session, dateGed).IsValid()) {
    return true;
  }
  if (day == 0 || bound.GetDay() == 0) {
    if (keyword == kDateKeywordNone && bound.GetKeyword() == kDateKeywordBefore) {
      // Before a day, month or year: the day before it at the latest.
      bound.SubtractDuration(0, 0, 1);
    }
    int dayA = 0;
    int monthA = 0;
    int yearA = 0;
    int dayB = 0;
    int monthB = 0;
    int yearB = 0;
    KLibDateIntervalGregorianStart(*this, dayA, monthA, yearA);
    KLibDateIntervalGregorianStart(bound, dayB, monthB, yearB);
    if (yearA != yearB) {
      return yearA < yearB;
    }
    if (monthB == 0) {
      return true;
    }
    if (monthA != monthB) {
      return monthA < monthB;
    }
    if (dayB == 0) {
      return true;
    }
    return dayA <= dayB;
  }
  const double dayOfA = KLibDate(session, GetDateGed(), std::string()).GetMinutes();
  const double dayOfB = KLibDate(session, dateGed, std::string()).GetMinutes();
  if (dayOfA != dayOfB) {
    return dayOfB >= GetMinutes();
  }
  return KLibDateIntervalSameDayNotAfter(*this, bound);
}

bool KLibDate::IsNotBefore(const std::string& dateGed, const std::string& timeGed, bool /*unused*/) const {
  if (dateGed.empty() || IsEmpty() || !IsValid()) {
    return true;
  }
  KLibDate bound(session, dateGed, timeGed);
  if (!KLibDate(session, dateGed).IsValid()) {
    return true;
  }
  if (day == 0 || bound.GetDay() == 0) {
    if (keyword == kDateKeywordNone && bound.GetKeyword() == kDateKeywordAfter) {
      // After a day, month or year: the next one at the earliest.
      if (bound.GetDay() != 0) {
        bound.SubtractDuration(0, 0, -1);
      } else if (bound.GetMonth() != 0) {
        bound.SubtractDuration(0, -1, 0);
      } else if (bound.GetYear() != 0) {
        bound.SubtractDuration(-1, 0, 0);
      }
    }
    int dayA = 0;
    int monthA = 0;
    int yearA = 0;
    int dayB = 0;
    int monthB = 0;
    int yearB = 0;
    KLibDateIntervalGregorianStart(*this, dayA, monthA, yearA);
    KLibDateIntervalGregorianStart(bound, dayB, monthB, yearB);
    if (yearA != yearB) {
      return yearA > yearB;
    }
    if (monthA == 0) {
      return true;
    }
    if (monthA != monthB) {
      return monthA > monthB;
    }
    if (dayA == 0) {
      return true;
    }
    return dayA >= dayB;
  }
  const double dayOfA = KLibDate(session, GetDateGed(), std::string()).GetMinutes();
  const double dayOfB = KLibDate(session, dateGed, std::string()).GetMinutes();
  if (dayOfA != dayOfB) {
    return GetMinutes() >= bound.GetMinutes();
  }
  return KLibDateIntervalSameDayNotAfter(bound, *this);
}
