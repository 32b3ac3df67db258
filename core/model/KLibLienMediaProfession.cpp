#include "model/KLibLienMediaProfession.h"

#include "model/KLibProfession.h"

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
  LoadThrough(eLienMediaProfession, codeId);
}

bool KLibLienMediaProfession::Save() {
  return SaveThrough(eLienMediaProfession);
}

bool KLibLienMediaProfession::Delete() {
  return DeleteThrough(eLienMediaProfession);
}

std::string KLibLienMediaProfession::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_PROFESSION"); }

std::string KLibLienMediaProfession::StrProprietaire() const {
  KLibProfession owner(mConnexion, mXrefOwner);
  return owner.GetProfession();
}
