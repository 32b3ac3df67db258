#include "queries/KLibRequeteRepository.h"

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibRepository.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

namespace {

KLib::KLibAnyObject RequeteRepositoryRef(int value) {
  return value == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(value));
}

std::string RequeteRepositoryKey(const std::string& titre, const std::string& adresse, const std::string& telephone,
                                 const std::string& email, const std::string& url) {
  return titre + "-" + adresse + "-" + telephone + "-" + email + "-" + url;
}

}  // namespace

KLibRequeteRepository::KLibRequeteRepository(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteRepository::KLibRequeteRepository(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteRepository::~KLibRequeteRepository() = default;

void KLibRequeteRepository::Load(KLibRepository& repository) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, ifnull(XrefNote, 0) refNote, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS "
        "DateCreationLocal, datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal "
        "FROM Repositories WHERE CodeID = ?");
    statement.BindInt(1, repository.GetCodeId());
    if (statement.FetchRow()) {
      repository.SetCodeId(statement.GetColumnInt("CodeID"));
      repository.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      repository.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      repository.SetTitle(statement.GetColumnString("Titre"));
      repository._SetTitreUCD(statement.GetColumnString("TitreUCD"));
      repository.SetAddress(statement.GetColumnString("Adresse"));
      repository.SetEmail(statement.GetColumnString("Email"));
      repository.SetUrl(statement.GetColumnString("Url"));
      repository.SetPhoneNumber(statement.GetColumnString("Telephone"));
      repository.SetXrefNote(statement.GetColumnInt("refNote"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteRepository::Save(KLibRepository& repository) {
  if (mConnexion == nullptr) return false;
  const int codeId = repository.GetCodeId();
  const bool update = codeId != 0 && Exists("Repositories", codeId);
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&repository, columns);
  columns["Titre"] = KLib::KLibAnyObject(repository.GetTitle());
  columns["TitreUCD"] = KLib::KLibAnyObject(repository.GetTitreUCD());
  columns["Adresse"] = KLib::KLibAnyObject(repository.GetAddress());
  columns["Email"] = KLib::KLibAnyObject(repository.GetEmail());
  columns["Url"] = KLib::KLibAnyObject(repository.GetUrl());
  columns["Telephone"] = KLib::KLibAnyObject(repository.GetPhoneNumber());
  columns["XrefNote"] = RequeteRepositoryRef(repository.GetXrefNote());
  if (update) return Update("Repositories", columns, codeId);
  if (!Insert("Repositories", columns)) return false;
  repository.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteRepository::Delete(int codeId) {
  bool done = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM Repositories WHERE CodeID = ?");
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

int KLibRequeteRepository::FindByTitre(const std::string& titre, bool create) {
  if (StrTrim(titre).empty()) return 0;
  KLibRepository repository(mConnexion, 0);
  repository.SetTitle(titre);
  return FindDoublon(repository, create);
}

int KLibRequeteRepository::FindDoublon(KLibRepository& repository, bool create) {
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM Repositories WHERE TitreUCD = ? AND Adresse = ? COLLATE _EGAL AND Telephone = ? COLLATE "
        "_EGAL AND Email = ? COLLATE _EGAL AND Url = ? COLLATE _EGAL");
    statement.BindString(1, StrToUCD(repository.GetTitle(), ucdStandard));
    statement.BindString(2, repository.GetAddress());
    statement.BindString(3, repository.GetPhoneNumber());
    statement.BindString(4, repository.GetEmail());
    statement.BindString(5, repository.GetUrl());
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    found = 0;
  }
  if (found == 0 && create && repository.Save()) found = repository.GetCodeId();
  return found;
}

int KLibRequeteRepository::FindIdentique(KLibRepository& repository) {
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM Repositories WHERE Titre = ? AND Adresse = ? AND Email = ? AND Url = ? AND Telephone = ?");
    statement.BindString(1, repository.GetTitle());
    statement.BindString(2, repository.GetAddress());
    statement.BindString(3, repository.GetEmail());
    statement.BindString(4, repository.GetUrl());
    statement.BindString(5, repository.GetPhoneNumber());
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return 0;
  }
  return found;
}

void KLibRequeteRepository::GetUnused(std::vector<int>& ids) {
  ids.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.ArrayOfCodeID_TRV(
        &ids,
        "SELECT Repositories.CodeID FROM Repositories LEFT JOIN Sources ON Repositories.CodeID = "
        "Sources.XrefRepository WHERE Sources.XrefRepository ISNULL");
  } catch (SQLiteException& exception) {
    ids.clear();
    HandleException(exception);
  }
}

void KLibRequeteRepository::DeleteUnused() {
  std::vector<int> ids;
  GetUnused(ids);
  for (int codeId : ids) Delete(codeId);
}

bool KLibRequeteRepository::ReplaceRepository(int ancien, int nouveau) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE Sources SET XrefRepository = ? WHERE XrefRepository = ?");
    statement.BindInt(1, nouveau);
    statement.BindInt(2, ancien);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return Delete(ancien);
}

int KLibRequeteRepository::GetSourceOfRepository(int codeId) {
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Sources WHERE XrefRepository = ?");
    statement.BindInt(1, codeId);
    while (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return found;
}

void KLibRequeteRepository::GetKeyMap(std::map<std::string, int>& keys) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID, Titre, Adresse, Telephone, Email, Url FROM Repositories");
    while (statement.FetchRow()) {
      keys.emplace(RequeteRepositoryKey(statement.GetColumnString("Titre"), statement.GetColumnString("Adresse"),
                                        statement.GetColumnString("Telephone"), statement.GetColumnString("Email"),
                                        statement.GetColumnString("Url")),
                   statement.GetColumnInt("CodeID"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

std::string KLibRequeteRepository::GetKey(const KLibRepository& repository) {
  return RequeteRepositoryKey(repository.GetTitle(), repository.GetAddress(), repository.GetPhoneNumber(),
                              repository.GetEmail(), repository.GetUrl());
}
