#include "model/KLibPropertyRattachement.h"

#include "model/KLibObjetDb.h"

KLibPropertyRattachement::KLibPropertyRattachement() { KLibPropertyRattachement::Clear(); }

KLibPropertyRattachement::~KLibPropertyRattachement() = default;

KLibPropertyRattachement& KLibPropertyRattachement::operator=(const KLibPropertyRattachement& other) {
  mXrefRattachement = other.mXrefRattachement;
  return *this;
}

void KLibPropertyRattachement::Clear() { mXrefRattachement = 0; }

bool KLibPropertyRattachement::IsVariante() const {
  KLibObjetDb* owner = GetBase();
  const int ownerId = owner != nullptr ? owner->GetCodeId() : 0;
  return mXrefRattachement > 0 && mXrefRattachement != ownerId;
}

bool KLibPropertyRattachement::IsPrincipal() const {
  KLibObjetDb* owner = GetBase();
  const int ownerId = owner != nullptr ? owner->GetCodeId() : 0;
  return mXrefRattachement == ownerId;
}
