#include "model/KLibAdresse.h"

#include "model/KLibAdresseQueries.h"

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
  KLibAdresseQueries::Open(mConnexion)->Load(*this);
}

bool KLibAdresse::Save() {
  return KLibAdresseQueries::Open(mConnexion)->Save(*this);
}
