#pragma once
// What surnames, persons and alternate names ask of the surname queries (KLibRequeteNom).

#include <string>
#include <vector>

#include "model/KLibQueryMaker.h"

class KLibNom;

class KLibNomQueries : public KLibQueryMaker<KLibNomQueries> {
 public:
  virtual ~KLibNomQueries() = default;

  // Fills the record of its CodeID; no row leaves it as it was.
  virtual void Load(KLibNom& nom) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibNom& nom) = 0;
  // The stored surname that the record denotes (same sort key); 0 when none.
  virtual int FindNom(KLibNom& nom) = 0;
  // The stored surname that the record denotes (its row then read into the record), else the
  // record saved; its CodeID (0 when the save failed).
  [[nodiscard]] virtual int CheckAndSave(KLibNom& nom) = 0;
  // Every person bearing the surname has its surname columns rewritten.
  virtual void UpdateIndividusOfNom(KLibNom& nom) = 0;
  // The particles a surname may begin with, longer ones before the shorter ones they begin
  // with (built once, never changed).
  virtual const std::vector<std::string>& GetParticuleTable() = 0;
};
