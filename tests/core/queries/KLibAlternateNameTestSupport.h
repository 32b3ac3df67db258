#pragma once
// Helpers of the alternate-name tests: a new family database in memory with persons and
// alternate names written through the records, the casing and exception preferences pinned
// (names as typed, no capitalisation exceptions, surnames first).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "database/KLibSQLFunctions.h"
#include "model/KLibAlternateName.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

class KLibAlternateNameFileTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    RegisterSQLFunctions(Db()->GetDatabaseHandle(), kSQLMatchModesDefault);
    Prefs()->SetPreference("0", "kPrefsExceptionPrenomActive");
    Prefs()->SetPreference("0", "kPrefsExceptionNomActive");
    Prefs()->SetPreferenceInt(0, "kPrefsCasseNom");
    Prefs()->SetPreferenceInt(0, "kPrefsCassePrenom");
    Prefs()->SetPreferenceInt(0, "kPrefsOrderNomPrenom");
  }
  KLibPrefsApp* Prefs() { return mTestSession.GetPrefs(); }
  KLibSession* Session() { return mTestSession.GetSession(); }
  std::string Loc(const std::string& key) { return Session()->GetLocalizedString(key); }

  int AddPerson(int sexe = 'm') {
    SQLiteStatement statement(Db());
    statement.Sql(
        "INSERT INTO Individus ( Sexe, DateCreation, DateModification ) VALUES ( ?, datetime('now'), "
        "datetime('now') )");
    statement.BindInt(1, sexe);
    statement.ExecuteAndFinalize();
    return Int("SELECT last_insert_rowid()");
  }
  // A saved alternate name of the person with these first names, surnames and type.
  int AddAlternateName(int person, const std::string& prenoms, const std::string& noms = "",
                       EKLibAlternateNameType type = eAlternateNameAlias) {
    KLibAlternateName alternateName(Db(), 0);
    alternateName.SetXRefIndividu(person);
    alternateName.SetPrenoms(prenoms);
    alternateName.SetType(type);
    EXPECT_TRUE(alternateName.Save());
    if (!noms.empty()) alternateName.SetNoms(noms);
    return alternateName.GetCodeId();
  }
  // "text:usual" of each first-name link of the alternate name, in link order.
  std::vector<std::string> Liens(int alternateName) {
    std::vector<std::string> out;
    SQLiteStatement statement(Db());
    statement.Sql(
        "SELECT p.Prenom, l.Usuel FROM LiensAlternateNamesPrenoms l JOIN Prenoms p ON p.CodeID = "
        "l.XrefPrenom WHERE l.XrefAlternateName = ? ORDER BY l.CodeID");
    statement.BindInt(1, alternateName);
    while (statement.FetchRow()) out.push_back(statement.GetColumnString(0) + ":" + statement.GetColumnString(1));
    statement.Finalize();
    return out;
  }
  // The surname texts of the alternate name's links in Ordre order.
  std::vector<std::string> NomsLies(int alternateName) {
    std::vector<std::string> out;
    SQLiteStatement statement(Db());
    statement.Sql(
        "SELECT n.Nom, l.Ordre FROM LiensAlternateNameNom l JOIN Noms n ON n.CodeID = l.XrefNom WHERE "
        "l.XrefAlternateName = ? ORDER BY l.Ordre");
    statement.BindInt(1, alternateName);
    while (statement.FetchRow()) out.push_back(statement.GetColumnString(0) + "@" + statement.GetColumnString(1));
    statement.Finalize();
    return out;
  }
};
