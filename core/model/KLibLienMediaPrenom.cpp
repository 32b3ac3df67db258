#include "model/KLibLienMediaPrenom.h"

#include "model/KLibPrenom.h"
#include "queries/KLibRequeteLienMediaPrenom.h"

KLibLienMediaPrenom::KLibLienMediaPrenom(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaPrenom::Clear();
  if (codeId != 0) KLibLienMediaPrenom::Load(codeId);
}

KLibLienMediaPrenom::~KLibLienMediaPrenom() = default;

void KLibLienMediaPrenom::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaPrenom::Load(int codeId) {
  KLibRequeteLienMediaPrenom requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaPrenom::Save() {
  KLibRequeteLienMediaPrenom requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaPrenom::Delete() {
  KLibRequeteLienMediaPrenom requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaPrenom::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_PRENOM"); }

std::string KLibLienMediaPrenom::StrProprietaire() const {
  KLibPrenom owner(mConnexion, mXrefOwner);
  return owner.GetPrenom();
}
