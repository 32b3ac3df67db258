#include "model/KLibLienMediaCitationIndividu.h"

#include "model/KLibLienSourceIndividu.h"

KLibLienMediaCitationIndividu::KLibLienMediaCitationIndividu(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaCitationIndividu::Clear();
  if (codeId != 0) KLibLienMediaCitationIndividu::Load(codeId);
}

KLibLienMediaCitationIndividu::~KLibLienMediaCitationIndividu() = default;

void KLibLienMediaCitationIndividu::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaCitationIndividu::Load(int codeId) {
  LoadThrough(eLienMediaCitationIndividu, codeId);
}

bool KLibLienMediaCitationIndividu::Save() {
  return SaveThrough(eLienMediaCitationIndividu);
}

bool KLibLienMediaCitationIndividu::Delete() {
  return DeleteThrough(eLienMediaCitationIndividu);
}

std::string KLibLienMediaCitationIndividu::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_CITATION"); }

std::string KLibLienMediaCitationIndividu::StrProprietaire() const {
  KLibLienSourceIndividu owner(mConnexion, mXrefOwner);
  return owner.StrProprietaire();
}
