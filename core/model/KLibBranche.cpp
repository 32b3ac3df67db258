#include "model/KLibBranche.h"

#include "model/KLibBrancheQueries.h"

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
  KLibBrancheQueries::Open(mConnexion)->Load(*this);
}

bool KLibBranche::Save() {
  return KLibBrancheQueries::Open(mConnexion)->Save(*this);
}
