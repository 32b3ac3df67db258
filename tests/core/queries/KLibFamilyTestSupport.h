#pragma once
// Helpers of the union, parent-link and family tests: persons, unions, parent links and user
// orders written straight into a new family database in memory (with the SQL functions and
// collations of a family connection), and readers of the rows they leave.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "database/KLibDbNotificationCallback.h"
#include "database/KLibSQLFunctions.h"
#include "sqlite/SQLiteStatement.h"

// The birth sort value of a person without a dated birth.
inline constexpr double kFamilyTestSansNaissance = 100000000000.0;

// Counts the database-change notices of each kind.
class KLibFamilyTestNotification : public KLibDbNotificationCallback {
 public:
  explicit KLibFamilyTestNotification(std::map<int, int>* counts) : mCounts(counts) {}
  void DatabaseChanged(int kind) override { ++(*mCounts)[kind]; }

 private:
  std::map<int, int>* mCounts;
};

class KLibFamilyFileTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    // The memory database is not set up as an opened file is: register the SQL functions and
    // collations of a family connection.
    RegisterSQLFunctions(Db()->GetDatabaseHandle(), kSQLMatchModesDefault);
  }

  int LastId() { return Int("SELECT last_insert_rowid()"); }

  // A person row: sex ('m', 'f', '?'), first names, birth sort value (none by default).
  int AddPerson(int sexe, const std::string& prenoms = "X", double naissanceTri = kFamilyTestSansNaissance) {
    SQLiteStatement statement(Db());
    statement.Sql(
        "INSERT INTO Individus ( Sexe, Prenoms, MainEventNaissanceTri, DateCreation, DateModification ) VALUES ( ?, "
        "?, ?, datetime('now'), datetime('now') )");
    statement.BindInt(1, sexe);
    statement.BindString(2, prenoms);
    statement.BindDouble(3, naissanceTri);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A union row (0 for a missing spouse), with its marriage sort value.
  int AddUnion(int epoux, int epouse, double mariageTri = 0.0, int type = 0) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Unions ( XrefEpoux, XrefEpouse, MainEventMariageTri, TypeUnion ) VALUES ( ?, ?, ?, ? )");
    BindXref(statement, 1, epoux);
    BindXref(statement, 2, epouse);
    statement.BindDouble(3, mariageTri);
    statement.BindInt(4, type);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A parent link of the child to the union, with its kinds and wordings.
  int AddLien(int enfant, int xrefUnion, int typePere = 0, int typeMere = 0, const std::string& surchargePere = "",
              const std::string& surchargeMere = "") {
    SQLiteStatement statement(Db());
    statement.Sql(
        "INSERT INTO LiensIndividuParents ( XrefIndividu, XrefUnionParents, TypePere, TypeMere, SurchargePere, "
        "SurchargeMere ) VALUES ( ?, ?, ?, ?, ?, ? )");
    BindXref(statement, 1, enfant);
    BindXref(statement, 2, xrefUnion);
    statement.BindInt(3, typePere);
    statement.BindInt(4, typeMere);
    statement.BindString(5, surchargePere);
    statement.BindString(6, surchargeMere);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // Makes the union the child's main parents (father and mother its spouses) and links them.
  int SetMainParents(int enfant, int xrefUnion) {
    const int epoux = Int("SELECT ifnull(XrefEpoux, 0) FROM Unions WHERE CodeID = " + std::to_string(xrefUnion));
    const int epouse = Int("SELECT ifnull(XrefEpouse, 0) FROM Unions WHERE CodeID = " + std::to_string(xrefUnion));
    SQLiteStatement statement(Db());
    statement.Sql("UPDATE Individus SET XrefPere = ?, XrefMere = ?, XrefUnionParents = ? WHERE CodeID = ?");
    BindXref(statement, 1, epoux);
    BindXref(statement, 2, epouse);
    statement.BindInt(3, xrefUnion);
    statement.BindInt(4, enfant);
    statement.ExecuteAndFinalize();
    return AddLien(enfant, xrefUnion);
  }
  // Rewrites a user order table with the identifiers in order.
  void SetOrdre(const std::string& table, const std::vector<int>& ids) {
    Exec("DELETE FROM " + table);
    for (size_t i = 0; i < ids.size(); ++i)
      Exec("INSERT INTO " + table + " VALUES (" + std::to_string(ids[i]) + ", " + std::to_string(i) + ")");
  }
  // The first column of every row of a query.
  std::vector<int> Ids(const std::string& sql) {
    std::vector<int> ids;
    SQLiteStatement statement(Db());
    statement.ArrayOfCodeID_TRV(&ids, sql);
    return ids;
  }
  std::vector<int> Ordre(const std::string& table) {
    return Ids(std::string("SELECT ") + (table == "OrdreUnions" ? "XrefUnion" : "XrefIndividu") + " FROM " + table +
               " ORDER BY Ordre");
  }
  // Father, mother and parents' union of a person (0 for NULL).
  std::vector<int> Parents(int individu) {
    const std::string id = std::to_string(individu);
    return {Int("SELECT ifnull(XrefPere, 0) FROM Individus WHERE CodeID = " + id),
            Int("SELECT ifnull(XrefMere, 0) FROM Individus WHERE CodeID = " + id),
            Int("SELECT ifnull(XrefUnionParents, 0) FROM Individus WHERE CodeID = " + id)};
  }
  // The unions of the person's parent links.
  std::vector<int> LiensUnions(int individu) {
    return Ids("SELECT ifnull(XrefUnionParents, 0) FROM LiensIndividuParents WHERE XrefIndividu = " +
               std::to_string(individu) + " ORDER BY CodeID");
  }

  static void BindXref(SQLiteStatement& statement, int index, int xref) {
    if (xref != 0)
      statement.BindInt(index, xref);
    else
      statement.BindNull(index);
  }
};
