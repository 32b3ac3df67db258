#include "session/KLibStringTrim.h"

namespace {

// The white space of the "C" locale, whatever locale the process runs in.
constexpr const char* kStringTrimWhiteSpace = " \t\n\v\f\r";

}  // namespace

void TrimLeftSpaces(std::string& text) {
  const size_t first = text.find_first_not_of(kStringTrimWhiteSpace);
  if (first == std::string::npos) {
    text.clear();
  } else {
    text.erase(0, first);
  }
}

void TrimWhiteSpaces(std::string& text) {
  if (text.empty()) return;
  const size_t last = text.find_last_not_of(kStringTrimWhiteSpace);
  if (last == std::string::npos) {
    text.clear();
  } else {
    text.erase(last + 1);
  }
}

void TrimAndCollapseSpaces(std::string& text) {
  TrimLeftSpaces(text);
  TrimWhiteSpaces(text);
  std::string collapsed;
  collapsed.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
    collapsed += c;
  }
  text.swap(collapsed);
}

std::string StrTrim(const std::string& text) {
  std::string copy = text;
  TrimWhiteSpaces(copy);
  TrimLeftSpaces(copy);
  return copy;
}
