// Repairs of attachment groups, counters, literal timestamps, leftover work objects and orphan
// notes, on small family files in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibTestRecordingProgress.h"
#include "KLibStatementLog.h"
#include "../queries/KLibRequeteTestSupport.h"
#include "session/KLibProgressCallback.h"
#include "sqlite/SQLiteException.h"
#include "upgrade/KLibRequeteRepair.h"

class KLibRequeteRepairCountersFixture : public KLibRequeteFileTest {};

TEST_F(KLibRequeteRepairCountersFixture, RepairRattachementsDissolvesAndReHeadsGroups) {
  for (const char* table : {"Noms", "Lieux"}) {
    const std::string t = table;
    const std::string x = t == "Noms" ? "XrefRattachementNom" : "XrefRattachementLieu";
    Exec("PRAGMA foreign_keys = OFF");
    // 1 alone heads itself; 2 and 3 share a head that is gone; 4 heads 4 and 5; 6 is in no group.
    for (auto [id, head] : std::vector<std::pair<int, const char*>>{
             {1, "1"}, {2, "99"}, {3, "99"}, {4, "4"}, {5, "4"}, {6, "NULL"}})
      Exec("INSERT INTO " + t + " ( CodeID, " + x + " ) VALUES ( " + std::to_string(id) + ", " + head + " )");
    Exec("PRAGMA foreign_keys = ON");
  }
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.RepairRattachements());
  EXPECT_EQ(Text("SELECT group_concat(ifnull(XrefRattachementNom, 0)) FROM ( SELECT XrefRattachementNom FROM Noms "
                 "ORDER BY CodeID )"),
            "0,2,2,4,4,0");
  EXPECT_EQ(Text("SELECT group_concat(ifnull(XrefRattachementLieu, 0)) FROM ( SELECT XrefRattachementLieu FROM Lieux "
                 "ORDER BY CodeID )"),
            "0,2,2,4,4,0");
}

TEST_F(KLibRequeteRepairCountersFixture, RecomputeCountersWritesOnlyTheWrongCounters) {
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 ), ( 2 ), ( 3 )");
  Exec("INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse ) VALUES ( 10, 1, 2 ), ( 11, 1, 2 ), ( 12, 1, NULL )");
  Exec("INSERT INTO Medias ( CodeID ) VALUES ( 60 ), ( 61 )");
  Exec("INSERT INTO LiensMediaIndividu ( XrefMedia, XrefIndividu ) VALUES ( 60, 1 ), ( 61, 1 ), ( 60, 2 )");
  Exec("INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion ) VALUES ( 60, 10 )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio ) VALUES ( 100, 4, 1 )");
  Exec("INSERT INTO LienIndividuEvenement ( XrefIndividuOrig, XrefEvenement ) VALUES ( 2, 100 ), ( 3, 100 )");
  Exec("INSERT INTO Sources ( CodeID ) VALUES ( 70 )");
  Exec("INSERT INTO LiensSourceEvenement ( XrefSource, XrefEvenement ) VALUES ( 70, 100 )");
  Exec("INSERT INTO LiensSourceIndividu ( XrefSource, XrefIndividu ) VALUES ( 70, 3 )");
  // Damage every counter but person 2's media count, which is right.
  Exec("UPDATE Individus SET NombreUnions = 7, NombreSources = 7");
  Exec("UPDATE Individus SET NombreMedias = 7 WHERE CodeID <> 2");
  Exec("UPDATE Individus SET NombreMedias = 1 WHERE CodeID = 2");
  Exec("UPDATE Evenements SET NombreMedias = 7, NombreTemoins = 7, NombreSources = 7");
  Exec("UPDATE Unions SET NombreMedias = 7");
  Exec("CREATE TEMP TABLE repairWrites ( codeId INTEGER )");
  Exec("CREATE TEMP TRIGGER repairWritesMedias AFTER UPDATE OF NombreMedias ON Individus BEGIN INSERT INTO "
       "repairWrites VALUES ( NEW.CodeID ); END");

  KLibTestRecordingProgress progress;
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.RecomputeCounters(&progress));
  // Each union with both partners counts, as the counting triggers count (two unions of one
  // couple count twice); a union with a partner missing does not count.
  EXPECT_EQ(Text("SELECT group_concat(NombreUnions || '/' || NombreMedias || '/' || NombreSources) FROM ( SELECT * "
                 "FROM Individus ORDER BY CodeID )"),
            "2/2/0,2/1/0,0/0/1");
  EXPECT_EQ(Text("SELECT NombreMedias || '/' || NombreTemoins || '/' || NombreSources FROM Evenements"), "0/2/1");
  EXPECT_EQ(Text("SELECT group_concat(NombreMedias) FROM ( SELECT NombreMedias FROM Unions ORDER BY CodeID )"),
            "1,0,0");
  EXPECT_EQ(Text("SELECT group_concat(codeId) FROM repairWrites"), "1,3");
  EXPECT_EQ(progress.texts.size(), 3u);
  // The single-record operations agree.
  EXPECT_EQ(repair.CountUnions(1), 2);
  EXPECT_EQ(repair.CountMedias("Individu", 1), 2);
  EXPECT_EQ(repair.CountSources("Evenement", 100), 1);
  EXPECT_EQ(repair.CountTemoins(100), 2);
  ASSERT_TRUE(repair.UpdateNombreMediasUnion(11, 5));
  EXPECT_EQ(Int("SELECT NombreMedias FROM Unions WHERE CodeID = 11"), 5);
}

TEST_F(KLibRequeteRepairCountersFixture, RecomputeCountersWritesEachCounterInOneStatement) {
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 )");
  Exec("INSERT INTO Sources ( CodeID ) VALUES ( 70 )");
  // events events of person 1, each cited twice, every counter wrong: the statements that write
  // the counters do not depend on the number of records to mend.
  int writesOfOne = 0;
  for (const int events : {1, 6}) {
    for (int event = 100; event < 100 + events; ++event) {
      const std::string id = std::to_string(event);
      Exec("INSERT OR IGNORE INTO Evenements ( CodeID, EventType, XrefIndividuProprio ) VALUES ( " + id + ", 4, 1 )");
      Exec("DELETE FROM LiensSourceEvenement WHERE XrefEvenement = " + id);
      Exec("INSERT INTO LiensSourceEvenement ( XrefSource, XrefEvenement ) VALUES ( 70, " + id + " ), ( 70, " + id +
           " )");
    }
    Exec("UPDATE Evenements SET NombreSources = 7, NombreTemoins = 7");
    KLibStatementLog statements(Db()->GetDatabaseHandle());
    KLibRequeteRepair repair(Db(), false);
    ASSERT_TRUE(repair.RecomputeCounters(nullptr));
    // One statement per kind of counter, none per record.
    const int writes = statements.CountContaining(" = fresh.cnt FROM ( ");
    EXPECT_GT(writes, 0);
    EXPECT_EQ(statements.CountContaining("WHERE CodeID = ?"), 0);
    if (events == 1)
      writesOfOne = writes;
    else
      EXPECT_EQ(writes, writesOfOne);
    EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE NombreSources = 2 AND NombreTemoins = 0"), events);
  }
}

TEST_F(KLibRequeteRepairCountersFixture, RecomputeCountersRollsBackOnFailure) {
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 )");
  Exec("UPDATE Individus SET NombreMedias = 7");
  Exec("DROP TABLE LienIndividuEvenement");
  KLibRequeteRepair quiet(Db(), false);
  EXPECT_FALSE(quiet.RecomputeCounters(nullptr));
  EXPECT_EQ(Int("SELECT NombreMedias FROM Individus"), 7);
  KLibRequeteRepair loud(Db(), true);
  EXPECT_THROW(static_cast<void>(loud.RecomputeCounters(nullptr)), SQLiteException);  // raises: no answer to read
  EXPECT_EQ(Int("SELECT NombreMedias FROM Individus"), 7);
}

TEST_F(KLibRequeteRepairCountersFixture, LiteralTimestampsAreFoundAndReplaced) {
  Exec("INSERT INTO Lieux ( CodeID, DateCreation, DateModification ) VALUES ( 1, '2001-01-01 10:00:00', "
       "'2002-02-02 10:00:00' ), ( 2, '2003-03-03 10:00:00', '2004-04-04 10:00:00' )");
  Exec("INSERT INTO Notes ( CodeID, DateCreation, DateModification ) VALUES ( 5, '2005-05-05 10:00:00', "
       "'2006-06-06 10:00:00' )");
  KLibRequeteRepair repair(Db(), false);
  EXPECT_FALSE(repair.HasLiteralTimestamps());
  Exec("UPDATE Lieux SET DateModification = 'datetime(''now'')' WHERE CodeID = 2");
  EXPECT_TRUE(repair.HasLiteralTimestamps());
  ASSERT_TRUE(repair.RepairLiteralTimestamps());
  EXPECT_FALSE(repair.HasLiteralTimestamps());
  EXPECT_EQ(Text("SELECT DateCreation || ' ' || DateModification FROM Lieux WHERE CodeID = 1"),
            "2001-01-01 10:00:00 2002-02-02 10:00:00");
  EXPECT_EQ(Text("SELECT DateCreation FROM Lieux WHERE CodeID = 2"), "2003-03-03 10:00:00");
  EXPECT_EQ(Int("SELECT DateModification GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] *' FROM Lieux WHERE "
                "CodeID = 2"),
            1);
  EXPECT_EQ(Text("SELECT DateCreation || ' ' || DateModification FROM Notes"), "2005-05-05 10:00:00 2006-06-06 10:00:00");
}

TEST_F(KLibRequeteRepairCountersFixture, DropObjectsLikeDropsWhatMatchesAndStopsAtAFailure) {
  Exec("CREATE TABLE multiTemp ( a )");
  Exec("CREATE TABLE multi_x ( a )");
  Exec("CREATE TABLE \"multi_it's\" ( a )");
  Exec("CREATE VIEW VueNoms AS SELECT CodeID FROM Noms");
  Exec("CREATE TABLE VueTable ( a )");
  Exec("CREATE VIEW VueZ AS SELECT CodeID FROM Noms");
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.DropObjectsLike("multi_%", nullptr, false));
  EXPECT_EQ(Int("SELECT count(*) FROM sqlite_master WHERE name LIKE 'multi%'"), 0);
  // The view command fails on the table: it stays, and so does the view after it.
  EXPECT_FALSE(repair.DropObjectsLike("Vue%", nullptr, true));
  EXPECT_EQ(Text("SELECT group_concat(name) FROM ( SELECT name FROM sqlite_master WHERE name LIKE 'Vue%' ORDER BY "
                 "name )"),
            "VueTable,VueZ");
  // A pattern is a value, not SQL.
  EXPECT_TRUE(repair.DropObjectsLike("x' OR name LIKE '%", nullptr, false));
  EXPECT_TRUE(TableHere("Individus"));
}

TEST_F(KLibRequeteRepairCountersFixture, DropObjectsLikeReportsEveryFiftyCommands) {
  for (int i = 0; i < 120; ++i) Exec("CREATE TABLE find_replace" + std::to_string(i) + " ( a )");
  KLibTestRecordingProgress progress;
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.DropTemporaryObjects(&progress));
  ASSERT_EQ(progress.texts.size(), 3u);
  EXPECT_NE(progress.texts[0].find("(0%)"), std::string::npos) << progress.texts[0];
  EXPECT_NE(progress.texts[1].find("(41%)"), std::string::npos) << progress.texts[1];
  EXPECT_NE(progress.texts[2].find("(83%)"), std::string::npos) << progress.texts[2];
  EXPECT_EQ(Int("SELECT count(*) FROM sqlite_master WHERE name LIKE 'find_replace%'"), 0);
}

TEST_F(KLibRequeteRepairCountersFixture, DeleteOrphanNotesKeepsEveryReferencedNote) {
  for (int id : {1, 2, 3, 4, 5}) {
    Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( " + std::to_string(id) + ", 'note " + std::to_string(id) + "' )");
    Exec("INSERT INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( " + std::to_string(id) + ", " +
         std::to_string(id) + ", 'NOTE' )");
  }
  Exec("INSERT INTO Individus ( CodeID, XrefNote ) VALUES ( 1, 1 )");
  Exec("INSERT INTO RechercheEvenement ( CodeID, XrefNote ) VALUES ( 1, 2 )");  // outside the historical list
  Exec("CREATE TABLE NotesExtra ( CodeID INTEGER PRIMARY KEY, XrefNote INTEGER REFERENCES Notes ( CodeID ) )");
  Exec("INSERT INTO NotesExtra ( XrefNote ) VALUES ( 3 )");
  Exec("INSERT INTO Sources ( CodeID, XrefNoteTranscription ) VALUES ( 1, 4 )");
  KLibRequeteRepair repair(Db(), false);
  ASSERT_TRUE(repair.DeleteOrphanNotes());
  EXPECT_EQ(Text("SELECT group_concat(CodeID) FROM ( SELECT CodeID FROM Notes ORDER BY CodeID )"), "1,2,3,4");
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText WHERE XrefNote = 5"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText"), 4);
}

// The clean-up repairs show a database error whatever the rethrow flag: each answers false and
// throws nothing, with the flag off or on. DeleteOrphanNotes also takes back the search rows it
// deleted before the notes failed.
struct KLibRepairShownFailureCase {
  const char* name;
  std::vector<std::string> damage;  // statements that make the repair fail
  bool (*repair)(KLibRequeteRepair&);
  const char* keptSql;  // a count that the failed repair leaves at 1 ("" for none)
};

class KLibRequeteRepairShownFailureTest : public KLibRequeteRepairCountersFixture,
                                          public testing::WithParamInterface<KLibRepairShownFailureCase> {};

TEST_P(KLibRequeteRepairShownFailureTest, AnswersFalseAndNeverThrows) {
  const KLibRepairShownFailureCase& failure = GetParam();
  for (const std::string& sql : failure.damage) Exec(sql);
  for (bool forward : {false, true}) {
    KLibRequeteRepair repair(Db(), forward);
    bool done = true;
    EXPECT_NO_THROW(done = failure.repair(repair)) << (forward ? "rethrow flag on" : "rethrow flag off");
    EXPECT_FALSE(done) << (forward ? "rethrow flag on" : "rethrow flag off");
    if (*failure.keptSql != '\0') {
      EXPECT_EQ(Int(failure.keptSql), 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    CleanUpRepairs, KLibRequeteRepairShownFailureTest,
    testing::Values(
        KLibRepairShownFailureCase{"RebuildIndividusUnions",
                                   {"INSERT INTO Individus ( CodeID ) VALUES ( 1 )",
                                    "INSERT INTO Unions ( CodeID, XrefEpoux ) VALUES ( 10, 1 )",
                                    "DELETE FROM IndividusUnions",
                                    "CREATE TRIGGER IndividusUnionsLocked BEFORE INSERT ON IndividusUnions BEGIN "
                                    "SELECT RAISE(ABORT, 'locked'); END"},
                                   [](KLibRequeteRepair& r) { return r.RebuildIndividusUnions(); },
                                   ""},
        KLibRepairShownFailureCase{"RepairLiteralTimestamps",
                                   {"INSERT INTO Lieux ( CodeID, DateCreation, DateModification ) VALUES ( 1, "
                                    "'2001-01-01 10:00:00', 'datetime(''now'')' )",
                                    "CREATE TRIGGER LieuxLocked BEFORE UPDATE ON Lieux BEGIN SELECT RAISE(ABORT, "
                                    "'locked'); END"},
                                   [](KLibRequeteRepair& r) { return r.RepairLiteralTimestamps(); },
                                   "SELECT count(*) FROM Lieux WHERE DateModification = 'datetime(''now'')'"},
        KLibRepairShownFailureCase{"DropObjectsLike",
                                   {"CREATE TABLE VueTable ( a )"},
                                   [](KLibRequeteRepair& r) { return r.DropObjectsLike("Vue%", nullptr, true); },
                                   "SELECT count(*) FROM sqlite_master WHERE name = 'VueTable'"},
        KLibRepairShownFailureCase{"RepairDatesWithPoint",
                                   {},
                                   [](KLibRequeteRepair& r) { return r.RepairDatesWithPoint("NoSuchTable", "DateGed"); },
                                   ""},
        KLibRepairShownFailureCase{"RepairDatesGed",
                                   {"DROP TABLE Medias"},
                                   [](KLibRequeteRepair& r) { return r.RepairDatesGed(nullptr); },
                                   ""},
        KLibRepairShownFailureCase{"DeleteOrphanNotes",
                                   {"INSERT INTO Notes ( CodeID, Note ) VALUES ( 9, 'orphan' )",
                                    "INSERT INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( 9, 9, 'ORPHAN' )",
                                    "CREATE TRIGGER NotesLocked BEFORE DELETE ON Notes BEGIN SELECT RAISE(ABORT, "
                                    "'locked'); END"},
                                   [](KLibRequeteRepair& r) { return r.DeleteOrphanNotes(); },
                                   "SELECT count(*) FROM NotesFullText WHERE XrefNote = 9"}),
    [](const testing::TestParamInfo<KLibRepairShownFailureCase>& info) { return std::string(info.param.name); });
