#include "model/KLibRepository.h"

#include "session/KLibComparisonForms.h"
#include "model/KLibRepositoryQueries.h"
#include "session/KLibSession.h"
#include "session/KLibStringTrim.h"

KLibRepository::KLibRepository(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibRepository::Clear();
  if (codeId != 0) KLibRepository::Load(codeId);
}

KLibRepository::~KLibRepository() = default;

void KLibRepository::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyNote::Clear();
  mTitre.clear();
  mAdresse.clear();
  mTelephone.clear();
  mEmail.clear();
  mUrl.clear();
}

void KLibRepository::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibRepositoryQueries::Open(mConnexion)->Load(*this);
}

bool KLibRepository::Save() {
  if (StrTrim(mTitre).empty()) {
    KLibSession* session = GetSession();
    if (session != nullptr) mTitre = session->GetLocalizedString("KVLOC_REPO_NOM_VIDE");
  }
  mTitreUCD = StrToUCD(mTitre, ucdStandard);
  return KLibRepositoryQueries::Open(mConnexion)->Save(*this);
}

bool KLibRepository::IsEmpty() const {
  KLibSession* session = GetSession();
  if (session == nullptr) return false;
  return mTitre == session->GetLocalizedString("KVLOC_REPO_NOM_VIDE") && mAdresse.empty() && mTelephone.empty() &&
         mUrl.empty() && mEmail.empty();
}
