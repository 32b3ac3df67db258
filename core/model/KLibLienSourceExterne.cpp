#include "model/KLibLienSourceExterne.h"

#include "queries/KLibRequeteLiensSourcesExternes.h"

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
  KLibRequeteLiensSourcesExternes requete(mConnexion, false);
  requete.Load(*this);
}

bool KLibLienSourceExterne::Save() {
  KLibRequeteLiensSourcesExternes requete(mConnexion, false);
  return requete.SaveLienSourceExterne(*this);
}
