#include "session/KLibStringFormat.h"

#include "session/KLibLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using StringFormatPieces = std::vector<std::string>;

// Captures what the text utilities log under their category while a test runs.
class KLibStringFormatLogCapture {
 public:
  KLibStringFormatLogCapture() : file_(std::tmpfile()) { SetLogCategoryFile("KV_string_utils", file_); }
  ~KLibStringFormatLogCapture() {
    RemoveLogCategoryFile("KV_string_utils");
    if (file_ != nullptr) std::fclose(file_);
  }
  std::string Text() {
    std::string text;
    if (file_ == nullptr) return text;
    std::fflush(file_);
    std::rewind(file_);
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  FILE* file_;
};

TEST(KLibStringFormatFormat, FormatsWithoutLengthLimit) {
  EXPECT_EQ(StringWithFormat("%s-%d", "Élise", 42), "Élise-42");
  EXPECT_EQ(StringWithFormat(std::string("%s-%d"), "Élise", 42), "Élise-42");
  EXPECT_EQ(StringWithFormat("%s", ""), "");
  EXPECT_EQ(StringWithFormat("%05.1f|%x|%%", 3.14159, 255), "003.1|ff|%");

  const std::string big(10000, 'a');
  const std::string formatted = StringWithFormat("<%s>", big.c_str());
  EXPECT_EQ(formatted.size(), 10002u);
  EXPECT_EQ(formatted, "<" + big + ">");
  EXPECT_EQ(StringWithFormat("%10000d", 7).size(), 10000u);
}

TEST(KLibStringFormatSplit, SplitsAtDelimiterCharacters) {
  struct Case {
    std::string text;
    std::string delimiters;
    StringFormatPieces expected;
  };
  const std::vector<Case> cases = {
      {"  Jean  Pierre ", " ", {"Jean", "Pierre"}},
      {"", " ", {}},
      {",,", ",", {}},
      {"a,b;;c", ",;", {"a", "b", "c"}},
      {"Saint-Étienne–Loire", "–", {"Saint-Étienne", "Loire"}},  // en dash as delimiter
      {"é", "è", {"é"}},
      {"abc", "", {"abc"}},
      {"a b\xFF", " ", {}},  // not countable as characters: no piece
  };
  for (const Case& c : cases) {
    StringFormatPieces pieces = {"stale"};
    SplitStringToVectorUTF8(pieces, c.text, c.delimiters);
    EXPECT_EQ(pieces, c.expected) << "text " << c.text;
  }
}

TEST(KLibStringFormatSplit, KeepsDelimitersAsPieces) {
  struct Case {
    std::string text;
    std::string delimiters;
    StringFormatPieces expected;
  };
  const std::vector<Case> cases = {
      {"jean-pierre d'almeida", " '-)", {"jean", "-", "pierre", " ", "d", "'", "almeida"}},
      {"a  b", " ", {"a", " ", " ", "b"}},
      {"-a", "-", {"-", "a"}},
      {"a-", "-", {"a", "-"}},
      {"x", "-", {"x"}},
      {"-", "-", {"-"}},
      {"", "-", {}},
      {"Éloïse–Zoé", "–", {"Éloïse", "–", "Zoé"}},
  };
  for (const Case& c : cases) {
    StringFormatPieces pieces = {"stale"};
    SplitStringToVectorWithDelimiters(pieces, c.text, c.delimiters);
    EXPECT_EQ(pieces, c.expected) << "text " << c.text;
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, c.text);
  }
}

TEST(KLibStringFormatSplit, LogsInvalidTextAndStillSplitsIt) {
  KLibStringFormatLogCapture capture;
  const std::string text = "ab \xED\xA0\x80 cd";
  StringFormatPieces pieces;
  SplitStringToVectorWithDelimiters(pieces, text, " ");
  EXPECT_EQ(pieces, (StringFormatPieces{"ab", " ", "\xED\xA0\x80", " ", "cd"}));
  EXPECT_NE(capture.Text().find("chaîne non valide : " + text), std::string::npos);

  SplitStringToVectorWithDelimiters(pieces, "ab\x80", " ");
  EXPECT_TRUE(pieces.empty());
}

TEST(KLibStringFormatSplit, CutsWordsAfterApostrophes) {
  EXPECT_EQ(SplitAfterFirstApostrophe("d'aujourd'hui"), std::make_pair(std::string("d'"), std::string("aujourd'hui")));
  EXPECT_EQ(SplitAfterFirstApostrophe("abbé"), std::make_pair(std::string("abbé"), std::string()));
  EXPECT_EQ(SplitAfterFirstApostrophe("l'"), std::make_pair(std::string("l'"), std::string()));

  StringFormatPieces pieces;
  SplitWordsAtApostrophes(pieces, "l'abbé d'aujourd'hui", " ");
  EXPECT_EQ(pieces, (StringFormatPieces{"l'", "abbé", "d'", "aujourd'", "hui"}));
  SplitWordsAtApostrophes(pieces, "Jean  Pierre", " ");
  EXPECT_EQ(pieces, (StringFormatPieces{"Jean", "Pierre"}));
  SplitWordsAtApostrophes(pieces, "'' a", " ");
  EXPECT_EQ(pieces, (StringFormatPieces{"'", "'", "a"}));
}

TEST(KLibStringFormatLines, SplitsLines) {
  struct Case {
    std::string text;
    StringFormatPieces expected;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\rc\xE2\x80\xA8" "d\n", {"a", "b", "c", "d"}},
      {"\n", {""}},
      {"", {}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\n", {"a", ""}},
      {"no break", {"no break"}},
  };
  for (const Case& c : cases) {
    StringFormatPieces lines = {"stale"};
    SplitLines(lines, c.text);
    EXPECT_EQ(lines, c.expected) << "text " << c.text;
  }
}

TEST(KLibStringFormatLines, TakesFirstLineWithItsBreak) {
  struct Case {
    std::string text;
    std::string line;
    std::string rest;
  };
  const std::vector<Case> cases = {
      {"ab\r\ncd", "ab\r\n", "cd"},
      {"ab\rcd", "ab\r", "cd"},
      {"ab\ncd\n", "ab\n", "cd\n"},
      {"ab\n\rcd", "ab\n", "\rcd"},
      {"abc", "abc", ""},
      {"", "", ""},
      {"\r", "\r", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TakeFirstLine(text), c.line) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(KLibStringFormatLines, TrimsAndJoinsLines) {
  EXPECT_EQ(TrimTrailingLineBreaks("abc\r\n\n\r"), "abc");
  EXPECT_EQ(TrimTrailingLineBreaks("\r\n\n"), "");
  EXPECT_EQ(TrimTrailingLineBreaks("a\nb "), "a\nb ");

  EXPECT_EQ(JoinLinesWithSpaces("Paris\r\n\r\n 12e arrondissement\n"), "Paris  12e arrondissement");
  EXPECT_EQ(JoinLinesWithSpaces("a\rb\nc"), "a b c");
  EXPECT_EQ(JoinLinesWithSpaces("\n\r\n"), "");

  EXPECT_EQ(FirstLineOfText("  Registre paroissial\r\nfolio 3 "), "Registre paroissial");
  EXPECT_EQ(FirstLineOfText("\r\n\tÉglise Saint-Éloi\rfolio"), "Église Saint-Éloi");
  EXPECT_EQ(FirstLineOfText("Une ligne "), "Une ligne");
  EXPECT_EQ(FirstLineOfText(" \r\n "), "");
}

TEST(KLibStringFormatJoin, JoinsWithSeparator) {
  EXPECT_EQ(JoinStrings({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(JoinStrings({"seul"}, ", "), "seul");
  EXPECT_EQ(JoinStrings({}, ", "), "");
  EXPECT_EQ(JoinStrings({"", ""}, "|"), "|");
}

TEST(KLibStringFormatDecimal, NormalizesNumbers) {
  struct Case {
    std::string text;
    bool ok;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"1 234,50", true, "1234.50"},
      {"12 kg", false, ""},
      {"", true, ""},
      {"1.234,5", true, "1.234.5"},
      {"-3", false, ""},
      {"  ", true, ""},
  };
  for (const Case& c : cases) {
    std::string output = "stale";
    EXPECT_EQ(NormalizeDecimalText(c.text, output), c.ok) << c.text;
    EXPECT_EQ(output, c.output) << c.text;
  }
  std::string same = "3,5";
  EXPECT_TRUE(NormalizeDecimalText(same, same));
  EXPECT_EQ(same, "3.5");
}

TEST(KLibStringFormatQuotes, RemovesQuoteLikeBytes) {
  EXPECT_EQ(RemoveQuoteCharacters("a\"b\\c'd^e`f~g\x7Fh"), "abcdefgh");
  EXPECT_EQ(RemoveQuoteCharacters("l’été «x»"), "l’été «x»");  // non-ASCII bytes stay
  EXPECT_EQ(RemoveQuoteCharacters(""), "");
}

TEST(KLibStringFormatReplace, ReplacesEveryOccurrenceOnce) {
  struct Case {
    std::string text;
    std::string searched;
    std::string replacement;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a-b-c", "-", "--", "a--b--c"},  // the replacement is not searched again
      {"aaa", "a", "ba", "bababa"},
      {"aaaa", "aa", "a", "aa"},
      {"l'eau", "'", "''", "l''eau"},
      {"abc", "", "x", "abc"},
      {"abc", "b", "", "ac"},
      {"", "a", "b", ""},
      {"été", "é", "e", "ete"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceAllOccurences(text, c.searched, c.replacement);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(KLibStringFormatTrim, TrimsBothEnds) {
  std::string text = " \t\r\n Élise \v\f";
  Trim(text);
  EXPECT_EQ(text, "Élise");
  text = "\xC2\xA0" "a ";  // a no-break space is not white space
  Trim(text);
  EXPECT_EQ(text, "\xC2\xA0" "a");
  text = " \n ";
  Trim(text);
  EXPECT_EQ(text, "");
}
