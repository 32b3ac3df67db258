#include "model/KLibLienSourceEvenement.h"

#include "model/KLibEvenement.h"
#include "model/KLibLienMediaCitationEvenement.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibLienSourceQueries.h"

KLibLienSourceEvenement::KLibLienSourceEvenement(KLibDatabaseFiler* connexion, int codeId) : KLibLienSource(connexion) {
  KLibLienSourceEvenement::Clear();
  if (codeId != 0) KLibLienSourceEvenement::Load(codeId);
}

KLibLienSourceEvenement::~KLibLienSourceEvenement() = default;

void KLibLienSourceEvenement::Clear() {
  KLibLienSource::Clear();
  mXrefEvenement = 0;
}

void KLibLienSourceEvenement::Load(int codeId) { LoadLienSource(codeId); }

bool KLibLienSourceEvenement::Save() { return SaveLienSource(); }

std::shared_ptr<KLibLienMediaQueries> KLibLienSourceEvenement::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaCitationEvenement, connexion != nullptr ? connexion : mConnexion);
}

std::unique_ptr<KLibLienSource> KLibLienSourceEvenement::NewLienSource() const {
  return std::make_unique<KLibLienSourceEvenement>(mConnexion, 0);
}

std::unique_ptr<KLibLienMedia> KLibLienSourceEvenement::NewLienMedia() const {
  return std::make_unique<KLibLienMediaCitationEvenement>(mConnexion, 0);
}

std::string KLibLienSourceEvenement::StrProprietaire() {
  KLibEvenement evenement(mConnexion, mXrefEvenement);
  return evenement.StrTitreEtType(false) + " - " + evenement.StrPartage(false, 0);
}

bool KLibLienSourceEvenement::Delete() {
  return KLibLienSourceQueries::Open(mConnexion)->DeleteLienEvenement(GetCodeId());
}
