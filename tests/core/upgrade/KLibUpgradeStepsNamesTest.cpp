// The upgrade steps on surnames and first names, called directly on small family files made
// from the shipped scripts and taken back to the shape each step expects.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KLibTestRecordingProgress.h"
#include "../queries/KLibRequeteTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibNom.h"
#include "session/KLibProgressCallback.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "KLibUpgradeStepGate.h"

class StepsNamesTest : public KLibRequeteFileTest {
 protected:
  bool Exists(const std::string& type, const std::string& name) {
    return Int("SELECT count(*) FROM sqlite_master WHERE type = '" + type + "' AND name = '" + name + "'") == 1;
  }
  // A surname saved as the application saves it (its sort key computed; its casing the
  // user's own); its CodeID.
  int AddNom(const std::string& text) {
    KLibNom nom(Db(), 0);
    nom.SetNom(text);
    nom.SetUpperCaseByUser(true);
    EXPECT_TRUE(nom.Save());
    return nom.GetCodeId();
  }
  std::pair<bool, bool> Run(KLibUpgradeStepFunction step, int fromVersion, KLibProgressCallback* progress = nullptr) {
    bool applied = false;
    const bool result = step(Db(), fromVersion, 2610, nullptr, progress, applied);
    return {result, applied};
  }
  // The surname links kept aside before the link tables were rebuilt.
  void CreateKeptTables() {
    Exec("CREATE TABLE tmpLiensIndividuNom ( DateCreation TEXT, DateModification TEXT, XrefIndividu INTEGER, "
         "XrefNom INTEGER )");
    Exec("CREATE TABLE tmpLiensAltNamesNom ( DateCreation TEXT, DateModification TEXT, XrefAlternateName INTEGER, "
         "XrefNom INTEGER )");
  }
};

TEST_F(StepsNamesTest, GatesOnFromVersion) {
  const KLibUpgradeStepGate gates[] = {
      {CorrigePrenomUCD_MARIE, "CorrigePrenomUCD_MARIE", 614},
      {AfterCreateTableLiensIndividuNom, "AfterCreateTableLiensIndividuNom", 2603},
      {EscapeNamesWithSlash, "EscapeNamesWithSlash", 2604},
      {AfterCreateTableLiensAlternateNameNom, "AfterCreateTableLiensAlternateNameNom", 2605},
      {AddNomsAndNomsUCDToIndividus, "AddNomsAndNomsUCDToIndividus", 2610},
  };
  CreateKeptTables();
  const int nom = AddNom("Dupont/Durand");
  Exec("INSERT INTO Individus ( CodeID, Prenoms, PrenomsUCD, Noms ) VALUES ( 1, 'Marie M.', 'stale', 'stale' )");
  Exec("INSERT INTO tmpLiensIndividuNom VALUES ( '2020-01-01 00:00:00', '2020-01-01 00:00:00', 1, " +
       std::to_string(nom) + " )");
  for (const KLibUpgradeStepGate& gate : gates) {
    SCOPED_TRACE(gate.name);
    const auto [result, applied] = Run(gate.step, gate.bound);
    EXPECT_TRUE(result);
    EXPECT_FALSE(applied);
  }
  EXPECT_EQ(Text("SELECT PrenomsUCD || Noms FROM Individus"), "stalestale");
  EXPECT_EQ(Text("SELECT Nom FROM Noms"), "Dupont/Durand");
  EXPECT_TRUE(Exists("table", "tmpLiensIndividuNom"));
  EXPECT_TRUE(Exists("table", "tmpLiensAltNamesNom"));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom"), 0);
}

TEST_F(StepsNamesTest, PrenomUCDMarieRecomputesPersonsWithMDot) {
  Exec("INSERT INTO Individus ( CodeID, Prenoms, PrenomsUCD ) VALUES ( 1, 'Jean M.', 'stale' ), "
       "( 2, 'Paul', 'stale' )");
  const auto [result, applied] = Run(CorrigePrenomUCD_MARIE, 613);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  const std::string recomputed = Text("SELECT PrenomsUCD FROM Individus WHERE CodeID = 1");
  EXPECT_NE(recomputed, "stale");
  EXPECT_NE(recomputed.find("JEAN"), std::string::npos);
  EXPECT_EQ(Text("SELECT Prenoms FROM Individus WHERE CodeID = 1"), "Jean M.");
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM Individus WHERE CodeID = 2"), "stale");
}

// Every kept row with a surname becomes a link (its dates kept, Ordre 0); rows of owners that
// had no surname make none; the work table goes; progress every 100 rows read.
TEST_F(StepsNamesTest, KeptPersonLinksMoveIntoTheLinkTable) {
  CreateKeptTables();
  const int nom = AddNom("Martin");
  Exec("WITH RECURSIVE n(i) AS ( SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250 ) "
       "INSERT INTO Individus ( CodeID ) SELECT i FROM n");
  Exec("WITH RECURSIVE n(i) AS ( SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250 ) "
       "INSERT INTO tmpLiensIndividuNom SELECT '2001-02-03 04:05:06', '2002-03-04 05:06:07', i, "
       "CASE WHEN i % 50 = 0 THEN 0 WHEN i = 7 THEN NULL ELSE " +
       std::to_string(nom) + " END FROM n");

  KLibTestRecordingProgress progress;
  const auto [result, applied] = Run(AfterCreateTableLiensIndividuNom, 2602, &progress);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom"), 250 - 5 - 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom WHERE XrefNom = " + std::to_string(nom) +
                " AND Ordre = 0 AND DateCreation = '2001-02-03 04:05:06' "
                "AND DateModification = '2002-03-04 05:06:07'"),
            244);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom WHERE XrefIndividu IN ( 7, 50, 250 )"), 0);
  EXPECT_EQ(Int("PRAGMA foreign_key_check"), -1);
  EXPECT_FALSE(Exists("table", "tmpLiensIndividuNom"));
  EXPECT_EQ(progress.values, (std::vector<int>{100, 200}));
  EXPECT_EQ(progress.maximums, (std::vector<int>{0, 0}));
  ASSERT_EQ(progress.texts.size(), 2u);
  EXPECT_NE(progress.texts[1].find("200"), std::string::npos);
}

TEST_F(StepsNamesTest, KeptAlternateNameLinksMoveWithoutCallback) {
  CreateKeptTables();
  const int nom = AddNom("Bernard");
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 )");
  Exec("INSERT INTO AlternateNames ( CodeID, XrefIndividu ) VALUES ( 1, 1 ), ( 2, 1 )");
  Exec("INSERT INTO tmpLiensAltNamesNom VALUES ( NULL, '2002-03-04 05:06:07', 1, " + std::to_string(nom) +
       " ), ( NULL, NULL, 2, 0 )");
  const auto [result, applied] = Run(AfterCreateTableLiensAlternateNameNom, 2604);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Text("SELECT XrefAlternateName || ':' || XrefNom || ':' || Ordre || ':' || ifnull(DateCreation, 'null') "
                 "|| ':' || DateModification FROM LiensAlternateNameNom"),
            "1:" + std::to_string(nom) + ":0:null:2002-03-04 05:06:07");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensAlternateNameNom"), 1);
  EXPECT_FALSE(Exists("table", "tmpLiensAltNamesNom"));
}

TEST_F(StepsNamesTest, MissingKeptTablesFailTheSteps) {
  EXPECT_EQ(Run(AfterCreateTableLiensIndividuNom, 2602), std::make_pair(false, true));
  EXPECT_EQ(Run(AfterCreateTableLiensAlternateNameNom, 2604), std::make_pair(false, true));
}

// Without a surname of the new text, the row itself takes it and keeps what it carries.
TEST_F(StepsNamesTest, SlashReplacedInPlaceKeepsTheSurnameRecord) {
  const int nom = AddNom("Dupont/Durand");
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 1, 'note of the surname' )");
  Exec("UPDATE Noms SET XrefNote = 1, UppercaseByUser = 1 WHERE CodeID = " + std::to_string(nom));
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 )");
  Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( 1, " + std::to_string(nom) + ", 0 )");

  const auto [result, applied] = Run(EscapeNamesWithSlash, 2603);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms"), 1);
  EXPECT_EQ(Text("SELECT Nom || '|' || XrefNote || '|' || UppercaseByUser FROM Noms WHERE CodeID = " +
                 std::to_string(nom)),
            "Dupont\\Durand|1|1");
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = 1"), "Dupont\\Durand");
}

// When the new text is another surname already, the old one is merged into it: persons,
// alternate names, media, note and variant group go over, and no second row of that text is
// made.
TEST_F(StepsNamesTest, SlashReplacedByMergingIntoTheExistingSurname) {
  const int kept = AddNom("Le\\Gall\\Bihan");
  const int old = AddNom("Le/Gall/Bihan");
  const int variant = AddNom("Legall");
  const std::string k = std::to_string(kept);
  const std::string o = std::to_string(old);
  const std::string v = std::to_string(variant);
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 1, 'old note' )");
  Exec("UPDATE Noms SET XrefNote = 1, XrefRattachementNom = " + o + " WHERE CodeID = " + o);
  Exec("UPDATE Noms SET XrefRattachementNom = " + o + " WHERE CodeID = " + v);
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 1 ), ( 2 )");
  Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( 1, " + o + ", 0 ), ( 2, " + k +
       ", 0 )");
  Exec("INSERT INTO AlternateNames ( CodeID, XrefIndividu ) VALUES ( 1, 2 )");
  Exec("INSERT INTO LiensAlternateNameNom ( XrefAlternateName, XrefNom, Ordre ) VALUES ( 1, " + o + ", 0 )");
  Exec("INSERT INTO LiensMediaNom ( XrefMedia, XrefNom ) VALUES ( 10, " + o + " ), ( 11, " + o + " ), ( 11, " + k +
       " )");

  const auto [result, applied] = Run(EscapeNamesWithSlash, 2603);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE CodeID = " + o), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE Nom = 'Le\\Gall\\Bihan'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom WHERE XrefNom = " + k), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensAlternateNameNom WHERE XrefNom = " + k), 1);
  EXPECT_EQ(Text("SELECT group_concat(XrefMedia, ',') FROM ( SELECT XrefMedia FROM LiensMediaNom WHERE XrefNom = " +
                 k + " ORDER BY XrefMedia )"),
            "10,11");
  EXPECT_EQ(Int("SELECT XrefNote FROM Noms WHERE CodeID = " + k), 1);
  EXPECT_EQ(Int("SELECT XrefRattachementNom FROM Noms WHERE CodeID = " + k), kept);
  EXPECT_EQ(Int("SELECT XrefRattachementNom FROM Noms WHERE CodeID = " + v), kept);
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = 1"), "Le\\Gall\\Bihan");
}

// Both surnames have a note: the old note's text is added to the kept one.
TEST_F(StepsNamesTest, SlashMergeKeepsBothNotes) {
  const int kept = AddNom("A\\B");
  const int old = AddNom("A/B");
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 1, 'kept note' ), ( 2, 'old note' )");
  Exec("UPDATE Noms SET XrefNote = 1 WHERE CodeID = " + std::to_string(kept));
  Exec("UPDATE Noms SET XrefNote = 2 WHERE CodeID = " + std::to_string(old));
  EXPECT_TRUE(Run(EscapeNamesWithSlash, 2603).first);
  const std::string note = Text("SELECT n.Note FROM Noms JOIN Notes n ON n.CodeID = Noms.XrefNote WHERE Noms.CodeID = " +
                                std::to_string(kept));
  EXPECT_NE(note.find("kept note"), std::string::npos);
  EXPECT_NE(note.find("old note"), std::string::npos);
}

TEST_F(StepsNamesTest, NomsFilledFromLinksInOrder) {
  const int a = AddNom("Dupont");
  const int b = AddNom("Durand");
  Exec("INSERT INTO Individus ( CodeID, Noms, NomsUCD ) VALUES ( 1, 'x', 'x' ), ( 2, 'x', 'x' )");
  // Inserted second-first: the order of the texts is that of Ordre.
  Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( 1, " + std::to_string(b) +
       ", 1 ), ( 1, " + std::to_string(a) + ", 0 )");
  const auto [result, applied] = Run(AddNomsAndNomsUCDToIndividus, 2609);
  EXPECT_TRUE(result);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = 1"), "Dupont Durand");
  EXPECT_EQ(Text("SELECT NomsUCD FROM Individus WHERE CodeID = 1"),
            Text("SELECT (SELECT NomUCD FROM Noms WHERE CodeID = " + std::to_string(a) +
                 ") || ' ' || (SELECT NomUCD FROM Noms WHERE CodeID = " + std::to_string(b) + ")"));
  EXPECT_EQ(Int("SELECT Noms IS NULL AND NomsUCD IS NULL FROM Individus WHERE CodeID = 2"), 1);
  // The indexes of the schema were there already: they stay.
  EXPECT_TRUE(Exists("index", "LiensIndividuNom_XrefIndividu"));
  EXPECT_TRUE(Exists("index", "LiensIndividuNom_XrefNom"));
}

TEST_F(StepsNamesTest, NomsBatchesUpdateEveryPersonOnce) {
  const int a = AddNom("Dupont");
  Exec("DROP INDEX LiensIndividuNom_XrefIndividu");
  Exec("DROP INDEX LiensIndividuNom_XrefNom");
  Exec("WITH RECURSIVE n(i) AS ( SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000 ) "
       "INSERT INTO Individus ( CodeID ) SELECT i * 3 FROM n");
  Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom ) SELECT CodeID, " + std::to_string(a) +
       " FROM Individus WHERE CodeID % 2 = 0");
  Exec("CREATE TEMP TABLE StepsNamesWrites ( CodeID INTEGER )");
  Exec("CREATE TEMP TRIGGER StepsNamesWritten AFTER UPDATE OF Noms ON Individus "
       "BEGIN INSERT INTO StepsNamesWrites VALUES ( NEW.CodeID ); END");

  EXPECT_TRUE(Run(AddNomsAndNomsUCDToIndividus, 2609).first);
  EXPECT_EQ(Int("SELECT count(*) FROM StepsNamesWrites"), 12000);
  EXPECT_EQ(Int("SELECT count(DISTINCT CodeID) FROM StepsNamesWrites"), 12000);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Noms = 'Dupont'"), 6000);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Noms IS NULL"), 6000);
  // The indexes this step made for itself are gone again.
  EXPECT_FALSE(Exists("index", "LiensIndividuNom_XrefIndividu"));
  EXPECT_FALSE(Exists("index", "LiensIndividuNom_XrefNom"));
}

TEST_F(StepsNamesTest, DatabaseErrorsFailTheSteps) {
  struct Failure {
    const char* name;
    KLibUpgradeStepFunction step;
    int fromVersion;
    const char* damage;
  };
  const Failure failures[] = {
      {"CorrigePrenomUCD_MARIE", CorrigePrenomUCD_MARIE, 613,
       "CREATE TRIGGER StepsNamesBlock BEFORE UPDATE ON Individus BEGIN SELECT RAISE(ABORT, 'blocked'); END"},
      {"EscapeNamesWithSlash", EscapeNamesWithSlash, 2603,
       "CREATE TRIGGER StepsNamesBlock BEFORE UPDATE ON Noms BEGIN SELECT RAISE(ABORT, 'blocked'); END"},
      {"AddNomsAndNomsUCDToIndividus", AddNomsAndNomsUCDToIndividus, 2609,
       "CREATE TRIGGER StepsNamesBlock BEFORE UPDATE ON Individus BEGIN SELECT RAISE(ABORT, 'blocked'); END"},
      {"AfterCreateTableLiensIndividuNom", AfterCreateTableLiensIndividuNom, 2602,
       "CREATE TRIGGER StepsNamesBlock BEFORE INSERT ON LiensIndividuNom BEGIN SELECT RAISE(ABORT, 'blocked'); END"},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    TearDown();
    SetUp();
    CreateKeptTables();
    const int nom = AddNom("Dupont/Durand");
    Exec("INSERT INTO Individus ( CodeID, Prenoms ) VALUES ( 1, 'Marie M.' )");
    Exec("INSERT INTO tmpLiensIndividuNom VALUES ( NULL, NULL, 1, " + std::to_string(nom) + " )");
    Exec(failure.damage);
    const auto [result, applied] = Run(failure.step, failure.fromVersion);
    EXPECT_FALSE(result);
    EXPECT_TRUE(applied);
  }
}
