#include "model/KLibLienMediaSource.h"

#include "model/KLibSource.h"

KLibLienMediaSource::KLibLienMediaSource(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaSource::Clear();
  if (codeId != 0) KLibLienMediaSource::Load(codeId);
}

KLibLienMediaSource::~KLibLienMediaSource() = default;

void KLibLienMediaSource::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaSource::Load(int codeId) {
  LoadThrough(eLienMediaSource, codeId);
}

bool KLibLienMediaSource::Save() {
  return SaveThrough(eLienMediaSource);
}

bool KLibLienMediaSource::Delete() {
  return DeleteThrough(eLienMediaSource);
}

std::string KLibLienMediaSource::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_SOURCE"); }

std::string KLibLienMediaSource::StrProprietaire() const {
  KLibSource owner(mConnexion, mXrefOwner);
  return owner.StrLibelle(false);
}
