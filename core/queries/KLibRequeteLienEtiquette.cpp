#include "queries/KLibRequeteLienEtiquette.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibLienEtiquette.h"
#include "session/KLibConstants.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

KLib::KLibAnyObject RequeteLienEtiquetteRef(int value) {
  return value == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(value));
}

}  // namespace

KLibRequeteLienEtiquette::KLibRequeteLienEtiquette(bool forwardException) : KLibRequeteEtiquette(forwardException) {}

KLibRequeteLienEtiquette::KLibRequeteLienEtiquette(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteEtiquette(connexion, forwardException) {}

KLibRequeteLienEtiquette::~KLibRequeteLienEtiquette() = default;

// ---------------------------------------------------------------------------------------------
// One link

void KLibRequeteLienEtiquette::Load(KLibLienEtiquette& lien) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM %s WHERE CodeID = ?",
        GetTableName().c_str()));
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
    statement.Sql(StringWithFormat("DELETE FROM %s WHERE CodeID = ?", GetTableName().c_str()));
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
    statement.Sql(StringWithFormat("SELECT CodeID FROM %s WHERE XrefEtiquette = ? AND %s = ?", GetTableName().c_str(),
                                   GetOwnerColumn().c_str()));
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
    statement.Sql(StringWithFormat("SELECT CodeID FROM %s WHERE XrefEtiquette = ?", GetTableName().c_str()));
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
        GetTableName().c_str(), GetOwnerColumn().c_str(), excludePrivate ? "AND Private != 1" : "",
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
    statement.Sql(StringWithFormat("SELECT count(*) as nb FROM %s WHERE %s = ?", GetTableName().c_str(),
                                   GetOwnerColumn().c_str()));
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
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat(
        "SELECT DISTINCT XrefEtiquette FROM %s le INNER JOIN Etiquettes e ON e.CodeID = le.XrefEtiquette WHERE le.%s "
        "IN %s ORDER BY e.Titre ",
        GetTableName().c_str(), GetOwnerColumn().c_str(), StrSqlListFromVector(owners).c_str()));
    while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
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
    // The owners of the list that exist and do not carry the label yet.
    std::vector<int> selected;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(StringWithFormat(
          "SELECT CodeID FROM %s WHERE CodeID IN %s  AND CodeID NOT IN (SELECT %s FROM %s WHERE XrefEtiquette = ? AND "
          "%s IS NOT NULL)",
          GetOwnerTable().c_str(), StrSqlListFromVector(owners).c_str(), GetOwnerColumn().c_str(),
          GetTableName().c_str(), GetOwnerColumn().c_str()));
      statement.BindInt(1, xrefEtiquette);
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
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(StringWithFormat("DELETE FROM %s WHERE XrefEtiquette = ? AND %s IN %s ", GetTableName().c_str(),
                                   GetOwnerColumn().c_str(), StrSqlListFromVector(owners).c_str()));
    statement.BindInt(1, xrefEtiquette);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}
