// The integrity check and repair driven by the rule file: step gates, reading of the rule file
// (parse failures, joined query pieces, minVersion), the check's and the repair's answers and
// messages, and every rule of the shipped file against the damage it is meant to find.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "../sqlite/SQLiteTestSupport.h"
#include "DatabaseFilerTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibUpgradeStep.h"
#include "database/KLibUpgradeSteps.h"
#include "model/KLibIndividu.h"
#include "sqlite/SQLiteStatement.h"

namespace {

constexpr int kIntegrityTestCheck = 2147483647;
constexpr int kIntegrityTestRepair = 2147483646;
constexpr int kIntegrityTestFrom = 2610;

int IntegrityTestCount(const std::string& text, const std::string& piece) {
  int count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

}  // namespace

// Serves the given text as the rule file while alive (the resources folder is redirected to a
// scratch folder holding only that file; no file at all with missing).
class IntegrityStepsTestRuleFile {
 public:
  explicit IntegrityStepsTestRuleFile(const std::string& text, bool missing = false) {
    if (!missing) {
      std::ofstream out(mDir.File("RepairCallback.json"), std::ios::binary);
      out << text;
    }
    KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Resources, mDir.Path());
  }
  ~IntegrityStepsTestRuleFile() { KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Resources, ""); }
  IntegrityStepsTestRuleFile(const IntegrityStepsTestRuleFile&) = delete;
  IntegrityStepsTestRuleFile& operator=(const IntegrityStepsTestRuleFile&) = delete;

 private:
  SQLiteTestTempDir mDir;
};

class IntegrityStepsTestProgress : public KLibProgressCallback {
 public:
  void ProcessEvents() override { ++mEvents; }
  int mEvents = 0;
};

// A family file in memory with a small sound family: persons saved by the application's own
// record class (names, first names and full-text rows as it writes them), couples, children
// with their main and other parents, user orders, events with a witness, a citation and a
// media link, notes.
class KLibIntegrityStepsTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    Db()->EndInit("");
  }

  struct StepRun {
    bool result = false;
    bool applied = false;
    std::string log;
  };
  StepRun Run(KLibUpgradeStepFunction step, int fromVersion, int toVersion,
              KLibProgressCallback* progress = nullptr) {
    StepRun run;
    SQLiteTestLogCapture capture(mLogDir, "KLibDatabaseFiler");
    SQLiteTestLogCapture exceptions(mLogDir, "KompexSQLiteException");
    run.result = step(Db(), fromVersion, toVersion, nullptr, progress, run.applied);
    run.log = capture.Text() + exceptions.Text();
    return run;
  }
  StepRun Check(int fromVersion = kIntegrityTestFrom) { return Run(DatabaseIntegrity, fromVersion, kIntegrityTestCheck); }
  StepRun Repair(int fromVersion = kIntegrityTestFrom) {
    return Run(DatabaseRepairIntegrity, fromVersion, kIntegrityTestRepair);
  }

  int AddPerson(const std::string& prenoms, EKLibSexe sexe, const std::string& profession = "") {
    KLibIndividu person(Db(), 0);
    person.SetPrenoms(prenoms);
    person.SetSexe(sexe);
    person.SetProfession(profession);
    EXPECT_TRUE(person.Save());
    return person.GetCodeId();
  }
  int LastId() { return Int("SELECT last_insert_rowid()"); }
  int AddUnion(int epoux, int epouse) {
    Exec("INSERT INTO Unions ( XrefEpoux, XrefEpouse ) VALUES ( " + Xref(epoux) + ", " + Xref(epouse) + " )");
    return LastId();
  }
  void SetMainParents(int child, int couple) {
    Exec("UPDATE Individus SET XrefUnionParents = " + std::to_string(couple) +
         ", XrefPere = ( SELECT XrefEpoux FROM Unions WHERE CodeID = " + std::to_string(couple) +
         " ), XrefMere = ( SELECT XrefEpouse FROM Unions WHERE CodeID = " + std::to_string(couple) +
         " ) WHERE CodeID = " + std::to_string(child));
    AddParentLink(child, couple);
  }
  int AddParentLink(int child, int couple) {
    Exec("INSERT INTO LiensIndividuParents ( XrefIndividu, XrefUnionParents ) VALUES ( " + std::to_string(child) +
         ", " + std::to_string(couple) + " )");
    return LastId();
  }
  int AddSurname(int person, const std::string& nom) {
    Exec("INSERT INTO Noms ( Nom, NomUCD ) VALUES ( '" + nom + "', '" + nom + "' )");
    const int id = LastId();
    Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( " + std::to_string(person) + ", " +
         std::to_string(id) + ", 0 )");
    return id;
  }
  int AddEvent(int type, const std::string& owner, int id) {
    Exec("INSERT INTO Evenements ( EventType, DateGed, " + owner + " ) VALUES ( " + std::to_string(type) +
         ", '12 MAR 1850', " + std::to_string(id) + " )");
    return LastId();
  }
  static std::string Xref(int id) { return id == 0 ? "NULL" : std::to_string(id); }

  void BuildFamily() {
    mFather = AddPerson("Jean Pierre", eSexeMasculin, "Laboureur");
    mMother = AddPerson("Marie", eSexeFeminin);
    mChild = AddPerson("Louis", eSexeMasculin);
    mSecond = AddPerson("Anne", eSexeFeminin);
    mChild2 = AddPerson("Paul", eSexeMasculin);
    mCouple = AddUnion(mFather, mMother);
    mOther = AddUnion(mFather, mSecond);
    mSingle = AddUnion(0, mSecond);
    SetMainParents(mChild, mCouple);
    AddParentLink(mChild, mSingle);  // adoptive mother
    SetMainParents(mChild2, mOther);
    AddSurname(mFather, "MARTIN");
    AddSurname(mChild, "MARTIN");
    Exec("INSERT INTO OrdreUnions VALUES ( " + std::to_string(mOther) + ", 0 ), ( " + std::to_string(mCouple) +
         ", 1 )");
    Exec("INSERT INTO OrdreEnfants VALUES ( " + std::to_string(mChild) + ", 0 )");
    Exec("INSERT INTO Notes ( Note ) VALUES ( 'Une note' )");
    Exec("UPDATE Individus SET XrefNote = " + std::to_string(LastId()) + " WHERE CodeID = " + std::to_string(mChild));
    mBirth = AddEvent(1, "XrefIndividuProprio", mChild);
    mMarriage = AddEvent(61, "XrefUnionProprio", mCouple);
    Exec("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig ) VALUES ( " + std::to_string(mMarriage) +
         ", " + std::to_string(mSecond) + " )");
    Exec("INSERT INTO Sources ( Titre ) VALUES ( 'Registre' )");
    const int source = LastId();
    Exec("INSERT INTO LiensSourceIndividu ( XrefSource, XrefIndividu ) VALUES ( " + std::to_string(source) + ", " +
         std::to_string(mChild) + " )");
    Exec("INSERT INTO LiensSourceEvenement ( XrefSource, XrefEvenement ) VALUES ( " + std::to_string(source) + ", " +
         std::to_string(mBirth) + " )");
    Exec("INSERT INTO LiensMediaIndividu ( XrefMedia, XrefIndividu ) VALUES ( 1, " + std::to_string(mFather) + " )");
    Exec("INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion ) VALUES ( 1, " + std::to_string(mCouple) + " )");
    Exec("INSERT INTO LiensMediaEvenement ( XrefMedia, XrefEvenement ) VALUES ( 1, " + std::to_string(mBirth) + " )");
  }

  // Every row of the user's records and of their links, dates of creation and modification
  // and link identifiers left out.
  std::string Snapshot() {
    static const char* const kQueries[] = {
        "SELECT CodeID, XrefUnionParents, XrefPere, XrefMere, NomTri, Prenoms, PrenomsUCD, Profession, ProfessionUCD, "
        "Sexe, XrefNote, Noms, NomsUCD, NombreUnions, NombreMedias, NombreSources, NombreEnfants FROM Individus ORDER "
        "BY CodeID",
        "SELECT CodeID, XrefEpoux, XrefEpouse, TypeUnion, XrefNote, NombreEnfants, NombreMedias FROM Unions ORDER BY "
        "CodeID",
        "SELECT CodeID, EventType, DateGed, XrefIndividuProprio, XrefUnionProprio, XrefNote, NombreMedias, "
        "NombreSources, NombreTemoins FROM Evenements ORDER BY CodeID",
        "SELECT CodeID, Nom, NomUCD FROM Noms ORDER BY CodeID",
        "SELECT CodeID, Prenom, PrenomUCD FROM Prenoms ORDER BY CodeID",
        "SELECT CodeID, Note FROM Notes ORDER BY CodeID",
        "SELECT CodeID, Titre FROM Sources ORDER BY CodeID",
        "SELECT XrefIndividu, XrefUnion FROM IndividusUnions ORDER BY XrefIndividu, XrefUnion",
        "SELECT XrefIndividu, XrefUnionParents, TypePere, TypeMere FROM LiensIndividuParents ORDER BY XrefIndividu, "
        "XrefUnionParents",
        "SELECT XrefIndividu, XrefNom, Ordre FROM LiensIndividuNom ORDER BY XrefIndividu, XrefNom",
        "SELECT XrefIndividu, XrefPrenom, Usuel FROM LiensPrenoms ORDER BY XrefIndividu, XrefPrenom",
        "SELECT XrefUnion, Ordre FROM OrdreUnions ORDER BY Ordre",
        "SELECT XrefIndividu, Ordre FROM OrdreEnfants ORDER BY Ordre",
        // Full-text rows by person (a row that could not be keyed again has another rowid).
        "SELECT XrefIndividu, PrenomsUCD, ProfessionUCD FROM IndividusFullText ORDER BY CAST( XrefIndividu AS "
        "INTEGER )",
        "SELECT XrefEvenement, XrefIndividuOrig FROM LienIndividuEvenement ORDER BY CodeID",
    };
    std::string text;
    SQLiteStatement statement(Db());
    for (const char* sql : kQueries) {
      statement.Sql(sql);
      while (statement.FetchRow()) {
        for (int column = 0; column < statement.GetColumnCount(); ++column)
          text += statement.GetColumnString(column) + "|";
        text += "\n";
      }
      statement.Finalize();
      text += "--\n";
    }
    return text;
  }

  SQLiteTestTempDir mLogDir;
  int mFather = 0, mMother = 0, mChild = 0, mSecond = 0, mChild2 = 0;
  int mCouple = 0, mOther = 0, mSingle = 0;
  int mBirth = 0, mMarriage = 0;
};

// ---------------------------------------------------------------------------------------------
// Gates and the reading of the rule file

TEST_F(KLibIntegrityStepsTest, EachStepRunsOnlyForItsOwnTargetAndReadsNothingOtherwise) {
  IntegrityStepsTestRuleFile broken("[ {");
  for (int target : {504, kIntegrityTestRepair, 0}) {
    const StepRun run = Run(DatabaseIntegrity, kIntegrityTestFrom, target);
    EXPECT_TRUE(run.result) << target;
    EXPECT_FALSE(run.applied) << target;
    EXPECT_EQ(run.log, "") << target;
  }
  for (int target : {504, kIntegrityTestCheck, 0}) {
    const StepRun run = Run(DatabaseRepairIntegrity, kIntegrityTestFrom, target);
    EXPECT_TRUE(run.result) << target;
    EXPECT_FALSE(run.applied) << target;
    EXPECT_EQ(run.log, "") << target;
  }
}

TEST_F(KLibIntegrityStepsTest, AnUnreadableOrMissingRuleFileFailsBothStepsWithTheParserMessages) {
  for (bool missing : {false, true}) {
    IntegrityStepsTestRuleFile file("[\n  { \"name\": \"x\" ", missing);
    for (KLibUpgradeStepFunction step : {DatabaseIntegrity, DatabaseRepairIntegrity}) {
      const StepRun run = Run(step, kIntegrityTestFrom, step == DatabaseIntegrity ? kIntegrityTestCheck : kIntegrityTestRepair);
      EXPECT_FALSE(run.result) << missing;
      EXPECT_TRUE(run.applied) << missing;
      EXPECT_NE(run.log.find("error : root"), std::string::npos) << run.log;
      EXPECT_NE(run.log.find(missing ? "error : on line 1: " : "error : on line 2: "), std::string::npos) << run.log;
      EXPECT_EQ(run.log.find("Verification terminee"), std::string::npos);
      EXPECT_EQ(run.log.find("Reparation"), std::string::npos);
    }
  }
}

TEST_F(KLibIntegrityStepsTest, AnEmptyArrayOrAnotherRootHoldsNoRule) {
  for (const char* text : {"[]", "{ \"name\": \"R\", \"find\": [\"SELECT 1\"] }"}) {
    IntegrityStepsTestRuleFile file(text);
    const StepRun check = Check();
    EXPECT_TRUE(check.result) << text;
    EXPECT_TRUE(check.applied);
    EXPECT_EQ(IntegrityTestCount(check.log, "Verification terminee"), 1) << check.log;
    EXPECT_EQ(check.log.find("Il y a"), std::string::npos) << check.log;
    const StepRun repair = Repair();
    EXPECT_TRUE(repair.result) << text;
    EXPECT_EQ(IntegrityTestCount(repair.log, "Reparation terminee avec succes"), 1) << repair.log;
  }
}

TEST_F(KLibIntegrityStepsTest, MinVersionSelectsTheFilesARuleAppliesTo) {
  struct Case {
    const char* minVersion;  // JSON text of the member, empty: member missing
    int fromVersion;
    bool evaluated;
  };
  const Case cases[] = {
      {"2610", 2610, false},   {"2609", 2610, true},  {"2611", 2610, false}, {"504", 505, true},
      {"504", 504, false},     {"2610.0", 2610, true}, {"\"9999\"", 2610, true}, {"null", 1, true},
      {"", 1, true},           {"0", 0, false},       {"-1", 0, true},
  };
  for (const Case& c : cases) {
    const std::string member = *c.minVersion ? std::string(", \"minVersion\": ") + c.minVersion : "";
    IntegrityStepsTestRuleFile file("[ { \"name\": \"R\", \"find\": [\"SELECT 1\"]" + member + " } ]");
    const StepRun run = Check(c.fromVersion);
    EXPECT_EQ(run.result, !c.evaluated) << c.minVersion << " from " << c.fromVersion;
    EXPECT_EQ(run.log.find("Il y a 1 enregistrements en erreur sur R") != std::string::npos, c.evaluated)
        << c.minVersion << " from " << c.fromVersion << "\n" << run.log;
  }
}

TEST_F(KLibIntegrityStepsTest, FindPiecesAreJoinedWithoutSeparatorAndOnlyStringsCount) {
  AddPerson("A", eSexeMasculin);
  AddPerson("B", eSexeFeminin);
  struct Case {
    const char* find;
    int found;  // -1: the query cannot run
  };
  const Case cases[] = {
      {"[\"SELECT CodeID FROM \", \"Individus\"]", 2},
      {"[\"SELECT CodeID \", 17, {\"a\": 1}, \"FROM Individus\", null, \" WHERE Sexe = 102\"]", 1},
      {"[\"SELECT CodeID FROM Individus WHERE Sexe = 0\"]", 0},
      {"[\"SELECT CodeID FROM\", \"Individus\"]", -1},  // "FROMIndividus": not valid SQL
      {"[]", -1},
      {"\"SELECT 1\"", -1},  // not an array: empty text
  };
  for (const Case& c : cases) {
    IntegrityStepsTestRuleFile file(std::string("[ { \"name\": \"R\", \"find\": ") + c.find + " } ]");
    const StepRun run = Check();
    EXPECT_EQ(run.result, c.found == 0) << c.find;
    if (c.found > 0) {
      EXPECT_NE(run.log.find("Il y a " + std::to_string(c.found) + " enregistrements en erreur sur R"),
                std::string::npos)
          << run.log;
    } else {
      EXPECT_EQ(run.log.find("Il y a"), std::string::npos) << run.log;
    }
    // A query that cannot run fails the check with the rule and the error, never as "nothing found".
    EXPECT_EQ(run.log.find("La regle R n'a pas pu etre evaluee : ") != std::string::npos, c.found < 0) << run.log;
    EXPECT_EQ(run.log.find("\nerror: ") != std::string::npos, c.found < 0) << run.log;
    EXPECT_NE(run.log.find("Verification terminee"), std::string::npos);
  }
}

TEST_F(KLibIntegrityStepsTest, TheCheckCountsEveryRuleAndChangesNothing) {
  const int person = AddPerson("A", eSexeMasculin);
  const std::string before = Snapshot();
  IntegrityStepsTestRuleFile file(
      "[ { \"name\": \"Premiere\", \"find\": [\"SELECT CodeID FROM Individus\"], \"repair\": [\"DELETE FROM "
      "Individus\"] },"
      "  { \"find\": [\"SELECT 1 UNION ALL SELECT 2\"] },"
      "  { \"name\": \"Vide\", \"find\": [\"SELECT 1 WHERE 0\"] },"
      "  { \"name\": \"Ignoree\", \"find\": [\"SELECT 1\"], \"minVersion\": 9000 } ]");
  IntegrityStepsTestProgress progress;
  const StepRun run = Run(DatabaseIntegrity, kIntegrityTestFrom, kIntegrityTestCheck, &progress);
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(run.applied);
  EXPECT_NE(run.log.find("Il y a 1 enregistrements en erreur sur Premiere"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Il y a 2 enregistrements en erreur sur \n"), std::string::npos) << run.log;  // no name
  EXPECT_EQ(IntegrityTestCount(run.log, "Il y a"), 2) << run.log;
  EXPECT_LT(run.log.find("Il y a 2"), run.log.find("Verification terminee"));
  // Messages processed once per rule evaluated (the one passed over by its version is not).
  EXPECT_EQ(progress.mEvents, 3);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID = " + std::to_string(person)), 1);
}

// ---------------------------------------------------------------------------------------------
// The repair

TEST_F(KLibIntegrityStepsTest, RepairRunsEachStatementOfTheRepairTextInOrder) {
  const int a = AddPerson("A", eSexeMasculin);
  IntegrityStepsTestRuleFile file(
      "[ { \"name\": \"Sexe\", \"find\": [\"SELECT CodeID FROM Individus WHERE Sexe = 109\"], \"repairFunc\": "
      "\"RebuildPrenom\", \"repair\": [\"UPDATE Individus SET Profession = 'x' WHERE Sexe = 109; \", \"UPDATE "
      "Individus SET Profession = Profession || 'y', Sexe = 63 WHERE Sexe = 109;\"] },"
      "  { \"name\": \"Rien\", \"find\": [\"SELECT 1 WHERE 0\"], \"repairFunc\": \"Inconnue\" } ]");
  const StepRun run = Repair();
  EXPECT_TRUE(run.result) << run.log;
  EXPECT_TRUE(run.applied);
  EXPECT_EQ(Text("SELECT Profession || '/' || Sexe FROM Individus WHERE CodeID = " + std::to_string(a)), "xy/63");
  EXPECT_NE(run.log.find("Correction des erreur sur Sexe"), std::string::npos) << run.log;
  // The rule that finds nothing says nothing, whatever its repair operation.
  EXPECT_EQ(run.log.find("Rien"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("AUCUNE"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Reparation terminee avec succes"), std::string::npos);
  EXPECT_TRUE(Check().result);
}

TEST_F(KLibIntegrityStepsTest, ARuleWithoutRepairSqlFailsTheRepairWhenItFindsRecords) {
  AddPerson("A", eSexeMasculin);
  struct Case {
    const char* member;  // the "repairFunc" member, or none
    bool builtIn;
  };
  const Case cases[] = {
      {"", false},
      {", \"repairFunc\": \"Inconnue\"", false},
      {", \"repairFunc\": \"rebuildprenom\"", false},  // matched exactly: letter case counts
      {", \"repairFunc\": \"RebuildPrenom \"", false},
      {", \"repairFunc\": 3", false},
      {", \"repairFunc\": \"RebuildPrenom\"", true},
      {", \"repairFunc\": \"RebuildCodeNom\"", true},
      {", \"repairFunc\": \"InsertLiensIndisForMissShared\"", true},
  };
  for (const Case& c : cases) {
    IntegrityStepsTestRuleFile file(
        std::string("[ { \"name\": \"Regle\", \"find\": [\"SELECT CodeID, CodeID AS XrefIndividu, 0 AS "
                    "CodeProprietaire FROM Individus\"], \"repair\": []") +
        c.member + " }, { \"name\": \"Suivante\", \"find\": [\"SELECT 1\"], \"repair\": [\"UPDATE Individus SET "
                   "Profession = 'suivante'\"] } ]");
    const StepRun run = Repair();
    EXPECT_FALSE(run.result) << c.member;
    EXPECT_NE(run.log.find("AUCUNE REQUETTE DE CORRECTION POUR Regle"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("is not available") != std::string::npos, c.builtIn) << run.log;
    EXPECT_NE(run.log.find("Reparation non terminee. Erreurs"), std::string::npos) << run.log;
    // The rules after it are still processed.
    EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Profession = 'suivante'"), 1) << c.member;
    Exec("UPDATE Individus SET Profession = ''");
  }
}

TEST_F(KLibIntegrityStepsTest, ADatabaseErrorOfARuleFailsTheRepairAndTheNextRulesStillRun) {
  AddPerson("A", eSexeMasculin);
  struct Case {
    const char* rule;
  };
  const Case cases[] = {
      // The second statement fails: the first has run.
      {"{ \"name\": \"R\", \"find\": [\"SELECT 1\"], \"repair\": [\"UPDATE Individus SET Titre = 'premier'; "
       "UPDATE TableAbsente SET x = 1;\"] }"},
      // A constraint failure.
      {"{ \"name\": \"R\", \"find\": [\"SELECT 1\"], \"repair\": [\"INSERT INTO Informations ( Key ) VALUES ( "
       "'DatabaseVersion' )\"] }"},
      // A query that cannot run is a failure of the repair (as of the check).
      {"{ \"name\": \"R\", \"find\": [\"SELECT * FROM TableAbsente\"], \"repair\": [\"UPDATE Individus SET Titre = "
       "'jamais'\"] }"},
      {"{ \"name\": \"R\", \"find\": [], \"repair\": [\"UPDATE Individus SET Titre = 'jamais'\"] }"},
  };
  for (const Case& c : cases) {
    IntegrityStepsTestRuleFile file(std::string("[ ") + c.rule +
                                    ", { \"name\": \"S\", \"find\": [\"SELECT 1\"], \"repair\": [\"UPDATE Individus "
                                    "SET Profession = 'suivante'\"] } ]");
    const StepRun run = Repair();
    EXPECT_FALSE(run.result) << c.rule;
    EXPECT_NE(run.log.find("\nerror: "), std::string::npos) << run.log;  // the database error, shown
    EXPECT_NE(run.log.find("Reparation non terminee. Erreurs"), std::string::npos) << run.log;
    EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Profession = 'suivante'"), 1) << c.rule;
    EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Titre = 'jamais'"), 0) << c.rule;
    Exec("UPDATE Individus SET Profession = '', Titre = ''");
  }
}

// ---------------------------------------------------------------------------------------------
// The shipped rule file

namespace {

// Each text that follows the marker up to the end character, in order.
std::set<std::string> IntegrityTestTextsAfter(const std::string& text, const std::string& marker, char end) {
  std::set<std::string> texts;
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    const size_t start = at + marker.size();
    const size_t stop = text.find(end, start);
    texts.insert(text.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
  }
  return texts;
}

// The names of the rules of the shipped file, read from its text.
std::set<std::string> IntegrityTestShippedRuleNames() {
  std::ifstream in(std::string(KELVORA_TEST_RESOURCES_DIR) + "/Json/RepairCallback.json");
  std::stringstream content;
  content << in.rdbuf();
  return IntegrityTestTextsAfter(content.str(), "\"name\": \"", '"');
}

// The rule names of the "Il y a %d enregistrements en erreur sur %s" messages of a log.
std::set<std::string> IntegrityTestNamesInErrors(const std::string& log) {
  return IntegrityTestTextsAfter(log, " enregistrements en erreur sur ", '\n');
}

}  // namespace

// One kind of damage: the SQL that makes it (foreign keys off) and the rule that must find it.
struct IntegrityStepsTestDamage {
  std::string rule;
  std::string sql;
};

class KLibIntegrityShippedRulesTest : public KLibIntegrityStepsTest {
 protected:
  std::vector<IntegrityStepsTestDamage> Damages() {
    const std::string father = std::to_string(mFather), mother = std::to_string(mMother);
    const std::string child = std::to_string(mChild), second = std::to_string(mSecond);
    const std::string couple = std::to_string(mCouple), other = std::to_string(mOther);
    const std::string child2 = std::to_string(mChild2);
    const std::string birth = std::to_string(mBirth), marriage = std::to_string(mMarriage);
    return {
        {"IndividusUnions sans union, sans conjoint ou en double",
         "INSERT INTO IndividusUnions VALUES ( " + child + ", " + couple + " ), ( " + father + ", " + couple +
             " ), ( " + mother + ", 9999 ), ( 9998, " + other + " )"},
        {"Conjoints absents de IndividusUnions", "DELETE FROM IndividusUnions WHERE XrefUnion = " + other +
                                                     " OR ( XrefUnion = " + couple + " AND XrefIndividu = " + mother +
                                                     " )"},
        {"LiensIndividuParents sans individu ou sans union",
         "INSERT INTO LiensIndividuParents ( XrefIndividu, XrefUnionParents ) VALUES ( " + child +
             ", 9999 ), ( 9999, " + couple + " )"},
        {"Parents principaux sans LiensIndividuParents",
         "DELETE FROM LiensIndividuParents WHERE XrefIndividu = " + child2 + " AND XrefUnionParents = " + other},
        // The main couple is the first link; the other link (a single mother) comes after it.
        {"LiensIndividuParents sans parents principaux",
         "UPDATE Individus SET XrefUnionParents = NULL, XrefPere = NULL, XrefMere = NULL WHERE CodeID = " + child},
        {"LiensIndividuNom sans individu ou sans nom",
         "INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom ) VALUES ( " + child + ", 9999 ), ( 9999, 1 )"},
        {"LiensPrenoms sans individu ou sans prenom",
         "INSERT INTO LiensPrenoms ( XrefIndividu, XrefPrenom ) VALUES ( " + child + ", 9999 ), ( 9999, 1 )"},
        {"OrdreUnions sans union", "INSERT INTO OrdreUnions VALUES ( 9999, 2 ), ( NULL, 3 )"},
        {"OrdreEnfants sans individu", "INSERT INTO OrdreEnfants VALUES ( 9999, 1 )"},
        {"IndividusFullText sans individu ou en double",
         // Rows of no person, a row of the child beside its keyed one (its reference written as
         // a text), and a second copy of the father's row.
         "INSERT INTO IndividusFullText ( XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( 9999, 'X', '' ), ( "
         "NULL, 'Y', '' ); INSERT INTO IndividusFullText ( XrefIndividu, PrenomsUCD, ProfessionUCD ) SELECT CAST( "
         "CodeID AS TEXT ), PrenomsUCD, ProfessionUCD FROM Individus WHERE CodeID = " +
             child +
             "; INSERT INTO IndividusFullText ( XrefIndividu, PrenomsUCD, ProfessionUCD ) SELECT XrefIndividu, "
             "PrenomsUCD, ProfessionUCD FROM IndividusFullText WHERE rowid = " +
             father},
        {"Individus absents de IndividusFullText",
         // The mother's row goes; the second wife's row goes too, and its rowid is taken by the
         // row of another person, so that her row cannot be keyed again.
         "DELETE FROM IndividusFullText WHERE rowid IN ( " + mother + ", " + second + ", " + child +
             " ); INSERT INTO IndividusFullText ( rowid, XrefIndividu, PrenomsUCD, ProfessionUCD ) SELECT " + second +
             ", CodeID, PrenomsUCD, ProfessionUCD FROM Individus WHERE CodeID = " + child},
        {"IndividusFullText differents des individus",
         "UPDATE IndividusFullText SET PrenomsUCD = 'AUTRE' WHERE rowid = " + father +
             "; UPDATE IndividusFullText SET ProfessionUCD = 'AUTRE' WHERE rowid = " + child},
        {"Compteurs des individus",
         "UPDATE Individus SET NombreUnions = 5 WHERE CodeID = " + father +
             "; UPDATE Individus SET NombreEnfants = NULL WHERE CodeID = " + mother +
             "; UPDATE Individus SET NombreMedias = 0 WHERE CodeID = " + father +
             "; UPDATE Individus SET NombreSources = 3 WHERE CodeID = " + second},
        {"Compteurs des unions", "UPDATE Unions SET NombreEnfants = 0 WHERE CodeID = " + couple +
                                     "; UPDATE Unions SET NombreMedias = 2 WHERE CodeID = " + other},
        {"Compteurs des evenements", "UPDATE Evenements SET NombreTemoins = 0 WHERE CodeID = " + marriage +
                                         "; UPDATE Evenements SET NombreSources = 4, NombreMedias = 9 WHERE CodeID = " +
                                         birth},
    };
  }
  void Damage(const std::string& sql) {
    Exec("PRAGMA foreign_keys = OFF");
    Exec(sql);
    Exec("PRAGMA foreign_keys = ON");
  }
};

TEST_F(KLibIntegrityShippedRulesTest, ASoundFileFindsNoErrorAndIsLeftAsItWas) {
  BuildFamily();
  const std::string before = Snapshot();
  const StepRun check = Check();
  EXPECT_TRUE(check.result) << check.log;
  EXPECT_EQ(check.log.find("Il y a"), std::string::npos) << check.log;
  const StepRun repair = Repair();
  EXPECT_TRUE(repair.result) << repair.log;
  EXPECT_EQ(repair.log.find("Correction"), std::string::npos) << repair.log;
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(KLibIntegrityShippedRulesTest, EveryRuleFindsItsDamageAndItsRepairRestoresTheFile) {
  BuildFamily();
  const std::string sound = Snapshot();
  std::set<std::string> covered;
  for (const IntegrityStepsTestDamage& damage : Damages()) {
    SCOPED_TRACE(damage.rule);
    Damage(damage.sql);
    ASSERT_NE(Snapshot(), sound);
    const StepRun check = Check();
    EXPECT_FALSE(check.result);
    EXPECT_EQ(IntegrityTestNamesInErrors(check.log), std::set<std::string>{damage.rule}) << check.log;
    const StepRun repair = Repair();
    EXPECT_TRUE(repair.result) << repair.log;
    EXPECT_NE(repair.log.find("Correction des erreur sur " + damage.rule), std::string::npos) << repair.log;
    const StepRun after = Check();
    EXPECT_TRUE(after.result) << after.log;
    EXPECT_EQ(Snapshot(), sound);
    covered.insert(damage.rule);
  }
  // Every rule of the shipped file has its damage here.
  EXPECT_EQ(covered, IntegrityTestShippedRuleNames());
}

TEST_F(KLibIntegrityShippedRulesTest, AllTheDamageAtOnceIsRepairedInOneRun) {
  BuildFamily();
  const std::string sound = Snapshot();
  for (const IntegrityStepsTestDamage& damage : Damages()) Damage(damage.sql);
  const StepRun check = Check();
  EXPECT_FALSE(check.result);
  EXPECT_EQ(IntegrityTestNamesInErrors(check.log), IntegrityTestShippedRuleNames()) << check.log;
  const StepRun repair = Repair();
  EXPECT_TRUE(repair.result) << repair.log;
  EXPECT_TRUE(Check().result);
  EXPECT_EQ(Snapshot(), sound);
  EXPECT_EQ(Int("PRAGMA foreign_key_check"), -1);  // no row left that names a missing record
}

TEST_F(KLibIntegrityShippedRulesTest, TheRulesApplyOnlyToFilesOfTheCurrentSchema) {
  BuildFamily();
  for (const IntegrityStepsTestDamage& damage : Damages()) Damage(damage.sql);
  const std::string damaged = Snapshot();
  for (int fromVersion : {504, 412}) {
    EXPECT_TRUE(Check(fromVersion).result);
    const StepRun repair = Repair(fromVersion);
    // No rule runs, so the broken references stay: the repair says the file is still damaged.
    EXPECT_FALSE(repair.result);
    EXPECT_NE(repair.log.find("Le fichier reste endommage"), std::string::npos) << repair.log;
    EXPECT_EQ(repair.log.find("Correction"), std::string::npos);
    EXPECT_EQ(Snapshot(), damaged);
  }
  EXPECT_FALSE(Check(505).result);
}

// ---------------------------------------------------------------------------------------------
// Files SQLite cannot read, checked and repaired with the shipped rules

namespace {

// One way of damaging a copy of a sound family file, given its page size.
struct IntegrityStepsTestFileDamage {
  const char* name;
  void (*damage)(const std::string& path, int pageSize, int notesPage);
};

// Overwrites count bytes of the file at offset with the byte value.
void IntegrityTestOverwrite(const std::string& path, size_t offset, size_t count, char value) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(offset));
  const std::string bytes(count, value);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const IntegrityStepsTestFileDamage kIntegrityTestUnreadableFiles[] = {
    {"cut to 50 bytes", [](const std::string& path, int, int) { std::filesystem::resize_file(path, 50); }},
    {"header zeroed", [](const std::string& path, int, int) { IntegrityTestOverwrite(path, 0, 100, '\0'); }},
    {"a text file",
     [](const std::string& path, int, int) {
       std::ofstream(path, std::ios::binary | std::ios::trunc) << "Ceci n'est pas un fichier de famille.\n";
     }},
    // The b-tree page of the schema (page 1, after the file header) filled with junk.
    {"schema page garbled",
     [](const std::string& path, int pageSize, int) {
       IntegrityTestOverwrite(path, 100, static_cast<size_t>(pageSize) - 100, 'Z');
     }},
};

}  // namespace

// A small family file on disk, made by the family connection itself, copied and damaged by
// each test.
class KLibIntegrityDamagedFileTest : public DatabaseFilerTestBase {
 protected:
  void SetUp() override {
    mSound = mDir.File("sound.kelvora");
    KLibDatabaseFiler creator(Session());
    ASSERT_TRUE(creator.CreateDBWithPath(mSound, mSound));
    SQLiteStatement statement(&creator);
    for (int i = 1; i <= 30; ++i) {
      statement.SqlStatement("INSERT INTO Notes ( Note ) VALUES ( 'Note numero " + std::to_string(i) +
                             " sur la famille MARTIN' )");
      statement.SqlStatement("INSERT INTO Individus ( NomTri, Prenoms, PrenomsUCD, Sexe, XrefNote ) VALUES ( "
                             "'MARTIN', 'Jean', 'JEAN', 109, last_insert_rowid() )");
    }
    // The persons' full-text rows, as the connection writes them.
    creator.ClearIndividuFulltext();
    ASSERT_TRUE(creator.EnableIndividuFulltext());
    mPageSize = statement.FirstValueInt("PRAGMA page_size", 0);
    mNotesPage = statement.FirstValueInt("SELECT rootpage FROM sqlite_master WHERE name = 'Notes'", 0);
    statement.Finalize();
    creator.CloseDatabase();
    ASSERT_GT(mPageSize, 100);
    ASSERT_GT(mNotesPage, 1);
  }

  // A copy of the sound file, damaged.
  std::string DamagedCopy(void (*damage)(const std::string&, int, int)) {
    const std::string path = mDir.File("damaged-" + std::to_string(++mCopies) + ".kelvora");
    std::filesystem::copy_file(mSound, path);
    if (damage != nullptr) damage(path, mPageSize, mNotesPage);
    return path;
  }

  struct StepRun {
    bool result = false;
    std::string log;
  };
  StepRun Run(const std::string& path, KLibUpgradeStepFunction step, int toVersion) {
    DatabaseFilerTestConnection connection(Session());
    connection.Open(path);
    StepRun run;
    SQLiteTestLogCapture capture(mDir, "KLibDatabaseFiler");
    SQLiteTestLogCapture exceptions(mDir, "KompexSQLiteException");
    bool applied = false;
    run.result = step(&connection, kIntegrityTestFrom, toVersion, nullptr, nullptr, applied);
    run.log = capture.Text() + exceptions.Text();
    connection.Close();
    return run;
  }
  static bool IsSound(KLibSession* session, const std::string& path) {
    DatabaseFilerTestConnection connection(session);
    connection.Open(path);
    const bool sound = KLibDatabaseFiler::IsDatabaseOK(&connection);
    connection.Close();
    return sound;
  }

  std::string mSound;
  int mPageSize = 0;
  int mNotesPage = 0;
  int mCopies = 0;
};

TEST_F(KLibIntegrityDamagedFileTest, TheCheckFailsOnAFileSQLiteCannotReadNamingEveryRuleAndItsError) {
  const StepRun sound = Run(DamagedCopy(nullptr), DatabaseIntegrity, kIntegrityTestCheck);
  ASSERT_TRUE(sound.result) << sound.log;
  const std::set<std::string> rules = IntegrityTestShippedRuleNames();
  ASSERT_FALSE(rules.empty());
  for (const IntegrityStepsTestFileDamage& damage : kIntegrityTestUnreadableFiles) {
    SCOPED_TRACE(damage.name);
    const StepRun run = Run(DamagedCopy(damage.damage), DatabaseIntegrity, kIntegrityTestCheck);
    EXPECT_FALSE(run.result);
    for (const std::string& rule : rules) {
      EXPECT_NE(run.log.find("La regle " + rule + " n'a pas pu etre evaluee : "), std::string::npos) << rule;
    }
    EXPECT_NE(run.log.find("\nerror: "), std::string::npos) << run.log;  // SQLite's own message, shown
    EXPECT_EQ(run.log.find("Il y a"), std::string::npos) << run.log;
  }
}

TEST_F(KLibIntegrityDamagedFileTest, ARepairThatLeavesTheFileDamagedFails) {
  const std::string soundCopy = DamagedCopy(nullptr);
  const StepRun sound = Run(soundCopy, DatabaseRepairIntegrity, kIntegrityTestRepair);
  EXPECT_TRUE(sound.result) << sound.log;
  EXPECT_TRUE(IsSound(Session(), soundCopy));

  // The Notes table's page garbled: no rule reads it, yet the file is not sound.
  const std::string path = DamagedCopy([](const std::string& file, int pageSize, int notesPage) {
    IntegrityTestOverwrite(file, static_cast<size_t>(notesPage - 1) * static_cast<size_t>(pageSize),
                           static_cast<size_t>(pageSize), 'Z');
  });
  ASSERT_FALSE(IsSound(Session(), path));
  const StepRun run = Run(path, DatabaseRepairIntegrity, kIntegrityTestRepair);
  EXPECT_FALSE(run.result);
  EXPECT_NE(run.log.find("Le fichier reste endommage"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Reparation non terminee. Erreurs"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Reparation terminee avec succes"), std::string::npos) << run.log;
  EXPECT_FALSE(IsSound(Session(), path));
}
