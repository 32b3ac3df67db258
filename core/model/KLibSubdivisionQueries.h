#pragma once
// What subdivision records and events ask of the subdivision queries (KLibRequeteSubdivision).

#include <string>

#include "model/KLibQueryMaker.h"

class KLibSubdivision;

class KLibSubdivisionQueries : public KLibQueryMaker<KLibSubdivisionQueries> {
 public:
  virtual ~KLibSubdivisionQueries() = default;

  // Fills the record from row codeId; no row leaves it unchanged.
  virtual void Load(KLibSubdivision& subdivision, int codeId) = 0;
  // Writes the record (a record without row takes the new row's CodeID). False when the write
  // failed.
  [[nodiscard]] virtual bool Save(KLibSubdivision& subdivision) = 0;
  // The place's subdivision with exactly that title; -1 when none or on failure.
  virtual int GetSubdivisionPourTitre(const std::string& titre, int xrefLieu) = 0;
  // Number of events using the subdivision, the event saufEvenement left out when it is above
  // 0; -1 on failure.
  virtual int CountReferences(int codeId, int saufEvenement = 0) = 0;
};
