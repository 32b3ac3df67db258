#pragma once
// What addresses ask of the address queries (KLibRequeteAdresse).

#include "model/KLibQueryMaker.h"

class KLibAdresse;

class KLibAdresseQueries : public KLibQueryMaker<KLibAdresseQueries> {
 public:
  virtual ~KLibAdresseQueries() = default;

  // Fills the record from the row of its CodeID; no row leaves it unchanged.
  virtual void Load(KLibAdresse& adresse) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibAdresse& adresse) = 0;
};
