#pragma once
// What sources and their outside links ask of the outside-link queries
// (KLibRequeteLiensSourcesExternes).

#include "model/KLibQueryMaker.h"

class KLibLienSourceExterne;

class KLibLiensSourcesExternesQueries : public KLibQueryMaker<KLibLiensSourcesExternesQueries> {
 public:
  virtual ~KLibLiensSourcesExternesQueries() = default;

  // Fills the link from the row of its CodeID; nothing changes when there is none.
  virtual void Load(KLibLienSourceExterne& lien) = 0;
  // Writes the link; refused (false) when its source has no row or another link holds it.
  [[nodiscard]] virtual bool SaveLienSourceExterne(KLibLienSourceExterne& lien) = 0;
  // The source's outside link; 0 when none.
  virtual int GetLienOfSource(int xrefSource) = 0;
};
