#include "queries/KLibRequeteLienMedia.h"

#include <algorithm>

#include "model/KLibLienMedia.h"
#include "model/KLibMedia.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequeteRows.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Owners per statement of GetMediasOfOwners: one SELECT per owner joined by UNION stays far
// below SQLite's limits on compound terms (500) and on bound parameters.
constexpr size_t kLienMediaOwnersPerStatement = 200;

// The columns of a media-link table; the table and its owner column are the owner kind's.
KLibRecordColumns<KLibLienMedia> LienMediaColumns(const std::string& table, const std::string& ownerColumn) {
  using Columns = KLibRecordColumns<KLibLienMedia>;
  return Columns(table, {Columns::Integer("XrefMedia", &KLibLienMedia::GetXrefMedia, &KLibLienMedia::SetXrefMedia),
                         Columns::Flag("MediaPrincipal", &KLibLienMedia::GetMediaPrincipal,
                                       &KLibLienMedia::SetMediaPrincipal),
                         Columns::Integer("Ordre", &KLibLienMedia::GetOrdre, &KLibLienMedia::SetOrdre),
                         Columns::Reference(ownerColumn, &KLibLienMedia::GetXrefProprietaire,
                                            &KLibLienMedia::SetXrefProprietaire)});
}

}  // namespace

KLibRequeteLienMedia::KLibRequeteLienMedia(bool forwardException) : KLibRequeteMedia(forwardException) {}

KLibRequeteLienMedia::KLibRequeteLienMedia(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteMedia(connexion, forwardException) {}

KLibRequeteLienMedia::~KLibRequeteLienMedia() = default;

std::string KLibRequeteLienMedia::Table() const { return QuoteSQLIdentifier(GetTableName()); }

std::string KLibRequeteLienMedia::Owner() const { return QuoteSQLIdentifier(GetOwnerColumn()); }

// ---------------------------------------------------------------------------------------------
// One link

void KLibRequeteLienMedia::Load(KLibLienMedia& lien) {
  LoadRecord(LienMediaColumns(GetTableName(), GetOwnerColumn()), lien);
}

bool KLibRequeteLienMedia::Save(KLibLienMedia& lien) {
  return SaveRecord(LienMediaColumns(GetTableName(), GetOwnerColumn()), lien);
}

bool KLibRequeteLienMedia::Delete(int codeId) {
  // The owner, to pass the main mark on.
  const std::unique_ptr<KLibLienMedia> lien = NewLien();
  lien->SetCodeId(codeId);
  Load(*lien);
  const bool done = Guard([&] { Execute("DELETE FROM " + Table() + " WHERE CodeID = ?", codeId); });
  if (lien->GetXrefProprietaire() != 0) CheckMediaPrincipal(lien->GetXrefProprietaire());
  return done;
}

bool KLibRequeteLienMedia::DeleteLiensOfOwner(int xrefOwner) {
  return Guard([&] { Execute("DELETE FROM " + Table() + " WHERE " + Owner() + " = ?", xrefOwner); });
}

int KLibRequeteLienMedia::GetLien(int xrefMedia, int xrefOwner) {
  return Guard(0, [&] {
    return QueryInt("SELECT CodeID FROM " + Table() + " WHERE XrefMedia = ? AND " + Owner() + " = ?", xrefMedia,
                    xrefOwner);
  });
}

// ---------------------------------------------------------------------------------------------
// Lists

void KLibRequeteLienMedia::GetLiensOfMedia(std::vector<std::shared_ptr<KLibLienMedia>>& liens, int xrefMedia) {
  const std::vector<int> ids =
      Guard(std::vector<int>(), [&] { return QueryIds("SELECT CodeID FROM " + Table() + " WHERE XrefMedia = ?", xrefMedia); });
  for (int id : ids) {
    std::shared_ptr<KLibLienMedia> lien = NewLien();
    lien->Load(id);
    liens.push_back(lien);
  }
}

void KLibRequeteLienMedia::GetLiens(std::vector<int>& ids, int xrefOwner, bool includePrivate, bool byOrdre) {
  ids.clear();
  std::string sql = "SELECT lm.CodeID, (m.DateTri = 0.0) hasDate FROM " + Table() +
                    " lm INNER JOIN Medias m ON m.CodeID = lm.XrefMedia WHERE lm." + Owner() +
                    " = ? AND XrefMedia != 0 ";
  if (!includePrivate) sql += "AND m.Private = 0";
  sql += byOrdre ? " ORDER BY Ordre, hasDate, DateTri, FileNameUCD ASC" : " ORDER BY hasDate, DateTri, lm.DateCreation";
  Guard([&] { AppendIds(ids, sql, xrefOwner); });
}

void KLibRequeteLienMedia::GetMedias(std::vector<std::shared_ptr<KLibLienMedia>>& liens, int xrefOwner,
                                     bool includePrivate, bool byOrdre) {
  liens.clear();
  AppendMediasOfOwners(liens, std::vector<int>{xrefOwner}, includePrivate, byOrdre);
}

void KLibRequeteLienMedia::AppendMediasOfOwners(std::vector<std::shared_ptr<KLibLienMedia>>& liens,
                                                const std::vector<int>& owners, bool includePrivate, bool byOrdre) {
  for (int owner : owners) {
    std::vector<int> ids;
    GetLiens(ids, owner, includePrivate, byOrdre);
    for (int id : ids) {
      std::shared_ptr<KLibLienMedia> lien = NewLien();
      lien->Load(id);
      liens.push_back(lien);
    }
  }
}

void KLibRequeteLienMedia::GetMediasOfOwner(std::vector<int>& ids, int xrefOwner, bool privateOnly,
                                            EKLibTriMedias sortMode) {
  // A list that kept its previous content would be read as the media of owner 0.
  ids.clear();
  if (xrefOwner == 0) return;
  GetMediasOfOwners(ids, std::vector<int>{xrefOwner}, privateOnly, sortMode);
}

void KLibRequeteLienMedia::GetMediasOfOwners(std::vector<int>& ids, const std::vector<int>& owners, bool privateOnly,
                                             EKLibTriMedias sortMode) {
  ids.clear();
  if (owners.empty()) return;
  const char* ordering = sortMode == eTriMediasFichier ? " ORDER BY orderProprio, m.FileNameUCD, m.CodeID ASC"
                         : sortMode == eTriMediasDate
                             ? " ORDER BY orderProprio, hasDate, DateTri, lm.DateCreation ASC"
                             : " ORDER BY orderProprio, lm.Ordre, hasDate, m.DateTri, m.FileNameUCD ASC";
  // The owners are taken in slices; each slice is ordered by the owners' global positions, so
  // the slices follow one another in owner order. The text of a slice carries its positions:
  // it is run once, not kept.
  Guard([&] {
    for (size_t start = 0; start < owners.size(); start += kLienMediaOwnersPerStatement) {
      const size_t end = std::min(owners.size(), start + kLienMediaOwnersPerStatement);
      std::string sql;
      for (size_t i = start; i < end; ++i) {
        if (i != start) sql += " UNION ";
        sql += "SELECT m.CodeID as CodeID, m.DateTri, (m.DateTri = 0.0) as hasDate, " + std::to_string(i) +
               " as orderProprio, lm.Ordre, m.FileNameUCD, lm.DateCreation FROM Medias m INNER JOIN " + Table() +
               " lm ON m.CodeID = lm.XrefMedia WHERE lm." + Owner() + " = ?";
        if (privateOnly) sql += " AND m.Private = 1";
      }
      sql += ordering;
      KLibRequeteRows rows = Select(KLibUncachedSql{sql});
      for (size_t i = start; i < end; ++i) rows->BindInt(static_cast<int>(i - start) + 1, owners[i]);
      while (rows.Next()) ids.push_back(rows->GetColumnInt("CodeID"));
    }
  });
}

bool KLibRequeteLienMedia::HasLiens(int xrefOwner) {
  return Guard(false, [&] { return QueryInt("SELECT Count() FROM " + Table() + " WHERE " + Owner() + " = ?", xrefOwner) > 0; });
}

int KLibRequeteLienMedia::GetMaxOrdre(int xrefOwner) {
  return Guard(-1, [&] {
    return QueryInt("SELECT Max(Ordre) maxOrdre FROM " + Table() + " WHERE " + Owner() + " = ?", xrefOwner);
  });
}

int KLibRequeteLienMedia::GetNextOrdre(int xrefOwner) { return GetMaxOrdre(xrefOwner) + 1; }

// ---------------------------------------------------------------------------------------------
// Order and main media

bool KLibRequeteLienMedia::SetOrdre(int codeId, int ordre) {
  KLibRequeteColumnMap columns;
  columns["Ordre"] = KLib::KLibAnyObject(static_cast<int32_t>(ordre));
  // Update with an id of 0 or less would rewrite every row of the table.
  if (codeId <= 0) return false;
  return Update(GetTableName(), columns, codeId);
}

bool KLibRequeteLienMedia::SetOrdres(const std::vector<int>& ids) {
  bool done = true;
  for (size_t i = 0; i < ids.size(); ++i) done = SetOrdre(ids[i], static_cast<int>(i)) && done;
  return done;
}

bool KLibRequeteLienMedia::ResetOrdres(const std::vector<int>& ids) {
  bool done = true;
  for (int id : ids) done = SetOrdre(id, 0) && done;
  return done;
}

void KLibRequeteLienMedia::CheckMediaPrincipal(int xrefOwner) {
  Guard([&] {
    std::vector<std::pair<int, int>> candidates;  // media, link
    {
      KLibRequeteRows rows = Select(
          "SELECT m.CodeID idMedia, lm.CodeID idLien, lm.MediaPrincipal mediaPrincipal FROM Medias m INNER JOIN " +
              Table() + " lm ON m.CodeID = lm.XrefMedia WHERE lm." + Owner() +
              " = ? ORDER BY lm.MediaPrincipal DESC, lm.Ordre",
          xrefOwner);
      while (rows.Next()) {
        if (rows->GetColumnInt("mediaPrincipal") != 0) return;  // already marked
        candidates.emplace_back(rows->GetColumnInt("idMedia"), rows->GetColumnInt("idLien"));
      }
    }
    for (const auto& candidate : candidates) {
      KLibMedia media(mConnexion, candidate.first);
      if (!media.IsImage()) continue;
      Execute("UPDATE " + Table() + " SET MediaPrincipal = 1 WHERE CodeID = ?", candidate.second);
      return;
    }
  });
}

bool KLibRequeteLienMedia::SetMediaPrincipal(int xrefMedia, int xrefOwner) {
  return Guard([&] {
    Execute("UPDATE " + Table() + " SET MediaPrincipal = 0 WHERE " + Owner() + " = ?", xrefOwner);
    const int lien = GetLien(xrefMedia, xrefOwner);
    Execute("UPDATE " + Table() + " SET MediaPrincipal = 1 WHERE CodeID = ?", lien);
  });
}

int KLibRequeteLienMedia::GetMediaPrincipal(int xrefOwner) {
  return Guard(0, [&] {
    return QueryInt("SELECT XrefMedia FROM " + Table() + " WHERE " + Owner() +
                        " = ? ORDER BY MediaPrincipal DESC, Ordre LIMIT 1",
                    xrefOwner);
  });
}

int KLibRequeteLienMedia::GetMediaPrincipalStrict(int xrefOwner) {
  CheckMediaPrincipal(xrefOwner);
  return Guard(0, [&] {
    return QueryInt("SELECT XrefMedia FROM " + Table() + " WHERE " + Owner() + " = ? AND MediaPrincipal = 1 LIMIT 1",
                    xrefOwner);
  });
}

int KLibRequeteLienMedia::GetIndexMediaPrincipal(int xrefOwner) {
  std::vector<int> medias;
  GetMediasOfOwner(medias, xrefOwner, false, eTriMediasOrdre);
  if (medias.empty()) return -1;
  const int principal = GetMediaPrincipalStrict(xrefOwner);
  const auto found = std::find(medias.begin(), medias.end(), principal);
  return found == medias.end() ? 0 : static_cast<int>(found - medias.begin());
}
