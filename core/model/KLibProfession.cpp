#include "model/KLibProfession.h"

#include "session/KLibComparisonForms.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibProfessionQueries.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"

KLibProfession::KLibProfession(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
  KLibProfession::Clear();
  if (codeId != 0) KLibProfession::Load(codeId);
}

KLibProfession::~KLibProfession() = default;

void KLibProfession::Clear() {
  KLibPropertyNote::Clear();
  KLibPropertyMedias::Clear();
  KLibPropertyRattachement::Clear();
  mProfession.clear();
  mProfessionUCD.clear();
}

void KLibProfession::Load(int codeId) {
  Clear();
  mCodeID = codeId;
  KLibProfessionQueries::Open(mConnexion)->Load(this);
}

bool KLibProfession::Save() {
  mProfessionUCD = StrToUCD(mProfession, ucdStandard);
  return KLibProfessionQueries::Open(mConnexion)->Save(this);
}

std::string KLibProfession::GetProfessionCap() const {
  std::string text = mProfession;
  CapitalizeFirstLetterUTF8(text);
  return text;
}

std::string KLibProfession::StrDump() const {
  return "------------\n" + StringWithFormat("mCodeID : %d\n", mCodeID) +
         StringWithFormat("mProfessions : %s\n", mProfession.c_str()) +
         StringWithFormat("mXrefRattachement : %d\n", GetXrefRattachement()) + "------------\n";
}

std::shared_ptr<KLibLienMediaQueries> KLibProfession::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaProfession, connexion != nullptr ? connexion : mConnexion);
}
