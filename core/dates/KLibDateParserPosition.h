#pragma once
// A position in a date text: file name (always null for date texts), line and column.
// Columns count bytes and start at 1; lines start at 1 and are never advanced.

#include <ostream>
#include <string>

namespace KLibDateParser {

class position {
 public:
  explicit position(const std::string* file = nullptr, unsigned lineValue = 1, unsigned columnValue = 1)
      : filename(file), line(lineValue), column(columnValue) {}

  void initialize(const std::string* file = nullptr, unsigned lineValue = 1, unsigned columnValue = 1);
  // Moves the column by count (never below 1).
  void columns(int count = 1) { column = add_(column, count, 1); }

  // column + count when count > 0 or when -count < column, else minimum.
  static unsigned add_(unsigned column, int count, int minimum);

  const std::string* filename;
  unsigned line;
  unsigned column;
};

position& operator+=(position& pos, int count);
position operator+(position pos, int count);
bool operator==(const position& a, const position& b);
bool operator!=(const position& a, const position& b);
// "file:line.column" ("line.column" without a file name).
std::ostream& operator<<(std::ostream& out, const position& pos);

}  // namespace KLibDateParser
