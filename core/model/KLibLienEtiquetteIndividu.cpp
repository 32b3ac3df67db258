#include "model/KLibLienEtiquetteIndividu.h"

#include "model/KLibIndividu.h"

KLibLienEtiquetteIndividu::KLibLienEtiquetteIndividu(KLibDatabaseFiler* connexion) : KLibLienEtiquette(connexion) {
  KLibLienEtiquetteIndividu::Clear();
}

KLibLienEtiquetteIndividu::~KLibLienEtiquetteIndividu() = default;

void KLibLienEtiquetteIndividu::Clear() {
  KLibLienEtiquette::Clear();
  mXrefOwner = 0;
}

void KLibLienEtiquetteIndividu::Load(int codeId) {
  LoadThrough(eLienEtiquetteIndividu, codeId);
}

bool KLibLienEtiquetteIndividu::Save() {
  return SaveThrough(eLienEtiquetteIndividu);
}

bool KLibLienEtiquetteIndividu::Delete() {
  return DeleteThrough(eLienEtiquetteIndividu);
}

std::string KLibLienEtiquetteIndividu::StrUtilisation() const { return Localized("KVLOC_INDIVIDU_CAP"); }

std::string KLibLienEtiquetteIndividu::StrProprietaire() const {
  KLibIndividu owner(mConnexion, mXrefOwner);
  return owner.StrNomPrenomsAvecDates();
}
