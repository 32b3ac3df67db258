#include "model/KLibMediaCadre.h"

#include "model/KLibMediaQueries.h"

KLibMediaCadre::KLibMediaCadre(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibMediaCadre::Clear();
  if (codeId != 0) KLibMediaCadre::Load(codeId);
}

KLibMediaCadre::~KLibMediaCadre() = default;

void KLibMediaCadre::Clear() {
  KLibObjetDb::Clear();
  mXrefMediaOrigine = 0;
  mXrefNewMedia = 0;
  mXrefProprietaire = 0;
  mLeft = 0.0f;
  mTop = 0.0f;
  mRight = 0.0f;
  mBottom = 0.0f;
}

void KLibMediaCadre::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibMediaQueries::Open(mConnexion)->LoadCadre(*this);
}

bool KLibMediaCadre::Save() {
  return KLibMediaQueries::Open(mConnexion)->SaveCadre(*this);
}
