#include "session/KLibStringSQL.h"

#include "session/KLibSQLText.h"
#include "session/KLibLog.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringUTF8.h"

#include <ctime>
#include <string_view>

KLIB_REGISTER_LOG_CATEGORY(kStringSQLLogCategory, "KV_string_utils");

namespace {

constexpr uint64_t kStringSQLNoEnd = static_cast<uint64_t>(-1);

// The processor clock in microseconds.
uint64_t StringSQLProcessorMicroseconds() {
  const std::clock_t ticks = std::clock();
  if (ticks == static_cast<std::clock_t>(-1)) return 0;
  return static_cast<uint64_t>(ticks) * 1000000u / static_cast<uint64_t>(CLOCKS_PER_SEC);
}

template <typename Container>
std::string StringSQLList(const Container& values) {
  std::string list = "(";
  bool first = true;
  for (const int32_t value : values) {
    if (!first) list += ',';
    list += std::to_string(value);
    first = false;
  }
  list += ')';
  return list;
}

}  // namespace

double DiffTime(uint64_t start, uint64_t end) {
  return (static_cast<double>(end) - static_cast<double>(start)) / 1000000.0;
}

std::string StrSqlPrefixRange(const std::string& text, const std::string& column) {
  const std::string lower = UnEscapeSQL(text);
  const uint64_t n = LengthUTF8(lower, 0);
  if (n == 0) return std::string();
  // The first text in byte order after every text that begins with the lower bound: the
  // lower bound with its last byte raised by one (bytes 0xFF dropped first, as a carry). For a
  // multi-byte last character this raises its last byte, not its lead byte, so that texts that
  // merely share the lead byte ("Ê" after "É") stay out of the range. The first byte is a
  // valid lead byte (n > 0), never 0xFF, so the loop keeps at least one byte.
  std::string upper = lower;
  while (static_cast<unsigned char>(upper.back()) == 0xFF) upper.pop_back();
  upper.back() = static_cast<char>(static_cast<unsigned char>(upper.back()) + 1);
  return "(" + column + " >= '" + EscapeSQL(lower) + "' AND " + column + " < '" + EscapeSQL(upper) + "')";
}

std::string StrSqlListFromVector(const std::vector<int32_t>& values) { return StringSQLList(values); }

std::string StrSqlListFromSet(const std::unordered_set<int32_t>& values) { return StringSQLList(values); }

std::string StrLikePattern(const std::string& text, int kind) {
  switch (kind) {
    case 0: return "%" + text + "%";
    case 1: return text + "%";
    case 3: return "%" + text;
    default: return text;
  }
}

std::string StrLikeEscape(const std::string& text, char escape) {
  std::string escaped;
  escaped.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '%' || c == '_' || c == escape) escaped += escape;
    escaped += c;
  }
  return escaped;
}

std::optional<std::string> StrLikeKeyPattern(const std::string& key, int kind) {
  if (key.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  return StrLikePattern(StrLikeEscape(key), kind);
}

uint64_t FindSqlCommandEnd(const std::string& script, uint64_t start) {
  const size_t size = script.size();
  size_t pos = static_cast<size_t>(start);
  while (pos < size) {
    const size_t p = script.find_first_of(";'\"B/\\-", pos);
    if (p == std::string::npos) return kStringSQLNoEnd;
    const char c = script[p];
    const char next = p + 1 < size ? script[p + 1] : '\0';
    if (c == ';') return p;
    if (c == '\'' || c == '"') {
      // Quoted text: nothing inside it is examined, up to the next quote of the same kind.
      const size_t close = script.find(c, p + 1);
      if (close == std::string::npos) return kStringSQLNoEnd;
      pos = close + 1;
    } else if (c == '/' && next == '*') {
      const size_t close = script.find("*/", p + 1);
      if (close == std::string::npos) return kStringSQLNoEnd;
      pos = close + 2;
    } else if (c == '-' && next == '-') {
      const size_t lineFeed = script.find('\n', p + 2);
      if (lineFeed == std::string::npos) return kStringSQLNoEnd;
      pos = lineFeed + 1;
    } else if (c == '\\' && (next == '\'' || next == '"')) {
      pos = p + 2;
    } else if (c == 'B' && script.compare(p, 5, "BEGIN") == 0) {
      // A trigger body stays whole: the command ends with the first "END;" after it.
      const size_t end = script.find("END;", p + 5);
      if (end == std::string::npos) return kStringSQLNoEnd;
      return end + 3;
    } else {
      pos = p + 1;
    }
  }
  return kStringSQLNoEnd;
}

void SplitCommandesSqlToVector(std::vector<std::string>& commands, const std::string& script) {
  const uint64_t clockStart = StringSQLProcessorMicroseconds();
  commands.clear();
  if (script.empty()) return;
  uint64_t start = 0;
  uint64_t end = FindSqlCommandEnd(script, start);
  while (end != kStringSQLNoEnd) {
    commands.push_back(script.substr(start, end - start + 1));
    start = end + 1;
    end = FindSqlCommandEnd(script, start);
  }
  KLIB_LOG(3, "KV_string_utils", "Durée  : %1.4f secondes",
           DiffTime(clockStart, StringSQLProcessorMicroseconds()));
}

void SplitCommandesSqlToVectorSTD(std::vector<std::string>& commands, const std::string& script,
                                  const std::string& openingMark, const std::string& closingMark) {
  const uint64_t clockStart = StringSQLProcessorMicroseconds();
  commands.clear();
  const std::vector<std::string_view> characters = KLibUTF8Detail::CharacterViews(script);
  if (characters.empty()) return;
  bool insideBlock = false;
  std::string command;
  for (const std::string_view& c : characters) {
    if (!insideBlock && c == openingMark) {
      insideBlock = true;
    } else if (c == closingMark) {
      insideBlock = false;
    }
    if (!insideBlock && c == ";") {
      commands.push_back(command);
      command.clear();
    } else {
      command.append(c);
    }
  }
  KLIB_LOG(3, "KV_string_utils", "Durée  : %1.4f secondes",
           DiffTime(clockStart, StringSQLProcessorMicroseconds()));
}

std::string QuoteSQLIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char character : name) {
    if (character == '"') quoted += '"';
    quoted += character;
  }
  quoted += '"';
  return quoted;
}
