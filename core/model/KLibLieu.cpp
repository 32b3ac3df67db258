#include "model/KLibLieu.h"

#include "database/KLibSharedData.h"
#include "model/KLibReferencePlaces.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibLieuQueries.h"

KLibLieu::KLibLieu(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibLieu::Clear();
  if (codeId != 0) KLibLieu::Load(codeId);
}

KLibLieu::~KLibLieu() = default;

void KLibLieu::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyGeolocalized::Clear();
  KLibPropertyNote::Clear();
  KLibPropertyRattachement::Clear();
  KLibPropertyMedias::Clear();
  mCodeLieu.clear();
  mVille.clear();
  mDepartement.clear();
  mRegion.clear();
  mPays.clear();
  mCodeLieuUCD.clear();
  mVilleUCD.clear();
  mDepartementUCD.clear();
  mRegionUCD.clear();
  mPaysUCD.clear();
  mUppercaseByUser = false;
  mKeepStoredRattachement = false;
  mKeepStoredUppercase = false;
  mKeepStoredNote = false;
  mKeepStoredDateCreation = false;
}

void KLibLieu::SetXrefRattachement(int xref) {
  KLibPropertyRattachement::SetXrefRattachement(xref);
  mKeepStoredRattachement = false;
}

void KLibLieu::SetXrefNote(int xrefNote) {
  KLibPropertyNote::SetXrefNote(xrefNote);
  mKeepStoredNote = false;
}

void KLibLieu::SetDateCreation(const std::string& date) {
  KLibObjetDb::SetDateCreation(date);
  mKeepStoredDateCreation = false;
}

void KLibLieu::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLieuQueries::Open(mConnexion)->Load(*this);
}

void KLibLieu::LoadLieu(int codeId) {
  Clear();
  SetCodeId(codeId);
  mKeepStoredRattachement = true;
  mKeepStoredUppercase = true;
  mKeepStoredNote = true;
  mKeepStoredDateCreation = true;
  KLibLieuQueries::Open(mConnexion)->LoadLieu(*this);
}

bool KLibLieu::Save() { return SaveLieu(true); }

bool KLibLieu::SaveLieu(bool geolocalise) {
  mCodeLieuUCD = StrToUCD(mCodeLieu, ucdCodeLieu);
  mVilleUCD = StrToUCD(mVille, ucdLieu);
  mDepartementUCD = StrToUCD(mDepartement, ucdLieu);
  mRegionUCD = StrToUCD(mRegion, ucdLieu);
  mPaysUCD = StrToUCD(mPays, ucdLieu);
  if (geolocalise && GetLatitude() == kKLibCoordinateNone && GetLongitude() == kKLibCoordinateNone)
    KLibReferencePlaces::GeolocalizeLieu(*this);
  return KLibLieuQueries::Open(mConnexion)->Save(*this);
}

bool KLibLieu::IsUsed() {
  return KLibLieuQueries::Open(mConnexion)->IsLieuUtilise(GetCodeId());
}

bool KLibLieu::IsEmpty() const {
  return mVille == "?" && mCodeLieu.empty() && mDepartement.empty() && mRegion.empty() && mPays.empty();
}

std::shared_ptr<KLibLienMediaQueries> KLibLieu::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaLieu, connexion != nullptr ? connexion : mConnexion);
}
