#include "model/KLibAdresse.h"

#include "queries/KLibRequeteAdresse.h"

KLibAdresse::KLibAdresse(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibAdresse::Clear();
  if (codeId != 0) KLibAdresse::Load(codeId);
}

KLibAdresse::~KLibAdresse() = default;

void KLibAdresse::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyNote::Clear();
  mNomsIndividus.clear();
  mAdresse1.clear();
  mAdresse2.clear();
  mCodePostal.clear();
  mVille.clear();
  mPays.clear();
  mDepartement.clear();
  mAdresse1bis.clear();
  mAdresse2bis.clear();
  mCodePostalbis.clear();
  mVillebis.clear();
  mPaysbis.clear();
  mDepartementbis.clear();
  mTel.clear();
  mFax.clear();
  mEmail.clear();
  mEmail2.clear();
  mPageWeb.clear();
  mTelPro.clear();
  mTelPortable.clear();
  mAdresse2Activee = false;
  mPrivate = true;
}

void KLibAdresse::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibRequeteAdresse requete(mConnexion, false);
  requete.Load(*this);
}

bool KLibAdresse::Save() {
  KLibRequeteAdresse requete(mConnexion, false);
  return requete.Save(*this);
}
