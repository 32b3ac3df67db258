#pragma once
// Texts built from printf formats, split into pieces and lines, and joined.

#include <cstdarg>
#include <string>
#include <utility>
#include <vector>

std::string StringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StringWithFormat(std::string format, ...);
std::string StringWithFormatV(const char* format, va_list args);
