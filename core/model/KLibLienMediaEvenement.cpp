#include "model/KLibLienMediaEvenement.h"

#include "model/KLibEvenement.h"
#include "model/KLibEvenementFields.h"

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
  LoadThrough(eLienMediaEvenement, codeId);
}

bool KLibLienMediaEvenement::Save() {
  return SaveThrough(eLienMediaEvenement);
}

bool KLibLienMediaEvenement::Delete() {
  return DeleteThrough(eLienMediaEvenement);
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
