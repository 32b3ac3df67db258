#include "queries/KLibRequeteFavori.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibFavori.h"
#include "sqlite/SQLiteStatement.h"

KLibRequeteFavori::KLibRequeteFavori(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteFavori::KLibRequeteFavori(KLibDatabaseFiler* connexion) : KLibRequete(connexion, false) {}

KLibRequeteFavori::~KLibRequeteFavori() = default;

void KLibRequeteFavori::LoadAll(std::vector<std::shared_ptr<KLibFavori>>& favoris) {
  favoris.clear();
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT ifnull(XrefIndividu, 0) refIndi, Titre, Ordre FROM Favoris ORDER BY Ordre");
    while (statement.FetchRow()) {
      auto favori = std::make_shared<KLibFavori>();
      favori->SetXrefIndividu(statement.GetColumnInt("refIndi"));
      favori->SetTitre(statement.GetColumnString("Titre"));
      favori->SetOrdre(statement.GetColumnInt("Ordre"));
      favoris.push_back(std::move(favori));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteFavori::SaveAll(const std::vector<std::shared_ptr<KLibFavori>>& favoris) {
  if (mConnexion == nullptr) return false;
  // The rewrite is one transaction: a failed insert must not leave the list emptied or cut.
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    transaction.SqlStatement("DELETE FROM Favoris");
    int ordre = 0;
    for (const std::shared_ptr<KLibFavori>& favori : favoris) {
      if (!favori) continue;
      KLibRequeteColumnMap columns;
      columns["XrefIndividu"] = favori->GetXrefIndividu() == 0
                                    ? KLib::KLibAnyObject()
                                    : KLib::KLibAnyObject(static_cast<int32_t>(favori->GetXrefIndividu()));
      columns["Titre"] = KLib::KLibAnyObject(favori->GetTitre());
      columns["Ordre"] = KLib::KLibAnyObject(static_cast<int32_t>(ordre));
      // Insert has logged its failure already.
      if (!Insert("Favoris", columns)) {
        transaction.RollbackTransaction();
        return false;
      }
      ++ordre;
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteFavori::RelinkIndividu(int ancienIndividu, int nouvelIndividu) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE Favoris SET XrefIndividu = ? WHERE XrefIndividu = ?");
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
