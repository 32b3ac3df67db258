// Intervals between dates, the whole-year comparison and the bound tests.

#include "dates/KLibDate.h"
#include "session/KLibPrefsApp.h"

#include "KLibDateTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class KLibDateIntervalTest : public KLibDateTestBase {};

struct KLibDateIntervalCase {
  const char* from;
  const char* to;
  bool meaningful;
  int keyword;
  int endKeyword;
  bool approximate;
  int startYears, startMonths, startDays;
  int endYears, endMonths, endDays;
};

TEST_F(KLibDateIntervalTest, IntervalNumbersAndQualifiers) {
  const std::vector<KLibDateIntervalCase> cases = {
      {"12 MAY 1850", "11 MAY 1890", true, 0, 0, false, 39, 11, 30, 39, 11, 30},
      {"1850", "1900", true, 0, 0, false, 50, 0, 0, 50, 0, 0},
      // A missing day or month counts as the first.
      {"MAR 1850", "15 MAY 1900", true, 0, 0, false, 50, 2, 14, 50, 2, 14},
      {"BEF 1850", "1900", true, 1, 0, false, 50, 0, 0, 50, 0, 0},
      {"AFT 1850", "1900", true, 2, 0, false, 50, 0, 0, 50, 0, 0},
      {"ABT 1850", "BEF 1900", true, 2, 0, true, 50, 0, 0, 50, 0, 0},
      {"ABT 1850", "AFT 1900", true, 1, 0, true, 50, 0, 0, 50, 0, 0},
      {"ABT 1850", "1900", true, 4, 0, false, 50, 0, 0, 50, 0, 0},
      {"1850", "ABT 1900", true, 4, 0, false, 50, 0, 0, 50, 0, 0},
      {"AFT 1850", "ABT 1900", true, 2, 0, true, 50, 0, 0, 50, 0, 0},
      {"BEF 1850", "ABT 1900", true, 1, 0, true, 50, 0, 0, 50, 0, 0},
      {"CAL 1850", "1900", true, 0, 0, false, 50, 0, 0, 50, 0, 0},
      {"1850", "CAL 1900", false, 0, 0, false, 50, 0, 0, 50, 0, 0},
      {"EST 1850", "1900", false, 0, 0, false, 50, 0, 0, 50, 0, 0},
      {"1850", "EST 1900", false, 0, 0, false, 50, 0, 0, 50, 0, 0},
      {"EST 1850", "EST 1900", true, 4, 0, true, 50, 0, 0, 50, 0, 0},
      {"AFT 1850", "AFT 1900", false, 0, 0, false, 50, 0, 0, 50, 0, 0},
      {"BEF 1850", "BEF 1900", false, 0, 0, false, 50, 0, 0, 50, 0, 0},
      // Ranges: the start holds the smaller difference.
      {"BET 1845 AND 1850", "1900", true, 1, 0, false, 50, 0, 0, 55, 0, 0},
      {"BET 1 JAN 1850 AND 1 MAR 1850", "1 JUN 1900", true, 4, 0, false, 50, 3, 0, 50, 5, 0},
      {"1900", "BET 1845 AND 1850", true, 3, 0, false, -55, 0, 0, -50, 0, 0},
      {"1850", "BET 1890 AND 1900", true, 3, 0, false, 40, 0, 0, 50, 0, 0},
      {"BET 1845 AND 1850", "BET 1890 AND 1900", true, 3, 7, false, 45, 0, 0, 50, 0, 0},
      {"BET 1845 AND 1850", "ABT 1900", true, 3, 7, true, 50, 0, 0, 55, 0, 0},
      {"BET 1845 AND 1850", "AFT 1900", true, 1, 0, false, 50, 0, 0, 55, 0, 0},
      {"BET 1845 AND 1850", "BEF 1900", true, 2, 0, false, 50, 0, 0, 55, 0, 0},
      {"ABT 1850", "BET 1890 AND 1900", true, 3, 7, true, 40, 0, 0, 50, 0, 0},
      {"FROM 1845 TO 1850", "1900", true, 1, 0, false, 50, 0, 0, 55, 0, 0},
      {"FROM 1845 TO 1850", "ABT 1900", true, 3, 7, false, 50, 0, 0, 55, 0, 0},
      {"FROM 1845 TO 1850", "AFT 1900", false, 0, 0, false, 50, 0, 0, 55, 0, 0},
      {"1850", "FROM 1890 TO 1900", true, 3, 0, false, 40, 0, 0, 50, 0, 0},
      {"AFT 1850", "FROM 1890 TO 1900", true, 2, 0, false, 40, 0, 0, 50, 0, 0},
      {"ABT 1850", "FROM 1890 TO 1900", true, 3, 7, true, 40, 0, 0, 50, 0, 0},
      // Other calendars count on their Gregorian copy, missing parts as 0.
      {"@#DJULIAN@ 20 DEC 1849", "1 JAN 1900", true, 0, 0, false, 50, 0, 0, 50, 0, 0},
      {"@#DJULIAN@ 1849", "1 JAN 1900", true, 0, 0, false, 51, 0, 0, 51, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.from) + " -> " + c.to;
    const KLibDate a = Read(c.from);
    const KLibDate b = Read(c.to);
    ASSERT_TRUE(a.IsValid()) << name;
    ASSERT_TRUE(b.IsValid()) << name;
    KLibDate result(Session());
    result.SetApproximateSpan(!c.approximate);
    result.SetCalendar(kCalendarFrenchRepublican);
    result.SetHour(5);
    result.SetPhrase("left over");
    EXPECT_EQ(a.ComputeInterval(b, result), c.meaningful) << name;
    EXPECT_EQ(result.GetKeyword(), c.keyword) << name;
    EXPECT_EQ(result.GetEndKeyword(), c.endKeyword) << name;
    EXPECT_EQ(result.GetApproximateSpan(), c.approximate) << name;
    EXPECT_EQ(result.GetYear(), c.startYears) << name;
    EXPECT_EQ(result.GetMonth(), c.startMonths) << name;
    EXPECT_EQ(result.GetDay(), c.startDays) << name;
    EXPECT_EQ(result.GetEndYear(), c.endYears) << name;
    EXPECT_EQ(result.GetEndMonth(), c.endMonths) << name;
    EXPECT_EQ(result.GetEndDay(), c.endDays) << name;
    // Everything else is cleared.
    EXPECT_EQ(result.GetCalendar(), kCalendarNotStated) << name;
    EXPECT_EQ(result.GetHour(), -1) << name;
    EXPECT_EQ(result.GetPhrase(), "") << name;
  }
}

TEST_F(KLibDateIntervalTest, DayBorrowUsesTheFirstMonthInTheSecondYear) {
  KLibDate result(Session());
  ASSERT_TRUE(Read("15 FEB 1900").ComputeInterval(Read("10 MAR 1900"), result));
  EXPECT_EQ(result.GetMonth(), 0);
  EXPECT_EQ(result.GetDay(), 23);
  ASSERT_TRUE(Read("15 FEB 2000").ComputeInterval(Read("10 MAR 2000"), result));
  EXPECT_EQ(result.GetMonth(), 0);
  EXPECT_EQ(result.GetDay(), 24);
}

TEST_F(KLibDateIntervalTest, IntervalIntoOneOfTheTwoDates) {
  KLibDate a = Read("BET 1845 AND 1850");
  const KLibDate b = Read("1900");
  ASSERT_TRUE(a.ComputeInterval(b, a));
  EXPECT_EQ(a.GetKeyword(), kDateKeywordAfter);
  EXPECT_EQ(a.GetYear(), 50);
  EXPECT_EQ(a.GetEndYear(), 55);
}

// Qualifiers that no date text gives alone: FROM without TO, TO, AND.
TEST_F(KLibDateIntervalTest, QualifiersSetDirectly) {
  struct Row {
    int keywordA;
    int keywordB;
    bool meaningful;
    int keyword;
  };
  const std::vector<Row> rows = {
      {8, 0, true, 1}, {9, 0, false, 0}, {0, 9, false, 0}, {7, 0, false, 0}, {0, 7, false, 0}, {8, 8, false, 0},
  };
  for (const auto& row : rows) {
    KLibDate a = Read("1850");
    a.SetKeyword(static_cast<EKLibDateKeyword>(row.keywordA));
    KLibDate b = Read("1900");
    b.SetKeyword(static_cast<EKLibDateKeyword>(row.keywordB));
    KLibDate result(Session());
    EXPECT_EQ(a.ComputeInterval(b, result), row.meaningful) << row.keywordA << "/" << row.keywordB;
    EXPECT_EQ(result.GetKeyword(), row.keyword) << row.keywordA << "/" << row.keywordB;
    EXPECT_EQ(result.GetYear(), 50);
  }
}

TEST_F(KLibDateIntervalTest, OutOfTableQualifiersGiveNoQualifier) {
  KLibDate a = Read("1850");
  a.SetKeyword(static_cast<EKLibDateKeyword>(12));
  KLibDate result(Session());
  EXPECT_TRUE(a.ComputeInterval(Read("1900"), result));
  EXPECT_EQ(result.GetKeyword(), kDateKeywordNone);
  EXPECT_EQ(result.GetYear(), 50);
}

struct KLibDateCompareCase {
  const char* a;
  const char* b;
  int expected;
};

TEST_F(KLibDateIntervalTest, CompareInWholeYears) {
  const std::vector<KLibDateCompareCase> cases = {
      {"1850", "MAY 1850", 0},
      {"MAY 1850", "1850", 0},
      {"12 MAY 1850", "MAY 1850", 0},
      {"12 MAY 1850", "12 MAY 1850", 0},
      {"12 MAY 1850", "11 MAY 1890", 39},
      {"12 MAY 1850", "12 MAY 1890", 40},
      {"12 MAY 1890", "12 MAY 1850", -40},
      {"12 MAY 1850", "13 MAY 1850", 0},
      {"12 MAY 1850", "", 1000000},
      {"", "12 MAY 1850", 1000000},
      {"EST 1850", "1900", 1000000},
      {"EST 1850", "EST 1900", 50},
      {"1850", "CAL 1900", 1000000},
      {"BEF 1850", "1900", 50},
      // Same Gregorian year, months as stored: the republican month is not Gregorian May.
      {"@#DFRENCH R@ 1 VEND 5", "1796", 0},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.a) + " / " + c.b;
    EXPECT_EQ(Read(c.a).Compare(Read(c.b), nullptr), c.expected) << name;
  }
}

TEST_F(KLibDateIntervalTest, CompareHandsTheIntervalOver) {
  KLibDate result(Session());
  EXPECT_EQ(Read("EST 1850").Compare(Read("EST 1900"), &result), 50);
  EXPECT_EQ(result.GetKeyword(), kDateKeywordAbout);
  EXPECT_TRUE(result.GetApproximateSpan());

  // Dates that agree give 0 without computing an interval.
  KLibDate untouched(Session());
  untouched.SetYear(7);
  EXPECT_EQ(Read("1850").Compare(Read("MAY 1850"), &untouched), 0);
  EXPECT_EQ(untouched.GetYear(), 7);
}

struct KLibDateBoundCase {
  const char* date;
  const char* dateTime;
  const char* bound;
  const char* boundTime;
  bool notAfter;
  bool notBefore;
};

TEST_F(KLibDateIntervalTest, BoundTests) {
  const std::vector<KLibDateBoundCase> cases = {
      // Empty or unreadable bounds, invalid dates.
      {"1850", "", "", "", true, true},
      {"1850", "", "not a date", "", true, true},
      {"1850", "", "31 FEB 1850", "", true, true},
      {"", "", "1850", "", true, true},
      // Different days.
      {"12 MAY 1850", "", "13 MAY 1850", "", true, false},
      {"14 MAY 1850", "", "13 MAY 1850", "", false, true},
      {"12 MAY 1850", "23:00", "13 MAY 1850", "", true, false},
      {"14 MAY 1850", "", "13 MAY 1850", "23:00", false, true},
      // 1 May 1850 Julian is 13 May 1850 Gregorian.
      {"@#DJULIAN@ 1 MAY 1850", "", "12 MAY 1850", "", false, true},
      {"@#DJULIAN@ 1 MAY 1850", "", "13 MAY 1850", "", true, true},
      {"@#DJULIAN@ 1 MAY 1850", "", "14 MAY 1850", "", true, false},
      // Same day: the times decide when both have one.
      {"12 MAY 1850", "", "12 MAY 1850", "", true, true},
      {"12 MAY 1850", "10:00", "12 MAY 1850", "", true, true},
      {"12 MAY 1850", "", "12 MAY 1850", "10:00", true, true},
      {"12 MAY 1850", "09:00", "12 MAY 1850", "10:00", true, false},
      {"12 MAY 1850", "11:00", "12 MAY 1850", "10:00", false, true},
      {"12 MAY 1850", "10:00", "12 MAY 1850", "10:00", true, true},
      // A day missing on either side: years, then months, then days.
      {"1849", "", "MAY 1850", "", true, false},
      {"1851", "", "MAY 1850", "", false, true},
      {"1850", "", "MAY 1850", "", true, true},
      {"APR 1850", "", "12 MAY 1850", "", true, false},
      {"JUN 1850", "", "12 MAY 1850", "", false, true},
      {"MAY 1850", "", "12 MAY 1850", "", true, true},
      {"12 MAY 1850", "", "MAY 1850", "", true, true},
      {"11 MAY 1850", "", "MAY 1850", "", true, true},
      {"12 MAY 1850", "", "1850", "", true, true},
      // BEF and AFT bounds move one unit when this date has no qualifier.
      {"1850", "", "BEF 1850", "", false, true},
      {"1849", "", "BEF 1850", "", true, false},
      {"ABT 1850", "", "BEF 1850", "", true, true},
      {"1850", "", "AFT 1850", "", true, false},
      {"1851", "", "AFT 1850", "", false, true},
      {"MAY 1850", "", "AFT MAY 1850", "", true, false},
      {"JUN 1850", "", "AFT MAY 1850", "", false, true},
      {"MAY 1850", "", "AFT 12 MAY 1850", "", true, true},
      {"ABT 1850", "", "AFT 1850", "", true, true},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.date) + " " + c.dateTime + " / " + c.bound + " " + c.boundTime;
    const KLibDate date(Session(), c.date, c.dateTime);
    EXPECT_EQ(date.IsNotAfter(c.bound, c.boundTime, false), c.notAfter) << name;
    EXPECT_EQ(date.IsNotBefore(c.bound, c.boundTime, true), c.notBefore) << name;
  }
}
