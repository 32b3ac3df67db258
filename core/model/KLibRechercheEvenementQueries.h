#pragma once
// What record-search entries of events ask of their queries (KLibRequeteRechercheEvenement).

#include "model/KLibQueryMaker.h"

class KLibRechercheEvenement;

class KLibRechercheEvenementQueries : public KLibQueryMaker<KLibRechercheEvenementQueries> {
 public:
  virtual ~KLibRechercheEvenementQueries() = default;

  // Fills the entry from the row of its CodeID; no row leaves it unchanged.
  virtual void Load(KLibRechercheEvenement& entree) = 0;
  // An empty entry loses its row (CodeID 0); another is written (an entry of CodeID 0 takes
  // the new row's). False when a statement failed.
  [[nodiscard]] virtual bool Save(KLibRechercheEvenement& entree) = 0;
};
