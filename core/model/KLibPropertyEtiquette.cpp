#include "model/KLibPropertyEtiquette.h"

#include "model/KLibEtiquetteQueries.h"
#include "model/KLibObjetDb.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"

KLibPropertyEtiquette::KLibPropertyEtiquette(EKLibTypeLienEtiquette type) : mTypeLienEtiquette(type) {
  KLibPropertyEtiquette::Clear();
}

KLibPropertyEtiquette::~KLibPropertyEtiquette() = default;

KLibPropertyEtiquette& KLibPropertyEtiquette::operator=(const KLibPropertyEtiquette& other) {
  mTypeLienEtiquette = other.mTypeLienEtiquette;
  return *this;
}

void KLibPropertyEtiquette::Clear() {}

std::shared_ptr<KLibLienEtiquetteQueries> KLibPropertyEtiquette::GetRequeteLienEtiquette(
    KLibDatabaseFiler* connexion) const {
  if (connexion == nullptr) {
    KLibObjetDb* owner = GetBase();
    connexion = owner != nullptr ? owner->GetConnexion() : nullptr;
  }
  return KLibLienEtiquetteQueries::Open(mTypeLienEtiquette, connexion);
}

void KLibPropertyEtiquette::GetEtiquettes(std::vector<int>& out, bool sansPrivees) const {
  out.clear();
  KLibObjetDb* owner = GetBase();
  if (owner == nullptr || owner->GetCodeId() == 0) return;
  KLibEtiquetteQueries::Open(owner->GetConnexion())
      ->GetEtiquettesOfOwner(out, owner->GetCodeId(), mTypeLienEtiquette, sansPrivees);
}

int KLibPropertyEtiquette::GetNbEtiquettes() const {
  KLibObjetDb* owner = GetBase();
  if (owner == nullptr || owner->GetCodeId() == 0) return 0;
  return KLibEtiquetteQueries::Open(owner->GetConnexion())
      ->CountEtiquettesOfOwner(owner->GetCodeId(), mTypeLienEtiquette);
}

KLibImageRef KLibPropertyEtiquette::GetIconeEtiquettes(int largeur, int hauteur, bool sansPrivees) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr) return KLibImageRef();
  return callback->GetRecordLabelsIcon(this, largeur, hauteur, sansPrivees);
}
