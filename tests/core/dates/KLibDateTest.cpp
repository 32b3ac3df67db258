// Date values: points, periods, validity, copies, queries, comparison and the day/month order.

#include "dates/KLibDate.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

#include "KLibDateTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

class KLibDateValueTest : public KLibDateTestBase {};

TEST(KLibDateObjectTest, ConstructionClearAndEmptiness) {
  KLibDateObject point(12, 3, 1850);
  EXPECT_EQ(point.GetDay(), 12);
  EXPECT_EQ(point.GetMonth(), 3);
  EXPECT_EQ(point.GetYear(), 1850);
  EXPECT_EQ(point.GetKeyword(), kDateKeywordNone);
  EXPECT_EQ(point.GetCalendar(), kCalendarNotStated);
  EXPECT_EQ(point.GetHour(), -1);
  EXPECT_EQ(point.GetMinute(), -1);
  EXPECT_EQ(point.GetSecond(), -1);
  EXPECT_FALSE(point.IsEmpty());

  point.SetKeyword(kDateKeywordAbout);
  point.SetCalendar(kCalendarJulian);
  point.SetHour(9);
  KLibDateObject copy(&point);
  EXPECT_EQ(copy.GetKeyword(), kDateKeywordAbout);
  EXPECT_EQ(copy.GetCalendar(), kCalendarJulian);
  EXPECT_EQ(copy.GetHour(), 9);
  KLibDateObject fromNull(static_cast<const KLibDateObject*>(nullptr));
  EXPECT_TRUE(fromNull.IsEmpty());

  point.Clear();
  EXPECT_TRUE(point.IsEmpty());
  EXPECT_FALSE(point.IsValid());
  EXPECT_EQ(point.GetCalendar(), kCalendarNotStated);
  EXPECT_EQ(point.GetKeyword(), kDateKeywordNone);

  // Keyword and calendar alone leave a point empty; a time alone does not.
  point.SetKeyword(kDateKeywordAfter);
  point.SetCalendar(kCalendarFrenchRepublican);
  EXPECT_TRUE(point.IsEmpty());
  point.SetSecond(0);
  EXPECT_FALSE(point.IsEmpty());
}

struct KLibDatePointValidityCase {
  const char* name;
  EKLibCalendar calendar;
  int day;
  int month;
  int year;
  int hour;
  bool valid;
};

TEST(KLibDateObjectTest, PointValidityByRoundTrip) {
  const std::vector<KLibDatePointValidityCase> cases = {
      {"full Gregorian date", kCalendarNotStated, 12, 3, 1850, -1, true},
      {"stated Gregorian", kCalendarGregorian, 12, 3, 1850, -1, true},
      {"unknown calendar code is Gregorian", static_cast<EKLibCalendar>(7), 29, 2, 1900, -1, false},
      {"31 February", kCalendarNotStated, 31, 2, 1850, -1, false},
      {"29 February 1900", kCalendarGregorian, 29, 2, 1900, -1, false},
      {"29 February 2000", kCalendarGregorian, 29, 2, 2000, -1, true},
      {"month and year", kCalendarNotStated, 0, 2, 1850, -1, true},
      {"year alone", kCalendarNotStated, 0, 0, 1850, -1, true},
      {"day without month", kCalendarNotStated, 5, 0, 1850, -1, false},
      {"year 0 with day and month", kCalendarNotStated, 1, 1, 0, -1, false},
      {"year 0 with a month", kCalendarNotStated, 0, 5, 0, -1, false},
      {"month 13 Gregorian", kCalendarNotStated, 1, 13, 1850, -1, false},
      {"time without date", kCalendarNotStated, 0, 0, 0, 14, true},
      {"nothing at all", kCalendarNotStated, 0, 0, 0, -1, false},
      {"Julian 29 February 1900", kCalendarJulian, 29, 2, 1900, -1, true},
      {"Julian year 0", kCalendarJulian, 0, 0, 0 + 0, -1, false},
      {"republican 1 VEND 1", kCalendarFrenchRepublican, 1, 1, 1, -1, true},
      {"republican year 15", kCalendarFrenchRepublican, 1, 1, 15, -1, false},
      {"republican 6th complementary day of year 3", kCalendarFrenchRepublican, 6, 13, 3, -1, true},
      {"republican 6th complementary day of year 4", kCalendarFrenchRepublican, 6, 13, 4, -1, false},
      {"republican day 31", kCalendarFrenchRepublican, 31, 1, 5, -1, false},
      {"Hebrew Adar II of common year 5783", kCalendarHebrew, 1, 7, 5783, -1, false},
      {"Hebrew Adar II of leap year 5784", kCalendarHebrew, 1, 7, 5784, -1, true},
      {"Hebrew year alone", kCalendarHebrew, 0, 0, 5760, -1, true},
      {"Hebrew month 14", kCalendarHebrew, 1, 14, 5760, -1, false},
  };
  for (const auto& c : cases) {
    KLibDateObject point(c.day, c.month, c.year);
    point.SetCalendar(c.calendar);
    point.SetHour(c.hour);
    EXPECT_EQ(point.IsValid(), c.valid) << c.name;
  }
}

TEST(KLibDateObjectTest, ValidityIgnoresKeywordAndTime) {
  KLibDateObject point(12, 3, 1850);
  point.SetKeyword(static_cast<EKLibDateKeyword>(42));
  point.SetHour(99);
  EXPECT_TRUE(point.IsValid());
}

TEST(KLibDatePeriodTest, PeriodRuleAndEndPoint) {
  KLibDateObject start(0, 0, 1850);
  KLibDateObject endPoint(0, 0, 1860);
  KLibDateObjectPeriod period(&start, &endPoint);
  EXPECT_TRUE(period.HasEndDate());
  EXPECT_EQ(period.GetEndYear(), 1860);
  EXPECT_TRUE(period.IsValid());

  // Start after end.
  KLibDateObjectPeriod reversed(&endPoint, &start);
  EXPECT_FALSE(reversed.IsValid());

  // Equal keys are allowed.
  KLibDateObjectPeriod same(&start, &start);
  EXPECT_TRUE(same.IsValid());

  // An end without a start is not a date.
  KLibDateObjectPeriod endOnly(nullptr, &endPoint);
  EXPECT_FALSE(endOnly.HasEndDate());
  EXPECT_FALSE(endOnly.IsEmpty());
  EXPECT_FALSE(endOnly.IsValid());

  // An invalid end point makes the date invalid.
  KLibDateObject badEnd(31, 2, 1861);
  KLibDateObjectPeriod withBadEnd(&start, &badEnd);
  EXPECT_FALSE(withBadEnd.IsValid());

  // The virtual emptiness of a period looks at both points.
  KLibDateObjectPeriod phraseOnly;
  phraseOnly.SetPhrase("somewhere in spring");
  EXPECT_TRUE(phraseOnly.IsEmpty());
  EXPECT_FALSE(phraseOnly.IsValid());
  KLibDateObject& asPoint = endOnly;
  EXPECT_FALSE(asPoint.IsEmpty());
}

TEST(KLibDatePeriodTest, CopyPeriodCopyDateAndClear) {
  KLibDateObject start(1, 2, 1850);
  start.SetKeyword(kDateKeywordBetween);
  KLibDateObject endPoint(3, 4, 1851);
  endPoint.SetKeyword(kDateKeywordAnd);
  KLibDateObjectPeriod source(&start, &endPoint);
  source.SetPhrase("phrase");

  KLibDateObjectPeriod target;
  target.CopyPeriod(source);
  EXPECT_EQ(target.GetKeyword(), kDateKeywordBetween);
  EXPECT_EQ(target.GetEndKeyword(), kDateKeywordAnd);
  EXPECT_EQ(target.GetEndDay(), 3);
  EXPECT_EQ(target.GetPhrase(), "phrase");

  // CopyDate reaches the start point only.
  KLibDateObjectPeriod startOnly;
  startOnly.CopyDate(source);
  EXPECT_EQ(startOnly.GetYear(), 1850);
  EXPECT_EQ(startOnly.GetEndYear(), 0);
  EXPECT_EQ(startOnly.GetPhrase(), "");

  KLibDateObjectPeriod copied(source);
  EXPECT_EQ(copied.GetEndMonth(), 4);
  EXPECT_EQ(copied.GetPhrase(), "phrase");

  // Clear through the base reaches both points and the phrase.
  KLibDateObject& base = target;
  base.Clear();
  EXPECT_TRUE(target.IsEmpty());
  EXPECT_EQ(target.GetEndYear(), 0);
  EXPECT_EQ(target.GetPhrase(), "");
}

TEST_F(KLibDateValueTest, ConstructionStates) {
  KLibDate empty(Session());
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.GetSession(), Session());
  EXPECT_FALSE(empty.GetApproximateSpan());

  // From a sort key: the Gregorian day and the time, second 0.
  KLibDate fromKey(Session(), 3451333590.0);
  EXPECT_EQ(fromKey.GetDay(), 1);
  EXPECT_EQ(fromKey.GetMonth(), 1);
  EXPECT_EQ(fromKey.GetYear(), 1850);
  EXPECT_EQ(fromKey.GetHour(), 10);
  EXPECT_EQ(fromKey.GetMinute(), 30);
  EXPECT_EQ(fromKey.GetSecond(), 0);
  EXPECT_EQ(fromKey.GetCalendar(), kCalendarNotStated);
}

TEST_F(KLibDateValueTest, ReadingDateTextsLeavesValidOrEmptyDates) {
  KLibDate date(Session(), "12 MAR 1850");
  EXPECT_TRUE(date.IsValid());
  EXPECT_EQ(date.GetDay(), 12);
  EXPECT_EQ(date.GetMonth(), 3);
  EXPECT_EQ(date.GetYear(), 1850);
  EXPECT_EQ(date.GetDateGed(), "12 MAR 1850");

  // Parses, but is not a day of the calendar.
  date.SetDateGed("31 FEB 1850");
  EXPECT_TRUE(date.IsEmpty());
  EXPECT_EQ(date.GetDateGed(), "");

  // Start after end.
  date.SetDateGed("BET 1860 AND 1850");
  EXPECT_TRUE(date.IsEmpty());
  date.SetDateGed("BET 1850 AND 1850");
  EXPECT_TRUE(date.IsValid());
  EXPECT_EQ(date.GetKeyword(), kDateKeywordBetween);
  EXPECT_EQ(date.GetEndKeyword(), kDateKeywordAnd);

  // Reading a date removes the time it held.
  date.SetHour(10);
  date.SetDateGed("1850");
  EXPECT_EQ(date.GetHour(), -1);

  // An empty text empties the date.
  date.SetDateGed("");
  EXPECT_TRUE(date.IsEmpty());

  // A text that does not parse, with a time: a valid time-only date.
  KLibDate timeOnly(Session(), "not a date", "14:30");
  EXPECT_EQ(timeOnly.GetYear(), 0);
  EXPECT_EQ(timeOnly.GetHour(), 14);
  EXPECT_EQ(timeOnly.GetMinute(), 30);
  EXPECT_TRUE(timeOnly.IsValid());

  KLibDate withTime(Session(), "12 MAR 1850", "9:05");
  EXPECT_EQ(withTime.GetTimeGed(), "9:05");
}

TEST_F(KLibDateValueTest, CopiesKeepEveryFieldAndThePhrase) {
  KLibDate source = Make(3, kCalendarJulian, 1, 2, 1850);
  source.SetEndKeyword(kDateKeywordAnd);
  source.SetEndCalendar(kCalendarJulian);
  source.SetEndDay(3);
  source.SetEndMonth(4);
  source.SetEndYear(1851);
  source.SetHour(8);
  source.SetMinute(15);
  source.SetSecond(30);
  source.SetPhrase("as the register says");
  ASSERT_TRUE(source.IsValid());

  KLibDate assigned(Session());
  assigned = source;
  KLibDate constructed(source);
  for (const KLibDate* copy : {&assigned, &constructed}) {
    EXPECT_EQ(copy->GetKeyword(), kDateKeywordBetween);
    EXPECT_EQ(copy->GetCalendar(), kCalendarJulian);
    EXPECT_EQ(copy->GetDay(), 1);
    EXPECT_EQ(copy->GetMonth(), 2);
    EXPECT_EQ(copy->GetYear(), 1850);
    EXPECT_EQ(copy->GetHour(), 8);
    EXPECT_EQ(copy->GetMinute(), 15);
    EXPECT_EQ(copy->GetSecond(), 30);
    EXPECT_EQ(copy->GetEndKeyword(), kDateKeywordAnd);
    EXPECT_EQ(copy->GetEndCalendar(), kCalendarJulian);
    EXPECT_EQ(copy->GetEndDay(), 3);
    EXPECT_EQ(copy->GetEndMonth(), 4);
    EXPECT_EQ(copy->GetEndYear(), 1851);
    EXPECT_EQ(copy->GetPhrase(), "as the register says");
    EXPECT_EQ(copy->GetSession(), Session());
  }

  // The copies are independent of their source, each with its own parser.
  source.SetDateGed("1900");
  constructed.SetDateGed("ABT 1700");
  EXPECT_EQ(source.GetYear(), 1900);
  EXPECT_EQ(constructed.GetYear(), 1700);
  EXPECT_EQ(assigned.GetYear(), 1850);

  // Self-assignment keeps the date.
  KLibDate& alias = assigned;
  assigned = alias;
  EXPECT_EQ(assigned.GetYear(), 1850);
  EXPECT_EQ(assigned.GetPhrase(), "as the register says");
}

TEST_F(KLibDateValueTest, AssigningAnInvalidDateGivesAnEmptyDate) {
  KLibDate invalid = Make(0, kCalendarNotStated, 31, 2, 1850);
  invalid.SetPhrase("phrase");
  KLibDate target = Make(0, kCalendarNotStated, 1, 1, 1900);
  target = invalid;
  EXPECT_TRUE(target.IsEmpty());
  EXPECT_EQ(target.GetPhrase(), "");
  KLibDate constructed(invalid);
  EXPECT_TRUE(constructed.IsEmpty());
}

struct KLibDateQueryCase {
  const char* name;
  int keyword;
  EKLibCalendar calendar;
  int day;
  int month;
  int year;
  bool hasKeyword;
  bool estimated;
  bool fromKeyword;
  bool julian;
  bool republican;
  bool hebrew;
  bool gregorian;
  bool complete;
};

// The calendar codes are those that DateGed texts read into and write back: each code, its
// number, a stored text and the text written again (a stated Gregorian calendar needs no
// escape; a range keeps the calendar of each point). A text without escape reads as
// Gregorian; only a date built in code has no stated calendar, and it writes no escape.
TEST_F(KLibDateValueTest, CalendarCodesRoundTripThroughStoredTexts) {
  const struct {
    EKLibCalendar calendar;
    int code;
    const char* stored;
    const char* written;
  } cases[] = {
      {kCalendarGregorian, 1, "12 MAR 1850", "12 MAR 1850"},
      {kCalendarGregorian, 1, "@#DGREGORIAN@ 12 MAR 1850", "12 MAR 1850"},
      {kCalendarJulian, 2, "@#DJULIAN@ 28 FEB 1850", "@#DJULIAN@ 28 FEB 1850"},
      {kCalendarFrenchRepublican, 3, "@#DFRENCH R@ 1 VEND 5", "@#DFRENCH R@ 1 VEND 5"},
      {kCalendarHebrew, 4, "@#DHEBREW@ 1 TSH 5760", "@#DHEBREW@ 1 TSH 5760"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.calendar), c.code) << c.stored;
    const KLibDate date = Read(c.stored);
    ASSERT_TRUE(date.IsValid()) << c.stored;
    EXPECT_EQ(date.GetCalendar(), c.calendar) << c.stored;
    EXPECT_EQ(date.GetDateGed(), c.written) << c.stored;
    EXPECT_EQ(Read(date.GetDateGed()).GetCalendar(), c.calendar) << c.stored;
    const KLibDate range = Read(std::string("BET @#DJULIAN@ 1700 AND ") + c.stored);
    EXPECT_EQ(range.GetCalendar(), kCalendarJulian) << c.stored;
    EXPECT_EQ(range.GetEndCalendar(), c.calendar) << c.stored;
  }
  EXPECT_EQ(static_cast<int>(kCalendarNotStated), 0);
  const KLibDate built = Make(0, kCalendarNotStated, 12, 3, 1850);
  EXPECT_EQ(built.GetDateGed(), "12 MAR 1850");
  EXPECT_EQ(Read(built.GetDateGed()).GetCalendar(), kCalendarGregorian);
}

// The qualifier codes are those that DateGed texts read into and write back: each code of the
// start and end points, their numbers and the stored text, which a date built in code with
// the same codes writes too.
TEST_F(KLibDateValueTest, QualifierCodesRoundTripThroughStoredTexts) {
  const struct {
    EKLibDateKeyword start;
    int startCode;
    EKLibDateKeyword end;
    int endCode;
    const char* stored;
  } cases[] = {
      {kDateKeywordNone, 0, kDateKeywordNone, 0, "1850"},
      {kDateKeywordAfter, 1, kDateKeywordNone, 0, "AFT 1850"},
      {kDateKeywordBefore, 2, kDateKeywordNone, 0, "BEF 1850"},
      {kDateKeywordBetween, 3, kDateKeywordAnd, 7, "BET 1850 AND 1860"},
      {kDateKeywordAbout, 4, kDateKeywordNone, 0, "ABT 1850"},
      {kDateKeywordCalculated, 5, kDateKeywordNone, 0, "CAL 1850"},
      {kDateKeywordEstimated, 6, kDateKeywordNone, 0, "EST 1850"},
      {kDateKeywordFrom, 8, kDateKeywordTo, 9, "FROM 1850 TO 1860"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(static_cast<int>(c.start), c.startCode);
    EXPECT_EQ(static_cast<int>(c.end), c.endCode);
    const KLibDate date = Read(c.stored);
    ASSERT_TRUE(date.IsValid());
    EXPECT_EQ(date.GetKeyword(), c.start);
    EXPECT_EQ(date.GetEndKeyword(), c.end);
    EXPECT_EQ(date.GetDateGed(), c.stored);

    KLibDate built = Make(c.startCode, kCalendarGregorian, 0, 0, 1850);
    if (c.end != kDateKeywordNone) {
      built.SetEndKeyword(c.end);
      built.SetEndCalendar(kCalendarGregorian);
      built.SetEndYear(1860);
    }
    EXPECT_EQ(built.GetDateGed(), c.stored);
  }
}

TEST_F(KLibDateValueTest, SimpleQueries) {
  const std::vector<KLibDateQueryCase> cases = {
      {"exact, calendar 0", 0, kCalendarNotStated, 12, 3, 1850, false, false, false, false, false, false, true, true},
      {"exact Gregorian", 0, kCalendarGregorian, 12, 3, 1850, false, false, false, false, false, false, true, true},
      {"estimated year", 6, kCalendarNotStated, 0, 0, 1850, true, true, false, false, false, false, true, false},
      {"from", 8, kCalendarNotStated, 0, 3, 1850, true, false, true, false, false, false, true, false},
      {"Julian", 0, kCalendarJulian, 12, 3, 1850, false, false, false, true, false, false, false, true},
      {"republican", 0, kCalendarFrenchRepublican, 1, 1, 5, false, false, false, false, true, false, false, true},
      {"Hebrew", 4, kCalendarHebrew, 1, 1, 5760, true, false, false, false, false, true, false, true},
      // Invalid: only the queries that do not test validity answer true.
      {"invalid estimated from", 8, kCalendarJulian, 31, 2, 1850, false, false, true, false, false, false, false, true},
      {"invalid estimated", 6, kCalendarNotStated, 31, 2, 1850, false, false, false, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    const KLibDate date = Make(c.keyword, c.calendar, c.day, c.month, c.year);
    EXPECT_EQ(date.HasKeyword(), c.hasKeyword) << c.name;
    EXPECT_EQ(date.IsEstimated(), c.estimated) << c.name;
    EXPECT_EQ(date.HasFromKeyword(), c.fromKeyword) << c.name;
    EXPECT_EQ(date.IsJulian(), c.julian) << c.name;
    EXPECT_EQ(date.IsFrenchRepublican(), c.republican) << c.name;
    EXPECT_EQ(date.IsHebrew(), c.hebrew) << c.name;
    EXPECT_EQ(date.IsGregorian(), c.gregorian) << c.name;
    EXPECT_EQ(date.IsComplete(), c.complete) << c.name;
  }
}

TEST_F(KLibDateValueTest, GregorianNeedsBothPointsGregorian) {
  KLibDate range = Make(3, kCalendarGregorian, 0, 0, 1850);
  range.SetEndKeyword(kDateKeywordAnd);
  range.SetEndCalendar(kCalendarJulian);
  range.SetEndYear(1860);
  ASSERT_TRUE(range.IsValid());
  EXPECT_FALSE(range.IsGregorian());
  range.SetEndCalendar(kCalendarNotStated);
  EXPECT_TRUE(range.IsGregorian());
}

TEST_F(KLibDateValueTest, SetCalculated) {
  KLibDate date = Make(4, kCalendarNotStated, 0, 0, 1850);
  date.SetCalculated();
  EXPECT_EQ(date.GetKeyword(), kDateKeywordCalculated);
  date.SetCalculated();
  EXPECT_EQ(date.GetKeyword(), kDateKeywordCalculated);
}

TEST_F(KLibDateValueTest, YearIfValidIsTheGregorianYear) {
  EXPECT_EQ(Make(0, kCalendarNotStated, 12, 3, 1850).GetYearIfValid(), 1850);
  EXPECT_EQ(Make(0, kCalendarNotStated, 31, 2, 1850).GetYearIfValid(), 0);
  // 1 January 1850 Julian is 13 January 1850 Gregorian; 25 December 1849 Julian is 1850.
  EXPECT_EQ(Make(0, kCalendarJulian, 25, 12, 1849).GetYearIfValid(), 1850);
  // Republican year 5 begins on 22 September 1796; Hebrew 5760 on 11 September 1999.
  EXPECT_EQ(Make(0, kCalendarFrenchRepublican, 0, 0, 5).GetYearIfValid(), 1796);
  EXPECT_EQ(Make(0, kCalendarHebrew, 0, 0, 5760).GetYearIfValid(), 1999);
}

struct KLibDateCompareToCase {
  const char* name;
  int dayA, monthA, yearA, hourA, minuteA;
  int dayB, monthB, yearB, hourB, minuteB;
  int expected;
};

TEST_F(KLibDateValueTest, CompareTo) {
  const std::vector<KLibDateCompareToCase> cases = {
      {"both invalid", 31, 2, 1850, -1, -1, 30, 2, 1851, -1, -1, 0},
      {"month against a day of that month", 0, 3, 1850, -1, -1, 12, 3, 1850, -1, -1, 0},
      {"day against its month", 12, 3, 1850, -1, -1, 0, 3, 1850, -1, -1, 0},
      {"year against a day of that year", 0, 0, 1850, -1, -1, 12, 3, 1850, -1, -1, 0},
      {"day against its year", 12, 3, 1850, -1, -1, 0, 0, 1850, -1, -1, 0},
      {"same day, only this one timed", 12, 3, 1850, 10, 0, 12, 3, 1850, -1, -1, 0},
      {"same day, this one later", 12, 3, 1850, 10, 0, 12, 3, 1850, 9, 30, -1},
      {"same day, same hour, later minute", 12, 3, 1850, 9, 45, 12, 3, 1850, 9, 30, -1},
      {"same day, this one earlier", 12, 3, 1850, 9, 0, 12, 3, 1850, 9, 30, 0},
      {"ten days later", 1, 1, 1850, -1, -1, 11, 1, 1850, -1, -1, 10},
      {"ten days earlier", 11, 1, 1850, -1, -1, 1, 1, 1850, -1, -1, -10},
      {"other month, no day", 0, 3, 1850, -1, -1, 0, 5, 1850, -1, -1, 61},
  };
  for (const auto& c : cases) {
    KLibDate a = Make(0, kCalendarNotStated, c.dayA, c.monthA, c.yearA);
    a.SetHour(c.hourA);
    a.SetMinute(c.minuteA);
    KLibDate b = Make(0, kCalendarNotStated, c.dayB, c.monthB, c.yearB);
    b.SetHour(c.hourB);
    b.SetMinute(c.minuteB);
    EXPECT_EQ(a.CompareTo(b), c.expected) << c.name;
  }
}

TEST_F(KLibDateValueTest, CompareToAcrossCalendars) {
  // 1 January 1850 Julian is 13 January 1850 Gregorian.
  const KLibDate julian = Make(0, kCalendarJulian, 1, 1, 1850);
  const KLibDate gregorian = Make(0, kCalendarGregorian, 13, 1, 1850);
  EXPECT_EQ(julian.DaysBetween(gregorian), 0);
  EXPECT_EQ(Make(0, kCalendarGregorian, 3, 1, 1850).CompareTo(julian), 10);
}

TEST_F(KLibDateValueTest, DayNumbers) {
  EXPECT_EQ(Make(0, kCalendarNotStated, 1, 1, 2000).GetDayNumber(), 2451545u);
  // BEF counts as the day before; AFT with a day as its own day.
  EXPECT_EQ(Make(2, kCalendarNotStated, 1, 1, 2000).GetDayNumber(), 2451544u);
  EXPECT_EQ(Make(1, kCalendarNotStated, 1, 1, 2000).GetDayNumber(), 2451545u);
  EXPECT_EQ(KLibDate(Session()).GetDayNumber(), 0u);
  EXPECT_EQ(KLibDate(Session()).DaysBetween(Make(0, kCalendarNotStated, 1, 1, 2000)), 0);
  EXPECT_EQ(Make(0, kCalendarNotStated, 1, 1, 2000).DaysBetween(Make(0, kCalendarNotStated, 1, 3, 2000)), 60);
}

TEST_F(KLibDateValueTest, TodayIsTheLocalDate) {
  const time_t before = time(nullptr);
  const auto today = KLibDate::Today(Session());
  const time_t after = time(nullptr);
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->GetCalendar(), kCalendarGregorian);
  EXPECT_EQ(today->GetKeyword(), kDateKeywordNone);
  EXPECT_EQ(today->GetHour(), -1);
  EXPECT_EQ(today->GetSession(), Session());
  std::vector<int> days;
  for (time_t t : {before, after}) {
    struct tm local {};
    localtime_r(&t, &local);
    days.push_back((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
  }
  const int got = today->GetYear() * 10000 + today->GetMonth() * 100 + today->GetDay();
  EXPECT_TRUE(got == days[0] || got == days[1]) << got;
}

// The day/month order cache is process-wide: each case re-reads it and the fixture puts the
// order back.
TEST_F(KLibDateValueTest, DayMonthOrderPreference) {
  KLibPrefsApp* prefs = mTestSession.GetPrefs();

  prefs->SetPreferenceInt(1, "kPrefsOrdreDates");
  InitDateWithOrder(Session());
  EXPECT_EQ(GetOrdreDate(Session()), 1);

  // The cache is not read again until InitDateWithOrder.
  prefs->SetPreferenceInt(0, "kPrefsOrdreDates");
  EXPECT_EQ(GetOrdreDate(Session()), 1);
  InitDateWithOrder(Session());
  EXPECT_EQ(GetOrdreDate(Session()), 0);

  // A stored 2 reads as 1 and is written back as 1.
  prefs->SetPreferenceInt(2, "kPrefsOrdreDates");
  InitDateWithOrder(Session());
  EXPECT_EQ(GetOrdreDate(Session()), 1);
  EXPECT_EQ(prefs->GetPreferenceInt("kPrefsOrdreDates", -5), 1);
}

TEST_F(KLibDateValueTest, EmptyPreferenceReadsAsMonthFirst) {
  KLibPrefsApp* prefs = mTestSession.GetPrefs();
  prefs->SetPreferenceInt(1, "kPrefsOrdreDates");
  InitDateWithOrder(Session());
  ASSERT_EQ(GetOrdreDate(Session()), 1);
  prefs->SetPreference("", "kPrefsOrdreDates");
  InitDateWithOrder(Session());
  EXPECT_EQ(GetOrdreDate(Session()), 0);
}

TEST_F(KLibDateValueTest, OrderDecidesHowNumericDatesRead) {
  SetOrder(1);
  KLibDate dayFirst(Session(), "03/04/1900");
  EXPECT_EQ(dayFirst.GetDay(), 3);
  EXPECT_EQ(dayFirst.GetMonth(), 4);
  SetOrder(0);
  KLibDate monthFirst(Session(), "03/04/1900");
  EXPECT_EQ(monthFirst.GetDay(), 4);
  EXPECT_EQ(monthFirst.GetMonth(), 3);
}
