#pragma once
// Transcription mix-in of sources and citations: the transcription is a row of table Notes
// linked through XrefTranscription (0: none), stored by the owner in its column
// XrefNoteTranscription.

#include <memory>

#include "model/KLibProperty.h"

class KLibNote;

class KLibPropertyTranscription : public virtual KLibProperty {
 public:
  KLibPropertyTranscription();
  KLibPropertyTranscription(const KLibPropertyTranscription& other);
  ~KLibPropertyTranscription() override;
  // Copies XrefTranscription and shares the cached transcription.
  KLibPropertyTranscription& operator=(const KLibPropertyTranscription& other);

  int GetXrefTranscription() const { return mXrefTranscription; }
  // The cached transcription is not replaced.
  void SetXrefTranscription(int xrefTranscription) { mXrefTranscription = xrefTranscription; }
  // XrefTranscription = 0; the cached transcription is released.
  virtual void Clear();
  // As KLibPropertyNote::GetNote, with XrefTranscription.
  virtual std::shared_ptr<KLibNote> GetTranscription();
  virtual bool HasTranscription() const { return mXrefTranscription > 0; }
  virtual bool IsTranscriptionPrivate();
  // Deletes note row XrefTranscription (when > 0), then XrefTranscription = 0; the cached
  // transcription is left as it is. False when the delete failed (XrefTranscription kept).
  [[nodiscard]] bool DeleteTranscription();

 protected:
  int mXrefTranscription = 0;
  std::shared_ptr<KLibNote> mCachedTranscription;
};
