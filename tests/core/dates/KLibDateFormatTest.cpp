// Date display formats: every numbered format on a table of dates (qualifiers, calendars,
// partial dates, ranges, periods, phrases, times) in several interface languages and both
// day/month orders, the language rules, the pattern interpreter and its bounds.

#include "dates/KLibDate.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringUTF8.h"

#include "KLibTestSession.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// One point of a test date; a point left at its defaults is empty.
struct KLibDateFormatTestPoint {
  int keyword = 0;
  EKLibCalendar calendar = kCalendarNotStated;
  int day = 0;
  int month = 0;
  int year = 0;
  int hour = -1;
  int minute = -1;
};

constexpr KLibDateFormatTestPoint KDFPoint(int keyword, EKLibCalendar calendar, int day, int month, int year,
                                           int hour = -1, int minute = -1) {
  return KLibDateFormatTestPoint{keyword, calendar, day, month, year, hour, minute};
}

// A row of the format tables: the language and day/month order, the date, the format and the
// text expected from GetString.
struct KLibDateFormatTestCase {
  const char* language;
  int order;
  KLibDateFormatTestPoint start;
  KLibDateFormatTestPoint end;
  const char* phrase;
  int format;
  const char* expected;
};

constexpr int kDFDayFirst = 1;
constexpr int kDFMonthFirst = 0;
constexpr KLibDateFormatTestPoint kDFNone{};

class KLibDateFormatTest : public ::testing::Test {
 protected:
  // The tests change the process-wide day/month order; the next tests get it back.
  void SetUp() override { mSavedOrder = GetOrdreDate(Session("en")); }
  void TearDown() override { SetOrder(Session("en"), mSavedOrder); }

  KLibSession* Session(const std::string& language) {
    std::unique_ptr<KLibTestSession>& made = mSessions[language];
    if (!made) made = std::make_unique<KLibTestSession>(language);
    return made->GetSession();
  }

  // The day/month order is one process-wide value read from the preferences.
  static void SetOrder(KLibSession* session, int order) {
    if (GetOrdreDate(session) == order) return;
    session->GetPrefs()->SetPreferenceInt(order, "kPrefsOrdreDates");
    InitDateWithOrder(session);
  }

  // The tables write the qualifiers by their numbers.
  static void Fill(KLibDate& date, const KLibDateFormatTestPoint& start, const KLibDateFormatTestPoint& end,
                   const std::string& phrase) {
    date.Clear();
    date.SetKeyword(static_cast<EKLibDateKeyword>(start.keyword));
    date.SetCalendar(start.calendar);
    date.SetDay(start.day);
    date.SetMonth(start.month);
    date.SetYear(start.year);
    date.SetHour(start.hour);
    date.SetMinute(start.minute);
    date.SetEndKeyword(static_cast<EKLibDateKeyword>(end.keyword));
    date.SetEndCalendar(end.calendar);
    date.SetEndDay(end.day);
    date.SetEndMonth(end.month);
    date.SetEndYear(end.year);
    date.SetEndHour(end.hour);
    date.SetEndMinute(end.minute);
    date.SetPhrase(phrase);
  }

  void CheckCases(const std::vector<KLibDateFormatTestCase>& cases) {
    for (const KLibDateFormatTestCase& row : cases) {
      KLibSession* session = Session(row.language);
      SetOrder(session, row.order);
      KLibDate date(session);
      Fill(date, row.start, row.end, row.phrase);
      const std::string text = date.GetString(row.format, true, false);
      EXPECT_EQ(text, row.expected) << row.language << " order " << row.order << " format " << row.format
                                    << " start " << row.start.day << "/" << row.start.month << "/" << row.start.year
                                    << " calendar " << row.start.calendar << " qualifier " << row.start.keyword;
      EXPECT_TRUE(IsValidUTF8(text)) << text;
    }
  }

  std::map<std::string, std::unique_ptr<KLibTestSession>> mSessions;
  int mSavedOrder = 0;
};

TEST_F(KLibDateFormatTest, EveryFormatOfOneDateInBothOrders) {
  const KLibDateFormatTestPoint about = KDFPoint(4, kCalendarNotStated, 12, 5, 1700);  // a Wednesday
  std::vector<KLibDateFormatTestCase> cases = {
      {"en", kDFDayFirst, about, kDFNone, "", 1, "~ 12/5/1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 2, "~ 12/05/1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 3, "~ 12.5.1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 4, "~ 12.05.1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 5, "about Wednesday 12 May 1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 6, "about Wed 12 May 1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 7, "about 12 May 1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 8, "~ 12 May 1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 9, "~ 1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 10, "Wednesday"},
      {"en", kDFDayFirst, about, kDFNone, "", 11, "ABT 12 MAY 1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 12, "ABT 12 MAY 1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 13, ""},
      {"en", kDFDayFirst, about, kDFNone, "", 14, ""},
      {"en", kDFDayFirst, about, kDFNone, "", 15, ""},
      {"en", kDFDayFirst, about, kDFNone, "", 16, "about 12 May"},
      {"en", kDFDayFirst, about, kDFNone, "", 17, "~ 12/05"},
      {"en", kDFDayFirst, about, kDFNone, "", 18, "~ 12.05."},
      {"en", kDFDayFirst, about, kDFNone, "", 0, "~ 12.5.1700"},
      {"en", kDFDayFirst, about, kDFNone, "", 19, "~ 12.5.1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 1, "~ 5/12/1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 2, "~ 05/12/1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 3, "~ 5.12.1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 4, "~ 05.12.1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 5, "about Wednesday, May 12, 1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 6, "about Wed, May 12, 1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 7, "about May 12, 1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 8, "~ May 12, 1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 9, "~ 1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 10, "Wednesday"},
      {"en", kDFMonthFirst, about, kDFNone, "", 11, "ABT 12 MAY 1700"},
      {"en", kDFMonthFirst, about, kDFNone, "", 16, "about May 12"},
      {"en", kDFMonthFirst, about, kDFNone, "", 17, "~ 05/12"},
      {"en", kDFMonthFirst, about, kDFNone, "", 18, "~ 05.12."},
      {"en", kDFMonthFirst, about, kDFNone, "", -4, "~ 5.12.1700"},
      {"fr", kDFDayFirst, about, kDFNone, "", 5, "vers mercredi 12 mai 1700"},
      {"fr", kDFDayFirst, about, kDFNone, "", 6, "vers mer 12 mai 1700"},
      {"fr", kDFDayFirst, about, kDFNone, "", 7, "vers 12 mai 1700"},
      {"fr", kDFDayFirst, about, kDFNone, "", 8, "~ 12 mai 1700"},
      {"fr", kDFDayFirst, about, kDFNone, "", 16, "vers 12 mai"},
      {"fr", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 12, 2, 1700), kDFNone, "", 8, "12 févr. 1700"},
  };
  CheckCases(cases);
}

TEST_F(KLibDateFormatTest, QualifiersInWordsSymbolsAndGedcom) {
  const struct {
    int keyword;
    const char* english;
    const char* french;
    const char* symbol;
    const char* gedcom;
  } rows[] = {
      {0, "1700", "1700", "1700", "1700"},
      {1, "after 1700", "après 1700", "> 1700", "AFT 1700"},
      {2, "before 1700", "avant 1700", "< 1700", "BEF 1700"},
      {4, "about 1700", "vers 1700", "~ 1700", "ABT 1700"},
      {5, "calculated 1700", "calculée 1700", "(c) 1700", "CAL 1700"},
      {6, "estimated 1700", "estimée 1700", "(e) 1700", "EST 1700"},
  };
  std::vector<KLibDateFormatTestCase> cases;
  for (const auto& row : rows) {
    const KLibDateFormatTestPoint point = KDFPoint(row.keyword, kCalendarNotStated, 0, 0, 1700);
    cases.push_back({"en", kDFDayFirst, point, kDFNone, "", 7, row.english});
    cases.push_back({"fr", kDFDayFirst, point, kDFNone, "", 7, row.french});
    cases.push_back({"fr", kDFDayFirst, point, kDFNone, "", 1, row.symbol});
    cases.push_back({"en", kDFMonthFirst, point, kDFNone, "", 8, row.symbol});
    cases.push_back({"fr", kDFDayFirst, point, kDFNone, "", 11, row.gedcom});
  }
  CheckCases(cases);
}

TEST_F(KLibDateFormatTest, PartialDatesDropTheirSeparators) {
  const KLibDateFormatTestPoint monthYear = KDFPoint(0, kCalendarNotStated, 0, 5, 1700);
  const KLibDateFormatTestPoint year = KDFPoint(0, kCalendarNotStated, 0, 0, 1700);
  CheckCases({
      {"en", kDFDayFirst, monthYear, kDFNone, "", 1, "5/1700"},
      {"en", kDFDayFirst, monthYear, kDFNone, "", 2, "05/1700"},
      {"en", kDFDayFirst, monthYear, kDFNone, "", 5, "May 1700"},
      {"en", kDFDayFirst, monthYear, kDFNone, "", 6, "May 1700"},
      {"en", kDFDayFirst, monthYear, kDFNone, "", 10, ""},
      {"en", kDFDayFirst, monthYear, kDFNone, "", 11, "MAY 1700"},
      {"en", kDFDayFirst, monthYear, kDFNone, "", 16, "May"},
      {"en", kDFDayFirst, monthYear, kDFNone, "", 18, "05."},
      {"en", kDFMonthFirst, monthYear, kDFNone, "", 4, "05.1700"},
      {"en", kDFMonthFirst, monthYear, kDFNone, "", 5, "May 1700"},
      {"en", kDFMonthFirst, monthYear, kDFNone, "", 7, "May 1700"},
      {"fr", kDFDayFirst, monthYear, kDFNone, "", 8, "mai 1700"},
      {"en", kDFDayFirst, year, kDFNone, "", 1, "1700"},
      {"en", kDFDayFirst, year, kDFNone, "", 5, "1700"},
      {"en", kDFMonthFirst, year, kDFNone, "", 7, "1700"},
      {"en", kDFDayFirst, year, kDFNone, "", 11, "1700"},
      {"en", kDFDayFirst, year, kDFNone, "", 16, ""},
      {"en", kDFDayFirst, year, kDFNone, "", 17, ""},
  });
}

TEST_F(KLibDateFormatTest, RangesAndPeriods) {
  const KLibDateFormatTestPoint from = KDFPoint(8, kCalendarNotStated, 12, 5, 1700);
  const KLibDateFormatTestPoint to = KDFPoint(9, kCalendarNotStated, 3, 6, 1702);
  const KLibDateFormatTestPoint between = KDFPoint(3, kCalendarNotStated, 0, 0, 1700);
  const KLibDateFormatTestPoint andEnd = KDFPoint(7, kCalendarNotStated, 0, 0, 1710);
  CheckCases({
      {"en", kDFDayFirst, from, to, "", 1, "[12/5/1700 - 3/6/1702]"},
      {"en", kDFDayFirst, from, to, "", 2, "[12/05/1700 - 03/06/1702]"},
      {"en", kDFMonthFirst, from, to, "", 1, "[5/12/1700 - 6/3/1702]"},
      {"en", kDFDayFirst, from, to, "", 9, "[1700 - 1702]"},
      {"en", kDFDayFirst, from, to, "", 7, "from 12 May 1700 to 3 June 1702"},
      {"fr", kDFDayFirst, from, to, "", 7, "du 12 mai 1700 au 3 juin 1702"},
      {"de", kDFDayFirst, from, to, "", 7, "vom 12. Mai 1700 bis zum 3. Juni 1702"},
      {"en", kDFDayFirst, from, to, "", 11, "FROM 12 MAY 1700 TO 3 JUN 1702"},
      {"en", kDFDayFirst, from, to, "", 10, "Wednesday - Saturday"},
      {"en", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 0, 5, 1700), KDFPoint(9, kCalendarNotStated, 0, 0, 1702), "",
       7, "from May 1700 to 1702"},
      {"fr", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 0, 5, 1700), KDFPoint(9, kCalendarNotStated, 0, 0, 1702), "",
       7, "de mai 1700 à 1702"},
      {"en", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 3, 2, 1650), KDFPoint(9, kCalendarNotStated, 0, 0, 1660), "",
       11, "FROM 3 FEB 1650 TO 1660"},
      // A period without end keeps its opening bracket closed.
      {"en", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 0, 0, 1700), kDFNone, "", 1, "[1700]"},
      {"fr", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 0, 0, 1700), kDFNone, "", 7, "de 1700"},
      {"en", kDFDayFirst, between, andEnd, "", 1, "<> 1700 & 1710"},
      {"en", kDFDayFirst, between, andEnd, "", 7, "between 1700 and 1710"},
      {"fr", kDFDayFirst, between, andEnd, "", 7, "entre 1700 et 1710"},
      {"en", kDFDayFirst, between, andEnd, "", 11, "BET 1700 AND 1710"},
      // Each point carries its own calendar escape.
      {"en", kDFDayFirst, KDFPoint(3, kCalendarJulian, 3, 2, 1650), KDFPoint(7, kCalendarGregorian, 1, 3, 1650), "", 11,
       "BET @#DJULIAN@ 3 FEB 1650 AND 1 MAR 1650"},
      {"en", kDFDayFirst, KDFPoint(3, kCalendarJulian, 3, 2, 1650), KDFPoint(7, kCalendarGregorian, 1, 3, 1650), "", 1,
       "<> J 3/2/1650 & 1/3/1650"},
  });
}

TEST_F(KLibDateFormatTest, WeekdaysOfRangesArePerPoint) {
  CheckCases({
      {"en", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 1, 1, 1900), KDFPoint(7, kCalendarNotStated, 3, 1, 1900), "",
       10, "Monday - Wednesday"},
      {"fr", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 1, 1, 1900), KDFPoint(7, kCalendarNotStated, 3, 1, 1900), "",
       10, "lundi - mercredi"},
      {"de", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 1, 1, 1900), KDFPoint(7, kCalendarNotStated, 3, 1, 1900), "",
       10, "Montag - Mittwoch"},
      {"en", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 0, 1, 1900), KDFPoint(7, kCalendarNotStated, 3, 1, 1900), "",
       10, " - Wednesday"},
      {"en", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 1, 1, 1900), KDFPoint(7, kCalendarNotStated, 0, 2, 1900), "",
       10, "Monday - "},
      {"en", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 0, 0, 1900), KDFPoint(7, kCalendarNotStated, 0, 2, 1900), "",
       10, ""},
  });
}

TEST_F(KLibDateFormatTest, CalendarsAndTheirMarks) {
  const KLibDateFormatTestPoint julian = KDFPoint(0, kCalendarJulian, 3, 2, 1650);  // 13 February 1650, a Sunday
  const KLibDateFormatTestPoint gregorian = KDFPoint(0, kCalendarGregorian, 3, 2, 1650);
  const KLibDateFormatTestPoint republican =
      KDFPoint(0, kCalendarFrenchRepublican, 12, 1, 5);                             // 3 October 1796, a Monday
  const KLibDateFormatTestPoint hebrew = KDFPoint(0, kCalendarHebrew, 1, 1, 5760);  // 11 September 1999, a Saturday
  const KLibDateFormatTestPoint hebrewYear = KDFPoint(0, kCalendarHebrew, 0, 0, 5760);
  const KLibDateFormatTestPoint adarII = KDFPoint(0, kCalendarHebrew, 1, 7, 5784);  // a leap year
  CheckCases({
      {"en", kDFDayFirst, julian, kDFNone, "", 1, "J 3/2/1650"},
      {"en", kDFDayFirst, julian, kDFNone, "", 5, "J Sunday 3 February 1650"},
      {"en", kDFDayFirst, julian, kDFNone, "", 7, "J 3 February 1650"},
      {"en", kDFDayFirst, julian, kDFNone, "", 9, "J 1650"},
      {"en", kDFDayFirst, julian, kDFNone, "", 10, "Sunday"},
      {"en", kDFDayFirst, julian, kDFNone, "", 11, "@#DJULIAN@ 3 FEB 1650"},
      {"en", kDFDayFirst, julian, kDFNone, "", 17, "J 03/02"},
      {"en", kDFDayFirst, gregorian, kDFNone, "", 1, "3/2/1650"},
      {"en", kDFDayFirst, gregorian, kDFNone, "", 9, "1650"},
      {"en", kDFDayFirst, gregorian, kDFNone, "", 11, "3 FEB 1650"},
      {"en", kDFDayFirst, republican, kDFNone, "", 1, "12/1/an V"},
      {"en", kDFDayFirst, republican, kDFNone, "", 2, "12/vend /an V"},
      {"en", kDFDayFirst, republican, kDFNone, "", 5, "12 Vendémiaire an V"},
      {"en", kDFDayFirst, republican, kDFNone, "", 8, "12 vend an V"},
      {"en", kDFDayFirst, republican, kDFNone, "", 9, "an V"},
      {"en", kDFDayFirst, republican, kDFNone, "", 10, "Monday"},
      {"en", kDFDayFirst, republican, kDFNone, "", 11, "@#DFRENCH R@ 12 VEND 5"},
      {"en", kDFDayFirst, republican, kDFNone, "", 12, "@#DFRENCH R@ 12 VEND 5"},
      // A republican date is written day first whatever the order setting.
      {"en", kDFMonthFirst, republican, kDFNone, "", 1, "12/1/an V"},
      {"en", kDFMonthFirst, republican, kDFNone, "", 7, "12 Vendémiaire an V"},
      {"fr", kDFDayFirst, KDFPoint(0, kCalendarFrenchRepublican, 1, 13, 14), kDFNone, "", 7,
       "1 jours complémentaires an XIV"},
      {"en", kDFDayFirst, hebrew, kDFNone, "", 1, "1/1/5760"},
      {"en", kDFDayFirst, hebrew, kDFNone, "", 2, "01/Tishri/5760"},
      {"en", kDFDayFirst, hebrew, kDFNone, "", 5, "1 Tishri 5760"},
      {"en", kDFDayFirst, hebrew, kDFNone, "", 8, "1 Tish 5760"},
      {"en", kDFDayFirst, hebrew, kDFNone, "", 9, "H 5760"},
      {"en", kDFDayFirst, hebrew, kDFNone, "", 10, "Saturday"},
      {"en", kDFDayFirst, hebrew, kDFNone, "", 11, "@#DHEBREW@ 1 TSH 5760"},
      {"en", kDFDayFirst, hebrewYear, kDFNone, "", 1, "H 5760"},
      {"en", kDFDayFirst, hebrewYear, kDFNone, "", 11, "@#DHEBREW@ 5760"},
      {"en", kDFDayFirst, adarII, kDFNone, "", 7, "1 Adar II 5784"},
      {"en", kDFDayFirst, adarII, kDFNone, "", 8, "1 Adar 5784"},
      {"en", kDFDayFirst, adarII, kDFNone, "", 11, "@#DHEBREW@ 1 ADS 5784"},
  });
}

TEST_F(KLibDateFormatTest, FrenchFirstDayOfTheMonth) {
  const KLibDateFormatTestPoint first = KDFPoint(0, kCalendarNotStated, 1, 5, 1700);  // a Saturday
  CheckCases({
      {"fr", kDFDayFirst, first, kDFNone, "", 7, "1er mai 1700"},
      {"fr", kDFDayFirst, first, kDFNone, "", 5, "samedi 1er mai 1700"},
      {"fr", kDFDayFirst, first, kDFNone, "", 8, "1er mai 1700"},
      {"fr", kDFDayFirst, first, kDFNone, "", 16, "1er mai"},
      {"fr", kDFDayFirst, first, kDFNone, "", 1, "1/5/1700"},
      {"fr", kDFDayFirst, first, kDFNone, "", 11, "1 MAY 1700"},
      {"fr", kDFDayFirst, first, kDFNone, "", 12, "1 MAY 1700"},
      {"fr", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 1, 5, 1700), KDFPoint(9, kCalendarNotStated, 1, 6, 1702), "",
       7, "du 1er mai 1700 au 1er juin 1702"},
      {"fr", kDFDayFirst, KDFPoint(0, kCalendarHebrew, 1, 4, 5760), kDFNone, "", 8, "1er téve 5760"},
      // Not in the republican calendar, and not in other languages.
      {"fr", kDFDayFirst, KDFPoint(0, kCalendarFrenchRepublican, 1, 1, 5), kDFNone, "", 7, "1 vendémiaire an V"},
      {"en", kDFDayFirst, first, kDFNone, "", 7, "1 May 1700"},
      {"de", kDFDayFirst, first, kDFNone, "", 7, "1. Mai 1700"},
  });
}

TEST_F(KLibDateFormatTest, GermanPunctuation) {
  const KLibDateFormatTestPoint day = KDFPoint(0, kCalendarNotStated, 12, 5, 1700);  // a Wednesday
  CheckCases({
      {"de", kDFDayFirst, day, kDFNone, "", 5, "Mittwoch, 12. Mai 1700"},
      {"de", kDFDayFirst, day, kDFNone, "", 6, "Mi., 12. Mai 1700"},
      {"de", kDFDayFirst, day, kDFNone, "", 7, "12. Mai 1700"},
      {"de", kDFDayFirst, day, kDFNone, "", 8, "12. Mai 1700"},
      {"de", kDFDayFirst, day, kDFNone, "", 16, "12. Mai"},
      {"de", kDFDayFirst, day, kDFNone, "", 1, "12/5/1700"},
      {"de", kDFDayFirst, day, kDFNone, "", 3, "12.5.1700"},
      {"de", kDFDayFirst, day, kDFNone, "", 4, "12.05.1700"},
      {"de", kDFDayFirst, day, kDFNone, "", 18, "12.05."},
      {"de", kDFDayFirst, day, kDFNone, "", 10, "Mittwoch"},
      {"de", kDFDayFirst, day, kDFNone, "", 11, "12 MAY 1700"},
      {"de", kDFMonthFirst, day, kDFNone, "", 6, "Mi., Mai 12, 1700"},
      {"de", kDFMonthFirst, day, kDFNone, "", 7, "Mai 12, 1700"},
      // The month-first pattern writes its own comma after the weekday: it is not doubled.
      {"de", kDFMonthFirst, day, kDFNone, "", 5, "Mittwoch, Mai 12, 1700"},
      {"de", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 0, 5, 1700), kDFNone, "", 5, "Mai 1700"},
  });
}

TEST_F(KLibDateFormatTest, YearsBeforeYearOne) {
  const KLibDateFormatTestPoint about = KDFPoint(4, kCalendarNotStated, 0, 0, -50);
  CheckCases({
      {"en", kDFDayFirst, about, kDFNone, "", 1, "~ -50"},
      {"en", kDFDayFirst, about, kDFNone, "", 7, "about -50"},
      {"en", kDFDayFirst, about, kDFNone, "", 9, "~ -50"},
      {"en", kDFDayFirst, about, kDFNone, "", 11, "ABT -50"},
      {"en", kDFDayFirst, about, kDFNone, "", 12, "ABT 50 B.C."},
      {"en", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 0, 0, -50), KDFPoint(7, kCalendarNotStated, 0, 0, 10), "", 11,
       "BET -50 AND 10"},
      {"en", kDFDayFirst, KDFPoint(3, kCalendarNotStated, 0, 0, -50), KDFPoint(7, kCalendarNotStated, 0, 0, 10), "", 12,
       "BET 50 B.C. AND 10"},
      {"en", kDFDayFirst, KDFPoint(0, kCalendarJulian, 0, 0, -50), kDFNone, "note", 12,
       "INT @#DJULIAN@ 50 B.C. (note)"},
  });
}

TEST_F(KLibDateFormatTest, PhrasesOnlyInTheirFormats) {
  const KLibDateFormatTestPoint day = KDFPoint(0, kCalendarNotStated, 12, 5, 1700, 14, 5);
  std::vector<KLibDateFormatTestCase> cases = {
      {"en", kDFDayFirst, day, kDFNone, "baptism", 1, "12/5/1700 (baptism)"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 7, "12 May 1700 (baptism)"},
      {"fr", kDFDayFirst, day, kDFNone, "baptême", 8, "12 mai 1700 (baptême)"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 11, "INT 12 MAY 1700 (baptism)"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 12, "INT 12 MAY 1700 (baptism)"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 9, "1700"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 10, "Wednesday"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 14, "14:05"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 16, "12 May"},
      {"en", kDFDayFirst, day, kDFNone, "baptism", 18, "12.05."},
  };
  CheckCases(cases);
}

TEST_F(KLibDateFormatTest, TimesOfDay) {
  const KLibDateFormatTestPoint afternoon = KDFPoint(0, kCalendarNotStated, 12, 5, 1700, 14, 5);
  const KLibDateFormatTestPoint morning = KDFPoint(0, kCalendarNotStated, 12, 5, 1700, 9, 5);
  CheckCases({
      {"en", kDFDayFirst, afternoon, kDFNone, "", 13, "2:05"},
      {"en", kDFDayFirst, afternoon, kDFNone, "", 14, "14:05"},
      {"en", kDFDayFirst, afternoon, kDFNone, "", 15, "14:05"},
      {"fr", kDFDayFirst, morning, kDFNone, "", 13, "9:05"},
      {"fr", kDFDayFirst, morning, kDFNone, "", 14, "9:05"},
      {"fr", kDFDayFirst, morning, kDFNone, "", 15, "09:05"},
      {"en", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 12, 5, 1700, 0, 30), kDFNone, "", 13, "0:30"},
      {"en", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 12, 5, 1700, 14, -1), kDFNone, "", 14, "14:00"},
      // The time does not show in the date formats; a time-only date shows only its time.
      {"en", kDFDayFirst, afternoon, kDFNone, "", 1, "12/5/1700"},
      {"en", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 0, 0, 0, 14, 30), kDFNone, "", 14, "14:30"},
      {"en", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 0, 0, 0, 14, 30), kDFNone, "", 1, ""},
      // Two points: formats 13 and 14 keep the first time, format 15 both.
      {"en", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 12, 5, 1700, 10, 30),
       KDFPoint(9, kCalendarNotStated, 3, 6, 1702, 11, 45), "", 13, "10:30"},
      {"en", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 12, 5, 1700, 10, 30),
       KDFPoint(9, kCalendarNotStated, 3, 6, 1702, 11, 45), "", 14, "10:30"},
      {"en", kDFDayFirst, KDFPoint(8, kCalendarNotStated, 12, 5, 1700, 10, 30),
       KDFPoint(9, kCalendarNotStated, 3, 6, 1702, 11, 45), "", 15, "10:30 11:45"},
  });
}

TEST_F(KLibDateFormatTest, EmptyAndInvalidDatesGiveNothing) {
  KLibSession* session = Session("en");
  SetOrder(session, kDFDayFirst);
  struct {
    const char* what;
    KLibDateFormatTestPoint start;
    KLibDateFormatTestPoint end;
    const char* phrase;
  } dates[] = {
      {"empty", kDFNone, kDFNone, ""},
      {"phrase only", kDFNone, kDFNone, "some text"},
      {"31 February", KDFPoint(0, kCalendarNotStated, 31, 2, 1850), kDFNone, ""},
      {"Gregorian month 13", KDFPoint(0, kCalendarNotStated, 1, 13, 1850), kDFNone, ""},
      {"republican year 15", KDFPoint(0, kCalendarFrenchRepublican, 1, 1, 15), kDFNone, ""},
      {"Adar II of a common year", KDFPoint(0, kCalendarHebrew, 1, 7, 5783), kDFNone, ""},
      {"range backwards", KDFPoint(3, kCalendarNotStated, 0, 0, 1860), KDFPoint(7, kCalendarNotStated, 0, 0, 1850), ""},
      {"only an end", kDFNone, KDFPoint(9, kCalendarNotStated, 0, 0, 1850), ""},
  };
  for (const auto& row : dates) {
    KLibDate date(session);
    Fill(date, row.start, row.end, row.phrase);
    for (int format = 0; format <= 19; ++format) {
      EXPECT_EQ(date.GetString(format, true, false), "") << row.what << " format " << format;
      EXPECT_EQ(date.GetString(format, false, true), "") << row.what << " format " << format;
    }
  }
}

TEST_F(KLibDateFormatTest, GregorianCopyOnRequest) {
  KLibSession* session = Session("en");
  SetOrder(session, kDFDayFirst);
  KLibDate julian(session);
  Fill(julian, KDFPoint(0, kCalendarJulian, 3, 2, 1650), kDFNone, "");
  EXPECT_EQ(julian.GetString(1, true, true), "13/2/1650");
  EXPECT_EQ(julian.GetString(11, false, true), "13 FEB 1650");
  // The date itself is left as it was.
  EXPECT_EQ(julian.GetString(11, false, false), "@#DJULIAN@ 3 FEB 1650");
  EXPECT_EQ(julian.GetCalendar(), kCalendarJulian);
}

// Abbreviations are cut by character: with multi-byte names the cut never splits a character.
TEST_F(KLibDateFormatTest, CutsKeepWholeCharacters) {
  CheckCases({
      {"es", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 12, 5, 1700), kDFNone, "", 6, "mié 12 may. 1700"},
      {"es", kDFDayFirst, KDFPoint(0, kCalendarNotStated, 1, 5, 1700), kDFNone, "", 6, "sáb 1 may. 1700"},
      {"es", kDFMonthFirst, KDFPoint(0, kCalendarNotStated, 1, 5, 1700), kDFNone, "", 6, "sáb, may. 1, 1700"},
  });

  // Names written in Hebrew letters and with precomposed letters of three bytes.
  KLibTestSession test("xx");
  const std::string strings =
      "\"KVLOC_LANG_APP\" = \"xx\";\n"
      "\"KVLOC_DATE_TISHRI\" = \"תשרי\";\n"
      "\"KVLOC_DATE_HESHVAN\" = \"Ḥeshvan\";\n"
      "\"KVLOC_DATE_SHORTSAMEDI\" = \"שבת\";\n"
      "\"KVLOC_DATE_SHORTMERCREDI\" = \"Mi€rcoles\";\n"
      "\"KVLOC_DATE_SHORTMAI\" = \"Mai\";\n";
  test.GetLocalisation()->LoadStrings(strings.c_str(), strings.size(), KLibLocalisation::kTypeCommon);
  KLibSession* session = test.GetSession();
  SetOrder(session, kDFDayFirst);
  const struct {
    KLibDateFormatTestPoint point;
    int format;
    const char* expected;
  } rows[] = {
      {KDFPoint(0, kCalendarHebrew, 1, 1, 5760), 8, "1 תשרי 5760"},
      {KDFPoint(0, kCalendarHebrew, 1, 2, 5760), 8, "1 Ḥesh 5760"},
      {KDFPoint(0, kCalendarNotStated, 1, 5, 1700), 6, "שבת 1 Mai 1700"},
      {KDFPoint(0, kCalendarNotStated, 12, 5, 1700), 6, "Mi€ 12 Mai 1700"},
  };
  for (const auto& row : rows) {
    KLibDate date(session);
    Fill(date, row.point, kDFNone, "");
    const std::string text = date.GetString(row.format, true, false);
    EXPECT_EQ(text, row.expected);
    EXPECT_TRUE(IsValidUTF8(text)) << text;
  }
}

// The interpreter on codes outside the tables: nothing is read past a table, the directive
// emits nothing and the separator after it goes too.
TEST_F(KLibDateFormatTest, CodesOutsideTheTablesEmitNothing) {
  KLibSession* session = Session("fr");
  const struct {
    KLibDateFormatTestPoint point;
    const char* pattern;
    const char* expected;
  } rows[] = {
      {KDFPoint(0, kCalendarNotStated, 1, 13, 1850), "%MMMM%E|%MMM%E|%A", "1850"},
      {KDFPoint(0, kCalendarGregorian, 1, 14, 1850), "%MMM%E|%M%E|%A", "14|1850"},
      {KDFPoint(0, kCalendarHebrew, 1, 14, 5760), "%MM%E|%MMM%E|%MMMM%E|%A", "5760"},
      {KDFPoint(0, kCalendarFrenchRepublican, 1, 14, 5), "%MM%E|%MMM%E|%MMMM%E|%A", "an V"},
      {KDFPoint(0, kCalendarNotStated, 1, -3, 1850), "%MMMM%E|%MMM%E|%MM%E|%A", "1850"},
      {KDFPoint(12, kCalendarNotStated, 0, 0, 1850), "%KS%E|%K%E|%A", "1850"},
      {KDFPoint(-1, kCalendarNotStated, 0, 0, 1850), "%KS%E|%K%E|%A", "1850"},
      {KDFPoint(0, static_cast<EKLibCalendar>(7), 0, 0, 1850), "%CC%E|%CL%E|%C%E|%A", "1850"},
      {KDFPoint(0, static_cast<EKLibCalendar>(-2), 0, 0, 1850), "%CC%E|%CL%E|%C%E|%A", "1850"},
      {KDFPoint(0, kCalendarNotStated, 40, 5, 1850), "%JJJJ%E|%JJJ%E|%J", "lundi|lun|40"},
  };
  for (const auto& row : rows) {
    KLibDate date(session);
    Fill(date, row.point, kDFNone, "");
    EXPECT_EQ(date.ApplyPattern(row.pattern, true), row.expected) << row.pattern;
    // The GEDCOM form reads the same tables.
    EXPECT_TRUE(IsValidUTF8(date.ApplyPattern("%GED", true)));
  }
}

TEST_F(KLibDateFormatTest, PatternDirectives) {
  KLibSession* session = Session("en");
  const struct {
    KLibDateFormatTestPoint point;
    const char* pattern;
    const char* expected;
  } rows[] = {
      {KDFPoint(0, kCalendarNotStated, 0, 0, -50), "%ABC", "50 (av J.C.)"},
      {KDFPoint(0, kCalendarNotStated, 0, 0, -50), "%(A)", "(50)"},
      {KDFPoint(0, kCalendarNotStated, 0, 0, 1700), "%ABC|%(A)|%A|%RA", "1700|1700|1700|1700"},
      {KDFPoint(0, kCalendarJulian, 3, 2, 1650), "%A %CC %CL", "1650 [J] Julian"},
      {KDFPoint(0, kCalendarGregorian, 3, 2, 1650), "%A|%CC|%CL|%C", "1650|[G]||"},
      {KDFPoint(0, kCalendarFrenchRepublican, 12, 1, 5), "%A|%CC|%CL|%C|%RA", "an V|[R]|||5"},
      // Republican years after 20 show no year, also in the GEDCOM form.
      {KDFPoint(0, kCalendarFrenchRepublican, 12, 1, 21), "%J%E %MMMM%E %A", "12 Vendémiaire "},
      {KDFPoint(0, kCalendarFrenchRepublican, 12, 1, 21), "%RA|%(A)|%ABC", "||"},
      {KDFPoint(0, kCalendarFrenchRepublican, 12, 1, 21), "%GED", "@#DFRENCH R@ 12 VEND "},
      {KDFPoint(0, kCalendarNotStated, 12, 5, 1700, 21, 7), "%H12:%XAM %HH12 %HH24 %V24", "9:07 09 21 21"},
      {KDFPoint(0, kCalendarNotStated, 12, 5, 1700, 7, -1), "%HH12:%XAM", "07:00"},
      {KDFPoint(0, kCalendarNotStated, 12, 5, 1700), "%H12%E:%XAM", ""},
      {KDFPoint(0, kCalendarNotStated, 12, 5, 1700), "%MX%T%(T)%SE%S%GED%GC%GM%GK%?%J", "12"},
  };
  for (const auto& row : rows) {
    KLibDate date(session);
    Fill(date, row.point, kDFNone, "");
    EXPECT_EQ(date.ApplyPattern(row.pattern, true), row.expected) << row.pattern;
  }
}

// Whatever the date, language, order and format: no leading, trailing or doubled spaces in
// FormatWithNumber, and valid UTF-8 everywhere.
TEST_F(KLibDateFormatTest, NoStraySpacesInAnyFormat) {
  const struct {
    KLibDateFormatTestPoint start;
    KLibDateFormatTestPoint end;
  } dates[] = {
      {KDFPoint(4, kCalendarNotStated, 12, 5, 1700, 14, 5), kDFNone},
      {KDFPoint(0, kCalendarNotStated, 0, 5, 1700), kDFNone},
      {KDFPoint(1, kCalendarNotStated, 0, 0, 1700), kDFNone},
      {KDFPoint(8, kCalendarJulian, 3, 2, 1650, 9, 0), KDFPoint(9, kCalendarGregorian, 0, 0, 1660, 10, 0)},
      {KDFPoint(3, kCalendarNotStated, 0, 0, 1700), KDFPoint(7, kCalendarNotStated, 1, 6, 1710)},
      {KDFPoint(6, kCalendarFrenchRepublican, 5, 13, 3), kDFNone},
      {KDFPoint(5, kCalendarHebrew, 1, 7, 5784), kDFNone},
      {KDFPoint(0, kCalendarHebrew, 0, 0, 5760), kDFNone},
      {KDFPoint(2, kCalendarNotStated, 0, 0, -50), kDFNone},
  };
  for (const char* language : {"en", "fr", "de", "es"}) {
    KLibSession* session = Session(language);
    for (int order : {kDFDayFirst, kDFMonthFirst}) {
      SetOrder(session, order);
      for (const auto& row : dates) {
        KLibDate date(session);
        Fill(date, row.start, row.end, "p");
        ASSERT_TRUE(date.IsValid());
        for (int format = 0; format <= 19; ++format) {
          for (bool gregorian : {false, true}) {
            const std::string text = date.FormatWithNumber(format, gregorian);
            SCOPED_TRACE(std::string(language) + " order " + std::to_string(order) + " format " +
                         std::to_string(format) + ": \"" + text + "\"");
            EXPECT_EQ(text.find("  "), std::string::npos);
            EXPECT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' '));
            EXPECT_TRUE(IsValidUTF8(text));
            EXPECT_TRUE(IsValidUTF8(date.GetString(format, true, gregorian)));
          }
        }
      }
    }
  }
}
