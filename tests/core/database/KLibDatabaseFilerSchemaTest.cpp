// Integrity check, schema comparison, table rebuild, the walk of upgrade steps with its log,
// trigger cleaning, schema repair and the questions sent through the document callback.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibDocumentCallback.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibSchemaDifferences.h"
#include "database/KLibUpgradeStep.h"
#include "database/KLibUpgradeStepRegistrar.h"
#include "sqlite/SQLiteStatement.h"
#include "KLibStatementLog.h"

class KLibDatabaseFilerSchemaTest : public DatabaseFilerTestBase {
 protected:
  void TearDown() override { KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Resources, ""); }

  // A connection on a new database file of the scratch folder, set up by the given SQL.
  std::unique_ptr<DatabaseFilerTestConnection> OpenWith(const std::string& name, const std::string& sql) {
    auto connection = std::make_unique<DatabaseFilerTestConnection>(Session());
    connection->Open(mDir.File(name));
    connection->StartInit();
    if (!sql.empty()) SQLiteStatement(connection.get()).SqlStatement(sql);
    return connection;
  }
  // Serves the resources from a scratch folder holding the given scripts (name -> text).
  void ServeScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
    const std::string root = mDir.File("resources");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    for (const auto& [name, text] : scripts) std::ofstream(root + "/" + name + ".sql") << text;
    KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Resources, root);
  }
  static std::string Sql(KLibDatabaseFiler& connection, const std::string& name) {
    SQLiteStatement statement(&connection);
    statement.Sql("SELECT sql FROM sqlite_master WHERE name = ?");
    statement.BindString(1, name);
    return statement.FetchRow() ? statement.GetColumnString(0) : std::string("<none>");
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

// ---------------------------------------------------------------------------------------------
// Integrity check

TEST_F(KLibDatabaseFilerSchemaTest, IsDatabaseOKOnASoundFileLogsTheCheckAndAnswersTrue) {
  DatabaseFilerTestConnection connection(Session());
  ASSERT_TRUE(connection.CreateDBWithPath(mDir.File("sound.kelvora"), ""));
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(&connection));
  EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(&connection));  // reads only: the same answer again
  const std::string separator(94, '-');
  const std::string once = separator + "\nintegrity_check\nintegrity_check - ok\n" + separator + "\n";
  EXPECT_EQ(log.Text(), once + once);
  connection.CloseDatabase();
}

TEST_F(KLibDatabaseFilerSchemaTest, IsDatabaseOKFailsOnBrokenForeignKeysWithOneLine) {
  auto connection = OpenWith("fk.sqlite",
                             "CREATE TABLE parent ( id INTEGER PRIMARY KEY );"
                             "CREATE TABLE child ( id INTEGER PRIMARY KEY, p INTEGER REFERENCES parent ( id ) );"
                             "PRAGMA foreign_keys = off;"
                             "INSERT INTO child VALUES ( 1, 41 ), ( 2, 42 ), ( 3, 43 );");
  // Foreign keys not enforced at the moment: the check looks all the same.
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_FALSE(KLibDatabaseFiler::IsDatabaseOK(connection.get()));
  const std::string text = log.Text();
  EXPECT_NE(text.find("integrity_check - ok\nforeign_key_check - FAILED\n"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "foreign_key_check - FAILED"), 1u);
  EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM child"), 3);
}

TEST_F(KLibDatabaseFilerSchemaTest, IsDatabaseOKReportsEachProblemOfADamagedFile) {
  const std::string path = mDir.File("damaged.sqlite");
  int indexPage = 0;
  int pageSize = 0;
  {
    SQLiteDatabase database(path);
    SQLiteStatement statement(&database);
    statement.SqlStatement("CREATE TABLE t ( id INTEGER PRIMARY KEY, v TEXT ); CREATE INDEX t_v ON t ( v );");
    for (int i = 0; i < 20; ++i)
      statement.SqlStatement("INSERT INTO t ( v ) VALUES ( 'MARQUEUR-" + std::to_string(1000 + i) + "' )");
    indexPage = statement.FirstValueInt("SELECT rootpage FROM sqlite_master WHERE name = 't_v'", 0);
    pageSize = statement.FirstValueInt("PRAGMA page_size", 0);
  }
  ASSERT_GT(indexPage, 1);
  // Rewrite the keys held by the index page, leaving its structure alone.
  {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t start = static_cast<size_t>(indexPage - 1) * static_cast<size_t>(pageSize);
    size_t changed = 0;
    for (size_t at = bytes.find("MARQUEUR-", start); at != std::string::npos && at < start + pageSize;
         at = bytes.find("MARQUEUR-", at + 1)) {
      bytes.replace(at, 9, "XXXXXXXX-");
      ++changed;
    }
    ASSERT_GT(changed, 0u);
    file.seekp(0);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  DatabaseFilerTestConnection connection(Session());
  connection.Open(path);
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_FALSE(KLibDatabaseFiler::IsDatabaseOK(&connection));
  const std::string text = log.Text();
  EXPECT_GE(Count(text, "integrity_check - "), 2u) << text;
  EXPECT_EQ(text.find("integrity_check - ok"), std::string::npos) << text;
  EXPECT_EQ(text.find("foreign_key_check"), std::string::npos) << text;
}

// ---------------------------------------------------------------------------------------------
// Schema comparison

TEST_F(KLibDatabaseFilerSchemaTest, IdenticalSchemasDoNotDiffer) {
  const std::string schema =
      "CREATE TABLE T ( a, b );"
      "CREATE INDEX T_a ON T ( a );"
      "CREATE TRIGGER T_ins AFTER INSERT ON T BEGIN SELECT 1; END;";
  auto file = OpenWith("file.sqlite", schema);
  auto reference = OpenWith("reference.sqlite", schema);
  KLibSchemaDifferences differences;
  differences.Append({{"stale", {"x"}}});
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_FALSE(file->CompareDataBaseSchema(reference.get(), differences));
  const std::string text = log.Text();
  EXPECT_NE(text.find("Debut de comparaison pour le fichier"), std::string::npos);
  EXPECT_EQ(text.find("colonne"), std::string::npos) << text;
  EXPECT_EQ(text.find("ATTENTION"), std::string::npos) << text;
  EXPECT_TRUE(differences.IsEmpty());
  EXPECT_FALSE(reference->IsOpen());
}

struct SchemaTestComparisonCase {
  const char* label;
  const char* fileSql;
  const char* referenceSql;
  bool differs;
  // Expected entries of slots 0, 1 and 2 for table T or U (absent when null).
  std::vector<std::string> rebuildT;
  bool rebuildTExpected;
  std::vector<std::string> missingColumnsT;
  bool missingTableU;
  std::vector<std::string> logged;
  std::vector<std::string> notLogged;
};

TEST_F(KLibDatabaseFilerSchemaTest, ComparisonOfTablesAndColumns) {
  const std::vector<SchemaTestComparisonCase> cases = {
      {"swapped columns", "CREATE TABLE T ( b, a, c );", "CREATE TABLE T ( a, b, c );", true, {"a", "b", "c"}, true,
       {}, false,
       {"La colonne a de la table T n'est pas au même index", "La colonne b de la table T n'est pas au même index"},
       {"est manquante"}},
      {"missing column", "CREATE TABLE T ( a, c );", "CREATE TABLE T ( a, b, c );", true, {"a", "c"}, true, {"b"},
       false, {"La colonne b de la table T est manquante"}, {}},
      {"extra column at the end", "CREATE TABLE T ( a, b, x );", "CREATE TABLE T ( a, b );", false, {}, false, {},
       false, {}, {"colonne"}},
      {"same columns, other text", "CREATE TABLE T ( a INTEGER, b );", "CREATE TABLE T ( a TEXT, b );", false, {},
       false, {}, false, {}, {"colonne"}},
      {"missing table", "CREATE TABLE T ( a );", "CREATE TABLE T ( a ); CREATE TABLE U ( z );", true, {}, false, {},
       true, {"ATTENTION : La table U n'existe pas dans le fichier"}, {}},
      {"missing table with an underscore", "CREATE TABLE T ( a );", "CREATE TABLE T ( a ); CREATE TABLE U_x ( z );",
       false, {}, false, {}, false, {}, {"ATTENTION"}},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto file = OpenWith("file" + std::to_string(run) + ".sqlite", c.fileSql);
    auto reference = OpenWith("reference" + std::to_string(run) + ".sqlite", c.referenceSql);
    ++run;
    KLibSchemaDifferences differences;
    SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
    EXPECT_EQ(file->CompareDataBaseSchema(reference.get(), differences), c.differs);
    const std::string text = log.Text();
    for (const std::string& line : c.logged) EXPECT_EQ(Count(text, line), 1u) << line << "\n" << text;
    for (const std::string& part : c.notLogged) EXPECT_EQ(text.find(part), std::string::npos) << part;
    if (!c.differs) {
      EXPECT_TRUE(differences.IsEmpty());
      continue;
    }
    ASSERT_EQ(differences.GetSlotCount(), 7u);
    const KLibSchemaMap& rebuild = differences.GetSlot(KLibSchemaDifferences::kTablesToRebuild);
    EXPECT_EQ(rebuild.count("T"), c.rebuildTExpected ? 1u : 0u);
    if (c.rebuildTExpected) {
      EXPECT_EQ(rebuild.at("T"), c.rebuildT);
    }
    const KLibSchemaMap& missingColumns = differences.GetSlot(KLibSchemaDifferences::kMissingColumns);
    if (c.missingColumnsT.empty()) {
      EXPECT_EQ(missingColumns.count("T"), 0u);
    } else {
      EXPECT_EQ(missingColumns.at("T"), c.missingColumnsT);
    }
    const KLibSchemaMap& missingTables = differences.GetSlot(KLibSchemaDifferences::kMissingTables);
    EXPECT_EQ(missingTables.count("U"), c.missingTableU ? 1u : 0u);
    if (c.missingTableU) {
      EXPECT_TRUE(missingTables.at("U").empty());
      EXPECT_EQ(rebuild.count("U"), 0u);
    }
    // The reference's own lists come whole in slots 3 and 6.
    EXPECT_EQ(differences.GetSlot(KLibSchemaDifferences::kReferenceColumns).count("T"), 1u);
    EXPECT_EQ(differences.GetSlot(KLibSchemaDifferences::kReferenceTableSql).count("T"), 1u);
  }
}

TEST_F(KLibDatabaseFilerSchemaTest, ComparisonOfIndexesTriggersAndRelaxedTexts) {
  auto file = OpenWith("file.sqlite",
                       "CREATE TABLE par ( id INTEGER PRIMARY KEY );"
                       "CREATE TABLE c ( id INTEGER PRIMARY KEY, p INTEGER, q INTEGER );"
                       "CREATE INDEX c_p ON c ( p );"
                       "CREATE TRIGGER c_same AFTER INSERT ON c BEGIN SELECT 1; END;"
                       "CREATE TRIGGER c_other AFTER INSERT ON c BEGIN SELECT 1; END;"
                       "CREATE INDEX file_only ON c ( q );");
  auto reference = OpenWith("reference.sqlite",
                            "CREATE TABLE par ( id INTEGER PRIMARY KEY );"
                            "CREATE TABLE c ( id INTEGER PRIMARY KEY, p INTEGER NOT NULL REFERENCES par ( id ), "
                            "q INTEGER NOT NULL REFERENCES par ( id ) );"
                            "CREATE INDEX c_p ON c ( p, q );"
                            "CREATE INDEX c_q ON c ( q );"
                            "CREATE TRIGGER c_same AFTER INSERT ON c BEGIN SELECT 1; END;"
                            "CREATE TRIGGER c_other AFTER INSERT ON c BEGIN SELECT 2; END;"
                            "CREATE TRIGGER c_new AFTER DELETE ON c BEGIN SELECT 3; END;");
  KLibSchemaDifferences differences;
  ASSERT_TRUE(file->CompareDataBaseSchema(reference.get(), differences));

  // Same columns but another CREATE text: the table is rebuilt.
  const KLibSchemaMap& rebuild = differences.GetSlot(KLibSchemaDifferences::kTablesToRebuild);
  ASSERT_EQ(rebuild.count("c"), 1u);
  EXPECT_EQ(rebuild.at("c"), (std::vector<std::string>{"id", "p", "q"}));
  EXPECT_EQ(rebuild.count("par"), 0u);

  // Index: only a missing name counts, never its text; one the file alone has is not reported.
  const KLibSchemaMap& indexes = differences.GetSlot(KLibSchemaDifferences::kMissingIndexes);
  EXPECT_EQ(indexes.size(), 1u);
  EXPECT_EQ(indexes.count("c_q"), 1u);

  // Trigger: a missing one and one with another text.
  const KLibSchemaMap& triggers = differences.GetSlot(KLibSchemaDifferences::kTriggersToCreate);
  EXPECT_EQ(triggers.size(), 2u);
  EXPECT_EQ(triggers.count("c_other"), 1u);
  EXPECT_EQ(triggers.count("c_new"), 1u);

  // Both "NOT NULL REFERENCES" clauses relaxed in the first text, the stored text second.
  const std::vector<std::string>& texts = differences.GetSlot(KLibSchemaDifferences::kReferenceTableSql).at("c");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            "CREATE TABLE c ( id INTEGER PRIMARY KEY, p INTEGER REFERENCES par ( id ), q INTEGER REFERENCES par ( id ) )");
  EXPECT_EQ(texts[1],
            "CREATE TABLE c ( id INTEGER PRIMARY KEY, p INTEGER NOT NULL REFERENCES par ( id ), "
            "q INTEGER NOT NULL REFERENCES par ( id ) )");
  EXPECT_EQ(differences.GetSlot(KLibSchemaDifferences::kReferenceTableSql).at("par").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Table rebuild

// The PRAGMA statements (table_info aside) that a rebuild runs.
std::vector<std::string> SchemaTestRebuildPragmas(KLibDatabaseFiler& connection, int version, const std::string& table,
                                                  const std::string& created, const std::vector<std::string>& columns,
                                                  bool& rebuilt) {
  KLibStatementLog log(connection.GetDatabaseHandle());
  rebuilt = connection.RebuildTable(version, table, created, columns);
  std::vector<std::string> pragmas;
  for (const std::string& text : log.Statements())
    if (text.rfind("PRAGMA", 0) == 0 && text.find("table_info") == std::string::npos) pragmas.push_back(text);
  return pragmas;
}

TEST_F(KLibDatabaseFilerSchemaTest, RebuildTableKeepsDataIndexesTriggersAndReferences) {
  auto connection = OpenWith("rebuild.sqlite",
                             "CREATE TABLE Sources ( CodeID INTEGER PRIMARY KEY, Titre TEXT, Ancien TEXT );"
                             "CREATE TABLE Citations ( id INTEGER PRIMARY KEY, s INTEGER REFERENCES Sources ( CodeID ) );"
                             "CREATE INDEX Sources_Titre ON Sources ( Titre );"
                             "CREATE TABLE Journal ( t TEXT );"
                             "CREATE TRIGGER Sources_Journal AFTER UPDATE ON Sources BEGIN "
                             "INSERT INTO Journal VALUES ( NEW.Titre ); END;"
                             "INSERT INTO Sources VALUES ( 1, 'Registre', 'a' ), ( 2, 'Acte', 'b' );"
                             "INSERT INTO Citations VALUES ( 10, 1 );");
  const std::string created = "CREATE TABLE Sources ( CodeID INTEGER PRIMARY KEY, Titre TEXT, Nouveau TEXT DEFAULT 'n' )";
  bool rebuilt = false;
  EXPECT_EQ(SchemaTestRebuildPragmas(*connection, 505, "Sources", created, {"CodeID", "Titre"}, rebuilt),
            (std::vector<std::string>{"PRAGMA foreign_keys = off", "PRAGMA legacy_alter_table = on",
                                      "PRAGMA legacy_alter_table = off", "PRAGMA foreign_keys = on"}));
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(Sql(*connection, "Sources"), created);
  EXPECT_EQ(QueryText(*connection, "SELECT group_concat(CodeID || Titre || Nouveau, ',') FROM Sources"),
            "1Registren,2Acten");
  EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'Sources%' AND type = 'table'"),
            1);
  EXPECT_EQ(Sql(*connection, "Sources_Titre"), "CREATE INDEX Sources_Titre ON Sources ( Titre )");
  // The other table still refers to the table by its name, and the references hold.
  EXPECT_NE(Sql(*connection, "Citations").find("REFERENCES Sources ( CodeID )"), std::string::npos);
  EXPECT_EQ(QueryInt(*connection, "PRAGMA foreign_keys"), 1);
  EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(connection.get()));
  SQLiteStatement(connection.get()).SqlStatement("UPDATE Sources SET Titre = 'Acte 2' WHERE CodeID = 2");
  EXPECT_EQ(QueryText(*connection, "SELECT t FROM Journal"), "Acte 2");

  // Files of the older schema: no PRAGMA at all.
  auto older = OpenWith("older.sqlite", "CREATE TABLE T ( a, b ); INSERT INTO T VALUES ( 1, 2 );");
  EXPECT_TRUE(SchemaTestRebuildPragmas(*older, 504, "T", "CREATE TABLE T ( b, a, c )", {"a", "b"}, rebuilt).empty());
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(QueryText(*older, "SELECT b || a || ifnull(c, '-') FROM T"), "21-");
}

TEST_F(KLibDatabaseFilerSchemaTest, RebuildTableNeverGivesBackTheIdentifierOfADeletedRow) {
  auto connection = OpenWith("sequence.sqlite",
                             "CREATE TABLE Notes ( CodeID INTEGER PRIMARY KEY AUTOINCREMENT, Note TEXT );"
                             "INSERT INTO Notes ( Note ) VALUES ( 'a' ), ( 'b' ), ( 'c' );"
                             "DELETE FROM Notes WHERE CodeID >= 2;");
  ASSERT_TRUE(connection->RebuildTable(
      2600, "Notes", "CREATE TABLE Notes ( CodeID INTEGER PRIMARY KEY AUTOINCREMENT, Note TEXT, Private INTEGER )",
      {"CodeID", "Note"}));
  SQLiteStatement(connection.get()).SqlStatement("INSERT INTO Notes ( Note ) VALUES ( 'd' )");
  EXPECT_EQ(QueryInt(*connection, "SELECT CodeID FROM Notes WHERE Note = 'd'"), 4);
  EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM sqlite_sequence WHERE name = 'Notes'"), 1);
}

TEST_F(KLibDatabaseFilerSchemaTest, RebuildTableFailureAnswersFalseAndKeepsForeignKeysOn) {
  auto connection = OpenWith("fail.sqlite", "CREATE TABLE T ( a ); INSERT INTO T VALUES ( 1 );");
  EXPECT_FALSE(connection->RebuildTable(2600, "T", "CREATE TABLE T ( a, ", {"a"}));
  EXPECT_EQ(QueryInt(*connection, "PRAGMA foreign_keys"), 1);
  EXPECT_EQ(QueryInt(*connection, "PRAGMA legacy_alter_table"), 0);
  // Several statements in one text are refused, not run.
  auto second = OpenWith("fail2.sqlite", "CREATE TABLE T ( a );");
  EXPECT_FALSE(second->RebuildTable(2600, "T", "CREATE TABLE T ( a ); CREATE TABLE Other ( x )", {"a"}));
  EXPECT_FALSE(second->TableExists("Other"));
}

// ---------------------------------------------------------------------------------------------
// Walk of the steps and the upgrade log

struct SchemaTestStepProbe {
  static std::vector<std::string> calls;
  static KLibDocumentCallback* documentSeen;
  static KLibProgressCallback* progressSeen;
  static int fromSeen;
  static int toSeen;
};
std::vector<std::string> SchemaTestStepProbe::calls;
KLibDocumentCallback* SchemaTestStepProbe::documentSeen = nullptr;
KLibProgressCallback* SchemaTestStepProbe::progressSeen = nullptr;
int SchemaTestStepProbe::fromSeen = 0;
int SchemaTestStepProbe::toSeen = 0;

bool SchemaTestStepAppliedOk(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                             KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                             bool& applied) {
  (void)filer;
  SchemaTestStepProbe::calls.push_back("appliedOk");
  SchemaTestStepProbe::documentSeen = documentCallback;
  SchemaTestStepProbe::progressSeen = progressCallback;
  SchemaTestStepProbe::fromSeen = fromVersion;
  SchemaTestStepProbe::toSeen = toVersion;
  EXPECT_FALSE(applied);
  applied = true;
  return true;
}
bool SchemaTestStepNotApplied(KLibDatabaseFiler*, int, int, KLibDocumentCallback*, KLibProgressCallback*,
                              bool& applied) {
  SchemaTestStepProbe::calls.push_back("notApplied");
  EXPECT_FALSE(applied);
  return true;
}
bool SchemaTestStepAppliedFails(KLibDatabaseFiler*, int, int, KLibDocumentCallback*, KLibProgressCallback*,
                                bool& applied) {
  SchemaTestStepProbe::calls.push_back("appliedFails");
  applied = true;
  return false;
}
bool SchemaTestStepBlocks(KLibDatabaseFiler*, int, int, KLibDocumentCallback*, KLibProgressCallback*, bool&) {
  SchemaTestStepProbe::calls.push_back("blocks");
  return false;
}
bool SchemaTestStepNeverCalled(KLibDatabaseFiler*, int, int, KLibDocumentCallback*, KLibProgressCallback*, bool&) {
  SchemaTestStepProbe::calls.push_back("neverCalled");
  return true;
}

TEST_F(KLibDatabaseFilerSchemaTest, RegistrarAppendsInOrder) {
  KLibUpgradeStepTable table;
  KLibUpgradeStepRegistrar first(table, SchemaTestStepAppliedOk, "first");
  KLibUpgradeStepRegistrar second(table, SchemaTestStepBlocks, "second");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].first, &SchemaTestStepAppliedOk);
  EXPECT_EQ(table[0].second, "first");
  EXPECT_EQ(table[1].second, "second");
}

TEST_F(KLibDatabaseFilerSchemaTest, WalkRecordsStatusesStopsAtTheFailureAndSavesItsRows) {
  DatabaseFilerTestConnection connection(Session());
  ASSERT_TRUE(connection.CreateDBWithPath(mDir.File("walk.kelvora"), ""));
  connection.SetDocumentCallback(std::make_unique<KLibDocumentCallback>());
  connection.SetProgressCallback(std::make_unique<KLibProgressCallback>());
  KLibUpgradeStepTable table;
  KLibUpgradeStepRegistrar r1(table, SchemaTestStepAppliedOk, "Premier");
  KLibUpgradeStepRegistrar r2(table, SchemaTestStepNotApplied, "Second");
  KLibUpgradeStepRegistrar r3(table, SchemaTestStepAppliedFails, "Troisieme");
  KLibUpgradeStepRegistrar r4(table, SchemaTestStepNeverCalled, "Quatrieme");
  SchemaTestStepProbe::calls.clear();

  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_FALSE(connection.ExecuteCallbacks(&table, 2603, 2610));
  const std::string text = log.Text();
  EXPECT_EQ(SchemaTestStepProbe::calls, (std::vector<std::string>{"appliedOk", "notApplied", "appliedFails"}));
  EXPECT_EQ(SchemaTestStepProbe::documentSeen, connection.GetDocumentCallback());
  EXPECT_EQ(SchemaTestStepProbe::progressSeen, connection.GetProgressCallback());
  EXPECT_EQ(SchemaTestStepProbe::fromSeen, 2603);
  EXPECT_EQ(SchemaTestStepProbe::toSeen, 2610);
  EXPECT_NE(text.find("Repair Success Premier\n"), std::string::npos) << text;
  EXPECT_NE(text.find("***Repair Fail Troisieme\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Second"), std::string::npos) << text;

  const auto& entries = connection.GetUpgradeLog().GetEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->GetStatus(), 1);
  EXPECT_EQ(entries[1]->GetStatus(), 0);
  EXPECT_EQ(entries[1]->GetDateFinish(), "");
  EXPECT_EQ(entries[2]->GetStatus(), 2);
  EXPECT_LE(entries[0]->GetDateStart(), entries[0]->GetDateFinish());

  const int before = QueryInt(connection, "SELECT count(*) FROM DatabaseUpgradeLog");
  EXPECT_TRUE(connection.GetUpgradeLog().Save());
  EXPECT_TRUE(connection.GetUpgradeLog().IsEmpty());
  EXPECT_EQ(QueryText(connection,
                      "SELECT group_concat(Log || ':' || VersionFrom || ':' || VersionTo || ':' || Status, ',') "
                      "FROM DatabaseUpgradeLog"),
            "Premier:2603:2610:1,Troisieme:2603:2610:2");
  EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM DatabaseUpgradeLog WHERE DateStart > DateFinish "
                                 "OR DateFinish > DateCreation"),
            0);
  // The list was emptied: a second save writes nothing.
  EXPECT_TRUE(connection.GetUpgradeLog().Save());
  EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM DatabaseUpgradeLog"), before + 2);
  connection.CloseDatabase();
}

TEST_F(KLibDatabaseFilerSchemaTest, WalkStoppedByABlockingStepLeavesItsEntryAtZeroWithoutALine) {
  DatabaseFilerTestConnection connection(Session());
  ASSERT_TRUE(connection.CreateDBWithPath(mDir.File("block.kelvora"), ""));
  KLibUpgradeStepTable table;
  KLibUpgradeStepRegistrar r1(table, SchemaTestStepBlocks, "Bloque");
  KLibUpgradeStepRegistrar r2(table, SchemaTestStepNeverCalled, "Apres");
  SchemaTestStepProbe::calls.clear();
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_FALSE(connection.ExecuteCallbacks(&table, 600, 2610));
  EXPECT_EQ(log.Text().find("Bloque"), std::string::npos);
  EXPECT_EQ(SchemaTestStepProbe::calls, std::vector<std::string>{"blocks"});
  ASSERT_EQ(connection.GetUpgradeLog().GetEntries().size(), 1u);
  EXPECT_EQ(connection.GetUpgradeLog().GetEntries()[0]->GetStatus(), 0);
  // Only status-0 entries: nothing is inserted.
  EXPECT_TRUE(connection.GetUpgradeLog().Save());
  EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM DatabaseUpgradeLog"), 0);

  KLibUpgradeStepTable empty;
  EXPECT_TRUE(connection.ExecuteCallbacks(&empty, 600, 2610));
  EXPECT_TRUE(connection.ExecuteCallbacks(nullptr, 600, 2610));
  connection.CloseDatabase();
}

TEST_F(KLibDatabaseFilerSchemaTest, UpgradeLogSaveFailureKeepsTheList) {
  auto connection = OpenWith("nolog.sqlite", "CREATE TABLE T ( a );");  // no DatabaseUpgradeLog table
  KLibDatabaseUpgradeLogList& log = connection->GetUpgradeLog();
  log.AddLog("Etape", 1, 2);
  log.SetLastStatus(1);
  EXPECT_FALSE(log.Save());
  EXPECT_EQ(log.GetEntries().size(), 1u);
  EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM T"), 0);
}

// ---------------------------------------------------------------------------------------------
// Trigger cleaning

TEST_F(KLibDatabaseFilerSchemaTest, CleanAllTriggersDropsInByteOrder) {
  auto connection = OpenWith("triggers.sqlite",
                             "CREATE TABLE T ( a );"
                             "CREATE TRIGGER b_low AFTER INSERT ON T BEGIN SELECT 1; END;"
                             "CREATE TRIGGER \"A \"\"up\"\"\" AFTER INSERT ON T BEGIN SELECT 2; END;");
  std::vector<std::string> drops;
  {
    KLibStatementLog trace(connection->GetDatabaseHandle());
    SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
    SQLiteStatement statement(connection.get());
    EXPECT_TRUE(connection->CleanAllTriggers(statement));
    EXPECT_NE(log.Text().find("CleanAllTriggers success"), std::string::npos);
    for (const std::string& text : trace.Statements())
      if (text.rfind("DROP TRIGGER", 0) == 0) drops.push_back(text);
  }
  EXPECT_EQ(drops, (std::vector<std::string>{"DROP TRIGGER IF EXISTS \"A \"\"up\"\"\"", "DROP TRIGGER IF EXISTS \"b_low\""}));
  EXPECT_EQ(QueryInt(*connection, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), 0);

  // Nothing to drop: success all the same.
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  SQLiteStatement statement(connection.get());
  EXPECT_TRUE(connection->CleanAllTriggers(statement));
  EXPECT_NE(log.Text().find("CleanAllTriggers success"), std::string::npos);
}

TEST_F(KLibDatabaseFilerSchemaTest, CleanAllTriggersFailureIsReported) {
  const std::string path = mDir.File("readonly.sqlite");
  { OpenWith("readonly.sqlite", "CREATE TABLE T ( a ); CREATE TRIGGER t1 AFTER INSERT ON T BEGIN SELECT 1; END;"); }
  DatabaseFilerTestConnection connection(Session());
  connection.OpenWithFlags(path, SQLITE_OPEN_READONLY);
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  SQLiteStatement statement(&connection);
  EXPECT_FALSE(connection.CleanAllTriggers(statement));
  EXPECT_NE(log.Text().find("CleanAllTriggers fail"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Schema repair

// What the relaxed table looked like while the steps after the rebuild ran.
struct SchemaTestRepairProbe {
  static std::string textDuringSteps;
  static bool failSteps;
};
std::string SchemaTestRepairProbe::textDuringSteps;
bool SchemaTestRepairProbe::failSteps = false;

bool SchemaTestRepairStep(KLibDatabaseFiler* filer, int, int, KLibDocumentCallback*, KLibProgressCallback*,
                          bool& applied) {
  applied = true;
  SQLiteStatement statement(filer);
  SchemaTestRepairProbe::textDuringSteps =
      statement.FirstValueString("SELECT sql FROM sqlite_master WHERE name = 'c'", "<none>");
  // The strict text needs a parent on every row: the steps give one.
  statement.SqlStatement("UPDATE c SET note = 'par l''etape', p = ifnull(p, 1)");
  return !SchemaTestRepairProbe::failSteps;
}

bool SchemaTestBeforeStep(KLibDatabaseFiler* filer, int, int, KLibDocumentCallback*, KLibProgressCallback*,
                          bool& applied) {
  applied = true;
  // The old column still exists before the rebuild.
  SQLiteStatement(filer).SqlStatement("CREATE TABLE keep AS SELECT id, old FROM c");
  return true;
}

TEST_F(KLibDatabaseFilerSchemaTest, RepairRebuildsRelaxedTablesTwiceAndCreatesWhatIsMissing) {
  ServeScripts({{"compute", "CREATE TRIGGER c_compute AFTER INSERT ON c BEGIN SELECT 1; END;\n"},
                {"dates", "CREATE TRIGGER c_dates AFTER UPDATE ON c BEGIN SELECT 1; END;\n"},
                {"mainEvents", "CREATE TRIGGER c_main AFTER DELETE ON c BEGIN SELECT 1; END;\n"}});
  const std::string referenceSql =
      "CREATE TABLE par ( id INTEGER PRIMARY KEY );"
      "CREATE TABLE c ( id INTEGER PRIMARY KEY, p INTEGER NOT NULL REFERENCES par ( id ), note TEXT, nouveau TEXT );"
      "CREATE TABLE added ( x );"
      "CREATE INDEX c_p ON c ( p );";
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    const std::string suffix = failing ? "f" : "s";
    auto file = OpenWith("repair" + suffix + ".sqlite",
                         "CREATE TABLE par ( id INTEGER PRIMARY KEY );"
                         "CREATE TABLE c ( id INTEGER PRIMARY KEY, old TEXT, p INTEGER, note TEXT );"
                         "CREATE TRIGGER old_trigger AFTER INSERT ON par BEGIN SELECT 1; END;"
                         "INSERT INTO par VALUES ( 1 );"
                         "INSERT INTO c VALUES ( 1, 'ancien', 1, 'note' ), ( 2, 'sans parent', NULL, 'x' );");
    auto reference = OpenWith("reference" + suffix + ".sqlite", referenceSql);
    KLibSchemaDifferences differences;
    ASSERT_TRUE(file->CompareDataBaseSchema(reference.get(), differences));

    KLibUpgradeStepTable before, after;
    KLibUpgradeStepRegistrar b1(before, SchemaTestBeforeStep, "Avant");
    KLibUpgradeStepRegistrar a1(after, SchemaTestRepairStep, "Apres");
    SchemaTestRepairProbe::failSteps = failing;
    SchemaTestRepairProbe::textDuringSteps.clear();
    const bool repaired =
        file->RepairDataBaseSchema(differences, "compute", "dates", "mainEvents", &before, &after, 2600, 2610);
    EXPECT_EQ(repaired, !failing);
    // While the steps ran the table had the relaxed text (the row without parent fits it).
    EXPECT_EQ(SchemaTestRepairProbe::textDuringSteps,
              "CREATE TABLE c ( id INTEGER PRIMARY KEY, p INTEGER REFERENCES par ( id ), note TEXT, nouveau TEXT )");
    EXPECT_EQ(QueryText(*file, "SELECT group_concat(id || old, ',') FROM keep"), "1ancien,2sans parent");
    EXPECT_EQ(QueryInt(*file, "SELECT count(*) FROM sqlite_master WHERE name = 'old_trigger'"), 0);
    EXPECT_TRUE(file->TableExists("added"));
    if (failing) {
      // The steps' changes are rolled back; what was rebuilt before them stays.
      EXPECT_EQ(QueryText(*file, "SELECT group_concat(note, ',') FROM c"), "note,x");
      EXPECT_EQ(Sql(*file, "c_p"), "<none>");
      EXPECT_EQ(Sql(*file, "c_dates"), "<none>");
      continue;
    }
    EXPECT_EQ(Sql(*file, "c"),
              "CREATE TABLE c ( id INTEGER PRIMARY KEY, p INTEGER NOT NULL REFERENCES par ( id ), note TEXT, "
              "nouveau TEXT )");
    EXPECT_EQ(QueryText(*file, "SELECT group_concat(id || ':' || ifnull(p, '-') || ':' || note, ',') FROM c"),
              "1:1:par l'etape,2:1:par l'etape");
    EXPECT_EQ(Sql(*file, "c_p"), "CREATE INDEX c_p ON c ( p )");
    for (const char* trigger : {"c_compute", "c_dates", "c_main"}) EXPECT_NE(Sql(*file, trigger), "<none>") << trigger;
    EXPECT_TRUE(file->IsModificationDateUpdateEnabled());
    EXPECT_EQ(QueryInt(*file, "PRAGMA foreign_keys"), 1);
  }
}

TEST_F(KLibDatabaseFilerSchemaTest, RepairFailsWhenAScriptFails) {
  ServeScripts({{"compute", "CREATE TRIGGER broken AFTER INSERT ON missing_table BEGIN SELECT 1; END;\n"},
                {"dates", "CREATE TRIGGER d AFTER UPDATE ON T BEGIN SELECT 1; END;\n"}});
  auto file = OpenWith("script.sqlite", "CREATE TABLE T ( a );");
  auto reference = OpenWith("scriptref.sqlite", "CREATE TABLE T ( a, b );");
  KLibSchemaDifferences differences;
  ASSERT_TRUE(file->CompareDataBaseSchema(reference.get(), differences));
  EXPECT_FALSE(file->RepairDataBaseSchema(differences, "compute", "dates", "", nullptr, nullptr, 2600, 2610));
}

// ---------------------------------------------------------------------------------------------
// Document callback

class SchemaTestDocumentCallback : public KLibDocumentCallback {
 public:
  explicit SchemaTestDocumentCallback(int press) : mPress(press) {}
  int ShowModalDialog(int firstButton, int secondButton, int style, std::string message,
                      std::string informativeText) override {
    ++shown;
    lastFirst = firstButton;
    lastStyle = style;
    lastMessage = message;
    lastInformative = informativeText;
    return mPress == 1 ? firstButton : (mPress == 2 ? secondButton : 0);
  }
  bool CanResampleMedias() override { return false; }
  void ReloadMedia(int codeId) override { reloaded.push_back(codeId); }

  int shown = 0;
  int lastFirst = 0;
  int lastStyle = 0;
  std::string lastMessage, lastInformative;
  std::vector<int> reloaded;

 private:
  int mPress;
};

TEST_F(KLibDatabaseFilerSchemaTest, ShowModalDialogCodes) {
  struct Case {
    KLibDialogButton first, second;
    KLibDialogStyle style;
    int press;
    KLibDialogButton answer;
    int shown;
  };
  using Button = KLibDialogButton;
  using Style = KLibDialogStyle;
  const std::vector<Case> cases = {
      {Button::kOk, Button::kNone, Style::kInformational, 1, Button::kOk, 1},  // one OK button
      {Button::kYes, Button::kNo, Style::kCritical, 1, Button::kYes, 1},       // yes
      {Button::kYes, Button::kNo, Style::kCritical, 2, Button::kNo, 1},        // no
      {Button::kOk, Button::kCancel, Style::kWarning, 2, Button::kCancel, 1},  // cancel
      {Button::kNo, Button::kNo, Style::kWarning, 1, Button::kNone, 0},        // equal codes: no alert
  };
  for (const auto& c : cases) {
    DatabaseFilerTestConnection connection(Session());
    auto owned = std::make_unique<SchemaTestDocumentCallback>(c.press);
    SchemaTestDocumentCallback* callback = owned.get();
    connection.SetDocumentCallback(std::move(owned));
    SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
    EXPECT_EQ(connection.ShowModalDialog(c.first, c.second, c.style, "Titre", "Texte"), c.answer);
    EXPECT_EQ(callback->shown, c.shown);
    const bool errorLogged = log.Text().find("Les 2 boutons doivent être différents.") != std::string::npos;
    EXPECT_EQ(errorLogged, c.first == c.second);
    if (c.shown == 1) {
      // The application gets the codes by their fixed values.
      EXPECT_EQ(callback->lastFirst, static_cast<int>(c.first));
      EXPECT_EQ(callback->lastStyle, static_cast<int>(c.style));
      EXPECT_EQ(callback->lastMessage, "Titre");
      EXPECT_EQ(callback->lastInformative, "Texte");
    }
  }
}

TEST_F(KLibDatabaseFilerSchemaTest, DocumentForwardingWithAndWithoutCallback) {
  DatabaseFilerTestConnection bare(Session());
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_EQ(bare.ShowModalDialog(KLibDialogButton::kOk, KLibDialogButton::kNone, KLibDialogStyle::kInformational, "a",
                                 "b"),
            KLibDialogButton::kNone);
  EXPECT_TRUE(bare.CanResampleMedias());
  bare.ReloadMedia(7);
  EXPECT_EQ(log.Text(), "");

  DatabaseFilerTestConnection connection(Session());
  auto owned = std::make_unique<SchemaTestDocumentCallback>(0);
  SchemaTestDocumentCallback* callback = owned.get();
  connection.SetDocumentCallback(std::move(owned));
  EXPECT_FALSE(connection.CanResampleMedias());
  connection.ReloadMedia(12);
  EXPECT_EQ(callback->reloaded, std::vector<int>{12});
}

TEST_F(KLibDatabaseFilerSchemaTest, GetFileNameIsThePackageNameWithoutItsExtension) {
  struct Case {
    const char* folder;
    const char* expected;
  };
  for (const Case& c : {Case{"Famille.Dupont.kelvorapkg", "Famille.Dupont"}, Case{"Martin", "Martin"}}) {
    const std::string folder = mDir.File(c.folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/base.kelvora";
    DatabaseFilerTestConnection connection(Session());
    ASSERT_TRUE(connection.OpenDatabase(path, path));
    EXPECT_EQ(connection.GetFileName(), c.expected);
    // The database path is still there under its own name.
    EXPECT_EQ(connection.GetDatabasePathInPackage(), path);
    connection.CloseDatabase();
  }
}
