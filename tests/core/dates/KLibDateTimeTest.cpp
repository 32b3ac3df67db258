// Times of day, the future-date test, alert texts, the DateGed tests, date compatibility and
// the GEDCOM X formal texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "KLibDateTestSupport.h"
#include "dates/KLibDate.h"
#include "dates/KLibDateChecks.h"
#include "session/KLibLocalisation.h"
#include "session/KLibSession.h"

// Pins the time zone for the tests whose answer depends on today's local date, and gives them
// an English session.
class KLibDateTimeTestFixture : public KLibDateTestBase {
 protected:
  KLibDateTimeTestFixture() : KLibDateTestBase(-1) {}

  // A point with the given fields, Gregorian unless given.
  KLibDate MakeDate(int day, int month, int year, int hour = -1, int minute = -1,
                    EKLibCalendar calendar = kCalendarGregorian) const {
    return Make(0, calendar, day, month, year, hour, minute);
  }

  KLibScopedTimeZone mZone{"Europe/Paris"};
};

struct KLibDateTimeTestTime {
  int hour;
  int minute;
  int second;
  bool operator==(const KLibDateTimeTestTime& other) const {
    return hour == other.hour && minute == other.minute && second == other.second;
  }
};

std::ostream& operator<<(std::ostream& out, const KLibDateTimeTestTime& time) {
  return out << time.hour << ":" << time.minute << ":" << time.second;
}

TEST(KLibDateTimeTest, ReadingATimeText) {
  struct Case {
    const char* text;
    KLibDateTimeTestTime time;
  };
  const Case cases[] = {
      {"14h30", {14, 30, 0}},
      {"14H30", {14, 30, 0}},
      {"14-30-15", {14, 30, 15}},
      {"2/5", {2, 5, 0}},
      {"14:30", {14, 30, 0}},
      {"14", {14, 0, 0}},
      {"0:00", {0, 0, 0}},
      {"24:00", {24, 0, 0}},
      {" 14:30 ", {14, 30, 0}},
      {"14::30", {14, 30, 0}},
      {"007:05", {7, 5, 0}},
      {":14:30", {14, 30, 0}},
      // Stopping at a bad piece keeps what was read before it.
      {"14:xx", {14, 0, 0}},
      {"14:30:75", {14, 30, 0}},
      {"12:75", {12, 0, 0}},
      {"14:30: 5", {14, 30, 0}},
      // No time at all.
      {"25:00", {-1, -1, -1}},
      {"ab", {-1, -1, -1}},
      {"1:2:3:4", {-1, -1, -1}},
      {"9 :05", {-1, -1, -1}},
      {"-", {-1, -1, -1}},
      {"   ", {-1, -1, -1}},
      {"14 30", {-1, -1, -1}},
      {"99999999999999999999", {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    KLibDateObject point(12, 3, 1850);
    point.SetHour(8);
    point.SetMinute(9);
    point.SetSecond(10);
    point.SetTimeGed(c.text);
    EXPECT_EQ((KLibDateTimeTestTime{point.GetHour(), point.GetMinute(), point.GetSecond()}), c.time)
        << "'" << c.text << "'";
  }
}

TEST(KLibDateTimeTest, ATimeTextTouchesNothingButTheTime) {
  KLibDateObject point(12, 3, 1850);
  point.SetKeyword(kDateKeywordAbout);
  point.SetCalendar(kCalendarJulian);
  point.SetHour(8);
  point.SetMinute(9);
  point.SetSecond(10);
  point.SetTimeGed("");  // an empty text changes nothing
  EXPECT_EQ((KLibDateTimeTestTime{point.GetHour(), point.GetMinute(), point.GetSecond()}),
            (KLibDateTimeTestTime{8, 9, 10}));
  point.SetTimeGed("14h30");
  EXPECT_EQ(point.GetKeyword(), kDateKeywordAbout);
  EXPECT_EQ(point.GetCalendar(), kCalendarJulian);
  EXPECT_EQ(point.GetDay(), 12);
  EXPECT_EQ(point.GetMonth(), 3);
  EXPECT_EQ(point.GetYear(), 1850);

  // A time on an empty date makes a valid time-only date.
  KLibDate date(nullptr);
  EXPECT_FALSE(date.IsValid());
  date.SetTimeGed("14:30");
  EXPECT_TRUE(date.IsValid());
  EXPECT_EQ(date.GetHour(), 14);
  EXPECT_EQ(date.GetMinute(), 30);
}

TEST_F(KLibDateTimeTestFixture, WrittenTimeHasNoSeconds) {
  KLibDate date = MakeDate(12, 3, 1850, 9, 5);
  EXPECT_EQ(date.GetTimeGed(), "9:05");
  date.SetHour(14);
  date.SetMinute(0);
  date.SetSecond(30);
  EXPECT_EQ(date.GetTimeGed(), "14:00");
}

TEST_F(KLibDateTimeTestFixture, DatesInTheFuture) {
  const std::shared_ptr<KLibDate> today = KLibDate::Today(Session());
  const int day = today->GetDay();
  const int month = today->GetMonth();
  const int year = today->GetYear();

  EXPECT_FALSE(MakeDate(day, month, year).IsInFuture());
  EXPECT_TRUE(MakeDate(day, month, year, 10, 0).IsInFuture());  // a time after midnight today
  EXPECT_FALSE(MakeDate(day, month, year, 0, 0).IsInFuture());
  EXPECT_TRUE(MakeDate(1, 1, year + 1).IsInFuture());
  EXPECT_TRUE(MakeDate(0, 0, year + 1).IsInFuture());
  EXPECT_FALSE(MakeDate(0, month, year).IsInFuture());  // today's month, no day
  EXPECT_FALSE(MakeDate(0, 0, year).IsInFuture());      // today's year alone
  EXPECT_FALSE(MakeDate(31, 12, year - 1).IsInFuture());
  EXPECT_FALSE(MakeDate(12, 3, 1850).IsInFuture());
  EXPECT_FALSE(KLibDate(Session()).IsInFuture());  // an empty date

  // Tomorrow and yesterday, whatever today is.
  KLibDate tomorrow(Session(), KLibDate::GetDateTriToday(Session()) + 1440.0);
  tomorrow.SetHour(-1);
  tomorrow.SetMinute(-1);
  tomorrow.SetSecond(-1);
  EXPECT_TRUE(tomorrow.IsInFuture());
  KLibDate yesterday(Session(), KLibDate::GetDateTriToday(Session()) - 1440.0);
  EXPECT_FALSE(yesterday.IsInFuture());
}

TEST(KLibDateTimeTest, AlertTexts) {
  KLibTestSession english("en");
  KLibSession* session = english.GetSession();
  const auto invalid = KLibDate::GetAlertDateInvalide(session, "31/02/1850");
  EXPECT_EQ(invalid.first, "Invalid date");
  EXPECT_EQ(invalid.second, "The date 31/02/1850 is not valid.");
  const auto time = KLibDate::GetAlertHeureInvalide(session, "25h");
  EXPECT_EQ(time.first, "Invalid date");
  EXPECT_EQ(time.second, "The time 25h is not valid.");
  const auto future = KLibDate::GetAlertDateFuture(session);
  EXPECT_EQ(future.first, "Warning");
  EXPECT_EQ(future.second, "This date lies in the future.");
  // A text holding the placeholder is put in once.
  EXPECT_EQ(KLibDate::GetAlertDateInvalide(session, "%1").second, "The date %1 is not valid.");

  KLibTestSession french("fr");
  EXPECT_EQ(KLibDate::GetAlertDateInvalide(french.GetSession(), "x").second, "La date x n'est pas valide.");

  // Keys missing from the tables.
  KLibLocalisation empty;
  KLibSession bare(&empty, nullptr);
  const auto missing = KLibDate::GetAlertHeureInvalide(&bare, "25h");
  EXPECT_EQ(missing.first, "xxxKVLOC_ALERT_DATE_INVALIDE_MESS");
  EXPECT_EQ(missing.second, "xxxKVLOC_ALERT_HEURE_INVALIDE_INFO");
  EXPECT_EQ(KLibDate::GetAlertDateFuture(&bare).second, "xxxKVLOC_COHERENCE_GROWL_ERREUR_DATE_FUTURE");
}

TEST_F(KLibDateTimeTestFixture, TestsOnADateGedText) {
  struct Case {
    const char* text;
    bool french, julian, hebrew, gregorian, estimated, approximative, imprecise, from;
  };
  const Case cases[] = {
      {"12 MAR 1850", false, false, false, true, false, false, false, false},
      {"1850", false, false, false, true, false, false, true, false},
      {"MAR 1850", false, false, false, true, false, false, true, false},
      {"ABT 12 MAR 1850", false, false, false, true, false, true, true, false},
      {"EST 1850", false, false, false, true, true, true, true, false},
      {"FROM 1850 TO 1860", false, false, false, true, false, true, true, true},
      {"@#DJULIAN@ 12 FEB 1700", false, true, false, false, false, false, false, false},
      {"@#DFRENCH R@ 1 VEND 12", true, false, false, false, false, false, false, false},
      {"@#DHEBREW@ 3 TSH 5600", false, false, true, false, false, false, false, false},
      {"BET @#DJULIAN@ 1700 AND 1710", false, true, false, false, false, true, true, false},
      // Not dates: every test is false.
      {"31 FEB 1850", false, false, false, false, false, false, false, false},
      {"BET 1860 AND 1850", false, false, false, false, false, false, false, false},
      {"no date here", false, false, false, false, false, false, false, false},
      {"FROM 1850", false, false, false, false, false, false, false, false},  // a period needs its end
      {"", false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsDateGedcomFrenchRepublican(Session(), c.text), c.french);
    EXPECT_EQ(IsDateGedcomJulian(Session(), c.text), c.julian);
    EXPECT_EQ(IsDateGedcomHebrew(Session(), c.text), c.hebrew);
    EXPECT_EQ(IsDateGedcomGregorian(Session(), c.text), c.gregorian);
    EXPECT_EQ(IsDateGedcomEstimated(Session(), c.text), c.estimated);
    EXPECT_EQ(IsDateGedcomApproximative(Session(), c.text), c.approximative);
    EXPECT_EQ(CheckDateGedcom(Session(), c.text), c.imprecise);
    EXPECT_EQ(IsDateGedcomFrom(Session(), c.text), c.from);
  }
}

TEST_F(KLibDateTimeTestFixture, CompatibleDates) {
  struct Case {
    const char* name;
    KLibDate a;
    KLibDate b;
    bool compatible;
  };
  const Case cases[] = {
      {"a day within its month", MakeDate(12, 3, 1850), MakeDate(0, 3, 1850), true},
      {"a day within its year", MakeDate(12, 3, 1850), MakeDate(0, 0, 1850), true},
      {"two days", MakeDate(12, 3, 1850), MakeDate(13, 3, 1850), false},
      {"two months", MakeDate(0, 3, 1850), MakeDate(0, 4, 1850), false},
      {"two years", MakeDate(0, 0, 1850), MakeDate(12, 3, 1851), false},
      {"Julian and Gregorian of one day", MakeDate(28, 2, 1850, -1, -1, kCalendarJulian), MakeDate(12, 3, 1850), true},
      {"Julian and Gregorian of two days", MakeDate(28, 2, 1850, -1, -1, kCalendarJulian), MakeDate(13, 3, 1850),
       false},
      {"the same time", MakeDate(12, 3, 1850, 10, 30), MakeDate(12, 3, 1850, 10, 30), true},
      {"two hours", MakeDate(12, 3, 1850, 10, 30), MakeDate(12, 3, 1850, 11, 30), false},
      {"two minutes", MakeDate(12, 3, 1850, 10, 30), MakeDate(12, 3, 1850, 10, 31), false},
      {"a time and none", MakeDate(12, 3, 1850, 10, 30), MakeDate(12, 3, 1850), true},
      {"an invalid date", MakeDate(31, 2, 1850), MakeDate(12, 3, 1900), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AreDatesCompatible(c.a, c.b), c.compatible) << c.name;
    EXPECT_EQ(AreDatesCompatible(c.b, c.a), c.compatible) << c.name << ", swapped";
    // The second date as a bare point.
    KLibDateObject point;
    point.CopyDate(c.b);
    EXPECT_EQ(AreDatesCompatible(c.a, point), c.compatible) << c.name << ", with a point";
  }
  // Qualifiers and seconds do not count.
  KLibDate about = MakeDate(12, 3, 1850, 10, 30);
  about.SetKeyword(kDateKeywordAbout);
  about.SetSecond(5);
  EXPECT_TRUE(AreDatesCompatible(about, MakeDate(12, 3, 1850, 10, 30)));
}

TEST(KLibDateTimeTest, FormalDateAndTimePieces) {
  const KLibDate date(nullptr);
  struct Case {
    int year, month, day;
    const char* text;
  };
  const Case cases[] = {
      {1850, 3, 12, "+1850-03-12"}, {1850, 0, 12, "+1850"}, {-44, 3, 15, "-44-03-15"},      {0, 3, 15, ""},
      {1850, 3, 0, "+1850-03"},     {5, 1, 2, "+5-01-02"},  {12345, 12, 31, "+12345-12-31"}};
  for (const Case& c : cases) EXPECT_EQ(date.GedcomXDatePart(c.year, c.month, c.day), c.text) << c.text;
  EXPECT_EQ(date.GedcomXTimePart("9:05"), "09:05");
  EXPECT_EQ(date.GedcomXTimePart("14:30:5"), "14:30:05");
  EXPECT_EQ(date.GedcomXTimePart("0:0"), "00:00");
  EXPECT_EQ(date.GedcomXTimePart(""), "");
}

TEST_F(KLibDateTimeTestFixture, FormalDates) {
  struct Case {
    const char* dateGed;
    const char* timeGed;
    const char* withoutTime;
    const char* withTime;
  };
  const Case cases[] = {
      {"12 MAR 1850", "", "+1850-03-12", "+1850-03-12"},
      {"12 MAR 1850", "9:05", "+1850-03-12", "+1850-03-12T09:05"},
      {"ABT 12 MAR 1850", "", "A+1850-03-12", "A+1850-03-12"},
      {"BEF 1850", "", "A/+1850", "A/+1850"},
      {"AFT MAR 1850", "", "A+1850-03/", "A+1850-03/"},
      {"BET 1850 AND 1860", "", "+1850/+1860", "+1850/+1860"},
      {"EST 1850", "", "+1850", "+1850"},
      {"CAL 1850", "", "+1850", "+1850"},
      {"FROM 1850 TO 1860", "", "", ""},
      {"FROM 1850 TO 1860", "10:00", "", ""},
      {"@#DJULIAN@ 1 JAN 1850", "", "+1850-01-13", "+1850-01-13"},
      {"@#DFRENCH R@ 1 VEND 12", "", "+1803-09-24", "+1803-09-24"},
      {"31 FEB 1850", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dateGed) + " " + c.timeGed);
    const KLibDate date(Session(), c.dateGed, c.timeGed);
    EXPECT_EQ(date.GetGedcomXDate(false), c.withoutTime);
    EXPECT_EQ(date.GetGedcomXDate(true), c.withTime);
  }

  EXPECT_EQ(KLibDate(Session(), "12 MAR 1850").GetGedcomXDates(),
            (std::pair<std::string, std::string>("+1850-03-12", "")));
  EXPECT_EQ(KLibDate(Session(), "BET 1850 AND MAR 1860").GetGedcomXDates(),
            (std::pair<std::string, std::string>("+1850", "+1860-03")));
  EXPECT_EQ(KLibDate(Session(), "FROM @#DJULIAN@ 1 JAN 1850 TO 1860").GetGedcomXDates(),
            (std::pair<std::string, std::string>("+1850-01-13", "+1860")));
  EXPECT_EQ(KLibDate(Session(), "31 FEB 1850").GetGedcomXDates(), (std::pair<std::string, std::string>("", "")));
}
