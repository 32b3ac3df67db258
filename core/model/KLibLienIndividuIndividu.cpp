#include "model/KLibLienIndividuIndividu.h"

#include <utility>

#include "model/KLibIndividu.h"
#include "model/KLibLienIndividuIndividuQueries.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

namespace {

// The menu label keys of the link types 1 to 18.
const char* const kLienIndiIndiRoleKeys[] = {
    "KVLOC_EVT_MENU_ROLE_AIEUL",          "KVLOC_EVT_MENU_ROLE_AMI",
    "KVLOC_EVT_MENU_ROLE_BEAU_FRERE",     "KVLOC_EVT_MENU_ROLE_BEAU_PERE",
    "KVLOC_EVT_MENU_ROLE_CONSANGUIN",     "KVLOC_EVT_MENU_ROLE_COUSIN",
    "KVLOC_EVT_MENU_ROLE_DOUBLON",        "KVLOC_EVT_MENU_ROLE_FRERE",
    "KVLOC_EVT_MENU_ROLE_JUMEAU",         "KVLOC_EVT_MENU_ROLE_HERITIER_TESTATEUR",
    "KVLOC_EVT_MENU_ROLE_ONCLE",          "KVLOC_EVT_MENU_ROLE_PARENT",
    "KVLOC_EVT_MENU_ROLE_RECONNU",        "KVLOC_EVT_MENU_ROLE_TUTEUR",
    "KVLOC_EVT_MENU_ROLE_AUTRE_LIEN",     "KVLOC_EVT_MENU_ROLE_PARENT_ADOPTIF",
    "KVLOC_EVT_MENU_ROLE_PARENT_BIOLOGIQUE", "KVLOC_EVT_MENU_ROLE_EMPLOYEUR"};

}  // namespace

KLibLienIndividuIndividu::KLibLienIndividuIndividu(KLibDatabaseFiler* connexion, int codeId)
    : KLibObjetDb(connexion, 0) {
  KLibLienIndividuIndividu::Clear();
  if (codeId != 0) KLibLienIndividuIndividu::Load(codeId);
}

KLibLienIndividuIndividu::~KLibLienIndividuIndividu() = default;

void KLibLienIndividuIndividu::Clear() {
  KLibObjetDb::Clear();
  mXrefOrigine = 0;
  mXrefIndiDestination = 0;
  mTypeLienIndividu = kLienIndiAucun;
  mCommentaire.clear();
  mTitre.clear();
}

void KLibLienIndividuIndividu::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLienIndividuIndividuQueries::Open(mConnexion)->Load(*this);
}

bool KLibLienIndividuIndividu::Save() {
  if (mTypeLienIndividu != kLienIndiAutre) mTitre.clear();
  return KLibLienIndividuIndividuQueries::Open(mConnexion)->Save(*this);
}

void KLibLienIndividuIndividu::SwapIndis() { std::swap(mXrefOrigine, mXrefIndiDestination); }

int KLibLienIndividuIndividu::GetXrefIndiLie(int id) const {
  if (id == mXrefIndiDestination) return mXrefOrigine;
  if (id == mXrefOrigine) return mXrefIndiDestination;
  return 0;
}

std::string KLibLienIndividuIndividu::StrTypeLienIndi(const KLibIndividu& person) const {
  if (!mTitre.empty()) return mTitre;
  if (mXrefIndiDestination == person.GetCodeId()) return person.StrLienTypeSens2(mTypeLienIndividu);
  return person.StrLienTypeSens1(mTypeLienIndividu);
}

std::string KLibLienIndividuIndividu::StrTypeLienIndiWithIndiLieId(int personId) const {
  const KLibIndividu person(mConnexion, personId);
  return StrTypeLienIndi(person);
}

std::string KLibLienIndividuIndividu::StrLiensIndi1Indi2(const std::string& name1, const std::string& name2, int sex,
                                                         bool swap) const {
  // Only the sex of the person matters to the wording.
  KLibIndividu person(mConnexion, 0);
  person.SetSexe(static_cast<EKLibSexe>(sex));
  const std::string wording =
      swap ? person.StrLienTypeRedacSens2(mTypeLienIndividu) : person.StrLienTypeRedacSens1(mTypeLienIndividu);
  return StringWithFormat("%s %s %s", name1.c_str(), wording.c_str(), name2.c_str());
}

std::string KLibLienIndividuIndividu::StrRole(KLibSession* session, int type) {
  if (session == nullptr || type < kLienIndiAieul || type > kLienIndiEmployeur) return std::string();
  return session->GetLocalizedString(kLienIndiIndiRoleKeys[type - kLienIndiAieul]);
}

std::string KLibLienIndividuIndividu::StrRoleLien() const { return StrRole(GetSession(), mTypeLienIndividu); }
