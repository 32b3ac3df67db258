#include "queries/KLibRequeteLieu.h"

#include <algorithm>

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibSharedData.h"
#include "model/KLibLieu.h"
#include "session/KLibLog.h"
#include "session/KLibStringCase.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char kRequeteLieuLoadSql[] =
    "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
    "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM Lieux WHERE CodeID = ?";

// Runs sql with its integer parameters and appends column 0 of each row.
void RequeteLieuIds(KLibDatabaseFiler* connexion, const std::string& sql, const std::vector<int>& params,
                    std::vector<int>& out) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  for (size_t i = 0; i < params.size(); ++i) statement.BindInt(static_cast<int>(i) + 1, params[i]);
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

// Runs a statement that returns no row, with its integer parameters.
void RequeteLieuRun(KLibDatabaseFiler* connexion, const std::string& sql, const std::vector<int>& params) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  for (size_t i = 0; i < params.size(); ++i) statement.BindInt(static_cast<int>(i) + 1, params[i]);
  statement.ExecuteAndFinalize();
}

// "(?,?,?)" for n ids (n > 0).
std::string RequeteLieuPlaceholders(size_t count) {
  std::string list = "(";
  for (size_t i = 0; i < count; ++i) list += i == 0 ? "?" : ",?";
  return list + ")";
}

KLib::KLibAnyObject RequeteLieuRef(int value) {
  return value == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(value));
}

KLib::KLibAnyObject RequeteLieuReal(double value) {
  KLib::KLibAnyObject real;
  real = value;
  return real;
}

}  // namespace

KLibRequeteLieu::KLibRequeteLieu(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLieu::KLibRequeteLieu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLieu::~KLibRequeteLieu() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteLieu::Load(KLibLieu& lieu) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(kRequeteLieuLoadSql);
    statement.BindInt(1, lieu.GetCodeId());
    if (statement.FetchRow()) {
      lieu.SetCodeId(statement.GetColumnInt("CodeID"));
      lieu.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      lieu.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      lieu.SetCodeLieu(statement.GetColumnString("CodeLieu"));
      lieu.SetVille(statement.GetColumnString("Ville"));
      lieu.SetDepartement(statement.GetColumnString("Departement"));
      lieu.SetRegion(statement.GetColumnString("Region"));
      lieu.SetPays(statement.GetColumnString("Pays"));
      lieu.SetCodeLieuUCD(statement.GetColumnString("CodeLieuUCD"));
      lieu.SetVilleUCD(statement.GetColumnString("VilleUCD"));
      lieu.SetDepartementUCD(statement.GetColumnString("DepartementUCD"));
      lieu.SetRegionUCD(statement.GetColumnString("RegionUCD"));
      lieu.SetPaysUCD(statement.GetColumnString("PaysUCD"));
      lieu.SetXrefRattachement(statement.GetColumnInt("XrefRattachementLieu"));
      lieu.SetUpperCaseByUser(statement.GetColumnBool("UppercaseByUser"));
      lieu.SetXrefNote(statement.GetColumnInt("XrefNote"));
      lieu.SetLatitude(statement.GetColumnDouble("Latitude"));
      lieu.SetLongitude(statement.GetColumnDouble("Longitude"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLieu::LoadLieu(KLibLieu& lieu) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(kRequeteLieuLoadSql);
    statement.BindInt(1, lieu.GetCodeId());
    if (statement.FetchRow()) {
      lieu.SetCodeId(statement.GetColumnInt("CodeID"));
      lieu.SetCodeLieu(statement.GetColumnString("CodeLieu"));
      lieu.SetVille(statement.GetColumnString("Ville"));
      lieu.SetDepartement(statement.GetColumnString("Departement"));
      lieu.SetRegion(statement.GetColumnString("Region"));
      lieu.SetPays(statement.GetColumnString("Pays"));
      lieu.SetCodeLieuUCD(statement.GetColumnString("CodeLieuUCD"));
      lieu.SetVilleUCD(statement.GetColumnString("VilleUCD"));
      lieu.SetDepartementUCD(statement.GetColumnString("DepartementUCD"));
      lieu.SetRegionUCD(statement.GetColumnString("RegionUCD"));
      lieu.SetPaysUCD(statement.GetColumnString("PaysUCD"));
      lieu.SetLatitude(statement.GetColumnDouble("Latitude"));
      lieu.SetLongitude(statement.GetColumnDouble("Longitude"));
      lieu.SetDateModification(statement.GetColumnString("DateModificationLocal"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLieu::Save(KLibLieu& lieu) {
  if (mConnexion == nullptr) return false;
  if (lieu.GetVille().empty()) {
    lieu.SetVille("?");
    lieu.SetVilleUCD("?");
  }
  const int codeId = lieu.GetCodeId();
  const bool update = codeId != 0 && Exists("Lieux", codeId);
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&lieu, columns);
  columns["CodeLieu"] = KLib::KLibAnyObject(lieu.GetCodeLieu());
  columns["Ville"] = KLib::KLibAnyObject(lieu.GetVille());
  columns["Departement"] = KLib::KLibAnyObject(lieu.GetDepartement());
  columns["Region"] = KLib::KLibAnyObject(lieu.GetRegion());
  columns["Pays"] = KLib::KLibAnyObject(lieu.GetPays());
  columns["CodeLieuUCD"] = KLib::KLibAnyObject(lieu.GetCodeLieuUCD());
  columns["VilleUCD"] = KLib::KLibAnyObject(lieu.GetVilleUCD());
  columns["DepartementUCD"] = KLib::KLibAnyObject(lieu.GetDepartementUCD());
  columns["RegionUCD"] = KLib::KLibAnyObject(lieu.GetRegionUCD());
  columns["PaysUCD"] = KLib::KLibAnyObject(lieu.GetPaysUCD());
  columns["Latitude"] = RequeteLieuReal(lieu.GetLatitude());
  columns["Longitude"] = RequeteLieuReal(lieu.GetLongitude());
  columns["UppercaseByUser"] = KLib::KLibAnyObject(lieu.GetUpperCaseByUser());
  columns["XrefRattachementLieu"] = RequeteLieuRef(lieu.GetXrefRattachement());
  columns["XrefNote"] = RequeteLieuRef(lieu.GetXrefNote());
  if (update) {
    // A place loaded by LoadLieu did not read these columns: its stored values stay.
    if (lieu.KeepsStoredRattachement()) columns.erase("XrefRattachementLieu");
    if (lieu.KeepsStoredUppercase()) columns.erase("UppercaseByUser");
    if (lieu.KeepsStoredNote()) columns.erase("XrefNote");
    if (lieu.KeepsStoredDateCreation()) columns.erase("DateCreation");
    return Update("Lieux", columns, codeId);
  }
  if (!Insert("Lieux", columns)) return false;
  lieu.SetCodeId(GetLastInsertId());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Lookup and creation

int KLibRequeteLieu::FindLieu(KLibLieu& lieu) {
  if (lieu.GetVille().empty()) lieu.SetVille("?");
  lieu.SetVilleUCD(StrToUCD(lieu.GetVille(), ucdLieu));
  lieu.SetCodeLieuUCD(StrToUCD(lieu.GetCodeLieu(), ucdLieu));
  lieu.SetDepartementUCD(StrToUCD(lieu.GetDepartement(), ucdLieu));
  lieu.SetRegionUCD(StrToUCD(lieu.GetRegion(), ucdLieu));
  lieu.SetPaysUCD(StrToUCD(lieu.GetPays(), ucdLieu));
  if (mConnexion == nullptr) return 0;
  const std::string texts[5] = {StrToUpperUTF8(lieu.GetVille()), StrToUpperUTF8(lieu.GetCodeLieu()),
                                StrToUpperUTF8(lieu.GetDepartement()), StrToUpperUTF8(lieu.GetRegion()),
                                StrToUpperUTF8(lieu.GetPays())};
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID, Ville, CodeLieu, Departement, Region, Pays FROM Lieux WHERE VilleUCD = ? AND CodeLieuUCD = "
        "? AND DepartementUCD = ? AND RegionUCD = ? AND PaysUCD = ?");
    statement.BindString(1, lieu.GetVilleUCD());
    statement.BindString(2, lieu.GetCodeLieuUCD());
    statement.BindString(3, lieu.GetDepartementUCD());
    statement.BindString(4, lieu.GetRegionUCD());
    statement.BindString(5, lieu.GetPaysUCD());
    while (statement.FetchRow()) {
      bool same = true;
      for (int i = 0; i < 5 && same; ++i) same = StrToUpperUTF8(statement.GetColumnString(i + 1)) == texts[i];
      if (same) {
        const int found = statement.GetColumnInt(0);
        statement.Finalize();
        return found;
      }
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

int KLibRequeteLieu::FindOrCreateLieu(KLibLieu& lieu) {
  const int found = FindLieu(lieu);
  if (found != 0) return found;
  if (!lieu.Save()) return 0;
  return lieu.GetCodeId();
}

int KLibRequeteLieu::CreateLieu() {
  KLibLieu lieu(mConnexion, 0);
  if (!lieu.Save()) return 0;
  return lieu.GetCodeId();
}

// ---------------------------------------------------------------------------------------------
// Use

bool KLibRequeteLieu::IsLieuUtilise(int codeId) {
  if (mConnexion == nullptr) return false;
  std::vector<int> ids;
  try {
    RequeteLieuIds(mConnexion, "SELECT CodeId FROM Evenements WHERE XrefLieu = ? LIMIT 1", {codeId}, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return !ids.empty();
}

int KLibRequeteLieu::CountEvenements(int codeId) {
  if (mConnexion == nullptr) return -1;
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT Count() FROM Evenements WHERE XrefLieu = ?");
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) count = statement.GetColumnInt("Count()");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return -1;
  }
  return count;
}

void KLibRequeteLieu::GetLieuxNonUtilises(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLieuIds(mConnexion,
                   "SELECT Lieux.CodeID FROM Lieux LEFT JOIN Evenements ON Lieux.CodeID = Evenements.XrefLieu WHERE "
                   "Evenements.XrefLieu ISNULL",
                   {}, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLieu::DeleteLieuxNonUtilises() {
  std::vector<int> ids;
  GetLieuxNonUtilises(ids);
  for (int codeId : ids) DeleteLieu(codeId);
}

bool KLibRequeteLieu::DeleteLieu(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    int members = 0;
    int head = 0;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT COUNT(), XrefRattachementLieu FROM Lieux WHERE XrefRattachementLieu IN (SELECT "
          "XrefRattachementLieu from Lieux WHERE CodeID = ?)");
      statement.BindInt(1, codeId);
      if (statement.FetchRow()) {
        members = statement.GetColumnInt("COUNT()");
        head = statement.GetColumnInt("XrefRattachementLieu");
      }
      statement.Finalize();
    }
    if (head > 0 && (head == codeId || members == 2))
      RequeteLieuRun(mConnexion, "UPDATE Lieux SET XrefRattachementLieu = NULL WHERE XrefRattachementLieu = ?",
                     {head});
    if (codeId > 0) {
      // Nothing may keep pointing to the deleted place: its events lose it (the trigger on
      // events then drops their subdivision of this place) and its subdivisions go.
      RequeteLieuRun(mConnexion, "UPDATE Evenements SET XrefLieu = NULL WHERE XrefLieu = ?", {codeId});
      RequeteLieuRun(mConnexion, "DELETE FROM Subdivisions WHERE XrefLieu = ?", {codeId});
    }
    RequeteLieuRun(mConnexion, "DELETE FROM Lieux WHERE CodeID = ?", {codeId});
  } catch (SQLiteException& exception) {
    ok = false;
    mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return ok;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return ok;
}

int KLibRequeteLieu::GetLieuUtilise(const std::vector<int>& ids) {
  if (mConnexion == nullptr || ids.empty()) return 0;
  std::vector<int> found;
  try {
    RequeteLieuIds(mConnexion,
                   "SELECT l.CodeId idLieu FROM Evenements e INNER JOIN Lieux l ON l.CodeID = e.XrefLieu WHERE "
                   "e.XrefLieu IN " + RequeteLieuPlaceholders(ids.size()) + " ORDER BY l.VilleUCD ",
                   ids, found);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return found.empty() ? 0 : found.front();
}

int KLibRequeteLieu::RemoveLieux(const std::vector<int>& ids) {
  const int used = GetLieuUtilise(ids);
  if (used > 0) return used;
  if (mConnexion == nullptr) return 0;
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    for (int codeId : ids) DeleteLieu(codeId);
    transaction.CommitTransaction();
    mConnexion->SetLastUpdateTimeToNow();
  } catch (SQLiteException& exception) {
    // A query object that rethrows stops at the first failing deletion: nothing of the removal
    // remains.
    transaction.RollbackTransactionIfOpen();
    exception.Show("KompexSQLiteException");
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Completion of the place fields

void KLibRequeteLieu::GetValeursOfLieux(std::vector<std::string>& out, const std::string& typed, const char* column,
                                        const char* ucdColumn, int layout) {
  out.clear();
  std::string lower = StrToUCD(typed, ucdLieu);
  if (lower.empty() || mConnexion == nullptr) return;
  std::string upper = lower;
  while (!upper.empty() && static_cast<unsigned char>(upper.back()) == 0xFF) upper.pop_back();
  if (upper.empty()) return;
  upper.back() = static_cast<char>(static_cast<unsigned char>(upper.back()) + 1);
  SQLiteStatement statement(mConnexion);
  statement.Sql(std::string("SELECT DISTINCT ") + column + " FROM Lieux WHERE (" + ucdColumn + " >= ? AND " +
                ucdColumn + " < ?)");
  statement.BindString(1, lower);
  statement.BindString(2, upper);
  while (statement.FetchRow()) {
    KLibLieu scratch(mConnexion, 0);
    const std::string value = statement.GetColumnString(0);
    if (layout == 7)
      scratch.SetDepartement(value);
    else if (layout == 8)
      scratch.SetRegion(value);
    else
      scratch.SetPays(value);
    const std::string shown = scratch.StrLieu(layout, 0);
    if (std::find(out.begin(), out.end(), shown) == out.end()) out.push_back(shown);
  }
  statement.Finalize();
}

void KLibRequeteLieu::GetDepartementsOfLieux(std::vector<std::string>& out, const std::string& typed) {
  GetValeursOfLieux(out, typed, "Departement", "DepartementUCD", 7);
}

void KLibRequeteLieu::GetRegionsOfLieux(std::vector<std::string>& out, const std::string& typed) {
  GetValeursOfLieux(out, typed, "Region", "RegionUCD", 8);
}

void KLibRequeteLieu::GetPaysOfLieux(std::vector<std::string>& out, const std::string& typed) {
  GetValeursOfLieux(out, typed, "Pays", "PaysUCD", 9);
}

namespace {

// The reference list, completed with the file's values it does not hold, sorted.
void RequeteLieuMergeCompletion(std::vector<std::string>& out, const std::vector<std::string>& fileValues) {
  for (const std::string& value : fileValues)
    if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
  std::sort(out.begin(), out.end());
}

}  // namespace

void KLibRequeteLieu::GetCompletionDepartements(std::vector<std::string>& out, const std::string& typed) {
  KLibSharedData::FindDepartements(mConnexion, out, typed);
  std::vector<std::string> fileValues;
  GetDepartementsOfLieux(fileValues, typed);
  RequeteLieuMergeCompletion(out, fileValues);
}

void KLibRequeteLieu::GetCompletionRegions(std::vector<std::string>& out, const std::string& typed) {
  KLibSharedData::FindRegions(mConnexion, out, typed);
  std::vector<std::string> fileValues;
  GetRegionsOfLieux(fileValues, typed);
  RequeteLieuMergeCompletion(out, fileValues);
}

void KLibRequeteLieu::GetCompletionPays(std::vector<std::string>& out, const std::string& typed) {
  KLibSharedData::FindPays(mConnexion, out, typed);
  std::vector<std::string> fileValues;
  GetPaysOfLieux(fileValues, typed);
  RequeteLieuMergeCompletion(out, fileValues);
}

// ---------------------------------------------------------------------------------------------
// Variant groups

void KLibRequeteLieu::GetVariantesPrincipales(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLieuIds(mConnexion, "SELECT CodeID FROM Lieux WHERE XrefRattachementLieu = CodeID", {}, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLieu::GetNonVariantesPrincipales(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLieuIds(mConnexion,
                   "SELECT CodeID FROM Lieux WHERE XrefRattachementLieu <> CodeID OR XrefRattachementLieu IS NULL", {},
                   ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLieu::GetVariantes(std::vector<int>& ids, int xrefPrincipal, bool excludeHead) {
  ids.clear();
  if (mConnexion == nullptr) return;
  std::string sql = "SELECT CodeID FROM Lieux WHERE (XrefRattachementLieu = ?1 AND XrefRattachementLieu NOT NULL) ";
  if (excludeHead) sql += "AND CodeID != ?1 ";
  sql += "ORDER BY VilleUCD";
  try {
    RequeteLieuIds(mConnexion, sql, {xrefPrincipal}, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLieu::AddVariante(int codeId, int xrefPrincipal) {
  if (mConnexion == nullptr) return false;
  const int head = xrefPrincipal == 0 ? codeId : xrefPrincipal;
  try {
    RequeteLieuRun(mConnexion, "UPDATE Lieux SET XrefRattachementLieu = ? WHERE CodeID = ?", {head, codeId});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteLieu::RemoveVariante(int codeId, int xrefPrincipal) {
  std::vector<int> group;
  GetVariantes(group, xrefPrincipal, false);
  if (group.size() <= 2) return RemoveGroupVariantes(xrefPrincipal);
  if (mConnexion == nullptr) return false;
  try {
    RequeteLieuRun(mConnexion, "UPDATE Lieux SET XrefRattachementLieu = NULL WHERE CodeID = ?", {codeId});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  if (codeId != xrefPrincipal) return true;
  // The head left: the first remaining member (by upper-case town) heads the others, so that
  // no member points to a place outside the group.
  group.erase(std::remove(group.begin(), group.end(), codeId), group.end());
  return SelectVariantePrincipale(xrefPrincipal, group.front());
}

bool KLibRequeteLieu::RemoveGroupVariantes(int xrefPrincipal) {
  if (mConnexion == nullptr) return false;
  try {
    RequeteLieuRun(mConnexion, "UPDATE Lieux Set XrefRattachementLieu = NULL WHERE XrefRattachementLieu = ?",
                   {xrefPrincipal});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteLieu::RemoveAllVariantes() {
  if (mConnexion == nullptr) return false;
  try {
    RequeteLieuRun(mConnexion, "UPDATE Lieux SET XrefRattachementLieu = NULL", {});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteLieu::SelectVariantePrincipale(int xrefAncienPrincipal, int xrefNouveauPrincipal) {
  if (mConnexion == nullptr) return false;
  try {
    RequeteLieuRun(mConnexion,
                   "UPDATE Lieux SET XrefRattachementLieu = ?, DateModification = datetime('now') WHERE "
                   "XrefRattachementLieu = ?",
                   {xrefNouveauPrincipal, xrefAncienPrincipal});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

int KLibRequeteLieu::GetLieuPrincipal(const std::vector<int>& ids) {
  if (mConnexion == nullptr || ids.empty()) return 0;
  std::vector<int> found;
  try {
    RequeteLieuIds(mConnexion,
                   "SELECT CodeID FROM Lieux WHERE CodeID = XrefRattachementLieu AND CodeID IN " +
                       RequeteLieuPlaceholders(ids.size()) + " ORDER BY VilleUCD ",
                   ids, found);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return found.empty() ? 0 : found.front();
}
