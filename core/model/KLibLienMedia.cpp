#include "model/KLibLienMedia.h"

#include "session/KLibSession.h"

KLibLienMedia::KLibLienMedia(KLibDatabaseFiler* connexion) : KLibObjetDb(connexion, 0) {}

KLibLienMedia::~KLibLienMedia() = default;

void KLibLienMedia::Clear() {
  KLibObjetDb::Clear();
  mXrefMedia = 0;
  mMediaPrincipal = false;
  mOrdre = 0;
}

std::string KLibLienMedia::StrProprietaire() const { return std::string(); }

void KLibLienMedia::LoadThrough(EKLibTypeLienMedia kind, int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLienMediaQueries::Open(kind, mConnexion)->Load(*this);
}

bool KLibLienMedia::SaveThrough(EKLibTypeLienMedia kind) {
  return KLibLienMediaQueries::Open(kind, mConnexion)->Save(*this);
}

bool KLibLienMedia::DeleteThrough(EKLibTypeLienMedia kind) {
  return KLibLienMediaQueries::Open(kind, mConnexion)->Delete(GetCodeId());
}

std::string KLibLienMedia::Localized(const char* key) const {
  if (mConnexion == nullptr) return "xxx" + std::string(key);
  return GetSession()->GetLocalizedString(key);
}
