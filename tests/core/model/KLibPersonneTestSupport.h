#pragma once
// Helpers of the person label, completeness, link and union text tests: persons, surnames,
// first names, events and unions written straight into a new family database in memory, with
// the casing and exception preferences pinned (first names capitalised, surnames as typed,
// no capitalisation exceptions, surnames first).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "dates/KLibDate.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

// The text fields of a person row.
struct KLibPersonneTestFields {
  std::string prenoms;
  int sexe = 'm';
  std::string prefixe;
  std::string suffixe;
  std::string surnom;
  std::string profession;
  std::string titre;
};

class KLibPersonneFileTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    Db()->EndInit("");
    Prefs()->SetPreference("0", "kPrefsExceptionPrenomActive");
    Prefs()->SetPreference("0", "kPrefsExceptionNomActive");
    Prefs()->SetPreferenceInt(0, "kPrefsCasseNom");
    Prefs()->SetPreferenceInt(2, "kPrefsCassePrenom");
    Prefs()->SetPreferenceInt(0, "kPrefsOrderNomPrenom");
  }
  KLibPrefsApp* Prefs() { return mTestSession.GetPrefs(); }
  KLibSession* Session() { return mTestSession.GetSession(); }
  std::string Loc(const std::string& key) { return Session()->GetLocalizedString(key); }
  std::string LocDoc(const std::string& key) { return Session()->GetLocalizedDocString(key); }
  int LastId() { return Int("SELECT last_insert_rowid()"); }

  // A person row holding exactly these texts, with surnames from a "/"-separated text.
  int AddPersonne(const KLibPersonneTestFields& f, const std::string& noms = "") {
    SQLiteStatement statement(Db());
    statement.Sql(
        "INSERT INTO Individus ( Prenoms, Sexe, Prefixe, Suffixe, Surnom, Profession, Titre, DateCreation, "
        "DateModification ) VALUES ( ?, ?, ?, ?, ?, ?, ?, datetime('now'), datetime('now') )");
    statement.BindString(1, f.prenoms);
    statement.BindInt(2, f.sexe);
    statement.BindString(3, f.prefixe);
    statement.BindString(4, f.suffixe);
    statement.BindString(5, f.surnom);
    statement.BindString(6, f.profession);
    statement.BindString(7, f.titre);
    statement.ExecuteAndFinalize();
    const int id = LastId();
    if (!noms.empty()) KLibIndividu(Db(), id).SetNomsFromString(noms);
    return id;
  }
  int AddPersonne(const std::string& prenoms, const std::string& noms = "", int sexe = 'm') {
    KLibPersonneTestFields f;
    f.prenoms = prenoms;
    f.sexe = sexe;
    return AddPersonne(f, noms);
  }
  // The CodeID of the surname row of that text.
  int NomId(const std::string& nom) { return Int("SELECT CodeID FROM Noms WHERE Nom = '" + nom + "'", 0); }
  // A stored first name, saved through its record (casing preference applied unless byUser).
  int AddPrenom(const std::string& text, bool byUser = false) {
    KLibPrenom prenom(Db(), 0);
    prenom.SetPrenom(text);
    prenom._SetUpperCaseByUser(byUser);
    EXPECT_TRUE(prenom.Save());
    return prenom.GetCodeId();
  }
  // An event row (person or union owner) with the sort key of its date.
  int AddEvent(int type, const std::string& dateGed, int owner, bool isPrivate = false) {
    const bool unionEvent = type >= 54 && type <= 83;
    SQLiteStatement statement(Db());
    statement.Sql(std::string("INSERT INTO Evenements ( EventType, DateGed, DateTri, Private, ") +
                  (unionEvent ? "XrefUnionProprio" : "XrefIndividuProprio") + " ) VALUES ( ?, ?, ?, ?, ? )");
    statement.BindInt(1, type);
    statement.BindString(2, dateGed);
    statement.BindDouble(3, dateGed.empty() ? 0.0 : KLibDate::ComputeDateTri(Session(), dateGed, ""));
    statement.BindInt(4, isPrivate ? 1 : 0);
    statement.BindInt(5, owner);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // Main birth and death events of a person, with their sort keys (0: none).
  void SetMainEvents(int person, int naissance, int deces) {
    KLibRequeteIndividu requete(Db(), true);
    if (naissance != 0) {
      EXPECT_TRUE(requete.SetXrefMainEventNaissance(person, naissance));
    }
    if (deces != 0) {
      EXPECT_TRUE(requete.SetXrefMainEventDeces(person, deces));
    }
    const std::string id = std::to_string(person);
    Exec("UPDATE Individus SET MainEventNaissanceTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = "
         "Individus.XrefMainEventNaissance ), 100000000000.0 ), MainEventDecesTri = ifnull( ( SELECT DateTri FROM "
         "Evenements WHERE CodeID = Individus.XrefMainEventDeces ), 100000000000.0 ) WHERE CodeID = " + id);
  }
  // A union row (0 for a missing spouse) of a type, joined to its spouses.
  int AddUnionRow(int epoux, int epouse, int type = 0) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Unions ( XrefEpoux, XrefEpouse, TypeUnion ) VALUES ( ?, ?, ? )");
    if (epoux != 0) statement.BindInt(1, epoux); else statement.BindNull(1);
    if (epouse != 0) statement.BindInt(2, epouse); else statement.BindNull(2);
    statement.BindInt(3, type);
    statement.ExecuteAndFinalize();
    const int id = LastId();
    // The schema's triggers join the spouses to the union; a schema without them gets the rows.
    for (int spouse : {epoux, epouse}) {
      const std::string values = std::to_string(spouse) + ", " + std::to_string(id);
      if (spouse != 0)
        Exec("INSERT INTO IndividusUnions ( XrefIndividu, XrefUnion ) SELECT " + values +
             " WHERE NOT EXISTS ( SELECT 1 FROM IndividusUnions WHERE XrefIndividu = " + std::to_string(spouse) +
             " AND XrefUnion = " + std::to_string(id) + " )");
    }
    return id;
  }
  void SetMainMariage(int xrefUnion, int evenement) {
    Exec("UPDATE Unions SET XrefMainEventMariage = " + std::to_string(evenement) +
         ", MainEventMariageTri = ( SELECT DateTri FROM Evenements WHERE CodeID = " + std::to_string(evenement) +
         " ) WHERE CodeID = " + std::to_string(xrefUnion));
  }
  // The person's father and mother (and the union as its parents' union with a parent link).
  void SetParents(int enfant, int xrefUnion, int pere, int mere) {
    Exec("UPDATE Individus SET XrefPere = " + std::to_string(pere) + ", XrefMere = " + std::to_string(mere) +
         ", XrefUnionParents = " + std::to_string(xrefUnion) + " WHERE CodeID = " + std::to_string(enfant));
    Exec("INSERT INTO LiensIndividuParents ( XrefIndividu, XrefUnionParents ) VALUES ( " + std::to_string(enfant) +
         ", " + std::to_string(xrefUnion) + " )");
  }
};
