// The runner of the shipped SQL scripts and the creation of family databases from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibComApplication.h"
#include "sqlite/SQLiteStatement.h"

// The shipped creation scripts, in the order a new file runs them.
const std::vector<std::string>& KLibDatabaseFilerCreateTestScripts() {
  static const std::vector<std::string> scripts = {"createTables",          "createIndexes",
                                                   "createTriggersCompute", "createTriggersDateMaj",
                                                   "createTriggersMainEvents", "initializeNewFile"};
  return scripts;
}

class KLibDatabaseFilerCreateTest : public DatabaseFilerTestBase {
 protected:
  void TearDown() override { KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Resources, ""); }

  // Serves the resources from a scratch folder holding the given scripts (name -> text).
  void ServeScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
    const std::string root = mDir.File("resources");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    for (const auto& [name, text] : scripts) std::ofstream(root + "/" + name + ".sql") << text;
    KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Resources, root);
  }
  // The shipped scripts, with one of them left out (missing) or replaced by a text.
  void ServeShippedScriptsExcept(const std::string& changed, bool missing, const std::string& text = std::string()) {
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const std::string& name : KLibDatabaseFilerCreateTestScripts()) {
      std::ifstream in(std::string(KELVORA_TEST_RESOURCES_DIR) + "/SQL/" + name + ".sql");
      std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_FALSE(content.empty()) << name;
      if (name == changed) {
        if (missing) continue;
        content = text;
      }
      scripts.emplace_back(name, content);
    }
    ServeScripts(scripts);
  }
  // A connection on a new empty database file.
  std::unique_ptr<DatabaseFilerTestConnection> OpenEmpty(const std::string& name) {
    auto connection = std::make_unique<DatabaseFilerTestConnection>(Session());
    connection->Open(mDir.File(name));
    connection->StartInit();
    return connection;
  }
};

TEST_F(KLibDatabaseFilerCreateTest, ShippedScriptsRunWithoutAFailingCommand) {
  auto connection = OpenEmpty("scripts.kelvora");
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFilerDetail");
  for (const std::string& name : KLibDatabaseFilerCreateTestScripts())
    EXPECT_TRUE(connection->ExecuteSqlFile(name, nullptr)) << name;
  const std::string text = log.Text();
  EXPECT_EQ(text.find("avec erreurs"), std::string::npos);
  EXPECT_EQ(text.find("commandes : 0"), std::string::npos);
  connection->CloseDatabase();
}

TEST_F(KLibDatabaseFilerCreateTest, RunnerSplitsCommandsAsTheScriptsAreWritten) {
  ServeScripts({{"split",
                 "CREATE TABLE t ( x, -- y;\n"
                 "  y );\n"
                 "\n"
                 "INSERT INTO t VALUES ( 'a;b', 6 / 3 /* ; */ );\n"
                 ";\n"
                 "CREATE TRIGGER t_copy AFTER INSERT ON t FOR EACH ROW\n"
                 "BEGIN\n"
                 "  INSERT INTO t_log VALUES ( NEW.x );\n"
                 "  INSERT INTO t_log VALUES ( NEW.y );\n"
                 "END;\n"
                 "CREATE TABLE t_log ( v );\n"
                 "-- a comment after the last command;\n"}});
  auto connection = OpenEmpty("split.kelvora");
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFilerDetail");
  EXPECT_TRUE(connection->ExecuteSqlFile("split", nullptr));
  EXPECT_NE(log.Text().find("Fichier split exécuté avec succeès. Nb total de commandes : 4"), std::string::npos);
  EXPECT_EQ(QueryText(*connection, "SELECT x || '|' || y FROM t"), "a;b|2");
  SQLiteStatement(connection.get()).SqlStatement("INSERT INTO t VALUES ( 'c', 1 )");
  EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM t_log"), 2);
  connection->CloseDatabase();
}

TEST_F(KLibDatabaseFilerCreateTest, AFailingCommandRollsTheWholeScriptBack) {
  ServeScripts({{"broken",
                 "CREATE TABLE first ( x );\n"
                 "INSERT INTO missing VALUES ( 1 );\n"
                 "CREATE TABLE third ( x );\n"}});
  auto connection = OpenEmpty("broken.kelvora");
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFilerDetail");
  EXPECT_FALSE(connection->ExecuteSqlFile("broken", nullptr));
  EXPECT_NE(log.Text().find("Fichier broken exécuté avec erreurs. Nb total de commandes : 3"), std::string::npos);
  EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM sqlite_master WHERE name IN ( 'first', 'third' )"), 0);
  // The connection is usable afterwards: no savepoint stays open.
  EXPECT_NE(sqlite3_get_autocommit(connection->GetDatabaseHandle()), 0);
  SQLiteStatement(connection.get()).SqlStatement("CREATE TABLE after ( x )");
  connection->CloseDatabase();
  DatabaseFilerTestConnection reopened(Session());
  reopened.Open(mDir.File("broken.kelvora"));
  EXPECT_EQ(QueryInt(reopened, "SELECT count(*) FROM sqlite_master WHERE name = 'after'"), 1);
  reopened.CloseDatabase();
}

TEST_F(KLibDatabaseFilerCreateTest, AScriptTheApplicationDoesNotHaveRunsNoCommand) {
  ServeScripts({});
  auto connection = OpenEmpty("none.kelvora");
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFilerDetail");
  EXPECT_TRUE(connection->ExecuteSqlFile("noSuchScript", nullptr));
  EXPECT_NE(log.Text().find("Fichier noSuchScript exécuté avec succeès. Nb total de commandes : 0"),
            std::string::npos);
  connection->CloseDatabase();
}

TEST_F(KLibDatabaseFilerCreateTest, DateTriggersSwitchFollowsTheCallsWhateverTheScript) {
  ServeScripts({{"failingDates", "CREATE TRIGGER MajDateX AFTER INSERT ON nowhere\nBEGIN\n  SELECT 1;\nEND;\n"}});
  auto connection = OpenEmpty("dates.kelvora");
  connection->DisableDateMajTriggers();
  EXPECT_FALSE(connection->IsModificationDateUpdateEnabled());
  connection->CreateTriggersDateMaj("failingDates");
  EXPECT_TRUE(connection->IsModificationDateUpdateEnabled());
  connection->CloseDatabase();
}

TEST_F(KLibDatabaseFilerCreateTest, CreatesAFamilyFileAndRegistersItUnderItsSourcePath) {
  const std::string path = mDir.File("New.kfm/New.kelvora");
  std::filesystem::create_directories(mDir.File("New.kfm"));
  KLibDatabaseFiler connection(Session());
  ASSERT_TRUE(connection.CreateDBWithPath(path, ""));
  // An empty source path: the set-up takes the database path, the registration the empty one.
  EXPECT_EQ(connection.GetSourceFilePath(), path);
  EXPECT_EQ(connection.GetPackagePath(), mDir.File("New.kfm"));
  const std::string uuid = connection.GetUUIDFile();
  ASSERT_FALSE(uuid.empty());
  EXPECT_EQ(KLibComApplication::GetConnection(uuid), &connection);
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath(""), &connection);
  EXPECT_GE(connection.GetRecordedDatabaseVersion(), 2610);
  EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM Etiquettes"), 2);

  // Every trigger can be dropped at once.
  connection.DropTriggers();
  EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), 0);
  connection.CloseDatabase();
  EXPECT_EQ(KLibComApplication::GetConnection(uuid), nullptr);

  // Reopened as a family file, it is at the program's version.
  KLibDatabaseFiler reopened(Session());
  ASSERT_TRUE(reopened.OpenDatabase(path, path));
  EXPECT_EQ(KLibDatabaseFiler::CheckVersion(Session(), &reopened), KLibVersionCheck::kSameVersion);
  EXPECT_EQ(reopened.GetUUIDFile(), uuid);
  reopened.CloseDatabase();
}

TEST_F(KLibDatabaseFilerCreateTest, MissingOrEmptyCreationScriptCreatesNoFile) {
  struct Case {
    std::string script;
    bool missing;
    std::string text;
  };
  std::vector<Case> cases;
  for (const std::string& name : KLibDatabaseFilerCreateTestScripts()) cases.push_back({name, true, ""});
  cases.push_back({"createTables", false, ""});
  cases.push_back({"initializeNewFile", false, "-- nothing but a comment\n"});
  cases.push_back({"createIndexes", false, "  ;\n;\n"});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script + (c.missing ? " missing" : " empty"));
    ServeShippedScriptsExcept(c.script, c.missing, c.text);
    const std::string path = mDir.File("refused" + std::to_string(n++) + ".kelvora");
    KLibDatabaseFiler connection(Session());
    EXPECT_FALSE(connection.CreateDBWithPath(path, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath(path), nullptr);
  }
  // With every script served again, the same connection creates the file.
  ServeShippedScriptsExcept("", false);
  KLibDatabaseFiler connection(Session());
  const std::string path = mDir.File("accepted.kelvora");
  EXPECT_TRUE(connection.CreateDBWithPath(path, path));
  EXPECT_TRUE(std::filesystem::exists(path));
  connection.CloseDatabase();
}

TEST_F(KLibDatabaseFilerCreateTest, FileThatCannotBeOpenedIsRefused) {
  KLibDatabaseFiler connection(Session());
  EXPECT_FALSE(connection.CreateDBWithPath(mDir.File("no/such/folder/x.kelvora"), ""));
  EXPECT_FALSE(connection.IsOpen());
}

TEST_F(KLibDatabaseFilerCreateTest, MemoryDatabaseHoldsTheSchemaWithoutLabelsOrRegistration) {
  std::unique_ptr<KLibDatabaseFiler> memory(KLibDatabaseFiler::CreateMemoryDB(Session()));
  ASSERT_NE(memory, nullptr);
  EXPECT_GE(QueryInt(*memory, "SELECT DatabaseVersion FROM Preferences"), 2610);
  EXPECT_EQ(QueryInt(*memory, "SELECT count(*) FROM Etiquettes"), 0);
  EXPECT_GT(QueryInt(*memory, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'ComputeXrefMainEvent%'"), 0);
  EXPECT_EQ(KLibDatabaseFiler::GetLastModifier(Session(), nullptr), "KELVORA_OSX 26.2");
  const std::string uuid = memory->GetUUIDFile();
  EXPECT_FALSE(uuid.empty());
  EXPECT_EQ(KLibComApplication::GetConnection(uuid), nullptr);
  memory->CloseDatabase();
}
