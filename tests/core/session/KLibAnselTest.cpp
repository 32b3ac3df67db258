#include "session/KLibAnsel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/KLibStringUTF8.h"

struct KLibAnselCase {
  std::string line;  // ANSEL bytes
  std::string expected;  // UTF-8
};

TEST(KLibAnselConversion, DiacriticsAndSingleByteCharacters) {
  const std::vector<KLibAnselCase> cases = {
      {"", ""},
      {"Jean DUPONT, 1850-1920 (#12)", "Jean DUPONT, 1850-1920 (#12)"},
      {"Ren\xE2\x65", "René"},
      {"M\xE8uller", "Müller"},
      {"\xF0\x43\x61", "Ça"},
      {"\xE1\x61 \xE3\x45 \xE4o \xE4\x45 \xE8I", "à Ê õ Ẽ Ï"},
      {"\xA5 \xB5 \xA6 \xB6 \xA4 \xB4", "Æ æ Œ œ Þ þ"},
      {"\xAE\xB0", "\u02BC\u02BB"},
      {"\xC8", "€"},
      {"\xC2 \xC4", "\u00A9 #"},
  };
  for (const KLibAnselCase& c : cases)
    EXPECT_EQ(ConvertAnselToUTF8(c.line.c_str()), c.expected) << "line «" << c.line << "»";
}

TEST(KLibAnselConversion, DiacriticWithoutPrecomposedLetterFollowsItsLetter) {
  // ANSEL puts the diacritic before its letter, Unicode puts the combining mark after it.
  const std::vector<KLibAnselCase> cases = {
      {"Pe\xE4na", "Pen\u0303a"},        // tilde on n
      {"\xE2y", "y\u0301"},              // acute on y
      {"\xF0s", "s\u0327"},              // cedilla on s
      {"a\xE8 b", "a \u0308b"},          // diaeresis before a space
      {"a\xE2", "a"},                    // diacritic ending the line
      {"\xE2\tx", "\tx"},                // before a control byte the diacritic is dropped
      {"\xE2\xE8u", "\uFFFDu"},          // the pair is read together: the second diacritic alone
      {"\xE2\xA5", "Æ"},                 // a covered character after the diacritic
  };
  for (const KLibAnselCase& c : cases)
    EXPECT_EQ(ConvertAnselToUTF8(c.line.c_str()), c.expected) << "line «" << c.line << "»";
}

TEST(KLibAnselConversion, OutputIsValidUTF8WhateverTheBytes) {
  // Bytes outside the covered part of ANSEL become the replacement character.
  EXPECT_EQ(ConvertAnselToUTF8("\xA2"), "\uFFFD");
  EXPECT_EQ(ConvertAnselToUTF8("x\xE5y\xC3\xA9"), "x\uFFFDy\uFFFD\uFFFD");
  EXPECT_EQ(ConvertAnselToUTF8("\xFF\x80"), "\uFFFD\uFFFD");
  EXPECT_EQ(ConvertAnselToUTF8(nullptr), "");

  // Every byte 1..255 alone, after each covered diacritic, and before a letter.
  for (int first = 1; first < 256; ++first) {
    for (int second : std::vector<int>{0, 'e', 'n', ' ', 0xE2, 0xC8, 0xFF}) {
      std::string line;
      line.push_back(static_cast<char>(first));
      if (second != 0) line.push_back(static_cast<char>(second));
      const std::string out = ConvertAnselToUTF8(line.c_str());
      EXPECT_TRUE(IsValidUTF8(out)) << std::hex << first << " " << second;
      EXPECT_LE(out.size(), 3 * line.size()) << std::hex << first << " " << second;
    }
  }
}

TEST(KLibAnselConversion, ResultAtMostThreeTimesTheLine) {
  const std::string euros(40, '\xC8');
  const std::string out = ConvertAnselToUTF8(euros.c_str());
  EXPECT_EQ(out.size(), 3 * euros.size());
  EXPECT_EQ(out.substr(0, 6), "€€");
}

TEST(KLibAnselConversion, LineEndsAtFirstZeroByte) {
  const char line[] = {'a', '\xE2', 'e', '\0', 'b', '\0'};
  EXPECT_EQ(ConvertAnselToUTF8(line), "aé");
}
