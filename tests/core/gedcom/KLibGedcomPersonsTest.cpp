// Person records of the GEDCOM import: the person's own fields and flags, the Sosa root,
// parent links written while the record is open, notes, tags without a rule.
//
// The top level does not start person records yet: KLibGedcomPersonsTest::Drive starts each
// INDI record with StartIndividu in the state the top level leaves for a record start (the
// top level pushed, level 1 expected); every other line goes through the parser's handlers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "queries/KLibRequetePreference.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomPersonsTest : public KLibRequeteFileTest {
 protected:
  void TearDown() override {
    mParser.reset();  // before the connection closes
    KLibRequeteFileTest::TearDown();
  }

  // Parses the records (a header and the trailer added): 0 when the input was read to its
  // end, 2 when a handler failed.
  int Import(const std::vector<std::string>& records, const std::string& program = "") {
    std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8"};
    if (!program.empty()) lines.push_back("1 SOUR " + program);
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("0 TRLR");
    mParser = std::make_unique<KLibGedcomParser>(mDir.Write("indi.ged", KLibGedcomTestLines(lines, "\n")),
                                                 mConnection.get());
    mParser->SetTagParams(&mTagParams);
    EXPECT_TRUE(mParser->OpenInput());
    mParser->DetectByteOrderMark(mParser->GetInputFile());
    mParser->DetectEndOfLine(mParser->GetInputFile());
    mParser->StartParsing();
    while (mParser->ReadLine()) {
      const std::string line = mParser->GetLine();
      if ((mParser.get()->*mParser->GetCurrentState())() != 0) return 2;
      const bool personStart = line.rfind("0 @", 0) == 0 && line.size() > 5 && line.compare(line.size() - 5, 5, " INDI") == 0;
      if (personStart && mParser->GetCurrentState() == &KLibGedcomParser::OnUnknownSection &&
          mParser->GetStateDepth() == 1 && mParser->GetExpectedLevel() == 1) {
        if (mParser->StartIndividu() != 0) return 2;
      }
    }
    return 0;
  }

  int Id(const std::string& xref, const std::string& table = "Individus") {
    return mParser->GetCodeIdForXref(xref, table);
  }
  int PersonInt(const std::string& xref, const std::string& column) {
    return Int("SELECT ifnull(" + column + ", 0) FROM Individus WHERE CodeID = " + std::to_string(Id(xref)));
  }
  std::string PersonText(const std::string& xref, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", '') FROM Individus WHERE CodeID = " + std::to_string(Id(xref)));
  }

  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  std::vector<KLibGedcomParamsTags> mTagParams;
  std::unique_ptr<KLibGedcomParser> mParser;
};

TEST_F(KLibGedcomPersonsTest, FieldsAndFlagsOfTheRecordAreSaved) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SEX f", "1 SIGN yes", "1 _FIL NATURAL_CHILD", "1 RESN privacy", "1 REFN 12-A",
                    "2 TYPE user", "1 TITL Dr", "2 DATE 1900", "1 OCCU Baker", "1 OCCU Miller", "2 DATE 1910",
                    "1 _CLS Y", "1 _ULS N", "1 _FNF Y", "1 _MNF Y", "1 _SEC Y", "1 FAMS @F9@", "2 _X y",
                    "0 @I2@ INDI", "1 RESN", "1 SIGN No", "1 _FIL SOMETHING_ELSE"}),
            0);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'f');
  EXPECT_EQ(PersonInt("@I1@", "Signature"), 1);
  EXPECT_EQ(PersonInt("@I1@", "Filiation"), 1);
  EXPECT_EQ(PersonInt("@I1@", "Confidentiel"), 1);
  EXPECT_EQ(PersonText("@I1@", "Numero"), "12-A");
  EXPECT_EQ(PersonText("@I1@", "Titre"), "Dr");
  EXPECT_EQ(PersonText("@I1@", "Profession"), "Baker Miller");
  EXPECT_EQ(PersonInt("@I1@", "SansPosterite"), 1);
  EXPECT_EQ(PersonInt("@I1@", "SansAlliance"), 0);
  EXPECT_EQ(PersonInt("@I1@", "PereIntrouvable"), 1);
  EXPECT_EQ(PersonInt("@I1@", "MereIntrouvable"), 1);
  EXPECT_EQ(PersonInt("@I1@", "Secondaire"), 1);
  // FAMS changes nothing: no union is made for it.
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 0);
  EXPECT_EQ(PersonInt("@I2@", "Confidentiel"), 1);
  EXPECT_EQ(PersonInt("@I2@", "Signature"), 2);
  EXPECT_EQ(PersonInt("@I2@", "Filiation"), 8);
  EXPECT_EQ(PersonInt("@I2@", "Sexe"), '?');
  EXPECT_EQ(mParser->GetIndividuCount(), 2);
  // Known tags and their skipped sub-lines are not logged as ignored.
  EXPECT_EQ(mLog.Count("beginParseUnknownIndi"), 0) << mLog.Text();
}

TEST_F(KLibGedcomPersonsTest, SexValues) {
  const struct {
    const char* value;
    int sexe;
  } cases[] = {{"1 SEX f", 'f'}, {"1 SEX M", 'm'}, {"1 SEX U", '?'}, {"1 SEX", '?'}, {"1 SEX  m ", 'm'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Exec("DELETE FROM Individus");
    ASSERT_EQ(Import({"0 @I1@ INDI", c.value}), 0);
    EXPECT_EQ(PersonInt("@I1@", "Sexe"), c.sexe);
  }
}

TEST_F(KLibGedcomPersonsTest, FirstPersonOfTheFileIsTheSosaRoot) {
  ASSERT_EQ(Import({"0 @I7@ INDI", "1 SEX M", "0 @I3@ INDI", "1 SEX F"}), 0);
  KLibRequetePreference preferences(Db(), false);
  EXPECT_EQ(preferences.GetNum1Sosa(), Id("@I7@"));
  EXPECT_NE(Id("@I7@"), Id("@I3@"));
}

TEST_F(KLibGedcomPersonsTest, ParentsWrittenWhileTheRecordIsOpenAreKept) {
  // The family comes first: the FAMC of the open record writes the parents into the stored row.
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "0 @I3@ INDI", "1 FAMC @F1@",
                    "1 SEX M", "0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F"}),
            0);
  EXPECT_EQ(PersonInt("@I3@", "XrefPere"), Id("@I1@"));
  EXPECT_EQ(PersonInt("@I3@", "XrefMere"), Id("@I2@"));
  EXPECT_EQ(PersonInt("@I3@", "XrefUnionParents"), Id("@F1@", "Unions"));
  EXPECT_EQ(PersonInt("@I3@", "Sexe"), 'm');
  // The spouses' own records, read after the family, keep the union's spouses.
  EXPECT_EQ(Int("SELECT XrefEpoux FROM Unions WHERE CodeID = " + std::to_string(Id("@F1@", "Unions"))), Id("@I1@"));
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'm');
}

TEST_F(KLibGedcomPersonsTest, FamcWithoutPointerStopsTheImport) {
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 FAMC F1"}), 2);
}

TEST_F(KLibGedcomPersonsTest, NotesOfThePerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NOTE First line", "2 CONT second", "1 _RECH Look in the archives", "1 SEX M"}),
            0);
  const int note = PersonInt("@I1@", "XrefNote");
  const int recherche = PersonInt("@I1@", "XrefNoteRecherche");
  ASSERT_GT(note, 0);
  ASSERT_GT(recherche, 0);
  EXPECT_NE(note, recherche);
  EXPECT_NE(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note)).find("second"), std::string::npos);
  EXPECT_NE(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(recherche)).find("archives"),
            std::string::npos);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'm');
}

TEST_F(KLibGedcomPersonsTest, TagsWithoutRuleAreLoggedAndSkippedOrImportedAsNotes) {
  mTagParams.push_back(KLibGedcomParamsTags{kPreparseTypeUnion, "_HOBBY", "Wrong kind", 2});
  mTagParams.push_back(KLibGedcomParamsTags{kPreparseTypePerson, "_HOBBY", "Hobby", 2});
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 _MILT Navy", "2 SEX F", "1 _HOBBY Chess", "1 SEX M"}), 0);
  EXPECT_TRUE(mLog.Has("[Ligne 4] : Ignored tag _MILT -> beginParseUnknownIndi ( 1 _MILT Navy )")) << mLog.Text();
  EXPECT_FALSE(mLog.Has("Ignored tag _HOBBY"));
  // The sub-line of the skipped tag did not reach the person.
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'm');
  const int note = PersonInt("@I1@", "XrefNote");
  ASSERT_GT(note, 0);
  const std::string text = Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note));
  EXPECT_NE(text.find("Hobby Chess"), std::string::npos) << text;
  EXPECT_EQ(text.find("Wrong kind"), std::string::npos) << text;
}

TEST_F(KLibGedcomPersonsTest, OneOutsideReferencePerPerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 _FSFTID A", "1 _FID B", "0 @I2@ INDI", "1 _FSID C"}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes WHERE XrefIndividu = " + std::to_string(Id("@I1@"))), 1);
  EXPECT_EQ(Text("SELECT XternalRef FROM LiensIndividusExternes WHERE XrefIndividu = " + std::to_string(Id("@I1@"))),
            "B");
  EXPECT_EQ(Text("SELECT XternalRef FROM LiensIndividusExternes WHERE XrefIndividu = " + std::to_string(Id("@I2@"))),
            "C");
}

TEST_F(KLibGedcomPersonsTest, MediaPointerLinksTheMediaToThePerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 OBJE @M1@", "2 _X y", "1 SEX F"}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaIndividu WHERE XrefIndividu = " + std::to_string(Id("@I1@")) +
                " AND XrefMedia = " + std::to_string(Id("@M1@", "Medias"))),
            1);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'f');
}
