#pragma once
// What person-to-person links and persons ask of the link queries
// (KLibRequeteLienIndividuIndividu).

#include <vector>

#include "model/KLibQueryMaker.h"

class KLibLienIndividuIndividu;

class KLibLienIndividuIndividuQueries : public KLibQueryMaker<KLibLienIndividuIndividuQueries> {
 public:
  virtual ~KLibLienIndividuIndividuQueries() = default;

  // The row of the link's CodeID; nothing without a row.
  virtual void Load(KLibLienIndividuIndividu& lien) = 0;
  // Writes the link (a link of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibLienIndividuIndividu& lien) = 0;
  // out emptied, then the links of which the person is the origin or the destination.
  virtual void GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) = 0;
};
