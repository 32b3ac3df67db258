#include "session/KLibSQLText.h"

#include "session/KLibStringCase.h"
#include "sqlite/SQLiteDatabase.h"

std::string EscapeSQL(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (const char c : text) {
    escaped.push_back(c);
    if (c == '\'') escaped.push_back('\'');
  }
  return escaped;
}

std::string UnEscapeSQL(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    plain.push_back(text[i]);
    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
  }
  return plain;
}

std::string EscapeSQLWithBornes(const std::string& text) { return "'" + EscapeSQL(text) + "'"; }

bool HasPrefix(const std::string& text, const std::string& prefix, bool ignoreCase) {
  if (text.size() < prefix.size()) return false;
  if (!ignoreCase) return text.compare(0, prefix.size(), prefix) == 0;
  const std::string upperText = StrToUpperUTF8(text);
  const std::string upperPrefix = StrToUpperUTF8(prefix);
  return upperText.substr(0, prefix.size()) == upperPrefix;
}

bool HasSuffix(const std::string& text, const std::string& suffix, bool ignoreCase) {
  if (text.size() < suffix.size()) return false;
  const size_t start = text.size() - suffix.size();
  if (!ignoreCase) return text.compare(start, suffix.size(), suffix) == 0;
  const std::string upperText = StrToUpperUTF8(text);
  const std::string upperSuffix = StrToUpperUTF8(suffix);
  if (start > upperText.size()) return false;
  return upperText.substr(start) == upperSuffix;
}

std::string ReplaceNonAlphanumericBySpaces(const std::string& text) {
  std::string result(text);
  for (char& c : result) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!keep) c = ' ';
  }
  return result;
}

void RemoveDoubleSpaces(std::string& text) {
  while (text.find("  ") != std::string::npos) {
    std::string merged;
    merged.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') {
        merged.push_back(' ');
        ++i;
      } else {
        merged.push_back(text[i]);
      }
    }
    text.swap(merged);
  }
}

bool TableExists(SQLiteDatabase* connection, const std::string& tableName) {
  if (connection == nullptr) return false;
  return connection->TableExists(tableName);
}
