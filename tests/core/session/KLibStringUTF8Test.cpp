#include "session/KLibStringUTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Texts with accented letters: É, è, é and ê are two bytes each, € three, 𝄞 four.

TEST(KLibStringUTF8Length, CountsCharactersOfWholeTextOrFirstBytes) {
  struct Case {
    std::string text;
    uint64_t byteCount;
    uint64_t expected;
  };
  const std::vector<Case> cases = {
      {"", 0, 0},
      {"Élise", 0, 5},
      {"Élise", 2, 1},
      {"Élise", 1, 1},    // a character that begins before the limit counts once
      {"Élise", 3, 2},
      {"Élise", 100, 5},  // a limit beyond the text stops at its end
      {"a€b", 0, 3},
      {"\xF0\x9D\x84\x9E!", 0, 2},
      {std::string("ab\0cd", 5), 0, 2},  // the whole text ends at a NUL byte
      {std::string("ab\0cd", 5), 5, 5},  // a byte count runs through it
      {"ab\x80", 0, 0},                  // invalid lead byte at a character boundary
      {"\xF8", 0, 0},
      {"ab\xFF", 2, 2},                  // the invalid byte lies beyond the counted bytes
      {"a\xC3", 0, 2},                   // cut-off character counts once
      {"\xF0\x9D", 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LengthUTF8(c.text, c.byteCount), c.expected) << "text " << c.text << " n " << c.byteCount;
  }
}

TEST(KLibStringUTF8Substr, CutsByCharacter) {
  struct Case {
    std::string text;
    uint64_t start;
    uint64_t count;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Ève-Marie", 4, 5, "Marie"},
      {"Ève-Marie", 0, 3, "Ève"},
      {"Ève", 1, kUTF8AllRemaining, "ve"},
      {"Ève", 0, kUTF8AllRemaining, "Ève"},
      {"Ève", 1, 0, ""},
      {"Ève", 1, 100, "ve"},  // a count that runs past the end stops at the end
      {"abc", 3, 1, ""},
      {"abc", 5, 1, ""},
      {"a€b", 1, 1, "€"},
      {"ab\xFF", 0, 1, ""},   // an invalid lead byte anywhere empties the result
      {"\xFF" "ab", 1, 1, ""},
      {"a\xE2\x82", 1, 1, "\xE2\x82"},  // a cut-off character ends at the end of the text
      {"a\xF0", 0, kUTF8AllRemaining, "a\xF0"},
      {"abc", UINT64_MAX, UINT64_MAX, ""},
      {"abc", 1, UINT64_MAX, "bc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SubstrUTF8(c.text, c.start, c.count), c.expected)
        << "text " << c.text << " start " << c.start << " count " << c.count;
  }
}

TEST(KLibStringUTF8Validity, AcceptsAndRejectsByTheRules) {
  const std::vector<std::string> valid = {
      "",
      "Hélène",
      std::string("a\0b", 3),
      "\xC0\x80",              // overlong two-byte form
      "\xE0\x80\x80",          // overlong three-byte form
      "\xF4\x90\x80\x80",      // beyond U+10FFFF, still accepted
      "\xF0\x9D\x84\x9E",
      "\xED\x9F\xBF",          // U+D7FF, just below the surrogates
  };
  const std::vector<std::string> invalid = {
      "\xED\xA0\x80",  // surrogate
      "\x80",
      "\xF8",
      "\xFF",
      "\xC3(",
      "ab\xC3",        // cut off by the end of the text
      "\xE2\x82",
      "\xF0\x9D\x84",
      "\xE2(\xA1",
  };
  for (const std::string& text : valid) EXPECT_TRUE(IsValidUTF8(text)) << text;
  for (const std::string& text : invalid) EXPECT_FALSE(IsValidUTF8(text)) << text;
}

TEST(KLibStringUTF8CodePoint, DecodesEncodesAndWritesHex) {
  EXPECT_EQ(DecodeFirstCodePointUTF8("€"), 8364);
  EXPECT_EQ(DecodeFirstCodePointUTF8("A€"), 65);
  EXPECT_EQ(DecodeFirstCodePointUTF8("é"), 0xE9);
  EXPECT_EQ(DecodeFirstCodePointUTF8("\xF0\x9D\x84\x9E"), 0x1D11E);
  EXPECT_EQ(DecodeFirstCodePointUTF8("\xED\xA0\x80"), -1);
  EXPECT_EQ(DecodeFirstCodePointUTF8("\xC3"), -1);
  EXPECT_EQ(DecodeFirstCodePointUTF8(""), -1);
  EXPECT_EQ(DecodeFirstCodePointUTF8("\xE2\x82"), -1);
  EXPECT_EQ(DecodeFirstCodePointUTF8("\xF0\x9D\x84"), -1);  // four-byte lead needs four bytes
  EXPECT_EQ(DecodeFirstCodePointUTF8("\xF8\x80\x80\x80"), -1);

  EXPECT_EQ(FirstCodePointToHex("é"), "0xe9");
  EXPECT_EQ(FirstCodePointToHex("€"), "0x20ac");
  EXPECT_EQ(FirstCodePointToHex(""), "0xffffffff");
  EXPECT_EQ(FirstCodePointToHex(std::string(1, '\0')), "0");

  EXPECT_EQ(EncodeCodePointUTF8(0xE9), "\xC3\xA9");
  EXPECT_EQ(EncodeCodePointUTF8('A'), "A");
  EXPECT_EQ(EncodeCodePointUTF8(0x7FF), "\xDF\xBF");
  EXPECT_EQ(EncodeCodePointUTF8(0x20AC), "€");
  EXPECT_EQ(EncodeCodePointUTF8(0x1D11E), "\xF0\x9D\x84\x9E");
  EXPECT_EQ(EncodeCodePointUTF8(0x10FFFF), "\xF4\x8F\xBF\xBF");
  EXPECT_EQ(EncodeCodePointUTF8(0xD800), "");
  EXPECT_EQ(EncodeCodePointUTF8(0xDFFF), "");
  EXPECT_EQ(EncodeCodePointUTF8(0x110000), "");
  EXPECT_EQ(EncodeCodePointUTF8(0), "");
  EXPECT_EQ(EncodeCodePointUTF8(-5), "");

  // Every encoded code point decodes back to itself.
  for (int32_t cp : {1, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF}) {
    EXPECT_EQ(DecodeFirstCodePointUTF8(EncodeCodePointUTF8(cp)), cp) << cp;
  }
}

TEST(KLibStringUTF8Search, FindsCharactersOfASet) {
  EXPECT_EQ(FindFirstOfUTF8("Jean-Éric Dupont", " -", 0), 4u);
  EXPECT_EQ(FindFirstOfUTF8("Jean-Éric Dupont", " -", 5), 9u);
  EXPECT_EQ(FindFirstOfUTF8("Jean-Éric Dupont", "É", 0), 5u);
  EXPECT_EQ(FindFirstOfUTF8("Jean", "x", 0), kUTF8NotFound);
  EXPECT_EQ(FindFirstOfUTF8("Jean", " ", 10), kUTF8NotFound);
  EXPECT_EQ(FindFirstOfUTF8("éte", "è", 0), kUTF8NotFound);  // characters match whole, not by byte
  EXPECT_EQ(FindFirstOfUTF8("", "a", 0), kUTF8NotFound);
  EXPECT_EQ(FindFirstOfUTF8("a-b\xFF", "-", 0), kUTF8NotFound);  // invalid text finds nothing

  EXPECT_EQ(FindFirstNotOfUTF8("--Éva", "-", 0), 2u);
  EXPECT_EQ(FindFirstNotOfUTF8("--Éva", "-", 3), 3u);
  EXPECT_EQ(FindFirstNotOfUTF8("---", "-", 0), kUTF8NotFound);
  EXPECT_EQ(FindFirstNotOfUTF8("ab", "", 0), 0u);

  EXPECT_EQ(FindLastOfUTF8("a-b-c", "-"), 3u);
  EXPECT_EQ(FindLastOfUTF8("é-è-ê", "-"), 3u);
  EXPECT_EQ(FindLastOfUTF8("abc", "-"), kUTF8NotFound);
  EXPECT_EQ(FindLastOfUTF8("", "-"), kUTF8NotFound);
}

TEST(KLibStringUTF8Search, FindsTextsByCharacterIndex) {
  struct Case {
    std::string text;
    std::string searched;
    uint64_t start;
    uint64_t expected;
  };
  const std::vector<Case> cases = {
      {"Hélène Dupont", "Dupont", 0, 7},  // character index, not the byte offset 9
      {"Hélène Dupont", "lène", 0, 2},
      {"Hélène Dupont", "H", 0, 0},
      {"abab", "ab", 1, 2},
      {"ééab", "ab", 2, 2},
      {"ééab", "é", 1, 1},
      {"ééab", "é", 2, kUTF8NotFound},
      {"abc", "", 0, kUTF8NotFound},
      {"ab", "abc", 0, kUTF8NotFound},
      {"abc", "c", 7, kUTF8NotFound},
      {"ab\xFF" "cd", "cd", 0, kUTF8NotFound},
      {"abcd", "c\xFF", 0, kUTF8NotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindUTF8(c.text, c.searched, c.start), c.expected)
        << "text " << c.text << " searched " << c.searched << " start " << c.start;
  }
}

TEST(KLibStringUTF8Splice, ReplacesErasesAndInsertsRanges) {
  EXPECT_EQ(ReplaceRangeUTF8("Mélanie", "X", 1, 2), "MXanie");
  EXPECT_EQ(ReplaceRangeUTF8("Mélanie", "é", 0, 1), "éélanie");
  EXPECT_EQ(ReplaceRangeUTF8("abc", "X", 1, 100), "aX");  // nothing kept after a range past the end
  EXPECT_EQ(ReplaceRangeUTF8("abc", "X", 3, 0), "abcX");
  EXPECT_EQ(ReplaceRangeUTF8("abc", "", 0, 1), "bc");
  EXPECT_EQ(ReplaceRangeUTF8("", "X", 0, 0), "");

  EXPECT_EQ(EraseRangeUTF8("Mélanie", 1, 2), "Manie");
  EXPECT_EQ(EraseRangeUTF8("Mélanie", 0, 2), "lanie");
  EXPECT_EQ(EraseRangeUTF8("Mélanie", 5, 2), "Mélan");
  EXPECT_EQ(EraseRangeUTF8("Mélanie", 5, 10), "Mélan");
  EXPECT_EQ(EraseRangeUTF8("abc", 1, 0), "abc");

  EXPECT_EQ(InsertAtUTF8("Éric", 0, "J-"), "J-Éric");
  EXPECT_EQ(InsertAtUTF8("Éric", 1, "-"), "É-ric");
  EXPECT_EQ(InsertAtUTF8("Éric", 4, "!"), "Éric!");
  EXPECT_EQ(InsertAtUTF8("Éric", 9, "!"), "Éric!");
  EXPECT_EQ(InsertAtUTF8("Éric", 2, ""), "Éric");
  EXPECT_EQ(InsertAtUTF8("", 0, "x"), "x");
}

TEST(KLibStringUTF8Splice, KeepsATextThatCannotBeCut) {
  // A text with an invalid lead byte has no characters to splice: it comes back whole
  // instead of being replaced by the inserted text alone.
  const std::string broken = "ab\x80" "cd";
  EXPECT_EQ(ReplaceRangeUTF8(broken, "X", 0, 1), broken);
  EXPECT_EQ(EraseRangeUTF8(broken, 0, 1), broken);
  EXPECT_EQ(InsertAtUTF8(broken, 1, "X"), broken);
}

TEST(KLibStringUTF8Splice, KeepsBytesAfterAnEmbeddedNul) {
  const std::string text("ab\0cd", 5);
  EXPECT_EQ(InsertAtUTF8(text, 1, "X"), std::string("aXb\0cd", 6));
  EXPECT_EQ(EraseRangeUTF8(text, 0, 1), std::string("b\0cd", 4));
}

TEST(KLibStringUTF8Repeat, RepeatsText) {
  EXPECT_EQ(RepeatString("é-", 3), "é-é-é-");
  EXPECT_EQ(RepeatString("ab", 0), "");
  EXPECT_EQ(RepeatString("", UINT64_MAX), "");
}

TEST(KLibStringUTF8Bounds, TruncatedCharactersNeverReachPastTheEnd) {
  // Each text ends inside a character whose lead byte announces more bytes than remain.
  // Run under the address sanitizer, any read past the end of a text fails the test.
  const std::vector<std::string> texts = {"\xC3", "a\xE2", "a\xE2\x82", "\xF0", "ab\xF0\x9D\x84", "\xED"};
  for (const std::string& stored : texts) {
    // Long enough to live on the heap (not in the string object), where the sanitizer
    // watches the bytes after the text.
    const std::string text = std::string(24, 'x') + stored;
    const uint64_t n = LengthUTF8(text, 0);
    EXPECT_GT(n, 0u) << text;
    EXPECT_EQ(SubstrUTF8(text, 0, kUTF8AllRemaining), text);
    EXPECT_EQ(SubstrUTF8(text, n - 1, 1).size() + SubstrUTF8(text, 0, n - 1).size(), text.size());
    EXPECT_EQ(SubstrUTF8(text, n, 1), "");
    EXPECT_FALSE(IsValidUTF8(text));
    EXPECT_EQ(FindUTF8(text, "z", 0), kUTF8NotFound);
    EXPECT_EQ(FindLastOfUTF8(text, "z"), kUTF8NotFound);
    EXPECT_EQ(InsertAtUTF8(text, n, "z"), text + "z");
    (void)DecodeFirstCodePointUTF8(text);
  }
}
