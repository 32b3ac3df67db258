#include "model/KLibLienEtiquetteEvenement.h"

#include "model/KLibEvenement.h"
#include "model/KLibEvenementFields.h"

KLibLienEtiquetteEvenement::KLibLienEtiquetteEvenement(KLibDatabaseFiler* connexion) : KLibLienEtiquette(connexion) {
  KLibLienEtiquetteEvenement::Clear();
}

KLibLienEtiquetteEvenement::~KLibLienEtiquetteEvenement() = default;

void KLibLienEtiquetteEvenement::Clear() {
  KLibLienEtiquette::Clear();
  mXrefOwner = 0;
}

void KLibLienEtiquetteEvenement::Load(int codeId) {
  LoadThrough(eLienEtiquetteEvenement, codeId);
}

bool KLibLienEtiquetteEvenement::Save() {
  return SaveThrough(eLienEtiquetteEvenement);
}

bool KLibLienEtiquetteEvenement::Delete() {
  return DeleteThrough(eLienEtiquetteEvenement);
}

std::string KLibLienEtiquetteEvenement::StrUtilisation() const {
  // The event's own media-usage word: custom heading for a fact, event otherwise.
  const KLibEvenementFields evenement(mConnexion, mXrefOwner, KLibEvenementMaskOf({kEvtBitEventType}));
  return evenement.StrUtilisationMedia();
}

std::string KLibLienEtiquetteEvenement::StrProprietaire() const {
  KLibEvenement owner(mConnexion, mXrefOwner);
  return owner.StrUtilisationMediaDetail();
}
