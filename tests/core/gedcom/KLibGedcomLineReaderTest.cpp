// The GEDCOM line reader: character sets, ends of line, byte-order marks, buffer growth and
// the reading primitives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibGedcomParserTestSupport.h"
#include "gedcom/KLibGedcomLineReader.h"
#include "gedcom/KLibGedcomParser.h"
#include "session/KLibStringEncoding.h"
#include "session/KLibStringUTF8.h"

struct KLibGedcomCharsetCase {
  const char* name;
  std::string charValue;
  std::string e, u, o;  // the bytes of ë, ü and ô in the set
  std::string expectedEncoding;
  std::string expectE, expectU, expectO;
  int unicode;  // 0 single-byte, 1 UTF-8, 2 UTF-16LE, 3 UTF-16BE
};

class KLibGedcomLineReaderTest : public ::testing::Test {
 protected:
  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;

  // Opens the file for reading lines directly (mark and end of line detected, mark skipped).
  static void Open(KLibGedcomParser& parser) {
    ASSERT_TRUE(KLibGedcomTestOpenInput(parser));
    parser.StartParsing();
  }
  static std::vector<std::string> AllLines(KLibGedcomParser& parser) {
    std::vector<std::string> lines;
    while (parser.ReadLine()) lines.push_back(parser.GetLine());
    return lines;
  }
  // Reads every line of the parse pass (after the pre-parse) as UTF-8.
  static std::vector<std::string> ParseLines(KLibGedcomParser& parser) {
    std::vector<std::string> lines;
    parser.StartParsing();
    while (parser.ReadLine()) lines.push_back(parser.GetLine());
    return lines;
  }
};

TEST_F(KLibGedcomLineReaderTest, EveryCharsetWithEveryEndOfLineAndMark) {
  const std::vector<KLibGedcomCharsetCase> cases = {
      {"ANSI", "ANSI", "\xEB", "\xFC", "\xF4", "CP1252", "ë", "ü", "ô", 0},
      {"IBM WINDOWS", "IBM WINDOWS", "\xEB", "\xFC", "\xF4", "CP1252", "ë", "ü", "ô", 0},
      {"MACINTOSH", "MACINTOSH", "\x91", "\x9F", "\x99", "MACINTOSH", "ë", "ü", "ô", 0},
      {"IBMPC", "IBMPC", "\x89", "\x81", "\x93", "CP437", "ë", "ü", "ô", 0},
      {"ANSEL", "ANSEL", "\xE8" "e", "\xE8" "u", "\xE3" "o", "ANSEL", "ë", "ü", "ô", 0},
      {"ASCII", "ASCII", "\xEB", "\xFC", "\xF4", "ASCII", "?", "?", "?", 0},
      {"UTF-8", "UTF-8", "ë", "ü", "ô", "UTF-8", "ë", "ü", "ô", 1},
      {"UNICODE", "UNICODE", "ë", "ü", "ô", "UTF-8", "ë", "ü", "ô", 1},
      {"UTF-16LE", "UTF-16LE", "ë", "ü", "ô", "UTF-16LE", "ë", "ü", "ô", 2},
      {"UTF-16BE", "UTF-16BE", "ë", "ü", "ô", "UTF-16BE", "ë", "ü", "ô", 3},
  };
  const std::vector<std::pair<std::string, int>> eols = {{"\r", 1}, {"\n", 2}, {"\r\n", 3}};
  for (const auto& c : cases) {
    const std::vector<std::string> source = {"0 HEAD",
                                             "1 SOUR Test",
                                             "1 CHAR " + c.charValue,
                                             "0 @I1@ INDI",
                                             "1 NAME Zo" + c.e + " /M" + c.u + "ller/",
                                             "1 BIRT",
                                             "2 PLAC Rh" + c.o + "ne",
                                             "0 TRLR"};
    std::vector<std::string> expected = source;
    expected[4] = "1 NAME Zo" + c.expectE + " /M" + c.expectU + "ller/";
    expected[6] = "2 PLAC Rh" + c.expectO + "ne";
    for (const auto& eol : eols) {
      for (bool withMark : {false, true}) {
        if (withMark && c.unicode == 0) continue;
        SCOPED_TRACE(std::string(c.name) + " eol " + std::to_string(eol.second) + (withMark ? " mark" : ""));
        std::string bytes = KLibGedcomTestLines(source, eol.first);
        std::string mark;
        if (c.unicode == 1) mark = "\xEF\xBB\xBF";
        if (c.unicode == 2) {
          bytes = KLibGedcomTestUtf16(bytes, false);
          mark = "\xFF\xFE";
        }
        if (c.unicode == 3) {
          bytes = KLibGedcomTestUtf16(bytes, true);
          mark = "\xFE\xFF";
        }
        const std::string path = mDir.Write("charset.ged", (withMark ? mark : std::string()) + bytes);

        KLibGedcomParser parser(path, nullptr);
        KLibGedcomPreparseResults results;
        parser.SetPreparseResults(&results);
        ASSERT_EQ(KLibGedcomTestPreparse(parser), 0);
        EXPECT_EQ(parser.GetEncoding(), c.expectedEncoding);
        EXPECT_EQ(parser.GetEolKind(), eol.second);
        EXPECT_EQ(parser.GetBomLength(), withMark ? static_cast<int>(mark.size()) : 0);
        EXPECT_EQ(parser.GetUnitWidth(), c.unicode >= 2 ? 2 : 1);
        EXPECT_EQ(results.nbIndividus, 1);
        EXPECT_EQ(ParseLines(parser), expected);

        // The parse pass runs to its end; the person record has no handler and is skipped.
        KLibGedcomParser second(path, nullptr);
        ASSERT_EQ(KLibGedcomTestPreparse(second), 0);
        EXPECT_EQ(KLibGedcomTestParse(second), 0);
        EXPECT_TRUE(second.IsTrailerReached());
        EXPECT_EQ(second.GetFatalError(), 0);
      }
    }
  }
}

TEST_F(KLibGedcomLineReaderTest, MarkDecidesWhateverTheCharLineSays) {
  const std::string path = mDir.Write("bom.ged", "\xEF\xBB\xBF" + KLibGedcomTestLines({"0 HEAD", "1 CHAR ANSEL",
                                                                                       "0 TRLR"}, "\r\n"));
  KLibGedcomParser parser(path, nullptr);
  ASSERT_EQ(KLibGedcomTestPreparse(parser), 0);
  EXPECT_EQ(parser.GetEncoding(), "UTF-8");
  EXPECT_TRUE(mLog.Has("[Ligne 2] : Charset detected ANSEL iconv transcode into UTF-8"));
}

TEST_F(KLibGedcomLineReaderTest, SingleByteSpecials) {
  // CP1252 0x80 is the euro sign; a byte above 127 in an ASCII file becomes "?".
  for (const auto& [charValue, expected] :
       std::vector<std::pair<std::string, std::string>>{{"ANSI", "1 NOTE \xE2\x82\xAC 5"}, {"ASCII", "1 NOTE ? 5"}}) {
    const std::string path =
        mDir.Write("euro.ged", KLibGedcomTestLines({"0 HEAD", "1 CHAR " + charValue, "1 NOTE \x80 5", "0 TRLR"}, "\n"));
    KLibGedcomParser parser(path, nullptr);
    ASSERT_EQ(KLibGedcomTestPreparse(parser), 0);
    const std::vector<std::string> lines = ParseLines(parser);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], expected) << charValue;
  }
}

TEST_F(KLibGedcomLineReaderTest, EndOfLineRulesAndEmptyLines) {
  struct Case {
    std::string bytes;
    int eolKind;
    std::vector<std::string> lines;
    int lineCount;
  };
  const std::vector<Case> cases = {
      // CR LF: a CR without LF and a lone LF stay in the line; an empty line is skipped but
      // counted; the last line without an end of line is read whole.
      {"0 HEAD\r\n1 NOTE abc\rdef\r\n\r\n1 NOTE x\ny\r\n0 TRLR", 3,
       {"0 HEAD", "1 NOTE abc\rdef", "1 NOTE x\ny", "0 TRLR"}, 5},
      // LF: a CR before the LF stays at the end of the line (and a blank-only line is handed out).
      {"0 HEAD\n1 A\r\n  \n\n0 TRLR\n", 2, {"0 HEAD", "1 A\r", "  ", "0 TRLR"}, 5},
      {"0 HEAD\r1 A\r\r0 TRLR\r", 1, {"0 HEAD", "1 A", "0 TRLR"}, 4},
  };
  for (const Case& c : cases) {
    KLibGedcomParser parser(mDir.Write("eol.ged", c.bytes), nullptr);
    Open(parser);
    EXPECT_EQ(parser.GetEolKind(), c.eolKind);
    EXPECT_EQ(AllLines(parser), c.lines);
    EXPECT_EQ(parser.GetLineNumber(), c.lineCount);
    EXPECT_EQ(parser.GetBytesRead(), static_cast<int64_t>(c.bytes.size()));
  }
}

TEST_F(KLibGedcomLineReaderTest, NoEndOfLineInTheFirst300UnitsIsFatal) {
  for (const std::string& bytes : {std::string("0 HEAD 1 CHAR UTF-8 0 TRLR"), std::string(300, 'a') + "\n0 TRLR\n"}) {
    KLibGedcomParser parser(mDir.Write("noeol.ged", bytes), nullptr);
    KLibGedcomPreparseResults results;
    parser.SetPreparseResults(&results);
    EXPECT_EQ(KLibGedcomTestPreparse(parser), 2);
    EXPECT_EQ(parser.GetFatalError(), 10);
    EXPECT_EQ(parser.GetEolKind(), 0);
  }
  EXPECT_EQ(mLog.Count("<fatal error> No EOL delimiter found"), 2);
  // 299 units and then the end of line: found.
  KLibGedcomParser parser(mDir.Write("eol299.ged", std::string(299, 'a') + "\n"), nullptr);
  Open(parser);
  EXPECT_EQ(parser.GetEolKind(), 2);
}

TEST_F(KLibGedcomLineReaderTest, LongLinesGrowTheBuffersGeometrically) {
  const std::string longValue(300 - 7, 'x');  // "1 NOTE " + value = 300 bytes
  const std::string huge(200000, 'y');
  const std::string longTag(1000, 'T');
  const std::string longXref = "@" + std::string(2000, 'I') + "@";
  const std::string path = mDir.Write(
      "long.ged", KLibGedcomTestLines({"1 NOTE " + longValue, "1 NOTE " + huge, "0 " + longXref + " _" + longTag + " v"},
                                      "\n"));
  KLibGedcomParser parser(path, nullptr);
  Open(parser);
  ASSERT_TRUE(parser.ReadLine());
  EXPECT_EQ(parser.GetLine(), "1 NOTE " + longValue);
  EXPECT_TRUE(mLog.Has("[Ligne 0] : Buffer size limit reached. Relloc : 128  => 256"));
  EXPECT_TRUE(mLog.Has("[Ligne 0] : Buffer size limit reached. Relloc : 256  => 512"));
  EXPECT_EQ(mLog.Count("Buffer size limit reached"), 2);
  ASSERT_TRUE(parser.ReadLine());
  EXPECT_TRUE(parser.GetLine() == "1 NOTE " + huge) << parser.GetLine().size();
  // Doubling: about log2(200000 / 512) more growths, never one per 128 bytes.
  EXPECT_LE(mLog.Count("Buffer size limit reached"), 12);
  EXPECT_GE(parser.GetBufferSize(), huge.size());
  ASSERT_TRUE(parser.ReadLine());
  EXPECT_EQ(parser.ReadLevel(), 0);
  EXPECT_TRUE(parser.SkipSpaces());
  EXPECT_TRUE(parser.ReadXref());
  EXPECT_EQ(parser.GetXref(), longXref);
  parser.SkipSpaces();
  parser.ReadTag();
  EXPECT_EQ(parser.GetTag(), "_" + longTag);
  parser.SkipSpaces();
  EXPECT_EQ(parser.RestOfLine(), "v");
}

TEST_F(KLibGedcomLineReaderTest, LongLinesInEveryConvertedSet) {
  // Conversion never cuts a line: euro signs (3 bytes each in UTF-8) and UTF-16.
  const std::string euros(1000, '\x80');
  KLibGedcomParser parser(mDir.Write("euros.ged", "1 NOTE " + euros + "\n"), nullptr);
  Open(parser);
  parser.SetEncoding("CP1252");
  ASSERT_TRUE(parser.ReadLine());
  std::string expected = "1 NOTE ";
  for (int i = 0; i < 1000; ++i) expected += "\xE2\x82\xAC";
  EXPECT_TRUE(parser.GetLine() == expected) << parser.GetLine().size();

  const std::string text = "1 NOTE " + std::string(5000, 'z') + "é";
  KLibGedcomParser utf16(
      mDir.Write("u16.ged", "\xFE\xFF" + KLibGedcomTestUtf16("0 HEAD\r\n" + text + "\r\n0 TRLR\r\n", true)), nullptr);
  Open(utf16);
  ASSERT_TRUE(utf16.ReadLine());
  EXPECT_EQ(utf16.GetLine(), "0 HEAD");
  ASSERT_TRUE(utf16.ReadLine());
  EXPECT_TRUE(utf16.GetLine() == text) << utf16.GetLine().size();
  ASSERT_TRUE(utf16.ReadLine());
  EXPECT_EQ(utf16.GetLine(), "0 TRLR");
}

TEST_F(KLibGedcomLineReaderTest, ConverterThatCannotBeOpenedNeverGivesThePreviousLine) {
  KLibGedcomParser parser(mDir.Write("conv.ged", KLibGedcomTestLines({"0 HEAD", "1 NOTE second", "0 TRLR"}, "\n")),
                          nullptr);
  Open(parser);
  ASSERT_TRUE(parser.ReadLine());
  EXPECT_EQ(parser.GetLine(), "0 HEAD");
  parser.SetEncoding("NO-SUCH-CHARSET-X");
  ASSERT_TRUE(parser.ReadLine());
  EXPECT_EQ(parser.GetLine(), "");
  EXPECT_EQ(parser.GetFatalError(), 10);
  EXPECT_TRUE(mLog.Has("[Ligne 2] : <fatal error> Cannot open the character set converter from NO-SUCH-CHARSET-X to UTF-8"));
  // The parse pass stops at such a line.
  EXPECT_EQ(parser.ParseStep(), 2);
  EXPECT_EQ(mLog.Count("Cannot open the character set converter"), 1);
}

TEST_F(KLibGedcomLineReaderTest, LevelsXrefsAndTags) {
  struct Case {
    std::string line;
    int level;
    bool xref;
    std::string xrefText;
  };
  const std::vector<Case> cases = {
      {"0 @I1@ INDI", 0, true, "@I1@"}, {"01 @@I1@ X", 1, false, ""}, {"0 HEAD", 0, false, ""},
      {"0 @ INDI", 0, true, "@"},       {"0001 X", -1, false, ""},     {"   ", -1, false, ""},
      {"999 @@", 999, false, ""},       {"x 1", -1, false, ""},
  };
  for (const Case& c : cases) {
    KLibGedcomParser parser(mDir.Write("lvl.ged", c.line + "\n"), nullptr);
    Open(parser);
    ASSERT_TRUE(parser.ReadLine()) << c.line;
    EXPECT_EQ(parser.ReadLevel(), c.level) << c.line;
    parser.SkipSpaces();
    EXPECT_EQ(parser.ReadXref(), c.xref) << c.line;
    EXPECT_EQ(parser.GetXref(), c.xrefText) << c.line;
  }
}

TEST_F(KLibGedcomLineReaderTest, ReadValueWithContinuations) {
  struct Case {
    std::vector<std::string> lines;
    bool spaceForCont;
    std::string value;
    std::string handedBack;  // the next line the reader gives, "" for none
  };
  const std::vector<Case> cases = {
      {{"1 NOTE Hello", "2 CONC  world", "2 CONT second", "1 SEX M"}, false, "Hello world\r\nsecond", "1 SEX M"},
      {{"1 NOTE Hello", "2 CONC  world", "2 CONT second", "1 SEX M"}, true, "Hello world second", "1 SEX M"},
      {{"1 NOTE", "2 CONT x", "0 TRLR"}, false, "x", "0 TRLR"},
      {{"1 NOTE a", "1 CONC x"}, false, "a", "1 CONC x"},
      {{"1 NOTE a@@b @@@ c@", "2 CONT @@@@"}, false, "a@b @@ c@\r\n@@", ""},
            // Lines without a level, or deeper than the next level, continue the value (the digits
      // of their level are lost).
      {{"1 NOTE a", "continued", "2 CONC b", "0005 c", "3 DEEP d", "2 e"}, false, "acontinuedb c DEEP d", "2 e"},
      {{"1 NOTE a", "2 CONC b"}, false, "ab", ""},
      {{"1 NOTE a", "2 CONC b", "2 DATE 1900"}, false, "ab", "2 DATE 1900"},
  };
  for (const Case& c : cases) {
    KLibGedcomParser parser(mDir.Write("value.ged", KLibGedcomTestLines(c.lines, "\n")), nullptr);
    Open(parser);
    ASSERT_TRUE(parser.ReadLine());
    const int level = parser.ReadLevel();
    parser.SkipSpaces();
    parser.ReadTag();
    parser.SkipSpaces();
    EXPECT_EQ(parser.ReadValue(level, c.spaceForCont), c.value) << c.lines[0];
    EXPECT_EQ(parser.GetLevel(), level);
    if (c.handedBack.empty()) {
      EXPECT_FALSE(parser.ReadLine()) << "a line read by the value came back";
    } else {
      ASSERT_TRUE(parser.ReadLine());
      EXPECT_EQ(parser.GetLine(), c.handedBack);
      EXPECT_EQ(parser.ReadLevel(), c.handedBack[0] - '0');
    }
  }
}

TEST_F(KLibGedcomLineReaderTest, YesNoValues) {
  for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{
           {"yes", true}, {"y", true}, {"Y", true}, {"N", false}, {"NO", false}, {"", false}, {"yesno", false}}) {
    KLibGedcomParser parser(mDir.Write("yn.ged", "1 _PRIV " + value + "\n"), nullptr);
    Open(parser);
    ASSERT_TRUE(parser.ReadLine());
    parser.ReadLevel();
    parser.SkipSpaces();
    parser.ReadTag();
    parser.SkipSpaces();
    EXPECT_EQ(parser.ReadYesNo(), expected) << value;
  }
}

TEST_F(KLibGedcomLineReaderTest, CharValuesTable) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"ANSI", "CP1252"},  {"IBM WINDOWS", "CP1252"}, {"MACINTOSH", "MACINTOSH"}, {"IBMPC", "CP437"},
      {"UNICODE", "UTF-8"}, {"ASCII", "ASCII"},       {"ANSEL", "ANSEL"},         {"UTF-8", "UTF-8"},
      {"UTF-16LE", "UTF-16LE"}, {"UTF-16BE", "UTF-16BE"}, {"ansel", ""},          {"MacRoman", ""}, {"", ""}};
  for (const auto& [value, encoding] : table) EXPECT_EQ(KLibGedcomParser::EncodingForCharValue(value), encoding) << value;
}

TEST_F(KLibGedcomLineReaderTest, SharedCharsetFixturesReadThroughBothPasses) {
  // The importer's character-set fixtures (every set, every line ending; UTF-16 without mark).
  const std::string dir = std::string(KELVORA_TEST_SOURCE_DIR) + "/tests/core/gedcom/fixtures/";
  const std::vector<std::pair<std::string, std::string>> sets = {
      {"ansel", "ANSEL"},         {"ansi", "CP1252"},       {"ascii", "ASCII"},       {"ibmpc", "CP437"},
      {"macintosh", "MACINTOSH"}, {"utf16be", "UTF-16BE"}, {"utf16le", "UTF-16LE"}, {"utf8", "UTF-8"},
      {"utf8bom", "UTF-8"}};
  const std::vector<std::pair<std::string, int>> eols = {{"cr", 1}, {"lf", 2}, {"crlf", 3}};
  for (const auto& [set, encoding] : sets) {
    for (const auto& [eol, eolKind] : eols) {
      const std::string path = dir + "charset-" + set + "-" + eol + ".ged";
      SCOPED_TRACE(path);
      KLibGedcomParser parser(path, nullptr);
      KLibGedcomPreparseResults results;
      parser.SetPreparseResults(&results);
      ASSERT_EQ(KLibGedcomTestPreparse(parser), 0);
      EXPECT_EQ(parser.GetEncoding(), encoding);
      EXPECT_EQ(parser.GetEolKind(), eolKind);
      EXPECT_EQ(results.nbIndividus, 4);
      const std::vector<std::string> lines = ParseLines(parser);
      const std::string name = set == "ascii" ? "1 NAME Francois /Lefevre/" : "1 NAME François /Lefèvre/";
      EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end());
      EXPECT_EQ(lines.back(), "0 TRLR");
    }
  }
}

TEST_F(KLibGedcomLineReaderTest, Utf8LinesReadAsTheConverterGivesThem) {
  // Well-formed lines come back as they are; every ill-formed one as the converter answers it
  // (its bad bytes replaced), whichever way the reader takes.
  const std::vector<std::string> bodies = {
      "Zoë Ødegård 美 \xF0\x9F\x98\x80",  // up to four-byte characters
      "\xC0\xAF overlong",
      "\xED\xA0\x80 surrogate",
      "\xE0\x80\xAF overlong three",
      "\x80 lone continuation",
      "cut \xE2\x82",
      "\xF4\x90\x80\x80 beyond U+10FFFF",  // whatever the converter makes of it
  };
  std::vector<std::string> lines = {"0 HEAD"};
  for (const std::string& body : bodies) lines.push_back("1 NOTE " + body);
  lines.push_back("0 TRLR");
  KLibGedcomParser parser(mDir.Write("utf8.ged", KLibGedcomTestLines(lines, "\n")), nullptr);
  Open(parser);
  parser.SetEncoding("UTF-8");
  const std::vector<std::string> read = AllLines(parser);
  ASSERT_EQ(read.size(), lines.size());
  EXPECT_EQ(read[1], lines[1]);
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::vector<char> converted(4 * lines[i].size() + 5, '\0');
    ASSERT_NE(ConvertBufferEncoding(lines[i].data(), lines[i].size(), converted.data(), converted.size() - 1, "UTF-8",
                                    "UTF-8"),
              nullptr);
    EXPECT_EQ(read[i], std::string(converted.data())) << i;
    if (i > 1 && i + 2 < lines.size()) {
      EXPECT_NE(read[i], lines[i]) << i;
      EXPECT_TRUE(IsValidUTF8(read[i])) << i;
    }
  }
  EXPECT_EQ(parser.GetFatalError(), 0);
}

// The reader without a parser: its messages go to its own sink (none: they are dropped), and an
// input it cannot read leaves it unreadable.
TEST_F(KLibGedcomLineReaderTest, ReaderOnItsOwnReportsThroughItsSink) {
  std::vector<std::string> messages;
  const KLibGedcomLineReader::MessageSink sink = [&messages](const std::string& message) {
    messages.push_back(message);
  };
  const std::string noEol = mDir.Write("noeol.ged", "0 HEAD 1 CHAR UTF-8 0 TRLR");
  for (const bool withSink : {true, false}) {
    SCOPED_TRACE(withSink);
    messages.clear();
    KLibGedcomLineReader reader(withSink ? sink : nullptr);
    ASSERT_TRUE(reader.Open(noEol));
    reader.DetectByteOrderMark();
    reader.DetectEndOfLine();
    EXPECT_EQ(reader.GetEolKind(), KLibGedcomLineReader::kEolNone);
    EXPECT_TRUE(reader.IsUnreadable());
    EXPECT_EQ(messages, withSink ? std::vector<std::string>{"<fatal error> No EOL delimiter found"}
                                 : std::vector<std::string>{});
  }

  messages.clear();
  KLibGedcomLineReader reader(sink);
  ASSERT_TRUE(reader.Open(mDir.Write("conv.ged", "0 HEAD\n1 NOTE x\n")));
  reader.DetectByteOrderMark();
  reader.DetectEndOfLine();
  EXPECT_FALSE(reader.IsUnreadable());
  reader.SetEncoding("NO-SUCH-CHARSET-X");
  for (int line = 1; line <= 2; ++line) {
    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(reader.GetLine(), "");
  }
  EXPECT_TRUE(reader.HasFailedConverter());
  EXPECT_TRUE(reader.IsUnreadable());
  // Said once, at the first line that could not be converted.
  EXPECT_EQ(messages, std::vector<std::string>{"[Ligne 1] : <fatal error> Cannot open the character set converter "
                                               "from NO-SUCH-CHARSET-X to UTF-8"});
  // Nothing went to the parser's log category.
  EXPECT_EQ(mLog.Text(), "");
}

TEST_F(KLibGedcomLineReaderTest, PeekUnreadAndRestart) {
  const std::string bytes = KLibGedcomTestLines({"0 HEAD", "1 SOUR x", "0 TRLR"}, "\n");
  KLibGedcomLineReader reader;
  ASSERT_TRUE(reader.Open(mDir.Write("peek.ged", "\xEF\xBB\xBF" + bytes)));
  reader.DetectByteOrderMark();
  reader.DetectEndOfLine();
  reader.MeasureFileSize();
  EXPECT_EQ(reader.GetFileSize(), static_cast<int64_t>(bytes.size() + 3));
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    reader.SkipByteOrderMark();
    EXPECT_EQ(reader.GetBytesRead(), 3);
    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(reader.GetLine(), "0 HEAD");
    EXPECT_EQ(reader.GetLineNumber(), 1);
    EXPECT_EQ(reader.ReadLevel(), 0);
    // The level of the next line; the current line keeps its own and the next one comes back.
    EXPECT_EQ(reader.PeekNextLevel(), 1);
    EXPECT_EQ(reader.GetLevel(), 0);
    if (pass == 1) {
      // Another pass forgets the line handed back.
      reader.SetTrailerReached(true);
      reader.Restart();
      EXPECT_FALSE(reader.IsTrailerReached());
      EXPECT_EQ(reader.GetBytesRead(), 0);
      EXPECT_EQ(reader.GetLineNumber(), 0);
      EXPECT_EQ(reader.GetLine(), "");
    }
  }
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_EQ(reader.GetLine(), "1 SOUR x");
  EXPECT_EQ(reader.GetLineNumber(), 2);
  // A line handed back is read again from its start.
  reader.ReadLevel();
  reader.SkipSpaces();
  reader.ReadTag();
  EXPECT_EQ(reader.GetTag(), "SOUR");
  reader.UnreadLine();
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_EQ(reader.ReadLevel(), 1);
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_EQ(reader.GetLine(), "0 TRLR");
  // After the last line there is no level to peek at, and nothing comes back.
  EXPECT_EQ(reader.PeekNextLevel(), -1);
  EXPECT_FALSE(reader.ReadLine());
  EXPECT_EQ(reader.GetBytesRead(), static_cast<int64_t>(bytes.size() + 3));
}
