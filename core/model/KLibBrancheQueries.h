#pragma once
// What saved branches ask of the branch queries (KLibRequeteBranche).

#include "model/KLibQueryMaker.h"

class KLibBranche;

class KLibBrancheQueries : public KLibQueryMaker<KLibBrancheQueries> {
 public:
  virtual ~KLibBrancheQueries() = default;

  // The row of the branch's CodeID; nothing changes without a row.
  virtual void Load(KLibBranche& branche) = 0;
  // Writes the branch (a branch of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibBranche& branche) = 0;
};
