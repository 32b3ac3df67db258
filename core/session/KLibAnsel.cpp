#include "session/KLibAnsel.h"

#include <map>

namespace {

using AnselLetterTable = std::map<unsigned char, std::string>;

// Precomposed letters for each covered diacritic byte, by base letter.
const std::map<unsigned char, AnselLetterTable> kAnselDiacritics = {
    {0xE1,  // grave accent
     {{'A', "\u00C0"}, {'a', "\u00E0"}, {'E', "\u00C8"}, {'e', "\u00E8"}, {'I', "\u00CC"},
      {'i', "\u00EC"}, {'O', "\u00D2"}, {'o', "\u00F2"}, {'U', "\u00D9"}, {'u', "\u00F9"}}},
    {0xE2,  // acute accent
     {{'A', "\u00C1"}, {'a', "\u00E1"}, {'E', "\u00C9"}, {'e', "\u00E9"}, {'I', "\u00CD"},
      {'i', "\u00ED"}, {'O', "\u00D3"}, {'o', "\u00F3"}, {'U', "\u00DA"}, {'u', "\u00FA"}}},
    {0xE3,  // circumflex
     {{'A', "\u00C2"}, {'a', "\u00E2"}, {'E', "\u00CA"}, {'e', "\u00EA"}, {'I', "\u00CE"},
      {'i', "\u00EE"}, {'O', "\u00D4"}, {'o', "\u00F4"}, {'U', "\u00DB"}, {'u', "\u00FB"}}},
    {0xE4,  // tilde
     {{'A', "\u00C3"}, {'a', "\u00E3"}, {'E', "\u1EBC"}, {'e', "\u1EBD"}, {'I', "\u0128"},
      {'i', "\u0129"}, {'O', "\u00D5"}, {'o', "\u00F5"}, {'U', "\u0168"}, {'u', "\u0169"}}},
    {0xE8,  // diaeresis
     {{'A', "\u00C4"}, {'a', "\u00E4"}, {'E', "\u00CB"}, {'e', "\u00EB"}, {'I', "\u00CF"},
      {'i', "\u00EF"}, {'O', "\u00D6"}, {'o', "\u00F6"}, {'U', "\u00DC"}, {'u', "\u00FC"}}},
    {0xF0,  // cedilla
     {{'C', "\u00C7"}, {'c', "\u00E7"}}},
};

// Single-byte characters. C2 and C4 are this system's own choices (the copyright sign and
// "#"), not the standard's sound-recording sign and musical sharp.
const std::map<unsigned char, std::string> kAnselCharacters = {
    {0xA4, "\u00DE"},  // capital thorn
    {0xA5, "\u00C6"},  // capital AE
    {0xA6, "\u0152"},  // capital OE
    {0xAE, "\u02BC"},  // alif
    {0xB0, "\u02BB"},  // ayn
    {0xB4, "\u00FE"},  // small thorn
    {0xB5, "\u00E6"},  // small ae
    {0xB6, "\u0153"},  // small oe
    {0xC2, "\u00A9"},
    {0xC4, "#"},
    {0xC8, "\u20AC"},  // euro sign
};

// The combining character of each covered diacritic, placed after a base letter that has no
// precomposed form in the diacritic's table.
const std::map<unsigned char, std::string> kAnselCombiningMarks = {
    {0xE1, "\u0300"}, {0xE2, "\u0301"}, {0xE3, "\u0302"},
    {0xE4, "\u0303"}, {0xE8, "\u0308"}, {0xF0, "\u0327"},
};

const char kAnselReplacementCharacter[] = "\uFFFD";

// What a byte read alone gives: its table text, itself when ASCII, else U+FFFD.
void AnselAppendSingleByte(std::string& out, unsigned char byte) {
  const auto character = kAnselCharacters.find(byte);
  if (character != kAnselCharacters.end())
    out += character->second;
  else if (byte < 0x80)
    out.push_back(static_cast<char>(byte));
  else
    out += kAnselReplacementCharacter;
}

}  // namespace

std::string ConvertAnselToUTF8(const char* line) {
  std::string out;
  if (line == nullptr) return out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(line);
  size_t i = 0;
  while (bytes[i] != 0) {
    const unsigned char byte = bytes[i];
    const auto diacritic = kAnselDiacritics.find(byte);
    if (diacritic == kAnselDiacritics.end()) {
      AnselAppendSingleByte(out, byte);
      ++i;
      continue;
    }
    const unsigned char base = bytes[i + 1];
    if (base == 0) break;  // a diacritic ending the line has no letter to go on
    const auto letter = diacritic->second.find(base);
    if (letter != diacritic->second.end()) {
      out += letter->second;
    } else if (base >= 0x20 && base < 0x7F) {
      out.push_back(static_cast<char>(base));
      out += kAnselCombiningMarks.at(byte);
    } else {
      AnselAppendSingleByte(out, base);
    }
    i += 2;
  }
  return out;
}
