#include "KLibHistoryTestSupport.h"
#include "KLibTestApplicationCallback.h"

#include "session/KLibComApplication.h"
#include "sqlite/SQLiteException.h"

#include <fstream>
#include <iterator>
#include <vector>

TEST_F(KLibHistoryTestFixture, CreatesTheTablesFromTheScriptWhenTheFileIsMissing) {
  EXPECT_TRUE(std::filesystem::is_regular_file(mFolder.File()));
  for (const char* table : {"Histoire", "Categorie", "Liens"})
    EXPECT_TRUE(mDatabase->GetConnexion()->TableExists(table)) << table;
  EXPECT_EQ(mDatabase->GetLocale(), "fr");
  EXPECT_EQ(QueryInt("PRAGMA foreign_keys"), 1);
}

TEST_F(KLibHistoryTestFixture, SecondInitWhileOpenKeepsTheFirstLanguage) {
  EXPECT_TRUE(mDatabase->Init(mFolder.Path(), "en"));
  EXPECT_EQ(mDatabase->GetLocale(), "fr");
  mDatabase->Close();
  EXPECT_FALSE(mDatabase->IsOpen());
}

TEST_F(KLibHistoryTestFixture, ReopensAnExistingFileWithItsRows) {
  {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Exec("INSERT INTO Categorie (Nom, LanguageIso2, UUID) VALUES ('Guerres', 'fr', 'u-1')");
  }
  mDatabase.reset();
  KLibHistoryDatabase reopened(mSession.GetSession());
  reopened.Init(mFolder.Path(), "fr");
  ASSERT_TRUE(reopened.IsOpen());
  SQLiteStatement statement(reopened.GetConnexion());
  statement.Sql("SELECT Nom FROM Categorie");
  ASSERT_TRUE(statement.FetchRow());
  EXPECT_EQ(statement.GetColumnString(0), "Guerres");
}

TEST(KLibHistoryDatabaseTest, FileThatIsNotADatabaseIsSetAsideAndReplaced) {
  KLibTestSession session("fr");
  KLibHistoryTestFolder folder;
  const std::string garbage(4096, 'x');
  {
    std::ofstream out(folder.File(), std::ios::binary);
    out << garbage;
  }
  KLibHistoryDatabase database(session.GetSession());
  EXPECT_TRUE(database.Init(folder.Path(), "fr"));
  ASSERT_TRUE(database.IsOpen());
  EXPECT_TRUE(database.GetConnexion()->TableExists("Histoire"));
  // The damaged file is kept, byte for byte, beside the new one.
  std::ifstream in(folder.File() + ".damaged", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, garbage);
}

TEST(KLibHistoryDatabaseTest, SecondDamagedFileDoesNotOverwriteTheFirstOneSetAside) {
  KLibTestSession session("fr");
  KLibHistoryTestFolder folder;
  {
    std::ofstream(folder.File() + ".damaged", std::ios::binary) << "first";
    std::ofstream(folder.File(), std::ios::binary) << std::string(2048, 'y');
  }
  KLibHistoryDatabase database(session.GetSession());
  database.Init(folder.Path(), "fr");
  EXPECT_TRUE(database.IsOpen());
  std::ifstream first(folder.File() + ".damaged");
  std::string text;
  first >> text;
  EXPECT_EQ(text, "first");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.File() + ".damaged-2"));
}

TEST(KLibHistoryDatabaseTest, FolderThatCannotHoldTheFileLeavesTheDatabaseClosed) {
  KLibTestSession session("fr");
  KLibHistoryTestFolder folder;
  KLibHistoryDatabase database(session.GetSession());
  EXPECT_TRUE(database.Init(folder.Path() + "/missing/folder", "fr"));
  EXPECT_FALSE(database.IsOpen());
}

TEST(KLibHistoryDatabaseTest, SingleInstanceKeepsItsFirstSession) {
  KLibTestSession first("fr");
  KLibTestSession second("en");
  KLibHistoryDatabase* instance = KLibHistoryDatabase::GetInstance(first.GetSession());
  EXPECT_EQ(KLibHistoryDatabase::GetInstance(second.GetSession()), instance);
  EXPECT_EQ(instance->GetSession(), first.GetSession());
  KLibHistoryDatabase::DeleteInstance();
  KLibHistoryDatabase* again = KLibHistoryDatabase::GetInstance(second.GetSession());
  EXPECT_EQ(again->GetSession(), second.GetSession());
  KLibHistoryDatabase::DeleteInstance();
}

TEST_F(KLibHistoryTestFixture, SqlFunctionsOfTheConnection) {
  struct Case {
    const char* sql;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"SELECT _HIST_DATEGED_TO_YEAR('FROM 1914 TO 1918')", "1914"},
      {"SELECT _HIST_DATEGED_TO_YEAR('14 JUL 1789')", "1789"},
      {"SELECT _HIST_DATEGED_TO_YEAR('pas une date')", "0"},
      {"SELECT _HIST_DATEGED_TO_YEAR('1789', '1790')", "0"},
      {"SELECT _HIST_DATEGED_TO_YEAR(NULL)", "0"},
      {"SELECT _HIST_DATEGED_TO_DATE('1789', '1790')", "<null>"},
      {"SELECT _HIST_DATEGED_TO_DATE('pas une date')", ""},
      {"SELECT _HIST_DATEGED_TO_DATE('14 JUL 1789')", "14.07.1789"},
      {"SELECT _HIST_UCD_MINUS('Élysée-Montmartre')", "elysee-montmartre"},
      {"SELECT _HIST_UCD_MINUS('')", ""},
      {"SELECT _HIST_UCD_MINUS(NULL)", "<null>"},
      {"SELECT _HIST_UCD_MINUS('a', 'b')", "<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryText(c.sql), c.expected) << c.sql;
}

TEST_F(KLibHistoryTestFixture, DateCollationFollowsTheDatesNotTheTexts) {
  SQLiteStatement statement(mDatabase->GetConnexion());
  statement.Sql(
      "SELECT d FROM (SELECT '1 JAN 1900' AS d UNION ALL SELECT '2 JAN 1800' UNION ALL SELECT '15 MAR 1850') "
      "ORDER BY d COLLATE _HIST_TRI_DATE");
  std::vector<std::string> order;
  while (statement.FetchRow()) order.push_back(statement.GetColumnString(0));
  EXPECT_EQ(order, (std::vector<std::string>{"2 JAN 1800", "15 MAR 1850", "1 JAN 1900"}));
  EXPECT_EQ(QueryInt("SELECT 'abc' = 'xyz' COLLATE _HIST_TRI_DATE"), 1);
  EXPECT_EQ(QueryInt("SELECT 'Élan' < 'ete' COLLATE _TRI_UCD"), 1);
}

// Serves its own creation script instead of the shipped one.
class KLibHistoryScriptCallback : public KLibTestApplicationCallback {
 public:
  std::string GetResourceText(const std::string& name, const std::string& extension) override {
    if (name == "CreateHistroyDatabase" && extension == "sql") return script;
    return KLibTestApplicationCallback::GetResourceText(name, extension);
  }
  std::string script;
};

class KLibHistoryScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&mCallback));
  }
  void TearDown() override { KLibTestInstallCallback(); }

  KLibHistoryScriptCallback mCallback;
  KLibTestSession mSession{"fr"};
  KLibHistoryTestFolder mFolder;
};

TEST_F(KLibHistoryScriptTest, ShortPiecesBetweenCommandsAreSkipped) {
  mCallback.script = "  ;\n;\nCREATE TABLE Histoire (CodeId INTEGER PRIMARY KEY);\n ; \nCREATE TABLE Liens (x);\n";
  KLibHistoryDatabase database(mSession.GetSession());
  database.Init(mFolder.Path(), "fr");
  ASSERT_TRUE(database.IsOpen());
  EXPECT_TRUE(database.GetConnexion()->TableExists("Histoire"));
  EXPECT_TRUE(database.GetConnexion()->TableExists("Liens"));
}

TEST_F(KLibHistoryScriptTest, FailedCreationIsRolledBackAndRetriedByTheNextInit) {
  mCallback.script = "CREATE TABLE Histoire (CodeId INTEGER PRIMARY KEY);\nCREATE TABLE oops (;\n";
  {
    KLibHistoryDatabase database(mSession.GetSession());
    EXPECT_TRUE(database.Init(mFolder.Path(), "fr"));
    EXPECT_FALSE(database.IsOpen());
  }
  KLibTestInstallCallback();
  KLibHistoryDatabase database(mSession.GetSession());
  database.Init(mFolder.Path(), "fr");
  ASSERT_TRUE(database.IsOpen());
  EXPECT_TRUE(database.GetConnexion()->TableExists("Categorie"));
}
