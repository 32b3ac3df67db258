#include "queries/KLibRequeteTache.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibTache.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteTacheTable = "Taches";

// A stored due or reminder date read back: "0" (no date) as it is, else the local form.
std::string RequeteTacheMoment(const SQLiteStatement& statement, const char* column, const char* localColumn) {
  const std::string stored = statement.GetColumnString(column);
  if (stored == "0") return stored;
  return statement.GetColumnString(localColumn);
}

}  // namespace

KLibRequeteTache::KLibRequeteTache(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteTache::KLibRequeteTache(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteTache::~KLibRequeteTache() = default;

void KLibRequeteTache::Load(KLibTache& tache) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, datetime( substr( DateEcheance, 0, 20 "
        "), 'localtime' ) AS DateEcheanceLocal, datetime( substr( DateAlerte, 0, 20 ), 'localtime' ) AS "
        "DateAlerteLocal FROM Taches WHERE CodeID = ?");
    statement.BindInt(1, tache.GetCodeId());
    if (statement.FetchRow()) {
      tache.SetCodeId(statement.GetColumnInt("CodeID"));
      tache.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      tache.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      tache.SetDateEcheance(RequeteTacheMoment(statement, "DateEcheance", "DateEcheanceLocal"));
      tache.SetDateAlerte(RequeteTacheMoment(statement, "DateAlerte", "DateAlerteLocal"));
      tache.SetTitre(statement.GetColumnString("Titre"));
      tache.SetDescription(statement.GetColumnString("Description"));
      tache.SetPriorite(static_cast<EKLibTachePriorite>(statement.GetColumnInt("Priorite")));
      tache.SetTacheRealisee(statement.GetColumnBool("TacheRealisee"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteTache::Save(KLibTache& tache) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  const int codeId = tache.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&tache, columns);
  columns["DateEcheance"] = SqlDateUtc(tache.GetDateEcheance());
  columns["DateAlerte"] = SqlDateUtc(tache.GetDateAlerte());
  columns["Titre"] = KLib::KLibAnyObject(tache.GetTitre());
  columns["Description"] = KLib::KLibAnyObject(tache.GetDescription());
  columns["Priorite"] = KLib::KLibAnyObject(static_cast<int32_t>(tache.GetPriorite()));
  columns["TacheRealisee"] = KLib::KLibAnyObject(static_cast<int32_t>(tache.GetTacheRealisee() ? 1 : 0));
  if (codeId != 0 && Exists(kRequeteTacheTable, codeId)) return Update(kRequeteTacheTable, columns, codeId);
  if (!Insert(kRequeteTacheTable, columns)) return false;
  tache.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteTache::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM Taches WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return false;
  }
  const bool adresses = DeleteLiensAdresses(codeId);
  const bool individus = DeleteLiensIndividus(codeId);
  mConnexion->SetLastUpdateTimeToNow();
  return adresses && individus;
}

bool KLibRequeteTache::DeleteLiens(const char* sql, int xrefTache, int xrefAutre) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefTache);
    if (xrefAutre > 0) statement.BindInt(2, xrefAutre);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteTache::DeleteLiensIndividus(int xrefTache, int xrefIndividu) {
  return xrefIndividu > 0
             ? DeleteLiens("DELETE FROM LiensTachesIndis WHERE XrefTache = ?1 AND XrefIndividu = ?2", xrefTache,
                           xrefIndividu)
             : DeleteLiens("DELETE FROM LiensTachesIndis WHERE XrefTache = ?1", xrefTache, 0);
}

bool KLibRequeteTache::DeleteLiensAdresses(int xrefTache, int xrefAdresse) {
  return xrefAdresse > 0
             ? DeleteLiens("DELETE FROM LiensTachesAdresses WHERE XrefTache = ?1 AND XrefAdresse = ?2", xrefTache,
                           xrefAdresse)
             : DeleteLiens("DELETE FROM LiensTachesAdresses WHERE XrefTache = ?1", xrefTache, 0);
}

void KLibRequeteTache::GetLiens(const char* sql, int xrefTache, std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefTache);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteTache::GetIndividus(int xrefTache, std::vector<int>& ids) {
  GetLiens("SELECT XrefIndividu FROM LiensTachesIndis WHERE XrefTache = ?", xrefTache, ids);
}

void KLibRequeteTache::GetAdresses(int xrefTache, std::vector<int>& ids) {
  GetLiens("SELECT XrefAdresse FROM LiensTachesAdresses WHERE XrefTache = ?", xrefTache, ids);
}

bool KLibRequeteTache::AddLien(const char* sql, int xrefTache, int xrefAutre) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefTache);
    statement.BindInt(2, xrefAutre);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteTache::AddIndividu(int xrefTache, int xrefIndividu) {
  return AddLien("INSERT INTO LiensTachesIndis ( XrefTache , XrefIndividu ) VALUES ( ? , ? )", xrefTache,
                 xrefIndividu);
}

bool KLibRequeteTache::AddAdresse(int xrefTache, int xrefAdresse) {
  return AddLien("INSERT INTO LiensTachesAdresses ( XrefTache , XrefAdresse ) VALUES ( ? , ? )", xrefTache,
                 xrefAdresse);
}

bool KLibRequeteTache::ReplaceIndividu(int ancienIndividu, int nouvelIndividu) {
  if (mConnexion == nullptr) return false;
  // A failure is reported like any other: the merge that calls this must not go on deleting
  // the old person (and with it the links that were not moved) as if the move had been made.
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE LiensTachesIndis SET XrefIndividu = ? WHERE XrefIndividu = ?");
    statement.BindInt(1, nouvelIndividu);
    statement.BindInt(2, ancienIndividu);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

int KLibRequeteTache::CountTachesEchues(const std::string& moment) {
  if (mConnexion == nullptr) return 0;
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    // "0", "" and NULL all mean "no date": such a task is never due (the text "0" would
    // otherwise compare below every timestamp).
    statement.Sql(
        "SELECT COUNT(Taches.CodeID) AS Count FROM Taches WHERE Taches.TacheRealisee = 0 AND ( ( "
        "ifnull(Taches.DateEcheance, '') NOT IN ( '', '0' ) AND Taches.DateEcheance <= datetime( ?1, 'utc' ) ) OR "
        "( ifnull(Taches.DateAlerte, '') NOT IN ( '', '0' ) AND Taches.DateAlerte <= datetime( ?1, 'utc' ) ) )");
    statement.BindString(1, moment);
    if (statement.FetchRow()) count = statement.GetColumnInt("Count");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return count;
}
