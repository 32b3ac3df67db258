#include "dates/KLibDateParserPosition.h"

namespace KLibDateParser {

void position::initialize(const std::string* file, unsigned lineValue, unsigned columnValue) {
  filename = file;
  line = lineValue;
  column = columnValue;
}

unsigned position::add_(unsigned columnValue, int count, int minimum) {
  if (count > 0) {
    return columnValue + static_cast<unsigned>(count);
  }
  if (static_cast<unsigned>(-static_cast<long long>(count)) < columnValue) {
    return columnValue - static_cast<unsigned>(-static_cast<long long>(count));
  }
  return static_cast<unsigned>(minimum);
}

position& operator+=(position& pos, int count) {
  pos.columns(count);
  return pos;
}

position operator+(position pos, int count) { return pos += count; }

bool operator==(const position& a, const position& b) {
  const bool sameFile = a.filename == b.filename || (a.filename && b.filename && *a.filename == *b.filename);
  return a.line == b.line && a.column == b.column && sameFile;
}

bool operator!=(const position& a, const position& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const position& pos) {
  if (pos.filename) {
    out << *pos.filename << ':';
  }
  return out << pos.line << '.' << pos.column;
}

}  // namespace KLibDateParser
