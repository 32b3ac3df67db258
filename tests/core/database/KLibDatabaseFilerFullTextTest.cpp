#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibFullTextIndexes.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFilerFullTextTest : public DatabaseFilerTestBase {
 protected:
  KLibDatabaseFilerFullTextTest() : mConnection(Session()) {
    const std::string path = mDir.File("fulltext.kelvora");
    DatabaseFilerTestWriteFamilyFile(
        path, 2610, "GUID-FULLTEXT",
        "CREATE TABLE Notes ( CodeID INTEGER PRIMARY KEY, Note TEXT );"
        "CREATE VIRTUAL TABLE NotesFullText USING fts4 ( XrefNote, NoteUCD );"
        "CREATE TABLE Individus ( CodeID INTEGER PRIMARY KEY, PrenomsUCD TEXT, ProfessionUCD TEXT );"
        "CREATE VIRTUAL TABLE IndividusFullText USING fts4 ( XrefIndividu, PrenomsUCD, ProfessionUCD );"
        "CREATE TABLE Professions ( CodeID INTEGER PRIMARY KEY, NomProfession TEXT, NomProfessionUCD TEXT );"
        "INSERT INTO Notes VALUES ( 1, 'Née à Évreux' ), ( 2, NULL ), ( 5, 'l''été' );"
        "INSERT INTO Individus VALUES ( 7, 'JEAN \"JEANNOT\"', 'meunier' ), ( 9, NULL, NULL );"
        "INSERT INTO NotesFullText VALUES ( 99, 'STALE' );"
        "INSERT INTO IndividusFullText VALUES ( 99, 'STALE', 'STALE' );");
    EXPECT_TRUE(mConnection.OpenDatabase(path, path));
  }
  ~KLibDatabaseFilerFullTextTest() override { mConnection.CloseDatabase(); }

  int Count(const std::string& table) { return QueryInt(mConnection, "SELECT count(*) FROM " + table); }
  void Exec(const std::string& sql) { SQLiteStatement(&mConnection).SqlStatement(sql); }

  KLibDatabaseFiler mConnection;
};

TEST_F(KLibDatabaseFilerFullTextTest, EnableWithoutClearDoesNothing) {
  EXPECT_TRUE(mConnection.HandlesFullTextNote());
  EXPECT_TRUE(mConnection.HandlesFullTextIndividu());
  EXPECT_TRUE(mConnection.EnableNoteFulltext());
  EXPECT_TRUE(mConnection.EnableIndividuFulltext());
  EXPECT_EQ(Count("NotesFullText"), 1);
  EXPECT_EQ(Count("IndividusFullText"), 1);
}

TEST_F(KLibDatabaseFilerFullTextTest, ClearSuspendsAndEnableRebuildsFromTheBaseTables) {
  mConnection.ClearNoteFulltext();
  mConnection.ClearIndividuFulltext();
  EXPECT_FALSE(mConnection.HandlesFullTextNote());
  EXPECT_FALSE(mConnection.HandlesFullTextIndividu());
  EXPECT_EQ(Count("NotesFullText"), 0);
  EXPECT_EQ(Count("IndividusFullText"), 0);

  EXPECT_TRUE(mConnection.EnableNoteFulltext());
  EXPECT_TRUE(mConnection.EnableIndividuFulltext());
  EXPECT_TRUE(mConnection.HandlesFullTextNote());
  EXPECT_TRUE(mConnection.HandlesFullTextIndividu());

  EXPECT_EQ(QueryText(mConnection, "SELECT group_concat(XrefNote || '=' || NoteUCD, '|') FROM "
                                   "(SELECT * FROM NotesFullText ORDER BY XrefNote)"),
            "1=" + StrToUCD("Née à Évreux", ucdStandard) + "|2=|5=" + StrToUCD("l'été", ucdStandard));
  EXPECT_EQ(QueryText(mConnection, "SELECT PrenomsUCD || '/' || ProfessionUCD FROM IndividusFullText "
                                   "WHERE XrefIndividu = 7"),
            StrToUCD("JEAN \"JEANNOT\"", ucdPrenoms) + "/" + StrToUCD("meunier", ucdStandard));
  EXPECT_EQ(QueryInt(mConnection, "SELECT count(*) FROM IndividusFullText WHERE XrefIndividu = 9 AND "
                                  "PrenomsUCD = '' AND ProfessionUCD = ''"),
            1);
  EXPECT_EQ(QueryInt(mConnection, "SELECT count(*) FROM NotesFullText WHERE NotesFullText MATCH 'EVREUX'"), 1);
  // Every rebuilt row sits under the CodeID of its record.
  EXPECT_EQ(QueryText(mConnection, "SELECT group_concat(rowid || ':' || XrefNote) FROM "
                                   "(SELECT rowid, XrefNote FROM NotesFullText ORDER BY rowid)"),
            "1:1,2:2,5:5");
  EXPECT_EQ(QueryText(mConnection, "SELECT group_concat(rowid || ':' || XrefIndividu) FROM "
                                   "(SELECT rowid, XrefIndividu FROM IndividusFullText ORDER BY rowid)"),
            "7:7,9:9");
}

TEST_F(KLibDatabaseFilerFullTextTest, SecondClearDeletesOnlyForPersons) {
  mConnection.ClearNoteFulltext();
  mConnection.ClearIndividuFulltext();
  Exec("INSERT INTO NotesFullText VALUES ( 50, 'KEPT' ); INSERT INTO IndividusFullText VALUES ( 50, 'GONE', '' )");
  mConnection.ClearNoteFulltext();
  mConnection.ClearIndividuFulltext();
  EXPECT_EQ(Count("NotesFullText"), 1);
  EXPECT_EQ(Count("IndividusFullText"), 0);
}

TEST_F(KLibDatabaseFilerFullTextTest, RebuildFailuresAnswerFalseAndResumeTheIndex) {
  mConnection.ClearNoteFulltext();
  Exec("DROP TABLE Notes");
  SQLiteTestLogCapture capture(mDir, "KLibDatabaseFiler");
  EXPECT_FALSE(mConnection.EnableNoteFulltext());
  EXPECT_TRUE(mConnection.HandlesFullTextNote());
  EXPECT_NE(capture.Text().find("Recreate Note fulltext index fail no such table: Notes"), std::string::npos);

  // An index table that refuses the insert statement: the rebuild answers false.
  mConnection.ClearIndividuFulltext();
  Exec("DROP TABLE IndividusFullText");
  EXPECT_FALSE(mConnection.EnableIndividuFulltext());
  EXPECT_TRUE(mConnection.HandlesFullTextIndividu());
}

TEST_F(KLibDatabaseFilerFullTextTest, IndexesObjectAnswersTrueWhenTheIndexIsUsable) {
  // The object behind the connection's full-text methods answers in the same sense.
  KLibFullTextIndexes indexes(&mConnection);
  EXPECT_TRUE(indexes.ResumeNotes());  // never suspended
  indexes.SuspendNotes();
  indexes.SuspendIndividus();
  EXPECT_FALSE(indexes.HandlesNotes());
  EXPECT_EQ(Count("NotesFullText"), 0);
  EXPECT_TRUE(indexes.ResumeNotes());
  EXPECT_EQ(Count("NotesFullText"), 3);
  Exec("DROP TABLE Individus");
  EXPECT_FALSE(indexes.ResumeIndividus());
  EXPECT_TRUE(indexes.HandlesIndividus());
}

TEST_F(KLibDatabaseFilerFullTextTest, ARowThatFailsIsLeftOutAndTheOthersAreIndexed) {
  // A plain table with a check standing in for the index: the row of CodeID 2 is refused.
  Exec("DROP TABLE NotesFullText;"
       "CREATE TABLE NotesFullText ( XrefNote INTEGER CHECK ( XrefNote <> 2 ), NoteUCD TEXT )");
  mConnection.ClearNoteFulltext();
  EXPECT_TRUE(mConnection.EnableNoteFulltext());
  EXPECT_EQ(QueryText(mConnection, "SELECT group_concat(XrefNote, ',') FROM (SELECT XrefNote FROM NotesFullText "
                                   "ORDER BY XrefNote)"),
            "1,5");
  // Closing deletes the kept insert statements; the connection then closes cleanly.
  mConnection.CloseDatabase();
  EXPECT_FALSE(mConnection.IsOpen());
}

// ---------------------------------------------------------------------------------------------
// Profession recognition

class KLibDatabaseFilerProfessionTest : public KLibDatabaseFilerFullTextTest {
 protected:
  KLibDatabaseFilerProfessionTest() {
    Exec("INSERT INTO Professions VALUES ( 1, 'Ouvrier', 'OUVRIER' ), ( 2, 'Ouvrier agricole', 'OUVRIER AGRICOLE' ),"
         "( 3, 'Marchand', 'MARCHAND' ), ( 4, 'Boucher', 'BOUCHER' ), ( 5, 'Meunier d''eau', 'MEUNIER D''EAU' )");
  }
  std::vector<int> Find(const std::string& text) {
    std::vector<int> ids;
    mConnection.GetProfessionIdsInText(ids, text, false);
    return ids;
  }
};

TEST_F(KLibDatabaseFilerProfessionTest, FindsWholeWordsLongestFirst) {
  const struct {
    const char* text;
    std::vector<int> expected;
  } cases[] = {
      {"ouvrier agricole, ouvrier", {2, 1}},
      {"MARCHANDE", {}},
      {"marchand/boucher", {3, 4}},
      {"(marchand)", {3}},
      {"Marchand  et   marchand", {3}},
      {"meunier d'eau", {5}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.text), c.expected) << c.text;
}

TEST_F(KLibDatabaseFilerProfessionTest, KeepsIdsAlreadyThereAndReloadsAfterAClear) {
  std::vector<int> ids = {3};
  mConnection.GetProfessionIdsInText(ids, "boucher, marchand", true);
  EXPECT_EQ(ids, (std::vector<int>{3, 4}));

  Exec("INSERT INTO Professions VALUES ( 6, 'Tailleur', 'TAILLEUR' )");
  EXPECT_EQ(Find("tailleur"), std::vector<int>{});  // the loaded table does not know it yet
  mConnection.ClearFileProfessions();
  EXPECT_EQ(Find("tailleur"), std::vector<int>{6});
}
