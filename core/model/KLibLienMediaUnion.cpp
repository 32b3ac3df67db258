#include "model/KLibLienMediaUnion.h"

#include "model/KLibUnion.h"
#include "queries/KLibRequeteLienMediaUnion.h"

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
  KLibRequeteLienMediaUnion requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaUnion::Save() {
  KLibRequeteLienMediaUnion requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaUnion::Delete() {
  KLibRequeteLienMediaUnion requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaUnion::StrUtilisation() const { return Localized("KVLOC_UNION_CAP"); }

std::string KLibLienMediaUnion::StrProprietaire() const {
  const KLibUnion owner(mConnexion, mXrefOwner);
  return owner.StrEpouxEtEpouse(true);
}
