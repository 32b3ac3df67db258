#include "dates/KLibDate.h"
#include "dates/KLibDateParser.h"
#include "dates/KLibDateParserDriver.h"
#include "dates/KLibDateParserScanner.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"

#include "KLibDateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tk = KLibDateParser::token;

// ---------------------------------------------------------------------------------------
// Scanner

struct KLibDateScannedToken {
  int code;
  int32_t value;
  std::string phrase;
  unsigned beginColumn;
  unsigned endColumn;
};

std::vector<KLibDateScannedToken> KLibDateScanAll(const std::string& text) {
  KLibDateParser::KLibDateParserScanner scanner;
  std::istringstream input(text);
  scanner.SetInput(input);
  KLibDateParser::location loc;
  std::vector<KLibDateScannedToken> tokens;
  for (int guard = 0; guard < 1000; ++guard) {
    KLibDateParser::TokenValue value;
    value.integer = -777;
    const int code = scanner.NextToken(value, loc);
    tokens.push_back({code, value.integer, value.text, loc.begin.column, loc.end.column});
    if (code == tk::END) {
      break;
    }
  }
  return tokens;
}

std::vector<int> KLibDateScanCodes(const std::string& text) {
  std::vector<int> codes;
  for (const auto& t : KLibDateScanAll(text)) {
    codes.push_back(t.code);
  }
  return codes;
}

TEST(KLibDateParserScannerTest, WordsPunctuationAndPriorities) {
  struct Case {
    const char* text;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"C 1850", {tk::KW_CAL, tk::NUMBER, tk::END}},
      {"C. 1850", {tk::KW_ABT, tk::NUMBER, tk::END}},
      {"ca 1850", {tk::KW_ABT, tk::NUMBER, tk::END}},
      {"1850ABT", {tk::NUMBER, tk::KW_ABT, tk::END}},
      {"MARIE", {tk::MONTH_GREG, tk::ROMAN_NUMBER, tk::LEX_ERROR, tk::END}},
      {"1E", {tk::DIGIT, tk::LEX_ERROR, tk::END}},
      {"MCM", {tk::LEX_ERROR, tk::KW_CAL, tk::LEX_ERROR, tk::END}},
      {"3.12.1850", {tk::DIGIT, tk::TWO_DIGITS, tk::NUMBER, tk::END}},
      {"B.C. BC BCE", {tk::KW_YEAR_BC, tk::KW_YEAR_BC, tk::KW_YEAR_BC, tk::END}},
      {"JOUR COMP.", {tk::MONTH_FREN, tk::END}},
      {"JOUR  COMP.", {tk::CAL_JULN, tk::LEX_ERROR, tk::LEX_ERROR, tk::CAL_FREN, tk::MONTH_FREN, tk::END}},
      {"calcul\xC3\xA9" "e", {tk::KW_CAL, tk::END}},
      {"CALCUL\xC3\xA9" "E", {tk::KW_CAL, tk::END}},
      // An upper-case accent is not a form of the word: "CAL", "C", "U", the numeral "L", then
      // the two bytes of the letter and "E".
      {"CALCUL\xC3\x89" "E", {tk::KW_CAL, tk::KW_CAL, tk::LEX_ERROR, tk::ROMAN_NUMBER, tk::LEX_ERROR, tk::LEX_ERROR,
                              tk::LEX_ERROR, tk::END}},
      {"(C)", {tk::KW_CAL, tk::END}},
      {"(e)", {tk::KW_EST, tk::END}},
      {"(C) (x)", {tk::COMMENT, tk::END}},
      {"G 1850", {tk::CAL_GREG, tk::NUMBER, tk::END}},
      {"GERM", {tk::MONTH_FREN, tk::END}},
      {"@#dgregorian@ @#DJULIAN@ @#DFRENCH R@ @#DHEBREW@",
       {tk::CAL_GREG, tk::CAL_JULN, tk::CAL_FREN, tk::CAL_HEBR, tk::END}},
      {"AN AND ANX", {tk::KW_YEAR_AN, tk::KW_AND, tk::KW_YEAR_AN, tk::ROMAN_NUMBER, tk::END}},
      {"< <> > & ~ [ ] - , / :", {tk::KW_BEF, tk::KW_BET, tk::KW_AFT, tk::KW_AND, tk::KW_ABT, tk::KW_OPEN_BRACKET,
                                  tk::KW_CLOSE_BRACKET, tk::MINUS, tk::SEPARATOR, tk::SEPARATOR_SLASH,
                                  tk::TIME_SEPARATOR, tk::END}},
      {"de du von \xC3\xA0 au bis", {tk::KW_FROM, tk::KW_FROM, tk::KW_FROM, tk::KW_TO, tk::KW_TO, tk::KW_TO, tk::END}},
      {"INT 1850", {tk::KW_INT, tk::NUMBER, tk::END}},
      {"1850 (x", {tk::NUMBER, tk::LEX_ERROR, tk::ROMAN_NUMBER, tk::END}},
      {"\r", {tk::LEX_ERROR, tk::END}},
      {"", {tk::END}},
      {" \t\n. ", {tk::END}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KLibDateScanCodes(c.text), c.codes) << c.text;
  }
}

TEST(KLibDateParserScannerTest, TokenValues) {
  struct Case {
    const char* text;
    int code;
    int32_t value;
  };
  const Case cases[] = {
      {"0", tk::DIGIT, 0},
      {"00", tk::TWO_DIGITS, 0},
      {"000", tk::NUMBER, 0},
      {"0012", tk::NUMBER, 12},
      {"99999999999999", tk::NUMBER, 2147483647},
      {"1er", tk::DAY_FIRST, 1},
      {"1ER", tk::DAY_FIRST, 1},
      {"xii", tk::ROMAN_NUMBER, 12},
      {"XCIX", tk::ROMAN_NUMBER, 99},
      {"LXXXX", tk::ROMAN_NUMBER, 90},
      {"IIII", tk::ROMAN_NUMBER, 4},
      {"XLIV", tk::ROMAN_NUMBER, 44},
      {"L", tk::ROMAN_NUMBER, 50},
      {"janvier", tk::MONTH_GREG, 1},
      {"F\xC3\xA9vrier", tk::MONTH_GREG, 2},
      {"M\xC3\xA4rz", tk::MONTH_GREG, 3},
      {"MRZ", tk::MONTH_GREG, 3},
      {"avril", tk::MONTH_GREG, 4},
      {"Juillet", tk::MONTH_GREG, 7},
      {"JUI", tk::MONTH_GREG, 7},
      {"ao\xC3\xBBt", tk::MONTH_GREG, 8},
      {"Okt", tk::MONTH_GREG, 10},
      {"D\xC3\x89" "CEMBRE", tk::MONTH_GREG, 12},
      {"vend\xC3\xA9miaire", tk::MONTH_FREN, 1},
      {"Niv\xC3\xB4se", tk::MONTH_FREN, 4},
      {"FLOR\xC3\x89" "AL", tk::MONTH_FREN, 8},
      {"Fructidor", tk::MONTH_FREN, 12},
      {"comp.", tk::MONTH_FREN, 13},
      {"tishri", tk::MONTH_HEBR, 1},
      {"ADARII", tk::MONTH_HEBR, 7},
      {"AV", tk::MONTH_HEBR, 12},
      {"ELUL", tk::MONTH_HEBR, 13},
  };
  for (const Case& c : cases) {
    const auto tokens = KLibDateScanAll(c.text);
    ASSERT_EQ(tokens.size(), 2u) << c.text;
    EXPECT_EQ(tokens[0].code, c.code) << c.text;
    EXPECT_EQ(tokens[0].value, c.value) << c.text;
  }
  // Tokens without a value leave it alone.
  EXPECT_EQ(KLibDateScanAll("ABT")[0].value, -777);
}

TEST(KLibDateParserScannerTest, PhrasesAreGreedyWithinTheLine) {
  struct Case {
    const char* text;
    const char* phrase;
  };
  const Case cases[] = {
      {"(a(b)c)", "a(b)c"},
      {"(x) (y)", "x) (y"},
      {"()", ""},
      {"(C) (x)", "C) (x"},
      {"(\xC3\xA9t\xC3\xA9)", "\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) {
    const auto tokens = KLibDateScanAll(c.text);
    ASSERT_EQ(tokens[0].code, tk::COMMENT) << c.text;
    EXPECT_EQ(tokens[0].phrase, c.phrase) << c.text;
  }
  // A line feed ends the search for the closing bracket.
  const auto split = KLibDateScanAll("(a)\n(b)");
  ASSERT_EQ(split.size(), 3u);
  EXPECT_EQ(split[0].phrase, "a");
  EXPECT_EQ(split[1].phrase, "b");
}

TEST(KLibDateParserScannerTest, LocationsStepOnlyAtWhitespace) {
  const auto tokens = KLibDateScanAll("12/03/1850");
  ASSERT_EQ(tokens.size(), 6u);
  // Every token of a run without whitespace starts at column 1.
  EXPECT_EQ(tokens[4].code, tk::NUMBER);
  EXPECT_EQ(tokens[4].beginColumn, 1u);
  EXPECT_EQ(tokens[4].endColumn, 11u);
  // END keeps the location of the last token.
  EXPECT_EQ(tokens[5].beginColumn, 1u);
  EXPECT_EQ(tokens[5].endColumn, 11u);

  const auto spaced = KLibDateScanAll("ABT  1850 ");
  ASSERT_EQ(spaced.size(), 3u);
  EXPECT_EQ(spaced[0].beginColumn, 1u);
  EXPECT_EQ(spaced[0].endColumn, 4u);
  EXPECT_EQ(spaced[1].beginColumn, 6u);
  EXPECT_EQ(spaced[1].endColumn, 10u);
  // After trailing whitespace END covers an empty span.
  EXPECT_EQ(spaced[2].beginColumn, 11u);
  EXPECT_EQ(spaced[2].endColumn, 11u);

  // Columns count bytes: an accented letter counts two.
  const auto accented = KLibDateScanAll("\xC3\xA0 1");
  EXPECT_EQ(accented[0].endColumn, 3u);
  EXPECT_EQ(accented[1].beginColumn, 4u);
}

TEST(KLibDateParserScannerTest, SetInputDropsTheRestAndTheLastError) {
  KLibDateParser::KLibDateParserScanner scanner;
  std::istringstream first("ABT 1850 more words");
  scanner.SetInput(first);
  KLibDateParser::location loc;
  KLibDateParser::TokenValue value;
  EXPECT_EQ(scanner.NextToken(value, loc), tk::KW_ABT);
  scanner.ParseError("ABT 1850 more words", loc, "syntax error");
  EXPECT_EQ(scanner.GetLastError(), "Unexpected token 'ABT'");

  std::istringstream second("JAN");
  scanner.SetInput(second);
  EXPECT_EQ(scanner.GetLastError(), "");
  KLibDateParser::location fresh;
  EXPECT_EQ(scanner.NextToken(value, fresh), tk::MONTH_GREG);
  EXPECT_EQ(scanner.NextToken(value, fresh), tk::END);
}

TEST(KLibDateParserScannerTest, RomanToIntAndErrorStretchBounds) {
  KLibDateParser::KLibDateParserScanner scanner;
  EXPECT_EQ(scanner.RomanToInt("XCIX"), 99);
  EXPECT_EQ(scanner.RomanToInt("IIII"), 4);
  EXPECT_EQ(scanner.RomanToInt("xii"), 12);
  EXPECT_EQ(scanner.RomanToInt("MCM"), 1900);
  EXPECT_EQ(scanner.RomanToInt("XQ"), 10);
  EXPECT_EQ(scanner.RomanToInt(""), 0);

  // A location reaching past the text names only what is there.
  KLibDateParser::location loc;
  loc.begin.column = 3;
  loc.end.column = 40;
  scanner.ParseError("ABCDE", loc, "");
  EXPECT_EQ(scanner.GetLastError(), "Unexpected token 'CDE'");
  loc.begin.column = 90;
  scanner.ParseError("ABCDE", loc, "");
  EXPECT_EQ(scanner.GetLastError(), "Unexpected token ''");
}

TEST(KLibDateParserScannerTest, PositionArithmetic) {
  EXPECT_EQ(KLibDateParser::position::add_(5, 3, 1), 8u);
  EXPECT_EQ(KLibDateParser::position::add_(5, -3, 1), 2u);
  EXPECT_EQ(KLibDateParser::position::add_(5, -5, 1), 1u);
  EXPECT_EQ(KLibDateParser::position::add_(5, -9, 1), 1u);
  KLibDateParser::location loc;
  loc.columns(4);
  EXPECT_EQ(loc.begin.column, 1u);
  EXPECT_EQ(loc.end.column, 5u);
  loc.step();
  EXPECT_EQ(loc.begin.column, 5u);
  std::ostringstream out;
  loc.columns(3);
  out << loc;
  EXPECT_EQ(out.str(), "1.5-7");
}

// ---------------------------------------------------------------------------------------
// Grammar: accepted texts

struct KLibDateParsedPoint {
  int keyword;
  int calendar;
  int day;
  int month;
  int year;
};

struct KLibDateAcceptedCase {
  const char* text;
  bool dayFirst;
  KLibDateParsedPoint start;
  KLibDateParsedPoint end;  // all zero: no end point
  const char* phrase;
};

constexpr KLibDateParsedPoint kKLibDateParserNoEnd = {0, 0, 0, 0, 0};

const KLibDateAcceptedCase kKLibDateAcceptedCases[] = {
    // GEDCOM forms.
    {"1850", true, {0, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"MAY 1850", true, {0, 1, 0, 5, 1850}, kKLibDateParserNoEnd, ""},
    {"12 FEB 1700", true, {0, 1, 12, 2, 1700}, kKLibDateParserNoEnd, ""},
    {"ABT 1850", true, {4, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"CAL 1850", true, {5, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"EST 1850", true, {6, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"BEF 1850", true, {2, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"AFT 3 MAR 1850", true, {1, 1, 3, 3, 1850}, kKLibDateParserNoEnd, ""},
    {"BET 1850 AND 1860", true, {3, 1, 0, 0, 1850}, {7, 1, 0, 0, 1860}, ""},
    {"FROM 3 MAR 1850 TO 1851", true, {8, 1, 3, 3, 1850}, {9, 1, 0, 0, 1851}, ""},
    {"@#DJULIAN@ 12 FEB 1700", true, {0, 2, 12, 2, 1700}, kKLibDateParserNoEnd, ""},
    {"@#DGREGORIAN@ 1850", true, {0, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"BET @#DJULIAN@ 1700 AND 1710", true, {3, 2, 0, 0, 1700}, {7, 1, 0, 0, 1710}, ""},
    {"12 FEB 1700/01", true, {0, 1, 12, 2, 1700}, kKLibDateParserNoEnd, ""},
    {"12 FEB 1700/1", true, {0, 1, 12, 2, 1700}, kKLibDateParserNoEnd, ""},
    {"1700/01", true, {0, 1, 0, 0, 1700}, kKLibDateParserNoEnd, ""},
    {"INT 1850 (about then)", true, {0, 1, 0, 0, 1850}, kKLibDateParserNoEnd, "about then"},
    {"INT ABT 1850 (x)", true, {4, 1, 0, 0, 1850}, kKLibDateParserNoEnd, "x"},
    {"INT BET 1850 AND 1860 (x)", true, {3, 1, 0, 0, 1850}, {7, 1, 0, 0, 1860}, "x"},
    {"1 JAN 1850 (phrase)", true, {0, 1, 1, 1, 1850}, kKLibDateParserNoEnd, "phrase"},
    {"ABT 1850 (circa)", true, {4, 1, 0, 0, 1850}, kKLibDateParserNoEnd, "circa"},
    {"FROM 1850 TO 1860 (x)", true, {8, 1, 0, 0, 1850}, {9, 1, 0, 0, 1860}, "x"},
    {"1850 (x) (y)", true, {0, 1, 0, 0, 1850}, kKLibDateParserNoEnd, "x) (y"},
    {"500 BC", true, {0, 1, 0, 0, -500}, kKLibDateParserNoEnd, ""},
    {"500 B.C.", true, {0, 1, 0, 0, -500}, kKLibDateParserNoEnd, ""},
    {"-500", true, {0, 1, 0, 0, -500}, kKLibDateParserNoEnd, ""},
    {"0", true, {0, 1, 0, 0, 0}, kKLibDateParserNoEnd, ""},
    // Symbols, French and German words.
    {"c. 1850", true, {4, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"~1850", true, {4, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"vers 1850", true, {4, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"um 1850", true, {4, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"(C) 1850", true, {5, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"calcul\xC3\xA9" "e 1850", true, {5, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"errechnet 1850", true, {5, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"(E) 1850", true, {6, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"gesch\xC3\xA4tzt 1850", true, {6, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"avant 1850", true, {2, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"vor 1850", true, {2, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"< 1850", true, {2, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"apr\xC3\xA8s 1850", true, {1, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"nach 1850", true, {1, 1, 0, 0, 1850}, kKLibDateParserNoEnd, ""},
    {"entre 1850 et 1860", true, {3, 1, 0, 0, 1850}, {7, 1, 0, 0, 1860}, ""},
    {"zwischen 1850 und 1860", true, {3, 1, 0, 0, 1850}, {7, 1, 0, 0, 1860}, ""},
    {"de 1850 \xC3\xA0 1860", true, {8, 1, 0, 0, 1850}, {9, 1, 0, 0, 1860}, ""},
    {"von 1850 bis 1860", true, {8, 1, 0, 0, 1850}, {9, 1, 0, 0, 1860}, ""},
    {"[1850 - 1860]", true, {8, 1, 0, 0, 1850}, {9, 1, 0, 0, 1860}, ""},
    {"Mar 3, 1850", true, {0, 1, 3, 3, 1850}, kKLibDateParserNoEnd, ""},
    {"3 MARS 1850", true, {0, 1, 3, 3, 1850}, kKLibDateParserNoEnd, ""},
    {"3. M\xC3\xA4rz 1850", true, {0, 1, 3, 3, 1850}, kKLibDateParserNoEnd, ""},
    {"15 ao\xC3\xBBt 1850", true, {0, 1, 15, 8, 1850}, kKLibDateParserNoEnd, ""},
    {"1er janvier 1850", true, {0, 1, 1, 1, 1850}, kKLibDateParserNoEnd, ""},
    {"24. Dezember 1850", true, {0, 1, 24, 12, 1850}, kKLibDateParserNoEnd, ""},
    // Numeric dates follow the order they are given; the order is never guessed.
    {"12/03/1850", true, {0, 1, 12, 3, 1850}, kKLibDateParserNoEnd, ""},
    {"12/03/1850", false, {0, 1, 3, 12, 1850}, kKLibDateParserNoEnd, ""},
    {"3.12.1850", true, {0, 1, 3, 12, 1850}, kKLibDateParserNoEnd, ""},
    {"12 03 50", true, {0, 1, 12, 3, 50}, kKLibDateParserNoEnd, ""},
    {"13/12/1850", false, {0, 1, 12, 13, 1850}, kKLibDateParserNoEnd, ""},
    {"03/1850", true, {0, 1, 0, 3, 1850}, kKLibDateParserNoEnd, ""},
    {"12 1850", true, {0, 1, 0, 12, 1850}, kKLibDateParserNoEnd, ""},
    {"EST 12 1850", true, {6, 1, 0, 12, 1850}, kKLibDateParserNoEnd, ""},
    {"5/6/1850", false, {0, 1, 6, 5, 1850}, kKLibDateParserNoEnd, ""},
    {"50/51", true, {0, 1, 0, 50, 51}, kKLibDateParserNoEnd, ""},
    {"12-5", true, {0, 1, 0, 12, -5}, kKLibDateParserNoEnd, ""},
    {"J 12/03/1850", true, {0, 2, 12, 3, 1850}, kKLibDateParserNoEnd, ""},
    {"31 13 1850", true, {0, 1, 31, 13, 1850}, kKLibDateParserNoEnd, ""},
    // French republican.
    {"1er vend\xC3\xA9miaire an XII", true, {0, 3, 1, 1, 12}, kKLibDateParserNoEnd, ""},
    {"@#DFRENCH R@ 1 VEND 12", true, {0, 3, 1, 1, 12}, kKLibDateParserNoEnd, ""},
    {"JOUR COMP. XII", true, {0, 3, 0, 13, 12}, kKLibDateParserNoEnd, ""},
    {"18 brumaire an VIII", true, {0, 3, 18, 2, 8}, kKLibDateParserNoEnd, ""},
    {"thermidor II", true, {0, 3, 0, 11, 2}, kKLibDateParserNoEnd, ""},
    {"an 3", true, {0, 3, 0, 0, 3}, kKLibDateParserNoEnd, ""},
    {"XII", true, {0, 3, 0, 0, 12}, kKLibDateParserNoEnd, ""},
    {"R 12", true, {0, 3, 0, 0, 12}, kKLibDateParserNoEnd, ""},
    // Hebrew.
    {"@#DHEBREW@ 3 TSH 5600", true, {0, 4, 3, 1, 5600}, kKLibDateParserNoEnd, ""},
    {"NISAN 5600", true, {0, 4, 0, 8, 5600}, kKLibDateParserNoEnd, ""},
    {"ELUL 15 5600", true, {0, 4, 15, 13, 5600}, kKLibDateParserNoEnd, ""},
    {"H 5600", true, {0, 4, 0, 0, 5600}, kKLibDateParserNoEnd, ""},
    // After a calendar escape that allows no numeric date, a minus ends the year.
    {"[G 12 - 1860]", true, {8, 1, 0, 0, 12}, {9, 1, 0, 0, 1860}, ""},
};

// Runs the parser directly: no validity check, so accepted-but-invalid values show.
int KLibDateRunParser(const std::string& text, bool dayFirst, KLibDate& target, std::string* lastError = nullptr,
                      std::ostream* trace = nullptr) {
  KLibDateParser::KLibDateParserScanner scanner;
  std::istringstream input(text);
  scanner.SetInput(input);
  KLibDateParser::Parser parser(scanner, &target, dayFirst, text);
  if (trace) {
    parser.SetTraceLevel(1);
    parser.SetTraceStream(*trace);
  }
  const int result = parser.ParseDate();
  if (lastError) {
    *lastError = scanner.GetLastError();
  }
  return result;
}

void KLibDateExpectPoint(const KLibDateParsedPoint& expected, int keyword, int calendar, int day, int month, int year,
                         const std::string& label) {
  EXPECT_EQ(keyword, expected.keyword) << label;
  EXPECT_EQ(calendar, expected.calendar) << label;
  EXPECT_EQ(day, expected.day) << label;
  EXPECT_EQ(month, expected.month) << label;
  EXPECT_EQ(year, expected.year) << label;
}

TEST(KLibDateParserGrammarTest, AcceptedTextsAndTheirValues) {
  for (const KLibDateAcceptedCase& c : kKLibDateAcceptedCases) {
    KLibDate date(nullptr);
    std::string error = "not run";
    const std::string label = std::string(c.text) + (c.dayFirst ? " (day first)" : " (month first)");
    ASSERT_EQ(KLibDateRunParser(c.text, c.dayFirst, date, &error), 0) << label << ": " << error;
    EXPECT_EQ(error, "") << label;
    KLibDateExpectPoint(c.start, date.GetKeyword(), date.GetCalendar(), date.GetDay(), date.GetMonth(), date.GetYear(),
                        label + " start");
    KLibDateExpectPoint(c.end, date.GetEndKeyword(), date.GetEndCalendar(), date.GetEndDay(), date.GetEndMonth(),
                        date.GetEndYear(), label + " end");
    EXPECT_EQ(date.GetPhrase(), c.phrase) << label;
    EXPECT_EQ(date.GetHour(), -1) << label;
  }
}

TEST(KLibDateParserGrammarTest, TimestampsCarryTheirTimeAndNoCalendar) {
  KLibDate date(nullptr);
  ASSERT_EQ(KLibDateRunParser("1850-03-12 10:20:30", true, date), 0);
  KLibDateExpectPoint({0, 0, 12, 3, 1850}, date.GetKeyword(), date.GetCalendar(), date.GetDay(), date.GetMonth(),
                      date.GetYear(), "timestamp");
  EXPECT_EQ(date.GetHour(), 10);
  EXPECT_EQ(date.GetMinute(), 20);
  EXPECT_EQ(date.GetSecond(), 30);
  EXPECT_TRUE(date.GetEndYear() == 0 && date.GetEndHour() == -1);

  // The order setting does not apply to timestamps; a three-digit year is enough.
  KLibDate shortYear(nullptr);
  ASSERT_EQ(KLibDateRunParser("012-03-04 23:59:00", false, shortYear), 0);
  KLibDateExpectPoint({0, 0, 4, 3, 12}, shortYear.GetKeyword(), shortYear.GetCalendar(), shortYear.GetDay(),
                      shortYear.GetMonth(), shortYear.GetYear(), "short year");
  EXPECT_EQ(shortYear.GetHour(), 23);
}

// ---------------------------------------------------------------------------------------
// Grammar: rejected texts

TEST(KLibDateParserGrammarTest, RejectedTextsNameTheOffendingToken) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "Unexpected token ''"},
      {"   ", "Unexpected token ''"},
      {"1850 foo", "Unexpected token 'f'"},
      {"1850 X", "Unexpected token 'X'"},
      {"12/03/1850x", "Unexpected token '12/03/1850x'"},
      {"BET 1850", "Unexpected token '1850'"},
      {"BET 1850 ", "Unexpected token ''"},
      {"BET 1850 AND", "Unexpected token 'AND'"},
      {"FROM 1850", "Unexpected token '1850'"},
      {"TO 1850", "Unexpected token 'TO'"},
      {"INT 1850", "Unexpected token '1850'"},
      {"(text only)", "Unexpected token '(text only)'"},
      {"1850 (C)", "Unexpected token '(C)'"},
      {"12 FEB 1700/1701", "Unexpected token '1700/1701'"},
      {"ABT 1700/01", "Unexpected token '1700/'"},
      {"BET 1700/01 AND 1710", "Unexpected token '1700/'"},
      {"12 FEB 1700/01 (x)", "Unexpected token '(x)'"},
      {"1ER 5 1850", "Unexpected token '5'"},
      {"MAI 1ER 1850", "Unexpected token '1ER'"},
      {"12 VEND 1800", "Unexpected token '1800'"},
      {"1850-03-12", "Unexpected token '1850-03-12'"},
      {"1850-3-12 10:20:30", "Unexpected token '1850-3'"},
      {"12-03-1850", "Unexpected token '12-03-'"},
      {"12-03-04 10:20:30", "Unexpected token '12-03-'"},
      {"ABT BET 1850 AND 1860", "Unexpected token 'BET'"},
      {"ABT CAL 1850", "Unexpected token 'CAL'"},
      {"MARIE", "Unexpected token 'MARI'"},
      {"JOUR  COMP. XII", "Unexpected token 'JO'"},
      {"CALCUL\xC3\x89" "E 1850", "Unexpected token 'CALC'"},
      {"1850 (x", "Unexpected token '('"},
      {"[12 - 1860]", "Unexpected token '1860]'"},
      {"-500 BC", "Unexpected token 'BC'"},
      {"G 12 MAI", "Unexpected token 'MAI'"},
      {"H 12 MAI 5600", "Unexpected token 'MAI'"},
      {"R 12 1850", "Unexpected token '1850'"},
      {"G VEND XII", "Unexpected token 'VEND'"},
      {"@#DFRENCH  R@ XII", "Unexpected token '@'"},
      {"1850\r", "Unexpected token '1850\r'"},
  };
  for (const Case& c : cases) {
    KLibDate date(nullptr);
    std::string error;
    EXPECT_EQ(KLibDateRunParser(c.text, true, date, &error), 1) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(KLibDateParserGrammarTest, HandOverHappensOnlyForACompleteLeadingDate) {
  // A whole date before the offending token has been handed over already.
  KLibDate handed(nullptr);
  handed.SetDay(9);
  ASSERT_EQ(KLibDateRunParser("1850 foo", true, handed), 1);
  EXPECT_EQ(handed.GetYear(), 1850);
  EXPECT_EQ(handed.GetDay(), 0);

  // Rejected before the hand-over: the target keeps what it held.
  const char* const untouchedTexts[] = {"BET 1850 foo", "INT 1850 foo", "12 foo", "ABT", "ABT 12 foo"};
  for (const char* text : untouchedTexts) {
    KLibDate untouched(nullptr);
    untouched.SetYear(1999);
    untouched.SetDay(9);
    EXPECT_EQ(KLibDateRunParser(text, true, untouched), 1) << text;
    EXPECT_EQ(untouched.GetYear(), 1999) << text;
    EXPECT_EQ(untouched.GetDay(), 9) << text;
  }
}

TEST(KLibDateParserGrammarTest, TraceFollowsTheGrammarRules) {
  for (const KLibDateAcceptedCase& c : kKLibDateAcceptedCases) {
    KLibDate date(nullptr);
    std::ostringstream trace;
    ASSERT_EQ(KLibDateRunParser(c.text, c.dayFirst, date, nullptr, &trace), 0) << c.text;
    const std::string out = trace.str();
    EXPECT_EQ(out.find("Stack mismatch"), std::string::npos) << c.text << "\n" << out;
    EXPECT_EQ(out.rfind("Starting parse", 0), 0u) << c.text;
    EXPECT_NE(out.find("Reducing stack by rule 1 (line "), std::string::npos) << c.text;
    EXPECT_NE(out.find("Stack now date_result $end"), std::string::npos) << c.text;
  }
  KLibDate date(nullptr);
  std::ostringstream trace;
  EXPECT_EQ(KLibDateRunParser("BET 1850", true, date, nullptr, &trace), 1);
  EXPECT_NE(trace.str().find("Error: discarding lookahead token $end"), std::string::npos) << trace.str();
  EXPECT_NE(trace.str().find("Cleanup: popping nterm date"), std::string::npos) << trace.str();

  // Without a trace level nothing is written.
  KLibDateParser::KLibDateParserScanner scanner;
  std::istringstream input("1850");
  scanner.SetInput(input);
  KLibDateParser::Parser quiet(scanner, &date, true, "1850");
  std::ostringstream silent;
  quiet.SetTraceStream(silent);
  EXPECT_EQ(quiet.ParseDate(), 0);
  EXPECT_EQ(silent.str(), "");
  EXPECT_EQ(quiet.SyntaxErrorMessage(3, tk::END), "syntax error");
}

TEST(KLibDateParserGrammarTest, ParseErrorIsLoggedUnderTheDateCategory) {
  FILE* logFile = std::tmpfile();
  ASSERT_NE(logFile, nullptr);
  SetLogCategoryFile("KLibDate", logFile);
  KLibDate date(nullptr);
  KLibDateRunParser("1850 foo", true, date);
  FILE* removed = RemoveLogCategoryFile("KLibDate");
  EXPECT_EQ(removed, logFile);
  std::rewind(logFile);
  char buffer[256] = {};
  const std::size_t count = std::fread(buffer, 1, sizeof(buffer) - 1, logFile);
  std::fclose(logFile);
  EXPECT_EQ(std::string(buffer, count), "Parse Error : Unexpected token 'f'\n");
}

// ---------------------------------------------------------------------------------------
// Driver and KLibDate::SetDateGed

TEST(KLibDateParserDriverTest, OrderAndLastError) {
  KLibDateParser::KLibDateParserDriver driver;
  KLibDate date(nullptr);
  driver.SetOrderDate(kOrdreDateDayFirst);
  EXPECT_FALSE(driver.Parse("03/04/1900", &date));
  EXPECT_EQ(date.GetDay(), 3);
  EXPECT_EQ(date.GetMonth(), 4);
  EXPECT_EQ(driver.GetLastError(), "");

  driver.SetOrderDate(kOrdreDateMonthFirst);
  EXPECT_FALSE(driver.Parse("03/04/1900", &date));
  EXPECT_EQ(date.GetDay(), 4);
  EXPECT_EQ(date.GetMonth(), 3);

  EXPECT_TRUE(driver.Parse("BET 1850", &date));
  EXPECT_EQ(driver.GetLastError(), "Unexpected token '1850'");
  // The driver neither clears nor checks: the last value is still there.
  EXPECT_EQ(date.GetYear(), 1900);

  EXPECT_FALSE(driver.Parse("1851", &date));
  EXPECT_EQ(driver.GetLastError(), "");
  EXPECT_EQ(date.GetYear(), 1851);
  EXPECT_EQ(date.GetDay(), 0);

  // No target: the text is only checked.
  EXPECT_FALSE(driver.Parse("ABT 1850", nullptr));
  EXPECT_TRUE(driver.Parse("ABT", nullptr));
}

class KLibDateParserSetDateGedTest : public KLibDateTestBase {
 protected:
  KLibDateParserSetDateGedTest() : KLibDateTestBase(-1) {}
};

TEST_F(KLibDateParserSetDateGedTest, OrderComesFromThePreference) {
  SetOrder(1);
  KLibDate dayFirst(Session(), "03/04/1900");
  EXPECT_EQ(dayFirst.GetDay(), 3);
  EXPECT_EQ(dayFirst.GetMonth(), 4);
  SetOrder(0);
  KLibDate monthFirst(Session(), "03/04/1900");
  EXPECT_EQ(monthFirst.GetDay(), 4);
  EXPECT_EQ(monthFirst.GetMonth(), 3);
  // Month 13 from a month-first reading is not valid: the date ends empty.
  KLibDate invalid(Session(), "13/12/1850");
  EXPECT_TRUE(invalid.IsEmpty());
}

TEST_F(KLibDateParserSetDateGedTest, RejectedOrInvalidTextsLeaveTheDateEmpty) {
  SetOrder(1);
  const char* const emptyAfter[] = {"31 FEB 1850", "31 13 1850", "50/51", "0",        "1850 foo",
                                    "BET 1860 AND 1850",           "an 15",        "@#DHEBREW@ ADS 5601", ""};
  for (const char* text : emptyAfter) {
    KLibDate date(Session(), "12 MAR 1850", "10:30");
    ASSERT_TRUE(date.IsValid());
    date.SetDateGed(text);
    EXPECT_TRUE(date.IsEmpty()) << text;
    EXPECT_FALSE(date.IsValid()) << text;
    EXPECT_EQ(date.GetDateGed(), "") << text;
    EXPECT_EQ(date.GetHour(), -1) << text;
  }
  KLibDate same(Session());
  same.SetDate("BET 1850 AND 1850");
  EXPECT_TRUE(same.IsValid());
  EXPECT_EQ(same.GetEndYear(), 1850);
}

TEST_F(KLibDateParserSetDateGedTest, ReadingATextDropsTheFormerTimeAndPhrase) {
  SetOrder(1);
  KLibDate date(Session(), "INT 1850 (then)", "14:30");
  EXPECT_EQ(date.GetPhrase(), "then");
  EXPECT_EQ(date.GetHour(), 14);
  date.SetDateGed("ABT 1851");
  EXPECT_EQ(date.GetPhrase(), "");
  EXPECT_EQ(date.GetHour(), -1);
  EXPECT_EQ(date.GetKeyword(), kDateKeywordAbout);
  date.SetDateGed("1850-03-12 10:20:30");
  EXPECT_TRUE(date.IsValid());
  EXPECT_EQ(date.GetHour(), 10);
  EXPECT_EQ(date.GetCalendar(), kCalendarNotStated);
}

TEST_F(KLibDateParserSetDateGedTest, RandomBytesNeverBreakTheParser) {
  SetOrder(1);
  static const std::string kFragments[] = {
      "BET", "AND", "FROM", "TO",  "ABT", "INT", "(",  ")",  "(x)", "[",   "]",   "-",   "/",        ",",
      ":",   ".",   " ",    "12",  "1",   "1850", "0", "1ER", "XII", "AN",  "MAR", "VEND", "TSH", "JOUR COMP.",
      "@#DJULIAN@", "@#DFRENCH R@", "G", "J", "H", "R", "BC", "C.", "(C)", "\xC3", "\xA9", "\xC3\xA0", "\n", "\r",
      std::string("\0", 1)};
  std::mt19937 random(20240611u);
  KLibDateParser::KLibDateParserDriver driver;
  KLibDate date(Session());
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int pieces = static_cast<int>(random() % 12);
    for (int p = 0; p < pieces; ++p) {
      if (random() % 2 == 0) {
        text.push_back(static_cast<char>(random() % 256));
      } else {
        text += kFragments[random() % (sizeof(kFragments) / sizeof(kFragments[0]))];
      }
    }
    driver.SetOrderDate(i % 2 ? kOrdreDateDayFirst : kOrdreDateMonthFirst);
    KLibDate target(nullptr);
    if (driver.Parse(text, &target)) {
      const std::string error = driver.GetLastError();
      ASSERT_EQ(error.rfind("Unexpected token '", 0), 0u) << text;
      ASSERT_EQ(error.back(), '\'') << text;
      const std::string token = error.substr(18, error.size() - 19);
      EXPECT_NE(text.find(token), std::string::npos) << text;
    } else {
      ++accepted;
      EXPECT_EQ(driver.GetLastError(), "");
    }
    date.SetDateGed(text);
    EXPECT_TRUE(date.IsEmpty() || date.IsValid()) << text;
  }
  // The fragments build real dates now and then.
  EXPECT_GT(accepted, 0);
}
