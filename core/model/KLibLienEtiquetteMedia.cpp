#include "model/KLibLienEtiquetteMedia.h"

#include "model/KLibMedia.h"
#include "queries/KLibRequeteLienEtiquetteMedia.h"

KLibLienEtiquetteMedia::KLibLienEtiquetteMedia(KLibDatabaseFiler* connexion) : KLibLienEtiquette(connexion) {
  KLibLienEtiquetteMedia::Clear();
}

KLibLienEtiquetteMedia::~KLibLienEtiquetteMedia() = default;

void KLibLienEtiquetteMedia::Clear() {
  KLibLienEtiquette::Clear();
  mXrefOwner = 0;
}

void KLibLienEtiquetteMedia::Load(int codeId) {
  KLibRequeteLienEtiquetteMedia requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienEtiquetteMedia::Save() {
  KLibRequeteLienEtiquetteMedia requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienEtiquetteMedia::Delete() {
  KLibRequeteLienEtiquetteMedia requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienEtiquetteMedia::StrUtilisation() const { return Localized("KVLOC_MEDIAS_CAP"); }

std::string KLibLienEtiquetteMedia::StrProprietaire() const {
  const KLibMedia owner(mConnexion, mXrefOwner);
  return owner.GetFileName();
}
