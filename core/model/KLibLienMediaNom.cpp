#include "model/KLibLienMediaNom.h"

#include "model/KLibNom.h"
#include "queries/KLibRequeteLienMediaNom.h"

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
  KLibRequeteLienMediaNom requete(mConnexion, false);
  LoadThrough(requete, codeId);
}

bool KLibLienMediaNom::Save() {
  KLibRequeteLienMediaNom requete(mConnexion, false);
  return SaveThrough(requete);
}

bool KLibLienMediaNom::Delete() {
  KLibRequeteLienMediaNom requete(mConnexion, false);
  return DeleteThrough(requete);
}

std::string KLibLienMediaNom::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_NOM"); }

std::string KLibLienMediaNom::StrProprietaire() const {
  KLibNom owner(mConnexion, mXrefOwner);
  return owner.GetNomSansParticule();
}
