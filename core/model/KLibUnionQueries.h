#pragma once
// What unions ask of the union queries (KLibRequeteUnion).

#include <vector>

#include "model/KLibQueryMaker.h"

class KLibUnion;

class KLibUnionQueries : public KLibQueryMaker<KLibUnionQueries> {
 public:
  virtual ~KLibUnionQueries() = default;

  // The row of the union's CodeID; a missing row leaves the record as it was.
  virtual void Load(KLibUnion* record) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). True when written.
  [[nodiscard]] virtual bool Save(KLibUnion* record) = 0;
  // out emptied, then the children of the couple by birth, undated last; with strict only
  // those whose father and mother are the two partners.
  virtual void GetEnfants(std::vector<int>& out, int xrefPere, int xrefMere, bool strict) = 0;
};
