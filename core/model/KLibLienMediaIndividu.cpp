#include "model/KLibLienMediaIndividu.h"

#include "model/KLibIndividu.h"

KLibLienMediaIndividu::KLibLienMediaIndividu(KLibDatabaseFiler* connexion, int codeId) : KLibLienMedia(connexion) {
  KLibLienMediaIndividu::Clear();
  if (codeId != 0) KLibLienMediaIndividu::Load(codeId);
}

KLibLienMediaIndividu::~KLibLienMediaIndividu() = default;

void KLibLienMediaIndividu::Clear() {
  KLibLienMedia::Clear();
  mXrefOwner = 0;
}

void KLibLienMediaIndividu::Load(int codeId) {
  LoadThrough(eLienMediaIndividu, codeId);
}

bool KLibLienMediaIndividu::Save() {
  return SaveThrough(eLienMediaIndividu);
}

bool KLibLienMediaIndividu::Delete() {
  return DeleteThrough(eLienMediaIndividu);
}

std::string KLibLienMediaIndividu::StrUtilisation() const { return Localized("KVLOC_MEDIA_UTILISATION_INDIVIDU"); }

std::string KLibLienMediaIndividu::StrProprietaire() const {
  KLibIndividu owner(mConnexion, mXrefOwner);
  return owner.StrNomPrenomsAvecDates();
}
