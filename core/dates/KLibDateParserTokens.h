#pragma once
// Terminal symbols of the date grammar, as the scanner returns them, and a token's value.

#include <cstdint>
#include <string>

namespace KLibDateParser {

namespace token {
enum Code : int {
  END = 0,
  LEX_ERROR = 258,
  STRING = 259,          // never produced
  COMMENT = 260,
  DATE_SEPARATOR = 261,  // never produced
  BLANK = 262,           // never produced
  KW_H = 263,            // never produced
  CAL_GREG = 264,
  CAL_JULN = 265,
  CAL_HEBR = 266,
  CAL_FREN = 267,
  SEPARATOR = 268,
  SEPARATOR_SLASH = 269,
  DAY_FIRST = 270,
  DIGIT = 271,
  TWO_DIGITS = 272,
  NUMBER = 273,
  MONTH_GREG = 274,
  MONTH_HEBR = 275,
  MONTH_FREN = 276,
  ROMAN_NUMBER = 277,
  MINUS = 278,
  TIME_SEPARATOR = 279,
  KW_YEAR_AN = 280,
  KW_YEAR_BC = 281,
  KW_ABT = 282,
  KW_CAL = 283,
  KW_EST = 284,
  KW_BEF = 285,
  KW_AFT = 286,
  KW_BET = 287,
  KW_AND = 288,
  KW_FROM = 289,
  KW_TO = 290,
  KW_OPEN_BRACKET = 291,
  KW_CLOSE_BRACKET = 292,
  KW_INT = 293,
};
}  // namespace token

// The value of a token: an integer (numbers, months, roman numerals, "1ER"), or the phrase
// of a COMMENT. A token without a value leaves both as they were.
struct TokenValue {
  int32_t integer = 0;
  std::string text;
};

// The symbol's name as the grammar writes it ("MONTH_GREG", "$end" for END); "$undefined"
// for a code that is no token.
const char* TokenName(int code);

}  // namespace KLibDateParser
