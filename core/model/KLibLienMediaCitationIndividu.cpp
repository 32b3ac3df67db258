#include "model/KLibLienMediaCitationIndividu.h"

#include "model/KLibLienSourceIndividu.h"
#include "queries/KLibRequeteLienMediaCitationIndividu.h"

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
  KLibRequeteLienMediaCitationIndividu requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaCitationIndividu::Save() {
  KLibRequeteLienMediaCitationIndividu requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaCitationIndividu::Delete() {
  KLibRequeteLienMediaCitationIndividu requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaCitationIndividu::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_CITATION"); }

std::string KLibLienMediaCitationIndividu::StrProprietaire() const {
  KLibLienSourceIndividu owner(mConnexion, mXrefOwner);
  return owner.StrProprietaire();
}
