#include "dates/KLibDateParser.h"

#include "dates/KLibDate.h"
#include "dates/KLibDateParserScanner.h"

#include <iostream>
#include <utility>

namespace {

namespace tk = KLibDateParser::token;

// Non-terminal symbols of the date grammar (after the token codes).
enum DateGrammarSymbol : int {
  kSymDateResult = 300,
  kSymDateValue,
  kSymDateRangePeriod,
  kSymDateKeyword,
  kSymDate,
  kSymDateTimestamp,
  kSymDateHebr,
  kSymDateFren,
  kSymDateGreg,
  kSymDateNumeric,
  kSymDateYear,
  kSymDateSeparator,
  kSymDayWord,
  kSymYearFren,
  kSymTwoDigit,
  kSymYearNum,
  kSymYyyy,
};

struct DateGrammarRule {
  int lhs;
  int rhs[10];
  int rhsLength;
  int line;
};

#define KLIB_DATE_RULE(lhs, count, ...) {lhs, {__VA_ARGS__}, count, __LINE__}

// The grammar, one rule a line, numbered from 1 as the trace numbers them.
const DateGrammarRule kDateGrammarRules[] = {
    {0, {0}, 0, 0},
    KLIB_DATE_RULE(kSymDateResult, 1, kSymDateValue),
    KLIB_DATE_RULE(kSymDateValue, 1, kSymDate),
    KLIB_DATE_RULE(kSymDateValue, 3, kSymDate, tk::SEPARATOR_SLASH, kSymTwoDigit),
    KLIB_DATE_RULE(kSymDateValue, 1, kSymDateKeyword),
    KLIB_DATE_RULE(kSymDateValue, 1, kSymDateTimestamp),
    KLIB_DATE_RULE(kSymDateValue, 1, kSymDateRangePeriod),
    KLIB_DATE_RULE(kSymDateValue, 2, kSymDate, tk::COMMENT),
    KLIB_DATE_RULE(kSymDateValue, 2, kSymDateKeyword, tk::COMMENT),
    KLIB_DATE_RULE(kSymDateValue, 2, kSymDateRangePeriod, tk::COMMENT),
    KLIB_DATE_RULE(kSymDateValue, 3, tk::KW_INT, kSymDate, tk::COMMENT),
    KLIB_DATE_RULE(kSymDateValue, 3, tk::KW_INT, kSymDateKeyword, tk::COMMENT),
    KLIB_DATE_RULE(kSymDateValue, 3, tk::KW_INT, kSymDateRangePeriod, tk::COMMENT),
    KLIB_DATE_RULE(kSymDateRangePeriod, 4, tk::KW_BET, kSymDate, tk::KW_AND, kSymDate),
    KLIB_DATE_RULE(kSymDateRangePeriod, 4, tk::KW_FROM, kSymDate, tk::KW_TO, kSymDate),
    KLIB_DATE_RULE(kSymDateRangePeriod, 5, tk::KW_OPEN_BRACKET, kSymDate, tk::MINUS, kSymDate, tk::KW_CLOSE_BRACKET),
    KLIB_DATE_RULE(kSymDateKeyword, 2, tk::KW_BEF, kSymDate),
    KLIB_DATE_RULE(kSymDateKeyword, 2, tk::KW_AFT, kSymDate),
    KLIB_DATE_RULE(kSymDateKeyword, 2, tk::KW_ABT, kSymDate),
    KLIB_DATE_RULE(kSymDateKeyword, 2, tk::KW_CAL, kSymDate),
    KLIB_DATE_RULE(kSymDateKeyword, 2, tk::KW_EST, kSymDate),
    KLIB_DATE_RULE(kSymDate, 1, kSymDateGreg),
    KLIB_DATE_RULE(kSymDate, 1, kSymDateNumeric),
    KLIB_DATE_RULE(kSymDate, 1, kSymDateHebr),
    KLIB_DATE_RULE(kSymDate, 1, kSymDateFren),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_GREG, kSymDateGreg),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_GREG, kSymDateYear),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_JULN, kSymDateGreg),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_JULN, kSymDateNumeric),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_JULN, kSymDateYear),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_FREN, kSymDateFren),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_FREN, kSymDateYear),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_HEBR, kSymDateHebr),
    KLIB_DATE_RULE(kSymDate, 2, tk::CAL_HEBR, kSymDateYear),
    KLIB_DATE_RULE(kSymDate, 1, kSymDateYear),
    KLIB_DATE_RULE(kSymDateTimestamp, 10, kSymYearNum, tk::MINUS, tk::TWO_DIGITS, tk::MINUS, tk::TWO_DIGITS,
                   tk::TWO_DIGITS, tk::TIME_SEPARATOR, tk::TWO_DIGITS, tk::TIME_SEPARATOR, tk::TWO_DIGITS),
    KLIB_DATE_RULE(kSymDateHebr, 5, kSymTwoDigit, kSymDateSeparator, tk::MONTH_HEBR, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateHebr, 5, kSymDayWord, kSymDateSeparator, tk::MONTH_HEBR, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateHebr, 5, tk::MONTH_HEBR, kSymDateSeparator, kSymTwoDigit, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateHebr, 3, tk::MONTH_HEBR, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateFren, 5, kSymTwoDigit, kSymDateSeparator, tk::MONTH_FREN, kSymDateSeparator, kSymYearFren),
    KLIB_DATE_RULE(kSymDateFren, 5, kSymDayWord, kSymDateSeparator, tk::MONTH_FREN, kSymDateSeparator, kSymYearFren),
    KLIB_DATE_RULE(kSymDateFren, 3, tk::MONTH_FREN, kSymDateSeparator, kSymYearFren),
    KLIB_DATE_RULE(kSymDateFren, 1, kSymYearFren),
    KLIB_DATE_RULE(kSymDateFren, 5, kSymTwoDigit, kSymDateSeparator, tk::MONTH_FREN, kSymDateSeparator, kSymTwoDigit),
    KLIB_DATE_RULE(kSymDateFren, 5, kSymDayWord, kSymDateSeparator, tk::MONTH_FREN, kSymDateSeparator, kSymTwoDigit),
    KLIB_DATE_RULE(kSymDateFren, 3, tk::MONTH_FREN, kSymDateSeparator, kSymTwoDigit),
    KLIB_DATE_RULE(kSymDateGreg, 5, kSymTwoDigit, kSymDateSeparator, tk::MONTH_GREG, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateGreg, 5, kSymDayWord, kSymDateSeparator, tk::MONTH_GREG, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateGreg, 5, tk::MONTH_GREG, kSymDateSeparator, kSymTwoDigit, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateGreg, 3, tk::MONTH_GREG, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateNumeric, 5, kSymTwoDigit, kSymDateSeparator, kSymTwoDigit, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateNumeric, 3, kSymTwoDigit, kSymDateSeparator, kSymYyyy),
    KLIB_DATE_RULE(kSymDateYear, 1, kSymYyyy),
    KLIB_DATE_RULE(kSymDateSeparator, 0, 0),
    KLIB_DATE_RULE(kSymDateSeparator, 1, tk::SEPARATOR),
    KLIB_DATE_RULE(kSymDateSeparator, 1, tk::SEPARATOR_SLASH),
    KLIB_DATE_RULE(kSymDayWord, 1, tk::DAY_FIRST),
    KLIB_DATE_RULE(kSymYearFren, 1, tk::ROMAN_NUMBER),
    KLIB_DATE_RULE(kSymYearFren, 2, tk::KW_YEAR_AN, tk::ROMAN_NUMBER),
    KLIB_DATE_RULE(kSymYearFren, 2, tk::KW_YEAR_AN, kSymTwoDigit),
    KLIB_DATE_RULE(kSymTwoDigit, 1, tk::DIGIT),
    KLIB_DATE_RULE(kSymTwoDigit, 1, tk::TWO_DIGITS),
    KLIB_DATE_RULE(kSymYearNum, 1, tk::NUMBER),
    KLIB_DATE_RULE(kSymYearNum, 1, kSymTwoDigit),
    KLIB_DATE_RULE(kSymYyyy, 2, kSymYearNum, tk::KW_YEAR_BC),
    KLIB_DATE_RULE(kSymYyyy, 1, kSymYearNum),
    KLIB_DATE_RULE(kSymYyyy, 2, tk::MINUS, kSymYearNum),
};

#undef KLIB_DATE_RULE

constexpr int kDateGrammarRuleCount = static_cast<int>(sizeof(kDateGrammarRules) / sizeof(kDateGrammarRules[0]));

const char* DateGrammarSymbolName(int symbol) {
  static const char* const kNonTerminals[] = {
      "date_result", "date_value", "date_range_period", "date_keyword", "date",      "date_timestamp",
      "date_hebr",   "date_fren",  "date_greg",         "date_numeric", "date_year", "date_separator",
      "day_word",    "year_fren",  "two_digit",         "year_num",     "yyyy",
  };
  constexpr int count = static_cast<int>(sizeof(kNonTerminals) / sizeof(kNonTerminals[0]));
  if (symbol >= kSymDateResult && symbol < kSymDateResult + count) {
    return kNonTerminals[symbol - kSymDateResult];
  }
  return KLibDateParser::TokenName(symbol);
}

inline bool DateGrammarIsTwoDigit(tk::Code code) { return code == tk::DIGIT || code == tk::TWO_DIGITS; }

inline bool DateGrammarIsSeparator(tk::Code code) { return code == tk::SEPARATOR || code == tk::SEPARATOR_SLASH; }

}  // namespace

namespace KLibDateParser {

const char* TokenName(int code) {
  static const char* const kNames[] = {
      "LEX_ERROR",       "STRING",          "COMMENT",        "DATE_SEPARATOR", "BLANK",      "KW_H",
      "CAL_GREG",        "CAL_JULN",        "CAL_HEBR",       "CAL_FREN",       "SEPARATOR",  "SEPARATOR_SLASH",
      "DAY_FIRST",       "DIGIT",           "TWO_DIGITS",     "NUMBER",         "MONTH_GREG", "MONTH_HEBR",
      "MONTH_FREN",      "ROMAN_NUMBER",    "MINUS",          "TIME_SEPARATOR", "KW_YEAR_AN", "KW_YEAR_BC",
      "KW_ABT",          "KW_CAL",          "KW_EST",         "KW_BEF",         "KW_AFT",     "KW_BET",
      "KW_AND",          "KW_FROM",         "KW_TO",          "KW_OPEN_BRACKET", "KW_CLOSE_BRACKET", "KW_INT",
  };
  constexpr int count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  if (code == token::END) {
    return "$end";
  }
  if (code >= token::LEX_ERROR && code < token::LEX_ERROR + count) {
    return kNames[code - token::LEX_ERROR];
  }
  return "$undefined";
}

Parser::Parser(KLibDateParserScanner& scannerValue, KLibDate* targetValue, bool dayFirstValue, std::string textValue)
    : scanner(scannerValue),
      target(targetValue),
      dayFirst(dayFirstValue),
      text(std::move(textValue)),
      traceStream(&std::cerr) {}

Parser::~Parser() = default;

std::string Parser::SyntaxErrorMessage(int state, token::Code lookaheadCode) const {
  (void)state;
  (void)lookaheadCode;
  return "syntax error";
}

void Parser::Error(const location& loc, const std::string& message) { scanner.ParseError(text, loc, message); }

// ---------------------------------------------------------------------------------------
// Tokens, reductions and the trace

token::Code Parser::Peek() {
  if (!hasLookahead) {
    if (traceLevel) {
      *traceStream << "Reading a token\n";
    }
    lookahead = scanner.NextToken(lookaheadValue, currentLocation);
    hasLookahead = true;
    if (traceLevel) {
      *traceStream << "Next token is token " << TokenName(lookahead) << " (" << currentLocation << ")\n";
    }
  }
  return lookahead;
}

void Parser::Shift() {
  if (traceLevel) {
    *traceStream << "Shifting token " << TokenName(lookahead) << " (" << currentLocation << ")\n";
    symbolStack.push_back(lookahead);
    TraceStack();
  }
  hasLookahead = false;
}

bool Parser::Fail() {
  if (!errorReported) {
    Peek();
    errorReported = true;
    if (traceLevel) {
      *traceStream << "Error: discarding lookahead token " << TokenName(lookahead) << " (" << currentLocation << ")\n";
    }
    Error(currentLocation, SyntaxErrorMessage(0, lookahead));
  }
  return false;
}

void Parser::Reduce(int rule) {
  if (traceLevel) {
    TraceReduce(rule);
  }
}

void Parser::TraceReduce(int rule) {
  if (rule <= 0 || rule >= kDateGrammarRuleCount) {
    return;
  }
  const DateGrammarRule& r = kDateGrammarRules[rule];
  *traceStream << "Reducing stack by rule " << rule << " (line " << r.line << "):\n";
  const std::size_t count = static_cast<std::size_t>(r.rhsLength);
  const std::size_t base = symbolStack.size() >= count ? symbolStack.size() - count : 0;
  bool matches = symbolStack.size() >= count;
  for (std::size_t i = 0; i < count; ++i) {
    const int expected = r.rhs[i];
    if (matches && symbolStack[base + i] != expected) {
      matches = false;
    }
    *traceStream << "   $" << (i + 1) << " = " << (expected >= kSymDateResult ? "nterm " : "token ")
                 << DateGrammarSymbolName(expected) << "\n";
  }
  if (!matches) {
    *traceStream << "Stack mismatch before rule " << rule << "\n";
  }
  symbolStack.resize(base);
  symbolStack.push_back(r.lhs);
  *traceStream << "-> $$ = nterm " << DateGrammarSymbolName(r.lhs) << "\n";
  TraceStack();
}

void Parser::TraceStack() {
  *traceStream << "Stack now";
  for (int symbol : symbolStack) {
    *traceStream << ' ' << DateGrammarSymbolName(symbol);
  }
  *traceStream << "\n";
}

// ---------------------------------------------------------------------------------------
// The parse

int Parser::ParseDate() {
  currentLocation = location();
  hasLookahead = false;
  errorReported = false;
  symbolStack.clear();
  if (traceLevel) {
    *traceStream << "Starting parse\n";
  }
  bool accepted = false;
  try {
    KLibDateObjectPeriod value;
    if (ParseDateValue(value)) {
      // Hand-over: the whole value goes to the target at once.
      Reduce(1);
      if (target) {
        target->CopyPeriod(value);
      }
      if (Peek() == token::END) {
        Shift();
        accepted = true;
      } else {
        Fail();
      }
    }
  } catch (...) {
    if (traceLevel) {
      *traceStream << "Exception caught: cleaning lookahead and stack\n";
    }
    hasLookahead = false;
    symbolStack.clear();
    throw;
  }
  if (traceLevel) {
    if (!accepted && hasLookahead) {
      *traceStream << "Cleanup: discarding lookahead token " << TokenName(lookahead) << " (" << currentLocation
                   << ")\n";
    }
    for (auto it = symbolStack.rbegin(); it != symbolStack.rend(); ++it) {
      *traceStream << "Cleanup: popping " << (*it >= kSymDateResult ? "nterm " : "token ")
                   << DateGrammarSymbolName(*it) << "\n";
    }
  }
  hasLookahead = false;
  symbolStack.clear();
  return accepted ? 0 : 1;
}

bool Parser::ParseDateValue(KLibDateObjectPeriod& value) {
  switch (Peek()) {
    case token::KW_BET:
    case token::KW_FROM:
    case token::KW_OPEN_BRACKET:
      if (!ParseRange(value)) {
        return false;
      }
      if (Peek() == token::COMMENT) {
        value.SetPhrase(lookaheadValue.text);
        Shift();
        Reduce(9);
      } else {
        Reduce(6);
      }
      return true;
    case token::KW_BEF:
    case token::KW_AFT:
    case token::KW_ABT:
    case token::KW_CAL:
    case token::KW_EST: {
      KLibDateObject point;
      if (!ParseKeywordDate(point)) {
        return false;
      }
      value.CopyDate(point);
      if (Peek() == token::COMMENT) {
        value.SetPhrase(lookaheadValue.text);
        Shift();
        Reduce(8);
      } else {
        Reduce(4);
      }
      return true;
    }
    case token::KW_INT: {
      Shift();
      int rule = 10;
      switch (Peek()) {
        case token::KW_BET:
        case token::KW_FROM:
        case token::KW_OPEN_BRACKET:
          if (!ParseRange(value)) {
            return false;
          }
          rule = 12;
          break;
        case token::KW_BEF:
        case token::KW_AFT:
        case token::KW_ABT:
        case token::KW_CAL:
        case token::KW_EST: {
          KLibDateObject point;
          if (!ParseKeywordDate(point)) {
            return false;
          }
          value.CopyDate(point);
          rule = 11;
          break;
        }
        default: {
          KLibDateObject point;
          bool isTimestamp = false;
          if (!ParseDatePoint(false, point, isTimestamp)) {
            return false;
          }
          value.CopyDate(point);
          break;
        }
      }
      if (Peek() != token::COMMENT) {
        return Fail();
      }
      value.SetPhrase(lookaheadValue.text);
      Shift();
      Reduce(rule);
      return true;
    }
    default: {
      KLibDateObject point;
      bool isTimestamp = false;
      if (!ParseDatePoint(true, point, isTimestamp)) {
        return false;
      }
      value.CopyDate(point);
      if (isTimestamp) {
        Reduce(5);
        return true;
      }
      const token::Code next = Peek();
      if (next == token::SEPARATOR_SLASH) {
        // Dual year ("1700/01"): the digits after the slash are read and dropped.
        Shift();
        const token::Code digits = Peek();
        if (!DateGrammarIsTwoDigit(digits)) {
          return Fail();
        }
        Shift();
        Reduce(digits == token::DIGIT ? 61 : 62);
        Reduce(3);
      } else if (next == token::COMMENT) {
        value.SetPhrase(lookaheadValue.text);
        Shift();
        Reduce(7);
      } else {
        Reduce(2);
      }
      return true;
    }
  }
}

bool Parser::ParseRange(KLibDateObjectPeriod& value) {
  const token::Code opening = Peek();
  Shift();
  KLibDateObject first;
  KLibDateObject second;
  bool isTimestamp = false;
  if (!ParseDatePoint(false, first, isTimestamp)) {
    return false;
  }
  const token::Code middle =
      opening == token::KW_BET ? token::KW_AND : (opening == token::KW_FROM ? token::KW_TO : token::MINUS);
  if (Peek() != middle) {
    return Fail();
  }
  Shift();
  if (!ParseDatePoint(false, second, isTimestamp)) {
    return false;
  }
  if (opening == token::KW_OPEN_BRACKET) {
    if (Peek() != token::KW_CLOSE_BRACKET) {
      return Fail();
    }
    Shift();
  }
  if (opening == token::KW_BET) {
    first.SetKeyword(kDateKeywordBetween);
    second.SetKeyword(kDateKeywordAnd);
    Reduce(13);
  } else {
    first.SetKeyword(kDateKeywordFrom);
    second.SetKeyword(kDateKeywordTo);
    Reduce(opening == token::KW_FROM ? 14 : 15);
  }
  value.CopyPeriod(KLibDateObjectPeriod(&first, &second));
  return true;
}

bool Parser::ParseKeywordDate(KLibDateObject& point) {
  const token::Code qualifier = Peek();
  Shift();
  bool isTimestamp = false;
  if (!ParseDatePoint(false, point, isTimestamp)) {
    return false;
  }
  switch (qualifier) {
    case token::KW_BEF:
      point.SetKeyword(kDateKeywordBefore);
      Reduce(16);
      break;
    case token::KW_AFT:
      point.SetKeyword(kDateKeywordAfter);
      Reduce(17);
      break;
    case token::KW_ABT:
      point.SetKeyword(kDateKeywordAbout);
      Reduce(18);
      break;
    case token::KW_CAL:
      point.SetKeyword(kDateKeywordCalculated);
      Reduce(19);
      break;
    default:
      point.SetKeyword(kDateKeywordEstimated);
      Reduce(20);
      break;
  }
  return true;
}

bool Parser::ParseDatePoint(bool topLevel, KLibDateObject& point, bool& isTimestamp) {
  EKLibCalendar context = kCalendarNotStated;
  switch (Peek()) {
    case token::CAL_GREG:
      context = kCalendarGregorian;
      break;
    case token::CAL_JULN:
      context = kCalendarJulian;
      break;
    case token::CAL_FREN:
      context = kCalendarFrenchRepublican;
      break;
    case token::CAL_HEBR:
      context = kCalendarHebrew;
      break;
    default:
      break;
  }
  if (context != kCalendarNotStated) {
    Shift();
  }
  DateForm form = kFormYear;
  if (!ParseDateForm(context, topLevel && context == kCalendarNotStated, point, form)) {
    return false;
  }
  if (form == kFormTimestamp) {
    isTimestamp = true;
    return true;
  }
  // After an escape the point is in the escape's calendar; without one the form read decides.
  EKLibCalendar calendar = context == kCalendarNotStated ? kCalendarGregorian : context;
  int rule = 34;
  switch (context) {
    case kCalendarNotStated:
      switch (form) {
        case kFormGregorian:
          rule = 21;
          break;
        case kFormNumeric:
          rule = 22;
          break;
        case kFormHebrew:
          rule = 23;
          calendar = kCalendarHebrew;
          break;
        case kFormFrench:
          rule = 24;
          calendar = kCalendarFrenchRepublican;
          break;
        default:
          rule = 34;
          break;
      }
      break;
    case kCalendarGregorian:
      rule = form == kFormGregorian ? 25 : 26;
      break;
    case kCalendarJulian:
      rule = form == kFormGregorian ? 27 : (form == kFormNumeric ? 28 : 29);
      break;
    case kCalendarFrenchRepublican:
      rule = form == kFormFrench ? 30 : 31;
      break;
    case kCalendarHebrew:
      rule = form == kFormHebrew ? 32 : 33;
      break;
  }
  point.SetCalendar(calendar);
  Reduce(rule);
  return true;
}

bool Parser::ParseDateForm(EKLibCalendar context, bool topLevel, KLibDateObject& point, DateForm& form) {
  const bool allowsGregorian =
      context == kCalendarNotStated || context == kCalendarGregorian || context == kCalendarJulian;
  const bool allowsHebrew = context == kCalendarNotStated || context == kCalendarHebrew;
  const bool allowsFrench = context == kCalendarNotStated || context == kCalendarFrenchRepublican;
  const token::Code next = Peek();
  switch (next) {
    case token::MONTH_GREG:
      if (!allowsGregorian) {
        return Fail();
      }
      form = kFormGregorian;
      return ParseMonthFirst(next, point);
    case token::MONTH_HEBR:
      if (!allowsHebrew) {
        return Fail();
      }
      form = kFormHebrew;
      return ParseMonthFirst(next, point);
    case token::MONTH_FREN: {
      if (!allowsFrench) {
        return Fail();
      }
      const int32_t month = lookaheadValue.integer;
      Shift();
      ParseOptionalSeparator();
      int32_t year = 0;
      const bool isYearFren = Peek() != token::DIGIT && Peek() != token::TWO_DIGITS;
      if (!ParseFrenchYearOrNumber(year)) {
        return false;
      }
      point = KLibDateObject(0, month, year);
      Reduce(isYearFren ? 42 : 46);
      form = kFormFrench;
      return true;
    }
    case token::DAY_FIRST:
      if (!allowsGregorian && !allowsHebrew && !allowsFrench) {
        return Fail();
      }
      return ParseDayWord(context, point, form);
    case token::ROMAN_NUMBER:
    case token::KW_YEAR_AN: {
      if (!allowsFrench) {
        return Fail();
      }
      int32_t year = 0;
      if (!ParseYearFrench(year)) {
        return false;
      }
      point = KLibDateObject(0, 0, year);
      Reduce(43);
      form = kFormFrench;
      return true;
    }
    case token::NUMBER: {
      const int32_t number = lookaheadValue.integer;
      Shift();
      Reduce(63);
      if (topLevel && Peek() == token::MINUS) {
        form = kFormTimestamp;
        return ParseTimestamp(number, point);
      }
      const int32_t year = YyyyFromYearNum(number);
      Reduce(53);
      point = KLibDateObject(0, 0, year);
      form = kFormYear;
      return true;
    }
    case token::MINUS: {
      int32_t year = 0;
      if (!ParseYyyy(year)) {
        return false;
      }
      Reduce(53);
      point = KLibDateObject(0, 0, year);
      form = kFormYear;
      return true;
    }
    case token::DIGIT:
    case token::TWO_DIGITS: {
      const int32_t number = lookaheadValue.integer;
      Shift();
      Reduce(next == token::DIGIT ? 61 : 62);
      return ParseAfterLeadingNumber(context, number, point, form);
    }
    default:
      return Fail();
  }
}

// A one- or two-digit number starts the date: it is a day or a month when a separator, a
// month word or (where the calendar allows numeric dates) another number or a minus follows;
// otherwise it is the year.
bool Parser::ParseAfterLeadingNumber(EKLibCalendar context, int32_t first, KLibDateObject& point, DateForm& form) {
  const bool allowsGregorian =
      context == kCalendarNotStated || context == kCalendarGregorian || context == kCalendarJulian;
  const bool allowsNumeric = context == kCalendarNotStated || context == kCalendarJulian;
  const bool allowsHebrew = context == kCalendarNotStated || context == kCalendarHebrew;
  const bool allowsFrench = context == kCalendarNotStated || context == kCalendarFrenchRepublican;

  token::Code next = Peek();
  const bool separatorFollows = DateGrammarIsSeparator(next);
  bool emptySeparator = false;
  switch (context) {
    case kCalendarNotStated:
      emptySeparator = next != token::END && next != token::COMMENT && next != token::KW_YEAR_BC &&
                       next != token::KW_AND && next != token::KW_TO && next != token::KW_CLOSE_BRACKET;
      break;
    case kCalendarGregorian:
      emptySeparator = next == token::MONTH_GREG;
      break;
    case kCalendarJulian:
      emptySeparator = DateGrammarIsTwoDigit(next) || next == token::NUMBER || next == token::MONTH_GREG ||
                       next == token::MINUS;
      break;
    case kCalendarFrenchRepublican:
      emptySeparator = next == token::MONTH_FREN;
      break;
    case kCalendarHebrew:
      emptySeparator = next == token::MONTH_HEBR;
      break;
  }
  if (!separatorFollows && !emptySeparator) {
    // The number is the year.
    Reduce(64);
    const int32_t year = YyyyFromYearNum(first);
    Reduce(53);
    point = KLibDateObject(0, 0, year);
    form = kFormYear;
    return true;
  }
  if (separatorFollows) {
    Shift();
    Reduce(next == token::SEPARATOR ? 55 : 56);
  } else {
    Reduce(54);
  }

  next = Peek();
  if (next == token::MONTH_GREG && allowsGregorian) {
    const int32_t month = lookaheadValue.integer;
    Shift();
    ParseOptionalSeparator();
    int32_t year = 0;
    if (!ParseYyyy(year)) {
      return false;
    }
    point = KLibDateObject(first, month, year);
    Reduce(47);
    form = kFormGregorian;
    return true;
  }
  if (next == token::MONTH_HEBR && allowsHebrew) {
    const int32_t month = lookaheadValue.integer;
    Shift();
    ParseOptionalSeparator();
    int32_t year = 0;
    if (!ParseYyyy(year)) {
      return false;
    }
    point = KLibDateObject(first, month, year);
    Reduce(36);
    form = kFormHebrew;
    return true;
  }
  if (next == token::MONTH_FREN && allowsFrench) {
    const int32_t month = lookaheadValue.integer;
    Shift();
    ParseOptionalSeparator();
    int32_t year = 0;
    const bool isYearFren = Peek() != token::DIGIT && Peek() != token::TWO_DIGITS;
    if (!ParseFrenchYearOrNumber(year)) {
      return false;
    }
    point = KLibDateObject(first, month, year);
    Reduce(isYearFren ? 40 : 44);
    form = kFormFrench;
    return true;
  }
  if (allowsNumeric && DateGrammarIsTwoDigit(next)) {
    const int32_t second = lookaheadValue.integer;
    Shift();
    Reduce(next == token::DIGIT ? 61 : 62);
    next = Peek();
    if (DateGrammarIsSeparator(next) || DateGrammarIsTwoDigit(next) || next == token::NUMBER || next == token::MINUS) {
      if (DateGrammarIsSeparator(next)) {
        Shift();
        Reduce(next == token::SEPARATOR ? 55 : 56);
      } else {
        Reduce(54);
      }
      int32_t year = 0;
      if (!ParseYyyy(year)) {
        return false;
      }
      point = dayFirst ? KLibDateObject(first, second, year) : KLibDateObject(second, first, year);
      Reduce(51);
      form = kFormNumeric;
      return true;
    }
    // Month and year.
    Reduce(64);
    const int32_t year = YyyyFromYearNum(second);
    point = KLibDateObject(0, first, year);
    Reduce(52);
    form = kFormNumeric;
    return true;
  }
  if (allowsNumeric && (next == token::NUMBER || next == token::MINUS)) {
    int32_t year = 0;
    if (!ParseYyyy(year)) {
      return false;
    }
    point = KLibDateObject(0, first, year);
    Reduce(52);
    form = kFormNumeric;
    return true;
  }
  return Fail();
}

// A Gregorian or Hebrew month word first: month and year, or month, day and year.
bool Parser::ParseMonthFirst(token::Code monthToken, KLibDateObject& point) {
  const bool hebrew = monthToken == token::MONTH_HEBR;
  const int32_t month = lookaheadValue.integer;
  Shift();
  ParseOptionalSeparator();
  const token::Code next = Peek();
  if (DateGrammarIsTwoDigit(next)) {
    const int32_t number = lookaheadValue.integer;
    Shift();
    Reduce(next == token::DIGIT ? 61 : 62);
    const token::Code after = Peek();
    if (DateGrammarIsSeparator(after) || DateGrammarIsTwoDigit(after) || after == token::NUMBER ||
        after == token::MINUS) {
      if (DateGrammarIsSeparator(after)) {
        Shift();
        Reduce(after == token::SEPARATOR ? 55 : 56);
      } else {
        Reduce(54);
      }
      int32_t year = 0;
      if (!ParseYyyy(year)) {
        return false;
      }
      point = KLibDateObject(number, month, year);
      Reduce(hebrew ? 38 : 49);
      return true;
    }
    // The number is the year.
    Reduce(64);
    const int32_t year = YyyyFromYearNum(number);
    point = KLibDateObject(0, month, year);
    Reduce(hebrew ? 39 : 50);
    return true;
  }
  if (next == token::NUMBER || next == token::MINUS) {
    int32_t year = 0;
    if (!ParseYyyy(year)) {
      return false;
    }
    point = KLibDateObject(0, month, year);
    Reduce(hebrew ? 39 : 50);
    return true;
  }
  return Fail();
}

// "1ER" is a day only before a month word.
bool Parser::ParseDayWord(EKLibCalendar context, KLibDateObject& point, DateForm& form) {
  const bool allowsGregorian =
      context == kCalendarNotStated || context == kCalendarGregorian || context == kCalendarJulian;
  const bool allowsHebrew = context == kCalendarNotStated || context == kCalendarHebrew;
  const bool allowsFrench = context == kCalendarNotStated || context == kCalendarFrenchRepublican;
  const int32_t day = lookaheadValue.integer;
  Shift();
  Reduce(57);
  ParseOptionalSeparator();
  const token::Code next = Peek();
  if ((next == token::MONTH_GREG && allowsGregorian) || (next == token::MONTH_HEBR && allowsHebrew)) {
    const int32_t month = lookaheadValue.integer;
    Shift();
    ParseOptionalSeparator();
    int32_t year = 0;
    if (!ParseYyyy(year)) {
      return false;
    }
    point = KLibDateObject(day, month, year);
    if (next == token::MONTH_GREG) {
      Reduce(48);
      form = kFormGregorian;
    } else {
      Reduce(37);
      form = kFormHebrew;
    }
    return true;
  }
  if (next == token::MONTH_FREN && allowsFrench) {
    const int32_t month = lookaheadValue.integer;
    Shift();
    ParseOptionalSeparator();
    int32_t year = 0;
    const bool isYearFren = Peek() != token::DIGIT && Peek() != token::TWO_DIGITS;
    if (!ParseFrenchYearOrNumber(year)) {
      return false;
    }
    point = KLibDateObject(day, month, year);
    Reduce(isYearFren ? 41 : 45);
    form = kFormFrench;
    return true;
  }
  return Fail();
}

// year "-" month "-" day hour ":" minute ":" second, each part after the year of two digits.
bool Parser::ParseTimestamp(int32_t year, KLibDateObject& point) {
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  Shift();  // the minus after the year
  if (!ExpectTwoDigitsToken(month)) {
    return false;
  }
  if (Peek() != token::MINUS) {
    return Fail();
  }
  Shift();
  if (!ExpectTwoDigitsToken(day) || !ExpectTwoDigitsToken(hour)) {
    return false;
  }
  if (Peek() != token::TIME_SEPARATOR) {
    return Fail();
  }
  Shift();
  if (!ExpectTwoDigitsToken(minute)) {
    return false;
  }
  if (Peek() != token::TIME_SEPARATOR) {
    return Fail();
  }
  Shift();
  if (!ExpectTwoDigitsToken(second)) {
    return false;
  }
  point = KLibDateObject(day, month, year);
  point.SetHour(hour);
  point.SetMinute(minute);
  point.SetSecond(second);
  Reduce(35);
  return true;
}

bool Parser::ExpectTwoDigitsToken(int32_t& number) {
  if (Peek() != token::TWO_DIGITS) {
    return Fail();
  }
  number = lookaheadValue.integer;
  Shift();
  return true;
}

// A year: digits, digits followed by an era word (negative), or a minus and digits.
bool Parser::ParseYyyy(int32_t& year) {
  const token::Code next = Peek();
  if (next == token::NUMBER || DateGrammarIsTwoDigit(next)) {
    const int32_t number = lookaheadValue.integer;
    Shift();
    if (next == token::NUMBER) {
      Reduce(63);
    } else {
      Reduce(next == token::DIGIT ? 61 : 62);
      Reduce(64);
    }
    year = YyyyFromYearNum(number);
    return true;
  }
  if (next == token::MINUS) {
    Shift();
    const token::Code digits = Peek();
    if (digits != token::NUMBER && !DateGrammarIsTwoDigit(digits)) {
      return Fail();
    }
    const int32_t number = lookaheadValue.integer;
    Shift();
    if (digits == token::NUMBER) {
      Reduce(63);
    } else {
      Reduce(digits == token::DIGIT ? 61 : 62);
      Reduce(64);
    }
    Reduce(67);
    year = -number;
    return true;
  }
  return Fail();
}

int32_t Parser::YyyyFromYearNum(int32_t yearNum) {
  if (Peek() == token::KW_YEAR_BC) {
    Shift();
    Reduce(65);
    return -yearNum;
  }
  Reduce(66);
  return yearNum;
}

// A French-republican year: a roman numeral, or "AN" and a roman numeral or one or two digits.
bool Parser::ParseYearFrench(int32_t& year) {
  const token::Code next = Peek();
  if (next == token::ROMAN_NUMBER) {
    year = lookaheadValue.integer;
    Shift();
    Reduce(58);
    return true;
  }
  if (next != token::KW_YEAR_AN) {
    return Fail();
  }
  Shift();
  const token::Code after = Peek();
  if (after == token::ROMAN_NUMBER) {
    year = lookaheadValue.integer;
    Shift();
    Reduce(59);
    return true;
  }
  if (DateGrammarIsTwoDigit(after)) {
    year = lookaheadValue.integer;
    Shift();
    Reduce(after == token::DIGIT ? 61 : 62);
    Reduce(60);
    return true;
  }
  return Fail();
}

// After a French-republican month: its year, or one or two digits.
bool Parser::ParseFrenchYearOrNumber(int32_t& year) {
  const token::Code next = Peek();
  if (DateGrammarIsTwoDigit(next)) {
    year = lookaheadValue.integer;
    Shift();
    Reduce(next == token::DIGIT ? 61 : 62);
    return true;
  }
  return ParseYearFrench(year);
}

void Parser::ParseOptionalSeparator() {
  const token::Code next = Peek();
  if (DateGrammarIsSeparator(next)) {
    Shift();
    Reduce(next == token::SEPARATOR ? 55 : 56);
  } else {
    Reduce(54);
  }
}

}  // namespace KLibDateParser
