// The character-set fixtures of the importer's tests (written by
// tools/make-gedcom-charset-fixtures): every file, in every declared character set and with
// every line ending, decodes through the core's converters (iconv, the ANSEL table) to the same
// family text, the ASCII files to that text without accents.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "session/KLibAnsel.h"
#include "session/KLibStringEncoding.h"

static const char* const kCharsetFixtureFamily[] = {
    "0 HEAD",
    "1 SOUR FIXTURES",
    "2 NAME Jeu d'essai des jeux de caractères",
    "1 GEDC",
    "2 VERS 5.5.1",
    "2 FORM LINEAGE-LINKED",
    "1 CHAR ",
    "0 @I1@ INDI",
    "1 NAME François /Lefèvre/",
    "1 SEX M",
    "1 BIRT",
    "2 DATE 12 MAR 1850",
    "2 PLAC Besançon, Doubs, Franche-Comté, France",
    "1 OCCU Tonnelier à Évian",
    "1 FAMS @F1@",
    "1 NOTE Né à Besançon, baptisé le lendemain à l'église Sainte-Madeleine.",
    "2 CONT Il épousa Zoë Müller à Genève; leur fils aîné naquit l'année suivante.",
    "0 @I2@ INDI",
    "1 NAME Zoë /Müller/",
    "1 SEX F",
    "1 BIRT",
    "2 DATE ABT 1852",
    "2 PLAC Zürich, Zürich, Schweiz",
    "1 FAMS @F1@",
    "0 @I3@ INDI",
    "1 NAME Jérôme /Lefèvre/",
    "1 SEX M",
    "1 BIRT",
    "2 DATE 3 JUN 1876",
    "2 PLAC Genève, Genève, Suisse",
    "1 FAMC @F1@",
    "1 NOTE Élève de l'École normale, ami de Ulysse Çelebi et d'Æthelred Ödegaard.",
    "2 CONT Surnommé \"le maître\" par ses élèves.",
    "0 @I4@ INDI",
    "1 NAME Maëlle Héloïse /Lefèvre/",
    "1 SEX F",
    "1 BIRT",
    "2 DATE 21 DEC 1878",
    "2 PLAC Besançon, Doubs, Franche-Comté, France",
    "1 FAMC @F1@",
    "1 NOTE Fille cadette; elle tint la boutique \"Ä la Clé d'Or\" rue Ünter, où l'on vendait du café.",
    "0 @F1@ FAM",
    "1 HUSB @I1@",
    "1 WIFE @I2@",
    "1 CHIL @I3@",
    "1 CHIL @I4@",
    "1 MARR",
    "2 DATE 8 MAY 1875",
    "2 PLAC Genève, Genève, Suisse",
    "2 NOTE Témoins : Ulrich Bäcker et Éva Gaçon; repas à l'hôtel du Lac, où furent servis pâtés et crème brûlée.",
    "0 TRLR",
};

struct GedcomCharsetFixture {
  const char* name;     // file name part
  const char* charValue;
  const char* iconvName;  // nullptr: ANSEL
  std::string bom;
  bool ascii;           // the text without accents
};

static std::vector<std::string> GedcomCharsetFixtureSplit(const std::string& text, const std::string& eol) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(eol, start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no line end";
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + eol.size();
  }
  return lines;
}

TEST(KLibGedcomCharsetFixturesTest, EveryFixtureDecodesToTheSameFamily) {
  const GedcomCharsetFixture fixtures[] = {
      {"ansel", "ANSEL", nullptr, "", false},
      {"ansi", "ANSI", "CP1252", "", false},
      {"macintosh", "MACINTOSH", "MACINTOSH", "", false},
      {"ibmpc", "IBMPC", "CP437", "", false},
      {"ascii", "ASCII", "ASCII", "", true},
      {"utf8", "UTF-8", "UTF-8", "", false},
      {"utf8bom", "UTF-8", "UTF-8", "\xEF\xBB\xBF", false},
      {"utf16le", "UNICODE", "UTF-16LE", "\xFF\xFE", false},
      {"utf16be", "UNICODE", "UTF-16BE", "\xFE\xFF", false},
  };
  const std::pair<const char*, std::string> endings[] = {{"cr", "\r"}, {"lf", "\n"}, {"crlf", "\r\n"}};
  for (const GedcomCharsetFixture& fixture : fixtures) {
    std::vector<std::string> expected;
    for (const char* line : kCharsetFixtureFamily) {
      std::string text = line;
      if (text == "1 CHAR ") text += fixture.charValue;
      expected.push_back(fixture.ascii ? StrTransliterateASCII(text) : text);
    }
    for (const auto& [endingName, ending] : endings) {
      const std::string fileName = std::string("charset-") + fixture.name + "-" + endingName + ".ged";
      SCOPED_TRACE(fileName);
      std::ifstream in(std::string(KELVORA_TEST_SOURCE_DIR) + "/tests/core/gedcom/fixtures/" + fileName,
                       std::ios::binary);
      ASSERT_TRUE(in.good());
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_GE(bytes.size(), fixture.bom.size());
      EXPECT_EQ(bytes.substr(0, fixture.bom.size()), fixture.bom);
      const std::string body = bytes.substr(fixture.bom.size());
      // No mark where none is expected: the files without one begin with the level digit.
      ASSERT_FALSE(body.empty());
      EXPECT_TRUE(body[0] == '0' || (body[0] == '\0' && body[1] == '0')) << static_cast<int>(body[0]);

      std::string text;
      if (fixture.iconvName == nullptr) {
        // ANSEL is read line by line, as the importer reads it.
        for (const std::string& line : GedcomCharsetFixtureSplit(body, ending)) {
          text += ConvertAnselToUTF8(line.c_str());
          text += ending;
        }
      } else {
        std::vector<char> output(body.size() * 4 + 16, '\0');
        ASSERT_NE(ConvertBufferEncoding(body.data(), body.size(), output.data(), output.size() - 1, "UTF-8",
                                        fixture.iconvName),
                  nullptr);
        text.assign(output.data(), std::strlen(output.data()));
      }
      // Exactly the file's line ending, and nothing else.
      const std::string other = ending == "\r" ? "\n" : ending == "\n" ? "\r" : "";
      if (!other.empty()) {
        EXPECT_EQ(text.find(other), std::string::npos);
      } else {
        size_t cr = 0, lf = 0, crlf = 0;
        for (size_t i = 0; i < text.size(); ++i) {
          cr += text[i] == '\r';
          lf += text[i] == '\n';
          crlf += text.compare(i, 2, "\r\n") == 0;
        }
        EXPECT_EQ(cr, crlf);
        EXPECT_EQ(lf, crlf);
      }
      EXPECT_EQ(GedcomCharsetFixtureSplit(text, ending), expected);
    }
  }
}
