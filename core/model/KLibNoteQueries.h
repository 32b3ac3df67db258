#pragma once
// What notes and the records holding notes ask of the note queries (KLibRequeteNote).

#include "model/KLibQueryMaker.h"

class KLibNote;

class KLibNoteQueries : public KLibQueryMaker<KLibNoteQueries> {
 public:
  virtual ~KLibNoteQueries() = default;

  // Fills the note of its CodeID.
  virtual void Load(KLibNote& note) = 0;
  // Writes the note with its full-text row (a note of CodeID 0 takes the new row's). True when
  // the row was written.
  [[nodiscard]] virtual bool Save(KLibNote& note) = 0;
  // Deletes the note and its full-text row. True when the statement ran.
  [[nodiscard]] virtual bool Delete(int codeId) = 0;
};
