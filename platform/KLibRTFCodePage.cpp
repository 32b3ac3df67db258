#include "KLibRTFCodePage.h"

#include <array>
#include <cstdio>
#include <iconv.h>
#include <map>
#include <mutex>

namespace {

// Windows-1252, bytes 0x80-0x9F (0xA0-0xFF are Latin-1). The five holes keep the C1 value.
const char16_t kRTFCodePage1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Mac Roman, bytes 0x80-0xFF (0xDB is the euro sign, as since Mac OS 8.5).
const char16_t kRTFCodePageMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4,
    0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
    0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020,
    0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4,
    0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202,
    0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1,
    0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3,
    0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A,
    0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC,
    0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF,
    0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

using RTFCodePageTable = std::array<char32_t, 128>;

char32_t RTFCodePageDecode1252(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xA0) return kRTFCodePage1252High[byte - 0x80];
  return byte;
}

// Builds the upper half of a code page with iconv; false when iconv does not know it.
bool RTFCodePageBuildTable(int codePage, RTFCodePageTable& table) {
  const char* patterns[] = {"CP%d", "WINDOWS-%d", "IBM%d"};
  iconv_t converter = reinterpret_cast<iconv_t>(-1);
  for (const char* pattern : patterns) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, codePage);
    converter = iconv_open("UTF-32LE", name);
    if (converter != reinterpret_cast<iconv_t>(-1)) break;
  }
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    if (done == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft < 4) {
      table[b - 0x80] = 0xFFFD;
    } else {
      table[b - 0x80] = static_cast<char32_t>(out[0]) | (static_cast<char32_t>(out[1]) << 8) |
                        (static_cast<char32_t>(out[2]) << 16) | (static_cast<char32_t>(out[3]) << 24);
    }
  }
  iconv_close(converter);
  return true;
}

// Tables built on first use, shared by every thread; an unknown code page is remembered as
// such so that iconv is asked once.
const RTFCodePageTable* RTFCodePageLookup(int codePage) {
  static std::mutex mutex;
  static std::map<int, std::pair<bool, RTFCodePageTable>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = tables.find(codePage);
  if (it == tables.end()) {
    RTFCodePageTable table{};
    bool known = RTFCodePageBuildTable(codePage, table);
    it = tables.emplace(codePage, std::make_pair(known, table)).first;
  }
  return it->second.first ? &it->second.second : nullptr;
}

}  // namespace

int KLibRTFCodePage::CodePageOfCharset(int charset) {
  switch (charset) {
    case 77: return 10000;   // Mac Roman
    case 128: return 932;    // Shift JIS
    case 129: return 949;    // Hangul
    case 134: return 936;    // GB2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern European
    case 254: return 437;    // PC 437
    case 255: return 850;    // OEM
    default: return 0;
  }
}

char32_t KLibRTFCodePage::Decode(int codePage, unsigned char byte) {
  if (byte < 0x80) return byte;
  if (codePage == 10000) return kRTFCodePageMacRoman[byte - 0x80];
  if (codePage == 1252 || codePage <= 0) return RTFCodePageDecode1252(byte);
  const RTFCodePageTable* table = RTFCodePageLookup(codePage);
  if (table == nullptr) return RTFCodePageDecode1252(byte);
  return (*table)[byte - 0x80];
}
