#include "model/KLibLienMedia.h"

#include "queries/KLibRequeteLienMedia.h"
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

void KLibLienMedia::LoadThrough(KLibRequeteLienMedia& requete, int codeId) {
  Clear();
  SetCodeId(codeId);
  requete.Load(*this);
}

bool KLibLienMedia::SaveThrough(KLibRequeteLienMedia& requete) { return requete.Save(*this); }

bool KLibLienMedia::DeleteThrough(KLibRequeteLienMedia& requete) { return requete.Delete(GetCodeId()); }

std::string KLibLienMedia::Localized(const char* key) const {
  if (mConnexion == nullptr) return "xxx" + std::string(key);
  return GetSession()->GetLocalizedString(key);
}
