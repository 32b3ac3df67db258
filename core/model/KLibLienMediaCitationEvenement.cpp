#include "model/KLibLienMediaCitationEvenement.h"

#include "model/KLibLienSourceEvenement.h"
#include "queries/KLibRequeteLienMediaCitationEvenement.h"

KLibLienMediaCitationEvenement::KLibLienMediaCitationEvenement(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaCitationEvenement::Clear();
  if (codeId != 0) KLibLienMediaCitationEvenement::Load(codeId);
}

KLibLienMediaCitationEvenement::~KLibLienMediaCitationEvenement() = default;

void KLibLienMediaCitationEvenement::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaCitationEvenement::Load(int codeId) {
  KLibRequeteLienMediaCitationEvenement requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaCitationEvenement::Save() {
  KLibRequeteLienMediaCitationEvenement requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaCitationEvenement::Delete() {
  KLibRequeteLienMediaCitationEvenement requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaCitationEvenement::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_CITATION"); }

std::string KLibLienMediaCitationEvenement::StrProprietaire() const {
  KLibLienSourceEvenement owner(mConnexion, mXrefOwner);
  return owner.StrProprietaire();
}
