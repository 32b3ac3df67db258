// Rebuilding a family file from an SQL dump of its content: the replay of the dump, the copy
// that takes the place of the file, and the refusals that leave the file untouched.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "KLibTestRecordingProgress.h"
#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibDumpContext.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibDigest.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

namespace {

int DatabaseFilerDumpTestDenyColumns(void* table, int action, const char* first, const char* second, const char*,
                                     const char*) {
  if (action == SQLITE_READ && first != nullptr && second != nullptr && second[0] != '\0' &&
      std::string(first) == *static_cast<std::string*>(table))
    return SQLITE_DENY;
  return SQLITE_OK;
}

// Rows of a family file in every shape the dump must carry: line breaks and apostrophes in
// texts, infinite reals, blobs, a table without integer key, a table named in quotes.
const char kDatabaseFilerDumpTestSeed[] =
    "INSERT INTO Notes ( CodeID, DateCreation, DateModification, Note, NoteRTF ) VALUES"
    "  ( 1, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 'l''eau' || char(10) || 'x' || char(13) || char(10) ||"
    "    'y \\n', '{\\rtf1}' ),"
    "  ( 2, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 'seconde note', '' );"
    "INSERT INTO Lieux ( CodeID, Ville, Latitude, Longitude, XrefNote ) VALUES"
    "  ( 1, 'Paris', 48.8566, 2.3522, 2 ), ( 2, 'Nulle part', 1e999, -1e999, NULL );"
    "INSERT INTO Noms ( CodeID, Nom, NomTri, NomUCD ) VALUES ( 1, 'Martin', 'MARTIN\tMartin', 'MARTIN' );"
    "INSERT INTO Prenoms ( CodeID, Prenom, PrenomUCD ) VALUES ( 1, 'Jean', 'JEAN' );"
    "INSERT INTO Individus ( CodeID, NomTri, Prenoms, PrenomsUCD, Sexe, XrefNote ) VALUES"
    "  ( 1, 'MARTIN\tMartin', 'Jean', 'JEAN', 109, 1 ), ( 2, 'DURAND\tDurand', 'Marie', 'MARIE', 102, NULL );"
    "INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse ) VALUES ( 1, 1, 2 );"
    "INSERT INTO Individus ( CodeID, NomTri, Prenoms, PrenomsUCD, XrefUnionParents, XrefPere, XrefMere ) VALUES"
    "  ( 3, 'MARTIN\tMartin', 'Paul', 'PAUL', 1, 1, 2 );"
    "INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( 1, 1, 0 ), ( 3, 1, 0 );"
    "INSERT INTO Evenements ( CodeID, EventType, XrefLieu, XrefIndividuProprio, Titre ) VALUES"
    "  ( 1, 1, 1, 1, 'Naissance à Paris' );"
    "INSERT INTO Evenements ( CodeID, EventType, XrefLieu, XrefUnionProprio ) VALUES ( 2, 2, 2, 1 );"
    "INSERT INTO Informations ( Key, Value ) VALUES ( 'TestBlob', x'00ff0010' );"
    "CREATE TABLE \"Table \"\"extra\"\"\" ( CodeID INTEGER PRIMARY KEY, T TEXT, R REAL, B BLOB );"
    "INSERT INTO \"Table \"\"extra\"\"\" VALUES ( 1, 'a''b' || char(13) || 'c', 1.0, x'' ),"
    "  ( 2, NULL, 0.1, x'0102' );";

}  // namespace

class KLibDatabaseFilerDumpTest : public DatabaseFilerTestBase {
 protected:
  KLibDatabaseFilerDumpTest() : mConnection(Session()) {
    std::filesystem::create_directories(mDir.File("Family.kfm"));
    mPath = mDir.File("Family.kfm/Family.kelvora");
    KLibDatabaseFiler creator(Session());
    EXPECT_TRUE(creator.CreateDBWithPath(mPath, mPath));
    creator.CloseDatabase();
  }
  ~KLibDatabaseFilerDumpTest() override { mConnection.CloseDatabase(); }

  // SQL run on the file through a plain connection: foreign keys not enforced, schema writable
  // when the text asks for it.
  void SeedPlain(const std::string& sql) {
    SQLiteDatabase database(mPath);
    char* error = nullptr;
    const int result = sqlite3_exec(database.GetDatabaseHandle(), sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(result, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
  }
  void OpenFamily() { ASSERT_TRUE(mConnection.OpenDatabase(mPath, mPath)); }
  void Exec(const std::string& sql) { SQLiteStatement(&mConnection).SqlStatement(sql); }
  static int Int(SQLiteDatabase& database, const std::string& sql) {
    SQLiteStatement statement(&database);
    return statement.FirstValueInt(sql, -1);
  }
  static std::string Text(SQLiteDatabase& database, const std::string& sql) {
    SQLiteStatement statement(&database);
    return statement.FirstValueString(sql, "<none>");
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  bool NoWorkingFilesLeft() const {
    return !Exists(mPath + ".tmp") && !Exists(mPath + ".tmp.sql") && !Exists(mPath + ".tmpbis");
  }
  bool ConnectionIsBackOnTheFile() {
    return mConnection.IsOpen() && mConnection.GetDatabasePathInPackage() == mPath &&
           KLibComApplication::GetConnection(mConnection.GetUUIDFile()) == &mConnection &&
           sqlite3_get_autocommit(mConnection.GetDatabaseHandle()) != 0;
  }

  // The content of the file: every row of every table (the tables SQLite keeps for the
  // full-text indexes left out, the indexes themselves compared through their rows) and the
  // schema.
  static std::map<std::string, std::vector<std::string>> Content(SQLiteDatabase& database) {
    std::map<std::string, std::vector<std::string>> content;
    std::vector<std::string> tables;
    {
      SQLiteStatement statement(&database);
      statement.Sql("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
      while (statement.FetchRow()) {
        const std::string type = statement.GetColumnString(0);
        const std::string name = statement.GetColumnString(1);
        content["schema"].push_back(type + " " + name + " " + statement.GetColumnString(2));
        if (type == "table" && name.find("FullText_") == std::string::npos) tables.push_back(name);
      }
    }
    for (const std::string& table : tables) {
      content[table] = DatabaseTestTableRows(database, table);
    }
    return content;
  }

  std::string mPath;
  DatabaseFilerTestConnection mConnection;
};

TEST_F(KLibDatabaseFilerDumpTest, SoundFileComesBackWithEveryRowAndTheFileKeptAsBackup) {
  SeedPlain(kDatabaseFilerDumpTestSeed);
  OpenFamily();
  mConnection.ClearNoteFulltext();
  ASSERT_TRUE(mConnection.EnableNoteFulltext());
  mConnection.ClearIndividuFulltext();
  ASSERT_TRUE(mConnection.EnableIndividuFulltext());
  const auto before = Content(mConnection);
  ASSERT_EQ(before.at("NotesFullText").size(), 2u);
  const std::string fileBefore = FileMD5(mPath);

  EXPECT_TRUE(mConnection.RebuildFileFromDump(nullptr));

  EXPECT_TRUE(ConnectionIsBackOnTheFile());
  EXPECT_TRUE(NoWorkingFilesLeft());
  EXPECT_EQ(FileMD5(mPath + ".bak"), fileBefore);
  EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(&mConnection));
  const auto after = Content(mConnection);
  for (const auto& [table, rows] : before) {
    const auto found = after.find(table);
    EXPECT_TRUE(found != after.end() && found->second == rows) << table;
  }
  EXPECT_EQ(after.size(), before.size());
  // The connection is a family connection again: references enforced, triggers in place,
  // full-text index searchable.
  EXPECT_EQ(Int(mConnection, "PRAGMA foreign_keys"), 1);
  Exec("INSERT INTO Individus ( CodeID, NomTri, XrefPere ) VALUES ( 10, 'X', 1 )");
  EXPECT_EQ(Int(mConnection, "SELECT NombreEnfants FROM Individus WHERE CodeID = 1"), 2);
  EXPECT_EQ(Int(mConnection, "SELECT XrefNote FROM NotesFullText WHERE NotesFullText MATCH 'seconde'"), 2);
}

TEST_F(KLibDatabaseFilerDumpTest, DamagedFileLosesItsBrokenLinksAndOwnerlessEvents) {
  SeedPlain(std::string(kDatabaseFilerDumpTestSeed) +
            "UPDATE Individus SET XrefPere = 999 WHERE CodeID = 3;"
            "INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom ) VALUES ( 2, 55 );"
            "INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio ) VALUES ( 3, 1, 998 );"
            "INSERT INTO Evenements ( CodeID, EventType ) VALUES ( 4, 1 );");
  // A backup left by an earlier repair.
  std::ofstream(mPath + ".bak") << "older backup";
  OpenFamily();
  ASSERT_FALSE(KLibDatabaseFiler::IsDatabaseOK(&mConnection));
  const int notes = Int(mConnection, "SELECT count(*) FROM Notes");
  KLibTestRecordingProgress progress;

  EXPECT_TRUE(mConnection.RebuildFileFromDump(&progress));

  EXPECT_TRUE(ConnectionIsBackOnTheFile());
  EXPECT_TRUE(NoWorkingFilesLeft());
  EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(&mConnection));
  EXPECT_EQ(Text(mConnection, "SELECT ifnull(XrefPere, 'null') FROM Individus WHERE CodeID = 3"), "null");
  EXPECT_EQ(Text(mConnection, "SELECT ifnull(XrefNom, 'null') FROM LiensIndividuNom WHERE XrefIndividu = 2"), "null");
  EXPECT_EQ(Text(mConnection, "SELECT group_concat(CodeID, ',') FROM ( SELECT CodeID FROM Evenements ORDER BY 1 )"),
            "1,2");
  EXPECT_EQ(Int(mConnection, "SELECT count(*) FROM Notes"), notes);
  // The damaged file is the backup now.
  SQLiteDatabase backup(mPath + ".bak");
  EXPECT_EQ(Int(backup, "SELECT XrefPere FROM Individus WHERE CodeID = 3"), 999);
  EXPECT_EQ(Int(backup, "SELECT count(*) FROM Evenements"), 4);
  backup.Close();
  const std::string label = "Rebuilding the family file";
  for (const std::string& text : progress.texts) {
    if (text.rfind(label, 0) == 0) {
      EXPECT_EQ(text.size(), label.size() + 20) << text;
    }
  }
}

TEST_F(KLibDatabaseFilerDumpTest, MissingSurnameRowOfAPersonIsRecreated) {
  // A file of the layout where a person names its surname row (Individus.XrefNom, seventh
  // column): the table is empty when its definition changes.
  SeedPlain(
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = replace( sql,"
      "  'XrefMere INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,',"
      "  'XrefMere INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,"
      "  XrefNom INTEGER REFERENCES Noms ( CodeID ) ON DELETE SET NULL,' ) WHERE name = 'Individus';"
      "PRAGMA writable_schema = OFF;");
  SeedPlain(
      "INSERT INTO Noms ( CodeID, Nom, NomTri, NomUCD ) VALUES ( 1, 'Martin', 'MARTIN\tMartin', 'MARTIN' );"
      "INSERT INTO Individus ( CodeID, DateCreation, DateModification, XrefNom, NomTri ) VALUES"
      "  ( 1, '2020-01-01 10:00:00', '2020-02-01 10:00:00', 7, 'DURAND\tDurand' ),"
      "  ( 2, '2020-01-01 10:00:00', '2020-02-01 10:00:00', 1, 'MARTIN\tMartin' );");
  OpenFamily();
  ASSERT_EQ(Int(mConnection, "SELECT cid FROM pragma_table_info('Individus') WHERE name = 'XrefNom'"), 6);
  ASSERT_FALSE(KLibDatabaseFiler::IsDatabaseOK(&mConnection));

  EXPECT_TRUE(mConnection.RebuildFileFromDump(nullptr));

  EXPECT_TRUE(ConnectionIsBackOnTheFile());
  EXPECT_TRUE(KLibDatabaseFiler::IsDatabaseOK(&mConnection));
  EXPECT_EQ(Int(mConnection, "SELECT count(*) FROM Noms"), 2);
  EXPECT_EQ(Text(mConnection,
                 "SELECT Nom || '|' || NomTri || '|' || NomUCD || '|' || DateCreation FROM Noms WHERE CodeID = 7"),
            "Durand|DURAND\tDurand|DURAND|2020-01-01 10:00:00");
  EXPECT_EQ(Int(mConnection, "SELECT XrefNom FROM Individus WHERE CodeID = 1"), 7);
}

TEST_F(KLibDatabaseFilerDumpTest, CopyThatLostRowsNeverReplacesTheFile) {
  // A place that nothing refers to breaks a NOT NULL constraint its table gained afterwards:
  // the replay refuses it, and the copy would pass its verification without it.
  SeedPlain(
      std::string(kDatabaseFilerDumpTestSeed) +
      "INSERT INTO Lieux ( CodeID, Ville ) VALUES ( 3, NULL );"
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = replace( sql, 'Ville TEXT DEFAULT ''''', 'Ville TEXT NOT NULL DEFAULT ''''' )"
      "  WHERE name = 'Lieux';"
      "PRAGMA writable_schema = OFF;");
  OpenFamily();
  ASSERT_NE(Text(mConnection, "SELECT sql FROM sqlite_master WHERE name = 'Lieux'").find("NOT NULL"),
            std::string::npos);
  const auto before = Content(mConnection);
  const std::string fileBefore = FileMD5(mPath);
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");

  EXPECT_FALSE(mConnection.RebuildFileFromDump(nullptr));

  EXPECT_NE(log.Text().find("Table : Lieux differ --------------> 2/3 "), std::string::npos);
  EXPECT_TRUE(ConnectionIsBackOnTheFile());
  EXPECT_TRUE(NoWorkingFilesLeft());
  EXPECT_FALSE(Exists(mPath + ".bak"));
  EXPECT_EQ(FileMD5(mPath), fileBefore);
  EXPECT_EQ(Content(mConnection), before);
}

TEST_F(KLibDatabaseFilerDumpTest, DumpClosedByRollbackNeverReplacesTheFile) {
  SeedPlain(kDatabaseFilerDumpTestSeed);
  OpenFamily();
  const std::string fileBefore = FileMD5(mPath);
  // The rows of Lieux cannot be read by the dump: it counts an error and ends with ROLLBACK.
  std::string denied = "Lieux";
  sqlite3_set_authorizer(mConnection.GetDatabaseHandle(), DatabaseFilerDumpTestDenyColumns, &denied);
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");

  EXPECT_FALSE(mConnection.RebuildFileFromDump(nullptr));

  sqlite3_set_authorizer(mConnection.GetDatabaseHandle(), nullptr, nullptr);
  const std::string text = log.Text();
  EXPECT_NE(text.find("Table : Individus not found "), std::string::npos) << text;
  EXPECT_TRUE(ConnectionIsBackOnTheFile());
  EXPECT_TRUE(NoWorkingFilesLeft());
  EXPECT_FALSE(Exists(mPath + ".bak"));
  EXPECT_EQ(FileMD5(mPath), fileBefore);
  EXPECT_EQ(Int(mConnection, "SELECT count(*) FROM Lieux"), 2);
}

TEST_F(KLibDatabaseFilerDumpTest, CopyFailingVerificationFiveTimesLeavesTheConnectionOnTheFile) {
  // A reference to a table without key: the foreign-key check of every copy fails.
  SeedPlain(std::string(kDatabaseFilerDumpTestSeed) +
            "CREATE TABLE ParentNoKey ( a INTEGER );"
            "CREATE TABLE ChildBad ( x INTEGER REFERENCES ParentNoKey );"
            "INSERT INTO ChildBad VALUES ( 1 );");
  OpenFamily();
  const auto before = Content(mConnection);
  const std::string fileBefore = FileMD5(mPath);
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");

  EXPECT_FALSE(mConnection.RebuildFileFromDump(nullptr));

  EXPECT_NE(log.Text().find("attempt 5 gave a copy that fails verification"), std::string::npos);
  EXPECT_TRUE(ConnectionIsBackOnTheFile());
  EXPECT_TRUE(NoWorkingFilesLeft());
  EXPECT_FALSE(Exists(mPath + ".bak"));
  EXPECT_EQ(FileMD5(mPath), fileBefore);
  EXPECT_EQ(Content(mConnection), before);
}

TEST_F(KLibDatabaseFilerDumpTest, SqlFileThatCannotBeCreatedFailsCleanly) {
  SeedPlain(kDatabaseFilerDumpTestSeed);
  OpenFamily();
  const std::string fileBefore = FileMD5(mPath);
  std::filesystem::create_directories(mPath + ".tmp.sql/inside");

  EXPECT_FALSE(mConnection.RebuildFileFromDump(nullptr));

  EXPECT_TRUE(ConnectionIsBackOnTheFile());
  EXPECT_FALSE(Exists(mPath + ".tmp"));
  EXPECT_FALSE(Exists(mPath + ".bak"));
  EXPECT_EQ(FileMD5(mPath), fileBefore);
  EXPECT_FALSE(mConnection.DumpToNewDatabase(mDir.File("no/such/folder/copy"), nullptr));
  EXPECT_FALSE(Exists(mDir.File("no/such/folder")));
}

TEST_F(KLibDatabaseFilerDumpTest, FailedDeletionOfOwnerlessEventsMattersFromVersion603) {
  struct Case {
    int version;
    bool rebuilt;
  };
  for (const Case& c : {Case{2610, false}, Case{603, false}, Case{602, true}}) {
    SCOPED_TRACE(c.version);
    SeedPlain(
        "DROP TRIGGER IF EXISTS KeepEvents;"
        "DELETE FROM Evenements;"
        "INSERT INTO Evenements ( CodeID, EventType ) VALUES ( 1, 1 );"
        "CREATE TRIGGER KeepEvents BEFORE DELETE ON Evenements BEGIN SELECT RAISE(ABORT, 'kept'); END;"
        "UPDATE Informations SET Value = " +
        std::to_string(c.version) + " WHERE Key = 'DatabaseVersion';");
    OpenFamily();
    const std::string fileBefore = FileMD5(mPath);
    EXPECT_EQ(mConnection.RebuildFileFromDump(nullptr), c.rebuilt);
    EXPECT_TRUE(ConnectionIsBackOnTheFile());
    EXPECT_TRUE(NoWorkingFilesLeft());
    EXPECT_EQ(Int(mConnection, "SELECT count(*) FROM Evenements"), 1);
    if (!c.rebuilt) {
      EXPECT_EQ(FileMD5(mPath), fileBefore);
    }
    mConnection.CloseDatabase();
    std::filesystem::remove(mPath + ".bak");
  }
}

TEST_F(KLibDatabaseFilerDumpTest, DumpToNewDatabaseStartsFromAnEmptyCopy) {
  SeedPlain(kDatabaseFilerDumpTestSeed);
  OpenFamily();
  const std::string target = mDir.File("copy.kelvora");
  {
    SQLiteDatabase leftover(target);
    SQLiteStatement(&leftover).SqlStatement("CREATE TABLE Notes ( x ); INSERT INTO Notes VALUES ( 'old' );");
  }
  EXPECT_TRUE(mConnection.DumpToNewDatabase(target, nullptr));
  EXPECT_FALSE(Exists(target + ".sql"));
  SQLiteDatabase copy(target);
  EXPECT_EQ(Content(copy).at("Notes"), Content(mConnection).at("Notes"));
  EXPECT_EQ(Int(copy, "SELECT count(*) FROM Lieux"), 2);
  copy.Close();
  // The source is left as it was: no transaction open.
  EXPECT_NE(sqlite3_get_autocommit(mConnection.GetDatabaseHandle()), 0);
}

TEST_F(KLibDatabaseFilerDumpTest, ReplayRunsStatementByStatementAndKeepsTriggerBodiesWhole) {
  const std::string path = mDir.File("replay.sql");
  std::ofstream(path) << "PRAGMA foreign_keys=OFF;\n"
                         "PRAGMA ignore_check_constraints=ON;\n"
                         "BEGIN TRANSACTION;\n"
                         "CREATE TABLE t ( a, -- a comment\n"
                         "  b );\n"
                         "CREATE TABLE log ( v );\n"
                         "INSERT INTO t VALUES ( 1, 'x' );\n"
                         "INSERT INTO missing VALUES ( 1 );\n"
                         "CREATE TRIGGER t_log AFTER INSERT ON t FOR EACH ROW\n"
                         "BEGIN\n"
                         "  INSERT INTO log VALUES ( NEW.a );\n"
                         "  INSERT INTO log VALUES ( NEW.b );\n"
                         "END;\n"
                         "INSERT INTO t VALUES ( 2, 'y' ); INSERT INTO t VALUES ( 3, 'z' );\n"
                         "COMMIT;\n"
                         "INSERT INTO t VALUES ( 4, 'w' )";
  KLibDatabaseFiler target(Session());
  target.Open(mDir.File("replay.db"));
  SQLiteTestLogCapture log(mDir, "KLibDatabaseFiler");
  EXPECT_FALSE(target.ExecuteSqlDumpFile(path, nullptr));
  const std::string text = log.Text();
  EXPECT_NE(text.find("no such table: missing"), std::string::npos) << text;
  EXPECT_NE(text.find("more than one statement"), std::string::npos) << text;
  EXPECT_EQ(Int(target, "SELECT group_concat(a) FROM t"), 1);
  EXPECT_EQ(Int(target, "SELECT count(*) FROM sqlite_master WHERE name = 't_log'"), 1);
  EXPECT_NE(sqlite3_get_autocommit(target.GetDatabaseHandle()), 0);
  SQLiteStatement(&target).SqlStatement("INSERT INTO t VALUES ( 5, 'v' )");
  EXPECT_EQ(Text(target, "SELECT group_concat(v) FROM log"), "5,v");

  EXPECT_TRUE(target.ExecuteSqlDumpFile(mDir.File("no-such.sql"), nullptr));
  target.Close();
}

TEST_F(KLibDatabaseFilerDumpTest, ProgressTextGrowsADotEveryFiveTicks) {
  const std::string label = "Rebuilding the family file";
  struct Case {
    int ticks;
    int dots;
  };
  for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{99, 19}, Case{100, 0}, Case{104, 0}, Case{105, 1}}) {
    EXPECT_EQ(DumpProgressText(Session(), c.ticks), label + std::string(c.dots, '.') + std::string(20 - c.dots, ' '))
        << c.ticks;
  }
  // The writer adds nothing to the text and needs no progress callback.
  const std::string path = mDir.File("writer.txt");
  DumpContext context;
  context.file = std::fopen(path.c_str(), "w");
  ASSERT_NE(context.file, nullptr);
  EXPECT_EQ(DumpWriteCallback("abc", &context), 0);
  EXPECT_EQ(DumpWriteCallback("\nd", &context), 0);
  EXPECT_EQ(DumpProgressHandler(&context), 0);
  std::fclose(context.file);
  std::ifstream in(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "abc\nd");
  EXPECT_EQ(context.tickCount, 0);
}
