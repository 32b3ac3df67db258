#include "model/KLibLienMediaCitationEvenement.h"

#include "model/KLibLienSourceEvenement.h"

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
  LoadThrough(eLienMediaCitationEvenement, codeId);
}

bool KLibLienMediaCitationEvenement::Save() {
  return SaveThrough(eLienMediaCitationEvenement);
}

bool KLibLienMediaCitationEvenement::Delete() {
  return DeleteThrough(eLienMediaCitationEvenement);
}

std::string KLibLienMediaCitationEvenement::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_CITATION"); }

std::string KLibLienMediaCitationEvenement::StrProprietaire() const {
  KLibLienSourceEvenement owner(mConnexion, mXrefOwner);
  return owner.StrProprietaire();
}
