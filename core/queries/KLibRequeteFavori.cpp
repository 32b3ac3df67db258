#include "queries/KLibRequeteFavori.h"

#include "model/KLibFavori.h"
#include "sqlite/SQLiteStatement.h"

KLibRequeteFavori::KLibRequeteFavori(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteFavori::KLibRequeteFavori(KLibDatabaseFiler* connexion) : KLibRequete(connexion, false) {}

KLibRequeteFavori::~KLibRequeteFavori() = default;

void KLibRequeteFavori::LoadAll(std::vector<std::shared_ptr<KLibFavori>>& favoris) {
  favoris.clear();
  Guard([&] {
    KLibRequeteRows rows = Select("SELECT ifnull(XrefIndividu, 0) refIndi, Titre, Ordre FROM Favoris ORDER BY Ordre");
    while (rows.Next()) {
      auto favori = std::make_shared<KLibFavori>();
      favori->SetXrefIndividu(rows->GetColumnInt(0));
      favori->SetTitre(rows->GetColumnString(1));
      favori->SetOrdre(rows->GetColumnInt(2));
      favoris.push_back(std::move(favori));
    }
  });
}

bool KLibRequeteFavori::SaveAll(const std::vector<std::shared_ptr<KLibFavori>>& favoris) {
  // The rewrite is one transaction: a failed insert must not leave the list emptied or cut.
  return GuardTransaction([&] {
    Execute("DELETE FROM Favoris");
    int ordre = 0;
    for (const std::shared_ptr<KLibFavori>& favori : favoris) {
      if (!favori) continue;
      Execute("INSERT INTO Favoris ( XrefIndividu, Titre, Ordre ) VALUES ( ?, ?, ? )",
              NullIfZero(favori->GetXrefIndividu()), favori->GetTitre(), ordre);
      ++ordre;
    }
  });
}

bool KLibRequeteFavori::RelinkIndividu(int ancienIndividu, int nouvelIndividu) {
  return Guard([&] {
    Execute("UPDATE Favoris SET XrefIndividu = ? WHERE XrefIndividu = ?", NullIfZero(nouvelIndividu), ancienIndividu);
  });
}
