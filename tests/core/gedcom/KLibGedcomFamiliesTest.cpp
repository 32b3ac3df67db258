// Family records and the parent links of persons: spouses, children, union types, merging of
// a couple met twice, parent couples from FAMC/PEDI, record orders and ancestry loops.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibCoupleParents.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomFamiliesTest : public KLibRequeteFileTest {
 protected:
  void TearDown() override {
    mParser.reset();  // before the connection closes
    KLibRequeteFileTest::TearDown();
  }

  // Parses the records and answers 0 when the input was read to its end, 2 when a handler
  // failed.
  int Import(const std::vector<std::string>& records) {
    Open(records);
    return Drive(*mParser);
  }
  // The parser on the records (a header and the trailer added), its parse started.
  void Open(const std::vector<std::string>& records) {
    std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8"};
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("0 TRLR");
    mParser = std::make_unique<KLibGedcomParser>(mDir.Write("fam.ged", KLibGedcomTestLines(lines, "\n")),
                                                 mConnection.get());
    EXPECT_TRUE(KLibGedcomTestOpenInput(*mParser));
    mParser->StartParsing();
  }

  // The rest of the parse pass: the last ParseStep answer.
  static int Drive(KLibGedcomParser& parser) {
    EKLibGedcomStep answer;
    while ((answer = parser.ParseStep()) == kGedcomStepGoOn) {
    }
    return answer;
  }

  int Id(const std::string& xref, const std::string& table = "Individus") {
    return mParser->GetCodeIdForXref(xref, table);
  }
  // "father/mother/union" of a person, 0 for none.
  std::string Parents(const std::string& xref) {
    const std::string id = std::to_string(Id(xref));
    return std::to_string(Int("SELECT ifnull(XrefPere, 0) FROM Individus WHERE CodeID = " + id)) + "/" +
           std::to_string(Int("SELECT ifnull(XrefMere, 0) FROM Individus WHERE CodeID = " + id)) + "/" +
           std::to_string(Int("SELECT ifnull(XrefUnionParents, 0) FROM Individus WHERE CodeID = " + id));
  }
  std::string Expected(const std::string& father, const std::string& mother, const std::string& family) {
    return std::to_string(father.empty() ? 0 : Id(father)) + "/" + std::to_string(mother.empty() ? 0 : Id(mother)) +
           "/" + std::to_string(family.empty() ? 0 : Id(family, "Unions"));
  }
  std::string Couple(const std::string& husband, const std::string& wife) {
    return std::to_string(husband.empty() ? 0 : Id(husband)) + "/" + std::to_string(wife.empty() ? 0 : Id(wife));
  }
  int Couples(const std::string& person, const std::string& family) {
    return Int("SELECT count(*) FROM LiensIndividuParents WHERE XrefIndividu = " + std::to_string(Id(person)) +
               " AND XrefUnionParents = " + std::to_string(Id(family, "Unions")));
  }
  std::string Spouses(const std::string& family) {
    const std::string id = std::to_string(Id(family, "Unions"));
    return std::to_string(Int("SELECT ifnull(XrefEpoux, 0) FROM Unions WHERE CodeID = " + id)) + "/" +
           std::to_string(Int("SELECT ifnull(XrefEpouse, 0) FROM Unions WHERE CodeID = " + id));
  }

  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  std::unique_ptr<KLibGedcomParser> mParser;
};

namespace klib_gedcom_families_fixture {
const std::vector<std::string> kFamily = {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@"};
const std::vector<std::string> kPersons = {"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "0 @I3@ INDI", "1 FAMC @F1@",
                                           "0 @I4@ INDI", "1 NAME No /Famc/"};
}  // namespace klib_gedcom_families_fixture

TEST_F(KLibGedcomFamiliesTest, ParentsAndChildrenAreLinkedWhateverTheRecordOrder) {
  using namespace klib_gedcom_families_fixture;
  for (const bool familyFirst : {false, true}) {
    SCOPED_TRACE(familyFirst ? "family before persons" : "persons before family");
    std::vector<std::string> records = familyFirst ? kFamily : kPersons;
    const std::vector<std::string>& second = familyFirst ? kPersons : kFamily;
    records.insert(records.end(), second.begin(), second.end());
    ASSERT_EQ(Import(records), 0) << mLog.Text();

    EXPECT_EQ(Spouses("@F1@"), Couple("@I1@", "@I2@"));
    EXPECT_EQ(Parents("@I3@"), Expected("@I1@", "@I2@", "@F1@"));
    EXPECT_EQ(Couples("@I3@", "@F1@"), 1);
    // A child listed by CHIL whose person record has no FAMC gets nothing from the family.
    EXPECT_EQ(Parents("@I4@"), "0/0/0");
    EXPECT_EQ(Couples("@I4@", "@F1@"), 0);
    EXPECT_EQ(mParser->GetPendingParentsCount(), 0u);
    EXPECT_EQ(mParser->GetUnionCount(), 1);
    EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 1);
    EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 4);
    mParser.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(KLibGedcomFamiliesTest, FirstFamcGivesTheMainParentsAndEveryFamcACouple) {
  const std::vector<std::string> families = {"0 @FA@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I5@",
                                             "0 @FB@ FAM", "1 HUSB @I3@", "1 WIFE @I4@", "1 CHIL @I5@"};
  const std::vector<std::string> child = {"0 @I5@ INDI", "1 FAMC @FA@", "2 PEDI birth", "1 FAMC @FB@",
                                          "2 PEDI adopted", "2 NOTE about it", "3 CONT more"};
  for (const bool familiesFirst : {false, true}) {
    SCOPED_TRACE(familiesFirst ? "families first" : "child first");
    std::vector<std::string> records = familiesFirst ? families : child;
    const std::vector<std::string>& second = familiesFirst ? child : families;
    records.insert(records.end(), second.begin(), second.end());
    ASSERT_EQ(Import(records), 0) << mLog.Text();
    EXPECT_EQ(Parents("@I5@"), Expected("@I1@", "@I2@", "@FA@"));
    EXPECT_EQ(Couples("@I5@", "@FA@"), 1);
    EXPECT_EQ(Couples("@I5@", "@FB@"), 1);
    EXPECT_EQ(Int("SELECT TypePere * 10 + TypeMere FROM LiensIndividuParents WHERE XrefUnionParents = " +
                  std::to_string(Id("@FB@", "Unions"))),
              11);
    mParser.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(KLibGedcomFamiliesTest, FamcOutsideTheFamilyOrToAMissingFamily) {
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "0 @I2@ INDI", "1 FAMC @F1@", "0 @I3@ INDI", "1 FAMC @F9@",
                    "2 PEDI foster"}),
            0)
      << mLog.Text();
  // F1 does not list I2 as a child: the couple is written, the parents are not.
  EXPECT_EQ(Couples("@I2@", "@F1@"), 1);
  EXPECT_EQ(Parents("@I2@"), "0/0/0");
  // F9 never comes: its union row holds only its CodeID and the couple waits unsaved.
  const std::string f9 = std::to_string(Id("@F9@", "Unions"));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = " + f9 + " AND XrefEpoux IS NULL AND XrefEpouse IS NULL"),
            1);
  EXPECT_EQ(Couples("@I3@", "@F9@"), 0);
  EXPECT_EQ(mParser->GetPendingParentsCount(), 1u);
}

TEST_F(KLibGedcomFamiliesTest, PedigreeValuesAndPhrases) {
  struct Case {
    std::string value;
    int type;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"BIRTH", 0, ""},  {"adopted", 1, ""},         {"foster", 2, "FOSTER"}, {"Sealing", 2, "SEALING"},
      {"OTHER", 2, ""},  {"Guardian", 2, "Guardian"}, {"", 2, ""},            {"Ã©lÃ¨ve", 2, "Ã©lÃ¨ve"},
  };
  for (const Case& c : cases) {
    KLibCoupleParents couple(nullptr, 0);
    KLibGedcomParser::ApplyPedigree(couple, c.value);
    EXPECT_EQ(couple.GetTypePere(), c.type) << c.value;
    EXPECT_EQ(couple.GetTypeMere(), c.type) << c.value;
    EXPECT_EQ(couple.GetSurchargePere(), c.text) << c.value;
    EXPECT_EQ(couple.GetSurchargeMere(), c.text) << c.value;
  }

  // Through the parse: a PHRASE under PEDI replaces the texts PEDI gave.
  ASSERT_EQ(Import({"0 @I3@ INDI", "1 FAMC @F1@", "2 PEDI FOSTER", "3 PHRASE Raised by an aunt", "3 _X y",
                    "1 FAMC @F2@", "2 PEDI Guardian", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@",
                    "0 @F2@ FAM", "1 WIFE @I4@", "1 CHIL @I3@"}),
            0)
      << mLog.Text();
  const std::string f1 = std::to_string(Id("@F1@", "Unions"));
  const std::string f2 = std::to_string(Id("@F2@", "Unions"));
  EXPECT_EQ(Text("SELECT TypePere || '|' || SurchargePere || '|' || TypeMere || '|' || SurchargeMere FROM "
                 "LiensIndividuParents WHERE XrefUnionParents = " + f1),
            "2|Raised by an aunt|2|Raised by an aunt");
  // F2 has no husband: the father side is reset when the couple is saved.
  EXPECT_EQ(Text("SELECT TypePere || '|' || SurchargePere || '|' || TypeMere || '|' || SurchargeMere FROM "
                 "LiensIndividuParents WHERE XrefUnionParents = " + f2),
            "0||2|Guardian");
  EXPECT_EQ(Parents("@I3@"), Expected("@I1@", "@I2@", "@F1@"));
}

TEST_F(KLibGedcomFamiliesTest, FamcWithoutPointerFailsTheImport) {
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 FAMC F1"}), 2);
}

TEST_F(KLibGedcomFamiliesTest, UnionTypesAndPhrase) {
  struct Case {
    std::vector<std::string> lines;
    int type;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{}, 0, ""},
      {{"1 _UST ENGAGEMENT"}, 1, ""},
      {{"1 _UST ENGAGEMENT", "2 PHRASE"}, 1, ""},
      {{"1 _UST OTHER", "2 PHRASE Handfasting", "2 PHRASE Hand fasting", "2 _X ignored", "3 _Y deeper"}, 7,
       "Hand fasting"},
      {{"1 _UST SOMETHING"}, 6, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> records = {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"};
    records.insert(records.end(), c.lines.begin(), c.lines.end());
    ASSERT_EQ(Import(records), 0) << mLog.Text();
    const std::string id = std::to_string(Id("@F1@", "Unions"));
    EXPECT_EQ(Int("SELECT TypeUnion FROM Unions WHERE CodeID = " + id), c.type) << c.type;
    EXPECT_EQ(Text("SELECT ifnull(TypeSurcharge, '') FROM Unions WHERE CodeID = " + id), c.text) << c.type;
    mParser.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(KLibGedcomFamiliesTest, SameCoupleTwiceIsMergedAndItsIdentifierRedirected) {
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "0 @I4@ INDI", "1 FAMC @F2@",
                    "0 @F2@ FAM", "1 WIFE @I2@", "1 HUSB @I1@", "1 CHIL @I4@", "1 CHIL @I5@", "0 @I5@ INDI",
                    "1 FAMC @F2@", "0 @I3@ INDI", "1 FAMC @F1@"}),
            0)
      << mLog.Text();
  const int f1 = Id("@F1@", "Unions");
  // The second record's identifier now designates the first union.
  EXPECT_EQ(Id("@F2@", "Unions"), f1);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE XrefEpoux IS NOT NULL OR XrefEpouse IS NOT NULL"), 1);
  EXPECT_EQ(Spouses("@F1@"), Couple("@I1@", "@I2@"));
  // Couples gathered before and after the second record are all under the first union.
  for (const char* child : {"@I3@", "@I4@", "@I5@"}) {
    EXPECT_EQ(Parents(child), Expected("@I1@", "@I2@", "@F1@")) << child;
    EXPECT_EQ(Couples(child, "@F1@"), 1) << child;
  }
  EXPECT_EQ(mParser->GetUnionCount(), 2);
}

TEST_F(KLibGedcomFamiliesTest, SamePersonAsHusbandAndWifeStaysAsWife) {
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I1@"}), 0) << mLog.Text();
  EXPECT_EQ(Spouses("@F1@"), Couple("", "@I1@"));
}

TEST_F(KLibGedcomFamiliesTest, SingleParentFamilyKeepsNoEvents) {
  Open({"0 @F1@ FAM", "1 WIFE @I2@"});
  // Up to the WIFE line; an event is stored for the union before its record ends.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(mParser->ReadLine());
    ASSERT_EQ((mParser.get()->*mParser->GetCurrentState())(), 0) << mParser->GetLine();
  }
  const std::string f1 = std::to_string(Id("@F1@", "Unions"));
  SQLiteStatement(mConnection.get())
      .SqlStatement("INSERT INTO Evenements ( XrefUnionProprio, EventType ) VALUES ( " + f1 + ", 59 )");
  ASSERT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefUnionProprio = " + f1), 1);
  EXPECT_EQ(Drive(*mParser), 0) << mLog.Text();
  EXPECT_EQ(Spouses("@F1@"), Couple("", "@I2@"));
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefUnionProprio = " + f1), 0);
}

TEST_F(KLibGedcomFamiliesTest, UnknownTagsAndBadReferencesAreLoggedAndSkipped) {
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB I1", "1 WIFE @I2@", "1 CHIL @I3@", "2 _FREL Natural", "3 _DEEP x",
                    "1 _XYZ some value", "2 CONT more", "1 _ABC", "2 DATE 1900", "1 CHIL @I4@"}),
            0)
      << mLog.Text();
  EXPECT_TRUE(mLog.Has("[Ligne 4] : <fatal error> Invalid reference found : 'I1'")) << mLog.Text();
  EXPECT_TRUE(mLog.Has("[Ligne 9] : Ignored tag _XYZ -> beginParseUnknownFamily ( 1 _XYZ some value )"))
      << mLog.Text();
  EXPECT_TRUE(mLog.Has("[Ligne 11] : Ignored tag _ABC -> beginParseUnknownFamily ( 1 _ABC )")) << mLog.Text();
  // The CHIL sub-lines are passed over without a message.
  EXPECT_EQ(mLog.Count("Ignored tag"), 2) << mLog.Text();
  EXPECT_EQ(Spouses("@F1@"), Couple("", "@I2@"));
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 3);
}

TEST_F(KLibGedcomFamiliesTest, AncestryLoopsThroughMothersAndSeveralGenerationsAreFound) {
  // I1 is the mother of I2, I2 the father of I3; F3 would make I3 the father of I1. I4, whose
  // only child is linked after it, is no one's ancestor when its parents are written.
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 WIFE @I1@", "1 CHIL @I2@", "0 @I2@ INDI", "1 FAMC @F1@", "0 @F2@ FAM",
                    "1 HUSB @I2@", "1 CHIL @I3@", "0 @I3@ INDI", "1 FAMC @F2@", "0 @F3@ FAM", "1 HUSB @I3@",
                    "1 CHIL @I1@", "0 @I1@ INDI", "1 FAMC @F3@", "0 @F4@ FAM", "1 HUSB @I3@", "1 CHIL @I4@",
                    "0 @I4@ INDI", "1 FAMC @F4@", "0 @F5@ FAM", "1 WIFE @I4@", "1 CHIL @I5@", "0 @I5@ INDI",
                    "1 FAMC @F5@"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Parents("@I2@"), Expected("", "@I1@", "@F1@"));
  EXPECT_EQ(Parents("@I3@"), Expected("@I2@", "", "@F2@"));
  EXPECT_EQ(Parents("@I1@"), "0/0/0");
  EXPECT_EQ(Parents("@I4@"), Expected("@I3@", "", "@F4@"));
  EXPECT_EQ(Parents("@I5@"), Expected("", "@I4@", "@F5@"));
  EXPECT_EQ(mLog.Count("<warning> ancestry loop"), 1) << mLog.Text();
  EXPECT_TRUE(mLog.Has("<warning> ancestry loop: person " + std::to_string(Id("@I1@")) +
                       " would be its own ancestor through person " + std::to_string(Id("@I3@"))))
      << mLog.Text();
}

TEST_F(KLibGedcomFamiliesTest, AncestryLoopsAreLoggedAndNotWritten) {
  // I1 is the father of I2 (F1), and F2 would make I2 the father of I1.
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@", "0 @I2@ INDI", "1 FAMC @F1@", "0 @F2@ FAM",
                    "1 HUSB @I2@", "1 WIFE @I3@", "1 CHIL @I1@", "0 @I1@ INDI", "1 FAMC @F2@", "0 @F3@ FAM",
                    "1 HUSB @I5@", "1 WIFE @I4@", "1 CHIL @I4@", "0 @I4@ INDI", "1 FAMC @F3@"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Parents("@I2@"), Expected("@I1@", "", "@F1@"));
  EXPECT_EQ(Parents("@I1@"), "0/0/0");
  EXPECT_EQ(Couples("@I1@", "@F2@"), 0);
  // A person listed as the child of its own family.
  EXPECT_EQ(Parents("@I4@"), "0/0/0");
  EXPECT_EQ(Couples("@I4@", "@F3@"), 0);
  EXPECT_EQ(mLog.Count("<warning> ancestry loop"), 2) << mLog.Text();
  EXPECT_TRUE(mLog.Has("[Ligne 14] : <warning> ancestry loop: person " + std::to_string(Id("@I1@")) +
                       " would be its own ancestor through person " + std::to_string(Id("@I2@")) +
                       ", parent couple not written"))
      << mLog.Text();
}
