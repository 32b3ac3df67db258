// Surnames, first names, unions and partners of a person; completion lists of person fields.

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibConstants.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The most surname links written by one INSERT statement.
constexpr size_t kRequeteIndividuNomsPerInsert = 64;

// The INSERT of count surname links of a person (three parameters each: the person, the
// surname, its order), dated now.
std::string RequeteIndividuInsertNomsSql(size_t count) {
  std::string sql =
      "INSERT INTO LiensIndividuNom ( DateCreation, DateModification, XrefIndividu, XrefNom, Ordre) VALUES ";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) sql += ", ";
    sql += "( datetime('now'), datetime('now'), ?, ?, ? )";
  }
  return sql;
}

// Reads the first column of every row of a prepared statement into ids.
void RequeteIndividuReadIds(SQLiteStatement& statement, std::vector<int>& ids) {
  while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
}

}  // namespace

void KLibRequeteIndividu::GetNoms(std::vector<int>& ids, int xrefIndividu) {
  try {
    KLibCachedStatement cached =
        CachedStatement("SELECT XrefNom FROM LiensIndividuNom WHERE XrefIndividu = ? ORDER BY Ordre");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, xrefIndividu);
    RequeteIndividuReadIds(statement, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteIndividu::SetNoms(const std::vector<int>& noms, int xrefIndividu) {
  try {
    // A person without surname links (a new person) gets them from one INSERT, which SQLite
    // writes whole or not at all: nothing to delete, no transaction needed.
    bool hasLinks = false;
    {
      KLibCachedStatement cached = CachedStatement("SELECT 1 FROM LiensIndividuNom WHERE XrefIndividu = ? LIMIT 1");
      SQLiteStatement& statement = *cached.GetStatement();
      statement.BindInt(1, xrefIndividu);
      hasLinks = statement.FetchRow();
    }
    if (!hasLinks && noms.size() <= kRequeteIndividuNomsPerInsert) {
      if (noms.empty()) return true;
      KLibCachedStatement cached = CachedStatement(RequeteIndividuInsertNomsSql(noms.size()));
      SQLiteStatement& statement = *cached.GetStatement();
      int parameter = 1;
      int ordre = 0;
      for (int nom : noms) {
        statement.BindInt(parameter++, xrefIndividu);
        statement.BindInt(parameter++, nom);
        statement.BindInt(parameter++, ordre++);
      }
      statement.Execute();
      return true;
    }
    // One transaction: a failure after the DELETE leaves the former links in place.
    SQLiteStatement transaction(mConnexion);
    transaction.BeginTransaction();
    try {
      {
        KLibCachedStatement cached = CachedStatement("DELETE FROM LiensIndividuNom WHERE XrefIndividu = ? ");
        SQLiteStatement& statement = *cached.GetStatement();
        statement.BindInt(1, xrefIndividu);
        statement.Execute();
      }
      int ordre = 0;
      for (int nom : noms) {
        KLibCachedStatement cached = CachedStatement(
            "INSERT INTO LiensIndividuNom ( DateCreation, DateModification, XrefIndividu, XrefNom, Ordre) VALUES ( "
            "datetime('now'), datetime('now'), ?, ?, ? )");
        SQLiteStatement& statement = *cached.GetStatement();
        statement.BindInt(1, xrefIndividu);
        statement.BindInt(2, nom);
        statement.BindInt(3, ordre++);
        statement.Execute();
      }
      transaction.CommitTransaction();
    } catch (SQLiteException&) {
      transaction.RollbackTransaction();
      throw;
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteIndividu::UpdateNoms(int xrefIndividu, const std::string& noms, const std::string& nomsUCD,
                                     const std::string& nomTri) {
  try {
    KLibCachedStatement cached = CachedStatement(
        "UPDATE Individus SET DateModification = datetime('now'), Noms = ?, NomsUCD = ?, NomTri = ? WHERE CodeID = "
        "?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindString(1, noms);
    statement.BindString(2, nomsUCD);
    statement.BindString(3, nomTri);
    statement.BindInt(4, xrefIndividu);
    statement.Execute();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

int KLibRequeteIndividu::GetPrenomUsuel(int xrefIndividu) {
  int prenom = 0;
  try {
    KLibCachedStatement cached =
        CachedStatement("SELECT XrefPrenom FROM LiensPrenoms WHERE Usuel = 1 AND XrefIndividu = ?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, xrefIndividu);
    if (statement.FetchRow()) prenom = statement.GetColumnInt(0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return prenom;
}

void KLibRequeteIndividu::SetPrenomUsuel(int xrefPrenom, int xrefIndividu) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE LiensPrenoms SET Usuel = 0 WHERE XrefIndividu = ?");
    statement.BindInt(1, xrefIndividu);
    statement.ExecuteAndFinalize();
    if (xrefPrenom > 0) {
      statement.Sql("UPDATE LiensPrenoms SET Usuel = 1 WHERE XrefIndividu = ? AND XrefPrenom = ?");
      statement.BindInt(1, xrefIndividu);
      statement.BindInt(2, xrefPrenom);
      statement.ExecuteAndFinalize();
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteIndividu::DeletePrenoms(int xrefIndividu) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensPrenoms WHERE XrefIndividu = ?");
    statement.BindInt(1, xrefIndividu);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteIndividu::ListUnions(std::vector<int>& ids, int xrefIndividu, bool avecIncompletes, int order) {
  ids.clear();
  if (xrefIndividu == 0) return;
  try {
    std::string sql = "SELECT CodeID";
    if (order == 5) sql += ", ( MainEventMariageTri = 0.0 ) hasDate";
    sql += " FROM Unions INNER JOIN IndividusUnions iu ON Unions.CodeId = iu.XrefUnion WHERE iu.XrefIndividu = ?";
    if (!avecIncompletes) sql += " AND (Unions.XrefEpoux NOT NULL AND Unions.XrefEpouse NOT NULL)";
    if (order == 4) sql += " ORDER BY CodeID";
    if (order == 5) sql += " ORDER BY hasDate, MainEventMariageTri";
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefIndividu);
    RequeteIndividuReadIds(statement, ids);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteIndividu::GetUnionsOrdonnees(std::vector<int>& ids, int xrefIndividu) {
  ListUnions(ids, xrefIndividu, true, 5);
}

void KLibRequeteIndividu::GetUnions(std::vector<int>& ids, int xrefIndividu) { ListUnions(ids, xrefIndividu, false, 5); }

void KLibRequeteIndividu::GetConjoints(std::vector<int>& ids, int xrefIndividu) {
  ids.clear();
  if (xrefIndividu == 0) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT XrefEpouse FROM Unions WHERE (XrefEpoux = ?1 AND XrefEpouse NOT NULL) UNION SELECT XrefEpoux FROM "
        "Unions WHERE (XrefEpouse = ?1 AND XrefEpoux NOT NULL)");
    statement.BindInt(1, xrefIndividu);
    RequeteIndividuReadIds(statement, ids);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteIndividu::GetUnionMonoParentale(int xrefIndividu) {
  if (xrefIndividu == 0) return 0;
  int result = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM Unions WHERE XrefEpoux = ?1 AND XrefEpouse IS NULL UNION SELECT CodeID FROM Unions "
        "WHERE XrefEpoux IS NULL AND XrefEpouse = ?1");
    statement.BindInt(1, xrefIndividu);
    int xrefUnion = 0;
    if (statement.FetchRow()) xrefUnion = statement.GetColumnInt(0);
    statement.Finalize();
    if (xrefUnion != 0) {
      statement.Sql("SELECT CodeID FROM Individus WHERE XrefUnionParents = ? LIMIT 1");
      statement.BindInt(1, xrefUnion);
      if (statement.FetchRow()) result = xrefUnion;
      statement.Finalize();
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return result;
}

std::vector<int> KLibRequeteIndividu::GetOrdreUnions(const std::vector<int>& unions) {
  std::vector<int> result;
  try {
    SQLiteStatement statement(mConnexion);
    // The list holds integers only.
    statement.Sql("SELECT XrefUnion FROM OrdreUnions WHERE XrefUnion IN " + StrSqlListFromVector(unions) +
                  " ORDER BY Ordre");
    RequeteIndividuReadIds(statement, result);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return result;
}

void KLibRequeteIndividu::GetFieldValuesStartingWith(std::vector<std::string>& values, const std::string& text,
                                                     int kind, int limit) {
  values.clear();
  const char* display = nullptr;
  const char* ordre = nullptr;
  switch (kind) {
    case 12: display = "Numero"; ordre = "Numero"; break;
    case 14: display = "Prefixe"; ordre = "PrefixeUCD"; break;
    case 15: display = "Suffixe"; ordre = "SuffixeUCD"; break;
    case 16: display = "Surnom"; ordre = "SurnomUCD"; break;
    case 18: display = "Titre"; ordre = "TitreUCD"; break;
    default: return;
  }
  const std::string limitClause = limit > 0 ? "LIMIT " + std::to_string(limit) : std::string();
  try {
    std::string inner;
    std::string valeur;
    if (kind == 12) {
      // The collation tells "begins with": no wildcard is involved.
      valeur = text;
      inner = std::string("SELECT ") + display + " as champAffichage, " + ordre + " as ordre FROM Individus WHERE " +
              ordre + " = ?1 COLLATE " + kSql_COMMENCE;
    } else {
      valeur = StrLikePattern(StrLikeEscape(StrToUCD(text, ucdStandard)), 1);
      inner = std::string("SELECT ") + display + " as champAffichage, " + ordre + " as ordre FROM Individus WHERE " +
              ordre + " LIKE ?1 ESCAPE '\\'";
      if (kind != 18) {
        inner += std::string(" UNION SELECT ") + display + " as champAffichage, " + display +
                 " as ordre FROM AlternateNames WHERE " + display + " LIKE ?1 ESCAPE '\\'";
      }
    }
    std::string sql = "SELECT champAffichage, ordre FROM (" + inner + ") GROUP BY champAffichage";
    if (kind == 18)
      sql += " ORDER BY ordre " + limitClause;
    else
      sql += " ORDER BY ordre COLLATE " + kSql_TRI_UCD + " " + limitClause;
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindString(1, valeur);
    while (statement.FetchRow()) values.push_back(statement.GetColumnString(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}
