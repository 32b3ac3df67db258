#include "model/KLibLienExterne.h"

#include "model/KLibLiensExternesQueries.h"

KLibLienExterne::KLibLienExterne(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibLienExterne::Clear();
  if (codeId != 0) KLibLienExterne::Load(codeId);
}

KLibLienExterne::~KLibLienExterne() = default;

void KLibLienExterne::Clear() {
  KLibObjetDb::Clear();
  mXrefIndividu = 0;
  mXternalRef.clear();
  mXternalVersion.clear();
  mDateConsultation.clear();
}

void KLibLienExterne::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLiensExternesQueries::Open(mConnexion)->Load(*this);
}

bool KLibLienExterne::Save() {
  return KLibLiensExternesQueries::Open(mConnexion)->Save(*this);
}
