#pragma once
// Helpers shared by the database-layer tests.

#include <string>

// Whether the text has the form SQLite's datetime writes: "YYYY-MM-DD HH:MM:SS".
inline bool DatabaseTestIsDatetimeText(const std::string& text) {
  static const std::string kForm = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kForm.size()) return false;
  for (size_t i = 0; i < kForm.size(); ++i) {
    if (kForm[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kForm[i]) return false;
  }
  return true;
}
