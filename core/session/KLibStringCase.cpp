#include "session/KLibStringCase.h"

#include <cstdint>
#include <vector>

#include "session/KLibStringEncoding.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringUTF8.h"

namespace {

// A run of code points first, first + step, ..., last, each mapped to itself plus delta.
struct CaseMappingRange {
  char32_t first;
  char32_t last;
  char32_t step;
  int32_t delta;
};

constexpr CaseMappingRange CaseMapRange(char32_t first, char32_t last, int32_t delta) {
  return {first, last, 1, delta};
}
constexpr CaseMappingRange CaseMapEverySecond(char32_t first, char32_t last, int32_t delta) {
  return {first, last, 2, delta};
}
constexpr CaseMappingRange CaseMapOne(char32_t from, char32_t to) {
  return {from, from, 1, static_cast<int32_t>(to) - static_cast<int32_t>(from)};
}

// Lower-case mapping of the characters of two and three bytes (ASCII is handled apart).
constexpr CaseMappingRange kCaseLowerTable[] = {
    CaseMapRange(0x00C0, 0x00D6, 32),       CaseMapRange(0x00D8, 0x00DE, 32),
    CaseMapEverySecond(0x0100, 0x012E, 1),  CaseMapOne(0x0130, 0x0069),
    CaseMapEverySecond(0x0132, 0x0136, 1),  CaseMapEverySecond(0x0139, 0x0147, 1),
    CaseMapEverySecond(0x014A, 0x0176, 1),  CaseMapOne(0x0178, 0x00FF),
    CaseMapEverySecond(0x0179, 0x017D, 1),  CaseMapOne(0x0181, 0x0253),
    CaseMapEverySecond(0x0182, 0x0184, 1),  CaseMapOne(0x0186, 0x0254),
    CaseMapOne(0x0187, 0x0188),             CaseMapRange(0x0189, 0x018A, 205),
    CaseMapOne(0x018B, 0x018C),             CaseMapOne(0x018E, 0x01DD),
    CaseMapOne(0x018F, 0x0259),             CaseMapOne(0x0190, 0x025B),
    CaseMapOne(0x0191, 0x0192),             CaseMapOne(0x0193, 0x0260),
    CaseMapOne(0x0194, 0x0263),             CaseMapOne(0x0196, 0x0269),
    CaseMapOne(0x0197, 0x0268),             CaseMapOne(0x0198, 0x0199),
    CaseMapOne(0x019C, 0x026F),             CaseMapOne(0x019D, 0x0272),
    CaseMapOne(0x019F, 0x0275),             CaseMapEverySecond(0x01A0, 0x01A4, 1),
    CaseMapOne(0x01A6, 0x0280),             CaseMapOne(0x01A7, 0x01A8),
    CaseMapOne(0x01A9, 0x0283),             CaseMapOne(0x01AC, 0x01AD),
    CaseMapOne(0x01AE, 0x0288),             CaseMapOne(0x01AF, 0x01B0),
    CaseMapRange(0x01B1, 0x01B2, 217),      CaseMapEverySecond(0x01B3, 0x01B5, 1),
    CaseMapOne(0x01B7, 0x0292),             CaseMapOne(0x01B8, 0x01B9),
    CaseMapOne(0x01BC, 0x01BD),             CaseMapOne(0x01C4, 0x01C6),
    CaseMapOne(0x01C7, 0x01C9),             CaseMapOne(0x01CA, 0x01CC),
    CaseMapEverySecond(0x01CD, 0x01DB, 1),  CaseMapEverySecond(0x01DE, 0x01EE, 1),
    CaseMapOne(0x01F1, 0x01F3),             CaseMapOne(0x01F4, 0x01F5),
    CaseMapOne(0x01F6, 0x0195),             CaseMapOne(0x01F7, 0x01BF),
    CaseMapEverySecond(0x01F8, 0x021E, 1),  CaseMapOne(0x0220, 0x019E),
    CaseMapEverySecond(0x0222, 0x0232, 1),  CaseMapOne(0x0386, 0x03AC),
    CaseMapRange(0x0388, 0x038A, 37),       CaseMapOne(0x038C, 0x03CC),
    CaseMapRange(0x038E, 0x038F, 63),       CaseMapRange(0x0391, 0x03A1, 32),
    CaseMapRange(0x03A3, 0x03AB, 32),       CaseMapEverySecond(0x03D8, 0x03EE, 1),
    CaseMapOne(0x03F4, 0x03B8),             CaseMapRange(0x0400, 0x040F, 80),
    CaseMapRange(0x0410, 0x042F, 32),       CaseMapEverySecond(0x0460, 0x0480, 1),
    CaseMapEverySecond(0x048A, 0x04BE, 1),  CaseMapEverySecond(0x04C1, 0x04CD, 1),
    CaseMapEverySecond(0x04D0, 0x04F4, 1),  CaseMapOne(0x04F8, 0x04F9),
    CaseMapEverySecond(0x0500, 0x050E, 1),  CaseMapRange(0x0531, 0x0556, 48),
    CaseMapEverySecond(0x1E00, 0x1E94, 1),  CaseMapEverySecond(0x1EA0, 0x1EF8, 1),
    CaseMapRange(0x1F08, 0x1F0F, -8),       CaseMapRange(0x1F18, 0x1F1D, -8),
    CaseMapRange(0x1F28, 0x1F2F, -8),       CaseMapRange(0x1F38, 0x1F3F, -8),
    CaseMapRange(0x1F48, 0x1F4D, -8),       CaseMapEverySecond(0x1F59, 0x1F5F, -8),
    CaseMapRange(0x1F68, 0x1F6F, -8),       CaseMapRange(0x1FB8, 0x1FB9, -8),
    CaseMapRange(0x1FBA, 0x1FBB, -74),      CaseMapRange(0x1FC8, 0x1FCB, -86),
    CaseMapRange(0x1FD8, 0x1FD9, -8),       CaseMapRange(0x1FDA, 0x1FDB, -100),
    CaseMapRange(0x1FE8, 0x1FE9, -8),       CaseMapRange(0x1FEA, 0x1FEB, -112),
    CaseMapOne(0x1FEC, 0x1FE5),             CaseMapRange(0x1FF8, 0x1FF9, -128),
    CaseMapRange(0x1FFA, 0x1FFB, -126),     CaseMapOne(0x2126, 0x03C9),
    CaseMapOne(0x212A, 0x006B),             CaseMapOne(0x212B, 0x00E5),
};

// Upper-case mapping of the characters of two and three bytes (ASCII is handled apart).
// Not the inverse of the lower-case one: the digraphs dž, lj, nj, dz go to their title-case
// forms and the Greek letters with iota subscript to their forms with prosgegrammeni.
constexpr CaseMappingRange kCaseUpperTable[] = {
    CaseMapOne(0x00B5, 0x039C),             CaseMapRange(0x00E0, 0x00F6, -32),
    CaseMapRange(0x00F8, 0x00FE, -32),      CaseMapOne(0x00FF, 0x0178),
    CaseMapEverySecond(0x0101, 0x012F, -1), CaseMapOne(0x0131, 0x0049),
    CaseMapEverySecond(0x0133, 0x0137, -1), CaseMapEverySecond(0x013A, 0x0148, -1),
    CaseMapEverySecond(0x014B, 0x0177, -1), CaseMapEverySecond(0x017A, 0x017E, -1),
    CaseMapOne(0x017F, 0x0053),             CaseMapEverySecond(0x0183, 0x0185, -1),
    CaseMapOne(0x0188, 0x0187),             CaseMapOne(0x018C, 0x018B),
    CaseMapOne(0x0192, 0x0191),             CaseMapOne(0x0195, 0x01F6),
    CaseMapOne(0x0199, 0x0198),             CaseMapOne(0x019E, 0x0220),
    CaseMapEverySecond(0x01A1, 0x01A5, -1), CaseMapOne(0x01A8, 0x01A7),
    CaseMapOne(0x01AD, 0x01AC),             CaseMapOne(0x01B0, 0x01AF),
    CaseMapEverySecond(0x01B4, 0x01B6, -1), CaseMapOne(0x01B9, 0x01B8),
    CaseMapOne(0x01BD, 0x01BC),             CaseMapOne(0x01BF, 0x01F7),
    CaseMapOne(0x01C6, 0x01C5),             CaseMapOne(0x01C9, 0x01C8),
    CaseMapEverySecond(0x01CC, 0x01DC, -1), CaseMapOne(0x01DD, 0x018E),
    CaseMapEverySecond(0x01DF, 0x01EF, -1), CaseMapEverySecond(0x01F3, 0x01F5, -1),
    CaseMapEverySecond(0x01F9, 0x021F, -1), CaseMapEverySecond(0x0223, 0x0233, -1),
    CaseMapOne(0x0253, 0x0181),             CaseMapOne(0x0254, 0x0186),
    CaseMapRange(0x0256, 0x0257, -205),     CaseMapOne(0x0259, 0x018F),
    CaseMapOne(0x025B, 0x0190),             CaseMapOne(0x0260, 0x0193),
    CaseMapOne(0x0263, 0x0194),             CaseMapOne(0x0268, 0x0197),
    CaseMapOne(0x0269, 0x0196),             CaseMapOne(0x026F, 0x019C),
    CaseMapOne(0x0272, 0x019D),             CaseMapOne(0x0275, 0x019F),
    CaseMapOne(0x0280, 0x01A6),             CaseMapOne(0x0283, 0x01A9),
    CaseMapOne(0x0288, 0x01AE),             CaseMapRange(0x028A, 0x028B, -217),
    CaseMapOne(0x0292, 0x01B7),             CaseMapOne(0x03AC, 0x0386),
    CaseMapRange(0x03AD, 0x03AF, -37),      CaseMapRange(0x03B1, 0x03C1, -32),
    CaseMapOne(0x03C2, 0x03A3),             CaseMapRange(0x03C3, 0x03CB, -32),
    CaseMapOne(0x03CC, 0x038C),             CaseMapRange(0x03CD, 0x03CE, -63),
    CaseMapOne(0x03D0, 0x0392),             CaseMapOne(0x03D1, 0x0398),
    CaseMapOne(0x03D5, 0x03A6),             CaseMapOne(0x03D6, 0x03A0),
    CaseMapEverySecond(0x03D9, 0x03EF, -1), CaseMapOne(0x03F0, 0x039A),
    CaseMapOne(0x03F1, 0x03A1),             CaseMapOne(0x03F2, 0x03A3),
    CaseMapOne(0x03F5, 0x0395),             CaseMapRange(0x0430, 0x044F, -32),
    CaseMapRange(0x0450, 0x045F, -80),      CaseMapEverySecond(0x0461, 0x0481, -1),
    CaseMapEverySecond(0x048B, 0x04BF, -1), CaseMapEverySecond(0x04C2, 0x04CE, -1),
    CaseMapEverySecond(0x04D1, 0x04F5, -1), CaseMapOne(0x04F9, 0x04F8),
    CaseMapEverySecond(0x0501, 0x050F, -1), CaseMapRange(0x0561, 0x0586, -48),
    CaseMapEverySecond(0x1E01, 0x1E95, -1), CaseMapOne(0x1E9B, 0x1E60),
    CaseMapEverySecond(0x1EA1, 0x1EF9, -1), CaseMapRange(0x1F00, 0x1F07, 8),
    CaseMapRange(0x1F10, 0x1F15, 8),        CaseMapRange(0x1F20, 0x1F27, 8),
    CaseMapRange(0x1F30, 0x1F37, 8),        CaseMapRange(0x1F40, 0x1F45, 8),
    CaseMapEverySecond(0x1F51, 0x1F57, 8),  CaseMapRange(0x1F60, 0x1F67, 8),
    CaseMapRange(0x1F70, 0x1F71, 74),       CaseMapRange(0x1F72, 0x1F75, 86),
    CaseMapRange(0x1F76, 0x1F77, 100),      CaseMapRange(0x1F78, 0x1F79, 128),
    CaseMapRange(0x1F7A, 0x1F7B, 112),      CaseMapRange(0x1F7C, 0x1F7D, 126),
    CaseMapRange(0x1F80, 0x1F87, 8),        CaseMapRange(0x1F90, 0x1F97, 8),
    CaseMapRange(0x1FA0, 0x1FA7, 8),        CaseMapRange(0x1FB0, 0x1FB1, 8),
    CaseMapOne(0x1FB3, 0x1FBC),             CaseMapOne(0x1FBE, 0x0399),
    CaseMapOne(0x1FC3, 0x1FCC),             CaseMapRange(0x1FD0, 0x1FD1, 8),
    CaseMapRange(0x1FE0, 0x1FE1, 8),        CaseMapOne(0x1FE5, 0x1FEC),
    CaseMapOne(0x1FF3, 0x1FFC),
};

template <size_t N>
constexpr bool CaseTableIsOrdered(const CaseMappingRange (&table)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i].first > table[i].last) return false;
    if (i > 0 && table[i - 1].last >= table[i].first) return false;
  }
  return true;
}
static_assert(CaseTableIsOrdered(kCaseLowerTable), "lower-case table must be ordered");
static_assert(CaseTableIsOrdered(kCaseUpperTable), "upper-case table must be ordered");

// The mapped code point, or the code point itself when the table does not list it.
template <size_t N>
char32_t CaseMapCodePoint(const CaseMappingRange (&table)[N], char32_t codePoint) {
  for (const CaseMappingRange& range : table) {
    if (codePoint < range.first) break;
    if (codePoint <= range.last && (codePoint - range.first) % range.step == 0)
      return static_cast<char32_t>(static_cast<int32_t>(codePoint) + range.delta);
  }
  return codePoint;
}

// Walks the text character by character: ASCII letters and the characters of two and three
// bytes that the table lists are mapped, other characters are copied, bytes that cannot
// begin a character are dropped, and a character cut off by the end is copied as it is.
template <size_t N>
std::string CaseConvertUTF8(const std::string& text, const CaseMappingRange (&table)[N], bool upper) {
  std::string result;
  result.reserve(text.size());
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      char c = static_cast<char>(lead);
      if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      result.push_back(c);
      ++i;
      continue;
    }
    size_t length = 0;
    if (lead >= 0xC0 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3;
    else if (lead >= 0xF0 && lead <= 0xF7)
      length = 4;
    if (length == 0) {
      ++i;
      continue;
    }
    if (length > size - i) {
      result.append(text, i, std::string::npos);
      break;
    }
    bool mapped = false;
    if (length < 4) {
      char32_t codePoint = lead & (length == 2 ? 0x1F : 0x0F);
      bool wellFormed = true;
      for (size_t k = 1; k < length; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) wellFormed = false;
        codePoint = (codePoint << 6) | (b & 0x3F);
      }
      // Overlong forms encode nothing: they are copied like any unlisted character.
      if (wellFormed && codePoint >= (length == 2 ? 0x80u : 0x800u)) {
        const char32_t target = CaseMapCodePoint(table, codePoint);
        if (target != codePoint) {
          result += EncodeCodePointUTF8(static_cast<int32_t>(target));
          mapped = true;
        }
      }
    }
    if (!mapped) result.append(text, i, length);
    i += length;
  }
  return result;
}

}  // namespace

void ReplaceAllOccurences(std::string& text, char searched, char replacement) {
  for (char& c : text)
    if (c == searched) c = replacement;
}

std::string StrUCD(const std::string& text) {
  if (text.empty()) return std::string();
  std::string result = StrTransliterateASCII(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::string StrLCD(const std::string& text) {
  if (text.empty()) return std::string();
  std::string result = StrTransliterateASCII(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

bool StartsWithVowelOrH(const std::string& text) {
  if (text.empty()) return false;
  const std::string ucd = StrUCD(text);
  if (ucd.empty()) return false;
  switch (ucd[0]) {
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y': case 'H':
      return true;
    default:
      return false;
  }
}

std::string StrToUpperUTF8(const std::string& text) {
  return CaseConvertUTF8(text, kCaseUpperTable, true);
}

std::string StrToLowerUTF8(const std::string& text) {
  return CaseConvertUTF8(text, kCaseLowerTable, false);
}

void CapitalizeFirstLetterUTF8(std::string& text) {
  if (text.empty()) return;
  const std::string first = SubstrUTF8(text, 0, 1);
  if (first.empty()) return;
  text.replace(0, first.size(), StrToUpperUTF8(first));
}

void LowercaseFirstLetterUTF8(std::string& text) {
  if (text.empty()) return;
  const std::string first = SubstrUTF8(text, 0, 1);
  if (first.empty()) return;
  text.replace(0, first.size(), StrToLowerUTF8(first));
}

std::string StrCapitalizeWords(const std::string& text, bool keepLaterInitials) {
  std::vector<std::string> pieces;
  SplitStringToVectorWithDelimiters(pieces, text, " '-)");
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string piece = pieces[i];
    if (i == 0 || !keepLaterInitials) {
      piece = StrToLowerUTF8(piece);
      CapitalizeFirstLetterUTF8(piece);
    } else if (LengthUTF8(piece) > 1) {
      const std::string first = SubstrUTF8(piece, 0, 1);
      piece = first + StrToLowerUTF8(piece.substr(first.size()));
    }
    result += piece;
  }
  return result;
}

std::string StrConvertCase(const std::string& text, int mode) {
  switch (mode) {
    case 0:
      return text;
    case 1:
      return StrToUpperUTF8(text);
    case 2:
      return StrCapitalizeWords(text, false);
    default:
      return std::string();
  }
}

namespace KLib {

bool HasExtension(const std::string& path, const std::string& extension) {
  const std::string upperPath = StrToUpperUTF8(path);
  const std::string suffix = "." + StrToUpperUTF8(extension);
  return upperPath.size() >= suffix.size() &&
         upperPath.compare(upperPath.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace KLib
