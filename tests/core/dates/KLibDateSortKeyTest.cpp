// Sort keys, calendar change, durations, date differences and timestamp texts.

#include "dates/KLibDate.h"
#include "session/KLibPrefsApp.h"

#include "KLibDateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

class KLibDateSortKeyTest : public KLibDateTestBase {};

// Pins the time zone for the tests whose results depend on it, and puts it back afterwards.
class KLibDateTimeZoneTest : public KLibDateSortKeyTest {
 protected:
  static void UseZone(const char* zone) { KLibScopedTimeZone::Use(zone); }

  KLibScopedTimeZone mZone{"UTC"};
};

namespace {
// Day numbers used below.
constexpr double kKLibDateSortKey1850 = 2396759.0 * 1440.0;  // 1 January 1850
constexpr double kKLibDateSortKeyFeb1850 = 2396790.0 * 1440.0;  // 1 February 1850
constexpr double kKLibDateSortKeyMar1850 = 2396818.0 * 1440.0;  // 1 March 1850
constexpr double kKLibDateSortKey1851 = 2397124.0 * 1440.0;  // 1 January 1851
}  // namespace

struct KLibDateSortKeyCase {
  const char* name;
  int keyword;
  EKLibCalendar calendar;
  int day;
  int month;
  int year;
  int hour;
  int minute;
  double expected;
};

TEST_F(KLibDateSortKeyTest, KeysOfPointsByQualifierCalendarAndMissingParts) {
  const std::vector<KLibDateSortKeyCase> cases = {
      {"empty", 0, kCalendarNotStated, 0, 0, 0, -1, -1, 0.0},
      {"empty with keyword and calendar", 1, kCalendarFrenchRepublican, 0, 0, 0, -1, -1, 0.0},
      {"1 January 1850", 0, kCalendarNotStated, 1, 1, 1850, -1, -1, 3451332960.0},
      {"with 10:30", 0, kCalendarNotStated, 1, 1, 1850, 10, 30, 3451333590.0},
      {"hour without minute", 0, kCalendarNotStated, 1, 1, 1850, 10, -1, 3451332960.0 + 600.0},
      {"BEF day", 2, kCalendarNotStated, 1, 1, 1850, -1, -1, 3451332959.9},
      {"BEF day ignores the time", 2, kCalendarNotStated, 1, 1, 1850, 10, 30, 3451332959.9},
      {"BEF month", 2, kCalendarNotStated, 0, 1, 1850, -1, -1, 3451332959.9},
      {"BEF year", 2, kCalendarNotStated, 0, 0, 1850, -1, -1, 3451332959.9},
      {"AFT day", 1, kCalendarNotStated, 1, 1, 1850, -1, -1, 3451334399.1},
      {"AFT day ignores the time", 1, kCalendarNotStated, 1, 1, 1850, 22, 0, 3451334399.1},
      {"AFT month", 1, kCalendarNotStated, 0, 1, 1850, -1, -1, kKLibDateSortKeyFeb1850 - 0.9},
      {"AFT December", 1, kCalendarGregorian, 0, 12, 1850, -1, -1, kKLibDateSortKey1851 - 0.9},
      {"AFT year", 1, kCalendarNotStated, 0, 0, 1850, -1, -1, kKLibDateSortKey1851 - 0.9},
      {"ABT", 4, kCalendarNotStated, 1, 1, 1850, -1, -1, kKLibDateSortKey1850},
      {"CAL", 5, kCalendarNotStated, 1, 1, 1850, -1, -1, kKLibDateSortKey1850},
      {"EST", 6, kCalendarNotStated, 1, 1, 1850, -1, -1, kKLibDateSortKey1850},
      {"BET", 3, kCalendarNotStated, 1, 1, 1850, -1, -1, kKLibDateSortKey1850},
      {"AND", 7, kCalendarNotStated, 1, 1, 1850, -1, -1, kKLibDateSortKey1850},
      {"FROM", 8, kCalendarNotStated, 1, 1, 1850, 10, 30, kKLibDateSortKey1850 + 630.0},
      {"TO", 9, kCalendarNotStated, 1, 1, 1850, -1, -1, kKLibDateSortKey1850},
      {"month and year", 0, kCalendarNotStated, 0, 3, 1850, -1, -1, kKLibDateSortKeyMar1850},
      {"year alone", 0, kCalendarNotStated, 0, 0, 1850, -1, -1, kKLibDateSortKey1850},
      {"Julian of the same day", 0, kCalendarJulian, 20, 12, 1849, -1, -1, kKLibDateSortKey1850},
      {"AFT Julian day", 1, kCalendarJulian, 20, 12, 1849, -1, -1, kKLibDateSortKey1850 + 1440.0 - 0.9},
      {"republican 1 VEND 1", 0, kCalendarFrenchRepublican, 1, 1, 1, -1, -1, 2375840.0 * 1440.0},
      // After the last republican year the key continues in the Gregorian calendar.
      {"AFT republican year 14", 1, kCalendarFrenchRepublican, 0, 0, 14, -1, -1, 3428583839.1},
      {"AFT republican FRUC 14", 1, kCalendarFrenchRepublican, 0, 12, 14, -1, -1, 3428628479.1},
      {"AFT republican year 5", 1, kCalendarFrenchRepublican, 0, 0, 5, -1, -1, 2377666.0 * 1440.0 - 0.9},
      {"Hebrew 1 TSH 5760", 0, kCalendarHebrew, 1, 1, 5760, -1, -1, 2451433.0 * 1440.0},
      // AFT a Hebrew month: the next month of that year, Adar II only in a leap year.
      {"AFT ELUL, common year", 1, kCalendarHebrew, 0, 13, 5783, -1, -1, 2460204.0 * 1440.0 - 0.9},
      {"AFT ELUL, leap year", 1, kCalendarHebrew, 0, 13, 5784, -1, -1, 2460587.0 * 1440.0 - 0.9},
      {"AFT ADAR, common year", 1, kCalendarHebrew, 0, 6, 5783, -1, -1, 2460027.0 * 1440.0 - 0.9},
      {"AFT ADAR I, leap year", 1, kCalendarHebrew, 0, 6, 5784, -1, -1, 2460381.0 * 1440.0 - 0.9},
      {"AFT Hebrew year", 1, kCalendarHebrew, 0, 0, 5783, -1, -1, 2460204.0 * 1440.0 - 0.9},
      // A time without a date counts on day number 0.
      {"time alone", 0, kCalendarNotStated, 0, 0, 0, 14, 0, 840.0},
      // 32-bit minutes: exact through 8 January 3454, wrapping after it.
      {"8 January 3454 23:59", 0, kCalendarNotStated, 8, 1, 3454, 23, 59, 4294965600.0 + 1439.0},
      {"9 January 3454 23:59", 0, kCalendarNotStated, 9, 1, 3454, 23, 59, 1183.0},
      {"10 January 3454", 0, kCalendarNotStated, 10, 1, 3454, -1, -1, 1184.0},
  };
  for (const auto& c : cases) {
    const KLibDate date = Make(c.keyword, c.calendar, c.day, c.month, c.year, c.hour, c.minute);
    EXPECT_DOUBLE_EQ(date.GetDateTri(), c.expected) << c.name;
  }
}

TEST_F(KLibDateSortKeyTest, KeyDependsOnTheStartOnly) {
  KLibDate range = Make(3, kCalendarNotStated, 0, 0, 1850);
  range.SetEndKeyword(kDateKeywordAnd);
  range.SetEndYear(1860);
  range.SetPhrase("a phrase");
  range.SetSecond(42);
  EXPECT_DOUBLE_EQ(range.GetDateTri(), kKLibDateSortKey1850);
  EXPECT_DOUBLE_EQ(range.GetEndDateTri(), 2400411.0 * 1440.0);

  // An end without a start: the period is not empty, but its start has no year.
  KLibDate endOnly(Session());
  endOnly.SetEndYear(1860);
  EXPECT_FALSE(endOnly.IsEmpty());
  EXPECT_DOUBLE_EQ(endOnly.GetDateTri(), 0.0);
  EXPECT_DOUBLE_EQ(KLibDate(Session()).GetEndDateTri(), 0.0);
}

TEST_F(KLibDateSortKeyTest, MinuteCountsHaveNoShiftAndNoEmptinessTest) {
  EXPECT_DOUBLE_EQ(Make(2, kCalendarNotStated, 1, 1, 1850, 10, 30).GetMinutes(), kKLibDateSortKey1850 + 630.0);
  EXPECT_DOUBLE_EQ(Make(1, kCalendarNotStated, 0, 0, 1850).GetMinutes(), kKLibDateSortKey1850);
  EXPECT_DOUBLE_EQ(Make(0, kCalendarNotStated, 0, 0, 0, 14, 5).GetMinutes(), 845.0);
  KLibDate range = Make(3, kCalendarNotStated, 0, 0, 1850);
  range.SetEndCalendar(kCalendarJulian);
  range.SetEndDay(20);
  range.SetEndMonth(12);
  range.SetEndYear(1849);
  EXPECT_DOUBLE_EQ(range.GetEndMinutes(), kKLibDateSortKey1850);
}

TEST_F(KLibDateSortKeyTest, SetFromDateTri) {
  KLibDate date(Session());
  date.SetKeyword(kDateKeywordAbout);
  date.SetFromDateTri(3451333590.0);
  EXPECT_EQ(date.GetDay(), 1);
  EXPECT_EQ(date.GetMonth(), 1);
  EXPECT_EQ(date.GetYear(), 1850);
  EXPECT_EQ(date.GetHour(), 10);
  EXPECT_EQ(date.GetMinute(), 30);
  EXPECT_EQ(date.GetSecond(), 0);
  EXPECT_EQ(date.GetKeyword(), kDateKeywordAbout);
  EXPECT_EQ(date.GetCalendar(), kCalendarNotStated);

  // A BEF key reads back as the last minute of the day before.
  date.SetFromDateTri(3451332959.9);
  EXPECT_EQ(date.GetDay(), 31);
  EXPECT_EQ(date.GetMonth(), 12);
  EXPECT_EQ(date.GetYear(), 1849);
  EXPECT_EQ(date.GetHour(), 23);
  EXPECT_EQ(date.GetMinute(), 59);

  // In the point's own calendar.
  date.SetCalendar(kCalendarJulian);
  date.SetFromDateTri(kKLibDateSortKey1850);
  EXPECT_EQ(date.GetDay(), 20);
  EXPECT_EQ(date.GetMonth(), 12);
  EXPECT_EQ(date.GetYear(), 1849);
  EXPECT_EQ(date.GetCalendar(), kCalendarJulian);

  date.SetEndCalendar(kCalendarFrenchRepublican);
  date.SetEndFromDateTri(2375840.0 * 1440.0 + 61.0);
  EXPECT_EQ(date.GetEndDay(), 1);
  EXPECT_EQ(date.GetEndMonth(), 1);
  EXPECT_EQ(date.GetEndYear(), 1);
  EXPECT_EQ(date.GetEndHour(), 1);
  EXPECT_EQ(date.GetEndMinute(), 1);
  EXPECT_EQ(date.GetEndSecond(), 0);

  // Outside the calendar's range the date parts are 0.
  date.SetEndFromDateTri(kKLibDateSortKey1850);
  EXPECT_EQ(date.GetEndYear(), 0);
}

TEST_F(KLibDateSortKeyTest, ComputeDateTriOfStoredTexts) {
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "", "10:30"), 0.0);
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "31 FEB 1850", ""), 0.0);
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "1 JAN 1850", ""), 3451332960.0);
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "1 JAN 1850", "10:30"), 3451333590.0);
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "BEF 1 JAN 1850", "10:30"), 3451332959.9);
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "@#DJULIAN@ 20 DEC 1849", ""), 3451332960.0);
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "BET 1850 AND 1860", ""), kKLibDateSortKey1850);
  EXPECT_DOUBLE_EQ(KLibDate::ComputeDateTri(Session(), "FROM 1 JAN 1850 TO 1860", ""), kKLibDateSortKey1850);
}

TEST_F(KLibDateSortKeyTest, YearOfKeyAndTodaysKey) {
  EXPECT_EQ(KLibDate::GetYearOfDateTri(Session(), 3451333590.0), 1850);
  EXPECT_EQ(KLibDate::GetYearOfDateTri(Session(), 3451332959.9), 1849);
  const double today = KLibDate::GetDateTriToday(Session());
  EXPECT_GT(today, 2460000.0 * 1440.0);
  EXPECT_DOUBLE_EQ(today, KLibDate::Today(Session())->GetDateTri());
  EXPECT_DOUBLE_EQ(std::fmod(today, 1440.0), 0.0);
}

struct KLibDateCalendarChangeCase {
  const char* name;
  EKLibCalendar calendar;
  int day, month, year, hour, minute, second;
  EKLibCalendar target;
  int expectedDay, expectedMonth, expectedYear, expectedHour, expectedMinute, expectedSecond;
};

TEST_F(KLibDateSortKeyTest, ChangeCalendarOfTheStartPoint) {
  const std::vector<KLibDateCalendarChangeCase> cases = {
      {"Gregorian to Julian", kCalendarNotStated, 1, 1, 1850, -1, -1, -1, kCalendarJulian, 20, 12, 1849, -1, -1, -1},
      {"year alone to Julian moves to the previous year", kCalendarNotStated, 0, 0, 1850, -1, -1, -1, kCalendarJulian,
       0, 0, 1849, -1, -1, -1},
      {"month and year to Julian", kCalendarGregorian, 0, 3, 1850, -1, -1, -1, kCalendarJulian, 0, 2, 1850, -1, -1, -1},
      {"Julian to Gregorian", kCalendarJulian, 20, 12, 1849, -1, -1, -1, kCalendarGregorian, 1, 1, 1850, -1, -1, -1},
      {"time kept, a set second becomes 0", kCalendarNotStated, 1, 1, 1850, 10, 30, 15, kCalendarJulian, 20, 12, 1849,
       10, 30, 0},
      {"minute alone kept", kCalendarNotStated, 1, 1, 1850, -1, 5, -1, kCalendarJulian, 20, 12, 1849, -1, 5, -1},
      {"Gregorian to republican", kCalendarGregorian, 22, 9, 1792, -1, -1, -1, kCalendarFrenchRepublican, 1, 1, 1, -1,
       -1, -1},
      {"republican to Gregorian", kCalendarFrenchRepublican, 1, 7, 2, -1, -1, -1, kCalendarGregorian, 21, 3, 1794, -1,
       -1, -1},
      {"outside the republican range", kCalendarGregorian, 1, 1, 1850, -1, -1, -1, kCalendarFrenchRepublican, 0, 0, 0,
       -1, -1, -1},
      {"Gregorian to Hebrew", kCalendarGregorian, 11, 9, 1999, -1, -1, -1, kCalendarHebrew, 1, 1, 5760, -1, -1, -1},
      {"Hebrew year to Gregorian", kCalendarHebrew, 0, 0, 5760, -1, -1, -1, kCalendarGregorian, 0, 0, 1999, -1, -1, -1},
      {"empty point left alone", kCalendarNotStated, 0, 0, 0, -1, -1, -1, kCalendarJulian, 0, 0, 0, -1, -1, -1},
  };
  for (const auto& c : cases) {
    KLibDate date = Make(0, c.calendar, c.day, c.month, c.year, c.hour, c.minute);
    date.SetSecond(c.second);
    date.ChangeCalendar(c.target);
    EXPECT_EQ(date.GetDay(), c.expectedDay) << c.name;
    EXPECT_EQ(date.GetMonth(), c.expectedMonth) << c.name;
    EXPECT_EQ(date.GetYear(), c.expectedYear) << c.name;
    EXPECT_EQ(date.GetHour(), c.expectedHour) << c.name;
    EXPECT_EQ(date.GetMinute(), c.expectedMinute) << c.name;
    EXPECT_EQ(date.GetSecond(), c.expectedSecond) << c.name;
    const bool leftAlone = c.year == 0;
    EXPECT_EQ(date.GetCalendar(), leftAlone ? c.calendar : c.target) << c.name;
  }
}

TEST_F(KLibDateSortKeyTest, ChangeCalendarConvertsBothPoints) {
  KLibDate range = Make(8, kCalendarGregorian, 1, 1, 1850);
  range.SetEndKeyword(kDateKeywordTo);
  range.SetEndCalendar(kCalendarGregorian);
  range.SetEndYear(1860);
  range.ChangeCalendar(kCalendarJulian);
  EXPECT_EQ(range.GetKeyword(), kDateKeywordFrom);
  EXPECT_EQ(range.GetEndKeyword(), kDateKeywordTo);
  EXPECT_EQ(range.GetCalendar(), kCalendarJulian);
  EXPECT_EQ(range.GetEndCalendar(), kCalendarJulian);
  EXPECT_EQ(range.GetDay(), 20);
  EXPECT_EQ(range.GetYear(), 1849);
  EXPECT_EQ(range.GetEndDay(), 0);
  EXPECT_EQ(range.GetEndMonth(), 0);
  EXPECT_EQ(range.GetEndYear(), 1859);
}

struct KLibDateDurationCase {
  const char* name;
  bool add;
  EKLibCalendar calendar;
  int day, month, year;
  int years, months, days;
  int expectedDay, expectedMonth, expectedYear;
};

TEST_F(KLibDateSortKeyTest, AddAndSubtractDurations) {
  const std::vector<KLibDateDurationCase> cases = {
      {"31 Jan + 1 month clamps", true, kCalendarNotStated, 31, 1, 1850, 0, 1, 0, 28, 2, 1850},
      {"31 Jan + 30 days", true, kCalendarNotStated, 31, 1, 1850, 0, 0, 30, 2, 3, 1850},
      {"December + 12 months", true, kCalendarNotStated, 15, 12, 1850, 0, 12, 0, 15, 12, 1851},
      {"November + 14 months", true, kCalendarNotStated, 15, 11, 1850, 0, 14, 0, 15, 1, 1852},
      {"29 Feb + 1 year clamps", true, kCalendarNotStated, 29, 2, 2000, 1, 0, 0, 28, 2, 2001},
      {"31 Dec + 1 day", true, kCalendarNotStated, 31, 12, 1850, 0, 0, 1, 1, 1, 1851},
      {"Julian + 1 day turns Gregorian", true, kCalendarJulian, 20, 12, 1849, 0, 0, 1, 2, 1, 1850},
      {"1 Mar - 1 day", false, kCalendarNotStated, 1, 3, 1850, 0, 0, 1, 28, 2, 1850},
      {"15 Jan - 13 months", false, kCalendarNotStated, 15, 1, 1850, 0, 13, 0, 15, 12, 1848},
      {"15 Jan - 1 month", false, kCalendarNotStated, 15, 1, 1850, 0, 1, 0, 15, 12, 1849},
      {"15 Mar - 2 months", false, kCalendarNotStated, 15, 3, 1850, 0, 2, 0, 15, 1, 1850},
      {"31 Mar - 1 month clamps", false, kCalendarNotStated, 31, 3, 1850, 0, 1, 0, 28, 2, 1850},
      {"1 Jan - 1 day", false, kCalendarNotStated, 1, 1, 1850, 0, 0, 1, 31, 12, 1849},
      {"15 Mar - 40 days", false, kCalendarNotStated, 15, 3, 1850, 0, 0, 40, 3, 2, 1850},
      {"15 Mar - 1 year", false, kCalendarNotStated, 15, 3, 1850, 1, 0, 0, 15, 3, 1849},
      {"15 Dec - (-1) month", false, kCalendarNotStated, 15, 12, 1850, 0, -1, 0, 15, 1, 1851},
      {"Julian - 1 day turns Gregorian", false, kCalendarJulian, 20, 12, 1849, 0, 0, 1, 31, 12, 1849},
  };
  for (const auto& c : cases) {
    KLibDate date = Make(4, c.calendar, c.day, c.month, c.year, 10, 5);
    date.SetEndKeyword(kDateKeywordAnd);
    date.SetEndYear(1900);
    if (c.add) {
      date.AddDuration(c.years, c.months, c.days);
    } else {
      date.SubtractDuration(c.years, c.months, c.days);
    }
    EXPECT_EQ(date.GetDay(), c.expectedDay) << c.name;
    EXPECT_EQ(date.GetMonth(), c.expectedMonth) << c.name;
    EXPECT_EQ(date.GetYear(), c.expectedYear) << c.name;
    EXPECT_EQ(date.GetCalendar(), kCalendarGregorian) << c.name;
    // Keyword, time and end point are not touched.
    EXPECT_EQ(date.GetKeyword(), kDateKeywordAbout) << c.name;
    EXPECT_EQ(date.GetHour(), 10) << c.name;
    EXPECT_EQ(date.GetMinute(), 5) << c.name;
    EXPECT_EQ(date.GetEndYear(), 1900) << c.name;
  }
}

TEST_F(KLibDateSortKeyTest, SubtractedCopies) {
  const KLibDate source(Session(), "ABT 15 JAN 1850", "9:05");
  ASSERT_TRUE(source.IsValid());
  const auto copy = source.SubtractDurationCopy(0, 13, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDay(), 15);
  EXPECT_EQ(copy->GetMonth(), 12);
  EXPECT_EQ(copy->GetYear(), 1848);
  EXPECT_EQ(copy->GetKeyword(), kDateKeywordAbout);
  EXPECT_EQ(copy->GetHour(), 9);
  EXPECT_EQ(copy->GetMinute(), 5);
  EXPECT_EQ(source.GetYear(), 1850);

  const auto before = KLibDate(Session(), "1 MAR 1850").SubtractDurationWithKeyword(0, 0, 1, kDateKeywordBefore);
  EXPECT_EQ(before->GetKeyword(), kDateKeywordBefore);
  EXPECT_EQ(before->GetDay(), 28);
  EXPECT_EQ(before->GetMonth(), 2);

  // An invalid date gives an unchanged (empty) date without the keyword.
  KLibDate invalid(Session());
  invalid.SetDay(31);
  invalid.SetMonth(2);
  invalid.SetYear(1850);
  const auto unchanged = invalid.SubtractDurationWithKeyword(0, 0, 1, kDateKeywordBefore);
  EXPECT_TRUE(unchanged->IsEmpty());
  EXPECT_EQ(unchanged->GetKeyword(), kDateKeywordNone);
}

struct KLibDateDifferenceCase {
  const char* name;
  int day1, month1, year1, day2, month2, year2;
  int years, months, days;
};

TEST(KLibDateDifferenceTest, YearsMonthsDays) {
  const std::vector<KLibDateDifferenceCase> cases = {
      {"31 Jan 1850 to 1 Mar 1851", 31, 1, 1850, 1, 3, 1851, 1, 1, 1},
      {"12 May 1850 to 11 May 1890", 12, 5, 1850, 11, 5, 1890, 39, 11, 30},
      {"15 Feb to 10 Mar 1900", 15, 2, 1900, 10, 3, 1900, 0, 0, 23},
      {"15 Feb to 10 Mar 2000", 15, 2, 2000, 10, 3, 2000, 0, 0, 24},
      {"years only", 0, 0, 1850, 0, 0, 1900, 50, 0, 0},
      {"month missing on one side", 0, 0, 1850, 12, 3, 1900, 50, 0, 0},
      {"months borrow a year", 0, 5, 1850, 12, 3, 1900, 49, 10, 0},
      {"backwards", 1, 3, 1900, 31, 1, 1850, -51, 10, 30},
  };
  for (const auto& c : cases) {
    int days = 0;
    int months = 0;
    int years = 0;
    KLibDate::DateDifference(c.day1, c.month1, c.year1, c.day2, c.month2, c.year2, days, months, years);
    EXPECT_EQ(years, c.years) << c.name;
    EXPECT_EQ(months, c.months) << c.name;
    EXPECT_EQ(days, c.days) << c.name;
  }
  // Parts missing on either side are not written.
  int days = 99;
  int months = 98;
  int years = 97;
  KLibDate::DateDifference(0, 0, 1850, 5, 6, 0, days, months, years);
  EXPECT_EQ(days, 99);
  EXPECT_EQ(months, 98);
  EXPECT_EQ(years, 97);
}

TEST_F(KLibDateTimeZoneTest, TimestampTexts) {
  EXPECT_EQ(KLibDate::SqlNow(), "datetime('now')");
  EXPECT_EQ(KLibDate::SqlNowModifier(), "now");
  EXPECT_EQ(KLibDate::SqlDateTimeFromTime(951782400), "datetime(951782400, 'unixepoch', 'localtime')");

  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(KLibDate::FormatTimeUtc(0), "1970-01-01 00:00:00");
  EXPECT_EQ(KLibDate::FormatTimeUtc(951825600), "2000-02-29 12:00:00");
  EXPECT_EQ(KLibDate::ParseTimeUtc("2000-02-29 12:00:00"), 951825600);
  EXPECT_EQ(KLibDate::ParseTimeUtc("yesterday"), 0);
  EXPECT_EQ(KLibDate::UtcToLocalText("2000-02-29 12:00:00"), "2000-02-29 13:00:00");
  EXPECT_EQ(KLibDate::UtcToLocalText("2000-07-01 12:00:00"), "2000-07-01 14:00:00");

  EXPECT_EQ(KLibDate::ParseLocalDateTime("2000-07-01 14:00:00"), 962452800);
  EXPECT_EQ(KLibDate::ParseLocalDateTime("2000-02-29 13:00:00"), 951825600);
  // Two-digit years are in 2000-2099.
  EXPECT_EQ(KLibDate::ParseLocalDateTime("00-02-29 13:00:00"), 951825600);
  EXPECT_EQ(KLibDate::ParseLocalDateTime("2000-02-29 13:00:00 "), -1);
  EXPECT_EQ(KLibDate::ParseLocalDateTime("2000-02-29"), -1);
  EXPECT_EQ(KLibDate::ParseLocalDateTime(""), -1);
}

TEST_F(KLibDateTimeZoneTest, UtcOffsetOnBothSidesOfMidnight) {
  struct tm noon {};
  noon.tm_year = 100;
  noon.tm_mon = 1;
  noon.tm_mday = 29;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  struct tm afterMidnight = noon;
  afterMidnight.tm_hour = 0;
  afterMidnight.tm_min = 30;
  struct tm lateEvening = noon;
  lateEvening.tm_hour = 22;

  UseZone("CET-1");
  EXPECT_EQ(KLibDate::GetUtcOffset(noon), -3600);
  // Local 00:30 is 23:30 UTC the day before: still one hour ahead of UTC.
  EXPECT_EQ(KLibDate::GetUtcOffset(afterMidnight), -3600);

  UseZone("EST5");
  EXPECT_EQ(KLibDate::GetUtcOffset(noon), 18000);
  // Local 22:00 is 03:00 UTC the day after.
  EXPECT_EQ(KLibDate::GetUtcOffset(lateEvening), 18000);
}

TEST_F(KLibDateSortKeyTest, SqlAndTimeTextsOfADate) {
  KLibDate full = Make(0, kCalendarNotStated, 12, 3, 1850, 9, 5);
  full.SetSecond(0);
  EXPECT_EQ(full.GetSqlDateTime(), "1850-03-12 09:05:00");
  EXPECT_EQ(full.GetTimeText(), "09:05:00");
  EXPECT_EQ(full.GetShortTimeText(), "09:05");
  full.SetSecond(7);
  EXPECT_EQ(full.GetShortTimeText(), "09:05:07");
  full.SetSecond(-1);
  EXPECT_EQ(full.GetShortTimeText(), "09:05");
  full.SetMinute(-1);
  EXPECT_EQ(full.GetShortTimeText(), "09:00");
  EXPECT_EQ(full.GetTimeText(), "09:00:00");

  const KLibDate monthOnly = Make(0, kCalendarNotStated, 0, 3, 1850);
  EXPECT_EQ(monthOnly.GetSqlDateTime(), "1850-03-01 00:00:00");
  EXPECT_EQ(monthOnly.GetTimeText(), "00:00:00");
  EXPECT_EQ(monthOnly.GetShortTimeText(), "");

  const KLibDate invalid = Make(0, kCalendarNotStated, 31, 2, 1850, 9, 5);
  EXPECT_EQ(invalid.GetSqlDateTime(), "");
  EXPECT_EQ(invalid.GetTimeText(), "");
  EXPECT_EQ(invalid.GetShortTimeText(), "");
}
