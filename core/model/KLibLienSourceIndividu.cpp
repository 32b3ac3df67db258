#include "model/KLibLienSourceIndividu.h"

#include "model/KLibIndividu.h"
#include "model/KLibLienMediaCitationIndividu.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibLienSourceQueries.h"

KLibLienSourceIndividu::KLibLienSourceIndividu(KLibDatabaseFiler* connexion, int codeId) : KLibLienSource(connexion) {
  KLibLienSourceIndividu::Clear();
  if (codeId != 0) KLibLienSourceIndividu::Load(codeId);
}

KLibLienSourceIndividu::~KLibLienSourceIndividu() = default;

void KLibLienSourceIndividu::Clear() {
  KLibLienSource::Clear();
  mXrefIndividu = 0;
}

void KLibLienSourceIndividu::Load(int codeId) { LoadLienSource(codeId); }

bool KLibLienSourceIndividu::Save() { return SaveLienSource(); }

std::shared_ptr<KLibLienMediaQueries> KLibLienSourceIndividu::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaCitationIndividu, connexion != nullptr ? connexion : mConnexion);
}

std::unique_ptr<KLibLienSource> KLibLienSourceIndividu::NewLienSource() const {
  return std::make_unique<KLibLienSourceIndividu>(mConnexion, 0);
}

std::unique_ptr<KLibLienMedia> KLibLienSourceIndividu::NewLienMedia() const {
  return std::make_unique<KLibLienMediaCitationIndividu>(mConnexion, 0);
}

std::string KLibLienSourceIndividu::StrProprietaire() {
  KLibIndividu individu(mConnexion, mXrefIndividu);
  return individu.StrNomPrenomsAvecDates();
}

bool KLibLienSourceIndividu::Delete() {
  return KLibLienSourceQueries::Open(mConnexion)->DeleteLienIndividu(GetCodeId());
}
