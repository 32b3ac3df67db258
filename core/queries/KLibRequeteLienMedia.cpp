#include "queries/KLibRequeteLienMedia.h"

#include <algorithm>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibLienMedia.h"
#include "model/KLibMedia.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Owners per statement of GetMediasOfOwners: one SELECT per owner joined by UNION stays far
// below SQLite's limits on compound terms (500) and on bound parameters.
constexpr size_t kLienMediaOwnersPerStatement = 200;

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
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM " +
        Table() + " WHERE CodeID = ?");
    statement.BindInt(1, lien.GetCodeId());
    if (statement.FetchRow()) {
      lien.SetCodeId(statement.GetColumnInt("CodeID"));
      lien.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      lien.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      lien.SetXrefMedia(statement.GetColumnInt("XrefMedia"));
      lien.SetMediaPrincipal(statement.GetColumnInt("MediaPrincipal") != 0);
      lien.SetOrdre(statement.GetColumnInt("Ordre"));
      lien.SetXrefProprietaire(statement.GetColumnInt(GetOwnerColumn()));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLienMedia::Save(KLibLienMedia& lien) {
  if (mConnexion == nullptr) return false;
  const std::string table = GetTableName();
  const int codeId = lien.GetCodeId();
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&lien, columns);
  columns["XrefMedia"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetXrefMedia()));
  columns["MediaPrincipal"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetMediaPrincipal() ? 1 : 0));
  columns["Ordre"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetOrdre()));
  const int owner = lien.GetXrefProprietaire();
  columns[GetOwnerColumn()] = owner == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(owner));
  if (codeId != 0 && Exists(table, codeId)) return Update(table, columns, codeId);
  if (!Insert(table, columns)) return false;
  lien.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteLienMedia::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  bool done = true;
  // The owner, to pass the main mark on.
  std::unique_ptr<KLibLienMedia> lien(NewLien());
  lien->SetCodeId(codeId);
  Load(*lien);
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM " + Table() + " WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    done = false;
    HandleException(exception);
  }
  if (lien->GetXrefProprietaire() != 0) CheckMediaPrincipal(lien->GetXrefProprietaire());
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

bool KLibRequeteLienMedia::DeleteLiensOfOwner(int xrefOwner) {
  if (mConnexion == nullptr) return false;
  bool done = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM " + Table() + " WHERE " + Owner() + " = ?");
    statement.BindInt(1, xrefOwner);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    done = false;
    HandleException(exception);
  }
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

int KLibRequeteLienMedia::GetLien(int xrefMedia, int xrefOwner) {
  if (mConnexion == nullptr) return 0;
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM " + Table() + " WHERE XrefMedia = ? AND " + Owner() + " = ?");
    statement.BindInt(1, xrefMedia);
    statement.BindInt(2, xrefOwner);
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return found;
}

// ---------------------------------------------------------------------------------------------
// Lists

void KLibRequeteLienMedia::GetLiensOfMedia(std::vector<std::shared_ptr<KLibLienMedia>>& liens, int xrefMedia) {
  if (mConnexion == nullptr) return;
  std::vector<int> ids;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM " + Table() + " WHERE XrefMedia = ?");
    statement.BindInt(1, xrefMedia);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }
  for (int id : ids) {
    std::shared_ptr<KLibLienMedia> lien(NewLien());
    lien->Load(id);
    liens.push_back(lien);
  }
}

void KLibRequeteLienMedia::GetLiens(std::vector<int>& ids, int xrefOwner, bool includePrivate, bool byOrdre) {
  ids.clear();
  if (mConnexion == nullptr) return;
  std::string sql = "SELECT lm.CodeID, (m.DateTri = 0.0) hasDate FROM " + Table() +
                    " lm INNER JOIN Medias m ON m.CodeID = lm.XrefMedia WHERE lm." + Owner() +
                    " = ? AND XrefMedia != 0 ";
  if (!includePrivate) sql += "AND m.Private = 0";
  sql += byOrdre ? " ORDER BY Ordre, hasDate, DateTri, FileNameUCD ASC" : " ORDER BY hasDate, DateTri, lm.DateCreation";
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefOwner);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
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
      std::shared_ptr<KLibLienMedia> lien(NewLien());
      lien->Load(id);
      liens.push_back(lien);
    }
  }
}

void KLibRequeteLienMedia::GetMediasOfOwner(std::vector<int>& ids, int xrefOwner, bool privateOnly, int sortMode) {
  // A list that kept its previous content would be read as the media of owner 0.
  ids.clear();
  if (xrefOwner == 0) return;
  GetMediasOfOwners(ids, std::vector<int>{xrefOwner}, privateOnly, sortMode);
}

void KLibRequeteLienMedia::GetMediasOfOwners(std::vector<int>& ids, const std::vector<int>& owners, bool privateOnly,
                                             int sortMode) {
  ids.clear();
  if (owners.empty() || mConnexion == nullptr) return;
  const char* ordering = sortMode == 7   ? " ORDER BY orderProprio, m.FileNameUCD, m.CodeID ASC"
                         : sortMode == 8 ? " ORDER BY orderProprio, hasDate, DateTri, lm.DateCreation ASC"
                                         : " ORDER BY orderProprio, lm.Ordre, hasDate, m.DateTri, m.FileNameUCD ASC";
  // The owners are taken in slices; each slice is ordered by the owners' global positions, so
  // the slices follow one another in owner order.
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
    try {
      SQLiteStatement statement(mConnexion);
      statement.Sql(sql);
      for (size_t i = start; i < end; ++i) statement.BindInt(static_cast<int>(i - start) + 1, owners[i]);
      while (statement.FetchRow()) ids.push_back(statement.GetColumnInt("CodeID"));
      statement.Finalize();
    } catch (SQLiteException& exception) {
      HandleException(exception);
      return;
    }
  }
}

bool KLibRequeteLienMedia::HasLiens(int xrefOwner) {
  if (mConnexion == nullptr) return false;
  bool has = false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT Count() FROM " + Table() + " WHERE " + Owner() + " = ?");
    statement.BindInt(1, xrefOwner);
    if (statement.FetchRow()) has = statement.GetColumnInt(0) > 0;
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return has;
}

int KLibRequeteLienMedia::GetMaxOrdre(int xrefOwner) {
  if (mConnexion == nullptr) return -1;
  int maxOrdre = -1;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT Max(Ordre) maxOrdre FROM " + Table() + " WHERE " + Owner() + " = ?");
    statement.BindInt(1, xrefOwner);
    if (statement.FetchRow()) maxOrdre = statement.GetColumnInt("maxOrdre");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    maxOrdre = -1;
  }
  return maxOrdre;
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
  if (mConnexion == nullptr) return;
  std::vector<std::pair<int, int>> candidates;  // media, link
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT m.CodeID idMedia, lm.CodeID idLien, lm.MediaPrincipal mediaPrincipal FROM Medias m INNER JOIN " +
                  Table() + " lm ON m.CodeID = lm.XrefMedia WHERE lm." + Owner() +
                  " = ? ORDER BY lm.MediaPrincipal DESC, lm.Ordre");
    statement.BindInt(1, xrefOwner);
    while (statement.FetchRow()) {
      if (statement.GetColumnInt("mediaPrincipal") != 0) {
        statement.Finalize();
        return;  // already marked
      }
      candidates.emplace_back(statement.GetColumnInt("idMedia"), statement.GetColumnInt("idLien"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }
  for (const auto& candidate : candidates) {
    KLibMedia media(mConnexion, candidate.first);
    if (!media.IsImage()) continue;
    try {
      SQLiteStatement statement(mConnexion);
      statement.Sql("UPDATE " + Table() + " SET MediaPrincipal = 1 WHERE CodeID = ?");
      statement.BindInt(1, candidate.second);
      statement.ExecuteAndFinalize();
    } catch (SQLiteException& exception) {
      HandleException(exception);
    }
    return;
  }
}

bool KLibRequeteLienMedia::SetMediaPrincipal(int xrefMedia, int xrefOwner) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE " + Table() + " SET MediaPrincipal = 0 WHERE " + Owner() + " = ?");
    statement.BindInt(1, xrefOwner);
    statement.ExecuteAndFinalize();
    const int lien = GetLien(xrefMedia, xrefOwner);
    statement.Sql("UPDATE " + Table() + " SET MediaPrincipal = 1 WHERE CodeID = ?");
    statement.BindInt(1, lien);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

int KLibRequeteLienMedia::GetMediaPrincipal(int xrefOwner) {
  if (mConnexion == nullptr) return 0;
  int media = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefMedia FROM " + Table() + " WHERE " + Owner() +
                  " = ? ORDER BY MediaPrincipal DESC, Ordre LIMIT 1");
    statement.BindInt(1, xrefOwner);
    if (statement.FetchRow()) media = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return media;
}

int KLibRequeteLienMedia::GetMediaPrincipalStrict(int xrefOwner) {
  CheckMediaPrincipal(xrefOwner);
  if (mConnexion == nullptr) return 0;
  int media = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefMedia FROM " + Table() + " WHERE " + Owner() + " = ? AND MediaPrincipal = 1 LIMIT 1");
    statement.BindInt(1, xrefOwner);
    if (statement.FetchRow()) media = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return media;
}

int KLibRequeteLienMedia::GetIndexMediaPrincipal(int xrefOwner) {
  std::vector<int> medias;
  GetMediasOfOwner(medias, xrefOwner, false, 6);
  if (medias.empty()) return -1;
  const int principal = GetMediaPrincipalStrict(xrefOwner);
  const auto found = std::find(medias.begin(), medias.end(), principal);
  return found == medias.end() ? 0 : static_cast<int>(found - medias.begin());
}
