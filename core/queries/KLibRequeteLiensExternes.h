#pragma once
// The query class of table LiensIndividusExternes: the ties of persons to the same persons in
// an outside service (KLibLienExterne): load, save and deletion of a tie, the ties of a person
// and the person of an outside reference. A person's ties are not limited by the save; the
// lookups take the first row (lowest CodeID), so a person is seen with one tie.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte. A
// person id of 0 is stored as NULL. Deleting a person deletes its ties with it.

#include <string>
#include <vector>

#include "model/KLibLiensExternesQueries.h"
#include "queries/KLibRequete.h"

class KLibLienExterne;

class KLibRequeteLiensExternes : public KLibRequete, public KLibLiensExternesQueries {
 public:
  explicit KLibRequeteLiensExternes(bool forwardException);
  KLibRequeteLiensExternes(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLiensExternes() override;

  // The row of the tie's CodeID (dates in local time); nothing changes without a row.
  void Load(KLibLienExterne& lien) override;
  // Updates the row when the tie's CodeID names one, else inserts it and the tie takes the new
  // CodeID. False when the write failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save(KLibLienExterne& lien) override;
  // Deletes the tie, then records the last update time (also after a failure). False when the
  // statement failed.
  [[nodiscard]] bool Delete(int codeId);
  // The person's ties (ids emptied first).
  void GetLiensOfIndividu(std::vector<int>& ids, int xrefIndividu);
  // The first tie of the person; 0 when none.
  int GetLienOfIndividu(int xrefIndividu) override;
  // The outside reference of the person's first tie, as stored; "" when none.
  std::string GetXternalRefOfIndividu(int xrefIndividu);
  // The person of the first tie holding exactly that reference; 0 when none.
  int GetIndividuOfXternalRef(const std::string& xternalRef);
  // Deletes every tie of the person, then records the last update time. False when a delete
  // failed.
  [[nodiscard]] bool DeleteLiensOfIndividu(int xrefIndividu);
};
