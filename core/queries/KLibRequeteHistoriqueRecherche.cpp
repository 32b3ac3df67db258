#include "queries/KLibRequeteHistoriqueRecherche.h"

#include <string>

#include "model/KLibHistoriqueRecherche.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteHistoriqueRechercheTable = "LogsRechercheEnLigne";
// The columns of an entry, the creation date in local time.
const std::string& RequeteHistoriqueRechercheSelect() {
  static const std::string sql = "SELECT CodeID, XrefIndividu, Titre, URL, " +
                                 KLibRequete::LocalTimeOf("DateCreation") +
                                 " AS DateCreationLocal FROM LogsRechercheEnLigne";
  return sql;
}

// The person, title and address columns of an entry.
void RequeteHistoriqueRechercheColumns(const KLibHistoriqueRecherche& entree, KLibRequeteColumnMap& columns) {
  columns["XrefIndividu"] = KLibRequete::NullIfZero(entree.GetXrefIndividu());
  columns["Titre"] = KLib::KLibAnyObject(entree.GetTitre());
  columns["URL"] = KLib::KLibAnyObject(entree.GetUrl());
}

// Fills an entry from the current row of a select of RequeteHistoriqueRechercheSelect.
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
  Guard([&] {
    KLibRequeteRows rows = Select(RequeteHistoriqueRechercheSelect() + " WHERE CodeID = ?", entree.GetCodeId());
    if (rows.Next()) RequeteHistoriqueRechercheRead(*rows, entree);
  });
}

bool KLibRequeteHistoriqueRecherche::Save(KLibHistoriqueRecherche& entree) {
  KLibRequeteColumnMap columns;
  AddDateCreation(&entree, columns);
  RequeteHistoriqueRechercheColumns(entree, columns);
  int codeId = entree.GetCodeId();
  if (!SaveRow(kRequeteHistoriqueRechercheTable, columns, codeId)) return false;
  entree.SetCodeId(codeId);
  return true;
}

bool KLibRequeteHistoriqueRecherche::AddRecherche(const KLibHistoriqueRecherche& entree, int codeId) {
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  RequeteHistoriqueRechercheColumns(entree, columns);
  columns["DateCreation"] = KLibSqlExpression::Now();
  return Insert(kRequeteHistoriqueRechercheTable, columns);
}

bool KLibRequeteHistoriqueRecherche::Delete(int codeId) {
  return Guard([&] { Execute("DELETE FROM LogsRechercheEnLigne WHERE CodeID = ?", codeId); });
}

bool KLibRequeteHistoriqueRecherche::DeleteHistoriqueOfIndividu(int xrefIndividu) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM LogsRechercheEnLigne WHERE XrefIndividu = ?", xrefIndividu);
  });
}

void KLibRequeteHistoriqueRecherche::GetHistorique(std::vector<std::shared_ptr<KLibHistoriqueRecherche>>& entrees,
                                                   int xrefIndividu, bool byDate, bool ascending) {
  entrees.clear();
  std::string sql = RequeteHistoriqueRechercheSelect();
  if (xrefIndividu > 0) {
    // Both names of the ORDER BY are program constants.
    sql += " WHERE XrefIndividu = ? ORDER BY ";
    sql += byDate ? "DateCreation" : "Titre";
    sql += ascending ? " ASC" : " DESC";
  }
  Guard([&] {
    KLibRequeteRows rows = Select(sql);
    if (xrefIndividu > 0) rows->BindInt(1, xrefIndividu);
    while (rows.Next()) {
      auto entree = std::make_shared<KLibHistoriqueRecherche>(mConnexion);
      RequeteHistoriqueRechercheRead(*rows, *entree);
      entrees.push_back(std::move(entree));
    }
  });
}

void KLibRequeteHistoriqueRecherche::GetHistorique(std::vector<std::shared_ptr<KLibHistoriqueRecherche>>& entrees) {
  GetHistorique(entrees, 0, false, false);
}
