#include "model/KLibLienEtiquetteMedia.h"

#include "model/KLibMedia.h"

KLibLienEtiquetteMedia::KLibLienEtiquetteMedia(KLibDatabaseFiler* connexion) : KLibLienEtiquette(connexion) {
  KLibLienEtiquetteMedia::Clear();
}

KLibLienEtiquetteMedia::~KLibLienEtiquetteMedia() = default;

void KLibLienEtiquetteMedia::Clear() {
  KLibLienEtiquette::Clear();
  mXrefOwner = 0;
}

void KLibLienEtiquetteMedia::Load(int codeId) {
  LoadThrough(eLienEtiquetteMedia, codeId);
}

bool KLibLienEtiquetteMedia::Save() {
  return SaveThrough(eLienEtiquetteMedia);
}

bool KLibLienEtiquetteMedia::Delete() {
  return DeleteThrough(eLienEtiquetteMedia);
}

std::string KLibLienEtiquetteMedia::StrUtilisation() const { return Localized("KVLOC_MEDIAS_CAP"); }

std::string KLibLienEtiquetteMedia::StrProprietaire() const {
  const KLibMedia owner(mConnexion, mXrefOwner);
  return owner.GetFileName();
}
