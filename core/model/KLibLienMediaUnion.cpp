#include "model/KLibLienMediaUnion.h"

#include "model/KLibUnion.h"

KLibLienMediaUnion::KLibLienMediaUnion(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaUnion::Clear();
  if (codeId != 0) KLibLienMediaUnion::Load(codeId);
}

KLibLienMediaUnion::~KLibLienMediaUnion() = default;

void KLibLienMediaUnion::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaUnion::Load(int codeId) {
  LoadThrough(eLienMediaUnion, codeId);
}

bool KLibLienMediaUnion::Save() {
  return SaveThrough(eLienMediaUnion);
}

bool KLibLienMediaUnion::Delete() {
  return DeleteThrough(eLienMediaUnion);
}

std::string KLibLienMediaUnion::StrUtilisation() const { return Localized("KVLOC_UNION_CAP"); }

std::string KLibLienMediaUnion::StrProprietaire() const {
  const KLibUnion owner(mConnexion, mXrefOwner);
  return owner.StrEpouxEtEpouse(true);
}
