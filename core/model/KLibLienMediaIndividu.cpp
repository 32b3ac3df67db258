#include "model/KLibLienMediaIndividu.h"

#include "model/KLibIndividu.h"
#include "queries/KLibRequeteLienMediaIndividu.h"

KLibLienMediaIndividu::KLibLienMediaIndividu(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaIndividu::Clear();
  if (codeId != 0) KLibLienMediaIndividu::Load(codeId);
}

KLibLienMediaIndividu::~KLibLienMediaIndividu() = default;

void KLibLienMediaIndividu::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaIndividu::Load(int codeId) {
  KLibRequeteLienMediaIndividu requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaIndividu::Save() {
  KLibRequeteLienMediaIndividu requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaIndividu::Delete() {
  KLibRequeteLienMediaIndividu requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaIndividu::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_INDIVIDU"); }

std::string KLibLienMediaIndividu::StrProprietaire() const {
  KLibIndividu owner(mConnexion, mXrefOwner);
  return owner.StrNomPrenomsAvecDates();
}
