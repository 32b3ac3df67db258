#pragma once
// The date scanner: cuts a date text into the tokens of the date grammar (words of English,
// French and German for months and qualifiers, GEDCOM month codes and calendar escapes,
// roman numerals, numbers, punctuation and a parenthesised phrase).
//
// Longest match: at each point the longest token wins; of two tokens of the same length the
// one of higher priority (whitespace, punctuation, roman numeral, minus, era, "AN", "INT",
// qualifiers, digits, "1ER", months, calendar escapes, phrase, any other byte).

#include "dates/KLibDateParserLocation.h"
#include "dates/KLibDateParserTokens.h"
#include "dates/KLibFlexLexer.h"

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <utility>

namespace KLibDateParser {

class KLibDateParserScanner : public KLibFlexLexer {
 public:
  explicit KLibDateParserScanner(std::istream* input = nullptr);
  ~KLibDateParserScanner() override;

  // Restarts on a new text (what remained of the previous one is dropped) and empties the
  // last error.
  void SetInput(std::istream& input);

  // Skips whitespace, returns the next token's code with its value, and advances the
  // location: its end moves by the token's length; a whitespace run also moves its start.
  // 0 (END) when the text is exhausted (the location does not move then).
  virtual token::Code NextToken(TokenValue& value, location& loc);

  // The value of a roman numeral ("XCIX" 99, "IIII" 4, "xii" 12).
  int32_t RomanToInt(const std::string& text) const;

  // Records and logs the offending token of a syntax error: the stretch of text that loc
  // covers. The message is not used.
  void ParseError(const std::string& text, const location& loc, const std::string& message);

  const std::string& GetLastError() const { return lastError; }

 private:
  int32_t RomanValue(unsigned char c) const;
  int32_t RomanToIntUpper(const char* text, std::size_t length) const;

  // Values of the roman digits I, V, X, L, C, D, M.
  std::array<std::pair<char, int32_t>, 7> romanValues;
  std::string lastError;
};

}  // namespace KLibDateParser
