#include "model/KLibBranche.h"

#include "queries/KLibRequeteBranche.h"

KLibBranche::KLibBranche(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibBranche::Clear();
  if (codeId != 0) KLibBranche::Load(codeId);
}

KLibBranche::~KLibBranche() = default;

void KLibBranche::Clear() {
  KLibObjetDb::Clear();
  mDateCreation.clear();
  mDateModification.clear();
  mXrefProprietaire = 0;
  mTypeBranche = 0;
}

void KLibBranche::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibRequeteBranche requete(mConnexion);
  requete.Load(*this);
}

bool KLibBranche::Save() {
  KLibRequeteBranche requete(mConnexion);
  return requete.Save(*this);
}
