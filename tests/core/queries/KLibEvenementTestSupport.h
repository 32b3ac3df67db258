#pragma once
// Helpers of the event, person-event link and place tests: persons, unions, events and links
// written straight into a new family database in memory.
//
// The type names and role labels are read once per process from the first session that asks;
// every session of the tests is built alike from the shipped tables, so expected labels are
// taken from the test's own session (KLibEvenementFileTest::Loc).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "database/KLibSQLFunctions.h"
#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

class KLibEvenementFileTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    // The memory database of the fixture is not set up as an opened file is: the SQL functions
    // and collations of a family connection are registered here.
    RegisterSQLFunctions(Db()->GetDatabaseHandle(), kSQLMatchModesDefault);
  }

  KLibSession* Session() { return mTestSession.GetSession(); }
  std::string Loc(const std::string& key) { return Session()->GetLocalizedString(key); }
  KLibPrefsApp* Prefs() { return mTestSession.GetPrefs(); }

  // A person row of the given sex ('m', 'f' or '?') and sort name.
  int AddPerson(int sexe = 'm', const std::string& nomTri = "X") {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Individus ( Sexe, NomTri, DateCreation, DateModification ) VALUES ( ?, ?, "
                  "datetime('now'), datetime('now') )");
    statement.BindInt(1, sexe);
    statement.BindString(2, nomTri);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A union row (0 for a missing spouse).
  int AddUnion(int epoux, int epouse) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Unions ( XrefEpoux, XrefEpouse ) VALUES ( ?, ? )");
    if (epoux != 0) statement.BindInt(1, epoux); else statement.BindNull(1);
    if (epouse != 0) statement.BindInt(2, epouse); else statement.BindNull(2);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A saved event of a person (or of a union for a union type).
  std::shared_ptr<KLibEvenement> AddEvent(int owner, EKLibTypeEvenements type, const std::string& dateGed,
                                          bool isPrivate = false) {
    auto event = std::make_shared<KLibEvenement>(Db(), 0);
    event->SetEventType(type);
    if (KLibEvenementFields::IsUnionEvent(type))
      event->SetXrefUnionProprio(owner);
    else
      event->SetXrefIndividuProprio(owner);
    event->SetDateGed(dateGed);
    event->SetPrivate(isPrivate);
    EXPECT_TRUE(event->Save());
    return event;
  }
  // A link row of a person to an event.
  int AddLink(int evenement, int individu, int role = 106) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig, TypeLienIndividu ) VALUES "
                  "( ?, ?, ? )");
    statement.BindInt(1, evenement);
    statement.BindInt(2, individu);
    statement.BindInt(3, role);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  int LastId() { return Int("SELECT last_insert_rowid()"); }
  double Real(const std::string& sql) {
    SQLiteStatement statement(Db());
    return statement.FirstValueDouble(sql, -1.0);
  }
};
