#include "session/KLibStringFormat.h"

#include <cstdio>

std::string StringWithFormatV(const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  const int n = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (n < 0) return std::string();
  std::string text(static_cast<size_t>(n), '\0');
  std::vsnprintf(text.data(), static_cast<size_t>(n) + 1, format, args);
  return text;
}

std::string StringWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StringWithFormatV(format, args);
  va_end(args);
  return text;
}

std::string StringWithFormat(std::string format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StringWithFormatV(format.c_str(), args);
  va_end(args);
  return text;
}
