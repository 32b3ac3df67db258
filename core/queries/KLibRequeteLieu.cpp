#include "queries/KLibRequeteLieu.h"

#include <algorithm>

#include "database/KLibSharedData.h"
#include "model/KLibReferencePlaces.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibLieu.h"
#include "session/KLibLog.h"
#include "session/KLibStringCase.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Every column of the place of a CodeID, with the local timestamps.
const std::string& RequeteLieuLoadSql() {
  static const std::string sql = "SELECT *, " + KLibRequete::LocalTimestampColumns() + " FROM Lieux WHERE CodeID = ?";
  return sql;
}

// The ten texts and the coordinates of a row of RequeteLieuLoadSql: what both loads read.
void RequeteLieuReadTexts(const SQLiteStatement& row, KLibLieu& lieu) {
  lieu.SetCodeLieu(row.GetColumnString("CodeLieu"));
  lieu.SetVille(row.GetColumnString("Ville"));
  lieu.SetDepartement(row.GetColumnString("Departement"));
  lieu.SetRegion(row.GetColumnString("Region"));
  lieu.SetPays(row.GetColumnString("Pays"));
  lieu.SetCodeLieuUCD(row.GetColumnString("CodeLieuUCD"));
  lieu.SetVilleUCD(row.GetColumnString("VilleUCD"));
  lieu.SetDepartementUCD(row.GetColumnString("DepartementUCD"));
  lieu.SetRegionUCD(row.GetColumnString("RegionUCD"));
  lieu.SetPaysUCD(row.GetColumnString("PaysUCD"));
  lieu.SetLatitude(row.GetColumnDouble("Latitude"));
  lieu.SetLongitude(row.GetColumnDouble("Longitude"));
}

}  // namespace

KLibRequeteLieu::KLibRequeteLieu(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLieu::KLibRequeteLieu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLieu::~KLibRequeteLieu() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteLieu::Load(KLibLieu& lieu) {
  Guard([&] {
    KLibRequeteRows rows = Select(RequeteLieuLoadSql(), lieu.GetCodeId());
    if (!rows.Next()) return;
    const SQLiteStatement& row = *rows;
    lieu.SetCodeId(row.GetColumnInt("CodeID"));
    lieu.SetDateCreation(row.GetColumnString("DateCreationLocal"));
    lieu.SetDateModification(row.GetColumnString("DateModificationLocal"));
    RequeteLieuReadTexts(row, lieu);
    lieu.SetXrefRattachement(row.GetColumnInt("XrefRattachementLieu"));
    lieu.SetUpperCaseByUser(row.GetColumnBool("UppercaseByUser"));
    lieu.SetXrefNote(row.GetColumnInt("XrefNote"));
  });
}

void KLibRequeteLieu::LoadLieu(KLibLieu& lieu) {
  Guard([&] {
    KLibRequeteRows rows = Select(RequeteLieuLoadSql(), lieu.GetCodeId());
    if (!rows.Next()) return;
    const SQLiteStatement& row = *rows;
    lieu.SetCodeId(row.GetColumnInt("CodeID"));
    RequeteLieuReadTexts(row, lieu);
    lieu.SetDateModification(row.GetColumnString("DateModificationLocal"));
  });
}

bool KLibRequeteLieu::Save(KLibLieu& lieu) {
  return Guard(false, [&] {
    if (lieu.GetVille().empty()) {
      lieu.SetVille("?");
      lieu.SetVilleUCD("?");
    }
    KLibRequeteColumnMap columns;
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
    // Reals in the column map's form (six decimals).
    columns["Latitude"] = lieu.GetLatitude();
    columns["Longitude"] = lieu.GetLongitude();
    columns["UppercaseByUser"] = KLib::KLibAnyObject(lieu.GetUpperCaseByUser());
    columns["XrefRattachementLieu"] = NullIfZero(lieu.GetXrefRattachement());
    columns["XrefNote"] = NullIfZero(lieu.GetXrefNote());
    int codeId = lieu.GetCodeId();
    // A place loaded by LoadLieu did not read these columns: an update leaves their stored
    // values. Only such a place asks whether its row exists; any other save goes straight to
    // the insert-or-update.
    const bool keepsStored = lieu.KeepsStoredRattachement() || lieu.KeepsStoredUppercase() ||
                             lieu.KeepsStoredNote() || lieu.KeepsStoredDateCreation();
    if (codeId != 0 && keepsStored && LieuExists(codeId)) {
      if (lieu.KeepsStoredRattachement()) columns.erase("XrefRattachementLieu");
      if (lieu.KeepsStoredUppercase()) columns.erase("UppercaseByUser");
      if (lieu.KeepsStoredNote()) columns.erase("XrefNote");
      if (lieu.KeepsStoredDateCreation()) columns.erase("DateCreation");
    }
    if (!SaveRow("Lieux", columns, codeId)) return false;
    lieu.SetCodeId(codeId);
    return true;
  });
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
  return Guard(0, [&] {
    const std::string texts[5] = {StrToUpperUTF8(lieu.GetVille()), StrToUpperUTF8(lieu.GetCodeLieu()),
                                  StrToUpperUTF8(lieu.GetDepartement()), StrToUpperUTF8(lieu.GetRegion()),
                                  StrToUpperUTF8(lieu.GetPays())};
    KLibRequeteRows rows = Select(
        "SELECT CodeID, Ville, CodeLieu, Departement, Region, Pays FROM Lieux WHERE VilleUCD = ? AND CodeLieuUCD = "
        "? AND DepartementUCD = ? AND RegionUCD = ? AND PaysUCD = ?",
        lieu.GetVilleUCD(), lieu.GetCodeLieuUCD(), lieu.GetDepartementUCD(), lieu.GetRegionUCD(), lieu.GetPaysUCD());
    while (rows.Next()) {
      bool same = true;
      for (int i = 0; i < 5 && same; ++i) same = StrToUpperUTF8(rows->GetColumnString(i + 1)) == texts[i];
      if (same) return rows->GetColumnInt(0);
    }
    return 0;
  });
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
  return Guard(false, [&] { return Select("SELECT CodeId FROM Evenements WHERE XrefLieu = ? LIMIT 1", codeId).Next(); });
}

int KLibRequeteLieu::CountEvenements(int codeId) {
  return Guard(-1, [&] { return QueryInt("SELECT Count() FROM Evenements WHERE XrefLieu = ?", codeId); });
}

void KLibRequeteLieu::GetLieuxNonUtilises(std::vector<int>& ids) {
  ids.clear();
  Guard([&] {
    AppendIds(ids,
              "SELECT Lieux.CodeID FROM Lieux LEFT JOIN Evenements ON Lieux.CodeID = Evenements.XrefLieu WHERE "
              "Evenements.XrefLieu ISNULL");
  });
}

void KLibRequeteLieu::DeleteLieuxNonUtilises() {
  std::vector<int> ids;
  GetLieuxNonUtilises(ids);
  // An unused place left behind is harmless; the error policy showed why.
  for (int codeId : ids) static_cast<void>(DeleteLieu(codeId));
}

bool KLibRequeteLieu::DeleteLieu(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when a statement fails.
    Connection()->SetLastUpdateTimeToNow();
    int members = 0;
    int head = 0;
    {
      KLibRequeteRows rows = Select(
          "SELECT COUNT(), XrefRattachementLieu FROM Lieux WHERE XrefRattachementLieu IN (SELECT "
          "XrefRattachementLieu from Lieux WHERE CodeID = ?)",
          codeId);
      if (rows.Next()) {
        members = rows->GetColumnInt("COUNT()");
        head = rows->GetColumnInt("XrefRattachementLieu");
      }
    }
    if (head > 0 && (head == codeId || members == 2))
      Execute("UPDATE Lieux SET XrefRattachementLieu = NULL WHERE XrefRattachementLieu = ?", head);
    if (codeId > 0) {
      // Nothing may keep pointing to the deleted place: its events lose it (the trigger on
      // events then drops their subdivision of this place) and its subdivisions go.
      Execute("UPDATE Evenements SET XrefLieu = NULL WHERE XrefLieu = ?", codeId);
      Execute("DELETE FROM Subdivisions WHERE XrefLieu = ?", codeId);
    }
    Execute("DELETE FROM Lieux WHERE CodeID = ?", codeId);
  });
}

int KLibRequeteLieu::GetLieuUtilise(const std::vector<int>& ids) {
  if (ids.empty()) return 0;
  return Guard(0, [&] {
    return QueryInt(std::string("SELECT l.CodeId idLieu FROM Evenements e INNER JOIN Lieux l ON l.CodeID = "
                                "e.XrefLieu WHERE e.XrefLieu ") +
                        kSqlInIdList + " ORDER BY l.VilleUCD ",
                    KLibIdList{ids});
  });
}

int KLibRequeteLieu::RemoveLieux(const std::vector<int>& ids) {
  const int used = GetLieuUtilise(ids);
  if (used > 0) return used;
  // A failure is logged, never rethrown. A query object that rethrows stops at the first failing
  // deletion, and nothing of the removal remains.
  GuardTransactionLogOnly([&] {
    // Each failure is logged; the count below tells what was removed.
    for (int codeId : ids) static_cast<void>(DeleteLieu(codeId));
  });
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Completion of the place fields

void KLibRequeteLieu::GetValeursOfLieux(std::vector<std::string>& out, const std::string& typed, const char* column,
                                        const char* ucdColumn, int layout) {
  out.clear();
  std::string lower = StrToUCD(typed, ucdLieu);
  if (lower.empty()) return;
  std::string upper = lower;
  while (!upper.empty() && static_cast<unsigned char>(upper.back()) == 0xFF) upper.pop_back();
  if (upper.empty()) return;
  upper.back() = static_cast<char>(static_cast<unsigned char>(upper.back()) + 1);
  // Statement failures reach the caller: the read runs under a query that forwards them.
  KLibRequeteLieu forwarding(mConnexion, true);
  forwarding.Guard([&] {
    KLibRequeteRows rows = forwarding.Select(std::string("SELECT DISTINCT ") + column + " FROM Lieux WHERE (" +
                                                 ucdColumn + " >= ? AND " + ucdColumn + " < ?)",
                                             lower, upper);
    while (rows.Next()) {
      KLibLieu scratch(mConnexion, 0);
      const std::string value = rows->GetColumnString(0);
      if (layout == 7)
        scratch.SetDepartement(value);
      else if (layout == 8)
        scratch.SetRegion(value);
      else
        scratch.SetPays(value);
      const std::string shown = scratch.StrLieu(layout, 0);
      if (std::find(out.begin(), out.end(), shown) == out.end()) out.push_back(shown);
    }
  });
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
  KLibReferencePlaces::FindDepartements(mConnexion, out, typed);
  std::vector<std::string> fileValues;
  GetDepartementsOfLieux(fileValues, typed);
  RequeteLieuMergeCompletion(out, fileValues);
}

void KLibRequeteLieu::GetCompletionRegions(std::vector<std::string>& out, const std::string& typed) {
  KLibReferencePlaces::FindRegions(mConnexion, out, typed);
  std::vector<std::string> fileValues;
  GetRegionsOfLieux(fileValues, typed);
  RequeteLieuMergeCompletion(out, fileValues);
}

void KLibRequeteLieu::GetCompletionPays(std::vector<std::string>& out, const std::string& typed) {
  KLibReferencePlaces::FindPays(mConnexion, out, typed);
  std::vector<std::string> fileValues;
  GetPaysOfLieux(fileValues, typed);
  RequeteLieuMergeCompletion(out, fileValues);
}

// ---------------------------------------------------------------------------------------------
// Variant groups

void KLibRequeteLieu::GetVariantesPrincipales(std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Lieux WHERE XrefRattachementLieu = CodeID"); });
}

void KLibRequeteLieu::GetNonVariantesPrincipales(std::vector<int>& ids) {
  ids.clear();
  Guard([&] {
    AppendIds(ids, "SELECT CodeID FROM Lieux WHERE XrefRattachementLieu <> CodeID OR XrefRattachementLieu IS NULL");
  });
}

void KLibRequeteLieu::GetVariantes(std::vector<int>& ids, int xrefPrincipal, bool excludeHead) {
  ids.clear();
  std::string sql = "SELECT CodeID FROM Lieux WHERE (XrefRattachementLieu = ?1 AND XrefRattachementLieu NOT NULL) ";
  if (excludeHead) sql += "AND CodeID != ?1 ";
  sql += "ORDER BY VilleUCD";
  Guard([&] { AppendIds(ids, sql, xrefPrincipal); });
}

bool KLibRequeteLieu::AddVariante(int codeId, int xrefPrincipal) {
  const int head = xrefPrincipal == 0 ? codeId : xrefPrincipal;
  return Guard([&] { Execute("UPDATE Lieux SET XrefRattachementLieu = ? WHERE CodeID = ?", head, codeId); });
}

bool KLibRequeteLieu::RemoveVariante(int codeId, int xrefPrincipal) {
  std::vector<int> group;
  GetVariantes(group, xrefPrincipal, false);
  if (group.size() <= 2) return RemoveGroupVariantes(xrefPrincipal);
  if (!Guard([&] { Execute("UPDATE Lieux SET XrefRattachementLieu = NULL WHERE CodeID = ?", codeId); })) return false;
  if (codeId != xrefPrincipal) return true;
  // The head left: the first remaining member (by upper-case town) heads the others, so that
  // no member points to a place outside the group.
  group.erase(std::remove(group.begin(), group.end(), codeId), group.end());
  return SelectVariantePrincipale(xrefPrincipal, group.front());
}

bool KLibRequeteLieu::RemoveGroupVariantes(int xrefPrincipal) {
  return Guard([&] {
    Execute("UPDATE Lieux Set XrefRattachementLieu = NULL WHERE XrefRattachementLieu = ?", xrefPrincipal);
  });
}

bool KLibRequeteLieu::RemoveAllVariantes() {
  return Guard([&] { Execute("UPDATE Lieux SET XrefRattachementLieu = NULL"); });
}

bool KLibRequeteLieu::SelectVariantePrincipale(int xrefAncienPrincipal, int xrefNouveauPrincipal) {
  return Guard([&] {
    Execute(
        "UPDATE Lieux SET XrefRattachementLieu = ?, DateModification = datetime('now') WHERE "
        "XrefRattachementLieu = ?",
        xrefNouveauPrincipal, xrefAncienPrincipal);
  });
}

int KLibRequeteLieu::GetLieuPrincipal(const std::vector<int>& ids) {
  if (ids.empty()) return 0;
  return Guard(0, [&] {
    return QueryInt(std::string("SELECT CodeID FROM Lieux WHERE CodeID = XrefRattachementLieu AND CodeID ") +
                        kSqlInIdList + " ORDER BY VilleUCD ",
                    KLibIdList{ids});
  });
}
