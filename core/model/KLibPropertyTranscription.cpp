#include "model/KLibPropertyTranscription.h"

#include "model/KLibNote.h"
#include "model/KLibNoteQueries.h"

KLibPropertyTranscription::KLibPropertyTranscription() { KLibPropertyTranscription::Clear(); }

KLibPropertyTranscription::KLibPropertyTranscription(const KLibPropertyTranscription& other)
    : KLibProperty(), mXrefTranscription(other.mXrefTranscription), mCachedTranscription(other.mCachedTranscription) {}

KLibPropertyTranscription::~KLibPropertyTranscription() = default;

KLibPropertyTranscription& KLibPropertyTranscription::operator=(const KLibPropertyTranscription& other) {
  mXrefTranscription = other.mXrefTranscription;
  mCachedTranscription = other.mCachedTranscription;
  return *this;
}

void KLibPropertyTranscription::Clear() {
  mXrefTranscription = 0;
  mCachedTranscription.reset();
}

std::shared_ptr<KLibNote> KLibPropertyTranscription::GetTranscription() {
  if (!mCachedTranscription) {
    KLibObjetDb* owner = GetBase();
    mCachedTranscription =
        std::make_shared<KLibNote>(owner != nullptr ? owner->GetConnexion() : nullptr, mXrefTranscription);
  }
  return mCachedTranscription;
}

bool KLibPropertyTranscription::IsTranscriptionPrivate() {
  KLibObjetDb* owner = GetBase();
  if (owner == nullptr || owner->GetCodeId() == 0) return false;
  return GetTranscription()->GetPrivate();
}

bool KLibPropertyTranscription::DeleteTranscription() {
  if (mXrefTranscription > 0) {
    KLibObjetDb* owner = GetBase();
    KLibDatabaseFiler* connexion = owner != nullptr ? owner->GetConnexion() : nullptr;
    if (!KLibNoteQueries::Open(connexion)->Delete(mXrefTranscription)) return false;
  }
  mXrefTranscription = 0;
  return true;
}
