// KLibRequeteMedia: thumbnails (MediasVignette) and frames (MediasCadres).

#include <cstdlib>
#include <cstring>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibMediaCadre.h"
#include "queries/KLibRequeteMedia.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Runs sql with one integer parameter and appends column 0 of each row.
void RequeteMediaCadresIds(KLibDatabaseFiler* connexion, const std::string& sql, const int* param,
                           std::vector<int>& out) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  if (param != nullptr) statement.BindInt(1, *param);
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

// Runs sql with its integer parameters (no row expected).
void RequeteMediaCadresRun(KLibDatabaseFiler* connexion, const std::string& sql, std::initializer_list<int> params) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  int index = 1;
  for (int value : params) statement.BindInt(index++, value);
  statement.ExecuteAndFinalize();
}

const char kRequeteMediaCadreInsertSql[] =
    "INSERT INTO MediasCadres ( DateCreation,DateModification,XrefMediaOrigine,XrefIndividu,XrefMediaNewMedia,left,"
    "right,top,bottom) VALUES ( CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN "
    "datetime('now') ELSE datetime( ? , 'utc' ) END,  ?,?,?,?,?,?,? ) ";

const char kRequeteMediaCadreUpsertSql[] =
    "INSERT INTO MediasCadres ( CodeID,DateCreation,DateModification,XrefMediaOrigine,XrefIndividu,XrefMediaNewMedia,"
    "left,right,top,bottom) VALUES ( ?, CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? "
    "THEN datetime('now') ELSE datetime( ? , 'utc' ) END,  ?,?,?,?,?,?,? ) ON CONFLICT ( CodeID ) DO UPDATE SET "
    "DateCreation = excluded.DateCreation,DateModification = excluded.DateModification,XrefMediaOrigine = "
    "excluded.XrefMediaOrigine,XrefIndividu = excluded.XrefIndividu,XrefMediaNewMedia = "
    "excluded.XrefMediaNewMedia,left = excluded.left,right = excluded.right,top = excluded.top,bottom = "
    "excluded.bottom ;";

}  // namespace

// ---------------------------------------------------------------------------------------------
// Thumbnails

bool KLibRequeteMedia::HasVignette(int codeId) {
  if (mConnexion == nullptr) return false;
  std::vector<int> ids;
  try {
    RequeteMediaCadresIds(mConnexion, "SELECT XrefMedia FROM MediasVignette WHERE XrefMedia = ? AND Vignette NOT NULL",
                          &codeId, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return !ids.empty();
}

char* KLibRequeteMedia::GetVignette(int codeId, int& size) {
  size = 0;
  if (mConnexion == nullptr) return nullptr;
  char* copy = nullptr;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT Vignette FROM MediasVignette WHERE XrefMedia = ?");
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) {
      const void* blob = statement.GetColumnBlob(0);
      const int bytes = statement.GetColumnBytes(0);
      // A row without picture still answers a (zero-size) copy.
      copy = static_cast<char*>(std::malloc(bytes > 0 ? static_cast<size_t>(bytes) : 1));
      if (copy != nullptr && bytes > 0 && blob != nullptr) {
        std::memcpy(copy, blob, static_cast<size_t>(bytes));
        size = bytes;
      }
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return copy;
}

bool KLibRequeteMedia::SetVignette(const char* bytes, int size, int codeId) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM MediasVignette WHERE XrefMedia = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
    statement.Sql("INSERT INTO MediasVignette (XrefMedia) VALUES (?)");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
    statement.Sql("UPDATE MediasVignette SET Vignette=@Vignette WHERE XrefMedia=@CodeID");
    statement.BindInt(2, codeId);
    if (bytes != nullptr && size > 0)
      statement.BindBlob(1, bytes, size);
    else
      statement.BindNull(1);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteMedia::DeleteVignette(int codeId) {
  if (mConnexion == nullptr) return false;
  bool done = true;
  try {
    RequeteMediaCadresRun(mConnexion, "DELETE FROM MediasVignette WHERE XrefMedia = ?", {codeId});
  } catch (SQLiteException& exception) {
    done = false;
    HandleException(exception);
  }
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

// ---------------------------------------------------------------------------------------------
// Frames

void KLibRequeteMedia::GetCadresOfMedia(std::vector<int>& ids, int codeId) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteMediaCadresIds(mConnexion, "SELECT CodeID FROM MediasCadres WHERE XrefMediaOrigine = ?", &codeId, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteMedia::GetCadresOfIndividu(std::vector<int>& ids, int xrefIndividu, bool avecPrivees) {
  ids.clear();
  if (mConnexion == nullptr) return;
  std::string sql = "SELECT mc.CodeID FROM MediasCadres mc ";
  if (!avecPrivees) sql += "INNER JOIN Medias m ON m.CodeID = mc.XrefMediaOrigine ";
  sql += "WHERE XrefIndividu = ?";
  if (!avecPrivees) sql += " AND m.Private = 0";
  try {
    RequeteMediaCadresIds(mConnexion, sql, &xrefIndividu, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteMedia::ChangeIndividuOfCadres(int ancienIndividu, int nouvelIndividu) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE MediasCadres SET XrefIndividu = ? WHERE XrefIndividu = ?");
    if (nouvelIndividu == 0)
      statement.BindNull(1);
    else
      statement.BindInt(1, nouvelIndividu);
    statement.BindInt(2, ancienIndividu);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteMedia::DeleteCadresOfIndividu(int xrefIndividu) {
  if (mConnexion == nullptr) return false;
  bool done = true;
  try {
    RequeteMediaCadresRun(mConnexion, "DELETE FROM MediasCadres WHERE XrefIndividu = ?", {xrefIndividu});
  } catch (SQLiteException& exception) {
    done = false;
    HandleException(exception);
  }
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

void KLibRequeteMedia::LoadCadre(KLibMediaCadre& cadre) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM MediasCadres WHERE CodeID = ?");
    statement.BindInt(1, cadre.GetCodeId());
    if (statement.FetchRow()) {
      cadre.SetCodeId(statement.GetColumnInt("CodeID"));
      cadre.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      cadre.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      cadre.SetXrefMediaOrigine(statement.GetColumnInt("XrefMediaOrigine"));
      cadre.SetXrefProprietaire(statement.GetColumnInt("XrefIndividu"));
      cadre.SetXrefNewMedia(statement.GetColumnInt("XrefMediaNewMedia"));
      cadre.SetLeft(static_cast<float>(statement.GetColumnDouble("left")));
      cadre.SetRight(static_cast<float>(statement.GetColumnDouble("right")));
      cadre.SetTop(static_cast<float>(statement.GetColumnDouble("top")));
      cadre.SetBottom(static_cast<float>(statement.GetColumnDouble("bottom")));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteMedia::SaveCadre(KLibMediaCadre& cadre) {
  if (mConnexion == nullptr) return false;
  const bool insert = cadre.GetCodeId() == 0;
  try {
    KLibCachedStatement cached =
        insert ? mConnexion->GetStatement("rqtMediaCadreSaveInsert", kRequeteMediaCadreInsertSql)
               : mConnexion->GetStatement("rqtMediqCadreSaveUpsert", kRequeteMediaCadreUpsertSql);
    SQLiteStatement& statement = *cached.GetStatement();
    int index = 1;
    if (!insert) statement.BindInt(index++, cadre.GetCodeId());
    const std::string creation = cadre.GetDateCreation();
    const std::string modification = cadre.GetDateModification();
    statement.BindBool(index++, creation.empty());
    statement.BindString(index++, creation);
    statement.BindBool(index++, mConnexion->IsModificationDateUpdateEnabled() || modification.empty());
    statement.BindString(index++, modification);
    mConnexion->SetLastUpdateTimeToNow();
    statement.BindInt(index++, cadre.GetXrefMediaOrigine());
    if (cadre.GetXrefProprietaire() == 0)
      statement.BindNull(index++);
    else
      statement.BindInt(index++, cadre.GetXrefProprietaire());
    statement.BindInt(index++, cadre.GetXrefNewMedia());
    statement.BindDouble(index++, cadre.GetLeft());
    statement.BindDouble(index++, cadre.GetRight());
    statement.BindDouble(index++, cadre.GetTop());
    statement.BindDouble(index++, cadre.GetBottom());
    while (statement.Step()) {
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  // A new frame takes its row's id, so that saving it again writes the same row.
  if (insert) cadre.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteMedia::DeleteCadre(int codeId, int xrefNewMedia) {
  if (mConnexion == nullptr) return false;
  bool done = true;
  try {
    RequeteMediaCadresRun(mConnexion, "DELETE FROM MediasCadres WHERE CodeID = ?", {codeId});
  } catch (SQLiteException& exception) {
    done = false;
    HandleException(exception);
  }
  // A frame without cut-out media names media 0, which is no media: nothing to delete then.
  if (done && xrefNewMedia > 0 && !IsUsed(xrefNewMedia)) done = Delete(xrefNewMedia);
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

int KLibRequeteMedia::GetMediaOrigine(int codeId) {
  // Frames without cut-out media hold 0: media 0 is made from no frame.
  if (codeId <= 0 || mConnexion == nullptr) return 0;
  std::vector<int> ids;
  try {
    RequeteMediaCadresIds(mConnexion, "SELECT XrefMediaOrigine FROM MediasCadres WHERE XrefMediaNewMedia = ? LIMIT 1",
                          &codeId, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return ids.empty() ? 0 : ids.front();
}

int KLibRequeteMedia::GetCadreOfNewMedia(int codeId) {
  // Frames without cut-out media hold 0: media 0 is made from no frame.
  if (codeId <= 0 || mConnexion == nullptr) return 0;
  std::vector<int> ids;
  try {
    RequeteMediaCadresIds(mConnexion, "SELECT CodeID FROM MediasCadres WHERE XrefMediaNewMedia = ? LIMIT 1", &codeId,
                          ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return ids.empty() ? 0 : ids.front();
}

void KLibRequeteMedia::GetMediasOrigineOfCadres(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteMediaCadresIds(mConnexion, "SELECT XrefMediaOrigine FROM MediasCadres", nullptr, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteMedia::GetNewMediasOfCadres(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteMediaCadresIds(mConnexion, "SELECT XrefMediaNewMedia FROM MediasCadres", nullptr, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}
