#pragma once
// The stretch of a date text that a token covers: a start and an end position.

#include "dates/KLibDateParserPosition.h"

#include <ostream>

namespace KLibDateParser {

class location {
 public:
  location() = default;
  explicit location(const position& both) : begin(both), end(both) {}
  location(const position& b, const position& e) : begin(b), end(e) {}

  // Moves the end position forward by count columns.
  void columns(int count = 1) { end += count; }
  // The start position catches up with the end position.
  void step() { begin = end; }

  position begin;
  position end;
};

bool operator==(const location& a, const location& b);
bool operator!=(const location& a, const location& b);
// "1.3-7" style, as the parser's trace writes it.
std::ostream& operator<<(std::ostream& out, const location& loc);

}  // namespace KLibDateParser
