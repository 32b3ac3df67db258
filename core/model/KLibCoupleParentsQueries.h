#pragma once
// What parent-couple links and persons ask of the parent-couple queries
// (KLibRequeteCoupleParents).

#include <vector>

#include "model/KLibQueryMaker.h"

class KLibCoupleParents;

class KLibCoupleParentsQueries : public KLibQueryMaker<KLibCoupleParentsQueries> {
 public:
  virtual ~KLibCoupleParentsQueries() = default;

  // The row of the record's CodeID; a missing row leaves the record as it was.
  virtual void Load(KLibCoupleParents* record) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). True when written.
  [[nodiscard]] virtual bool Save(KLibCoupleParents* record) = 0;
  // out emptied, then the person's links; with principalEnPremier the link to its main
  // parents' union first.
  virtual void GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu, bool principalEnPremier) = 0;
  // More than one link for the person.
  virtual bool HasMultipleParents(int xrefIndividu) = 0;
};
