#include "dates/KLibDateParserScanner.h"

#include "session/KLibLog.h"
#include "session/KLibStringCase.h"

#include <climits>
#include <cstring>
#include <vector>

KLIB_REGISTER_LOG_CATEGORY(dateParserScanner, "KLibDate");

namespace {

// Priorities of the token patterns (smaller wins among matches of the same length).
enum DateScannerPriority : int {
  kDateScanWhitespace = 1,
  kDateScanPunctuation = 2,
  kDateScanRoman = 5,
  kDateScanMinus = 6,
  kDateScanEra = 7,
  kDateScanAn = 8,
  kDateScanInt = 9,
  kDateScanQualifier = 10,
  kDateScanDigits = 11,
  kDateScanDayFirst = 12,
  kDateScanMonth = 13,
  kDateScanCalendar = 14,
  kDateScanComment = 15,
  kDateScanError = 16,
};

struct DateScannerWord {
  const char* text;
  KLibDateParser::token::Code token;
  int32_t value;
  DateScannerPriority priority;
};

namespace tk = KLibDateParser::token;

// Fixed words. ASCII letters match in either case; every other byte (accented letters in
// UTF-8, punctuation) only as written.
const DateScannerWord kDateScannerWords[] = {
    // Era, French-republican year, interpreted date.
    {"B.C.", tk::KW_YEAR_BC, 0, kDateScanEra},
    {"BC", tk::KW_YEAR_BC, 0, kDateScanEra},
    {"BCE", tk::KW_YEAR_BC, 0, kDateScanEra},
    {"AN", tk::KW_YEAR_AN, 0, kDateScanAn},
    {"INT", tk::KW_INT, 0, kDateScanInt},
    // Qualifiers and range words.
    {"ABOUT", tk::KW_ABT, 0, kDateScanQualifier},
    {"ABT", tk::KW_ABT, 0, kDateScanQualifier},
    {"C.", tk::KW_ABT, 0, kDateScanQualifier},
    {"CA", tk::KW_ABT, 0, kDateScanQualifier},
    {"CIRCA", tk::KW_ABT, 0, kDateScanQualifier},
    {"ETWA", tk::KW_ABT, 0, kDateScanQualifier},
    {"UM", tk::KW_ABT, 0, kDateScanQualifier},
    {"VERS", tk::KW_ABT, 0, kDateScanQualifier},
    {"ZIRKA", tk::KW_ABT, 0, kDateScanQualifier},
    {"~", tk::KW_ABT, 0, kDateScanQualifier},
    {"(C)", tk::KW_CAL, 0, kDateScanQualifier},
    {"BERECHNET", tk::KW_CAL, 0, kDateScanQualifier},
    {"C", tk::KW_CAL, 0, kDateScanQualifier},
    {"CAL", tk::KW_CAL, 0, kDateScanQualifier},
    {"CALCULATED", tk::KW_CAL, 0, kDateScanQualifier},
    {"CALCULEE", tk::KW_CAL, 0, kDateScanQualifier},
    {"CALCUL\xC3\xA9" "E", tk::KW_CAL, 0, kDateScanQualifier},
    {"ERR", tk::KW_CAL, 0, kDateScanQualifier},
    {"ERRECHNET", tk::KW_CAL, 0, kDateScanQualifier},
    {"(E)", tk::KW_EST, 0, kDateScanQualifier},
    {"EST", tk::KW_EST, 0, kDateScanQualifier},
    {"ESTIMATED", tk::KW_EST, 0, kDateScanQualifier},
    {"ESTIMEE", tk::KW_EST, 0, kDateScanQualifier},
    {"ESTIM\xC3\xA9" "E", tk::KW_EST, 0, kDateScanQualifier},
    {"GESCH", tk::KW_EST, 0, kDateScanQualifier},
    {"GESCH\xC3\x84" "TZT", tk::KW_EST, 0, kDateScanQualifier},
    {"GESCH\xC3\xA4" "TZT", tk::KW_EST, 0, kDateScanQualifier},
    {"<", tk::KW_BEF, 0, kDateScanQualifier},
    {"AVANT", tk::KW_BEF, 0, kDateScanQualifier},
    {"BEF", tk::KW_BEF, 0, kDateScanQualifier},
    {"BEFORE", tk::KW_BEF, 0, kDateScanQualifier},
    {"VOR", tk::KW_BEF, 0, kDateScanQualifier},
    {">", tk::KW_AFT, 0, kDateScanQualifier},
    {"AFT", tk::KW_AFT, 0, kDateScanQualifier},
    {"AFTER", tk::KW_AFT, 0, kDateScanQualifier},
    {"APRES", tk::KW_AFT, 0, kDateScanQualifier},
    {"APR\xC3\x88" "S", tk::KW_AFT, 0, kDateScanQualifier},
    {"APR\xC3\xA8" "S", tk::KW_AFT, 0, kDateScanQualifier},
    {"NACH", tk::KW_AFT, 0, kDateScanQualifier},
    {"<>", tk::KW_BET, 0, kDateScanQualifier},
    {"BET", tk::KW_BET, 0, kDateScanQualifier},
    {"BETWEEN", tk::KW_BET, 0, kDateScanQualifier},
    {"ENTRE", tk::KW_BET, 0, kDateScanQualifier},
    {"ZWISCHEN", tk::KW_BET, 0, kDateScanQualifier},
    {"&", tk::KW_AND, 0, kDateScanQualifier},
    {"AND", tk::KW_AND, 0, kDateScanQualifier},
    {"ET", tk::KW_AND, 0, kDateScanQualifier},
    {"UND", tk::KW_AND, 0, kDateScanQualifier},
    {"DE", tk::KW_FROM, 0, kDateScanQualifier},
    {"DU", tk::KW_FROM, 0, kDateScanQualifier},
    {"FROM", tk::KW_FROM, 0, kDateScanQualifier},
    {"VON", tk::KW_FROM, 0, kDateScanQualifier},
    {"A", tk::KW_TO, 0, kDateScanQualifier},
    {"AU", tk::KW_TO, 0, kDateScanQualifier},
    {"BIS", tk::KW_TO, 0, kDateScanQualifier},
    {"TO", tk::KW_TO, 0, kDateScanQualifier},
    {"\xC3\xA0", tk::KW_TO, 0, kDateScanQualifier},
    {"[", tk::KW_OPEN_BRACKET, 0, kDateScanQualifier},
    {"]", tk::KW_CLOSE_BRACKET, 0, kDateScanQualifier},
    // First day of a month.
    {"1ER", tk::DAY_FIRST, 1, kDateScanDayFirst},
    // Gregorian and Julian months.
    {"JAN", tk::MONTH_GREG, 1, kDateScanMonth},
    {"JANUAR", tk::MONTH_GREG, 1, kDateScanMonth},
    {"JANUARY", tk::MONTH_GREG, 1, kDateScanMonth},
    {"JANVIER", tk::MONTH_GREG, 1, kDateScanMonth},
    {"FEB", tk::MONTH_GREG, 2, kDateScanMonth},
    {"FEBRUAR", tk::MONTH_GREG, 2, kDateScanMonth},
    {"FEBRUARY", tk::MONTH_GREG, 2, kDateScanMonth},
    {"FEV", tk::MONTH_GREG, 2, kDateScanMonth},
    {"FEVRIER", tk::MONTH_GREG, 2, kDateScanMonth},
    {"F\xC3\x89" "VRIER", tk::MONTH_GREG, 2, kDateScanMonth},
    {"F\xC3\xA9" "VRIER", tk::MONTH_GREG, 2, kDateScanMonth},
    {"MAR", tk::MONTH_GREG, 3, kDateScanMonth},
    {"MARCH", tk::MONTH_GREG, 3, kDateScanMonth},
    {"MARS", tk::MONTH_GREG, 3, kDateScanMonth},
    {"MRZ", tk::MONTH_GREG, 3, kDateScanMonth},
    {"M\xC3\x84" "R", tk::MONTH_GREG, 3, kDateScanMonth},
    {"M\xC3\xA4" "R", tk::MONTH_GREG, 3, kDateScanMonth},
    {"M\xC3\x84" "RZ", tk::MONTH_GREG, 3, kDateScanMonth},
    {"M\xC3\xA4" "RZ", tk::MONTH_GREG, 3, kDateScanMonth},
    {"APR", tk::MONTH_GREG, 4, kDateScanMonth},
    {"APRIL", tk::MONTH_GREG, 4, kDateScanMonth},
    {"AVR", tk::MONTH_GREG, 4, kDateScanMonth},
    {"AVRIL", tk::MONTH_GREG, 4, kDateScanMonth},
    {"MAI", tk::MONTH_GREG, 5, kDateScanMonth},
    {"MAY", tk::MONTH_GREG, 5, kDateScanMonth},
    {"JUIN", tk::MONTH_GREG, 6, kDateScanMonth},
    {"JUN", tk::MONTH_GREG, 6, kDateScanMonth},
    {"JUNE", tk::MONTH_GREG, 6, kDateScanMonth},
    {"JUNI", tk::MONTH_GREG, 6, kDateScanMonth},
    {"JUI", tk::MONTH_GREG, 7, kDateScanMonth},
    {"JUILLET", tk::MONTH_GREG, 7, kDateScanMonth},
    {"JUL", tk::MONTH_GREG, 7, kDateScanMonth},
    {"JULI", tk::MONTH_GREG, 7, kDateScanMonth},
    {"JULY", tk::MONTH_GREG, 7, kDateScanMonth},
    {"AOUT", tk::MONTH_GREG, 8, kDateScanMonth},
    {"AO\xC3\x9B" "T", tk::MONTH_GREG, 8, kDateScanMonth},
    {"AO\xC3\xBB" "T", tk::MONTH_GREG, 8, kDateScanMonth},
    {"AUG", tk::MONTH_GREG, 8, kDateScanMonth},
    {"AUGUST", tk::MONTH_GREG, 8, kDateScanMonth},
    {"SEP", tk::MONTH_GREG, 9, kDateScanMonth},
    {"SEPT", tk::MONTH_GREG, 9, kDateScanMonth},
    {"SEPTEMBER", tk::MONTH_GREG, 9, kDateScanMonth},
    {"SEPTEMBRE", tk::MONTH_GREG, 9, kDateScanMonth},
    {"OCT", tk::MONTH_GREG, 10, kDateScanMonth},
    {"OCTOBER", tk::MONTH_GREG, 10, kDateScanMonth},
    {"OCTOBRE", tk::MONTH_GREG, 10, kDateScanMonth},
    {"OKT", tk::MONTH_GREG, 10, kDateScanMonth},
    {"OKTOBER", tk::MONTH_GREG, 10, kDateScanMonth},
    {"NOV", tk::MONTH_GREG, 11, kDateScanMonth},
    {"NOVEMBER", tk::MONTH_GREG, 11, kDateScanMonth},
    {"NOVEMBRE", tk::MONTH_GREG, 11, kDateScanMonth},
    {"DEC", tk::MONTH_GREG, 12, kDateScanMonth},
    {"DECEMBER", tk::MONTH_GREG, 12, kDateScanMonth},
    {"DECEMBRE", tk::MONTH_GREG, 12, kDateScanMonth},
    {"DEZ", tk::MONTH_GREG, 12, kDateScanMonth},
    {"DEZEMBER", tk::MONTH_GREG, 12, kDateScanMonth},
    {"D\xC3\x89" "CEMBRE", tk::MONTH_GREG, 12, kDateScanMonth},
    {"D\xC3\xA9" "CEMBRE", tk::MONTH_GREG, 12, kDateScanMonth},
    // French-republican months (13: the complementary days).
    {"VEND", tk::MONTH_FREN, 1, kDateScanMonth},
    {"VENDEMIAIRE", tk::MONTH_FREN, 1, kDateScanMonth},
    {"VEND\xC3\x89" "MIAIRE", tk::MONTH_FREN, 1, kDateScanMonth},
    {"VEND\xC3\xA9" "MIAIRE", tk::MONTH_FREN, 1, kDateScanMonth},
    {"BRUM", tk::MONTH_FREN, 2, kDateScanMonth},
    {"BRUMAIRE", tk::MONTH_FREN, 2, kDateScanMonth},
    {"FRIM", tk::MONTH_FREN, 3, kDateScanMonth},
    {"FRIMAIRE", tk::MONTH_FREN, 3, kDateScanMonth},
    {"NIVO", tk::MONTH_FREN, 4, kDateScanMonth},
    {"NIVOSE", tk::MONTH_FREN, 4, kDateScanMonth},
    {"NIV\xC3\x94" "SE", tk::MONTH_FREN, 4, kDateScanMonth},
    {"NIV\xC3\xB4" "SE", tk::MONTH_FREN, 4, kDateScanMonth},
    {"PLUV", tk::MONTH_FREN, 5, kDateScanMonth},
    {"PLUVIOSE", tk::MONTH_FREN, 5, kDateScanMonth},
    {"PLUVI\xC3\x94" "SE", tk::MONTH_FREN, 5, kDateScanMonth},
    {"PLUVI\xC3\xB4" "SE", tk::MONTH_FREN, 5, kDateScanMonth},
    {"VENT", tk::MONTH_FREN, 6, kDateScanMonth},
    {"VENTOSE", tk::MONTH_FREN, 6, kDateScanMonth},
    {"VENT\xC3\x94" "SE", tk::MONTH_FREN, 6, kDateScanMonth},
    {"VENT\xC3\xB4" "SE", tk::MONTH_FREN, 6, kDateScanMonth},
    {"GERM", tk::MONTH_FREN, 7, kDateScanMonth},
    {"GERMINAL", tk::MONTH_FREN, 7, kDateScanMonth},
    {"FLOR", tk::MONTH_FREN, 8, kDateScanMonth},
    {"FLOREAL", tk::MONTH_FREN, 8, kDateScanMonth},
    {"FLOR\xC3\x89" "AL", tk::MONTH_FREN, 8, kDateScanMonth},
    {"FLOR\xC3\xA9" "AL", tk::MONTH_FREN, 8, kDateScanMonth},
    {"PRAI", tk::MONTH_FREN, 9, kDateScanMonth},
    {"PRAIRIAL", tk::MONTH_FREN, 9, kDateScanMonth},
    {"MESS", tk::MONTH_FREN, 10, kDateScanMonth},
    {"MESSIDOR", tk::MONTH_FREN, 10, kDateScanMonth},
    {"THER", tk::MONTH_FREN, 11, kDateScanMonth},
    {"THERMIDOR", tk::MONTH_FREN, 11, kDateScanMonth},
    {"FRUC", tk::MONTH_FREN, 12, kDateScanMonth},
    {"FRUCTIDOR", tk::MONTH_FREN, 12, kDateScanMonth},
    {"COMP", tk::MONTH_FREN, 13, kDateScanMonth},
    {"COMP.", tk::MONTH_FREN, 13, kDateScanMonth},
    {"JOUR COMP.", tk::MONTH_FREN, 13, kDateScanMonth},
    // Hebrew months.
    {"TSH", tk::MONTH_HEBR, 1, kDateScanMonth},
    {"TISH", tk::MONTH_HEBR, 1, kDateScanMonth},
    {"TISHRI", tk::MONTH_HEBR, 1, kDateScanMonth},
    {"CSH", tk::MONTH_HEBR, 2, kDateScanMonth},
    {"HESH", tk::MONTH_HEBR, 2, kDateScanMonth},
    {"HESHVAN", tk::MONTH_HEBR, 2, kDateScanMonth},
    {"KSL", tk::MONTH_HEBR, 3, kDateScanMonth},
    {"KISL", tk::MONTH_HEBR, 3, kDateScanMonth},
    {"KISLEV", tk::MONTH_HEBR, 3, kDateScanMonth},
    {"TVT", tk::MONTH_HEBR, 4, kDateScanMonth},
    {"TEV", tk::MONTH_HEBR, 4, kDateScanMonth},
    {"TEVET", tk::MONTH_HEBR, 4, kDateScanMonth},
    {"SHV", tk::MONTH_HEBR, 5, kDateScanMonth},
    {"SHEV", tk::MONTH_HEBR, 5, kDateScanMonth},
    {"SHEVAT", tk::MONTH_HEBR, 5, kDateScanMonth},
    {"ADR", tk::MONTH_HEBR, 6, kDateScanMonth},
    {"ADARI", tk::MONTH_HEBR, 6, kDateScanMonth},
    {"ADS", tk::MONTH_HEBR, 7, kDateScanMonth},
    {"ADARII", tk::MONTH_HEBR, 7, kDateScanMonth},
    {"NSN", tk::MONTH_HEBR, 8, kDateScanMonth},
    {"NISAN", tk::MONTH_HEBR, 8, kDateScanMonth},
    {"IYR", tk::MONTH_HEBR, 9, kDateScanMonth},
    {"IYYAR", tk::MONTH_HEBR, 9, kDateScanMonth},
    {"SVN", tk::MONTH_HEBR, 10, kDateScanMonth},
    {"SIVAN", tk::MONTH_HEBR, 10, kDateScanMonth},
    {"TMZ", tk::MONTH_HEBR, 11, kDateScanMonth},
    {"TAMMUZ", tk::MONTH_HEBR, 11, kDateScanMonth},
    {"AAV", tk::MONTH_HEBR, 12, kDateScanMonth},
    {"AV", tk::MONTH_HEBR, 12, kDateScanMonth},
    {"ELL", tk::MONTH_HEBR, 13, kDateScanMonth},
    {"ELUL", tk::MONTH_HEBR, 13, kDateScanMonth},
    // Calendar escapes.
    {"@#DGREGORIAN@", tk::CAL_GREG, 0, kDateScanCalendar},
    {"G", tk::CAL_GREG, 0, kDateScanCalendar},
    {"@#DJULIAN@", tk::CAL_JULN, 0, kDateScanCalendar},
    {"J", tk::CAL_JULN, 0, kDateScanCalendar},
    {"@#DFRENCH R@", tk::CAL_FREN, 0, kDateScanCalendar},
    {"R", tk::CAL_FREN, 0, kDateScanCalendar},
    {"@#DHEBREW@", tk::CAL_HEBR, 0, kDateScanCalendar},
    {"H", tk::CAL_HEBR, 0, kDateScanCalendar},
};

constexpr std::size_t kDateScannerWordCount = sizeof(kDateScannerWords) / sizeof(kDateScannerWords[0]);

inline unsigned char DateScannerFold(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

inline bool DateScannerIsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

inline bool DateScannerIsWhitespace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '.'; }

// The words grouped by their first byte (letters folded to upper case), each group in table
// order so that the first of two equal matches keeps its priority.
struct DateScannerWordIndex {
  std::vector<uint16_t> byFirstByte[256];

  DateScannerWordIndex() {
    for (std::size_t i = 0; i < kDateScannerWordCount; ++i) {
      const auto first = DateScannerFold(static_cast<unsigned char>(kDateScannerWords[i].text[0]));
      byFirstByte[first].push_back(static_cast<uint16_t>(i));
    }
  }
};

const DateScannerWordIndex& DateScannerIndex() {
  static const DateScannerWordIndex index;
  return index;
}

// Length of the word when it starts the bytes [p, p + rest), else 0.
std::size_t DateScannerMatchWord(const char* word, const unsigned char* p, std::size_t rest) {
  std::size_t i = 0;
  for (; word[i] != '\0'; ++i) {
    if (i >= rest) {
      return 0;
    }
    const auto w = static_cast<unsigned char>(word[i]);
    const unsigned char c = p[i];
    if (w >= 'A' && w <= 'Z') {
      if (DateScannerFold(c) != w) {
        return 0;
      }
    } else if (c != w) {
      return 0;
    }
  }
  return i;
}

inline bool DateScannerIsByte(const unsigned char* p, std::size_t rest, std::size_t at, char upper) {
  return at < rest && DateScannerFold(p[at]) == static_cast<unsigned char>(upper);
}

// Length of the longest roman numeral of 1 to 99 that starts the bytes: tens ("XC", "XL" or
// an optional "L" and up to four "X") then units ("IX", "IV" or an optional "V" and up to
// four "I"); 0 when none.
std::size_t DateScannerMatchRoman(const unsigned char* p, std::size_t rest) {
  std::size_t tensLengths[8];
  std::size_t tensCount = 0;
  tensLengths[tensCount++] = 0;
  if (DateScannerIsByte(p, rest, 0, 'X') &&
      (DateScannerIsByte(p, rest, 1, 'C') || DateScannerIsByte(p, rest, 1, 'L'))) {
    tensLengths[tensCount++] = 2;
  }
  std::size_t start = DateScannerIsByte(p, rest, 0, 'L') ? 1 : 0;
  if (start == 1) {
    tensLengths[tensCount++] = 1;
  }
  for (std::size_t x = 1; x <= 4 && DateScannerIsByte(p, rest, start + x - 1, 'X'); ++x) {
    tensLengths[tensCount++] = start + x;
  }
  std::size_t best = 0;
  for (std::size_t t = 0; t < tensCount; ++t) {
    const std::size_t at = tensLengths[t];
    std::size_t units = 0;
    if (DateScannerIsByte(p, rest, at, 'I') &&
        (DateScannerIsByte(p, rest, at + 1, 'X') || DateScannerIsByte(p, rest, at + 1, 'V'))) {
      units = 2;
    }
    const std::size_t v = DateScannerIsByte(p, rest, at, 'V') ? 1 : 0;
    std::size_t ones = 0;
    while (ones < 4 && DateScannerIsByte(p, rest, at + v + ones, 'I')) {
      ++ones;
    }
    if (v + ones > units) {
      units = v + ones;
    }
    if (at + units > best) {
      best = at + units;
    }
  }
  return best;
}

}  // namespace

namespace KLibDateParser {

KLibDateParserScanner::KLibDateParserScanner(std::istream* input)
    : KLibFlexLexer(input),
      romanValues{{{'I', 1}, {'V', 5}, {'X', 10}, {'L', 50}, {'C', 100}, {'D', 500}, {'M', 1000}}} {}

KLibDateParserScanner::~KLibDateParserScanner() = default;

void KLibDateParserScanner::SetInput(std::istream& input) {
  Restart(&input);
  lastError.clear();
}

int32_t KLibDateParserScanner::RomanValue(unsigned char c) const {
  for (const auto& entry : romanValues) {
    if (static_cast<unsigned char>(entry.first) == c) {
      return entry.second;
    }
  }
  return 0;
}

int32_t KLibDateParserScanner::RomanToIntUpper(const char* text, std::size_t length) const {
  int64_t total = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const int32_t v = RomanValue(static_cast<unsigned char>(text[i]));
    const int32_t w = i + 1 < length ? RomanValue(static_cast<unsigned char>(text[i + 1])) : 0;
    total += v < w ? -v : v;
  }
  if (total > INT32_MAX) {
    return INT32_MAX;
  }
  if (total < INT32_MIN) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(total);
}

int32_t KLibDateParserScanner::RomanToInt(const std::string& text) const {
  const std::string upper = StrUCD(text);
  return RomanToIntUpper(upper.data(), upper.size());
}

token::Code KLibDateParserScanner::NextToken(TokenValue& value, location& loc) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(inputBytes.data());
  const std::size_t size = inputBytes.size();
  for (;;) {
    if (inputPosition >= size) {
      return token::END;
    }
    const unsigned char* p = bytes + inputPosition;
    const std::size_t rest = size - inputPosition;
    const unsigned char c = p[0];

    // Whitespace: spaces, tabs, line feeds and full stops. No word begins with one of them.
    if (DateScannerIsWhitespace(c)) {
      std::size_t length = 1;
      while (length < rest && DateScannerIsWhitespace(p[length])) {
        ++length;
      }
      inputPosition += length;
      loc.columns(static_cast<int>(length));
      loc.step();
      continue;
    }

    std::size_t bestLength = 0;
    int bestPriority = kDateScanError + 1;
    token::Code bestToken = token::LEX_ERROR;
    int32_t bestValue = 0;
    bool bestHasValue = false;
    auto consider = [&](std::size_t length, int priority, token::Code code, bool hasValue, int32_t tokenValue) {
      if (length > bestLength || (length == bestLength && length > 0 && priority < bestPriority)) {
        bestLength = length;
        bestPriority = priority;
        bestToken = code;
        bestHasValue = hasValue;
        bestValue = tokenValue;
      }
    };

    switch (c) {
      case ',':
        consider(1, kDateScanPunctuation, token::SEPARATOR, false, 0);
        break;
      case '/':
        consider(1, kDateScanPunctuation, token::SEPARATOR_SLASH, false, 0);
        break;
      case ':':
        consider(1, kDateScanPunctuation, token::TIME_SEPARATOR, false, 0);
        break;
      case '-':
        consider(1, kDateScanMinus, token::MINUS, false, 0);
        break;
      default:
        break;
    }

    const std::size_t romanLength = DateScannerMatchRoman(p, rest);
    if (romanLength > 0 && romanLength < 16) {
      char upper[16];
      for (std::size_t i = 0; i < romanLength; ++i) {
        upper[i] = static_cast<char>(DateScannerFold(p[i]));
      }
      consider(romanLength, kDateScanRoman, token::ROMAN_NUMBER, true, RomanToIntUpper(upper, romanLength));
    }

    if (DateScannerIsDigit(c)) {
      std::size_t length = 0;
      int64_t number = 0;
      while (length < rest && DateScannerIsDigit(p[length])) {
        number = number * 10 + (p[length] - '0');
        if (number > INT32_MAX) {
          number = INT32_MAX;  // a digit run too long for 32 bits reads as the largest value
        }
        ++length;
      }
      const token::Code code = length == 1 ? token::DIGIT : (length == 2 ? token::TWO_DIGITS : token::NUMBER);
      consider(length, kDateScanDigits, code, true, static_cast<int32_t>(number));
    }

    for (uint16_t index : DateScannerIndex().byFirstByte[DateScannerFold(c)]) {
      const DateScannerWord& word = kDateScannerWords[index];
      const std::size_t length = DateScannerMatchWord(word.text, p, rest);
      if (length > 0) {
        consider(length, word.priority, word.token, word.priority == kDateScanDayFirst || word.priority == kDateScanMonth,
                 word.value);
      }
    }

    // A phrase: "(" up to the last ")" before the end of the line.
    std::size_t commentLength = 0;
    if (c == '(') {
      std::size_t lineEnd = 1;
      while (lineEnd < rest && p[lineEnd] != '\n') {
        ++lineEnd;
      }
      for (std::size_t i = lineEnd; i > 1; --i) {
        if (p[i - 1] == ')') {
          commentLength = i;
          break;
        }
      }
      if (commentLength > 0) {
        consider(commentLength, kDateScanComment, token::COMMENT, false, 0);
      }
    }

    // Any other byte.
    consider(1, kDateScanError, token::LEX_ERROR, false, 0);

    inputPosition += bestLength;
    loc.columns(static_cast<int>(bestLength));
    if (bestToken == token::COMMENT) {
      value.text.assign(reinterpret_cast<const char*>(p) + 1, commentLength - 2);
    } else if (bestHasValue) {
      value.integer = bestValue;
    }
    return bestToken;
  }
}

void KLibDateParserScanner::ParseError(const std::string& text, const location& loc, const std::string& message) {
  (void)message;
  std::size_t start = loc.begin.column > 0 ? loc.begin.column - 1 : 0;
  std::size_t length = loc.end.column > loc.begin.column ? loc.end.column - loc.begin.column : 0;
  if (start > text.size()) {
    start = text.size();
  }
  if (length > text.size() - start) {
    length = text.size() - start;
  }
  const std::string offending = text.substr(start, length);
  lastError = "Unexpected token '" + offending + "'";
  KLIB_LOG(3, "KLibDate", "Parse Error : Unexpected token '%s'", offending.c_str());
}

}  // namespace KLibDateParser
