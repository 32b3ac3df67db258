#include "queries/KLibRequeteHistoriqueRecherche.h"

#include <string>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibHistoriqueRecherche.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteHistoriqueRechercheTable = "LogsRechercheEnLigne";
const char* const kRequeteHistoriqueRechercheSelect =
    "SELECT CodeID, XrefIndividu, Titre, URL, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS "
    "DateCreationLocal FROM LogsRechercheEnLigne";

// The person, title and address columns of an entry.
void RequeteHistoriqueRechercheColumns(const KLibHistoriqueRecherche& entree, KLibRequeteColumnMap& columns) {
  columns["XrefIndividu"] = entree.GetXrefIndividu() == 0
                                ? KLib::KLibAnyObject()
                                : KLib::KLibAnyObject(static_cast<int32_t>(entree.GetXrefIndividu()));
  columns["Titre"] = KLib::KLibAnyObject(entree.GetTitre());
  columns["URL"] = KLib::KLibAnyObject(entree.GetUrl());
}

// Fills an entry from the current row of a select of kRequeteHistoriqueRechercheSelect.
void RequeteHistoriqueRechercheRead(const SQLiteStatement& statement, KLibHistoriqueRecherche& entree) {
  entree.SetCodeId(statement.GetColumnInt("CodeID"));
  entree.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
  entree.SetXrefIndividu(statement.GetColumnInt("XrefIndividu"));
  entree.SetTitre(statement.GetColumnString("Titre"));
  entree.SetUrl(statement.GetColumnString("URL"));
}

}  // namespace

KLibRequeteHistoriqueRecherche::KLibRequeteHistoriqueRecherche(bool forwardException)
    : KLibRequete(forwardException) {}

KLibRequeteHistoriqueRecherche::KLibRequeteHistoriqueRecherche(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteHistoriqueRecherche::~KLibRequeteHistoriqueRecherche() = default;

void KLibRequeteHistoriqueRecherche::Load(KLibHistoriqueRecherche& entree) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(std::string(kRequeteHistoriqueRechercheSelect) + " WHERE CodeID = ?");
    statement.BindInt(1, entree.GetCodeId());
    if (statement.FetchRow()) RequeteHistoriqueRechercheRead(statement, entree);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteHistoriqueRecherche::Save(KLibHistoriqueRecherche& entree) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  const int codeId = entree.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateCreation(&entree, columns);
  RequeteHistoriqueRechercheColumns(entree, columns);
  if (codeId != 0 && Exists(kRequeteHistoriqueRechercheTable, codeId))
    return Update(kRequeteHistoriqueRechercheTable, columns, codeId);
  if (!Insert(kRequeteHistoriqueRechercheTable, columns)) return false;
  entree.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteHistoriqueRecherche::AddRecherche(const KLibHistoriqueRecherche& entree, int codeId) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  RequeteHistoriqueRechercheColumns(entree, columns);
  columns["DateCreation"] = KLibSqlExpression::Now();
  return Insert(kRequeteHistoriqueRechercheTable, columns);
}

bool KLibRequeteHistoriqueRecherche::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LogsRechercheEnLigne WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteHistoriqueRecherche::DeleteHistoriqueOfIndividu(int xrefIndividu) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LogsRechercheEnLigne WHERE XrefIndividu = ?");
    statement.BindInt(1, xrefIndividu);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return false;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return true;
}

void KLibRequeteHistoriqueRecherche::GetHistorique(std::vector<std::shared_ptr<KLibHistoriqueRecherche>>& entrees,
                                                   int xrefIndividu, bool byDate, bool ascending) {
  entrees.clear();
  if (mConnexion == nullptr) return;
  std::string sql = kRequeteHistoriqueRechercheSelect;
  if (xrefIndividu > 0) {
    // Both names of the ORDER BY are program constants.
    sql += " WHERE XrefIndividu = ? ORDER BY ";
    sql += byDate ? "DateCreation" : "Titre";
    sql += ascending ? " ASC" : " DESC";
  }
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    if (xrefIndividu > 0) statement.BindInt(1, xrefIndividu);
    while (statement.FetchRow()) {
      auto entree = std::make_shared<KLibHistoriqueRecherche>(mConnexion);
      RequeteHistoriqueRechercheRead(statement, *entree);
      entrees.push_back(std::move(entree));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteHistoriqueRecherche::GetHistorique(std::vector<std::shared_ptr<KLibHistoriqueRecherche>>& entrees) {
  GetHistorique(entrees, 0, false, false);
}
