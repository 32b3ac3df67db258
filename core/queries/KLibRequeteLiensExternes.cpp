#include "queries/KLibRequeteLiensExternes.h"

#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteStatement.h"

KLibRequeteLiensExternes::KLibRequeteLiensExternes(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLiensExternes::KLibRequeteLiensExternes(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLiensExternes::~KLibRequeteLiensExternes() = default;

void KLibRequeteLiensExternes::Load(KLibLienExterne& lien) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM LiensIndividusExternes WHERE "
        "CodeID = ?");
    statement.BindInt(1, lien.GetCodeId());
    if (statement.FetchRow()) {
      lien.SetCodeId(statement.GetColumnInt("CodeID"));
      lien.SetXrefIndividu(statement.GetColumnInt("XrefIndividu"));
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

bool KLibRequeteLiensExternes::Save(KLibLienExterne& lien) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  const int codeId = lien.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  columns["XrefIndividu"] = lien.GetXrefIndividu() == 0
                                ? KLib::KLibAnyObject()
                                : KLib::KLibAnyObject(static_cast<int32_t>(lien.GetXrefIndividu()));
  columns["XternalRef"] = KLib::KLibAnyObject(lien.GetXternalRef());
  columns["XternalVersion"] = KLib::KLibAnyObject(lien.GetXternalVersion());
  AddDateModification(&lien, columns);
  // The consultation date is a text of the outside service, stored as it comes.
  columns["DateConsultation"] = KLib::KLibAnyObject(lien.GetDateConsultation());
  if (codeId != 0 && Exists("LiensIndividusExternes", codeId))
    return Update("LiensIndividusExternes", columns, codeId);
  if (!Insert("LiensIndividusExternes", columns)) return false;
  lien.SetCodeId(GetLastInsertId());
  return true;
}

int KLibRequeteLiensExternes::GetLienOfIndividu(int xrefIndividu) {
  if (mConnexion == nullptr) return 0;
  int codeId = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM LiensIndividusExternes WHERE XrefIndividu = ? ORDER BY CodeID LIMIT 1");
    statement.BindInt(1, xrefIndividu);
    if (statement.FetchRow()) codeId = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return codeId;
}

bool KLibRequeteLiensExternes::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensIndividusExternes WHERE CodeID = ?");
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

void KLibRequeteLiensExternes::GetLiensOfIndividu(std::vector<int>& ids, int xrefIndividu) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM LiensIndividusExternes WHERE XrefIndividu = ?");
    statement.BindInt(1, xrefIndividu);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

std::string KLibRequeteLiensExternes::GetXternalRefOfIndividu(int xrefIndividu) {
  if (mConnexion == nullptr) return std::string();
  std::string reference;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XternalRef FROM LiensIndividusExternes WHERE XrefIndividu = ? ORDER BY CodeID LIMIT 1");
    statement.BindInt(1, xrefIndividu);
    if (statement.FetchRow()) reference = statement.GetColumnString(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return std::string();
  }
  return reference;
}

int KLibRequeteLiensExternes::GetIndividuOfXternalRef(const std::string& xternalRef) {
  if (mConnexion == nullptr) return 0;
  int xrefIndividu = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefIndividu FROM LiensIndividusExternes WHERE XternalRef = ? ORDER BY CodeID LIMIT 1");
    statement.BindString(1, xternalRef);
    if (statement.FetchRow()) xrefIndividu = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return xrefIndividu;
}

bool KLibRequeteLiensExternes::DeleteLiensOfIndividu(int xrefIndividu) {
  if (mConnexion == nullptr) return false;
  std::vector<int> ids;
  GetLiensOfIndividu(ids, xrefIndividu);
  bool ok = true;
  for (int id : ids) ok = Delete(id) && ok;
  mConnexion->SetLastUpdateTimeToNow();
  return ok;
}
