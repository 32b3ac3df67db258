#pragma once
// What entries of the online search history ask of their queries
// (KLibRequeteHistoriqueRecherche).

#include "model/KLibQueryMaker.h"

class KLibHistoriqueRecherche;

class KLibHistoriqueRechercheQueries : public KLibQueryMaker<KLibHistoriqueRechercheQueries> {
 public:
  virtual ~KLibHistoriqueRechercheQueries() = default;

  // The row of the entry's CodeID; nothing changes without a row.
  virtual void Load(KLibHistoriqueRecherche& entree) = 0;
  // Writes the entry (an entry of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibHistoriqueRecherche& entree) = 0;
};
