#pragma once
// Query class of table LiensSourcesExternes: the tie of a source to its record in an outside
// service (KLibLienSourceExterne). A source has at most one tie: a save is refused for a source
// that does not exist or that another tie already holds.
//
// Every value is bound; texts are stored and read byte for byte.

#include <string>
#include <vector>

#include "model/KLibLiensSourcesExternesQueries.h"
#include "queries/KLibRequete.h"

class KLibLienSourceExterne;

class KLibRequeteLiensSourcesExternes : public KLibRequete, public KLibLiensSourcesExternesQueries {
 public:
  explicit KLibRequeteLiensSourcesExternes(bool forwardException = false);
  KLibRequeteLiensSourcesExternes(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLiensSourcesExternes() override;

  // Fills the tie from the row of its CodeID; nothing changes when there is none.
  void Load(KLibLienSourceExterne& lien) override;
  // Refused (nothing written, "codeID not valid or codeID already bind" logged under
  // "errorLienSourceExterne", false) when the source has no row or another tie holds it;
  // otherwise the tie's row is updated, or inserted and the tie takes the new CodeID. False
  // when the write failed.
  [[nodiscard]] bool SaveLienSourceExterne(KLibLienSourceExterne& lien) override;
  // Deletes the tie, then records the last update time. False when the statement failed.
  [[nodiscard]] bool Delete(int codeId);
  // The source's ties (ids emptied first).
  void GetLiensOfSource(std::vector<int>& ids, int xrefSource);
  // The source's tie; 0 when none.
  int GetLienOfSource(int xrefSource) override;
  // The outside reference of the source's tie; "" when none.
  std::string GetXternalRefOfSource(int xrefSource);
  // The source of the first tie holding exactly that reference; 0 when none.
  int GetSourceOfXternalRef(const std::string& xternalRef);
  // Deletes every tie of the source. False when a delete failed.
  [[nodiscard]] bool DeleteLiensOfSource(int xrefSource);
};
