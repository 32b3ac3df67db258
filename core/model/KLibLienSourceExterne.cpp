#include "model/KLibLienSourceExterne.h"

#include "model/KLibLiensSourcesExternesQueries.h"

KLibLienSourceExterne::KLibLienSourceExterne(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibLienSourceExterne::Clear();
  if (codeId != 0) KLibLienSourceExterne::Load(codeId);
}

KLibLienSourceExterne::~KLibLienSourceExterne() = default;

void KLibLienSourceExterne::Clear() {
  KLibObjetDb::Clear();
  mXrefSource = 0;
  mXternalRef.clear();
  mXternalVersion.clear();
  mDateConsultation.clear();
}

void KLibLienSourceExterne::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLiensSourcesExternesQueries::Open(mConnexion)->Load(*this);
}

bool KLibLienSourceExterne::Save() {
  return KLibLiensSourcesExternesQueries::Open(mConnexion)->SaveLienSourceExterne(*this);
}
