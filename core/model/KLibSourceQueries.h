#pragma once
// What source records ask of the source queries (KLibRequeteSource).

#include "model/KLibQueryMaker.h"

class KLibSource;

class KLibSourceQueries : public KLibQueryMaker<KLibSourceQueries> {
 public:
  virtual ~KLibSourceQueries() = default;

  // Fills the record from the row of its CodeID; nothing changes when there is none.
  virtual void Load(KLibSource& source) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibSource& source) = 0;
  // A citation refers to the source; a failed read answers true.
  virtual bool IsUsed(int codeId) = 0;
};
