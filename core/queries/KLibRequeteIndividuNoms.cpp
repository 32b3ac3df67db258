// Surnames, first names, unions and partners of a person; completion lists of person fields.

#include "session/KLibComparisonForms.h"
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

}  // namespace

void KLibRequeteIndividu::GetNoms(std::vector<int>& ids, int xrefIndividu) {
  Guard([&] {
    AppendIds(ids, "SELECT XrefNom FROM LiensIndividuNom WHERE XrefIndividu = ? ORDER BY Ordre", xrefIndividu);
  });
}

bool KLibRequeteIndividu::SetNoms(const std::vector<int>& noms, int xrefIndividu) {
  return Guard(false, [&] {
    const bool hasLinks = Select("SELECT 1 FROM LiensIndividuNom WHERE XrefIndividu = ? LIMIT 1", xrefIndividu).Next();
    return WriteNoms(noms, xrefIndividu, hasLinks);
  });
}

bool KLibRequeteIndividu::SetNomsKnown(const std::vector<int>& noms, int xrefIndividu, bool hasLinks) {
  return Guard(false, [&] { return WriteNoms(noms, xrefIndividu, hasLinks); });
}

bool KLibRequeteIndividu::WriteNoms(const std::vector<int>& noms, int xrefIndividu, bool hasLinks) {
  // A person without surname links (a new person) gets them from one INSERT, which SQLite
  // writes whole or not at all: nothing to delete, no transaction needed.
  if (!hasLinks && noms.size() <= kRequeteIndividuNomsPerInsert) {
    if (noms.empty()) return true;
    KLibRequeteRows rows = Prepare(RequeteIndividuInsertNomsSql(noms.size()));
    int parameter = 1;
    int ordre = 0;
    for (int nom : noms) {
      rows->BindInt(parameter++, xrefIndividu);
      rows->BindInt(parameter++, nom);
      rows->BindInt(parameter++, ordre++);
    }
    rows.RunToEnd();
    StampWhenWriting(*rows);
    return true;
  }
  // One transaction: a failure after the DELETE leaves the former links in place.
  return GuardTransaction([&] {
    if (hasLinks) Execute("DELETE FROM LiensIndividuNom WHERE XrefIndividu = ? ", xrefIndividu);
    int ordre = 0;
    for (int nom : noms) {
      Execute(
          "INSERT INTO LiensIndividuNom ( DateCreation, DateModification, XrefIndividu, XrefNom, Ordre) VALUES ( "
          "datetime('now'), datetime('now'), ?, ?, ? )",
          xrefIndividu, nom, ordre++);
    }
  });
}

bool KLibRequeteIndividu::UpdateNoms(int xrefIndividu, const std::string& noms, const std::string& nomsUCD,
                                     const std::string& nomTri) {
  return Guard([&] {
    Execute(
        "UPDATE Individus SET DateModification = datetime('now'), Noms = ?, NomsUCD = ?, NomTri = ? WHERE CodeID = ?",
        noms, nomsUCD, nomTri, xrefIndividu);
  });
}

int KLibRequeteIndividu::GetPrenomUsuel(int xrefIndividu) {
  return Guard(0, [&] {
    return QueryInt("SELECT XrefPrenom FROM LiensPrenoms WHERE Usuel = 1 AND XrefIndividu = ?", xrefIndividu);
  });
}

void KLibRequeteIndividu::SetPrenomUsuel(int xrefPrenom, int xrefIndividu) {
  Guard([&] {
    Execute("UPDATE LiensPrenoms SET Usuel = 0 WHERE XrefIndividu = ?", xrefIndividu);
    if (xrefPrenom > 0)
      Execute("UPDATE LiensPrenoms SET Usuel = 1 WHERE XrefIndividu = ? AND XrefPrenom = ?", xrefIndividu, xrefPrenom);
  });
}

void KLibRequeteIndividu::DeletePrenoms(int xrefIndividu) {
  Guard([&] { Execute("DELETE FROM LiensPrenoms WHERE XrefIndividu = ?", xrefIndividu); });
}

void KLibRequeteIndividu::ListUnions(std::vector<int>& ids, int xrefIndividu, bool avecIncompletes,
                                     EKLibOrdreUnions order) {
  ids.clear();
  if (xrefIndividu == 0) return;
  std::string sql = "SELECT CodeID";
  if (order == eOrdreUnionsMariage) sql += ", ( MainEventMariageTri = 0.0 ) hasDate";
  sql += " FROM Unions INNER JOIN IndividusUnions iu ON Unions.CodeId = iu.XrefUnion WHERE iu.XrefIndividu = ?";
  if (!avecIncompletes) sql += " AND (Unions.XrefEpoux NOT NULL AND Unions.XrefEpouse NOT NULL)";
  if (order == eOrdreUnionsCodeId) sql += " ORDER BY CodeID";
  if (order == eOrdreUnionsMariage) sql += " ORDER BY hasDate, MainEventMariageTri";
  Guard([&] { AppendIds(ids, sql, xrefIndividu); });
}

void KLibRequeteIndividu::GetUnionsOrdonnees(std::vector<int>& ids, int xrefIndividu) {
  ListUnions(ids, xrefIndividu, true, eOrdreUnionsMariage);
}

void KLibRequeteIndividu::GetUnions(std::vector<int>& ids, int xrefIndividu) {
  ListUnions(ids, xrefIndividu, false, eOrdreUnionsMariage);
}

void KLibRequeteIndividu::GetConjoints(std::vector<int>& ids, int xrefIndividu) {
  ids.clear();
  if (xrefIndividu == 0) return;
  Guard([&] {
    AppendIds(ids,
              "SELECT XrefEpouse FROM Unions WHERE (XrefEpoux = ?1 AND XrefEpouse NOT NULL) UNION SELECT XrefEpoux "
              "FROM Unions WHERE (XrefEpouse = ?1 AND XrefEpoux NOT NULL)",
              xrefIndividu);
  });
}

int KLibRequeteIndividu::GetUnionMonoParentale(int xrefIndividu) {
  if (xrefIndividu == 0) return 0;
  return Guard(0, [&] {
    const int xrefUnion = QueryInt(
        "SELECT CodeID FROM Unions WHERE XrefEpoux = ?1 AND XrefEpouse IS NULL UNION SELECT CodeID FROM Unions "
        "WHERE XrefEpoux IS NULL AND XrefEpouse = ?1",
        xrefIndividu);
    if (xrefUnion == 0) return 0;
    return Select("SELECT CodeID FROM Individus WHERE XrefUnionParents = ? LIMIT 1", xrefUnion).Next() ? xrefUnion : 0;
  });
}

std::vector<int> KLibRequeteIndividu::GetOrdreUnions(const std::vector<int>& unions) {
  std::vector<int> result;
  Guard([&] {
    AppendIds(result,
              std::string("SELECT XrefUnion FROM OrdreUnions WHERE XrefUnion ") + kSqlInIdList + " ORDER BY Ordre",
              KLibIdList{unions});
  });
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
  std::string inner;
  std::string valeur;
  if (kind == 12) {
    // The collation tells "begins with": no wildcard is involved.
    valeur = text;
    inner = std::string("SELECT ") + display + " as champAffichage, " + ordre + " as ordre FROM Individus WHERE " +
            ordre + " = ?1 COLLATE " + kSql_COMMENCE;
  } else {
    const auto pattern = StrLikeKeyPattern(StrToUCD(text, ucdStandard), 1);
    if (!pattern) return;
    valeur = *pattern;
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
  Guard([&] {
    KLibRequeteRows rows = Select(sql, valeur);
    while (rows.Next()) values.push_back(rows->GetColumnString(0));
  });
}
