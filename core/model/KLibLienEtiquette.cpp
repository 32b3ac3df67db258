#include "model/KLibLienEtiquette.h"

#include "queries/KLibRequeteLienEtiquette.h"
#include "session/KLibSession.h"

KLibLienEtiquette::KLibLienEtiquette(KLibDatabaseFiler* connexion) : KLibObjetDb(connexion, 0) {}

KLibLienEtiquette::~KLibLienEtiquette() = default;

void KLibLienEtiquette::Clear() {
  KLibObjetDb::Clear();
  mXrefEtiquette = 0;
}

std::string KLibLienEtiquette::StrProprietaire() const { return std::string(); }

void KLibLienEtiquette::LoadThrough(KLibRequeteLienEtiquette& requete, int codeId) {
  Clear();
  SetCodeId(codeId);
  requete.Load(*this);
}

bool KLibLienEtiquette::SaveThrough(KLibRequeteLienEtiquette& requete) { return requete.Save(*this); }

bool KLibLienEtiquette::DeleteThrough(KLibRequeteLienEtiquette& requete) { return requete.Delete(GetCodeId()); }

std::string KLibLienEtiquette::Localized(const char* key) const {
  KLibSession* session = GetSession();
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}
