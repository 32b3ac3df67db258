#include "session/KLibStringFormat.h"

#include "session/KLibLog.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"

#include <cstdio>
#include <string_view>

KLIB_REGISTER_LOG_CATEGORY(kStringFormatLogCategory, "KV_string_utils");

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

void SplitStringToVectorUTF8(std::vector<std::string>& pieces, const std::string& text,
                             const std::string& delimiters) {
  pieces.clear();
  uint64_t a = FindFirstNotOfUTF8(text, delimiters, 0);
  uint64_t b = a == kUTF8NotFound ? kUTF8NotFound : FindFirstOfUTF8(text, delimiters, a);
  while (a != kUTF8NotFound) {
    pieces.push_back(SubstrUTF8(text, a, b == kUTF8NotFound ? kUTF8AllRemaining : b - a));
    a = b == kUTF8NotFound ? kUTF8NotFound : FindFirstNotOfUTF8(text, delimiters, b);
    b = a == kUTF8NotFound ? kUTF8NotFound : FindFirstOfUTF8(text, delimiters, a);
  }
}

void SplitStringToVectorWithDelimiters(std::vector<std::string>& pieces, const std::string& text,
                                       const std::string& delimiters) {
  pieces.clear();
  if (!IsValidUTF8(text)) {
    KLIB_LOG(3, "KV_string_utils", "chaîne non valide : %s", text.c_str());
  }
  const std::vector<std::string_view> characters = KLibUTF8Detail::CharacterViews(text);
  if (characters.empty()) return;
  const std::vector<std::string_view> members = KLibUTF8Detail::CharacterViews(delimiters);
  std::vector<bool> isDelimiter(characters.size(), false);
  for (size_t i = 0; i < characters.size(); ++i) {
    for (const std::string_view& member : members) {
      if (characters[i] == member) {
        isDelimiter[i] = true;
        break;
      }
    }
  }
  // A piece starts at the first character, at every delimiter and after every delimiter.
  std::string piece(characters[0]);
  for (size_t i = 1; i < characters.size(); ++i) {
    if (isDelimiter[i] || isDelimiter[i - 1]) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece.append(characters[i]);
  }
  pieces.push_back(piece);
}

std::pair<std::string, std::string> SplitAfterFirstApostrophe(const std::string& text) {
  const size_t apostrophe = text.find('\'');
  if (apostrophe == std::string::npos) return {text, std::string()};
  return {text.substr(0, apostrophe + 1), text.substr(apostrophe + 1)};
}

void SplitWordsAtApostrophes(std::vector<std::string>& pieces, const std::string& text,
                             const std::string& delimiters) {
  SplitStringToVectorUTF8(pieces, text, delimiters);
  if (text.find('\'') == std::string::npos) return;
  std::vector<std::string> words;
  words.swap(pieces);
  for (const std::string& word : words) {
    std::string rest = word;
    do {
      std::pair<std::string, std::string> parts = SplitAfterFirstApostrophe(rest);
      pieces.push_back(std::move(parts.first));
      rest = std::move(parts.second);
    } while (!rest.empty());
  }
}

void SplitLines(std::vector<std::string>& lines, const std::string& text) {
  lines.clear();
  std::string copy = text;
  ReplaceAllOccurences(copy, "\r\n", "\n");
  ReplaceAllOccurences(copy, "\r", "\n");
  ReplaceAllOccurences(copy, "\xE2\x80\xA8", "\n");
  size_t begin = 0;
  while (begin < copy.size()) {
    const size_t end = copy.find('\n', begin);
    if (end == std::string::npos) {
      lines.push_back(copy.substr(begin));
      break;
    }
    lines.push_back(copy.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::string TakeFirstLine(std::string& text) {
  size_t length = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      length = i + 1;
      break;
    }
    if (text[i] == '\r') {
      length = (i + 1 < text.size() && text[i + 1] == '\n') ? i + 2 : i + 1;
      break;
    }
  }
  std::string line = text.substr(0, length);
  text.erase(0, length);
  return line;
}

std::string TrimTrailingLineBreaks(const std::string& text) {
  size_t length = text.size();
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n')) --length;
  return text.substr(0, length);
}

std::string JoinLinesWithSpaces(const std::string& text) {
  std::string copy = text;
  std::string result;
  while (!copy.empty()) {
    const std::string line = TrimTrailingLineBreaks(TakeFirstLine(copy));
    if (line.empty()) continue;
    if (!result.empty()) result += ' ';
    result += line;
  }
  return result;
}

std::string FirstLineOfText(const std::string& text) {
  std::string copy = text;
  ReplaceAllOccurences(copy, "\r\n", "\n");
  ReplaceAllOccurences(copy, "\r", "\n");
  Trim(copy);
  const size_t lineFeed = copy.find('\n');
  if (lineFeed != std::string::npos) copy.erase(lineFeed);
  return copy;
}

std::string JoinStrings(const std::vector<std::string>& texts, const std::string& separator) {
  std::string result;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) result += separator;
    result += texts[i];
  }
  return result;
}

bool NormalizeDecimalText(const std::string& text, std::string& output) {
  std::string normalized;
  for (const char c : text) {
    if (c == ' ') continue;
    normalized += c == ',' ? '.' : c;
  }
  // Built apart from output, so that output may be the text itself.
  const bool isDecimal = normalized.find_first_not_of("0123456789.") == std::string::npos;
  if (!isDecimal) normalized.clear();
  output = normalized;
  return isDecimal;
}

std::string RemoveQuoteCharacters(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"':
      case '\\':
      case '\'':
      case '^':
      case '`':
      case '~':
      case '\x7F':
        break;
      default:
        result += c;
    }
  }
  return result;
}

void ReplaceAllOccurences(std::string& text, const std::string& searched, const std::string& replacement) {
  if (searched.empty()) return;
  size_t pos = text.find(searched);
  while (pos != std::string::npos) {
    text.replace(pos, searched.size(), replacement);
    pos = text.find(searched, pos + replacement.size());
  }
}

void Trim(std::string& text) {
  if (text.empty()) return;
  TrimWhiteSpaces(text);
  TrimLeftSpaces(text);
}
