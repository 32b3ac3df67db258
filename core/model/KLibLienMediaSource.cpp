#include "model/KLibLienMediaSource.h"

#include "model/KLibSource.h"
#include "queries/KLibRequeteLienMediaSource.h"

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
  KLibRequeteLienMediaSource requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaSource::Save() {
  KLibRequeteLienMediaSource requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaSource::Delete() {
  KLibRequeteLienMediaSource requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaSource::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_SOURCE"); }

std::string KLibLienMediaSource::StrProprietaire() const {
  KLibSource owner(mConnexion, mXrefOwner);
  return owner.StrLibelle(false);
}
