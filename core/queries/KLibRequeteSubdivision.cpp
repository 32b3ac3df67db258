#include "queries/KLibRequeteSubdivision.h"

#include "session/KLibComparisonForms.h"
#include "model/KLibSubdivision.h"
#include "session/KLibStringSQL.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Every column of the subdivisions chosen by the condition, with the local timestamps.
std::string RequeteSubdivisionSelect(const char* condition) {
  return "SELECT *, " + KLibRequete::LocalTimestampColumns() + " FROM Subdivisions WHERE " + condition;
}

void RequeteSubdivisionRead(const SQLiteStatement& statement, KLibSubdivision& subdivision) {
  subdivision.SetCodeId(statement.GetColumnInt("CodeID"));
  subdivision.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
  subdivision.SetDateModification(statement.GetColumnString("DateModificationLocal"));
  subdivision.SetTitre(statement.GetColumnString("Titre"));
  subdivision.SetLatitude(statement.GetColumnDouble("Latitude"));
  subdivision.SetLongitude(statement.GetColumnDouble("Longitude"));
  subdivision.SetXrefLieu(statement.GetColumnInt("XrefLieu"));
}

}  // namespace

KLibRequeteSubdivision::KLibRequeteSubdivision(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteSubdivision::KLibRequeteSubdivision(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteSubdivision::~KLibRequeteSubdivision() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteSubdivision::Load(KLibSubdivision& subdivision, int codeId) {
  static const std::string sql = RequeteSubdivisionSelect("CodeID = ?");
  Guard([&] {
    KLibRequeteRows rows = Select(sql, codeId);
    if (rows.Next()) RequeteSubdivisionRead(*rows, subdivision);
  });
}

void KLibRequeteSubdivision::LoadSubdivisionsOfLieu(std::vector<KLibSubdivision>& subdivisions, int xrefLieu) {
  static const std::string sql = RequeteSubdivisionSelect("XrefLieu = ?");
  Guard([&] {
    // The list is taken out while the rows are read: a failed read leaves it empty.
    std::vector<KLibSubdivision> list;
    list.swap(subdivisions);
    KLibRequeteRows rows = Select(sql, xrefLieu);
    while (rows.Next()) {
      KLibSubdivision subdivision(mConnexion, 0);
      RequeteSubdivisionRead(*rows, subdivision);
      list.push_back(subdivision);
    }
    subdivisions.swap(list);
  });
}

bool KLibRequeteSubdivision::Save(KLibSubdivision& subdivision) {
  KLibRequeteColumnMap columns;
  AddDateModification(&subdivision, columns);
  columns["Titre"] = KLib::KLibAnyObject(subdivision.GetTitre());
  columns["TitreUCD"] = KLib::KLibAnyObject(subdivision.GetTitreUCD());
  // Reals in the column map's form (six decimals).
  columns["Latitude"] = subdivision.GetLatitude();
  columns["Longitude"] = subdivision.GetLongitude();
  columns["XrefLieu"] = KLib::KLibAnyObject(static_cast<int32_t>(subdivision.GetXrefLieu()));
  int codeId = subdivision.GetCodeId();
  if (!SaveRow("Subdivisions", columns, codeId)) return false;
  subdivision.SetCodeId(codeId);
  return true;
}

bool KLibRequeteSubdivision::Delete(KLibSubdivision& subdivision) { return Delete(subdivision.GetCodeId()); }

bool KLibRequeteSubdivision::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM Subdivisions WHERE CodeID = ?", codeId);
  });
}

// ---------------------------------------------------------------------------------------------
// Lists and counts

void KLibRequeteSubdivision::GetSubdivisionsOfLieu(std::vector<int>& ids, int xrefLieu, EKLibTriSubdivisions sort,
                                                   bool ascending, std::string& filtre) {
  ids.clear();
  filtre = StrTrim(filtre);
  // No filter lists every subdivision; a filter is looked for anywhere in the title.
  std::optional<std::string> pattern;
  if (!filtre.empty()) {
    pattern = StrLikeKeyPattern(StrToUCD(filtre, ucdStandard), 0);
    if (!pattern) return;
  }
  std::string sql =
      "SELECT s.CodeID, Count(e.CodeId) cpt FROM Subdivisions s LEFT JOIN Evenements e ON e.XrefSubdivision = "
      "s.CodeID WHERE s.XrefLieu = ? ";
  if (pattern) sql += "AND s.TitreUCD LIKE ? ESCAPE '\\' ";
  sql += "GROUP BY s.CodeId ORDER BY ";
  switch (sort) {
    case eTriSubdivisionsLatitude:
      sql += "s.Latitude";
      break;
    case eTriSubdivisionsLongitude:
      sql += "s.Longitude";
      break;
    case eTriSubdivisionsEvenements:
      sql += "cpt";
      break;
    default:
      sql += "s.TitreUCD";
      break;
  }
  sql += ascending ? " ASC " : " DESC ";
  Guard([&] {
    if (pattern)
      AppendIds(ids, sql, xrefLieu, *pattern);
    else
      AppendIds(ids, sql, xrefLieu);
  });
}

int KLibRequeteSubdivision::CountSubdivisionsOfLieu(int xrefLieu) {
  return Guard(0, [&] {
    return QueryInt("SELECT COUNT(DISTINCT CodeID) AS nbSubdiv FROM Subdivisions WHERE XrefLieu = ?", xrefLieu);
  });
}

int KLibRequeteSubdivision::GetSubdivisionPourTitre(const std::string& titre, int xrefLieu) {
  return Guard(-1, [&] {
    KLibRequeteRows rows =
        Select("SELECT CodeID FROM Subdivisions WHERE XrefLieu = @xreflieu AND Titre = @titre", xrefLieu, titre);
    return rows.Next() ? rows->GetColumnInt(0) : -1;
  });
}

int KLibRequeteSubdivision::CountReferences(int codeId, int saufEvenement) {
  return Guard(-1, [&] {
    return QueryInt("SELECT COUNT(CodeId) AS nbRef FROM Evenements WHERE XrefSubdivision = ? AND CodeID <> ?", codeId,
                    saufEvenement > 0 ? saufEvenement : 0);
  });
}

bool KLibRequeteSubdivision::DeleteIfUnused(int codeId) {
  const int references = CountReferences(codeId);
  if (references != 0) return false;  // used, or the count failed
  return Delete(codeId);
}

int KLibRequeteSubdivision::GetXrefLieu(int codeId) {
  return Guard(-1, [&] {
    KLibRequeteRows rows = Select("SELECT ifnull( XrefLieu, 0 ) FROM Subdivisions WHERE CodeId = ?", codeId);
    return rows.Next() ? rows->GetColumnInt(0) : -1;
  });
}

bool KLibRequeteSubdivision::ReplaceSubdivision(KLibSubdivision& remplacee, KLibSubdivision& conservee) {
  return Guard(false, [&] {
    if (remplacee.GetCodeId() == conservee.GetCodeId()) return true;  // nothing to move, nothing to delete
    Execute("UPDATE Evenements SET XrefSubdivision = ? WHERE XrefSubdivision = ?", conservee.GetCodeId(),
            remplacee.GetCodeId());
    return Delete(remplacee.GetCodeId());
  });
}

void KLibRequeteSubdivision::GetOrphanSubdivisions(std::vector<int>& ids) {
  ids.clear();
  Guard([&] {
    AppendIds(ids,
              "SELECT CodeID FROM Subdivisions WHERE CodeID NOT IN (SELECT XrefSubdivision FROM Evenements WHERE "
              "XrefSubdivision IS NOT NULL)");
  });
}

bool KLibRequeteSubdivision::DeleteOrphanSubdivisions() {
  return Guard([&] {
    Execute(
        "DELETE FROM Subdivisions WHERE CodeID NOT IN (SELECT XrefSubdivision FROM Evenements WHERE "
        "XrefSubdivision IS NOT NULL)");
  });
}
