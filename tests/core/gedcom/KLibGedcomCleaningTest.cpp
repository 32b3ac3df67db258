// The cleaning pass after a GEDCOM import: records of the import left empty or unused are
// removed with every link naming them, what the family file held before stays, the pass's
// messages, the extraction folder, the end notification and the import log.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "queries/KLibRequeteNote.h"
#include "session/KLibLog.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomCleaningCallback : public KLibImportExportCallback {
 public:
  void OnEnd(KLibImportExportProgress progress) override {
    ++ends;
    last = progress;
  }
  int ends = 0;
  KLibImportExportProgress last;
};

class KLibGedcomCleaningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = KLibGedcomTestPackageFile(mDir, mTestSession.GetSession(), mPackage);
    ASSERT_NE(mConnection, nullptr);
    // What the user had before the import: a couple, an unused repository, an orphan note, a
    // note whose plain text is empty (a picture only), an unused surname.
    Exec("INSERT INTO Individus ( CodeID, Sexe ) VALUES ( 1, 109 ), ( 2, 102 );"
         "INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse ) VALUES ( 1, 1, 2 );"
         "INSERT INTO Repositories ( CodeID, Titre ) VALUES ( 1, 'Town archives' );"
         "INSERT INTO Notes ( CodeID, Note, NoteRTF ) VALUES ( 1, 'old orphan', '' ), ( 2, '', '{\\rtf1 picture}' );"
         "INSERT INTO Noms ( CodeID, Nom ) VALUES ( 1, 'Unused' );");
  }
  void TearDown() override {
    mParser.reset();  // before the connection closes
    if (mConnection) mConnection->CloseDatabase();
  }

  // Pre-parse and parse of the records (header and trailer added) in a file of that name;
  // the parser stays for Clean.
  void Parse(const std::vector<std::string>& records, const std::string& name = "family.ged") {
    std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8"};
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("0 TRLR");
    mParser = std::make_unique<KLibGedcomParser>(mDir.Write(name, KLibGedcomTestLines(lines, "\n")),
                                                 mConnection.get());
    mParser->SetCallback(&mCallback);
    ASSERT_EQ(KLibGedcomTestPreparse(*mParser), 0);
    // One transaction, as the import holds one.
    Exec("BEGIN TRANSACTION");
    ASSERT_EQ(KLibGedcomTestParse(*mParser), 0);
    mLogPath = mParser->GetLogPath();
  }

  void Clean() {
    mParser->CleanAfterImport();
    Exec("COMMIT");
  }

  void Exec(const std::string& sql) { SQLiteStatement(mConnection.get()).SqlStatement(sql); }
  int Int(const std::string& sql) { return SQLiteStatement(mConnection.get()).FirstValueInt(sql, -1); }
  int Id(const std::string& xref, const std::string& table = "Individus") {
    return mParser->GetCodeIdForXref(xref, table);
  }
  // The import log of the last parser (complete once the cleaning pass has closed it).
  std::string Log() const {
    std::ifstream in(mLogPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Rows of the tables of persons and links that name a person without a row.
  int DanglingPersonReferences() {
    static const char* const kReferences[][2] = {
        {"Unions", "XrefEpoux"},
        {"Unions", "XrefEpouse"},
        {"Individus", "XrefPere"},
        {"Individus", "XrefMere"},
        {"LiensIndividuParents", "XrefIndividu"},
        {"IndividusUnions", "XrefIndividu"},
        {"LienIndividuIndividu", "XrefIndividuOrig"},
        {"LienIndividuIndividu", "XrefIndividuDest"},
        {"LienIndividuEvenement", "XrefIndividuOrig"},
    };
    int count = 0;
    for (const auto& reference : kReferences)
      count += Int(std::string("SELECT count(*) FROM ") + reference[0] + " WHERE " + reference[1] +
                   " IS NOT NULL AND " + reference[1] + " NOT IN ( SELECT CodeID FROM Individus )");
    count += Int("SELECT count(*) FROM Individus WHERE XrefUnionParents NOT IN ( SELECT CodeID FROM Unions )");
    count += Int("SELECT count(*) FROM LiensIndividuParents WHERE XrefUnionParents NOT IN ( SELECT CodeID FROM Unions )");
    return count;
  }
  bool Exists(const std::string& table, int codeId) {
    return Int("SELECT count(*) FROM " + table + " WHERE CodeID = " + std::to_string(codeId)) == 1;
  }

  KLibTestSession mTestSession;
  KLibGedcomTestDir mDir;
  std::string mPackage, mLogPath;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
  KLibGedcomCleaningCallback mCallback;
  std::unique_ptr<KLibGedcomParser> mParser;
};

TEST_F(KLibGedcomCleaningTest, RecordsOfTheImportLeftEmptyOrUnusedGoWithTheirLinks) {
  // A union without spouses that the family file held before the import stays.
  Exec("INSERT INTO Unions ( CodeID ) VALUES ( 2 )");
  Parse({"0 @I1@ INDI", "1 SEX M", "1 NOTE @N2@",
         // F1: a wife and a child whose records never come; F2: neither spouse comes.
         "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I8@", "1 CHIL @I3@", "1 CHIL @I4@",
         "0 @F2@ FAM", "1 HUSB @I7@", "1 WIFE @I6@",
         "0 @I3@ INDI", "1 SEX F", "1 FAMC @F1@",
         "0 @N1@ NOTE Nobody points here", "0 @N2@ NOTE Used by I1",
         "0 @R1@ REPO", "1 NAME Unused archive", "0 @R2@ REPO", "1 NAME Used archive",
         "0 @S1@ SOUR", "1 TITL Register", "1 REPO @R2@"});
  const int i1 = Id("@I1@"), i3 = Id("@I3@"), i4 = Id("@I4@"), i6 = Id("@I6@"), i7 = Id("@I7@"), i8 = Id("@I8@");
  const int f1 = Id("@F1@", "Unions"), f2 = Id("@F2@", "Unions");
  const int n1 = Id("@N1@", "Notes"), n2 = Id("@N2@", "Notes");
  const int r1 = Id("@R1@", "Repositories"), r2 = Id("@R2@", "Repositories");
  ASSERT_EQ(std::set<int>({i1, i3, i4, i6, i7, i8}).size(), 6u);
  for (const int empty : {i4, i6, i7, i8}) ASSERT_TRUE(Exists("Individus", empty)) << empty;
  ASSERT_TRUE(Exists("Notes", n1));
  ASSERT_TRUE(Exists("Repositories", r1));
  ASSERT_EQ(Int("SELECT XrefMere FROM Individus WHERE CodeID = " + std::to_string(i3)), i8);
  // Links the parse may store to a person whose record never comes.
  Exec("INSERT INTO LienIndividuIndividu ( XrefIndividuOrig, XrefIndividuDest ) VALUES ( " + std::to_string(i1) +
       ", " + std::to_string(i8) + " ), ( " + std::to_string(i7) + ", 1 )");
  Exec("INSERT INTO Evenements ( CodeID, XrefIndividuProprio ) VALUES ( 900, " + std::to_string(i1) + " )");
  Exec("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig ) VALUES ( 900, " + std::to_string(i6) +
       " )");
  // A note of the import whose text went elsewhere.
  Exec("INSERT INTO Notes ( Note ) VALUES ( '' )");
  const int emptyNote = Int("SELECT max(CodeID) FROM Notes");

  const int endsBefore = mCallback.ends;
  Clean();

  for (const int empty : {i4, i6, i7, i8}) EXPECT_FALSE(Exists("Individus", empty)) << empty;
  EXPECT_EQ(DanglingPersonReferences(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuIndividu"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement"), 0);
  // F1 keeps its husband and the child whose record came, with her parent link; F2 had
  // nobody left and is gone.
  EXPECT_TRUE(Exists("Unions", f1));
  EXPECT_EQ(Int("SELECT XrefEpoux FROM Unions WHERE CodeID = " + std::to_string(f1)), i1);
  EXPECT_EQ(Int("SELECT ifnull(XrefEpouse, 0) FROM Unions WHERE CodeID = " + std::to_string(f1)), 0);
  EXPECT_EQ(Int("SELECT XrefPere FROM Individus WHERE CodeID = " + std::to_string(i3)), i1);
  EXPECT_EQ(Int("SELECT XrefUnionParents FROM Individus WHERE CodeID = " + std::to_string(i3)), f1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents WHERE XrefIndividu = " + std::to_string(i3)), 1);
  EXPECT_FALSE(Exists("Unions", f2));
  EXPECT_TRUE(Exists("Unions", 2));
  // Notes and repositories of the import.
  EXPECT_FALSE(Exists("Notes", n1));
  EXPECT_FALSE(Exists("Notes", emptyNote));
  EXPECT_TRUE(Exists("Notes", n2));
  EXPECT_FALSE(Exists("Repositories", r1));
  EXPECT_TRUE(Exists("Repositories", r2));
  // What the family file held before the import.
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID IN ( 1, 2 )"), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = 1 AND XrefEpoux = 1 AND XrefEpouse = 2"), 1);
  EXPECT_TRUE(Exists("Repositories", 1));
  EXPECT_TRUE(Exists("Notes", 1));
  EXPECT_TRUE(Exists("Notes", 2));
  EXPECT_TRUE(Exists("Noms", 1));

  // The messages, in their order.
  const std::string log = Log();
  size_t at = 0;
  for (const char* line :
       {"[ End GEDCOM parsing ===== ]\n", "[ Begin cleaning process = ]\n", "-- Cleaning default name \n",
        "indis with default name\n", "-- Cleaning empty notes ... \n", "-- Cleaning orphan notes ...  \n",
        "Found 1 notes to delete\n", "-- Cleaning unused repositories ...  \n", "Found 1 repositories to delete\n",
        "-- Delete unused individus ...  \n", "-- Cleaning empty unions ...  \n", "Found 1 unions to delete\n",
        "[ End cleaning process === ]\n", "Elapsed time : "}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << log;
    at = found + 1;
  }
  EXPECT_EQ(log.find("[ Deleting temp directory === ]"), std::string::npos);
  // The end was sent, and the import log is closed: later messages no longer reach it.
  EXPECT_EQ(mCallback.ends, endsBefore + 1);
  EXPECT_EQ(mCallback.last, mParser->GetProgress());
  EXPECT_EQ(gLogCategoryFiles.count("KLibGedcomParser"), 0u);
  mParser->AddConsoleMessage(3, "after the end");
  EXPECT_EQ(Log(), log);
  EXPECT_EQ(mParser->GetInputFile(), nullptr);
}

TEST_F(KLibGedcomCleaningTest, NothingToDeleteIsCountedAsZero) {
  Parse({"0 @I1@ INDI", "1 SEX M"});
  Clean();

  const std::string log = Log();
  for (const char* line : {"Found 0 notes to delete\n", "Found 0 repositories to delete\n", "Found 0 unions to delete\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 3);
  EXPECT_TRUE(Exists("Repositories", 1));
  EXPECT_TRUE(Exists("Notes", 1));
}

TEST_F(KLibGedcomCleaningTest, TextsOfMergedOrphanNotesAreLoggedBelowFifty) {
  for (const int count : {49, 50}) {
    SCOPED_TRACE(count);
    // An owner with a note of its own pointing to note records: their texts are appended to
    // its note. Their rows are given a text back, as a record whose text could not be moved
    // would keep it: the cleaning pass names them before they go.
    std::vector<std::string> records = {"0 @I1@ INDI", "1 NOTE Own text"};
    for (int i = 1; i <= count; ++i) records.push_back("1 NOTE @N" + std::to_string(i) + "@");
    for (int i = 1; i <= count; ++i) records.push_back("0 @N" + std::to_string(i) + "@ NOTE Text " + std::to_string(i));
    Parse(records, "merge" + std::to_string(count) + ".ged");
    ASSERT_EQ(mParser->GetNoteMerge().size(), static_cast<size_t>(count));
    for (const auto& [record, target] : mParser->GetNoteMerge())
      Exec("INSERT OR REPLACE INTO Notes ( CodeID, Note ) VALUES ( " + std::to_string(record) + ", 'Kept " +
           std::to_string(record) + "' )");
    const int n7 = Id("@N7@", "Notes");
    Clean();
    EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE Note LIKE 'Kept %'"), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("Found " + std::to_string(count) + " notes to delete\n"), std::string::npos) << log;
    const std::string logged = "[" + std::to_string(n7) + "] : Kept " + std::to_string(n7) + "\n---------\n";
    EXPECT_EQ(log.find(logged) != std::string::npos, count < 50) << log;
    EXPECT_EQ(log.find("---------") != std::string::npos, count < 50);
    // The owner's note holds the texts.
    EXPECT_NE(Int("SELECT count(*) FROM Notes WHERE Note LIKE 'Own text%Text 49%'"), 0);
    EXPECT_TRUE(Exists("Notes", 1));
    mParser.reset();
  }
}

TEST_F(KLibGedcomCleaningTest, DefaultNameGoesOnlyWhenNobodyBearsIt) {
  for (const bool borne : {false, true}) {
    SCOPED_TRACE(borne);
    const std::string stem = borne ? "borne" : "unborne";
    Parse({"0 @I1@ INDI", "1 SEX M"}, stem + ".ged");
    const std::string text = mConnection->GetSession()->GetLocalizedString("KVLOC_NAME_NONAME");
    SQLiteStatement statement(mConnection.get());
    statement.Sql("SELECT CodeID FROM Noms WHERE Nom = ? AND CodeID > 1");
    statement.BindString(1, text);
    const int defaultName = statement.FetchRow() ? statement.GetColumnInt(0) : 0;
    statement.Finalize();
    ASSERT_NE(defaultName, 0);
    Exec("DELETE FROM LiensIndividuNom WHERE XrefNom = " + std::to_string(defaultName));
    if (borne)
      Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom ) VALUES ( " + std::to_string(Id("@I1@")) + ", " +
           std::to_string(defaultName) + " )");
    Clean();
    EXPECT_EQ(Exists("Noms", defaultName), borne);
    const std::string log = Log();
    EXPECT_NE(log.find(borne ? "Found 1 indis with default name\n" : "Found 0 indis with default name\nDeleted default name\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Deleted default name") != std::string::npos, !borne);
    EXPECT_TRUE(Exists("Noms", 1));
    mParser.reset();
  }
}

TEST_F(KLibGedcomCleaningTest, ExtractionFolderOfAGedzArchiveIsRemoved) {
  const std::string archive = mDir.File("Photos.gdz");
  {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    static const char kGed[] = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 SEX F\n0 TRLR\n";
    zip_file_add(zip, "gedcom.ged", zip_source_buffer(zip, kGed, sizeof kGed - 1, 0), 0);
    zip_file_add(zip, "media/photo.jpg", zip_source_buffer(zip, "jpg", 3, 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
  }
  mParser = std::make_unique<KLibGedcomParser>(archive, mConnection.get());
  ASSERT_EQ(KLibGedcomTestPreparse(*mParser), 0);
  mLogPath = mParser->GetLogPath();
  const std::string extractDir = mParser->GetExtractDir();
  ASSERT_FALSE(extractDir.empty());
  ASSERT_TRUE(std::filesystem::exists(extractDir + "/media/photo.jpg"));
  Exec("BEGIN TRANSACTION");
  ASSERT_EQ(KLibGedcomTestParse(*mParser), 0);
  mParser->CleanAfterImport();  // without a callback
  Exec("COMMIT");
  EXPECT_FALSE(std::filesystem::exists(extractDir));
  EXPECT_TRUE(std::filesystem::exists(mPackage + "/Family.kelvora"));
  const std::string log = Log();
  const size_t elapsed = log.find("Elapsed time : ");
  ASSERT_NE(elapsed, std::string::npos) << log;
  EXPECT_NE(log.find("\n[ Deleting temp directory === ]\n", elapsed), std::string::npos) << log;
}

TEST_F(KLibGedcomCleaningTest, EmptyNotesCanBeLimitedToTheNewerOnes) {
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 5, '' ), ( 6, '' ), ( 7, 'text' )");
  KLibRequeteNote(mConnection.get()).DeleteEmptyNotes(5);
  EXPECT_TRUE(Exists("Notes", 2));
  EXPECT_TRUE(Exists("Notes", 5));
  EXPECT_FALSE(Exists("Notes", 6));
  EXPECT_TRUE(Exists("Notes", 7));
  KLibRequeteNote(mConnection.get()).DeleteEmptyNotes();
  EXPECT_FALSE(Exists("Notes", 2));
  EXPECT_FALSE(Exists("Notes", 5));
  EXPECT_TRUE(Exists("Notes", 7));
}
