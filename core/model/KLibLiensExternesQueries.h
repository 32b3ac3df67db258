#pragma once
// What ties to an outside service and persons ask of the tie queries (KLibRequeteLiensExternes).

#include "model/KLibQueryMaker.h"

class KLibLienExterne;

class KLibLiensExternesQueries : public KLibQueryMaker<KLibLiensExternesQueries> {
 public:
  virtual ~KLibLiensExternesQueries() = default;

  // The row of the tie's CodeID; nothing changes without a row.
  virtual void Load(KLibLienExterne& lien) = 0;
  // Writes the tie (a tie of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibLienExterne& lien) = 0;
  // The first tie of the person; 0 when none.
  virtual int GetLienOfIndividu(int xrefIndividu) = 0;
};
