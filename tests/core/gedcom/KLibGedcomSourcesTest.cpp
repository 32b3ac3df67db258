// Source and repository records of the GEDCOM parse pass, imported into a family file in
// memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomSourcesTest : public KLibRequeteFileTest {
 protected:
  void TearDown() override {
    mParser.reset();  // before the connection closes
    KLibRequeteFileTest::TearDown();
  }
  // Parses the records between a header naming the program and the trailer; the last
  // ParseStep answer.
  int Import(const std::vector<std::string>& records, const std::string& program = "OTHERPROG",
             std::vector<KLibGedcomParamsTags>* tagParams = nullptr) {
    std::vector<std::string> lines = {"0 HEAD", "1 SOUR " + program, "1 CHAR UTF-8"};
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("0 TRLR");
    mParser = std::make_unique<KLibGedcomParser>(mDir.Write("src.ged", KLibGedcomTestLines(lines, "\n")),
                                                 mConnection.get());
    if (tagParams != nullptr) mParser->SetTagParams(tagParams);
    mParser->LoadSourceAndRepositoryKeys();
    EXPECT_TRUE(KLibGedcomTestOpenInput(*mParser));
    mParser->StartParsing();
    EKLibGedcomStep answer;
    while ((answer = mParser->ParseStep()) == kGedcomStepGoOn) {
    }
    return answer;
  }
  int Int(const std::string& sql) { return SQLiteStatement(mConnection.get()).FirstValueInt(sql, -1); }
  std::string Text(const std::string& sql) {
    SQLiteStatement statement(mConnection.get());
    statement.Sql(sql);
    std::string text = "<none>";
    if (statement.FetchRow()) text = statement.GetColumnString(0);
    statement.Finalize();
    return text;
  }
  void Exec(const std::string& sql) { SQLiteStatement(mConnection.get()).SqlStatement(sql); }

  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  std::unique_ptr<KLibGedcomParser> mParser;
};

TEST_F(KLibGedcomSourcesTest, TitleAndAbbreviationDependOnTheProgram) {
  struct Case {
    std::string program, title, document;
  };
  const std::vector<Case> cases = {{"OTHERPROG", "A", "B"}, {"Kelvora", "B", "A"}, {"RootsMagic", "B", "A"}};
  for (const Case& c : cases) {
    if (&c != &cases.front()) {
      TearDown();
      SetUp();
    }
    ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL A", "1 ABBR B"}, c.program), 0) << mLog.Text();
    EXPECT_EQ(Text("SELECT Titre FROM Sources"), c.title) << c.program;
    EXPECT_EQ(Text("SELECT Document FROM Sources"), c.document) << c.program;
  }
}

TEST_F(KLibGedcomSourcesTest, RecordDatesOfSourcesRepositoriesAndMedia) {
  // As during an import: the stored modification dates are those the records carry.
  mConnection->DisableDateMajTriggers();
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL A", "1 CHAN", "2 DATE 12 MAR 2019", "3 TIME 10:15:00",
                    "0 @R1@ REPO", "1 NAME B", "1 CHAN", "2 DATE 1 JAN 2018", "1 _CRE", "2 DATE 1 JAN 2001",
                    "0 @M1@ OBJE", "1 FILE x.jpg", "1 CREA", "2 DATE 2 FEB 2017"},
                   "SYNIUMFAMILYTREE"),
            0);
  EXPECT_EQ(Text("SELECT substr(DateModification, 1, 19) FROM Sources"), "2019-03-12 10:15:00");
  EXPECT_EQ(Text("SELECT substr(DateModification, 1, 10) FROM Repositories"), "2018-01-01");
  EXPECT_EQ(Text("SELECT substr(DateCreation, 1, 10) FROM Repositories"), "2001-01-01");
  EXPECT_EQ(Text("SELECT substr(DateCreation, 1, 10) FROM Medias"), "2017-02-02");
}

TEST_F(KLibGedcomSourcesTest, SourceRecordFillsItsFields) {
  ASSERT_EQ(Import({"0 @S1@ SOUR Own text", "1 PERI 1850", "1 PERI 1900", "1 URL http://a", "1 URL http://b",
                    "1 URL http://c", "1 _ARCH Box 4", "1 EMAIL x@y.z", "1 QUAY 2", "1 CALN C-12", "1 RESN privacy",
                    "1 AUTH Someone", "2 CONT Else", "1 PUBL Press", "1 DATA", "2 TEXT First", "3 CONT line",
                    "2 DATE 1900", "2 TEXT Second", "1 _UNKNOWN value", "2 _SUB deeper"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 1);
  // The SOUR line's own text is the title when no TITL replaces it.
  EXPECT_EQ(Text("SELECT Titre FROM Sources"), "Own text");
  EXPECT_EQ(Text("SELECT Document FROM Sources"), "1850 - 1900");
  EXPECT_EQ(Text("SELECT Url FROM Sources"), "http://a");
  EXPECT_EQ(Text("SELECT Archivage FROM Sources"), "Box 4");
  EXPECT_EQ(Text("SELECT Email FROM Sources"), "x@y.z");
  EXPECT_EQ(Int("SELECT Certitude FROM Sources"), 2);
  EXPECT_EQ(Text("SELECT Cote FROM Sources"), "C-12");
  EXPECT_EQ(Int("SELECT Private FROM Sources"), 1);
  EXPECT_EQ(Text("SELECT Auteur FROM Sources"), "Someone\r\nElse");
  const std::string note = Text("SELECT n.Note FROM Notes n JOIN Sources s ON s.XrefNote = n.CodeID");
  EXPECT_EQ(note, "Publisher: Press\nURL http://b\nURL http://c");
  EXPECT_EQ(Text("SELECT n.Note FROM Notes n JOIN Sources s ON s.XrefNoteTranscription = n.CodeID"),
            "First\r\nline\nSecond");
  EXPECT_TRUE(mLog.Has("Ignored tag _UNKNOWN -> beginParseUnknownSource ( 1 _UNKNOWN value )")) << mLog.Text();
  EXPECT_FALSE(mLog.Has("_SUB"));
  EXPECT_EQ(mParser->GetSourceCount(), 1);
  EXPECT_EQ(mParser->GetSourceKeys().count("Own text-1850 - 1900-C-12-Box 4--Someone\r\nElse-x@y.z-http://a"), 1u);
}

TEST_F(KLibGedcomSourcesTest, TagSettingsAppendToFields) {
  std::vector<KLibGedcomParamsTags> params = {{kPreparseTypeSource, "_T1", "L", kGedcomTagActionSourceTitle},
                                              {kPreparseTypeSource, "_T2", "M", kGedcomTagActionSourceAuthor},
                                              {kPreparseTypePerson, "_T3", "P", kGedcomTagActionSourceTitle}};
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL T", "1 _T1 V", "2 _X skipped", "1 _T2 W", "1 _T3 Z",
                    "0 @S2@ SOUR", "1 _T1 V"},
                   "OTHERPROG", &params),
            0);
  EXPECT_EQ(Text("SELECT Titre FROM Sources WHERE CodeID = 1"), "T L V");
  EXPECT_EQ(Text("SELECT Auteur FROM Sources WHERE CodeID = 1"), " M W");
  EXPECT_EQ(Text("SELECT Titre FROM Sources WHERE CodeID = 2"), " L V");
  // A setting of another record kind does not apply.
  EXPECT_TRUE(mLog.Has("Ignored tag _T3 -> beginParseUnknownSource"));
}

TEST_F(KLibGedcomSourcesTest, RepositoryPointersAndRecords) {
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL Register", "1 REPO @R1@", "2 CALN 3E 12", "3 MEDI Book",
                    "0 @R1@ REPO", "1 NAME Archives", "1 ADDR 1 Main street", "2 CONT Town", "2 CITY Ignored",
                    "1 CITY Lyon", "1 PHON 0123", "1 EMAIL a@b.c", "1 WWW http://arch", "1 _ODD x"}),
            0)
      << mLog.Text();
  // The source points at the repository row made before the record was read.
  EXPECT_EQ(Int("SELECT XrefRepository FROM Sources"), 1);
  EXPECT_EQ(Text("SELECT Cote FROM Sources"), "3E 12");
  EXPECT_EQ(Text("SELECT Titre FROM Repositories WHERE CodeID = 1"), "Archives");
  EXPECT_EQ(Text("SELECT Adresse FROM Repositories"), "1 Main street\r\nTown\nLyon");
  EXPECT_EQ(Text("SELECT Telephone FROM Repositories"), "0123");
  EXPECT_EQ(Text("SELECT Email FROM Repositories"), "a@b.c");
  EXPECT_EQ(Text("SELECT Url FROM Repositories"), "http://arch");
  EXPECT_TRUE(mLog.Has("Ignored tag _ODD -> beginParseUnknownRepository ( 1 _ODD x )"));
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 1);
}

TEST_F(KLibGedcomSourcesTest, EqualRepositoriesAreMerged) {
  Exec("INSERT INTO Repositories ( Titre, TitreUCD, Adresse, Telephone, Email, Url ) VALUES ( 'Old', 'OLD', '', '', "
       "'', '' )");
  ASSERT_EQ(Import({"0 @R1@ REPO", "1 NAME Same", "0 @R2@ REPO", "1 NAME Same", "0 @S1@ SOUR", "1 TITL A",
                    "1 REPO @R2@", "0 @S2@ SOUR", "1 TITL B", "1 REPO @R3@", "0 @R3@ REPO", "1 NAME Same",
                    "0 @R4@ REPO", "1 NAME Old", "0 @S3@ SOUR", "1 TITL C", "1 REPO @R4@", "0 @R5@ REPO",
                    "1 NOTE only a note"}),
            0)
      << mLog.Text();
  const int first = Int("SELECT CodeID FROM Repositories WHERE Titre = 'Same'");
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE Titre = 'Same'"), 1);
  // Pointers read after the merge and sources saved before it both reach the first record.
  EXPECT_EQ(Int("SELECT XrefRepository FROM Sources WHERE Titre = 'A'"), first);
  EXPECT_EQ(Int("SELECT XrefRepository FROM Sources WHERE Titre = 'B'"), first);
  // Merged into the repository the family file already had.
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE Titre = 'Old'"), 1);
  EXPECT_EQ(Int("SELECT r.Titre = 'Old' FROM Sources s JOIN Repositories r ON r.CodeID = s.XrefRepository "
                "WHERE s.Titre = 'C'"),
            1);
  // A repository with nothing but a note leaves no row.
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 2);
}

TEST_F(KLibGedcomSourcesTest, InlineRepositoryOfASource) {
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL A", "1 REPO City archives", "2 CALN 5Mi", "3 MEDI Microfilm",
                    "2 PHON 99", "0 @S2@ SOUR", "1 TITL B", "1 REPO City archives", "2 PHON 99"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 1);
  EXPECT_EQ(Int("SELECT count(DISTINCT XrefRepository) FROM Sources WHERE XrefRepository > 0"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE XrefRepository > 0"), 2);
  EXPECT_EQ(Text("SELECT Cote FROM Sources WHERE Titre = 'A'"), "5Mi");
}

TEST_F(KLibGedcomSourcesTest, CallNumberUnderARepositoryRecordReachesItsSource) {
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL A", "1 REPO @R1@", "0 @R1@ REPO", "1 NAME Archives", "1 CALN 7F",
                    "2 MEDI Book", "1 PHON 1"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Text("SELECT Cote FROM Sources"), "7F");
  EXPECT_EQ(Text("SELECT Telephone FROM Repositories"), "1");
}

TEST_F(KLibGedcomSourcesTest, BadInputIsReportedWithItsLine) {
  // An invalid repository pointer stops the import.
  EXPECT_EQ(Import({"0 @S1@ SOUR", "1 REPO @"}), 2);
  EXPECT_TRUE(mLog.Has("[Ligne 5] : <fatal error> Invalid reference found : '@'")) << mLog.Text();
  // An invalid date is logged and the source kept.
  KLibGedcomTestLog log;
  EXPECT_EQ(Import({"0 @S1@ SOUR", "1 TITL A", "1 DATE not a date at all"}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE Titre = 'A'"), 1);
  // A malformed line inside a transcription stops the import with its line; the source
  // standing twice on the stack is freed once.
  EXPECT_EQ(Import({"0 @S1@ SOUR", "1 DATA", "2 DATE 1900", "2TEXT x"}), 2);
  EXPECT_TRUE(log.Has("[Ligne 7] : <fatal error> malformed GEDCOM ( 2TEXT x )")) << log.Text();
  EXPECT_EQ(Import({"0 @S1@ SOUR", "1 REPO @R1@", "2 CALN x", "3 MEDI Book", "3 _X", "4NOLEVEL"}), 2);
  EXPECT_TRUE(log.Has("[Ligne 9] : <fatal error> malformed GEDCOM ( 4NOLEVEL )")) << log.Text();
}

TEST_F(KLibGedcomSourcesTest, SourcesSwitchedOffAreSkipped) {
  std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8", "0 @S1@ SOUR", "1 TITL A", "1 REPO @R1@",
                                    "0 @R1@ REPO", "1 NAME B", "0 TRLR"};
  KLibGedcomParser parser(mDir.Write("off.ged", KLibGedcomTestLines(lines, "\n")), mConnection.get());
  KLibGedcomParamsOthers options;
  options.withSources = false;
  parser.SetImportOptions(&options);
  ASSERT_TRUE(KLibGedcomTestOpenInput(parser));
  EXPECT_EQ(KLibGedcomTestParse(parser), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 0);
}

TEST_F(KLibGedcomSourcesTest, MediaFilePathsAreNormalisedAndTraversalLogged) {
  struct Case {
    std::string file, stored;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"C:\\Photos\\a.jpg", "C//Photos/a.jpg", false},
      {"/Users/x/a.jpg", "Users/x/a.jpg", false},
      {"http://host/a.jpg", "http///host/a.jpg", false},
      {"~/pics/b.png", "pics/b.png", false},
      {"..\\..\\secret.txt", "../../secret.txt", true},
      {"/photos/../../../etc/passwd", "photos/../../../etc/passwd", true},
      {"photos/..hidden/c.jpg", "photos/..hidden/c.jpg", false},
  };
  for (const Case& c : cases) {
    if (&c != &cases.front()) {
      TearDown();
      SetUp();
    }
    KLibGedcomTestLog log;
    ASSERT_EQ(Import({"0 @M1@ OBJE", "1 FORM jpg", "1 FILE " + c.file, "1 TITL A title"}), 0) << log.Text();
    EXPECT_EQ(Text("SELECT FilePath FROM Medias"), c.stored) << c.file;
    EXPECT_EQ(log.Has("[Ligne 6] : <warning> Media path leaves the GEDCOM folder"), c.warned) << log.Text();
    EXPECT_EQ(Text("SELECT n.Note FROM Notes n JOIN Medias m ON m.XrefNote = n.CodeID"), "A title");
  }
}

TEST_F(KLibGedcomSourcesTest, MediaRecordsWithOnePathAreMerged) {
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL A", "1 OBJE @M2@", "2 _PRIM N", "1 OBJE @M1@", "0 @S2@ SOUR",
                    "1 TITL B", "1 OBJE @M2@", "0 @M1@ OBJE", "1 FILE pics/a.jpg", "1 RESN locked",
                    "0 @M2@ OBJE", "1 FILE pics/a.jpg", "0 @S3@ SOUR", "1 TITL C", "1 OBJE @M2@",
                    "1 OBJE", "2 TITL no file"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Int("SELECT count(*) FROM Medias"), 1);
  const int media = Int("SELECT CodeID FROM Medias");
  EXPECT_EQ(Int("SELECT Private FROM Medias"), 1);
  // Every link now shows the first media, once per source.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaSource WHERE XrefMedia <> " + std::to_string(media)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaSource"), 3);
  EXPECT_EQ(Int("SELECT count(DISTINCT XrefSource) FROM LiensMediaSource"), 3);
  // _PRIM makes the media the main one whatever its value.
  EXPECT_EQ(Int("SELECT l.MediaPrincipal FROM LiensMediaSource l JOIN Sources s ON s.CodeID = l.XrefSource "
                "WHERE s.Titre = 'A'"),
            1);
  EXPECT_EQ(mParser->GetMediaCount(), 3);
}

TEST_F(KLibGedcomSourcesTest, MediaSwitchedOffLeavesNothing) {
  std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8", "0 @S1@ SOUR", "1 TITL A", "1 OBJE @M1@",
                                    "1 OBJE", "2 FILE x.jpg", "0 @M1@ OBJE", "1 FILE y.jpg", "0 TRLR"};
  KLibGedcomParser parser(mDir.Write("off.ged", KLibGedcomTestLines(lines, "\n")), mConnection.get());
  KLibGedcomParamsOthers options;
  options.withImages = false;
  parser.SetImportOptions(&options);
  ASSERT_TRUE(KLibGedcomTestOpenInput(parser));
  EXPECT_EQ(KLibGedcomTestParse(parser), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Medias"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaSource"), 0);
}

TEST_F(KLibGedcomSourcesTest, NotesAndInlineMediaOfASource) {
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 TITL A", "1 REPO @R1@", "2 NOTE Under the citation", "1 OBJE",
                    "2 FILE scans/p1.jpg", "0 @R1@ REPO", "1 NAME Archives"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Text("SELECT n.Note FROM Notes n JOIN Sources s ON s.XrefNote = n.CodeID"), "Under the citation");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaSource l JOIN Medias m ON m.CodeID = l.XrefMedia "
                "WHERE m.FilePath = 'scans/p1.jpg'"),
            1);
}

TEST_F(KLibGedcomSourcesTest, OldFilesOfThisProgramKeepTheirInlineRepositories) {
  // Version 17 and below: an inline repository is made at once and never merged.
  ASSERT_EQ(Import({"0 @S1@ SOUR", "1 ABBR A", "1 REPO Same", "2 CALN 1", "0 @S2@ SOUR", "1 ABBR B",
                    "1 REPO Same", "0 @R9@ REPO", "1 NAME Same"},
                   "KELVORA\n2 VERS 17"),
            0)
      << mLog.Text();
  // Nor do they take part in later merges: the record makes a third row.
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE Titre = 'Same'"), 3);
  EXPECT_EQ(Int("SELECT count(DISTINCT XrefRepository) FROM Sources"), 2);
  EXPECT_EQ(Text("SELECT Cote FROM Sources WHERE Titre = 'A'"), "1");
}
