// Record saves that write more than one statement (a person with its full-text row and its
// first-name and profession links, a note with its full-text row, an event with its participant
// link) run in one savepoint: a failure seeded after the first statement leaves no part of the
// record and the save answers false; a save nested in an outer transaction undoes only its own
// work; a person of many first names is written in one commit. A save opens one savepoint when
// it writes more than one statement (the saves it runs join it), none for a single statement.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibStatementLog.h"
#include "../sqlite/SQLiteTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibNote.h"
#include "session/KLibPrefsApp.h"

namespace {

int RecordSaveCountCommit(void* count) {
  ++*static_cast<int*>(count);
  return 0;
}

}  // namespace

class KLibRecordSaveAtomicTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    Db()->EndInit("");
    mTestSession.GetPrefs()->SetPreference("0", "kPrefsExceptionPrenomActive");
    Exec("INSERT INTO Professions ( NomProfession, NomProfessionUCD ) VALUES ( 'Meunier', 'MEUNIER' )");
  }
  int Count(const std::string& table) { return Int("SELECT count(*) FROM " + table); }
  // Makes every insert into table that matches when fail.
  void Refuse(const std::string& table, const std::string& when = "1") {
    Exec("CREATE TEMP TRIGGER RecordSaveRefuse BEFORE INSERT ON " + table + " WHEN " + when +
         " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }
  void Accept() { Exec("DROP TRIGGER IF EXISTS temp.RecordSaveRefuse"); }
  // What a person save writes besides its row.
  int PersonParts() {
    return Count("Individus") + Count("IndividusFullText") + Count("LiensPrenoms") + Count("LiensProfessionsIndi");
  }
  static void FillPerson(KLibIndividu& person, const std::string& prenoms) {
    person.SetPrenoms(prenoms);
    person.SetProfession("Meunier");
    person.SetSexe(eSexeMasculin);
  }
  // count first names, blank-separated, none alike ("Paaa Pbaa ..."), led by prefix.
  static std::string ManyFirstNames(int count, const std::string& prefix = "P") {
    std::string prenoms;
    for (int i = 0; i < count; ++i) {
      std::string name = prefix;
      for (int n = i, digits = 0; digits < 3; ++digits, n /= 26) name += static_cast<char>('a' + n % 26);
      prenoms += (i == 0 ? "" : " ") + name;
    }
    return prenoms;
  }
};

TEST_F(KLibRecordSaveAtomicTest, APersonSaveFailingMidwayLeavesNoPartOfTheNewPerson) {
  struct Case {
    const char* name;
    const char* table;
    const char* when;
  };
  // Each step after the person's row, the second first-name link after the first was written.
  const Case cases[] = {
      {"first-name link", "LiensPrenoms", "1"},
      {"second first-name link", "LiensPrenoms", "NEW.XrefPrenom = ( SELECT CodeID FROM Prenoms WHERE Prenom = 'Pierre' )"},
      {"profession link", "LiensProfessionsIndi", "1"},
  };
  for (const Case& c : cases) {
    Refuse(c.table, c.when);
    KLibIndividu person(Db(), 0);
    FillPerson(person, "Jean Pierre");
    EXPECT_FALSE(person.Save()) << c.name;
    EXPECT_EQ(person.GetCodeId(), 0) << c.name;
    EXPECT_EQ(PersonParts(), 0) << c.name;
    Accept();
  }

  // The full-text row cannot be written (its table is gone): the row written before it goes.
  Exec("DROP TABLE IndividusFullText");
  KLibIndividu person(Db(), 0);
  FillPerson(person, "Jean Pierre");
  EXPECT_FALSE(person.Save());
  EXPECT_EQ(person.GetCodeId(), 0);
  EXPECT_EQ(Count("Individus") + Count("LiensPrenoms") + Count("LiensProfessionsIndi"), 0);
}

TEST_F(KLibRecordSaveAtomicTest, AFailedSaveOfAStoredPersonKeepsItsRowAndItsFormerLinks) {
  KLibIndividu person(Db(), 0);
  FillPerson(person, "Jean");
  ASSERT_TRUE(person.Save());
  const int id = person.GetCodeId();
  const std::string idText = std::to_string(id);
  ASSERT_EQ(Count("LiensPrenoms"), 1);

  Refuse("LiensPrenoms");
  person.SetPrenoms("Paul Louis");
  person.SetProfession("");
  EXPECT_FALSE(person.Save());
  EXPECT_EQ(person.GetCodeId(), id);
  Accept();

  EXPECT_EQ(Text("SELECT Prenoms FROM Individus WHERE CodeID = " + idText), "Jean");
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM IndividusFullText WHERE XrefIndividu = " + idText), "JEAN");
  EXPECT_EQ(Text("SELECT Prenom FROM Prenoms JOIN LiensPrenoms ON XrefPrenom = Prenoms.CodeID WHERE XrefIndividu = " +
                 idText),
            "Jean");
  EXPECT_EQ(Count("LiensPrenoms"), 1);
  EXPECT_EQ(Count("LiensProfessionsIndi"), 1);
}

TEST_F(KLibRecordSaveAtomicTest, ANoteSaveFailingOnItsFullTextRowLeavesNoNote) {
  KLibNote stored(Db(), 0);
  stored.SetTexte("avant");
  ASSERT_TRUE(stored.Save());
  const std::string storedId = std::to_string(stored.GetCodeId());

  Exec("DROP TABLE NotesFullText");
  KLibNote fresh(Db(), 0);
  fresh.SetTexte("nouvelle");
  EXPECT_FALSE(fresh.Save());
  EXPECT_EQ(fresh.GetCodeId(), 0);
  EXPECT_EQ(Count("Notes"), 1);

  stored.SetTexte("après");
  EXPECT_FALSE(stored.Save());
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = " + storedId), "avant");
}

TEST_F(KLibRecordSaveAtomicTest, AnEventSaveFailingOnItsParticipantLinkLeavesNoEvent) {
  KLibIndividu owner(Db(), 0);
  FillPerson(owner, "Jean");
  ASSERT_TRUE(owner.Save());

  Refuse("LienIndividuEvenement");
  KLibEvenement event(Db(), 0);
  event.SetEventType(kEvtBIRT);
  event.SetShared(true);
  event.SetXrefIndiEvtPartage(owner.GetCodeId());
  EXPECT_FALSE(event.Save());
  EXPECT_EQ(event.GetCodeId(), 0);
  EXPECT_EQ(Count("Evenements"), 0);
  Accept();

  ASSERT_TRUE(event.Save());
  EXPECT_EQ(Count("Evenements"), 1);
  EXPECT_EQ(Count("LienIndividuEvenement"), 1);
}

TEST_F(KLibRecordSaveAtomicTest, ASaveInsideAnOuterTransactionUndoesOnlyItsOwnWork) {
  Exec("BEGIN");
  KLibIndividu earlier(Db(), 0);
  FillPerson(earlier, "Jean");
  ASSERT_TRUE(earlier.Save());
  const int partsBefore = PersonParts();

  Refuse("LiensPrenoms", "NEW.XrefIndividu <> " + std::to_string(earlier.GetCodeId()));
  KLibIndividu failing(Db(), 0);
  FillPerson(failing, "Paul");
  EXPECT_FALSE(failing.Save());
  EXPECT_EQ(failing.GetCodeId(), 0);
  // The outer transaction is still open and keeps the earlier person whole.
  EXPECT_EQ(sqlite3_get_autocommit(Db()->GetDatabaseHandle()), 0);
  EXPECT_EQ(PersonParts(), partsBefore);
  Accept();

  KLibIndividu later(Db(), 0);
  FillPerson(later, "Louis");
  ASSERT_TRUE(later.Save());
  Exec("COMMIT");

  EXPECT_EQ(Count("Individus"), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Prenoms = 'Paul'"), 0);
  EXPECT_EQ(Count("LiensPrenoms"), 2);
  EXPECT_EQ(Count("IndividusFullText"), 2);
}

TEST_F(KLibRecordSaveAtomicTest, APersonOfAThousandFirstNamesIsWrittenInOneCommit) {
  const std::string prenoms = ManyFirstNames(1000);
  int commits = 0;
  sqlite3_commit_hook(Db()->GetDatabaseHandle(), RecordSaveCountCommit, &commits);
  KLibIndividu person(Db(), 0);
  FillPerson(person, prenoms);
  const bool saved = person.Save();
  sqlite3_commit_hook(Db()->GetDatabaseHandle(), nullptr, nullptr);

  ASSERT_TRUE(saved);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms WHERE XrefIndividu = " + std::to_string(person.GetCodeId())),
            1000);
  EXPECT_EQ(Count("LiensProfessionsIndi"), 1);
}

TEST_F(KLibRecordSaveAtomicTest, APersonSaveRunsAFixedNumberOfStatementsWhateverItsFirstNames) {
  // The statements of a save of a new person, then of the same person saved again with other
  // first names, for first names not stored yet, then the same ones stored already (of an
  // undetermined sex: the person's is written to them).
  struct Counts {
    int insert = 0;
    int update = 0;
  };
  const auto countFor = [&](int number, const std::string& prefix) {
    Counts counts;
    KLibIndividu person(Db(), 0);
    FillPerson(person, ManyFirstNames(number, prefix));
    {
      KLibStatementLog log(Db()->GetDatabaseHandle());
      EXPECT_TRUE(person.Save()) << number;
      counts.insert = log.CountOfWork();
      // Nothing of a person inserted here is there to be read or deleted.
      EXPECT_EQ(log.CountContaining("DELETE"), 0) << number;
      EXPECT_EQ(log.CountContaining("Usuel = 1"), 0) << number;
      EXPECT_EQ(log.CountContaining("DatabaseVersion"), 0) << number;
    }
    EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms WHERE XrefIndividu = " + std::to_string(person.GetCodeId())),
              number);
    Exec("UPDATE Prenoms SET SexeDefaut = 63 WHERE Prenom LIKE '" + prefix + "%'");
    person.SetPrenoms(ManyFirstNames(number, prefix) + " \"" + prefix + "zzz\"");
    person.SetProfession("Meunier");
    {
      KLibStatementLog log(Db()->GetDatabaseHandle());
      EXPECT_TRUE(person.Save()) << number;
      counts.update = log.CountOfWork();
    }
    EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms WHERE XrefIndividu = " + std::to_string(person.GetCodeId())),
              number + 1);
    EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE Prenom LIKE '" + prefix + "%' AND SexeDefaut = " +
                  std::to_string(eSexeMasculin)),
              number + 1);
    return counts;
  };
  // What a connection reads once (the professions, the clock) is read by a first save.
  KLibIndividu first(Db(), 0);
  FillPerson(first, "Jean");
  ASSERT_TRUE(first.Save());
  const Counts one = countFor(1, "A");
  const Counts two = countFor(2, "B");
  const Counts thousand = countFor(1000, "C");
  EXPECT_EQ(two.insert, one.insert);
  EXPECT_EQ(thousand.insert, one.insert);
  EXPECT_EQ(two.update, one.update);
  EXPECT_EQ(thousand.update, one.update);
  // The first names are stored now: a new person bearing them reads and writes no more.
  KLibIndividu other(Db(), 0);
  FillPerson(other, ManyFirstNames(1000, "C"));
  KLibStatementLog log(Db()->GetDatabaseHandle());
  ASSERT_TRUE(other.Save());
  EXPECT_LE(log.CountOfWork(), thousand.insert);
}

TEST_F(KLibRecordSaveAtomicTest, AFailedWriteOfNewFirstNamesLeavesNoPartOfThePerson) {
  const int prenoms = Count("Prenoms");
  Refuse("Prenoms", "NEW.Prenom = 'Louis'");
  KLibIndividu person(Db(), 0);
  FillPerson(person, ManyFirstNames(50) + " Louis");
  EXPECT_FALSE(person.Save());
  EXPECT_EQ(person.GetCodeId(), 0);
  Accept();
  EXPECT_EQ(PersonParts(), 0);
  EXPECT_EQ(Count("Prenoms"), prenoms);
}

TEST_F(KLibRecordSaveAtomicTest, ProfessionLinksOfAPersonAreWrittenByOneStatement) {
  Exec("INSERT INTO Professions ( NomProfession, NomProfessionUCD ) VALUES ( 'Tisserand', 'TISSERAND' )");
  Exec("INSERT INTO Professions ( NomProfession, NomProfessionUCD ) VALUES ( 'Boulanger', 'BOULANGER' )");
  const struct {
    const char* profession;
    int links;
  } cases[] = {{"Meunier", 1}, {"Meunier, Tisserand, Boulanger", 3}, {"Rentier", 0}};
  for (const auto& c : cases) {
    KLibIndividu person(Db(), 0);
    FillPerson(person, "Jean");
    person.SetProfession(c.profession);
    auto log = std::make_unique<KLibStatementLog>(Db()->GetDatabaseHandle());
    EXPECT_TRUE(person.Save()) << c.profession;
    // A new person: no former link to delete, the links in one statement.
    EXPECT_EQ(log->CountContaining("LiensProfessionsIndi"), c.links > 0 ? 1 : 0) << c.profession;
    log.reset();
    EXPECT_EQ(Int("SELECT count(*) FROM LiensProfessionsIndi WHERE XrefIndividu = " + std::to_string(person.GetCodeId())),
              c.links)
        << c.profession;
  }
}

TEST_F(KLibRecordSaveAtomicTest, ASaveOpensOneSavepointOnlyWhenItWritesMoreThanOneStatement) {
  KLibIndividu owner(Db(), 0);
  FillPerson(owner, "Jean");
  struct Case {
    const char* name;
    std::function<bool()> save;
    int savepoints;
  };
  const Case cases[] = {
      // Its row, its full-text row, its first-name and profession links: the row's own save
      // joins the person's savepoint.
      {"new person", [&] { return owner.Save(); }, 1},
      {"event without participant link",
       [&] {
         KLibEvenement event(Db(), 0);
         event.SetEventType(kEvtBIRT);
         event.SetXrefIndividuProprio(owner.GetCodeId());
         return event.Save();
       },
       0},
      {"shared event with its participant link",
       [&] {
         KLibEvenement event(Db(), 0);
         event.SetEventType(kEvtBIRT);
         event.SetShared(true);
         event.SetXrefIndiEvtPartage(owner.GetCodeId());
         return event.Save();
       },
       1},
  };
  for (const Case& c : cases) {
    KLibStatementLog statements(Db()->GetDatabaseHandle());
    EXPECT_TRUE(c.save()) << c.name;
    EXPECT_EQ(statements.CountStartingWith("SAVEPOINT"), c.savepoints) << c.name;
    EXPECT_EQ(statements.CountStartingWith("RELEASE SAVEPOINT"), c.savepoints) << c.name;
  }
}
