#include "session/KLibStringCase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "session/KLibStringEncoding.h"
#include "session/KLibStringFormat.h"

// Accent-free forms are stored in family files and compared by every search: the same text
// must give the same form whatever locale the process runs in. Each case table below runs
// once under the "C" locale and once under a UTF-8 locale.
class KLibStringCaseLocaleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const char* current = std::setlocale(LC_ALL, nullptr);
    mSavedLocale = current != nullptr ? current : "C";
    if (std::setlocale(LC_ALL, GetParam()) == nullptr) GTEST_SKIP() << "locale " << GetParam() << " not installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, mSavedLocale.c_str()); }

 private:
  std::string mSavedLocale;
};

struct KLibStringCaseUCDCase {
  std::string text;
  std::string expected;
};

TEST_P(KLibStringCaseLocaleTest, UpperCaseFormWithoutDiacritics) {
  const std::vector<KLibStringCaseUCDCase> cases = {
      {"", ""},
      {"Hélène", "HELENE"},
      {"Œuvre", "OEUVRE"},
      {"Straße", "STRASSE"},
      {"Ærø", "AERO"},
      {"Łódź", "LODZ"},
      {"ñandú", "NANDU"},
      {"François Dupré-Lefèvre", "FRANCOIS DUPRE-LEFEVRE"},
      {"Ĳsselmeer", "IJSSELMEER"},
      {"Nguyễn Thị Ánh", "NGUYEN THI ANH"},
      {"Þórunn Ðórsdóttir", "THORUNN DORSDOTTIR"},
      {"He\xCC\x81le\xCC\x80ne", "HELENE"},  // decomposed: e + combining accents
      // The text's own apostrophes, double quotes and tildes stay; typographic quotation
      // marks, grave accents and circumflexes go.
      {"d'Artagnan", "D'ARTAGNAN"},
      {"d\u2019Artagnan", "DARTAGNAN"},
      {"Hawai\u02BBi", "HAWAII"},
      {"Jean \"Jo\"", "JEAN \"JO\""},
      {"\u00ABJo\u00BB", "<<JO>>"},
      {"\u201CJo\u201D", "JO"},
      {"a^b", "AB"},
      {"a`b", "AB"},
      {"Jean~Paul", "JEAN~PAUL"},
      {"x\x01y\x02z\x03", "X'Y\"Z~"},  // placeholder bytes come out as the signs
      // Signs spelt out; the result never exceeds twice the bytes of the text.
      {"x\u00BD", "X 1/2 "},
      {"\u00BD", ""},
      {"\u20AC", "EUR"},
      {"12 \u20AC", "12 EUR"},
      {"Marie\u2026", "MARIE..."},
      // Characters without transliteration: one "?" per byte.
      {"Жанна", "??????????"},
      {"a\xF0\x9F\x98\x80", "A????"},
      {"a\x80z", "A?Z"},             // a byte that is not UTF-8
      {"a\xC3(z", "A?(Z"},           // a lead byte without its continuation byte
      {"ab\xE2\x82", "AB"},          // a character cut off by the end ends the result
      {std::string("ab\0cd", 5), "AB"},  // the text ends at its first NUL byte
  };
  for (const KLibStringCaseUCDCase& c : cases) EXPECT_EQ(StrUCD(c.text), c.expected) << "text «" << c.text << "»";
}

TEST_P(KLibStringCaseLocaleTest, LowerCaseFormAndTransliteration) {
  EXPECT_EQ(StrLCD("Éloïse"), "eloise");
  EXPECT_EQ(StrLCD("STRASSE Œ"), "strasse oe");
  EXPECT_EQ(StrLCD(""), "");
  EXPECT_EQ(StrTransliterateASCII("Hélène Œ d'Ærø"), "Helene OE d'AEro");
  EXPECT_EQ(StrTransliterateASCII(""), "");
}

TEST_P(KLibStringCaseLocaleTest, StartsWithVowelOrH) {
  EXPECT_TRUE(StartsWithVowelOrH("Henri"));
  EXPECT_TRUE(StartsWithVowelOrH("Éloi"));
  EXPECT_TRUE(StartsWithVowelOrH("Yolande"));
  EXPECT_TRUE(StartsWithVowelOrH("Œdipe"));
  EXPECT_TRUE(StartsWithVowelOrH("ursule"));
  EXPECT_FALSE(StartsWithVowelOrH("Jean"));
  EXPECT_FALSE(StartsWithVowelOrH("Ça"));
  EXPECT_FALSE(StartsWithVowelOrH("'Abel"));
  EXPECT_FALSE(StartsWithVowelOrH("\u00BD"));  // empty accent-free form
  EXPECT_FALSE(StartsWithVowelOrH(""));
}

INSTANTIATE_TEST_SUITE_P(Locales, KLibStringCaseLocaleTest, ::testing::Values("C", "C.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(std::strcmp(info.param, "C") == 0 ? "C" : "Utf8");
                         });

struct KLibStringCaseConversionCase {
  std::string text;
  std::string expected;
};

TEST(KLibStringCaseConversion, UpperCaseKeepsAccents) {
  const std::vector<KLibStringCaseConversionCase> cases = {
      {"", ""},
      {"élodie ßø", "ÉLODIE ßØ"},
      {"ǆ", "ǅ"},           // digraph to its title-case form
      {"ǳ ǉ ǌ", "ǲ ǈ ǋ"},
      {"ǅ", "ǅ"},           // title-case forms stay
      {"ı", "I"},           // two bytes become one
      {"ſ", "S"},
      {"ÿ", "Ÿ"},
      {"āĳŷźž", "ĀĲŶŹŽ"},   // ranges mapped every second code point
      {"ŉ ǰ", "ŉ ǰ"},       // no single upper-case character
      {"αβς ΐ", "ΑΒΣ ΐ"},
      {"ᾳ", "ᾼ"},           // iota subscript to prosgegrammeni
      {"ё жанна", "Ё ЖАННА"},
      {"աբ", "ԱԲ"},
      {"ạệ", "ẠỆ"},
      {"a\xF0\x9F\x98\x80z", "A\xF0\x9F\x98\x80Z"},  // four-byte characters are copied
      {"a\x80z\xFF", "AZ"},                         // bytes that cannot begin a character go
      {"\xC1\x81", "\xC1\x81"},                     // overlong form of "A": not a letter
      {"é\xC3", "É\xC3"},                           // a cut-off character is copied as it is
  };
  for (const KLibStringCaseConversionCase& c : cases)
    EXPECT_EQ(StrToUpperUTF8(c.text), c.expected) << "text «" << c.text << "»";
}

TEST(KLibStringCaseConversion, LowerCaseKeepsAccents) {
  const std::vector<KLibStringCaseConversionCase> cases = {
      {"", ""},
      {"ÉLODIE ẞ", "élodie ẞ"},
      {"İ", "i"},
      {"ΆΣ", "άσ"},
      {"Ÿ", "ÿ"},
      {"ĀĲŶŹŽ", "āĳŷźž"},
      {"Ǆ ǅ", "ǆ ǅ"},        // the title-case form stays
      {"ЁЛКА", "ёлка"},
      {"\u212A \u212B \u2126", "k \u00E5 \u03C9"},  // Kelvin, Angström and Ohm signs
      {"ỆẠ", "ệạ"},
      {"A\xF8Z", "az"},
  };
  for (const KLibStringCaseConversionCase& c : cases)
    EXPECT_EQ(StrToLowerUTF8(c.text), c.expected) << "text «" << c.text << "»";
}

TEST(KLibStringCaseConversion, FirstLetterChangedInPlace) {
  std::string text = "élodie";
  CapitalizeFirstLetterUTF8(text);
  EXPECT_EQ(text, "Élodie");
  text = "ıx";
  CapitalizeFirstLetterUTF8(text);
  EXPECT_EQ(text, "Ix");
  text = "Éric DURAND";
  LowercaseFirstLetterUTF8(text);
  EXPECT_EQ(text, "éric DURAND");
  text = "";
  CapitalizeFirstLetterUTF8(text);
  EXPECT_EQ(text, "");
  text = "ab\x80";  // an invalid lead byte anywhere leaves the text as it was
  CapitalizeFirstLetterUTF8(text);
  EXPECT_EQ(text, "ab\x80");
}

TEST(KLibStringCaseConversion, CapitalizesWords) {
  EXPECT_EQ(StrCapitalizeWords("jean-PIERRE d'ALMEIDA", false), "Jean-Pierre D'Almeida");
  EXPECT_EQ(StrCapitalizeWords("jean-PIERRE d'ALMEIDA", true), "Jean-Pierre d'Almeida");
  EXPECT_EQ(StrCapitalizeWords("jean-pierre", true), "Jean-pierre");
  EXPECT_EQ(StrCapitalizeWords("ÉLODIE  DE LA TOUR", false), "Élodie  De La Tour");
  EXPECT_EQ(StrCapitalizeWords("(dit le roux)", false), "(dit Le Roux)");
  EXPECT_EQ(StrCapitalizeWords("x d y", true), "X d y");  // later one-letter words unchanged
  EXPECT_EQ(StrCapitalizeWords("", false), "");
}

TEST(KLibStringCaseConversion, ConvertCaseByMode) {
  EXPECT_EQ(StrConvertCase("jean DUPONT", 0), "jean DUPONT");
  EXPECT_EQ(StrConvertCase("jean dupont", 1), "JEAN DUPONT");
  EXPECT_EQ(StrConvertCase("jean DUPONT", 2), "Jean Dupont");
  EXPECT_EQ(StrConvertCase("jean", 3), "");
  EXPECT_EQ(StrConvertCase("jean", -1), "");
}

TEST(KLibStringCaseHelpers, ReplacesEveryByte) {
  std::string text = "l'abbé d'ici'";
  ReplaceAllOccurences(text, '\'', '_');
  EXPECT_EQ(text, "l_abbé d_ici_");
  ReplaceAllOccurences(text, 'z', 'y');
  EXPECT_EQ(text, "l_abbé d_ici_");
  std::string empty;
  ReplaceAllOccurences(empty, 'a', 'b');
  EXPECT_EQ(empty, "");
}

TEST(KLibStringCaseHelpers, HasExtensionIgnoresCase) {
  struct Case {
    std::string path;
    std::string extension;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"photo.JPG", "jpg", true},
      {"/home/marie/photo.jpg", "JPG", true},
      {"C:\\Archives\\acte.Pdf", "pdf", true},
      {"plan.éps", "ÉPS", true},
      {"archive.tar.gz", "gz", true},
      {"archive.tar.gz", "tar", false},
      {"photojpg", "jpg", false},  // the extension must follow a "."
      {"jpg", "jpg", false},
      {"photo.jpg", "", false},
      {"", "jpg", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KLib::HasExtension(c.path, c.extension), c.expected) << c.path << " / " << c.extension;
}

TEST(KLibStringEncodingConversion, ConvertsBetweenCharacterSets) {
  EXPECT_EQ(StrConvertEncoding("\xE9t\xE9", "UTF-8", "CP1252"), "été");
  EXPECT_EQ(StrConvertEncoding("été", "windows-1252", "UTF-8"), "\xE9t\xE9");
  EXPECT_EQ(StrConvertEncoding("\xE9t\xE9", "UTF-8", "NO-SUCH-CHARSET"), "");
  EXPECT_EQ(StrConvertEncoding("\xE9t\xE9", "CP1252", "CP1252"), "\xE9t\xE9");
  EXPECT_EQ(StrConvertEncoding("\xE9t\xE9", "", "CP1252"), "\xE9t\xE9");
  EXPECT_EQ(StrConvertEncoding("", "UTF-8", "CP1252"), "");
  // Bytes the converter rejects become "?" one by one (Ж has two bytes and no CP1252 form).
  EXPECT_EQ(StrConvertEncoding("aЖb", "CP1252", "UTF-8"), "a??b");
  // A character cut off by the end ends the result; the text ends at its first NUL byte.
  EXPECT_EQ(StrConvertEncoding("ab\xC3", "CP1252", "UTF-8"), "ab");
  EXPECT_EQ(StrConvertEncoding(std::string("\xE9\0\xE9", 3), "UTF-8", "CP1252"), "é");
}

TEST(KLibStringEncodingConversion, LongerTargetIsNeverCut) {
  // Each € takes one byte of Windows-1252 and three of UTF-8.
  const std::string euros(50, '\x80');
  std::string expected;
  for (int i = 0; i < 50; ++i) expected += "€";
  EXPECT_EQ(StrConvertEncoding(euros, "UTF-8", "CP1252"), expected);
}

TEST(KLibStringEncodingConversion, BufferConversionKeepsToCapacity) {
  const std::string input = "été";  // five bytes of UTF-8, three of Windows-1252
  char output[8] = {};
  EXPECT_EQ(ConvertBufferEncoding(input.data(), input.size(), output, 2, "CP1252", "UTF-8"), output);
  EXPECT_EQ(std::string(output), "\xE9t");  // stops when full, writes no terminating byte

  char whole[8] = {};
  EXPECT_EQ(ConvertBufferEncoding(input.data(), input.size(), whole, 6, "CP1252", "UTF-8"), whole);
  EXPECT_EQ(std::string(whole), "\xE9t\xE9");

  char untouched[4] = {'x', 'y', 'z', '\0'};
  EXPECT_EQ(ConvertBufferEncoding(input.data(), input.size(), untouched, 3, "UTF-8", "NO-SUCH-CHARSET"), nullptr);
  EXPECT_EQ(std::string(untouched), "xyz");

  // A rejected byte with no room left ends the conversion.
  const std::string rejected = "ab\xD0\x96";
  char small[4] = {};
  ConvertBufferEncoding(rejected.data(), rejected.size(), small, 3, "CP1252", "UTF-8");
  EXPECT_EQ(std::string(small), "ab?");
}
