#pragma once
// The query class of table LienIndividuIndividu: the links between two persons that are not
// parent or union relations (an ancestor, a friend, a cousin, a twin, a guardian, an
// employer, a duplicate record ..., or a link named by the user). Load and save of one link,
// deletion, the links of a person (either end, origin only, destination only), the links
// between two persons in either direction, the relation menu and the completion of titles.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte. A
// person id of 0 is stored as NULL. Lists are emptied first. Deleting a person deletes its
// links with it (both person columns cascade).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibLienIndividuIndividuQueries.h"
#include "queries/KLibRequete.h"

class KLibLienIndividuIndividu;
enum EKLibTypeLienIndiIndi : int32_t;

// An entry of the relation menus: (link type, label or title).
using KLibRelationEntry = std::pair<EKLibTypeLienIndiIndi, std::string>;

class KLibRequeteLienIndividuIndividu : public KLibRequete, public KLibLienIndividuIndividuQueries {
 public:
  explicit KLibRequeteLienIndividuIndividu(bool forwardException);
  KLibRequeteLienIndividuIndividu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienIndividuIndividu() override;

  // The row of the link's CodeID (dates in local time; NULL ids read 0); nothing without a row.
  void Load(KLibLienIndividuIndividu& lien) override;
  // Updates the row when the link's CodeID names one, else inserts it and the link takes the
  // new CodeID. False when the write failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save(KLibLienIndividuIndividu& lien) override;
  // Deletes link codeId; the last update time is recorded, also after a failure. False when
  // the delete failed.
  [[nodiscard]] bool Delete(int codeId);

  // The first link from the link's origin to its destination (that direction only); 0 when
  // none.
  int FindLien(const KLibLienIndividuIndividu& lien);
  // The links of which the person is the origin or the destination.
  void GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) override;
  void GetLiensOfOrigine(std::vector<int>& out, int xrefIndividu);
  void GetLiensOfDestination(std::vector<int>& out, int xrefIndividu);
  // The links between the two persons, in either direction.
  void GetLiensBetween(std::vector<int>& out, int xrefIndividuA, int xrefIndividuB);
  void GetAllLiens(std::vector<int>& out);

  // The relation menu: the 18 link types in menu order with three separator entries (19, "")
  // between the groups, whatever the file holds; then the titles in use (GetTitres).
  void GetRoles(std::vector<KLibRelationEntry>& relations, std::vector<KLibRelationEntry>& titres);
  // The distinct (type, title) pairs with a title, ordered by title.
  void GetTitres(std::vector<KLibRelationEntry>& out);
  // The distinct titles that begin with the typed text (comparison forms), ordered by their
  // comparison forms; limit <= 0: no limit.
  void FindTitres(std::vector<std::string>& out, const std::string& typed, int limit);
};
