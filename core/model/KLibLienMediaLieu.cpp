#include "model/KLibLienMediaLieu.h"

#include "model/KLibLieu.h"

KLibLienMediaLieu::KLibLienMediaLieu(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaLieu::Clear();
  if (codeId != 0) KLibLienMediaLieu::Load(codeId);
}

KLibLienMediaLieu::~KLibLienMediaLieu() = default;

void KLibLienMediaLieu::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaLieu::Load(int codeId) {
  LoadThrough(eLienMediaLieu, codeId);
}

bool KLibLienMediaLieu::Save() {
  return SaveThrough(eLienMediaLieu);
}

bool KLibLienMediaLieu::Delete() {
  return DeleteThrough(eLienMediaLieu);
}

std::string KLibLienMediaLieu::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_LIEU"); }

std::string KLibLienMediaLieu::StrProprietaire() const {
  KLibLieu owner(mConnexion, mXrefOwner);
  return owner.StrLieu(12, 0);
}
