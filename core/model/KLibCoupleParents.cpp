#include "model/KLibCoupleParents.h"

#include "model/KLibIndividu.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibUnion.h"
#include "model/KLibCoupleParentsQueries.h"
#include "model/KLibIndividuQueries.h"
#include "session/KLibSession.h"

namespace {

// Label keys of the parent kinds 0 (biological), 1 (adoptive) and 2 (other), for a father,
// a mother and a parent of undetermined sex.
struct CoupleParentsLabelKeys {
  const char* pere;
  const char* mere;
  const char* parent;
};

const CoupleParentsLabelKeys kCoupleParentsLabelKeys[] = {
    {"KVLOC_PARENTS_PERE_BIOLOGIQUE", "KVLOC_PARENTS_MERE_BIOLOGIQUE", "KVLOC_PARENTS_PARENT_BIOLOGIQUE"},
    {"KVLOC_PARENTS_PERE_ADOPTIF", "KVLOC_PARENTS_MERE_ADOPTIVE", "KVLOC_PARENTS_PARENT_ADOPTIF"},
    {"KVLOC_PARENTS_AUTRE_PERE", "KVLOC_PARENTS_AUTRE_MERE", "KVLOC_PARENTS_PARENT_AUTRE"},
};

}  // namespace

KLibCoupleParents::KLibCoupleParents(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
  KLibCoupleParents::Clear();
  if (codeId != 0) KLibCoupleParents::Load(codeId);
}

KLibCoupleParents::~KLibCoupleParents() = default;

void KLibCoupleParents::Load(int codeId) {
  Clear();
  mCodeID = codeId;
  KLibCoupleParentsQueries::Open(mConnexion)->Load(this);
}

bool KLibCoupleParents::Save() {
  mUnionParents = std::make_shared<KLibUnion>(mConnexion, mXrefUnionParents);
  return SaveForPartners(mUnionParents->GetXrefEpoux(), mUnionParents->GetXrefEpouse());
}

bool KLibCoupleParents::SaveForPartners(int xrefEpoux, int xrefEpouse) {
  if (xrefEpoux == 0) {
    mTypePere = eParentBiologique;
    mSurchargePere.clear();
  }
  if (xrefEpouse == 0) {
    mTypeMere = eParentBiologique;
    mSurchargeMere.clear();
  }
  return KLibCoupleParentsQueries::Open(mConnexion)->Save(this);
}

void KLibCoupleParents::Clear() {
  KLibObjetDb::Clear();
  mDateCreation.clear();
  mDateModification.clear();
  mXrefIndividu = 0;
  mXrefUnionParents = 0;
  mTypePere = eParentBiologique;
  mTypeMere = eParentBiologique;
  mSurchargePere.clear();
  mSurchargeMere.clear();
  mUnionParents.reset();
}

void KLibCoupleParents::SetXrefUnionParents(int xref) {
  mXrefUnionParents = xref;
  mUnionParents.reset();
}

std::shared_ptr<KLibUnion> KLibCoupleParents::GetUnionParents() {
  if (!mUnionParents) mUnionParents = std::make_shared<KLibUnion>(mConnexion, mXrefUnionParents);
  return mUnionParents;
}

int KLibCoupleParents::GetXrefPremierParent() {
  std::shared_ptr<KLibUnion> parents = GetUnionParents();
  return parents->GetXrefEpoux() > 0 ? parents->GetXrefEpoux() : parents->GetXrefEpouse();
}

std::string KLibCoupleParents::StrPere() {
  if (!mSurchargePere.empty()) return mSurchargePere;
  int epoux = GetUnionParents()->GetXrefEpoux();
  if (epoux == 0) return std::string();
  return StrTypeParent(GetSession(), mTypePere, KLibIndividuQueries::Open(mConnexion)->GetSexe(epoux));
}

std::string KLibCoupleParents::StrMere() {
  if (!mSurchargeMere.empty()) return mSurchargeMere;
  int epouse = GetUnionParents()->GetXrefEpouse();
  if (epouse == 0) return std::string();
  return StrTypeParent(GetSession(), mTypeMere, KLibIndividuQueries::Open(mConnexion)->GetSexe(epouse));
}

std::string KLibCoupleParents::StrTypeParent(KLibSession* session, int type, int sexe) {
  if (session == nullptr) return std::string();
  const CoupleParentsLabelKeys& keys =
      kCoupleParentsLabelKeys[(type == eParentAdoptif || type == eParentAutre) ? type : eParentBiologique];
  const char* key = sexe == eSexeMasculin ? keys.pere : (sexe == eSexeFeminin ? keys.mere : keys.parent);
  return session->GetLocalizedString(key);
}

std::string KLibCoupleParents::StrParents() {
  std::shared_ptr<KLibUnion> parents = GetUnionParents();
  std::string text;
  if (parents->GetXrefEpoux() > 0) {
    text = KLibIndividu(mConnexion, parents->GetXrefEpoux()).StrNomPrenoms();
    if (GetTypePere() != 0) text += " (" + StrPere() + ")";
  }
  if (parents->GetXrefEpouse() > 0) {
    if (!text.empty()) text += " & ";
    text += KLibIndividu(mConnexion, parents->GetXrefEpouse()).StrNomPrenoms();
    if (GetTypeMere() != 0) text += " (" + StrMere() + ")";
  }
  return text;
}
