#include "model/KLibLienMediaPrenom.h"

#include "model/KLibPrenom.h"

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
  LoadThrough(eLienMediaPrenom, codeId);
}

bool KLibLienMediaPrenom::Save() {
  return SaveThrough(eLienMediaPrenom);
}

bool KLibLienMediaPrenom::Delete() {
  return DeleteThrough(eLienMediaPrenom);
}

std::string KLibLienMediaPrenom::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_PRENOM"); }

std::string KLibLienMediaPrenom::StrProprietaire() const {
  KLibPrenom owner(mConnexion, mXrefOwner);
  return owner.GetPrenom();
}
