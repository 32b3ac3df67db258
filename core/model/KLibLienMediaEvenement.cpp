#include "model/KLibLienMediaEvenement.h"

#include "model/KLibEvenement.h"
#include "model/KLibEvenementFields.h"
#include "queries/KLibRequeteLienMediaEvenement.h"

KLibLienMediaEvenement::KLibLienMediaEvenement(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaEvenement::Clear();
  if (codeId != 0) KLibLienMediaEvenement::Load(codeId);
}

KLibLienMediaEvenement::~KLibLienMediaEvenement() = default;

void KLibLienMediaEvenement::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaEvenement::Load(int codeId) {
  KLibRequeteLienMediaEvenement requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaEvenement::Save() {
  KLibRequeteLienMediaEvenement requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaEvenement::Delete() {
  KLibRequeteLienMediaEvenement requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaEvenement::StrUtilisation() const {
  // The event's own word: a fact (a custom heading) is named as such, any other event as an
  // event.
  KLibEvenementFields evenement(mConnexion, mXrefOwner, KLibEvenementMaskOf({kEvtBitEventType}));
  return evenement.StrUtilisationMedia();
}

std::string KLibLienMediaEvenement::StrProprietaire() const {
  KLibEvenement owner(mConnexion, mXrefOwner);
  return owner.StrUtilisationMediaDetail();
}
