// The date vocabulary: fixed codes and symbols, localised words through the session, and the
// bounds of every table.

#include "dates/KLibDateVocabulary.h"
#include "session/KLibSession.h"
#include "session/KLibStringUTF8.h"

#include "KLibTestSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// Minute count of 1 January 2000, a Saturday.
constexpr double kDateVocabularyTestSaturday = 2451545.0 * 1440.0;

TEST(KLibDateVocabularyTest, CalendarTablesAndTheirBounds) {
  KLibTestSession en("en");
  const struct {
    EKLibCalendar calendar;
    const char* letter;
    const char* escape;
    const char* name;
  } rows[] = {
      {kCalendarGregorian, "G", "@#DGREGORIAN@", "Gregorian"},
      {kCalendarJulian, "J", "@#DJULIAN@", "Julian"},
      {kCalendarFrenchRepublican, "R", "@#DFRENCH R@", "French Republican"},
      {kCalendarHebrew, "H", "@#DHEBREW@", "Hebrew"},
      {kCalendarNotStated, "", "", ""},
      {static_cast<EKLibCalendar>(5), "", "", ""},
      {static_cast<EKLibCalendar>(7), "", "", ""},
      {static_cast<EKLibCalendar>(-1), "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.calendar);
    EXPECT_EQ(CalendarLetter(row.calendar), row.letter);
    EXPECT_EQ(CalendarGedcomEscape(row.calendar), row.escape);
    EXPECT_EQ(CalendarName(en.GetSession(), row.calendar), row.name);
  }
}

TEST(KLibDateVocabularyTest, QualifierTablesAndTheirBounds) {
  KLibTestSession en("en");
  KLibTestSession fr("fr");
  const struct {
    int qualifier;
    const char* gedcom;
    const char* symbol;
    const char* frenchWithDay;
    const char* frenchWithoutDay;
  } rows[] = {
      {1, "AFT", ">", "après", "après"},      {2, "BEF", "<", "avant", "avant"},
      {3, "BET", "<>", "entre", "entre"},     {4, "ABT", "~", "vers", "vers"},
      {5, "CAL", "(c)", "calculée", "calculée"}, {6, "EST", "(e)", "estimée", "estimée"},
      {7, "AND", "&", "et", "et"},            {8, "FROM", "[", "du", "de"},
      {9, "TO", "-", "au", "à"},              {0, "", "", "", ""},
      {10, "", "", "", ""},                   {12, "", "", "", ""},
      {-3, "", "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.qualifier);
    const auto qualifier = static_cast<EKLibDateKeyword>(row.qualifier);
    EXPECT_EQ(KeywordGedcomWord(qualifier), row.gedcom);
    EXPECT_EQ(KeywordSymbol(qualifier), row.symbol);
    EXPECT_EQ(KeywordWord(fr.GetSession(), qualifier, 12), row.frenchWithDay);
    EXPECT_EQ(KeywordWord(fr.GetSession(), qualifier, 0), row.frenchWithoutDay);
  }
  EXPECT_EQ(KeywordWord(en.GetSession(), kDateKeywordAbout, 0), "about");
  EXPECT_EQ(KeywordWord(en.GetSession(), kDateKeywordFrom, 3), "from");
  EXPECT_EQ(KeywordWord(en.GetSession(), kDateKeywordTo, 0), "to");
}

TEST(KLibDateVocabularyTest, MonthCodesOfTheThreeTables) {
  const struct {
    int month;
    const char* gregorian;
    const char* republican;
    const char* hebrew;
  } rows[] = {
      {1, "JAN", "VEND", "TSH"}, {2, "FEB", "BRUM", "CSH"}, {3, "MAR", "FRIM", "KSL"}, {4, "APR", "NIVO", "TVT"},
      {5, "MAY", "PLUV", "SHV"}, {6, "JUN", "VENT", "ADR"}, {7, "JUL", "GERM", "ADS"}, {8, "AUG", "FLOR", "NSN"},
      {9, "SEP", "PRAI", "IYR"}, {10, "OCT", "MESS", "SVN"}, {11, "NOV", "THER", "TMZ"}, {12, "DEC", "FRUC", "AAV"},
      {13, "", "COMP", "ELL"},   {14, "", "", ""},          {0, "", "", ""},          {-1, "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.month);
    EXPECT_EQ(GregorianMonthCode(row.month), row.gregorian);
    EXPECT_EQ(RepublicanMonthCode(row.month), row.republican);
    EXPECT_EQ(HebrewMonthCode(row.month), row.hebrew);
    std::string lower = row.republican;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(RepublicanMonthCodeLower(row.month), lower);
    lower = row.hebrew;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(HebrewMonthCodeLower(row.month), lower);
  }
}

TEST(KLibDateVocabularyTest, MonthOperationsDispatchOnTheCalendar) {
  KLibTestSession en("en");
  KLibTestSession fr("fr");
  KLibSession* session = fr.GetSession();
  // Julian dates and dates without stated calendar take the Gregorian names.
  for (EKLibCalendar calendar :
       {kCalendarNotStated, kCalendarGregorian, kCalendarJulian, static_cast<EKLibCalendar>(9)}) {
    SCOPED_TRACE(calendar);
    EXPECT_EQ(MonthName(session, 8, calendar), "août");
    EXPECT_EQ(MonthShortName(session, 2, calendar), "févr. ");
    EXPECT_EQ(MonthGedcomCode(8, calendar), "AUG ");
  }
  EXPECT_EQ(MonthName(session, 1, kCalendarFrenchRepublican), "vendémiaire");
  EXPECT_EQ(MonthName(session, 13, kCalendarFrenchRepublican), "jours complémentaires");
  EXPECT_EQ(MonthName(en.GetSession(), 7, kCalendarHebrew), "Adar II");
  EXPECT_EQ(MonthShortName(session, 1, kCalendarFrenchRepublican), "vend ");
  EXPECT_EQ(MonthShortName(session, 13, kCalendarHebrew), "ell ");
  EXPECT_EQ(MonthGedcomCode(13, kCalendarFrenchRepublican), "COMP ");
  EXPECT_EQ(MonthGedcomCode(1, kCalendarHebrew), "TSH ");

  // Month 0 is no month at all; a month outside the table is the empty code and its space.
  for (EKLibCalendar calendar :
       {kCalendarNotStated, kCalendarGregorian, kCalendarJulian, kCalendarFrenchRepublican, kCalendarHebrew}) {
    SCOPED_TRACE(calendar);
    EXPECT_EQ(MonthName(session, 0, calendar), "");
    EXPECT_EQ(MonthShortName(session, 0, calendar), "");
    EXPECT_EQ(MonthGedcomCode(0, calendar), "");
    EXPECT_EQ(MonthName(session, 14, calendar), "");
    EXPECT_EQ(MonthShortName(session, 14, calendar), " ");
    EXPECT_EQ(MonthGedcomCode(14, calendar), " ");
    EXPECT_EQ(MonthName(session, -2, calendar), "");
  }
  // The Gregorian table stops at 12; the other two go on to 13.
  EXPECT_EQ(MonthName(session, 13, kCalendarGregorian), "");
  EXPECT_EQ(GregorianMonthName(session, 13), "");
  EXPECT_EQ(GregorianMonthShortName(session, 13), "");
  EXPECT_EQ(RepublicanMonthName(session, 14), "");
  EXPECT_EQ(HebrewMonthName(session, 14), "");
  EXPECT_EQ(HebrewMonthName(session, 0), "");
}

TEST(KLibDateVocabularyTest, RepublicanYearsInRomanNumerals) {
  EXPECT_EQ(RepublicanYearText(1), "an I");
  EXPECT_EQ(RepublicanYearText(4), "an IV");
  EXPECT_EQ(RepublicanYearText(12), "an XII");
  EXPECT_EQ(RepublicanYearText(14), "an XIV");
  EXPECT_EQ(RepublicanYearText(19), "an XIX");
  EXPECT_EQ(RepublicanYearText(21), "an XXI");
  EXPECT_EQ(RepublicanYearText(22), "an XXII");
  EXPECT_EQ(RepublicanYearText(0), "");
  EXPECT_EQ(RepublicanYearText(23), "");
  EXPECT_EQ(RepublicanYearText(-1), "");
}

TEST(KLibDateVocabularyTest, WeekdaysFollowTheMinuteCount) {
  KLibTestSession en("en");
  KLibTestSession fr("fr");
  const char* const english[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const char* const frenchShort[] = {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"};
  for (int offset = 0; offset < 7; ++offset) {
    // Offset 1 from the Saturday is the Sunday.
    const double minutes = kDateVocabularyTestSaturday + offset * 1440.0 + 600.0;
    const int weekday = (offset + 6) % 7;
    SCOPED_TRACE(offset);
    EXPECT_EQ(WeekdayName(en.GetSession(), 1, minutes), english[weekday]);
    EXPECT_EQ(WeekdayShortName(fr.GetSession(), 1, minutes), frenchShort[weekday]);
  }
  // A point without day never gets a weekday.
  EXPECT_EQ(WeekdayName(en.GetSession(), 0, kDateVocabularyTestSaturday), "");
  EXPECT_EQ(WeekdayShortName(en.GetSession(), -1, kDateVocabularyTestSaturday), "");
  // A negative minute count still names a day of the week.
  const std::string beforeTheScale = WeekdayName(en.GetSession(), 1, -5.0 * 1440.0);
  EXPECT_NE(std::find(std::begin(english), std::end(english), beforeTheScale), std::end(english)) << beforeTheScale;
}

TEST(KLibDateVocabularyTest, NullSessionGivesEmptyWords) {
  EXPECT_EQ(CalendarName(nullptr, kCalendarJulian), "");
  EXPECT_EQ(KeywordWord(nullptr, kDateKeywordAbout, 1), "");
  EXPECT_EQ(MonthName(nullptr, 5, kCalendarNotStated), "");
  EXPECT_EQ(WeekdayName(nullptr, 1, kDateVocabularyTestSaturday), "");
  // The fixed codes need no session.
  EXPECT_EQ(MonthShortName(nullptr, 5, kCalendarFrenchRepublican), "pluv ");
}

// Every localised word of every table, in the four shipped languages: each key is in the
// tables (a missing key comes back as "xxx" and the key) and each text is valid UTF-8.
TEST(KLibDateVocabularyTest, EveryWordIsShippedInEveryLanguage) {
  for (const char* language : {"en", "fr", "de", "es"}) {
    SCOPED_TRACE(language);
    KLibTestSession test(language);
    const KLibSession* session = test.GetSession();
    std::vector<std::pair<std::string, std::string>> words;
    for (EKLibCalendar calendar : {kCalendarGregorian, kCalendarJulian, kCalendarFrenchRepublican, kCalendarHebrew}) {
      words.emplace_back("calendar " + std::to_string(calendar), CalendarName(session, calendar));
    }
    for (int code = kDateKeywordAfter; code <= kDateKeywordTo; ++code) {
      const auto qualifier = static_cast<EKLibDateKeyword>(code);
      words.emplace_back("qualifier with day " + std::to_string(code), KeywordWord(session, qualifier, 1));
      words.emplace_back("qualifier without day " + std::to_string(code), KeywordWord(session, qualifier, 0));
    }
    for (int offset = 0; offset < 7; ++offset) {
      const double minutes = kDateVocabularyTestSaturday + offset * 1440.0;
      words.emplace_back("weekday " + std::to_string(offset), WeekdayName(session, 1, minutes));
      words.emplace_back("short weekday " + std::to_string(offset), WeekdayShortName(session, 1, minutes));
    }
    for (int month = 1; month <= 13; ++month) {
      if (month <= 12) {
        words.emplace_back("gregorian " + std::to_string(month), GregorianMonthName(session, month));
        words.emplace_back("gregorian short " + std::to_string(month), GregorianMonthShortName(session, month));
      }
      words.emplace_back("republican " + std::to_string(month), RepublicanMonthName(session, month));
      words.emplace_back("hebrew " + std::to_string(month), HebrewMonthName(session, month));
    }
    for (const auto& [what, word] : words) {
      EXPECT_FALSE(word.empty()) << what;
      EXPECT_NE(word.rfind("xxx", 0), 0u) << what << ": " << word;
      EXPECT_TRUE(IsValidUTF8(word)) << what;
    }
  }
}
