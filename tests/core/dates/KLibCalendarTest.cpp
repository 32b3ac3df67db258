// Day numbers of the four calendars, weekdays, month lengths and the Easter feasts.
//
// The expected conversions come from fixtures/calendars.csv, written by
// scripts/make-calendar-fixture from an independent implementation; the round trips below
// then walk the ranges day by day. Setting KELVORA_CALENDAR_FULL_SWEEP=1 walks every day of
// every range (about three minutes with the sanitizers); without it the walks cover every day up
// to the year 3000 and the last years of each range, and every 997th day in between.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dates/KLibCalendar.h"
#include "dates/KLibDate.h"
#include "dates/KLibFeasts.h"

struct KLibCalendarTestDate {
  int32_t day;
  int32_t month;
  int32_t year;
  bool operator==(const KLibCalendarTestDate& other) const {
    return day == other.day && month == other.month && year == other.year;
  }
};

std::ostream& operator<<(std::ostream& out, const KLibCalendarTestDate& date) {
  return out << date.day << "/" << date.month << "/" << date.year;
}

struct KLibCalendarTestConverter {
  const char* name;
  double (*toSdn)(int32_t, int32_t, int32_t);
  void (*fromSdn)(int32_t&, int32_t&, int32_t&, double);
  int32_t firstSdn;
  int32_t lastSdn;
  int32_t shortestMonth;
  // Length of the month of a date of this calendar, to check the walk from day to day.
  std::function<int32_t(int32_t month, int32_t year)> monthLength;
  // The month after the given one, 1 when the year ends.
  std::function<int32_t(int32_t month, int32_t year)> nextMonth;
};

KLibCalendarTestDate KLibCalendarTestFrom(const KLibCalendarTestConverter& converter, double sdn) {
  KLibCalendarTestDate date{-99, -99, -99};
  converter.fromSdn(date.day, date.month, date.year, sdn);
  return date;
}

// The converters with what the walk needs of each calendar; month lengths are taken from
// the conversions themselves for the Hebrew calendar and checked to be 29 or 30.
const std::vector<KLibCalendarTestConverter>& KLibCalendarTestConverters() {
  static const std::vector<KLibCalendarTestConverter> converters = {
      {"gregorian", GregorianToSdn, SdnToGregorian, 1, kKLibGregorianSdnMax, 28,
       [](int32_t month, int32_t year) { return DaysInMonth(month, year); },
       [](int32_t month, int32_t) { return month == 12 ? 1 : month + 1; }},
      {"julian", JulianToSdn, SdnToJulian, 1, kKLibJulianSdnMax, 28,
       [](int32_t month, int32_t year) {
         if (month != 2) return DaysInMonth(month, 2001);
         const int32_t astronomical = year < 0 ? year + 1 : year;
         return astronomical % 4 == 0 ? 29 : 28;
       },
       [](int32_t month, int32_t) { return month == 12 ? 1 : month + 1; }},
      {"french", FrenchToSdn, SdnToFrench, kKLibFrenchSdnFirst, kKLibFrenchSdnLast, 5,
       [](int32_t month, int32_t year) {
         if (month < 13) return 30;
         return (year == 3 || year == 7 || year == 11) ? 6 : 5;
       },
       [](int32_t month, int32_t) { return month == 13 ? 1 : month + 1; }},
      {"hebrew", JewishToSdn, SdnToJewish, kKLibJewishSdnOffset + 1, kKLibJewishSdnMax, 29,
       [](int32_t month, int32_t year) {
         // The first day of the next month minus the first day of this one.
         int32_t nextMonth = month == 13 ? 1 : month + 1;
         int32_t nextYear = month == 13 ? year + 1 : year;
         if (nextMonth == 7 && JewishMonthsInYear((year - 1) % 19) == 12) nextMonth = 8;
         return static_cast<int32_t>(JewishToSdn(1, nextMonth, nextYear) - JewishToSdn(1, month, year));
       },
       [](int32_t month, int32_t year) {
         if (month == 13) return 1;
         if (month == 6 && JewishMonthsInYear((year - 1) % 19) == 12) return 8;
         return month + 1;
       }},
  };
  return converters;
}

const KLibCalendarTestConverter& KLibCalendarTestConverterNamed(const std::string& name) {
  for (const KLibCalendarTestConverter& converter : KLibCalendarTestConverters())
    if (name == converter.name) return converter;
  throw std::runtime_error("no calendar " + name);
}

struct KLibCalendarFixtureRow {
  int line;
  std::string calendar;
  KLibCalendarTestDate date;
  std::string sdn;
  std::string check;
};

std::vector<KLibCalendarFixtureRow> KLibCalendarReadFixture() {
  const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "calendars.csv";
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<KLibCalendarFixtureRow> rows;
  std::string line;
  int number = 0;
  bool header = true;
  while (std::getline(in, line)) {
    number++;
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      EXPECT_EQ(line, "calendar,day,month,year,sdn,check");
      header = false;
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) fields.push_back(field);
    if (line.back() == ',') fields.push_back("");
    if (fields.size() != 6) {
      ADD_FAILURE() << "line " << number << ": " << line;
      continue;
    }
    rows.push_back({number,
                    fields[0],
                    {static_cast<int32_t>(std::stol(fields[1])), static_cast<int32_t>(std::stol(fields[2])),
                     static_cast<int32_t>(std::stol(fields[3]))},
                    fields[4],
                    fields[5]});
  }
  return rows;
}

TEST(KLibCalendarTest, ConversionsAgreeWithTheReferenceTable) {
  const std::vector<KLibCalendarFixtureRow> rows = KLibCalendarReadFixture();
  ASSERT_GT(rows.size(), 4000u);
  std::map<std::string, int> checked;
  for (const KLibCalendarFixtureRow& row : rows) {
    SCOPED_TRACE("calendars.csv line " + std::to_string(row.line) + ": " + row.calendar + " " + row.check);
    const KLibCalendarTestConverter& converter = KLibCalendarTestConverterNamed(row.calendar);
    const KLibCalendarTestDate& date = row.date;
    const double converted = converter.toSdn(date.day, date.month, date.year);
    const KLibCalendarTestDate back = KLibCalendarTestFrom(converter, std::trunc(converted));
    if (row.check == "both") {
      const double sdn = std::stod(row.sdn);
      EXPECT_EQ(converted, sdn) << date;
      EXPECT_EQ(KLibCalendarTestFrom(converter, sdn), date) << row.sdn;
    } else if (row.check == "to") {
      EXPECT_EQ(converted, std::stod(row.sdn)) << date;
      EXPECT_FALSE(back == date) << date << " must not be a date";
    } else if (row.check == "from") {
      EXPECT_EQ(KLibCalendarTestFrom(converter, std::stod(row.sdn)), date) << row.sdn;
    } else if (row.check == "invalid") {
      EXPECT_FALSE(back == date) << date << " must not be a date";
    } else {
      ADD_FAILURE() << "unknown check " << row.check;
    }
    checked[row.calendar + " " + row.check]++;
  }
  // Every calendar is covered in every direction.
  for (const char* calendar : {"gregorian", "julian", "french", "hebrew"})
    for (const char* check : {"both", "to", "from", "invalid"})
      EXPECT_GT(checked[std::string(calendar) + " " + check], 0) << calendar << " " << check;
}

// The date after the given one in the converter's calendar, from month lengths alone.
KLibCalendarTestDate KLibCalendarTestNextDay(const KLibCalendarTestConverter& converter,
                                             const KLibCalendarTestDate& date) {
  if (date.day < converter.shortestMonth || date.day < converter.monthLength(date.month, date.year))
    return {date.day + 1, date.month, date.year};
  const int32_t month = converter.nextMonth(date.month, date.year);
  int32_t year = date.year;
  if (month == 1) {
    year = year + 1;
    if (year == 0 && converter.name == std::string("julian")) year = 1;  // 1 BC is followed by 1 AD
  }
  return {1, month, year};
}

// Walks [first, last]: each day number converts to the day after the previous one's date and
// converts back to itself. Gregorian dates of the year 0 do not convert back (the year 0 is
// refused as input).
void KLibCalendarTestWalk(const KLibCalendarTestConverter& converter, int32_t first, int32_t last) {
  SCOPED_TRACE(std::string(converter.name) + " from " + std::to_string(first) + " to " + std::to_string(last));
  KLibCalendarTestDate previous = KLibCalendarTestFrom(converter, first - 1);
  int failures = 0;
  for (int32_t sdn = first; sdn <= last && failures < 10; sdn++) {
    const KLibCalendarTestDate date = KLibCalendarTestFrom(converter, sdn);
    if (sdn > converter.firstSdn && !(date == KLibCalendarTestNextDay(converter, previous))) {
      ADD_FAILURE() << "day " << sdn << " gives " << date << " after " << previous;
      failures++;
    }
    const double back = converter.toSdn(date.day, date.month, date.year);
    const bool yearZero = converter.name == std::string("gregorian") && date.year == 0;
    if (yearZero ? back != 0.0 : back != sdn) {
      ADD_FAILURE() << "day " << sdn << " gives " << date << " which converts to " << back;
      failures++;
    }
    previous = date;
  }
}

TEST(KLibCalendarTest, RoundTripsDayByDay) {
  const bool full = std::getenv("KELVORA_CALENDAR_FULL_SWEEP") != nullptr;
  const int32_t year3000 = static_cast<int32_t>(GregorianToSdn(31, 12, 3000));
  for (const KLibCalendarTestConverter& converter : KLibCalendarTestConverters()) {
    if (full || converter.lastSdn <= year3000) {
      KLibCalendarTestWalk(converter, converter.firstSdn, converter.lastSdn);
      continue;
    }
    KLibCalendarTestWalk(converter, converter.firstSdn, year3000);
    KLibCalendarTestWalk(converter, converter.lastSdn - 3 * 366, converter.lastSdn);
    int failures = 0;
    for (int32_t sdn = year3000; sdn <= converter.lastSdn && failures < 10; sdn += 997) {
      const KLibCalendarTestDate date = KLibCalendarTestFrom(converter, sdn);
      if (converter.toSdn(date.day, date.month, date.year) != sdn) {
        ADD_FAILURE() << converter.name << " day " << sdn << " gives " << date;
        failures++;
      }
    }
  }
  // Past the last day, nothing.
  for (const KLibCalendarTestConverter& converter : KLibCalendarTestConverters()) {
    EXPECT_EQ(KLibCalendarTestFrom(converter, converter.lastSdn + 1.0), (KLibCalendarTestDate{0, 0, 0}))
        << converter.name;
    EXPECT_EQ(KLibCalendarTestFrom(converter, converter.firstSdn - 1.0), (KLibCalendarTestDate{0, 0, 0}))
        << converter.name;
  }
}

TEST(KLibCalendarTest, KnownDays) {
  EXPECT_EQ(GregorianToSdn(1, 1, 2000), 2451545.0);
  EXPECT_EQ(KLibCalendarTestFrom(KLibCalendarTestConverterNamed("gregorian"), 2451545.0),
            (KLibCalendarTestDate{1, 1, 2000}));
  EXPECT_EQ(JulianToSdn(1, 1, 2000), 2451558.0);
  EXPECT_EQ(GregorianToSdn(25, 11, -4713), 1.0);
  EXPECT_EQ(GregorianToSdn(24, 11, -4713), 0.0);
  EXPECT_LT(GregorianToSdn(1, 1, -4713), 0.0);
  EXPECT_EQ(JulianToSdn(1, 1, -4713), 0.0);
  EXPECT_EQ(JulianToSdn(2, 1, -4713), 1.0);
  EXPECT_EQ(JulianToSdn(1, 1, 1), JulianToSdn(31, 12, -1) + 1);
  EXPECT_EQ(FrenchToSdn(1, 1, 1), 2375840.0);
  EXPECT_EQ(FrenchToSdn(1, 7, 2), GregorianToSdn(21, 3, 1794));
  EXPECT_EQ(JewishToSdn(1, 1, 1), 347998.0);
  EXPECT_EQ(JewishToSdn(15, 8, 5784), GregorianToSdn(23, 4, 2024));
  EXPECT_EQ(KLibCalendarTestFrom(KLibCalendarTestConverterNamed("hebrew"), 2451545.0),
            (KLibCalendarTestDate{23, 4, 5760}));
  // The reform: 4 October 1582 (Julian) was followed by 15 October 1582 (Gregorian).
  EXPECT_EQ(JulianToSdn(4, 10, 1582) + 1, GregorianToSdn(15, 10, 1582));
}

TEST(KLibCalendarTest, DatesOutsideTheirCalendarDoNotComeBack) {
  struct Case {
    const char* calendar;
    KLibCalendarTestDate date;
    KLibCalendarTestDate back;  // what the day number converts back to
  };
  const Case cases[] = {
      {"french", {6, 13, 4}, {1, 1, 5}},  // no sixth complementary day in year 4
      {"french", {7, 13, 3}, {1, 1, 4}},
      {"hebrew", {1, 7, 5783}, {1, 6, 5783}},  // Adar II in a common year is Adar
      {"gregorian", {31, 2, 1850}, {3, 3, 1850}},
      {"gregorian", {29, 2, 1900}, {1, 3, 1900}},
      {"julian", {29, 2, 1901}, {1, 3, 1901}},
  };
  for (const Case& c : cases) {
    const KLibCalendarTestConverter& converter = KLibCalendarTestConverterNamed(c.calendar);
    EXPECT_EQ(KLibCalendarTestFrom(converter, converter.toSdn(c.date.day, c.date.month, c.date.year)), c.back)
        << c.calendar << " " << c.date;
  }
  EXPECT_EQ(KLibCalendarTestFrom(KLibCalendarTestConverterNamed("french"), FrenchToSdn(6, 13, 3)),
            (KLibCalendarTestDate{6, 13, 3}));
}

TEST(KLibCalendarTest, AFractionOfADayStaysOnItsDay) {
  for (const KLibCalendarTestConverter& converter : KLibCalendarTestConverters()) {
    for (const int32_t sdn : {converter.firstSdn, 2376570, converter.lastSdn}) {
      const KLibCalendarTestDate whole = KLibCalendarTestFrom(converter, sdn);
      for (const double fraction : {0.25, 0.5, 0.75, 0.999})
        EXPECT_EQ(KLibCalendarTestFrom(converter, sdn + fraction), whole) << converter.name << " " << sdn + fraction;
      // Short of the first day is nothing, however close.
      EXPECT_EQ(KLibCalendarTestFrom(converter, converter.firstSdn - 0.001), (KLibCalendarTestDate{0, 0, 0}))
          << converter.name;
    }
  }
}

// Inputs far outside every range give no day and no date, and never overflow (the sanitizers
// would stop the test).
TEST(KLibCalendarTest, ExtremeInputsGiveNothing) {
  const int32_t extremes[] = {std::numeric_limits<int32_t>::min(), -2147483647, -1000001, 1000001,
                              std::numeric_limits<int32_t>::max()};
  for (const KLibCalendarTestConverter& converter : KLibCalendarTestConverters()) {
    for (const int32_t value : extremes) {
      EXPECT_EQ(converter.toSdn(1, 1, value), 0.0) << converter.name << " year " << value;
      EXPECT_EQ(converter.toSdn(value, 1, 2000), 0.0) << converter.name << " day " << value;
      EXPECT_EQ(converter.toSdn(1, value, 2000), 0.0) << converter.name << " month " << value;
    }
    for (const double sdn :
         {-1e300, -2147483648.0, -1.0, 0.0, 2147483647.0, 4294967296.0, 1e300, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
      EXPECT_EQ(KLibCalendarTestFrom(converter, sdn), (KLibCalendarTestDate{0, 0, 0})) << converter.name << " " << sdn;
    }
  }
}

TEST(KLibCalendarTest, WeekdayOfAMinuteCount) {
  const double day2000 = 2451545.0 * 1440.0;
  EXPECT_EQ(DayOfWeekFromDateTri(day2000), 6);                               // Saturday 1 January 2000
  EXPECT_EQ(DayOfWeekFromDateTri(day2000 + 1439.0), 6);                      // its last minute
  EXPECT_EQ(DayOfWeekFromDateTri(day2000 + 1440.0), 0);                      // Sunday
  EXPECT_EQ(DayOfWeekFromDateTri(day2000 - 0.1), 5);                         // a key shifted before the day: Friday
  EXPECT_EQ(DayOfWeekFromDateTri(GregorianToSdn(14, 7, 1789) * 1440.0), 2);  // a Tuesday
  EXPECT_EQ(DayOfWeekFromDateTri(JulianToSdn(4, 10, 1582) * 1440.0), 4);     // a Thursday
  EXPECT_EQ(DayOfWeekFromDateTri(0.0), 1);
  EXPECT_EQ(DayOfWeekFromDateTri(-2880.0), 6);  // trunc(-2 + 1) = -1, plus 7
  for (const double far : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
    const int32_t weekday = DayOfWeekFromDateTri(far);
    EXPECT_TRUE(weekday >= 0 && weekday <= 6) << far;
  }
  // Seven consecutive days give the seven weekdays in order.
  for (int32_t i = 0; i < 14; i++) EXPECT_EQ(DayOfWeekFromDateTri(day2000 + i * 1440.0), (6 + i) % 7);
}

TEST(KLibCalendarTest, DaysInMonthFollowsTheGregorianRule) {
  struct Case {
    int32_t month;
    int32_t year;
    int32_t days;
  };
  const Case cases[] = {{2, 1900, 28},  {2, 2000, 29},  {2, 2024, 29}, {2, 2023, 28},  {2, 1600, 29}, {2, 1700, 28},
                        {1, 2023, 31},  {4, 2023, 30},  {6, 2023, 30}, {7, 2023, 31},  {9, 2023, 30}, {11, 2023, 30},
                        {12, 2023, 31}, {13, 2000, 30}, {0, 2000, 30}, {-1, 2000, 30}, {2, -4, 29}};
  for (const Case& c : cases) EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
  EXPECT_EQ(MinutesPerDay(), 1440.0);
  EXPECT_EQ(DayPerFourYears(), 1461.0);
}

// --- Easter ---------------------------------------------------------------------------------

// Gregorian Easter by the Meeus/Jones/Butcher algorithm, as (day, month).
KLibCalendarTestDate KLibCalendarTestMeeusGregorianEaster(int32_t year) {
  const int32_t a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
  const int32_t f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  const int32_t i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
  const int32_t month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return {day, month, year};
}

// Julian Easter by Meeus's algorithm, as a Julian date.
KLibCalendarTestDate KLibCalendarTestMeeusJulianEaster(int32_t year) {
  const int32_t a = year % 4, b = year % 7, c = year % 19;
  const int32_t d = (19 * c + 15) % 30, e = (2 * a + 4 * b - d + 34) % 7;
  return {(d + e + 114) % 31 + 1, (d + e + 114) / 31, year};
}

KLibCalendarTestDate KLibCalendarTestPoint(const KLibDateObject& point) {
  return {point.GetDay(), point.GetMonth(), point.GetYear()};
}

TEST(KLibCalendarTest, FeastsOf2024) {
  struct Case {
    const char* name;
    std::function<void(int32_t, KLibDateObject&)> feast;
    KLibCalendarTestDate expected;
  };
  const Case cases[] = {
      {"Easter", [](int32_t y, KLibDateObject& p) { PaquesChretiennes(y, p); }, {31, 3, 2024}},
      {"Mardi gras", MardiGras, {13, 2, 2024}},
      {"Ash Wednesday", MercrediDesCendres, {14, 2, 2024}},
      {"Palm Sunday", Rameaux, {24, 3, 2024}},
      {"Ascension", Ascension, {9, 5, 2024}},
      {"Pentecost", Pentecote, {19, 5, 2024}},
      {"Trinity Sunday", Trinite, {26, 5, 2024}},
      {"Corpus Christi", FeteDieu, {30, 5, 2024}},
      {"Orthodox Easter", PaquesOrthodoxes, {5, 5, 2024}},
      {"Passover", PaqueJuives, {23, 4, 2024}},
  };
  for (const Case& c : cases) {
    KLibDateObject point;
    point.SetKeyword(kDateKeywordAbout);
    point.SetHour(10);
    c.feast(2024, point);
    EXPECT_EQ(KLibCalendarTestPoint(point), c.expected) << c.name;
    EXPECT_EQ(point.GetCalendar(), kCalendarGregorian) << c.name;
    EXPECT_EQ(point.GetKeyword(), kDateKeywordNone) << c.name;  // cleared first
    EXPECT_EQ(point.GetHour(), -1) << c.name;
  }
  KLibDateObject point;
  EXPECT_EQ(PaquesChretiennes(2024, point), GregorianToSdn(31, 3, 2024));
  const double julianEaster = PaquesJuliennes(2024, point);
  EXPECT_EQ(KLibCalendarTestPoint(point), (KLibCalendarTestDate{22, 4, 2024}));
  EXPECT_EQ(point.GetCalendar(), kCalendarJulian);
  EXPECT_EQ(julianEaster, GregorianToSdn(5, 5, 2024));
}

TEST(KLibCalendarTest, EasterAgreesWithAnIndependentComputus) {
  KLibDateObject point;
  for (int32_t year = 1583; year <= 3191; year++) {
    const double sdn = PaquesChretiennes(year, point);
    ASSERT_EQ(KLibCalendarTestPoint(point), KLibCalendarTestMeeusGregorianEaster(year)) << year;
    ASSERT_EQ(DayOfWeekFromDateTri(sdn * 1440.0), 0) << year;
  }
  for (int32_t year = 1; year <= 3000; year++) {
    const KLibCalendarTestDate julian = KLibCalendarTestMeeusJulianEaster(year);
    const double sdn = PaquesJuliennes(year, point);
    ASSERT_EQ(KLibCalendarTestPoint(point), julian) << year;
    ASSERT_EQ(sdn, JulianToSdn(julian.day, julian.month, julian.year)) << year;
    PaquesOrthodoxes(year, point);
    ASSERT_EQ(GregorianToSdn(point.GetDay(), point.GetMonth(), point.GetYear()), sdn) << year;
  }
}

TEST(KLibCalendarTest, FeastsOfAYearWithoutDaysLeaveThePointEmpty) {
  const int32_t intMax = std::numeric_limits<int32_t>::max();
  const int32_t intMin = std::numeric_limits<int32_t>::min();
  const KLibCalendarTestDate none{0, 0, 0};
  // Gregorian Easter and its feasts need 1 March of the year in the Gregorian range.
  for (const int32_t year : {0, -4713, 1000001, intMax, intMin}) {
    KLibDateObject point(5, 6, 1900);
    EXPECT_EQ(PaquesChretiennes(year, point), 0.0) << year;
    EXPECT_EQ(KLibCalendarTestPoint(point), none) << year;
    FeteDieu(year, point);
    EXPECT_EQ(KLibCalendarTestPoint(point), none) << year;
  }
  // Julian Easter, in the Julian range.
  for (const int32_t year : {0, -4714, 1000001, intMax, intMin}) {
    KLibDateObject point(5, 6, 1900);
    EXPECT_EQ(PaquesJuliennes(year, point), 0.0) << year;
    EXPECT_EQ(KLibCalendarTestPoint(point), none) << year;
    PaquesOrthodoxes(year, point);
    EXPECT_EQ(KLibCalendarTestPoint(point), none) << year;
  }
  // Passover, in the Hebrew years 1 to 1000000.
  for (const int32_t year : {-3760, 1000000 - 3759, intMax, intMin}) {
    KLibDateObject point(5, 6, 1900);
    PaqueJuives(year, point);
    EXPECT_EQ(KLibCalendarTestPoint(point), none) << year;
  }
  KLibDateObject point;
  PaqueJuives(-3759, point);
  EXPECT_EQ(point.GetYear(), -3759);  // 15 Nisan of the Hebrew year 1 fell in the spring of the astronomical year -3759
}

TEST(KLibCalendarTest, AFeastClearsAWholeDate) {
  KLibDate date(nullptr);
  date.SetYear(1850);
  date.SetMonth(3);
  date.SetDay(12);
  date.SetEndYear(1860);
  date.SetPhrase("about then");
  PaquesChretiennes(2024, date);
  EXPECT_EQ(KLibCalendarTestPoint(date), (KLibCalendarTestDate{31, 3, 2024}));
  EXPECT_EQ(date.GetEndYear(), 0);
  EXPECT_EQ(date.GetPhrase(), "");
}
