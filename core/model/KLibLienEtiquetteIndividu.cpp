#include "model/KLibLienEtiquetteIndividu.h"

#include "model/KLibIndividu.h"
#include "queries/KLibRequeteLienEtiquetteIndividu.h"

KLibLienEtiquetteIndividu::KLibLienEtiquetteIndividu(KLibDatabaseFiler* connexion) : KLibLienEtiquette(connexion) {
  KLibLienEtiquetteIndividu::Clear();
}

KLibLienEtiquetteIndividu::~KLibLienEtiquetteIndividu() = default;

void KLibLienEtiquetteIndividu::Clear() {
  KLibLienEtiquette::Clear();
  mXrefOwner = 0;
}

void KLibLienEtiquetteIndividu::Load(int codeId) {
  KLibRequeteLienEtiquetteIndividu requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienEtiquetteIndividu::Save() {
  KLibRequeteLienEtiquetteIndividu requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienEtiquetteIndividu::Delete() {
  KLibRequeteLienEtiquetteIndividu requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienEtiquetteIndividu::StrUtilisation() const { return Localized("KVLOC_INDIVIDU_CAP"); }

std::string KLibLienEtiquetteIndividu::StrProprietaire() const {
  KLibIndividu owner(mConnexion, mXrefOwner);
  return owner.StrNomPrenomsAvecDates();
}
