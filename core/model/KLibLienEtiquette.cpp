#include "model/KLibLienEtiquette.h"

#include "session/KLibSession.h"

KLibLienEtiquette::KLibLienEtiquette(KLibDatabaseFiler* connexion) : KLibObjetDb(connexion, 0) {}

KLibLienEtiquette::~KLibLienEtiquette() = default;

void KLibLienEtiquette::Clear() {
  KLibObjetDb::Clear();
  mXrefEtiquette = 0;
}

std::string KLibLienEtiquette::StrProprietaire() const { return std::string(); }

void KLibLienEtiquette::LoadThrough(EKLibTypeLienEtiquette kind, int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLienEtiquetteQueries::Open(kind, mConnexion)->Load(*this);
}

bool KLibLienEtiquette::SaveThrough(EKLibTypeLienEtiquette kind) {
  return KLibLienEtiquetteQueries::Open(kind, mConnexion)->Save(*this);
}

bool KLibLienEtiquette::DeleteThrough(EKLibTypeLienEtiquette kind) {
  return KLibLienEtiquetteQueries::Open(kind, mConnexion)->Delete(GetCodeId());
}

std::string KLibLienEtiquette::Localized(const char* key) const {
  KLibSession* session = GetSession();
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}
