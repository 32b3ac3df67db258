#include "dates/KLibDateParserLocation.h"

namespace KLibDateParser {

bool operator==(const location& a, const location& b) { return a.begin == b.begin && a.end == b.end; }

bool operator!=(const location& a, const location& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const location& loc) {
  const unsigned endColumn = loc.end.column > 0 ? loc.end.column - 1 : 0;
  out << loc.begin;
  if (loc.end.filename && (!loc.begin.filename || *loc.begin.filename != *loc.end.filename)) {
    out << '-' << *loc.end.filename << ':' << loc.end.line << '.' << endColumn;
  } else if (loc.begin.line < loc.end.line) {
    out << '-' << loc.end.line << '.' << endColumn;
  } else if (loc.begin.column < endColumn) {
    out << '-' << endColumn;
  }
  return out;
}

}  // namespace KLibDateParser
