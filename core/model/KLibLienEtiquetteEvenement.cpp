#include "model/KLibLienEtiquetteEvenement.h"

#include "model/KLibEvenement.h"
#include "model/KLibEvenementFields.h"
#include "queries/KLibRequeteLienEtiquetteEvenement.h"

KLibLienEtiquetteEvenement::KLibLienEtiquetteEvenement(KLibDatabaseFiler* connexion) : KLibLienEtiquette(connexion) {
  KLibLienEtiquetteEvenement::Clear();
}

KLibLienEtiquetteEvenement::~KLibLienEtiquetteEvenement() = default;

void KLibLienEtiquetteEvenement::Clear() {
  KLibLienEtiquette::Clear();
  mXrefOwner = 0;
}

void KLibLienEtiquetteEvenement::Load(int codeId) {
  KLibRequeteLienEtiquetteEvenement requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienEtiquetteEvenement::Save() {
  KLibRequeteLienEtiquetteEvenement requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienEtiquetteEvenement::Delete() {
  KLibRequeteLienEtiquetteEvenement requete(mConnexion, false);
  return DeleteThrough(requete);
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
