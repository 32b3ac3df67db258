#pragma once
// The date grammar's parser: reads the tokens of one date text and hands the resulting value
// (start point, end point, phrase) to the target date.
//
// The grammar is LALR(1); this parser follows its automaton by hand. Where the grammar is
// ambiguous after a one- or two-digit number, the number stays a day or month: before "/"
// the slash is a date separator, before "-" the minus starts a negative year. Decisions on a
// token that no rule accepts take the automaton's default, so a text whose first part is a
// whole date hands that date over before the parse fails on what follows ("1850 foo").

#include "dates/KLibDate.h"
#include "dates/KLibDateParserLocation.h"
#include "dates/KLibDateParserTokens.h"

#include <ostream>
#include <string>
#include <vector>

class KLibDate;
class KLibDateObject;
class KLibDateObjectPeriod;

namespace KLibDateParser {

class KLibDateParserScanner;

class Parser {
 public:
  // target may be null: the text is then only checked.
  Parser(KLibDateParserScanner& scanner, KLibDate* target, bool dayFirst, std::string text);
  virtual ~Parser();

  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // 0 when the text was accepted (the target then holds its value), 1 when it was rejected.
  [[nodiscard]] virtual int ParseDate();
  // Called once, at the first syntax error: records the offending token through the scanner.
  virtual void Error(const location& loc, const std::string& message);
  // Always "syntax error".
  virtual std::string SyntaxErrorMessage(int state, token::Code lookahead) const;
  // Trace output: the rule being reduced with its right-hand side, and the symbol stack.
  virtual void TraceReduce(int rule);
  virtual void TraceStack();

  void SetTraceLevel(int level) { traceLevel = level; }
  int GetTraceLevel() const { return traceLevel; }
  void SetTraceStream(std::ostream& stream) { traceStream = &stream; }

 private:
  // Which form a date point was read as.
  enum DateForm { kFormGregorian, kFormNumeric, kFormHebrew, kFormFrench, kFormYear, kFormTimestamp };

  token::Code Peek();
  void Shift();
  bool Fail();
  void Reduce(int rule);

  [[nodiscard]] bool ParseDateValue(KLibDateObjectPeriod& value);
  [[nodiscard]] bool ParseRange(KLibDateObjectPeriod& value);
  [[nodiscard]] bool ParseKeywordDate(KLibDateObject& point);
  [[nodiscard]] bool ParseDatePoint(bool topLevel, KLibDateObject& point, bool& isTimestamp);
  [[nodiscard]] bool ParseDateForm(EKLibCalendar context, bool topLevel, KLibDateObject& point, DateForm& form);
  [[nodiscard]] bool ParseAfterLeadingNumber(EKLibCalendar context, int32_t first, KLibDateObject& point, DateForm& form);
  [[nodiscard]] bool ParseMonthFirst(token::Code monthToken, KLibDateObject& point);
  [[nodiscard]] bool ParseDayWord(EKLibCalendar context, KLibDateObject& point, DateForm& form);
  [[nodiscard]] bool ParseTimestamp(int32_t year, KLibDateObject& point);
  [[nodiscard]] bool ParseYyyy(int32_t& year);
  int32_t YyyyFromYearNum(int32_t yearNum);
  [[nodiscard]] bool ParseYearFrench(int32_t& year);
  [[nodiscard]] bool ParseFrenchYearOrNumber(int32_t& year);
  void ParseOptionalSeparator();
  [[nodiscard]] bool ExpectTwoDigitsToken(int32_t& number);

  KLibDateParserScanner& scanner;
  KLibDate* target;
  bool dayFirst;
  std::string text;

  int traceLevel = 0;
  std::ostream* traceStream;

  location currentLocation;
  // The token read ahead, when hasLookahead.
  bool hasLookahead = false;
  token::Code lookahead = token::END;
  TokenValue lookaheadValue;
  bool errorReported = false;
  // The grammar symbols read and reduced so far; kept only while tracing.
  std::vector<int> symbolStack;
};

}  // namespace KLibDateParser
