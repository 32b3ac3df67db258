#include "model/KLibLienMediaProfession.h"

#include "model/KLibProfession.h"
#include "queries/KLibRequeteLienMediaProfession.h"

KLibLienMediaProfession::KLibLienMediaProfession(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaProfession::Clear();
  if (codeId != 0) KLibLienMediaProfession::Load(codeId);
}

KLibLienMediaProfession::~KLibLienMediaProfession() = default;

void KLibLienMediaProfession::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaProfession::Load(int codeId) {
  KLibRequeteLienMediaProfession requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaProfession::Save() {
  KLibRequeteLienMediaProfession requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaProfession::Delete() {
  KLibRequeteLienMediaProfession requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaProfession::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_PROFESSION"); }

std::string KLibLienMediaProfession::StrProprietaire() const {
  KLibProfession owner(mConnexion, mXrefOwner);
  return owner.GetProfession();
}
