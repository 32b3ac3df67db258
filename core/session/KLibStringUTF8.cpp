#include "session/KLibStringUTF8.h"

#include "session/KLibStringFormat.h"

#include <string_view>
#include <vector>

namespace {

// Bytes in the character announced by a lead byte; 0 for a byte that cannot begin one.
size_t StringUTF8LeadLength(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

uint64_t StringUTF8SaturatedAdd(uint64_t a, uint64_t b) {
  const uint64_t sum = a + b;
  return sum < a ? UINT64_MAX : sum;
}

uint64_t StringUTF8SaturatedSub(uint64_t a, uint64_t b) { return a > b ? a - b : 0; }

// Characters of the whole text, embedded NUL bytes included; 0 when a lead byte is invalid.
// The splicing functions count with it so that no byte after a NUL is dropped.
uint64_t StringUTF8CountWhole(const std::string& text) {
  uint64_t count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t len = StringUTF8LeadLength(static_cast<unsigned char>(text[pos]));
    if (len == 0) return 0;
    ++count;
    pos += len;
  }
  return count;
}

bool StringUTF8HasInvalidLead(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t len = StringUTF8LeadLength(static_cast<unsigned char>(text[pos]));
    if (len == 0) return true;
    pos += len;
  }
  return false;
}

bool StringUTF8IsOneOf(std::string_view character, const std::vector<std::string_view>& set) {
  for (const std::string_view& member : set) {
    if (character == member) return true;
  }
  return false;
}

}  // namespace

// The characters 0 .. LengthUTF8(text) - 1 of a text, each as SubstrUTF8(text, i, 1) gives
// it (a character cut off by the end of the text ends there; every piece is empty when the
// text holds an invalid lead byte anywhere). Built in one walk so that the searches do not
// rescan the text from its start for every character.
std::vector<std::string_view> KLibUTF8Detail::CharacterViews(const std::string& text) {
  std::vector<std::string_view> characters;
  const uint64_t n = LengthUTF8(text, 0);
  if (n == 0) return characters;
  characters.reserve(n);
  if (StringUTF8HasInvalidLead(text)) {
    characters.assign(n, std::string_view());
    return characters;
  }
  size_t pos = 0;
  for (uint64_t i = 0; i < n && pos < text.size(); ++i) {
    size_t len = StringUTF8LeadLength(static_cast<unsigned char>(text[pos]));
    if (len > text.size() - pos) len = text.size() - pos;
    characters.emplace_back(text.data() + pos, len);
    pos += len;
  }
  return characters;
}

uint64_t LengthUTF8(const std::string& text, uint64_t byteCount) {
  const size_t size = text.size();
  const size_t limit = (byteCount == 0 || byteCount > size) ? size : static_cast<size_t>(byteCount);
  uint64_t count = 0;
  size_t pos = 0;
  while (pos < limit) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (byteCount == 0 && b == 0) break;
    const size_t len = StringUTF8LeadLength(b);
    if (len == 0) return 0;
    ++count;
    pos += len;
  }
  return count;
}

std::string SubstrUTF8(const std::string& text, uint64_t start, uint64_t count) {
  if (count == 0) return std::string();
  const uint64_t last = count >= kUTF8AllRemaining ? UINT64_MAX : StringUTF8SaturatedAdd(start, count);
  const size_t size = text.size();
  bool haveBegin = false;
  size_t begin = 0;
  size_t length = 0;
  size_t pos = 0;
  uint64_t i = 0;
  for (;;) {
    // A character boundary: index i at byte offset pos (the end of the text included).
    if (i == start) {
      begin = pos;
      haveBegin = true;
    }
    if (haveBegin && i <= last) length = pos - begin;
    if (pos >= size) break;
    const size_t len = StringUTF8LeadLength(static_cast<unsigned char>(text[pos]));
    if (len == 0) return std::string();
    pos = len > size - pos ? size : pos + len;
    ++i;
  }
  if (!haveBegin) return std::string();
  return text.substr(begin, length);
}

bool IsValidUTF8(const std::string& text) {
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t continuation;
    if ((b & 0xE0) == 0xC0) {
      continuation = 1;
    } else if ((b & 0xF0) == 0xE0) {
      if (b == 0xED && i + 1 < size && (static_cast<unsigned char>(text[i + 1]) & 0xA0) == 0xA0) return false;
      continuation = 2;
    } else if ((b & 0xF8) == 0xF0) {
      continuation = 3;
    } else {
      return false;
    }
    if (size - i - 1 < continuation) return false;
    for (size_t k = 1; k <= continuation; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += continuation + 1;
  }
  return true;
}

int32_t DecodeFirstCodePointUTF8(const std::string& text) {
  const size_t length = text.size();
  if (length == 0) return -1;
  const int32_t b0 = static_cast<unsigned char>(text[0]);
  if (b0 <= 0x7F) return b0;
  if (length == 1) return -1;
  const int32_t b1 = static_cast<unsigned char>(text[1]);
  if (b0 >= 0xC0 && b0 <= 0xDF) return (b0 - 0xC0) * 64 + (b1 - 0x80);
  if (b0 == 0xED && (b1 & 0xA0) == 0xA0) return -1;
  if (length < 3) return -1;
  const int32_t b2 = static_cast<unsigned char>(text[2]);
  if (b0 >= 0xE0 && b0 <= 0xEF) return (b0 - 0xE0) * 4096 + (b1 - 0x80) * 64 + (b2 - 0x80);
  if (length > 3 && b0 >= 0xF0 && b0 <= 0xF7) {
    const int32_t b3 = static_cast<unsigned char>(text[3]);
    return (b0 - 0xF0) * 262144 + (b1 - 0x80) * 4096 + (b2 - 0x80) * 64 + (b3 - 0x80);
  }
  return -1;
}

std::string FirstCodePointToHex(const std::string& text) {
  return StringWithFormat("%#x", static_cast<unsigned int>(DecodeFirstCodePointUTF8(text)));
}

std::string EncodeCodePointUTF8(int32_t codePoint) {
  std::string bytes;
  if (codePoint <= 0) return bytes;
  const uint32_t c = static_cast<uint32_t>(codePoint);
  if (c <= 0x7F) {
    bytes += static_cast<char>(c);
  } else if (c <= 0x7FF) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0xFFFF) {
    if (c >= 0xD800 && c <= 0xDFFF) return bytes;
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

uint64_t FindFirstOfUTF8(const std::string& text, const std::string& set, uint64_t start) {
  const std::vector<std::string_view> characters = KLibUTF8Detail::CharacterViews(text);
  const std::vector<std::string_view> members = KLibUTF8Detail::CharacterViews(set);
  for (uint64_t i = start; i < characters.size(); ++i) {
    if (StringUTF8IsOneOf(characters[i], members)) return i;
  }
  return kUTF8NotFound;
}

uint64_t FindLastOfUTF8(const std::string& text, const std::string& set) {
  const std::vector<std::string_view> characters = KLibUTF8Detail::CharacterViews(text);
  const std::vector<std::string_view> members = KLibUTF8Detail::CharacterViews(set);
  for (uint64_t i = characters.size(); i > 0; --i) {
    if (StringUTF8IsOneOf(characters[i - 1], members)) return i - 1;
  }
  return kUTF8NotFound;
}

uint64_t FindFirstNotOfUTF8(const std::string& text, const std::string& set, uint64_t start) {
  const std::vector<std::string_view> characters = KLibUTF8Detail::CharacterViews(text);
  const std::vector<std::string_view> members = KLibUTF8Detail::CharacterViews(set);
  for (uint64_t i = start; i < characters.size(); ++i) {
    if (!StringUTF8IsOneOf(characters[i], members)) return i;
  }
  return kUTF8NotFound;
}

uint64_t FindUTF8(const std::string& text, const std::string& searched, uint64_t start) {
  const uint64_t n = LengthUTF8(text, 0);
  const uint64_t m = LengthUTF8(searched, 0);
  // An empty searched text, or one that does not count as characters, is never found.
  if (m == 0 || n < m) return kUTF8NotFound;
  const size_t tailBytes = SubstrUTF8(text, start, StringUTF8SaturatedSub(n, start)).size();
  const size_t offset = text.size() - tailBytes;
  const size_t p = text.find(searched, offset);
  if (p == std::string::npos) return kUTF8NotFound;
  return p == 0 ? 0 : LengthUTF8(text, p);
}

std::string ReplaceRangeUTF8(const std::string& text, const std::string& replacement, uint64_t start,
                             uint64_t count) {
  if (text.empty()) return std::string();
  // A text that does not count as characters cannot be cut: it is kept whole.
  if (StringUTF8HasInvalidLead(text)) return text;
  const uint64_t n = StringUTF8CountWhole(text);
  const uint64_t after = StringUTF8SaturatedAdd(start, count);
  return SubstrUTF8(text, 0, start) + replacement + SubstrUTF8(text, after, StringUTF8SaturatedSub(n, after));
}

std::string EraseRangeUTF8(const std::string& text, uint64_t start, uint64_t count) {
  if (StringUTF8HasInvalidLead(text)) return text;
  const uint64_t n = StringUTF8CountWhole(text);
  const uint64_t after = StringUTF8SaturatedAdd(start, count);
  std::string result;
  if (start > 0) result = SubstrUTF8(text, 0, start);
  result += SubstrUTF8(text, after, StringUTF8SaturatedSub(n, after));
  return result;
}

std::string InsertAtUTF8(const std::string& text, uint64_t start, const std::string& insertion) {
  if (insertion.empty()) return text;
  if (StringUTF8HasInvalidLead(text)) return text;
  const uint64_t n = StringUTF8CountWhole(text);
  std::string result;
  if (start > 0) result = SubstrUTF8(text, 0, start);
  result += insertion;
  result += SubstrUTF8(text, start, StringUTF8SaturatedSub(n, start));
  return result;
}

std::string RepeatString(const std::string& text, uint64_t n) {
  std::string result;
  if (text.empty() || n == 0) return result;
  if (n <= result.max_size() / text.size()) result.reserve(static_cast<size_t>(text.size() * n));
  for (uint64_t i = 0; i < n; ++i) result += text;
  return result;
}
