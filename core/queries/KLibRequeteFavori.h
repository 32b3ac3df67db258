#pragma once
// The query class of table Favoris: the ordered list of favourite persons of a family file
// (KLibFavori), read and written whole, and the move of the favourites of one person to
// another when two persons are merged. A favourite without person is stored with a NULL
// person and read back with 0; titles are stored and read byte for byte. Deleting a person
// deletes its favourites with it.

#include <memory>
#include <vector>

#include "queries/KLibRequete.h"

class KLibFavori;

class KLibRequeteFavori : public KLibRequete {
 public:
  // No connection yet.
  explicit KLibRequeteFavori(bool forwardException);
  // Always with the rethrow flag clear: errors are logged, never rethrown.
  explicit KLibRequeteFavori(KLibDatabaseFiler* connexion);
  ~KLibRequeteFavori() override;

  // The favourites in their order (favoris emptied first; on failure, those read so far).
  void LoadAll(std::vector<std::shared_ptr<KLibFavori>>& favoris);
  // Replaces the table's content by the list, in one transaction: the positions stored are the
  // positions in the list counted from 0 (the favourites' own Ordre is not used; empty entries
  // of the list are skipped). On failure the table keeps its former content and the result is
  // false.
  [[nodiscard]] bool SaveAll(const std::vector<std::shared_ptr<KLibFavori>>& favoris);
  // Every favourite of the old person now points to the new one (0: to no person). False when
  // the statement failed.
  [[nodiscard]] bool RelinkIndividu(int ancienIndividu, int nouvelIndividu);
};
