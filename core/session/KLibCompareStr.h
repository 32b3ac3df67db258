#pragma once
// Orderings of texts used by ordered maps.

#include <string>

// Longer texts first (by byte length); texts of equal length in descending byte order, the
// greater first. Lets a walk try the longest names before the names they contain.
struct CompareStr_LongDESC_AlphaASC {
  bool operator()(const std::string& left, const std::string& right) const {
    if (left.size() != right.size()) return left.size() > right.size();
    return left.compare(right) > 0;
  }
};
