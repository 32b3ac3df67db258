#include "KLibRTF.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RTFTestSample {
  const char* name;
  const char* rtf;
  const char* plain;
};

// The code points of a UTF-8 text (well-formed input only).
std::u32string RTFTestDecode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += c;
    i += extra + 1;
  }
  return out;
}

// How often the needle occurs in the text.
int RTFTestCount(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(KLibRTFTest, PlainTextOfSamples) {
  const RTFTestSample samples[] = {
      {"minimal", "{\\rtf1 Hello}", "Hello"},
      {"not RTF", "Hello {\\b world}", ""},
      {"empty", "", ""},
      {"leading white space and BOM", "\xEF\xBB\xBF \n{\\rtf1 ok}", "ok"},
      {"TextEdit",
       "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n\\cocoatextscaling0\\cocoaplatform0"
       "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset0 Menlo-Regular;}\n"
       "{\\colortbl;\\red255\\green255\\blue255;}\n{\\*\\expandedcolortbl;;}\n"
       "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
       "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n\n"
       "\\f0\\fs24 \\cf0 Jean est n\\'e9 \\'e0 Paris \\uc0\\u8212  le 3 mai.\\\nSuite \\\\ fin}",
       "Jean est né à Paris — le 3 mai.\nSuite \\ fin"},
      {"Word",
       "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0"
       "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}}"
       "{\\colortbl;\\red0\\green0\\blue0;}{\\*\\defchp \\fs22 }{\\stylesheet{\\ql \\snext0 Normal;}}"
       "{\\*\\rsidtbl \\rsid123}{\\mmathPr\\mmathFont34}{\\info{\\author Marie}{\\creatim\\yr2020}}"
       "{\\*\\generator Microsoft Word;}\\paperw11906\\paperh16838\\sectd\\pard\\plain \\ltrpar\\s0\\ql "
       "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid123 Acte de bapt\\'eame }"
       "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\u8212\\'97 1789}\\par }",
       "Acte de baptême — 1789\n"},
      {"Mac Roman", "{\\rtf1\\mac\\ansicpg10000{\\fonttbl\\f0\\fnil\\fcharset77 Geneva;}\\f0 Cr\\'8fme br\\'9el\\'8ee \\'d5a}",
       "Crème brûlée ’a"},
      {"Mac declared by \\mac alone", "{\\rtf1\\mac \\'8e\\'88}", "éà"},
      {"Windows-1252 upper half", "{\\rtf1\\ansi \\'80 \\'92 \\'9c \\'a0\\'ff}", "€ ’ œ \xC2\xA0ÿ"},
      {"font character sets", "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset238 Arial CE;}{\\f2\\fcharset204 Arial Cyr;}}\\f1 \\'e8 \\f2 \\'c4}",
       "č Д"},
      {"ANSI font follows the document code page", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\'c4}", "Д"},
      {"special characters",
       "{\\rtf1 a\\emdash b\\endash c\\bullet d\\lquote e\\rquote f\\ldblquote g\\rdblquote h\\~i\\_j\\-k}",
       "a—b–c•d‘e’f“g”h\xC2\xA0i‑jk"},
      {"breaks and tabs", "{\\rtf1 a\\par b\\line c\\tab d\\\rx\r\ny\n}", "a\nb\nc\td\nxy"},
      {"escaped characters", "{\\rtf1 \\{x\\} \\\\y}", "{x} \\y"},
      {"unicode fallback skipped", "{\\rtf1\\uc1\\u233\\'e9t\\u233 e}", "été"},
      {"wider fallback", "{\\rtf1\\uc2\\u8364 ??\\uc0\\u8364 x}", "€€x"},
      {"fallback ends with its group", "{\\rtf1{\\uc3\\u233 ?}x}", "éx"},
      {"unsigned and negative \\u", "{\\rtf1\\u-4064?\\u61472?}", "\xEF\x80\xA0\xEF\x80\xA0"},
      {"surrogate pair", "{\\rtf1 a\\u-10179?\\u-8704?b}", "a😀b"},
      {"lone surrogate", "{\\rtf1 a\\u-10179?b}", "a\xEF\xBF\xBD" "b"},
      {"ignorable and skipped destinations",
       "{\\rtf1 a{\\*\\bkmkstart x}{\\*\\unknown hidden}{\\header head}{\\footnote note}b}", "ab"},
      {"unknown destination without star is read", "{\\rtf1 a{\\unknownword shown}b}", "ashownb"},
      {"field result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt lien}}.}", "lien."},
      {"picture and binary data", "{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\*\\objdata \\bin4 }{\\}}c}", "abc"},
      {"list text", "{\\rtf1 {\\listtext\\tab \\uc0\\u8226 \\tab }Item}", "\t•\tItem"},
      {"unclosed groups", "{\\rtf1 abc{\\b def", "abcdef"},
      {"text after the document ignored", "{\\rtf1 in}out", "in"},
  };
  for (const RTFTestSample& sample : samples) {
    EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(sample.rtf), sample.plain) << sample.name;
  }
}

TEST(KLibRTFTest, PlainTextRoundTrip) {
  const char* texts[] = {
      "",
      "Jean Dupont",
      "Élise Müller, née à Besançon — «été» œuvre",
      "😀 emoji 👨‍👩‍👧 and 𝄞",
      "{braces} and \\back\\slash\\ and \\par not a word",
      "tab\there\nline two\n\nline four\n",
      "漢字 ελληνικά русский",
      " leading and trailing spaces ",
      "123 digits after 456",
  };
  for (const char* text : texts) {
    const std::string rtf = KLibRTF::GetRTFFromPlainText(text);
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80) << "non-ASCII byte in RTF of " << text;
    EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(rtf), text) << rtf;
  }
  // Other line breaks come back as "\n"; control characters are left out.
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(KLibRTF::GetRTFFromPlainText("a\r\nb\rc\x01" "d")), "a\nb\ncd");
  // Characters beyond ASCII as \uN with a "?" fallback, a surrogate pair beyond the BMP.
  const std::string rtf = KLibRTF::GetRTFFromPlainText("é😀\xEF\xBF\xBF");
  EXPECT_NE(rtf.find("\\u233?\\u-10179?\\u-8704?\\u-1?"), std::string::npos) << rtf;
  // Invalid UTF-8 is written as U+FFFD.
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(KLibRTF::GetRTFFromPlainText("a\xC3(b\xFF")), "a\xEF\xBF\xBD(b\xEF\xBF\xBD");
}

TEST(KLibRTFTest, ReplaceKeepsFormattingAround) {
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0 Jean {\\b Pierre} Dupont}";
  ASSERT_EQ(KLibRTF::GetPlainTextFromRTF(rtf), "Jean Pierre Dupont");
  // Inside a bold group: the replacement stays bold, the group stays.
  EXPECT_EQ(KLibRTF::ReplaceInRTF(rtf, "Paul", 5, 6), "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0 Jean {\\b Paul} Dupont}");
  // Across the group's end: the replacement takes the attributes of the first character.
  EXPECT_EQ(KLibRTF::ReplaceInRTF(rtf, "X", 5, 13), "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0 Jean {\\b X}}");
  // Plain text before the group: the group is untouched.
  EXPECT_EQ(KLibRTF::ReplaceInRTF(rtf, "Marie Anne", 0, 4),
            "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0 Marie Anne {\\b Pierre} Dupont}");
  // Length 0 inserts; a length past the end stops at the end.
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(KLibRTF::ReplaceInRTF(rtf, "J.-", 5, 0)), "Jean J.-Pierre Dupont");
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(KLibRTF::ReplaceInRTF(rtf, "D.", 12, 1000)), "Jean Pierre D.");
}

TEST(KLibRTFTest, ReplaceEncodesAndRemovesWholeCharacters) {
  struct Case {
    const char* name;
    const char* rtf;
    uint64_t position, length;
    const char* replacement;
    const char* expectedRTF;  // nullptr: only the plain text is checked
    const char* expectedPlain;
  };
  const Case cases[] = {
      {"accent under \\uc1", "{\\rtf1 Dupont}", 0, 6, "Dupré", "{\\rtf1 Dupr\\u233?}", "Dupré"},
      {"accent under \\uc0", "{\\rtf1\\uc0 Jean}", 0, 4, "Zoé", "{\\rtf1\\uc0 Zo\\u233 }", "Zoé"},
      {"\\u with its fallback", "{\\rtf1 caf\\u233?s}", 3, 1, "e", "{\\rtf1 cafes}", "cafes"},
      {"\\'hh after a bare control word", "{\\rtf1\\b\\'e9t\\'e9}", 0, 1, "e", "{\\rtf1\\b et\\'e9}", "eté"},
      {"removal after a bare control word", "{\\rtf1\\b\\'e9t\\'e9}", 0, 1, "", "{\\rtf1\\b t\\'e9}", "té"},
      {"digits after a bare control word", "{\\rtf1\\f0\\'e9x}", 0, 1, "12", "{\\rtf1\\f0 12x}", "12x"},
      {"special characters escaped", "{\\rtf1 a-b}", 1, 1, "{\\}", "{\\rtf1 a\\{\\\\\\}b}", "a{\\}b"},
      {"line break in the replacement", "{\\rtf1 a b}", 1, 1, "\n", nullptr, "a\nb"},
      {"paragraph mark replaced", "{\\rtf1 a\\par b}", 1, 1, " ", "{\\rtf1 a b}", "a b"},
      {"emoji counts as one character", "{\\rtf1 a\\u-10179?\\u-8704?b}", 2, 1, "c", nullptr, "a😀c"},
      {"emoji replaced whole", "{\\rtf1 a\\u-10179?\\u-8704?b}", 1, 1, "😁", nullptr, "a😁b"},
      {"Mac Roman text", "{\\rtf1\\mac Cr\\'8fme}", 2, 1, "è", "{\\rtf1\\mac Cr\\u232?me}", "Crème"},
      {"bare control word removed with the next character", "{\\rtf1 a\\tab\\{b}", 1, 2, "-", "{\\rtf1 a-b}", "a-b"},
  };
  for (const Case& c : cases) {
    const std::string result = KLibRTF::ReplaceInRTF(c.rtf, c.replacement, c.position, c.length);
    if (c.expectedRTF != nullptr) {
      EXPECT_EQ(result, c.expectedRTF) << c.name;
    }
    EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(result), c.expectedPlain) << c.name << ": " << result;
  }
}

// Every range of a richly written document: the plain text of the result is the plain
// text with the range spliced out and the replacement in.
TEST(KLibRTFTest, ReplaceMatchesPlainTextSplice) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0\\b\\'e9t\\'e9{\\i\\uc0 \\u8212 x}"
      "\\u-10179?\\u-8704?\\tab\\{\\par\n{\\*\\bkmkstart a}\\emdash\\f0 12\\\\{\\uc2\\u233\\'e9\\'e9}z}";
  const std::u32string plain = RTFTestDecode(KLibRTF::GetPlainTextFromRTF(rtf));
  ASSERT_EQ(plain, RTFTestDecode("été—x😀\t{\n—12\\éz"));
  const char* replacements[] = {"", "x", "é😀", "{\\}", "7", "a\tb"};
  for (uint64_t position = 0; position <= plain.size(); ++position) {
    for (uint64_t length : {0, 1, 2, 5}) {
      for (const char* replacement : replacements) {
        const std::string result = KLibRTF::ReplaceInRTF(rtf, replacement, position, length);
        std::u32string expected = plain;
        if (position < plain.size()) expected.replace(position, length, RTFTestDecode(replacement));
        EXPECT_EQ(RTFTestDecode(KLibRTF::GetPlainTextFromRTF(result)), expected)
            << position << " " << length << " [" << replacement << "] " << result;
      }
    }
  }
}

TEST(KLibRTFTest, ReplaceOutsideTheTextReencodes) {
  const std::string rtf = "{\\rtf1 {\\b abc}}";
  EXPECT_EQ(KLibRTF::ReplaceInRTF(rtf, "x", 3, 1), rtf);
  EXPECT_EQ(KLibRTF::ReplaceInRTF(rtf, "x", 100, 0), rtf);
  // Groups left open are closed, bytes after the document dropped.
  EXPECT_EQ(KLibRTF::ReplaceInRTF("{\\rtf1 abc{\\b def", "x", 6, 1), "{\\rtf1 abc{\\b def}}");
  EXPECT_EQ(KLibRTF::ReplaceInRTF("{\\rtf1 abc{\\b def", "D", 3, 1), "{\\rtf1 abc{\\b Def}}");
  EXPECT_EQ(KLibRTF::ReplaceInRTF("{\\rtf1 abc}\r\ntrailing", "x", 9, 1), "{\\rtf1 abc}");
  // A text that is not RTF is never changed.
  EXPECT_EQ(KLibRTF::ReplaceInRTF("plain Jean", "Paul", 6, 4), "plain Jean");
}

TEST(KLibRTFTest, ConcatOfPlainTexts) {
  const std::string a = KLibRTF::GetRTFFromPlainText("Première note\n");
  const std::string b = KLibRTF::GetRTFFromPlainText("Seconde {note} 😀");
  const std::string both = KLibRTF::ConcatRTF(a, b);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(both), "Première note\nSeconde {note} 😀");
  EXPECT_EQ(RTFTestCount(both, "\\rtf1"), 1);
  EXPECT_EQ(RTFTestCount(both, "Helvetica"), 1) << "identical fonts are shared";
  // Appending again keeps adding text, not tables.
  const std::string three = KLibRTF::ConcatRTF(both, b);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(three), "Première note\nSeconde {note} 😀Seconde {note} 😀");
  EXPECT_EQ(RTFTestCount(three, "Helvetica"), 1);
}

TEST(KLibRTFTest, ConcatMergesFontsColorsAndCodePages) {
  const std::string first =
      "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Helvetica;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\f0\\cf1\\b Rouge \\'e9}";
  const std::string second =
      "{\\rtf1\\mac\\deff1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Helvetica;}}"
      "{\\colortbl;\\red0\\green0\\blue255;}\\paperw11900\\viewkind0\n"
      "\\pard\\f0\\cf1 Bleu \\'8e \\f1 Helv}";
  const std::string both = KLibRTF::ConcatRTF(first, second);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(both), "Rouge éBleu é Helv");
  // Times joins the first's table as font 1; Helvetica is the first's font 0.
  EXPECT_NE(both.find("{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1 \\froman Times;}}"), std::string::npos) << both;
  EXPECT_NE(both.find("\\f1\\cf2 Bleu"), std::string::npos) << both;
  EXPECT_NE(both.find("\\f0 Helv"), std::string::npos) << both;
  // Blue joins the colour table as colour 2.
  EXPECT_NE(both.find("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"), std::string::npos) << both;
  // The second's text starts from plain attributes (no bold carried over) in its default
  // font, its Mac Roman byte is rewritten, its page settings are left behind.
  EXPECT_NE(both.find("{\\pard\\plain\\uc1\\f0 "), std::string::npos) << both;
  EXPECT_NE(both.find("\\u233?"), std::string::npos) << both;
  EXPECT_EQ(both.find("paperw"), std::string::npos) << both;
  EXPECT_EQ(both.find("\\mac"), std::string::npos) << both;
}

TEST(KLibRTFTest, ConcatCreatesMissingTablesAndAcceptsNonRTF) {
  const std::string first = "{\\rtf1\\ansi Texte}";
  const std::string second = "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil Menlo;}{\\colortbl;\\red1\\green2\\blue3;}\\f0\\cf1 code}";
  const std::string both = KLibRTF::ConcatRTF(first, second);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(both), "Textecode");
  EXPECT_NE(both.find("{\\fonttbl{\\f1 \\fnil Menlo;}}{\\colortbl;\\red1\\green2\\blue3;}"), std::string::npos) << both;
  EXPECT_NE(both.find("\\f1\\cf1 code"), std::string::npos) << both;

  EXPECT_EQ(KLibRTF::ConcatRTF("", second), second);
  EXPECT_EQ(KLibRTF::ConcatRTF(first, ""), first);
  EXPECT_EQ(KLibRTF::ConcatRTF("plain", "text"), "plain");
  // Unclosed groups of either are closed where they end.
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(KLibRTF::ConcatRTF("{\\rtf1 a{\\b b", "{\\rtf1 c{\\i d")), "abcd");
}
