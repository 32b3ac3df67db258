#include "queries/KLibRequeteSubdivision.h"

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibSubdivision.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

#include <initializer_list>

namespace {

const char kRequeteSubdivisionSelect[] =
    "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
    "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM Subdivisions WHERE ";

void RequeteSubdivisionRead(SQLiteStatement& statement, KLibSubdivision& subdivision) {
  subdivision.SetCodeId(statement.GetColumnInt("CodeID"));
  subdivision.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
  subdivision.SetDateModification(statement.GetColumnString("DateModificationLocal"));
  subdivision.SetTitre(statement.GetColumnString("Titre"));
  subdivision.SetLatitude(statement.GetColumnDouble("Latitude"));
  subdivision.SetLongitude(statement.GetColumnDouble("Longitude"));
  subdivision.SetXrefLieu(statement.GetColumnInt("XrefLieu"));
}

// The first column of the first row of a statement with one integer parameter; fallback when
// no row comes.
int RequeteSubdivisionInt(KLibDatabaseFiler* connexion, const char* sql, int param, int fallback) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  statement.BindInt(1, param);
  int value = fallback;
  if (statement.FetchRow()) value = statement.GetColumnInt(0);
  statement.Finalize();
  return value;
}

void RequeteSubdivisionRun(KLibDatabaseFiler* connexion, const char* sql, std::initializer_list<int> params) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  int index = 1;
  for (int value : params) statement.BindInt(index++, value);
  statement.ExecuteAndFinalize();
}

KLib::KLibAnyObject RequeteSubdivisionReal(double value) {
  KLib::KLibAnyObject real;
  real = value;
  return real;
}

}  // namespace

KLibRequeteSubdivision::KLibRequeteSubdivision(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteSubdivision::KLibRequeteSubdivision(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteSubdivision::~KLibRequeteSubdivision() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteSubdivision::Load(KLibSubdivision& subdivision, int codeId) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(std::string(kRequeteSubdivisionSelect) + "CodeID = ?");
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) RequeteSubdivisionRead(statement, subdivision);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteSubdivision::LoadSubdivisionsOfLieu(std::vector<KLibSubdivision>& subdivisions, int xrefLieu) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(std::string(kRequeteSubdivisionSelect) + "XrefLieu = ?");
    statement.BindInt(1, xrefLieu);
    while (statement.FetchRow()) {
      KLibSubdivision subdivision(mConnexion, 0);
      RequeteSubdivisionRead(statement, subdivision);
      subdivisions.push_back(subdivision);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    subdivisions.clear();
    HandleException(exception);
  }
}

bool KLibRequeteSubdivision::Save(KLibSubdivision& subdivision) {
  if (mConnexion == nullptr) return false;
  const int codeId = subdivision.GetCodeId();
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&subdivision, columns);
  columns["Titre"] = KLib::KLibAnyObject(subdivision.GetTitre());
  columns["TitreUCD"] = KLib::KLibAnyObject(subdivision.GetTitreUCD());
  columns["Latitude"] = RequeteSubdivisionReal(subdivision.GetLatitude());
  columns["Longitude"] = RequeteSubdivisionReal(subdivision.GetLongitude());
  columns["XrefLieu"] = KLib::KLibAnyObject(static_cast<int32_t>(subdivision.GetXrefLieu()));
  bool ok = false;
  if (codeId != 0 && Exists("Subdivisions", codeId)) {
    ok = Update("Subdivisions", columns, codeId);
  } else if (Insert("Subdivisions", columns)) {
    subdivision.SetCodeId(GetLastInsertId());
    ok = true;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return ok;
}

bool KLibRequeteSubdivision::Delete(KLibSubdivision& subdivision) { return Delete(subdivision.GetCodeId()); }

bool KLibRequeteSubdivision::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    RequeteSubdivisionRun(mConnexion, "DELETE FROM Subdivisions WHERE CodeID = ?", {codeId});
  } catch (SQLiteException& exception) {
    ok = false;
    mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return ok;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Lists and counts

void KLibRequeteSubdivision::GetSubdivisionsOfLieu(std::vector<int>& ids, int xrefLieu, int sort, bool ascending,
                                                   std::string& filtre) {
  ids.clear();
  filtre = StrTrim(filtre);
  if (mConnexion == nullptr) return;
  std::string sql =
      "SELECT s.CodeID, Count(e.CodeId) cpt FROM Subdivisions s LEFT JOIN Evenements e ON e.XrefSubdivision = "
      "s.CodeID WHERE s.XrefLieu = ? ";
  if (!filtre.empty()) sql += "AND s.TitreUCD LIKE ? ";
  sql += "GROUP BY s.CodeId ORDER BY ";
  switch (sort) {
    case 1:
      sql += "s.Latitude";
      break;
    case 2:
      sql += "s.Longitude";
      break;
    case 3:
      sql += "cpt";
      break;
    default:
      sql += "s.TitreUCD";
      break;
  }
  sql += ascending ? " ASC " : " DESC ";
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefLieu);
    if (!filtre.empty()) statement.BindString(2, "%" + StrToUCD(filtre, ucdStandard) + "%");
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteSubdivision::CountSubdivisionsOfLieu(int xrefLieu) {
  if (mConnexion == nullptr) return 0;
  try {
    return RequeteSubdivisionInt(mConnexion,
                                 "SELECT COUNT(DISTINCT CodeID) AS nbSubdiv FROM Subdivisions WHERE XrefLieu = ?",
                                 xrefLieu, 0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

int KLibRequeteSubdivision::GetSubdivisionPourTitre(const std::string& titre, int xrefLieu) {
  if (mConnexion == nullptr) return -1;
  int found = -1;
  try {
    KLibCachedStatement cached = mConnexion->GetStatement(
        "rqtISubdivisionPourTitre", "SELECT CodeID FROM Subdivisions WHERE XrefLieu = @xreflieu AND Titre = @titre");
    SQLiteStatement* statement = cached.GetStatement();
    statement->BindInt(1, xrefLieu);
    statement->BindString(2, titre);
    if (statement->FetchRow()) found = statement->GetColumnInt(0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return -1;
  }
  return found;
}

int KLibRequeteSubdivision::CountReferences(int codeId, int saufEvenement) {
  if (mConnexion == nullptr) return -1;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT COUNT(CodeId) AS nbRef FROM Evenements WHERE XrefSubdivision = ? AND CodeID <> ?");
    statement.BindInt(1, codeId);
    statement.BindInt(2, saufEvenement > 0 ? saufEvenement : 0);
    int count = 0;
    if (statement.FetchRow()) count = statement.GetColumnInt(0);
    statement.Finalize();
    return count;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return -1;
}

bool KLibRequeteSubdivision::DeleteIfUnused(int codeId) {
  const int references = CountReferences(codeId);
  if (references != 0) return false;  // used, or the count failed
  return Delete(codeId);
}

int KLibRequeteSubdivision::GetXrefLieu(int codeId) {
  if (mConnexion == nullptr) return -1;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT ifnull( XrefLieu, 0 ) FROM Subdivisions WHERE CodeId = ?");
    statement.BindInt(1, codeId);
    int xrefLieu = -1;
    if (statement.FetchRow()) xrefLieu = statement.GetColumnInt(0);
    statement.Finalize();
    return xrefLieu;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return -1;
}

bool KLibRequeteSubdivision::ReplaceSubdivision(KLibSubdivision& remplacee, KLibSubdivision& conservee) {
  if (mConnexion == nullptr) return false;
  if (remplacee.GetCodeId() == conservee.GetCodeId()) return true;  // nothing to move, nothing to delete
  try {
    RequeteSubdivisionRun(mConnexion, "UPDATE Evenements SET XrefSubdivision = ? WHERE XrefSubdivision = ?",
                          {conservee.GetCodeId(), remplacee.GetCodeId()});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return Delete(remplacee.GetCodeId());
}

void KLibRequeteSubdivision::GetOrphanSubdivisions(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM Subdivisions WHERE CodeID NOT IN (SELECT XrefSubdivision FROM Evenements WHERE "
        "XrefSubdivision IS NOT NULL)");
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteSubdivision::DeleteOrphanSubdivisions() {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.SqlStatement(
        "DELETE FROM Subdivisions WHERE CodeID NOT IN (SELECT XrefSubdivision FROM Evenements WHERE "
        "XrefSubdivision IS NOT NULL)");
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}
