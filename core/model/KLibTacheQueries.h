#pragma once
// What research tasks ask of the task queries (KLibRequeteTache).

#include "model/KLibQueryMaker.h"

class KLibTache;

class KLibTacheQueries : public KLibQueryMaker<KLibTacheQueries> {
 public:
  virtual ~KLibTacheQueries() = default;

  // The row of the task's CodeID; nothing changes without a row.
  virtual void Load(KLibTache& tache) = 0;
  // Writes the task (a task of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibTache& tache) = 0;
};
