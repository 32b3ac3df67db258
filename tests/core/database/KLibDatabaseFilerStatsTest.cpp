// Row counts of the tables of a file and their comparison before and after an operation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFilerStatsTest : public DatabaseFilerTestBase {
 protected:
  static void Exec(SQLiteDatabase& database, const std::string& sql) {
    SQLiteStatement statement(&database);
    statement.SqlStatement(sql);
  }
};

TEST_F(KLibDatabaseFilerStatsTest, CountsEveryTableOfTheFileAndLogsEachCount) {
  std::unique_ptr<KLibDatabaseFiler> connection(KLibDatabaseFiler::CreateMemoryDB(Session()));
  ASSERT_NE(connection, nullptr);
  Exec(*connection,
       "INSERT INTO Notes ( Note ) VALUES ( 'a' ), ( 'b' );"
       "INSERT INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( 1, 1, 'A' );"
       "INSERT INTO Individus ( NomTri ) VALUES ( 'X' ), ( 'Y' ), ( 'Z' );");
  KLibDatabaseFiler::TableStats stats;
  std::string log;
  {
    SQLiteTestLogCapture capture(mDir, "KLibDatabaseFilerDetail");
    stats = connection->GetStats();
    log = capture.Text();
  }
  std::vector<std::string> tables;
  {
    SQLiteStatement statement(connection.get());
    statement.Sql("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (statement.FetchRow()) tables.push_back(statement.GetColumnString(0));
  }
  ASSERT_EQ(stats.size(), tables.size());
  for (const std::string& table : tables) EXPECT_EQ(stats.count(table), 1u) << table;
  EXPECT_EQ(stats["Notes"], 2);
  EXPECT_EQ(stats["Individus"], 3);
  EXPECT_EQ(stats["Unions"], 0);
  // The full-text tables and the tables SQLite keeps for them are counted as well.
  EXPECT_EQ(stats["NotesFullText"], 1);
  EXPECT_EQ(stats["NotesFullText_content"], 1);
  EXPECT_EQ(stats.count("sqlite_sequence"), 1u);
  EXPECT_EQ(log.find(std::string(94, '-')), 0u) << log;
  EXPECT_NE(log.find("Statistiques du fichier :"), std::string::npos);
  EXPECT_NE(log.find("Table -> Individus : 3\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Table -> Unions : 0\n"), std::string::npos);
  connection->CloseDatabase();
}

TEST_F(KLibDatabaseFilerStatsTest, TableWhoseCountFailsCountsZero) {
  const std::string path = mDir.File("ghost.db");
  {
    SQLiteDatabase database(path);
    Exec(database,
         "CREATE TABLE Kept ( a ); INSERT INTO Kept VALUES ( 1 ), ( 2 );"
         "PRAGMA writable_schema = ON;"
         "INSERT INTO sqlite_master ( type, name, tbl_name, rootpage, sql ) VALUES ( 'table', 'Ghost', 'Ghost', 0,"
         "  'CREATE VIRTUAL TABLE Ghost USING nosuchmodule' );"
         "PRAGMA writable_schema = OFF;");
  }
  KLibDatabaseFiler connection(Session());
  connection.Open(path);
  const KLibDatabaseFiler::TableStats stats = connection.GetStats();
  EXPECT_EQ(stats, (KLibDatabaseFiler::TableStats{{"Ghost", 0}, {"Kept", 2}}));
  connection.Close();
}

TEST_F(KLibDatabaseFilerStatsTest, ListingThatCannotBePreparedRaises) {
  KLibDatabaseFiler connection(Session());
  EXPECT_THROW(connection.GetStats(), SQLiteException);
}

TEST_F(KLibDatabaseFilerStatsTest, ComparisonReportsChangedAndMissingTables) {
  struct Case {
    const char* what;
    KLibDatabaseFiler::TableStats before;
    KLibDatabaseFiler::TableStats after;
    bool changed;
    std::string mainLog;    // expected "KLibDatabaseFiler" lines
    std::string detailLog;  // expected "KLibDatabaseFilerDetail" lines
  };
  const std::vector<Case> cases = {
      {"missing table", {{"Taches", 3}}, {}, false, "Table : Taches not found \n", ""},
      {"main table lost rows",
       {{"Individus", 120}},
       {{"Individus", 118}},
       true,
       "Table : Individus differ --------------> 118/120 \n",
       ""},
      {"other table gained rows",
       {{"DatabaseUpgradeLog", 0}},
       {{"DatabaseUpgradeLog", 5}},
       false,
       "",
       "Table : DatabaseUpgradeLog differ -> 5/0 \n"},
      {"identical", {{"Individus", 4}, {"Notes", 2}}, {{"Individus", 4}, {"Notes", 2}}, false, "", ""},
      {"empty", {}, {}, false, "", ""},
      {"table only after", {{"Notes", 2}}, {{"Notes", 2}, {"Nouvelle", 9}}, false, "", ""},
      {"main table missing after", {{"Lieux", 2}}, {}, false, "Table : Lieux not found \n", ""},
  };
  for (const Case& c : cases) {
    SQLiteTestLogCapture main(mDir, "KLibDatabaseFiler");
    SQLiteTestLogCapture detail(mDir, "KLibDatabaseFilerDetail");
    EXPECT_EQ(KLibDatabaseFiler::CompareStats(c.before, c.after), c.changed) << c.what;
    EXPECT_EQ(main.Text(), c.mainLog) << c.what;
    EXPECT_EQ(detail.Text(), c.detailLog) << c.what;
  }
}

TEST_F(KLibDatabaseFilerStatsTest, OnlyTheMainTablesMakeTheComparisonAnswerTrue) {
  const std::vector<std::string> mainTables = {"Adresses", "Evenements", "Individus",   "Lieux",   "Medias", "Noms",
                                               "Notes",    "Prenoms",    "Professions", "Sources", "Unions"};
  for (const std::string& table : mainTables) {
    EXPECT_TRUE(KLibDatabaseFiler::CompareStats({{table, 1}}, {{table, 2}})) << table;
  }
  for (const char* table : {"LiensIndividuNom", "individus", "Individus_content", "sqlite_sequence", "Informations"}) {
    EXPECT_FALSE(KLibDatabaseFiler::CompareStats({{table, 1}}, {{table, 2}})) << table;
  }
  // Every changed table is logged, not only the first one.
  SQLiteTestLogCapture main(mDir, "KLibDatabaseFiler");
  EXPECT_TRUE(KLibDatabaseFiler::CompareStats({{"Lieux", 1}, {"Notes", 3}, {"Unions", 5}},
                                              {{"Lieux", 2}, {"Notes", 3}, {"Unions", 4}}));
  EXPECT_EQ(main.Text(), "Table : Lieux differ --------------> 2/1 \nTable : Unions differ --------------> 4/5 \n");
}
