#pragma once
// What alternate names ask of the alternate-name queries (KLibRequeteAlternateNames).

#include <string>
#include <vector>

#include "model/KLibQueryMaker.h"

class KLibAlternateName;

class KLibAlternateNamesQueries : public KLibQueryMaker<KLibAlternateNamesQueries> {
 public:
  virtual ~KLibAlternateNamesQueries() = default;

  // Reads the row of id into the record; no row leaves the record unchanged.
  virtual void Load(KLibAlternateName* alternateName, int id) = 0;
  // Writes the row (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibAlternateName* alternateName) = 0;
  // Rewrites the first-name links from the record's first-names text.
  virtual void SavePrenoms(KLibAlternateName* alternateName) = 0;
  // The surname ids in their order, appended to out.
  virtual void GetNoms(std::vector<int>& out, int alternateName) = 0;
  // Replaces the surname links by the ids in order.
  virtual void SetNoms(const std::vector<int>& noms, int alternateName) = 0;
  // The distinct free type texts in use, ascending; returns their number.
  virtual int GetTypeStrings(std::vector<std::string>& out) = 0;
};
