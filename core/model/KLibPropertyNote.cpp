#include "model/KLibPropertyNote.h"

#include "model/KLibNote.h"
#include "model/KLibNoteQueries.h"

KLibPropertyNote::KLibPropertyNote() { KLibPropertyNote::Clear(); }

KLibPropertyNote::KLibPropertyNote(const KLibPropertyNote& other)
    : KLibProperty(), mXrefNote(other.mXrefNote), mCachedNote(other.mCachedNote) {}

KLibPropertyNote::~KLibPropertyNote() = default;

KLibPropertyNote& KLibPropertyNote::operator=(const KLibPropertyNote& other) {
  mXrefNote = other.mXrefNote;
  mCachedNote = other.mCachedNote;
  return *this;
}

void KLibPropertyNote::Clear() {
  mXrefNote = 0;
  mCachedNote.reset();
}

std::shared_ptr<KLibNote> KLibPropertyNote::GetNote() {
  if (!mCachedNote) {
    KLibObjetDb* owner = GetBase();
    mCachedNote = std::make_shared<KLibNote>(owner != nullptr ? owner->GetConnexion() : nullptr, mXrefNote);
  }
  return mCachedNote;
}

bool KLibPropertyNote::IsNotePrivate() {
  KLibObjetDb* owner = GetBase();
  if (owner == nullptr || owner->GetCodeId() == 0) return false;
  return GetNote()->GetPrivate();
}

bool KLibPropertyNote::DeleteNote() {
  if (mXrefNote > 0) {
    KLibObjetDb* owner = GetBase();
    KLibDatabaseFiler* connexion = owner != nullptr ? owner->GetConnexion() : nullptr;
    if (!KLibNoteQueries::Open(connexion)->Delete(mXrefNote)) return false;
  }
  if (mCachedNote) mCachedNote->Clear();
  mXrefNote = 0;
  return true;
}
