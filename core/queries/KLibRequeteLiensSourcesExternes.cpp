#include "queries/KLibRequeteLiensSourcesExternes.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibLienSourceExterne.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

KLibRequeteLiensSourcesExternes::KLibRequeteLiensSourcesExternes(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLiensSourcesExternes::KLibRequeteLiensSourcesExternes(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLiensSourcesExternes::~KLibRequeteLiensSourcesExternes() = default;

void KLibRequeteLiensSourcesExternes::Load(KLibLienSourceExterne& lien) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM LiensSourcesExternes WHERE CodeID "
        "= ?");
    statement.BindInt(1, lien.GetCodeId());
    if (statement.FetchRow()) {
      lien.SetCodeId(statement.GetColumnInt("CodeID"));
      lien.SetXrefSource(statement.GetColumnInt("XrefSource"));
      lien.SetXternalRef(statement.GetColumnString("XternalRef"));
      lien.SetXternalVersion(statement.GetColumnString("XternalVersion"));
      lien.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      lien.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      lien.SetDateConsultation(statement.GetColumnString("DateConsultation"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLiensSourcesExternes::SaveLienSourceExterne(KLibLienSourceExterne& lien) {
  if (mConnexion == nullptr) return false;
  const int codeId = lien.GetCodeId();
  // A source has one tie: the tie of another CodeID, or a missing source, refuses the save.
  // The tie itself may be saved again.
  KLibRequete check(mConnexion, false);
  const int holder = GetLienOfSource(lien.GetXrefSource());
  if (!check.SourceExists(lien.GetXrefSource()) || (holder != 0 && holder != codeId)) {
    KLIB_LOG(1, "errorLienSourceExterne", "codeID not valid or codeID already bind");
    return false;
  }
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  columns["XrefSource"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetXrefSource()));
  columns["XternalRef"] = KLib::KLibAnyObject(lien.GetXternalRef());
  columns["XternalVersion"] = KLib::KLibAnyObject(lien.GetXternalVersion());
  AddDateModification(&lien, columns);
  columns["DateConsultation"] = KLib::KLibAnyObject(lien.GetDateConsultation());
  if (codeId != 0 && Exists("LiensSourcesExternes", codeId)) return Update("LiensSourcesExternes", columns, codeId);
  if (!Insert("LiensSourcesExternes", columns)) return false;
  lien.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteLiensSourcesExternes::Delete(int codeId) {
  bool done = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensSourcesExternes WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    done = false;
    if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
  }
  if (done) mConnexion->SetLastUpdateTimeToNow();
  return done;
}

void KLibRequeteLiensSourcesExternes::GetLiensOfSource(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM LiensSourcesExternes WHERE XrefSource = ?");
    statement.BindInt(1, xrefSource);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteLiensSourcesExternes::GetLienOfSource(int xrefSource) {
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM LiensSourcesExternes WHERE XrefSource = ?");
    statement.BindInt(1, xrefSource);
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return found;
}

std::string KLibRequeteLiensSourcesExternes::GetXternalRefOfSource(int xrefSource) {
  std::string found;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XternalRef FROM LiensSourcesExternes WHERE XrefSource = ?");
    statement.BindInt(1, xrefSource);
    if (statement.FetchRow()) found = statement.GetColumnString(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return std::string();
  }
  return found;
}

int KLibRequeteLiensSourcesExternes::GetSourceOfXternalRef(const std::string& xternalRef) {
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefSource FROM LiensSourcesExternes WHERE XternalRef = ?");
    statement.BindString(1, xternalRef);
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return found;
}

bool KLibRequeteLiensSourcesExternes::DeleteLiensOfSource(int xrefSource) {
  std::vector<int> ids;
  GetLiensOfSource(ids, xrefSource);
  bool done = true;
  for (int codeId : ids) done = Delete(codeId) && done;
  if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
  return done;
}
