#pragma once
// What written texts of events ask of their queries (KLibRequeteRedaction).

#include "model/KLibQueryMaker.h"

class KLibRedaction;

class KLibRedactionQueries : public KLibQueryMaker<KLibRedactionQueries> {
 public:
  virtual ~KLibRedactionQueries() = default;

  // Fills the record from the row of its CodeID / of its event; without a row the record
  // keeps what it held.
  virtual void LoadById(KLibRedaction& redaction) = 0;
  virtual void LoadByEvenement(KLibRedaction& redaction) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibRedaction& redaction) = 0;
};
