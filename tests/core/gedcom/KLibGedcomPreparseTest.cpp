// The pre-parse pass of the GEDCOM import: counts, listed tags, header values, the trailer,
// lookups of the destination family file, the import log and the progress values.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "queries/KLibImportExportCallback.h"
#include "gedcom/KLibImportGedcom.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomPreparseTest : public ::testing::Test {
 protected:
  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  KLibGedcomPreparseResults mResults;

  std::unique_ptr<KLibGedcomParser> Parser(const std::vector<std::string>& lines, const std::string& name = "p.ged") {
    auto parser = std::make_unique<KLibGedcomParser>(mDir.Write(name, KLibGedcomTestLines(lines, "\n")), nullptr);
    parser->SetPreparseResults(&mResults);
    return parser;
  }
  int Preparse(const std::vector<std::string>& lines) { return KLibGedcomTestPreparse(*Parser(lines)); }
  const KLibGedcomTag* Tag(int kind, const std::string& tag) const {
    const auto found = mResults.tags.find(KLibGedcomTagKey(static_cast<EKLibPreparseType>(kind), tag));
    return found != mResults.tags.end() ? &found->second : nullptr;
  }
};

TEST_F(KLibGedcomPreparseTest, HeaderAndTrailerOnly) {
  EXPECT_EQ(Preparse({"0 HEAD", "1 CHAR UTF-8", "0 TRLR"}), 0);
  EXPECT_EQ(mResults.nbIndividus + mResults.nbUnions + mResults.nbSources + mResults.nbMedias, 0);
  EXPECT_TRUE(mResults.tags.empty());
  EXPECT_TRUE(mResults.lieux.empty());
  EXPECT_TRUE(mLog.Has("[ Begin GEDCOM pre-parsing ]"));
  EXPECT_TRUE(mLog.Has("[ End GEDCOM pre-parsing = ]"));
}

TEST_F(KLibGedcomPreparseTest, TrailerIsRequired) {
  EXPECT_EQ(Preparse({"0 HEAD", "0 @I1@ INDI", "1 NAME A /B/"}), 2);
  EXPECT_TRUE(mLog.Has("[Ligne 3] : <fatal error> EOF reached with no TRLR tag"));
  // A TRLR line below a record ends the pass as a trailer does.
  EXPECT_EQ(Preparse({"0 HEAD", "0 @I1@ INDI", "1 TRLR", "1 NAME x"}), 0);
}

TEST_F(KLibGedcomPreparseTest, CountsAndRecordKinds) {
  EXPECT_EQ(Preparse({"0 @I0@ INDI", "1 SOUR x", "0 @I1@ INDI", "1 NAME a", "0 @I2@ INDI", "0 @F1@ FAM",
                      "0 @S1@ SOUR", "1 TITL t", "0 @M1@ OBJE", "0 @R1@ REPO", "0 @SU@ SUBM", "1 @X1@ SOUR",
                      "0 TRLR"}),
            0);
  // The first line is never examined: that person is not counted and its lines are header
  // lines (its SOUR line names the program).
  EXPECT_EQ(mResults.nbIndividus, 2);
  EXPECT_EQ(mResults.nbUnions, 1);
  EXPECT_EQ(mResults.nbSources, 2);  // a record line is any line with an identifier first
  EXPECT_EQ(mResults.nbMedias, 1);
  EXPECT_EQ(mResults.sourceProgram, "x");
}

TEST_F(KLibGedcomPreparseTest, LevelJumpsAreSkippedWithAWarning) {
  EXPECT_EQ(Preparse({"0 HEAD", "0 @I1@ INDI", "2 _DEEP x", "1 _MILT y", "0 TRLR"}), 0);
  EXPECT_TRUE(mLog.Has("[Ligne 3] : <warning> Current Level 2 must be continous to 0"));
  EXPECT_EQ(Tag(1, "_DEEP"), nullptr);
  ASSERT_NE(Tag(1, "_MILT"), nullptr);  // judged against level 0
}

TEST_F(KLibGedcomPreparseTest, ListedTagsAndTheirProposedTreatment) {
  ASSERT_EQ(Preparse({"0 HEAD",          "0 @I1@ INDI",      "1 _MILT Army",     "2 DATE 1914",     "2 PLAC Verdun",
                      "1 _EMPTY",        "1 _TEXT value",    "1 BIRT",           "2 _BCUST x",      "2 RELI Cath",
                      "1 NAME A /B/",    "2 _NCUST y",       "1 SOUR @S1@",      "2 _PCUST z",      "1 SOUR Inline",
                      "2 _ICUST w",      "1 ADDR Here",      "1 RESI",           "2 DATE 1900",     "2 _RCUST r",
                      "0 @I2@ INDI",     "1 _MILT Navy",     "2 _SUB s",         "1 RESI",          "2 _RCUST2 q",
                      "0 @F1@ FAM",      "1 _MILT Union",    "1 _FVAL v",        "1 ADDR Street",   "0 @S1@ SOUR",
                      "1 _SCUST text",   "0 @R1@ REPO",      "1 ADDR Archive",   "0 TRLR"}),
            0);
  const KLibGedcomTag* milt = Tag(1, "_MILT");
  ASSERT_NE(milt, nullptr);
  EXPECT_EQ(milt->samples, "1 _MILT Army\n2 DATE 1914\n2 PLAC Verdun");
  EXPECT_EQ(milt->action, 0);
  EXPECT_EQ(milt->label, "_MILT");
  ASSERT_NE(Tag(1, "_EMPTY"), nullptr);
  EXPECT_EQ(Tag(1, "_EMPTY")->action, 12);
  ASSERT_NE(Tag(1, "_TEXT"), nullptr);
  EXPECT_EQ(Tag(1, "_TEXT")->action, 1);
  ASSERT_NE(Tag(6, "_BCUST"), nullptr);
  ASSERT_NE(Tag(6, "RELI"), nullptr);
  EXPECT_EQ(Tag(6, "RELI")->action, 2);
  EXPECT_EQ(Tag(6, "RELI")->samples, "");
  EXPECT_EQ(Tag(0, "_NCUST"), nullptr);
  EXPECT_EQ(Tag(0, "_PCUST"), nullptr);
  ASSERT_NE(Tag(3, "_ICUST"), nullptr);
  EXPECT_EQ(Tag(1, "ADDR"), nullptr);
  ASSERT_NE(Tag(1, "RESI"), nullptr);
  EXPECT_EQ(Tag(1, "RESI")->action, 0);
  // The first RESI's sub-lines are judged as event sub-lines, the later one's in the person's.
  ASSERT_NE(Tag(6, "_RCUST"), nullptr);
  ASSERT_NE(Tag(1, "_RCUST2"), nullptr);
  // The second person's _MILT adds nothing and its sub-lines are ordinary lines of the person.
  ASSERT_NE(Tag(1, "_SUB"), nullptr);
  EXPECT_EQ(Tag(1, "_SUB")->samples, "2 _SUB s");
  ASSERT_NE(Tag(2, "_MILT"), nullptr);
  EXPECT_EQ(Tag(2, "_MILT")->action, 0);
  ASSERT_NE(Tag(2, "_FVAL"), nullptr);
  EXPECT_EQ(Tag(2, "_FVAL")->action, 0);
  ASSERT_NE(Tag(2, "ADDR"), nullptr);
  ASSERT_NE(Tag(3, "_SCUST"), nullptr);
  EXPECT_EQ(Tag(3, "_SCUST")->action, 2);
  EXPECT_EQ(Tag(5, "ADDR"), nullptr);
  // Ordered by kind, then tag.
  ASSERT_FALSE(mResults.tags.empty());
  EXPECT_EQ(mResults.tags.begin()->first.first, kPreparseTypePerson);
  EXPECT_EQ(mResults.tags.size(), 14u);
}

TEST_F(KLibGedcomPreparseTest, CharLineAndProgramName) {
  {
    auto parser = Parser({"0 HEAD", "1 SOUR kelvorà", "1 CHAR  ibm   windows", "0 TRLR"});
    ASSERT_EQ(KLibGedcomTestPreparse(*parser), 0);
    EXPECT_EQ(parser->GetCharValue(), "IBM WINDOWS");
    EXPECT_EQ(parser->GetEncoding(), "CP1252");
    EXPECT_TRUE(parser->IsFromKelvora());
    EXPECT_TRUE(mLog.Has("[Ligne 3] : Charset detected IBM WINDOWS iconv transcode into CP1252"));
  }
  {
    auto parser = Parser({"0 HEAD", "1 CHAR Klingon", "1 NOTE \xE9", "0 TRLR"});
    ASSERT_EQ(KLibGedcomTestPreparse(*parser), 0);
    EXPECT_EQ(parser->GetEncoding(), "");
    EXPECT_FALSE(parser->IsFromKelvora());
    EXPECT_TRUE(mLog.Has("[Ligne 2] : <warning> Unknown character set : 'KLINGON' , use ANSEL, MACINTOSH, ANSI or UTF-8"));
  }
}

class KLibGedcomPreparseCallback : public KLibImportExportCallback {
 public:
  void OnBegin(KLibImportExportProgress) override { ++begins; }
  void OnFail(KLibImportExportProgress) override { ++fails; }
  void OnEnd(KLibImportExportProgress progress) override {
    ++ends;
    last = progress;
  }
  bool IsCancelled() override { return cancelAfter >= 0 && polls++ >= cancelAfter; }
  int begins = 0, fails = 0, ends = 0, polls = 0, cancelAfter = -1;
  KLibImportExportProgress last;
};

class KLibGedcomImportPreparseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = KLibGedcomTestPackageFile(mDir, mTestSession.GetSession(), mPackage);
    ASSERT_NE(mConnection, nullptr);
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
  }
  // The import log of a GEDCOM file of that name, in the family file's package folder.
  std::string LogPath(const std::string& stem) const {
    return mConnection->GetPackagePath() + "/import_" + stem + ".gedcom.log";
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  KLibTestSession mTestSession;
  KLibGedcomTestDir mDir;
  std::string mPackage;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

TEST_F(KLibGedcomImportPreparseTest, ImportLogLookupsProgressAndSamples) {
  SQLiteStatement(mConnection.get())
      .SqlStatement("INSERT INTO Individus ( CodeID, Sexe ) VALUES ( 4, 1 );"
                    "INSERT INTO Sources ( CodeID, Titre ) VALUES ( 7, 'Parish register' );"
                    "INSERT INTO Repositories ( CodeID, Titre ) VALUES ( 8, 'Town archives' );");
  std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT"};
  for (int i = 0; i < 25; ++i) lines.push_back("2 PLAC Town" + std::to_string(i) + ", Somewhere");
  lines.push_back("0 @F1@ FAM");
  lines.push_back("0 TRLR");
  const std::string path = mDir.Write("Family.tree.ged", KLibGedcomTestLines(lines, "\r\n"));

  KLibGedcomPreparseCallback callback;
  {
    KLibImportGedcom import(path, mConnection.get());
    EXPECT_EQ(import.GetPreparseResults()->filePath, path);
    const std::string logPath = LogPath("Family.tree");
    EXPECT_EQ(import.GetParser()->GetLogPath(), logPath);
    EXPECT_EQ(import.Preparse(std::make_unique<KLibImportGedcom::CallbackFactory>(&callback)), 0);
    EXPECT_EQ(callback.begins, 1);
    EXPECT_EQ(callback.ends, 1);
    EXPECT_EQ(callback.fails, 0);

    const KLibGedcomPreparseResults& results = *import.GetPreparseResults();
    EXPECT_EQ(results.nbIndividus, 1);
    EXPECT_EQ(results.nbUnions, 1);
    ASSERT_EQ(results.lieux.size(), 20u);
    EXPECT_EQ(results.lieux.front().lieu, "Town0, Somewhere");
    EXPECT_EQ(results.lieux.back().lieu, "Town19, Somewhere");

    KLibGedcomParser& parser = *import.GetParser();
    EXPECT_EQ(parser.GetPersonDefined().count(4), 1u);
    EXPECT_TRUE(parser.GetPersonDefined().at(4));
    // The sources and repositories already in the file are known, so equal records merge.
    ASSERT_EQ(parser.GetSourceKeys().size(), 1u);
    EXPECT_EQ(parser.GetSourceKeys().begin()->second, 7);
    ASSERT_EQ(parser.GetRepositoryKeys().size(), 1u);
    EXPECT_EQ(parser.GetRepositoryKeys().begin()->second, 8);
    EXPECT_EQ(parser.GetFileSize(), static_cast<int64_t>(ReadFile(path).size()));
    // Ready for the parse: rewound, counters reset, top level.
    EXPECT_EQ(parser.GetLineNumber(), 0);
    EXPECT_EQ(parser.GetBytesRead(), 0);
    EXPECT_FALSE(parser.IsTrailerReached());
    EXPECT_TRUE(parser.GetCurrentState() == &KLibGedcomParser::OnTopLevel);
    auto& progress = *parser.GetProgress();
    EXPECT_EQ(progress.at(kImpExpProgressTotalIndis).IntValue(), 1);
    EXPECT_EQ(progress.at(kImpExpProgressTotalUnions).IntValue(), 1);
    EXPECT_EQ(progress.at(kImpExpProgressTotalSources).IntValue(), 0);
    EXPECT_EQ(progress.at(kImpExpProgressCurrentIndis).IntValue(), 0);
    EXPECT_EQ(progress.at(kImpExpProgressWindowTitle).StringValue(), "GEDCOM import");

    // The parse pass reads the same file from its start.
    EXPECT_EQ(KLibGedcomTestParse(parser), 0);
    EXPECT_TRUE(parser.IsTrailerReached());
    EXPECT_EQ(parser.GetLineNumber(), static_cast<int>(lines.size()));
  }
  const std::string log = ReadFile(LogPath("Family.tree"));
  EXPECT_NE(log.find("[ Begin GEDCOM pre-parsing ]\n"), std::string::npos) << log;
  EXPECT_NE(log.find("[Ligne 2] : Charset detected UTF-8 iconv transcode into UTF-8\n"), std::string::npos);
  EXPECT_NE(log.find("[ Begin GEDCOM parsing === ]\n"), std::string::npos);
}

TEST_F(KLibGedcomImportPreparseTest, CancelAndFailures) {
  const std::string good = mDir.Write("a.ged", "0 HEAD\n0 @I1@ INDI\n0 TRLR\n");
  {
    KLibGedcomPreparseCallback callback;
    callback.cancelAfter = 2;
    KLibImportGedcom import(good, mConnection.get());
    EXPECT_EQ(import.Preparse(std::make_unique<KLibImportGedcom::CallbackFactory>(&callback)), 1);
    EXPECT_EQ(callback.ends, 0);
  }
  {
    KLibGedcomPreparseCallback callback;
    KLibImportGedcom import(mDir.File("missing.ged"), mConnection.get());
    EXPECT_EQ(import.Preparse(std::make_unique<KLibImportGedcom::CallbackFactory>(&callback)), 2);
    EXPECT_EQ(import.GetParser()->GetFatalError(), 10);
    EXPECT_EQ(callback.fails, 0);
  }
  // The log is complete once the import object is gone.
  EXPECT_NE(ReadFile(LogPath("missing")).find("<fatal error> Reading file failed"), std::string::npos);
  {
    KLibGedcomPreparseCallback callback;
    KLibImportGedcom import(mDir.Write("b.ged", "0 HEAD"), mConnection.get());
    EXPECT_EQ(import.Preparse(std::make_unique<KLibImportGedcom::CallbackFactory>(&callback)), 2);
    EXPECT_EQ(callback.fails, 1);
    EXPECT_NE(ReadFile(LogPath("b")).find("<fatal error> No EOL delimiter found"),
              std::string::npos);
  }
}

// With the program's own limits, an archive entry that expands beyond 200 times its
// compressed size fails the pass, with the reason in the import log, and leaves no extraction
// folder behind.
TEST_F(KLibGedcomImportPreparseTest, GedzArchiveBeyondTheSizeLimitsFailsThePass) {
  const std::string archive = mDir.File("Bomb.gdz");
  const std::string zeros(size_t{20} << 20, '\0');
  {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    zip_file_add(zip, "gedcom.ged", zip_source_buffer(zip, "0 HEAD\n0 TRLR\n", 14, 0), 0);
    zip_file_add(zip, "scan.bmp", zip_source_buffer(zip, zeros.data(), zeros.size(), 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
  }
  {
    KLibImportGedcom import(archive, mConnection.get());
    EXPECT_EQ(import.Preparse(nullptr), 2);
    EXPECT_FALSE(std::filesystem::exists(mConnection->GetPackagePath() + "/temp"));
  }
  EXPECT_NE(ReadFile(LogPath("Bomb")).find("<fatal error> Zip entry 'scan.bmp' expands beyond 200 times its compressed size"),
            std::string::npos);
}

TEST_F(KLibGedcomImportPreparseTest, GedzArchiveIsUnpackedThenPreparsed) {
  const std::string archive = mDir.File("Family.GDZ");
  {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    static const char kGed[] = "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Zo\xEB /A/\r\n0 TRLR\r\n";
    zip_file_add(zip, "gedcom.ged", zip_source_buffer(zip, kGed, sizeof kGed - 1, 0), 0);
    zip_file_add(zip, "media/photo.jpg", zip_source_buffer(zip, "jpg", 3, 0), 0);
    zip_file_add(zip, "..\\evil.txt", zip_source_buffer(zip, "x", 1, 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
  }
  KLibImportGedcom import(archive, mConnection.get());
  EXPECT_EQ(import.Preparse(nullptr), 0);
  KLibGedcomParser& parser = *import.GetParser();
  const std::string extractDir = mConnection->GetPackagePath() + "/temp";
  EXPECT_EQ(parser.GetExtractDir(), extractDir);
  EXPECT_EQ(parser.GetInputPath(), extractDir + "/gedcom.ged");
  EXPECT_TRUE(std::filesystem::exists(extractDir + "/media/photo.jpg"));
  EXPECT_FALSE(std::filesystem::exists(mConnection->GetPackagePath() + "/evil.txt"));
  EXPECT_EQ(import.GetPreparseResults()->nbIndividus, 1);
  EXPECT_EQ(parser.GetEncoding(), "CP1252");
  // A broken archive fails the pass.
  KLibImportGedcom broken(mDir.Write("bad.gdz", "not a zip"), mConnection.get());
  EXPECT_EQ(broken.Preparse(nullptr), 2);
}
