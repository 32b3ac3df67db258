#include "session/KLibStringURL.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

TEST(KLibStringURLEncoding, PercentEncodesEveryByteButLettersAndDigits) {
  EXPECT_EQ(UrlEncode("a b-c.é"), "a%20b%2Dc%2E%C3%A9");
  EXPECT_EQ(UrlEncode(""), "");
  EXPECT_EQ(UrlEncode("AZaz09_~"), "AZaz09%5F%7E");
  EXPECT_EQ(UrlEncode(std::string("\0\xFF", 2)), "%00%FF");
}

TEST(KLibStringURLEncoding, DecodesEscapes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a%20b%c3%a9", "a bé"},
      {"a+b", "a+b"},
      {"100%", "100%"},
      {"%2x", "%2x"},
      {"%4", "%4"},
      {"%41", "A"},
      {"x%41", "xA"},
      {"%", "%"},
      {"", ""},
      {"%%41", "%A"},
      {"%00z", std::string("\0z", 2)},
      {"%C3%A9t%C3%A9", "été"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlDecode(c.text), c.expected) << c.text;

  // Decoding undoes encoding for any bytes.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(UrlDecode(UrlEncode(all)), all);
}

TEST(KLibStringURLEncoding, EncodesSixteenPathCharacters) {
  EXPECT_EQ(UrlEncodePath("/Users/x/My File#1+2.jpg"), "/Users/x/My%20File%231%2b2.jpg");
  EXPECT_EQ(UrlEncodePath("100%"), "100%25");
  EXPECT_EQ(UrlEncodePath("é"), "é");
  EXPECT_EQ(UrlEncodePath(" *<>#%\"{}|\\^[]`+"),
            "%20%2a%3c%3e%23%25%22%7b%7d%7c%5c%5e%5b%5d%60%2b");
  EXPECT_EQ(UrlEncodePath("C:/a-b/c.d?e=f&g\t"), "C:/a-b/c.d?e=f&g\t");
}

TEST(KLibStringURLEncoding, RecognisesUrlCharacters) {
  for (const char c : std::string("09azAZ-_.~%")) EXPECT_TRUE(IsUrlCharacter(c)) << c;
  for (const char c : std::string(" /+?&=#\"'\xC3")) EXPECT_FALSE(IsUrlCharacter(c)) << c;
  EXPECT_FALSE(IsUrlCharacter('\0'));
}

TEST(KLibStringURLFileNames, MakesTextsSafeAsFileNames) {
  EXPECT_EQ(StrReplaceReservedFileNameChars("a/b\\c:d*e?f\"g<h>i|j k'l"), "a_b_c_d_e_f_g_h_i_j k'l");
  EXPECT_EQ(StrSanitizeFileName("AC/DC: l’été & co", false), "AC_DC_ l_été _ co");
  EXPECT_EQ(StrSanitizeFileName("AC/DC: l’été & co", true), "AC_DC__l_été___co");
  EXPECT_EQ(StrSanitizeFileName("`d'Artagnan`", false), "_d_Artagnan_");
  EXPECT_EQ(StrSanitizeFileName("", true), "");
}

TEST(KLibStringURLFileNames, MakesFileNameKeys) {
  EXPECT_EQ(StrFileNameKey("/a/b/Élise Dupont.jpg", false), "Élise Dupont");
  EXPECT_EQ(StrFileNameKey("/a/b/Élise Dupont.jpg", true), "ELISE_DUPONT");
  EXPECT_EQ(StrFileNameKey("C:\\x\\ photo.large.png ", false), "photo.large");
  EXPECT_EQ(StrFileNameKey("acte-1 (copie).pdf", true), "ACTE_1__COPIE_");
  EXPECT_EQ(StrFileNameKey("", true), "");
}

TEST(KLibStringURLFiles, WritesWholeTextFiles) {
  char pattern[] = "/tmp/kelvora-url-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string path = folder + "/notes.txt";

  const std::string text = "Première ligne\nseconde ligne\n";
  EXPECT_TRUE(WriteTextFile(path, text));
  EXPECT_TRUE(WriteTextFile(path, "court"));  // an existing file is emptied first
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "court");

  EXPECT_FALSE(WriteTextFile(folder + "/absent/notes.txt", text));
  std::remove(path.c_str());
  rmdir(folder.c_str());
}
