// The SQL text dump of a database: the text written for the schema and the rows, the repairs
// it makes on the way (broken links, missing surname rows, late rows), and its replay.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DatabaseTestSupport.h"
#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibSqlDump.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteDatabase.h"

// What the authorizer below refuses: the first "PRAGMA table_info" of one table.
struct SqlDumpTestPragmaDenial {
  std::string table;
  int denied = 0;
};

namespace {

int SqlDumpTestAppend(const char* text, void* context) {
  static_cast<std::string*>(context)->append(text);
  return 0;
}

// Authorizer of the tests: refuses the reading of the columns of one table.
int SqlDumpTestDenyColumns(void* table, int action, const char* first, const char* second, const char*, const char*) {
  if (action == SQLITE_READ && first != nullptr && second != nullptr && second[0] != '\0' &&
      std::string(first) == *static_cast<std::string*>(table))
    return SQLITE_DENY;
  return SQLITE_OK;
}

// Authorizer of the tests: refuses the first "PRAGMA table_info" of one table.
int SqlDumpTestDenyFirstTableInfo(void* context, int action, const char* first, const char* second, const char*,
                                  const char*) {
  auto* denial = static_cast<SqlDumpTestPragmaDenial*>(context);
  if (action == SQLITE_PRAGMA && first != nullptr && second != nullptr && sqlite3_stricmp(first, "table_info") == 0 &&
      denial->table == second && denial->denied == 0) {
    ++denial->denied;
    return SQLITE_DENY;
  }
  return SQLITE_OK;
}

}  // namespace

class KLibSqlDumpTest : public DatabaseFilerTestBase {
 protected:
  static void Exec(SQLiteDatabase& database, const std::string& sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(database.GetDatabaseHandle(), sql.c_str(), nullptr, nullptr, &error);
    ASSERT_EQ(result, SQLITE_OK) << (error != nullptr ? error : "") << "\n" << sql;
  }
  static std::string Dump(SQLiteDatabase& database, int* result = nullptr, size_t* recreated = nullptr) {
    std::string text;
    const int code = DumpDatabaseToSql(database.GetDatabaseHandle(), "main", SqlDumpTestAppend, &text, recreated);
    if (result != nullptr) *result = code;
    return text;
  }
  // Replays a dump text into a new database file through the connection's replay.
  std::unique_ptr<DatabaseFilerTestConnection> Replay(const std::string& text, const std::string& name,
                                                      bool* clean = nullptr) {
    const std::string sqlPath = mDir.File(name + ".sql");
    std::ofstream(sqlPath) << text;
    auto copy = std::make_unique<DatabaseFilerTestConnection>(Session());
    copy->Open(mDir.File(name));
    const bool ok = copy->ExecuteSqlDumpFile(sqlPath, nullptr);
    if (clean != nullptr) *clean = ok;
    copy->Close();
    copy->Open(mDir.File(name));
    return copy;
  }
  // Every row of a table as text: the storage class and the quoted value of each column, in
  // rowid order (rowid included when asked).
  static std::vector<std::string> Rows(SQLiteDatabase& database, const std::string& table, bool withRowid = true) {
    return DatabaseTestTableRows(database, table, withRowid);
  }
  static int Int(SQLiteDatabase& database, const std::string& sql) {
    SQLiteStatement statement(&database);
    return statement.FirstValueInt(sql, -1);
  }
  static std::string Text(SQLiteDatabase& database, const std::string& sql) {
    SQLiteStatement statement(&database);
    return statement.FirstValueString(sql, "<none>");
  }
};

TEST_F(KLibSqlDumpTest, EmptyDatabaseWritesOnlyTheFrame) {
  SQLiteDatabase source(mDir.File("empty.db"));
  int result = -1;
  EXPECT_EQ(Dump(source, &result),
            "PRAGMA foreign_keys=OFF;\nPRAGMA ignore_check_constraints=ON;\nBEGIN TRANSACTION;\n"
            "PRAGMA ignore_check_constraints=OFF;\nCOMMIT;\n");
  EXPECT_EQ(result, 0);
  // The read transaction of the dump is over.
  EXPECT_NE(sqlite3_get_autocommit(source.GetDatabaseHandle()), 0);
}

TEST_F(KLibSqlDumpTest, TextsAreQuotedOnOneLineAndReadBackUnchanged) {
  struct Case {
    std::string text;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"plain", "'plain'"},
      {"l'eau", "'l''eau'"},
      {"l'eau\nx", "replace('l''eau\\nx','\\n',char(10))"},
      {"a\\nb\nc", "replace('a\\nb\\012c','\\012',char(10))"},
      {"\\n\\012\n", "replace('\\n\\012(\\n0)','(\\n0)',char(10))"},
      {"a\rb", "replace('a\\rb','\\r',char(13))"},
      {"a\r\nb'", "replace(replace('a\\r\\nb''','\\r',char(13)),'\\n',char(10))"},
      {"\\r\r", "replace('\\r\\015','\\015',char(13))"},
  };
  SQLiteDatabase source(mDir.File("texts.db"));
  Exec(source, "CREATE TABLE texts ( CodeID INTEGER PRIMARY KEY, Value TEXT )");
  for (size_t i = 0; i < cases.size(); ++i) {
    SQLiteStatement insert(&source);
    insert.Sql("INSERT INTO texts VALUES ( ?, ? )");
    insert.BindInt(1, static_cast<int>(i + 1));
    insert.BindString(2, cases[i].text);
    insert.ExecuteAndFinalize();
  }
  const std::string text = Dump(source);
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string expected = "INSERT INTO texts VALUES(" + std::to_string(i + 1) + "," + cases[i].written + ");\n";
    EXPECT_NE(text.find(expected), std::string::npos) << "case " << i << " expected " << expected << "\n" << text;
  }
  bool clean = false;
  auto copy = Replay(text, "texts.copy", &clean);
  EXPECT_TRUE(clean);
  EXPECT_EQ(Rows(*copy, "texts"), Rows(source, "texts"));
  copy->Close();
}

TEST_F(KLibSqlDumpTest, NumbersBlobsAndNullsKeepTheirValueAndClass) {
  SQLiteDatabase source(mDir.File("values.db"));
  Exec(source,
       "CREATE TABLE v ( CodeID INTEGER PRIMARY KEY, x );"
       "INSERT INTO v VALUES ( 1, 1.0 ), ( 2, 1e999 ), ( 3, -1e999 ), ( 4, 0.1 ), ( 5, -9223372036854775808 ),"
       "( 6, x'00ff10' ), ( 7, NULL ), ( 8, x'' ), ( 9, 2.5e-300 );");
  const std::string text = Dump(source);
  for (const char* expected :
       {"VALUES(1,1.0);", "VALUES(2,1e999);", "VALUES(3,-1e999);", "VALUES(4,0.1000000000000000055",
        "VALUES(5,-9223372036854775808);", "VALUES(6,x'00ff10');", "VALUES(7,NULL);", "VALUES(8,x'');"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  auto copy = Replay(text, "values.copy");
  EXPECT_EQ(Rows(*copy, "v"), Rows(source, "v"));
  copy->Close();
}

TEST_F(KLibSqlDumpTest, RowStatementsNameTheRowidWhenTheTableHasNoIntegerKey) {
  struct Case {
    std::string create;
    std::string table;
    std::string values;      // rows inserted
    std::string schemaLine;  // expected CREATE line (when checked)
    std::string head;        // expected start of the row statements
  };
  const std::vector<Case> cases = {
      {"CREATE TABLE plain ( a, b )", "plain", "( 'x', 'y' ), ( 'z', 'w' )", "CREATE TABLE plain ( a, b );\n",
       "INSERT INTO plain(rowid,a,b) VALUES("},
      {"CREATE TABLE keyed ( id INTEGER PRIMARY KEY, b )", "keyed", "( 4, 'y' ), ( 9, 'w' )", "",
       "INSERT INTO keyed VALUES(4,'y');"},
      {"CREATE TABLE descending ( id INTEGER PRIMARY KEY DESC, b )", "descending", "( 4, 'y' )", "",
       "INSERT INTO descending(rowid,id,b) VALUES(1,4,'y');"},
      {"CREATE TABLE shadowed ( rowid TEXT, b )", "shadowed", "( 'x', 'y' )", "",
       "INSERT INTO shadowed(_rowid_,rowid,b) VALUES(1,'x','y');"},
      {"CREATE TABLE norowid ( k TEXT PRIMARY KEY, b ) WITHOUT ROWID", "norowid", "( 'x', 'y' )", "",
       "INSERT INTO norowid VALUES('x','y');"},
      {"CREATE TABLE words ( \"order\", \"two words\" )", "words", "( 1, 2 )", "",
       "INSERT INTO words(rowid,\"order\",\"two words\") VALUES(1,1,2);"},
      {"CREATE TABLE \"my table\" ( a )", "my table", "( 'x' )", "CREATE TABLE IF NOT EXISTS \"my table\" ( a );\n",
       "INSERT INTO \"my table\"(rowid,a) VALUES(1,'x');"},
      {"CREATE TABLE 'we\"ird' ( a )", "we\"ird", "( 'x' )", "CREATE TABLE IF NOT EXISTS 'we\"ird' ( a );\n",
       "INSERT INTO \"we\"\"ird\"(rowid,a) VALUES(1,'x');"},
  };
  SQLiteDatabase source(mDir.File("heads.db"));
  for (const Case& c : cases) {
    Exec(source, c.create);
    Exec(source, "INSERT INTO " + QuoteSQLIdentifier(c.table) + " VALUES " + c.values);
  }
  // Gaps in the rowids must come back as they were.
  Exec(source, "DELETE FROM plain WHERE a = 'x'; INSERT INTO plain VALUES ( 'late', 1 )");
  const std::string text = Dump(source);
  for (const Case& c : cases) {
    if (!c.schemaLine.empty()) {
      EXPECT_NE(text.find(c.schemaLine), std::string::npos) << c.schemaLine << "\n" << text;
    }
    EXPECT_NE(text.find(c.head), std::string::npos) << c.head << "\n" << text;
  }
  EXPECT_NE(text.find("INSERT INTO plain(rowid,a,b) VALUES(3,'late',1);"), std::string::npos) << text;
  bool clean = false;
  auto copy = Replay(text, "heads.copy", &clean);
  EXPECT_TRUE(clean);
  for (const Case& c : cases) {
    const bool hasRowid = c.table != "norowid";
    EXPECT_EQ(Rows(*copy, c.table, hasRowid), Rows(source, c.table, hasRowid)) << c.table;
  }
  copy->Close();
}

TEST_F(KLibSqlDumpTest, BrokenReferencesAreWrittenAsNull) {
  SQLiteDatabase source(mDir.File("links.db"));
  Exec(source,
       "CREATE TABLE Parent ( CodeID INTEGER PRIMARY KEY, Name TEXT );"
       "CREATE TABLE Child ( CodeID INTEGER PRIMARY KEY, XrefParent INTEGER REFERENCES Parent ( CodeID ),"
       "  XrefChild INTEGER REFERENCES Child ( CodeID ), Plain INTEGER );"
       "INSERT INTO Parent VALUES ( 1, 'one' ), ( 3, 'three' );"
       "INSERT INTO Child VALUES ( 1, 1, 2, 99 ), ( 2, 99, 1, 7 ), ( 3, 3, 42, 42 ), ( 4, NULL, NULL, NULL );");
  const std::string text = Dump(source);
  EXPECT_NE(text.find("INSERT INTO Child VALUES(1,1,2,99);"), std::string::npos) << text;
  EXPECT_NE(text.find("INSERT INTO Child VALUES(2,NULL,1,7);"), std::string::npos) << text;
  EXPECT_NE(text.find("INSERT INTO Child VALUES(3,3,NULL,42);"), std::string::npos) << text;
  EXPECT_NE(text.find("INSERT INTO Child VALUES(4,NULL,NULL,NULL);"), std::string::npos) << text;
  // A reference to a row written later in the same table is not written a second time.
  EXPECT_EQ(text.find("INSERT INTO Child VALUES(2,"), text.rfind("INSERT INTO Child VALUES(2,"));
  auto copy = Replay(text, "links.copy");
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM pragma_foreign_key_check"), 0);
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM Child"), 4);
  copy->Close();
}

TEST_F(KLibSqlDumpTest, MissingSurnameRowIsRecreatedFromThePersonsSortKey) {
  SQLiteDatabase source(mDir.File("names.db"));
  Exec(source,
       "CREATE TABLE Noms ( CodeID INTEGER PRIMARY KEY, DateCreation TEXT, DateModification TEXT, Nom TEXT,"
       "  NomTri TEXT, NomUCD TEXT, XrefRattachementNom INTEGER, UppercaseByUser INTEGER, XrefNote INTEGER );"
       "CREATE TABLE Individus ( CodeID INTEGER PRIMARY KEY, DateCreation TEXT, DateModification TEXT, A, B, C,"
       "  XrefNom INTEGER REFERENCES Noms ( CodeID ), NomTri TEXT );"
       "CREATE TABLE LiensNom ( CodeID INTEGER PRIMARY KEY, XrefNom INTEGER REFERENCES Noms ( CodeID ) );"
       "INSERT INTO Noms VALUES ( 1, 'd1', 'd2', 'Martin', 'MARTIN\tMartin', 'MARTIN', NULL, 0, NULL );"
       "INSERT INTO Individus VALUES ( 1, '2020-01-01 10:00:00', '2020-01-02 10:00:00', 0, 0, 0, 5,"
       "  'O''NEIL\tO''Neil\tJean' );"
       "INSERT INTO Individus VALUES ( 2, '2021-01-01 10:00:00', '2021-01-02 10:00:00', 0, 0, 0, 5, 'X\tY' );"
       "INSERT INTO Individus VALUES ( 3, NULL, NULL, 0, 0, 0, 6, 'NOTAB' );"
       "INSERT INTO Individus VALUES ( 4, 'd', 'd', 0, 0, 0, 1, 'MARTIN\tMartin' );"
       "INSERT INTO Individus VALUES ( 5, 'd', 'd', 0, 0, 0, NULL, '' );"
       "INSERT INTO LiensNom VALUES ( 1, 5 ), ( 2, 7 );");
  size_t recreated = 0;
  const std::string text = Dump(source, nullptr, &recreated);
  EXPECT_EQ(recreated, 2u);
  const std::string first =
      "INSERT INTO Noms VALUES( 5,'2020-01-01 10:00:00','2020-01-02 10:00:00','O''Neil','O''NEIL\tO''Neil\tJean',"
      "'O''NEIL', NULL, 0, NULL );\n";
  const std::string second =
      "INSERT INTO Noms VALUES( 5,'2021-01-01 10:00:00','2021-01-02 10:00:00','Y','X\tY','X', NULL, 0, NULL );\n";
  const std::string third = "INSERT INTO Noms VALUES( 6,NULL,NULL,'','NOTAB','NOTAB', NULL, 0, NULL );\n";
  EXPECT_NE(text.find(first), std::string::npos) << text;
  EXPECT_NE(text.find(second), std::string::npos) << text;
  EXPECT_NE(text.find(third), std::string::npos) << text;
  EXPECT_EQ(text.find("INSERT INTO Noms VALUES( 1,"), std::string::npos) << text;
  // The persons keep their surname reference, and so does a later row pointing to it; a
  // reference to a row neither present nor recreated is written as NULL.
  EXPECT_NE(text.find("INSERT INTO Individus VALUES(1,'2020-01-01 10:00:00','2020-01-02 10:00:00',0,0,0,5,"),
            std::string::npos);
  EXPECT_NE(text.find("INSERT INTO LiensNom VALUES(1,5);"), std::string::npos) << text;
  EXPECT_NE(text.find("INSERT INTO LiensNom VALUES(2,NULL);"), std::string::npos) << text;
  // The recreated rows come after every table's rows.
  EXPECT_GT(text.find(first), text.find("INSERT INTO LiensNom VALUES(2"));

  bool clean = true;
  auto copy = Replay(text, "names.copy", &clean);
  EXPECT_FALSE(clean);  // the second statement for row 5 is refused: the first one stands
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM Noms"), 3);
  EXPECT_EQ(Text(*copy, "SELECT Nom || '|' || NomUCD FROM Noms WHERE CodeID = 5"), "O'Neil|O'NEIL");
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM Individus WHERE XrefNom = 5"), 2);
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM pragma_foreign_key_check"), 0);
  copy->Close();
}

TEST_F(KLibSqlDumpTest, ReferencedRowsTheMainPassLeftOutAreWrittenLate) {
  SQLiteDatabase source(mDir.File("late.db"));
  Exec(source,
       "CREATE TABLE Places ( CodeID INTEGER PRIMARY KEY, Name TEXT, XrefUp INTEGER REFERENCES Places ( CodeID ) );"
       "CREATE TABLE Events ( CodeID INTEGER PRIMARY KEY, XrefPlace INTEGER REFERENCES Places ( CodeID ) );"
       "INSERT INTO Places VALUES ( 1, 'France', NULL ), ( 2, 'Paris', 1 ), ( 3, 'Lyon', 1 ), ( 4, 'Nowhere', 77 );"
       "INSERT INTO Events VALUES ( 1, 2 ), ( 2, 2 ), ( 3, 4 );");
  // The column list of Places cannot be read in the main pass: its rows are left out there.
  SqlDumpTestPragmaDenial denial{"Places", 0};
  sqlite3_set_authorizer(source.GetDatabaseHandle(), SqlDumpTestDenyFirstTableInfo, &denial);
  int result = -1;
  const std::string text = Dump(source, &result);
  sqlite3_set_authorizer(source.GetDatabaseHandle(), nullptr, nullptr);
  EXPECT_EQ(denial.denied, 1);
  EXPECT_EQ(result, 0);
  // Only the referenced rows, and the rows they refer to in turn, each once, in the last
  // "VALUES" form; a broken link there is written as NULL.
  EXPECT_NE(text.find("INSERT INTO Places VALUES(2,'Paris',1);\nINSERT INTO Places VALUES(4,'Nowhere',NULL);\n"
                      "INSERT INTO Places VALUES(1,'France',NULL);\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("'Lyon'"), std::string::npos);
  EXPECT_EQ(text.find("'Paris'"), text.rfind("'Paris'"));
  EXPECT_LT(text.find("INSERT INTO Events VALUES(3,4);"), text.find("'Paris'"));
  EXPECT_NE(text.find("COMMIT;\n"), std::string::npos);
}

TEST_F(KLibSqlDumpTest, VirtualTablesAreWrittenAsSchemaRowsAndTheirShadowTables) {
  SQLiteDatabase source(mDir.File("fts.db"));
  Exec(source,
       "CREATE VIRTUAL TABLE Texts USING fts4 ( Body );"
       "CREATE VIRTUAL TABLE Others USING fts4 ( Body );"
       "INSERT INTO Texts ( rowid, Body ) VALUES ( 7, 'l''arbre généalogique' ), ( 9, 'un autre texte' );"
       "INSERT INTO Others ( Body ) VALUES ( 'x' );");
  const std::string text = Dump(source);
  const size_t on = text.find("PRAGMA writable_schema=ON;\n");
  ASSERT_NE(on, std::string::npos);
  EXPECT_EQ(on, text.rfind("PRAGMA writable_schema=ON;\n"));
  EXPECT_NE(text.find("INSERT INTO sqlite_master(type,name,tbl_name,rootpage,sql)VALUES('table','Texts','Texts',0,"
                      "'CREATE VIRTUAL TABLE Texts USING fts4 ( Body )');\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CREATE TABLE IF NOT EXISTS 'Texts_content'"), std::string::npos) << text;
  EXPECT_NE(text.find("PRAGMA writable_schema=OFF;\nPRAGMA ignore_check_constraints=OFF;\nCOMMIT;\n"),
            std::string::npos);
  bool clean = false;
  auto copy = Replay(text, "fts.copy", &clean);
  EXPECT_TRUE(clean);
  EXPECT_EQ(Int(*copy, "SELECT rowid FROM Texts WHERE Texts MATCH 'arbre'"), 7);
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM Others"), 1);
  EXPECT_EQ(Text(*copy, "PRAGMA integrity_check"), "ok");
  copy->Close();
}

TEST_F(KLibSqlDumpTest, IndexesTriggersViewsAndSequencesComeLast) {
  SQLiteDatabase source(mDir.File("schema.db"));
  Exec(source,
       "CREATE TABLE People ( CodeID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Children INTEGER DEFAULT 0,"
       "  XrefFather INTEGER );\n"
       "CREATE INDEX PeopleName ON People ( Name );\n"
       "CREATE TRIGGER CountChildren AFTER INSERT ON People FOR EACH ROW WHEN NEW.XrefFather NOT NULL\n"
       "BEGIN\n"
       "  UPDATE People SET Children = Children + 1 WHERE CodeID = NEW.XrefFather;\n"
       "  UPDATE People SET Name = Name || ';' WHERE CodeID = NEW.XrefFather;\n"
       "END;\n"
       "CREATE VIEW Named AS SELECT Name FROM People -- every person\n;\n"
       "INSERT INTO People ( Name ) VALUES ( 'a' ), ( 'b' );\n"
       "DELETE FROM People WHERE Name = 'b';\n"
       "ANALYZE;\n");
  const std::string text = Dump(source);
  const size_t sequence = text.find(
      "DELETE FROM sqlite_sequence;\nINSERT INTO sqlite_sequence(rowid,name,seq) "
      "VALUES(1,'People',2);\n");
  ASSERT_NE(sequence, std::string::npos) << text;
  EXPECT_NE(text.find("ANALYZE sqlite_master;\nINSERT INTO sqlite_stat1(rowid,tbl,idx,stat) VALUES("),
            std::string::npos)
      << text;
  const size_t trigger = text.find("CREATE TRIGGER CountChildren");
  const size_t view = text.find("CREATE VIEW Named AS SELECT Name FROM People -- every person\n;\n");
  const size_t index = text.find("CREATE INDEX PeopleName ON People ( Name );\n");
  EXPECT_NE(text.find("\nEND;\n"), std::string::npos);
  ASSERT_NE(view, std::string::npos) << text;
  EXPECT_LT(text.find("INSERT INTO People VALUES(1,'a',0,NULL);"), sequence);
  EXPECT_LT(sequence, index);
  EXPECT_LT(index, trigger);
  EXPECT_LT(trigger, view);

  bool clean = false;
  auto copy = Replay(text, "schema.copy", &clean);
  EXPECT_TRUE(clean);
  EXPECT_EQ(Rows(*copy, "sqlite_stat1"), Rows(source, "sqlite_stat1"));
  EXPECT_EQ(Int(*copy, "SELECT seq FROM sqlite_sequence WHERE name = 'People'"), 2);
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM sqlite_master WHERE type IN ('index', 'trigger', 'view')"), 3);
  // The trigger came back whole: both statements of its body run.
  Exec(*copy, "INSERT INTO People ( Name, XrefFather ) VALUES ( 'c', 1 )");
  EXPECT_EQ(Text(*copy, "SELECT Name || Children FROM People WHERE CodeID = 1"), "a;1");
  EXPECT_EQ(Int(*copy, "SELECT CodeID FROM People WHERE Name = 'c'"), 3);
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM Named"), 2);
  copy->Close();
}

TEST_F(KLibSqlDumpTest, ErrorsCloseTheTextWithARollback) {
  SQLiteDatabase source(mDir.File("errors.db"));
  Exec(source, "CREATE TABLE Kept ( a ); CREATE TABLE Hidden ( a ); INSERT INTO Kept VALUES ( 1 );");
  std::string hidden = "Hidden";
  sqlite3_set_authorizer(source.GetDatabaseHandle(), SqlDumpTestDenyColumns, &hidden);
  int result = 0;
  const std::string text = Dump(source, &result);
  sqlite3_set_authorizer(source.GetDatabaseHandle(), nullptr, nullptr);
  EXPECT_EQ(result, SQLITE_AUTH);
  EXPECT_NE(text.find("INSERT INTO Kept(rowid,a) VALUES(1,1);"), std::string::npos);
  const std::string end = "PRAGMA ignore_check_constraints=OFF;\nROLLBACK; -- due to errors\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  // Replayed, such a text leaves nothing: its transaction is never committed.
  auto copy = Replay(text, "errors.copy");
  EXPECT_EQ(Int(*copy, "SELECT count(*) FROM sqlite_master"), 0);
  copy->Close();
}

TEST_F(KLibSqlDumpTest, RefusedReadTransactionWritesNothing) {
  SQLiteDatabase source(mDir.File("busy.db"));
  Exec(source, "CREATE TABLE t ( a ); BEGIN;");
  int result = 0;
  EXPECT_EQ(Dump(source, &result), "");
  EXPECT_NE(result, 0);
  Exec(source, "COMMIT;");
}

TEST_F(KLibSqlDumpTest, DumpsRunningTogetherDoNotMix) {
  SQLiteDatabase first(mDir.File("first.db"));
  SQLiteDatabase second(mDir.File("second.db"));
  Exec(first,
       "CREATE TABLE P ( CodeID INTEGER PRIMARY KEY, X INTEGER REFERENCES P ( CodeID ) );"
       "WITH RECURSIVE n(i) AS ( SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300 )"
       "INSERT INTO P SELECT i, i + 1 FROM n;");
  Exec(second,
       "CREATE TABLE Q ( CodeID INTEGER PRIMARY KEY, Y INTEGER REFERENCES Q ( CodeID ) );"
       "WITH RECURSIVE n(i) AS ( SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300 )"
       "INSERT INTO Q SELECT i, i * 3 FROM n;");
  const std::string firstAlone = Dump(first);
  const std::string secondAlone = Dump(second);
  std::vector<std::string> firstTexts(4);
  std::vector<std::string> secondTexts(4);
  std::thread other([&] {
    for (std::string& text : secondTexts) text = Dump(second);
  });
  for (std::string& text : firstTexts) text = Dump(first);
  other.join();
  for (const std::string& text : firstTexts) EXPECT_EQ(text, firstAlone);
  for (const std::string& text : secondTexts) EXPECT_EQ(text, secondAlone);
}
