#include "dates/KLibDateParserDriver.h"

#include "dates/KLibDateParser.h"

#include <sstream>

namespace KLibDateParser {

KLibDateParserDriver::KLibDateParserDriver()
    : scanner(nullptr), OrderDate(kOrdreDateMonthFirst), TraceParsing(false), LastError() {}

KLibDateParserDriver::~KLibDateParserDriver() = default;

bool KLibDateParserDriver::Parse(const std::string& texte, KLibDate* date) {
  LastError.clear();
  std::istringstream input(texte);
  scanner.SetInput(input);
  Parser parser(scanner, date, OrderDate == kOrdreDateDayFirst, texte);
  parser.SetTraceLevel(TraceParsing ? 1 : 0);
  const bool failed = parser.ParseDate() != 0;
  if (failed) {
    // The scanner recorded the offending token; hand it on.
    LastError = scanner.GetLastError();
  }
  return failed;
}

}  // namespace KLibDateParser
