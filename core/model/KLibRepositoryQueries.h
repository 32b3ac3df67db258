#pragma once
// What repository records ask of the repository queries (KLibRequeteRepository).

#include "model/KLibQueryMaker.h"

class KLibRepository;

class KLibRepositoryQueries : public KLibQueryMaker<KLibRepositoryQueries> {
 public:
  virtual ~KLibRepositoryQueries() = default;

  // Fills the record from the row of its CodeID; nothing changes when there is none.
  virtual void Load(KLibRepository& repository) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibRepository& repository) = 0;
};
