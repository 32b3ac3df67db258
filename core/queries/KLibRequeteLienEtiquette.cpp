#include "queries/KLibRequeteLienEtiquette.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibLienEtiquette.h"
#include "session/KLibConstants.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Owners per statement of the operations on a set of owners: each owner is one bound
// parameter, far below SQLite's limit on parameters (999 on older builds).
constexpr size_t kLienEtiquetteOwnersPerStatement = 500;

KLib::KLibAnyObject RequeteLienEtiquetteRef(int value) {
  return value == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(value));
}

// The distinct owners of the list in ascending order (an owner named twice is linked once),
// cut into slices of at most kLienEtiquetteOwnersPerStatement.
std::vector<std::vector<int>> LienEtiquetteOwnerSlices(const std::vector<int>& owners) {
  std::vector<int> sorted = owners;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<std::vector<int>> slices;
  for (size_t start = 0; start < sorted.size(); start += kLienEtiquetteOwnersPerStatement) {
    const size_t end = std::min(sorted.size(), start + kLienEtiquetteOwnersPerStatement);
    slices.emplace_back(sorted.begin() + static_cast<std::ptrdiff_t>(start),
                        sorted.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return slices;
}

// "(?,?,...)" with one parameter per owner of the slice.
std::string LienEtiquettePlaceholders(size_t count) {
  std::string text = "(";
  for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text + ")";
}

// Binds the owners of the slice from parameter first on.
void LienEtiquetteBindOwners(SQLiteStatement& statement, int first, const std::vector<int>& slice) {
  for (size_t i = 0; i < slice.size(); ++i) statement.BindInt(first + static_cast<int>(i), slice[i]);
}

}  // namespace

KLibRequeteLienEtiquette::KLibRequeteLienEtiquette(bool forwardException) : KLibRequeteEtiquette(forwardException) {}

KLibRequeteLienEtiquette::KLibRequeteLienEtiquette(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteEtiquette(connexion, forwardException) {}

KLibRequeteLienEtiquette::~KLibRequeteLienEtiquette() = default;

std::string KLibRequeteLienEtiquette::Table() const { return QuoteSQLIdentifier(GetTableName()); }

std::string KLibRequeteLienEtiquette::Owner() const { return QuoteSQLIdentifier(GetOwnerColumn()); }

// ---------------------------------------------------------------------------------------------
// One link

void KLibRequeteLienEtiquette::Load(KLibLienEtiquette& lien) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM %s WHERE CodeID = ?",
        Table().c_str()));
    statement.BindInt(1, lien.GetCodeId());
    if (statement.FetchRow()) {
      lien.SetCodeId(statement.GetColumnInt("CodeID"));
      lien.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      lien.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      lien.SetXrefEtiquette(statement.GetColumnInt("XrefEtiquette"));
      lien.SetXrefProprietaire(statement.GetColumnInt(GetOwnerColumn()));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLienEtiquette::Save(KLibLienEtiquette& lien) {
  if (mConnexion == nullptr) return false;
  const std::string table = GetTableName();
  KLibRequeteColumnMap columns;
  const int codeId = lien.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&lien, columns);
  columns[GetOwnerColumn()] = RequeteLienEtiquetteRef(lien.GetXrefProprietaire());
  columns["XrefEtiquette"] = RequeteLienEtiquetteRef(lien.GetXrefEtiquette());
  if (codeId != 0 && Exists(table, codeId)) return Update(table, columns, codeId);
  if (!Insert(table, columns)) return false;
  lien.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteLienEtiquette::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat("DELETE FROM %s WHERE CodeID = ?", Table().c_str()));
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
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
// Lookups

int KLibRequeteLienEtiquette::GetLien(int xrefEtiquette, int xrefOwner) {
  if (mConnexion == nullptr) return 0;
  int codeId = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        StringWithFormat("SELECT CodeID FROM %s WHERE XrefEtiquette = ? AND %s = ?", Table().c_str(), Owner().c_str()));
    statement.BindInt(1, xrefEtiquette);
    statement.BindInt(2, xrefOwner);
    if (statement.FetchRow()) codeId = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return codeId;
}

void KLibRequeteLienEtiquette::GetLiensOfEtiquette(std::vector<std::shared_ptr<KLibLienEtiquette>>& out,
                                                   int xrefEtiquette) {
  if (mConnexion == nullptr) return;
  std::vector<int> ids;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat("SELECT CodeID FROM %s WHERE XrefEtiquette = ?", Table().c_str()));
    statement.BindInt(1, xrefEtiquette);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }
  for (int id : ids) {
    std::shared_ptr<KLibLienEtiquette> lien = NewLien();
    lien->Load(id);
    out.push_back(lien);
  }
}

void KLibRequeteLienEtiquette::GetLiens(std::vector<int>& out, int xrefOwner, bool excludePrivate) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat(
        "SELECT le.CodeID, e.Titre title FROM %s le INNER JOIN Etiquettes e ON e.CodeID = le.XrefEtiquette WHERE %s = "
        "? %s ORDER BY title COLLATE %s",
        Table().c_str(), Owner().c_str(), excludePrivate ? "AND e.Private != 1" : "",
        kSql_TRI_UCD.c_str()));
    statement.BindInt(1, xrefOwner);
    while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienEtiquette::LoadLiens(std::vector<std::shared_ptr<KLibLienEtiquette>>& out, int xrefOwner,
                                         bool excludePrivate) {
  out.clear();
  std::vector<int> ids;
  GetLiens(ids, xrefOwner, excludePrivate);
  for (int id : ids) {
    std::shared_ptr<KLibLienEtiquette> lien = NewLien();
    lien->Load(id);
    out.push_back(lien);
  }
}

int KLibRequeteLienEtiquette::CountLiens(int xrefOwner) {
  if (mConnexion == nullptr) return 0;
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat("SELECT count(*) as nb FROM %s WHERE %s = ?", Table().c_str(), Owner().c_str()));
    statement.BindInt(1, xrefOwner);
    if (statement.FetchRow()) count = statement.GetColumnInt("nb");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return count;
}

void KLibRequeteLienEtiquette::GetEtiquettesOfOwners(std::vector<int>& out, const std::vector<int>& owners) {
  if (mConnexion == nullptr || owners.empty()) return;
  try {
    // The labels carried by the owners, slice by slice ...
    std::set<int> carried;
    for (const std::vector<int>& slice : LienEtiquetteOwnerSlices(owners)) {
      SQLiteStatement statement(mConnexion);
      statement.Sql(StringWithFormat("SELECT DISTINCT XrefEtiquette FROM %s WHERE %s IN %s", Table().c_str(),
                                     Owner().c_str(), LienEtiquettePlaceholders(slice.size()).c_str()));
      LienEtiquetteBindOwners(statement, 1, slice);
      while (statement.FetchRow()) carried.insert(statement.GetColumnInt(0));
      statement.Finalize();
    }
    if (carried.empty()) return;
    // ... then once each, in title order; a label without row is left out.
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Etiquettes ORDER BY Titre");
    while (statement.FetchRow()) {
      const int codeId = statement.GetColumnInt(0);
      if (carried.count(codeId) != 0) out.push_back(codeId);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---------------------------------------------------------------------------------------------
// A label on a set of owners

bool KLibRequeteLienEtiquette::AddLiens(int xrefEtiquette, const std::vector<int>& owners) {
  if (mConnexion == nullptr) return false;
  if (owners.empty()) return true;
  bool ok = true;
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    // The owners of the list that exist and do not carry the label yet. An owner-less link of
    // the label (NULL owner) must not hide every owner from NOT IN.
    std::vector<int> selected;
    for (const std::vector<int>& slice : LienEtiquetteOwnerSlices(owners)) {
      SQLiteStatement statement(mConnexion);
      statement.Sql(StringWithFormat(
          "SELECT CodeID FROM %s WHERE CodeID IN %s AND CodeID NOT IN (SELECT %s FROM %s WHERE XrefEtiquette = ? AND "
          "%s IS NOT NULL)",
          QuoteSQLIdentifier(GetOwnerTable()).c_str(), LienEtiquettePlaceholders(slice.size()).c_str(),
          Owner().c_str(), Table().c_str(), Owner().c_str()));
      LienEtiquetteBindOwners(statement, 1, slice);
      statement.BindInt(static_cast<int>(slice.size()) + 1, xrefEtiquette);
      while (statement.FetchRow()) selected.push_back(statement.GetColumnInt(0));
      statement.Finalize();
    }
    std::shared_ptr<KLibLienEtiquette> lien = NewLien();
    for (int owner : selected) {
      lien->SetCodeId(0);
      lien->SetXrefEtiquette(xrefEtiquette);
      lien->SetXrefProprietaire(owner);
      // With the rethrow flag off a failed insert is logged by the save and the others go on.
      if (!Save(*lien)) ok = false;
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    if (transaction.IsTransactionInProgress()) {
      try {
        transaction.RollbackTransaction();
      } catch (SQLiteException& rollbackException) {
        rollbackException.Show("KompexSQLiteException");
      }
    }
    HandleException(exception);
    return false;
  }
  return ok;
}

bool KLibRequeteLienEtiquette::DeleteLiens(int xrefEtiquette, const std::vector<int>& owners) {
  if (mConnexion == nullptr) return false;
  if (owners.empty()) return true;
  // A long list takes several statements: one transaction keeps them all or none.
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    for (const std::vector<int>& slice : LienEtiquetteOwnerSlices(owners)) {
      SQLiteStatement statement(mConnexion);
      statement.Sql(StringWithFormat("DELETE FROM %s WHERE XrefEtiquette = ? AND %s IN %s", Table().c_str(),
                                     Owner().c_str(), LienEtiquettePlaceholders(slice.size()).c_str()));
      statement.BindInt(1, xrefEtiquette);
      LienEtiquetteBindOwners(statement, 2, slice);
      statement.ExecuteAndFinalize();
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    if (transaction.IsTransactionInProgress()) {
      try {
        transaction.RollbackTransaction();
      } catch (SQLiteException& rollbackException) {
        rollbackException.Show("KompexSQLiteException");
      }
    }
    HandleException(exception);
    return false;
  }
  return true;
}
