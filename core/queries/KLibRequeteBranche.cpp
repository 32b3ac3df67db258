#include "queries/KLibRequeteBranche.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibBranche.h"
#include "sqlite/SQLiteStatement.h"

namespace {
const char* const kRequeteBrancheTable = "BranchesMemorisees";
}

KLibRequeteBranche::KLibRequeteBranche(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteBranche::KLibRequeteBranche(KLibDatabaseFiler* connexion) : KLibRequete(connexion, false) {}

KLibRequeteBranche::~KLibRequeteBranche() = default;

void KLibRequeteBranche::Load(KLibBranche& branche) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID, XrefIndividu, TypeBranche FROM BranchesMemorisees WHERE CodeID = ?");
    statement.BindInt(1, branche.GetCodeId());
    if (statement.FetchRow()) {
      branche.SetCodeId(statement.GetColumnInt("CodeID"));
      branche.SetXrefProprietaire(statement.GetColumnInt("XrefIndividu"));
      branche.SetTypeBranche(statement.GetColumnInt("TypeBranche"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteBranche::Save(KLibBranche& branche) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  const int codeId = branche.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  columns["XrefIndividu"] = branche.GetXrefProprietaire() == 0
                                ? KLib::KLibAnyObject()
                                : KLib::KLibAnyObject(static_cast<int32_t>(branche.GetXrefProprietaire()));
  columns["TypeBranche"] = KLib::KLibAnyObject(static_cast<int32_t>(branche.GetTypeBranche()));
  if (codeId != 0 && Exists(kRequeteBrancheTable, codeId)) return Update(kRequeteBrancheTable, columns, codeId);
  if (!Insert(kRequeteBrancheTable, columns)) return false;
  branche.SetCodeId(GetLastInsertId());
  return true;
}

int KLibRequeteBranche::GetBranchePour(int xrefIndividu) {
  if (mConnexion == nullptr) return 0;
  int codeId = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM BranchesMemorisees WHERE XrefIndividu = ?");
    statement.BindInt(1, xrefIndividu);
    if (statement.FetchRow()) codeId = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return codeId;
}

bool KLibRequeteBranche::OublierBranche(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM BranchesMemorisees WHERE CodeID = ?");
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

void KLibRequeteBranche::GetBranches(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM BranchesMemorisees");
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}
