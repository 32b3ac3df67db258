#include "model/KLibLienMediaNom.h"

#include "model/KLibNom.h"

KLibLienMediaNom::KLibLienMediaNom(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaNom::Clear();
  if (codeId != 0) KLibLienMediaNom::Load(codeId);
}

KLibLienMediaNom::~KLibLienMediaNom() = default;

void KLibLienMediaNom::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaNom::Load(int codeId) {
  LoadThrough(eLienMediaNom, codeId);
}

bool KLibLienMediaNom::Save() {
  return SaveThrough(eLienMediaNom);
}

bool KLibLienMediaNom::Delete() {
  return DeleteThrough(eLienMediaNom);
}

std::string KLibLienMediaNom::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_NOM"); }

std::string KLibLienMediaNom::StrProprietaire() const {
  KLibNom owner(mConnexion, mXrefOwner);
  return owner.GetNomSansParticule();
}
