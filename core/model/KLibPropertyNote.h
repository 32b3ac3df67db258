#pragma once
// Note mix-in: the record links one note of table Notes through XrefNote (0: none), stored by
// the owner in its column XrefNote. The note object is created on first use and shared with
// every caller of GetNote.

#include <memory>

#include "model/KLibProperty.h"

class KLibNote;

class KLibPropertyNote : public virtual KLibProperty {
 public:
  KLibPropertyNote();
  // Copies XrefNote and shares the cached note.
  KLibPropertyNote(const KLibPropertyNote& other);
  ~KLibPropertyNote() override;
  // Copies XrefNote and the cached note reference (both records then share one note object).
  KLibPropertyNote& operator=(const KLibPropertyNote& other);

  // XrefNote. A record that loads only some of its columns may answer 0 while its XrefNote
  // column is not loaded.
  virtual int GetXrefNote() const { return mXrefNote; }
  // Sets XrefNote; the cached note is not replaced.
  void SetXrefNote(int xrefNote) { mXrefNote = xrefNote; }
  // XrefNote = 0; the cached note is released.
  virtual void Clear();
  // The cached note, created on first use (loaded from XrefNote; a new empty note for 0).
  virtual std::shared_ptr<KLibNote> GetNote();
  // XrefNote > 0 (the field itself).
  virtual bool HasNote() const { return mXrefNote > 0; }
  // False when the owner has no row yet; otherwise the note's private flag.
  virtual bool IsNotePrivate();
  // Deletes note row XrefNote (when > 0), clears the cached note (it stays cached, empty) and
  // sets XrefNote to 0. The owner is not saved here. False when the delete failed (XrefNote is
  // then kept).
  [[nodiscard]] bool DeleteNote();

 protected:
  int mXrefNote = 0;
  std::shared_ptr<KLibNote> mCachedNote;
};
