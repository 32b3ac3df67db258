#include "model/KLibUnion.h"

#include <algorithm>

#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibVectorOrder.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibIndividuQueries.h"
#include "model/KLibLienIndividuEvenementQueries.h"
#include "model/KLibUnionQueries.h"
#include "session/KLibSession.h"

namespace {

// Label keys of the union types 0 to 7.
const char* const kUnionTypeLabelKeys[] = {
    "KVLOC_TYPE_UNION_MARIAGE",   "KVLOC_TYPE_UNION_FIANCAILLES", "KVLOC_TYPE_UNION_SEPARATION",
    "KVLOC_TYPE_UNION_DIVORCE",   "KVLOC_TYPE_UNION_OFFICIELLE",  "KVLOC_TYPE_UNION_LIBRE",
    "KVLOC_TYPE_UNION_NON_CONNU", "KVLOC_TYPE_UNION_AUTRE",
};

// The union's events of a kind, loaded, in the event query's order (undated last, then date).
std::vector<std::shared_ptr<KLibEvenement>> UnionLoadEvenements(KLibDatabaseFiler* connexion, int xrefUnion,
                                                                EKLibUnionEvenements kind) {
  std::vector<int> ids;
  KLibEvenementQueries::Open(connexion)->GetEvenementsOfUnion(ids, xrefUnion, kind, true);
  std::vector<std::shared_ptr<KLibEvenement>> events;
  events.reserve(ids.size());
  for (int id : ids) events.push_back(std::make_shared<KLibEvenement>(connexion, id));
  return events;
}

}  // namespace

KLibUnion::KLibUnion(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
  KLibUnion::Clear();
  if (codeId != 0) KLibUnion::Load(codeId);
}

KLibUnion::~KLibUnion() = default;

void KLibUnion::Load(int codeId) {
  Clear();
  mCodeID = codeId;
  KLibUnionQueries::Open(mConnexion)->Load(this);
  mMainEventMariage.reset();
}

bool KLibUnion::Save() {
  std::shared_ptr<KLibEvenement> mainEvent = GetMainEventMariage();
  mXrefMainEventMariage = mainEvent ? mainEvent->GetCodeId() : 0;
  if (mTypeUnion != eTypeUnionAutre) mTypeSurcharge.clear();
  return KLibUnionQueries::Open(mConnexion)->Save(this);
}

void KLibUnion::Clear() {
  KLibPropertyNote::Clear();
  KLibPropertyMedias::Clear();
  KLibObjetDb::Clear();
  mDateCreation.clear();
  mDateModification.clear();
  mXrefEpoux = 0;
  mXrefEpouse = 0;
  mTypeUnion = eTypeUnionMariage;
  mXrefMainEventMariage = 0;
  mMainEventMariageTri = 0.0;
  mTypeSurcharge.clear();
  mMainEventMariage.reset();
}

// ---- Spouses ----

std::shared_ptr<KLibIndividu> KLibUnion::GetConjointDe(int xrefIndividu) const {
  if (xrefIndividu == 0) return nullptr;
  int conjoint = GetXrefConjointDe(xrefIndividu);
  if (conjoint <= 0) return nullptr;
  return std::make_shared<KLibIndividu>(mConnexion, conjoint, false);
}

std::shared_ptr<KLibIndividu> KLibUnion::GetEpoux() const {
  if (mXrefEpoux <= 0) return nullptr;
  return std::make_shared<KLibIndividu>(mConnexion, mXrefEpoux, false);
}

std::shared_ptr<KLibIndividu> KLibUnion::GetEpouse() const {
  if (mXrefEpouse <= 0) return nullptr;
  return std::make_shared<KLibIndividu>(mConnexion, mXrefEpouse, false);
}

// ---- Children ----

void KLibUnion::GetXrefEnfants(std::vector<int>& out, bool ordreUtilisateur, bool strict) const {
  out.clear();
  KLibUnionQueries::Open(mConnexion)->GetEnfants(out, mXrefEpoux, mXrefEpouse, strict);
  if (!ordreUtilisateur || out.empty()) return;
  std::vector<int> ordre;
  KLibIndividuQueries::Open(mConnexion)->GetOrdreEnfants(ordre, out);
  std::vector<int> sorted;
  SortVectorByReference(sorted, out, ordre);
  out.swap(sorted);
}

void KLibUnion::GetEnfants(std::vector<std::shared_ptr<KLibIndividu>>& out, bool ordreUtilisateur) const {
  std::vector<int> ids;
  GetXrefEnfants(ids, ordreUtilisateur, false);
  for (int id : ids) out.push_back(std::make_shared<KLibIndividu>(mConnexion, id, false));
}

int KLibUnion::CountEnfants() const {
  std::vector<int> ids;
  GetXrefEnfants(ids, false, false);
  return static_cast<int>(ids.size());
}

// ---- Events ----

std::shared_ptr<KLibEvenement> KLibUnion::GetMainEventMariage() {
  if (mMainEventMariage) return mMainEventMariage;
  if (mConnexion != nullptr && mXrefMainEventMariage > 0)
    mMainEventMariage = std::make_shared<KLibEvenement>(mConnexion, mXrefMainEventMariage);
  return mMainEventMariage;
}

void KLibUnion::ResetMainEventMariage() {
  mMainEventMariage.reset();
  mXrefMainEventMariage = 0;
}

void KLibUnion::GetXrefEvenements(std::vector<int>& out, EKLibUnionEvenements kind) const {
  std::vector<std::shared_ptr<KLibEvenement>> events = UnionLoadEvenements(mConnexion, mCodeID, kind);
  KLibEvenement::TriChronologiqueXref(GetSession(), out, events);
}

void KLibUnion::GetEvenements(std::vector<std::shared_ptr<KLibEvenement>>& out, EKLibUnionEvenements kind) const {
  std::vector<std::shared_ptr<KLibEvenement>> events = UnionLoadEvenements(mConnexion, mCodeID, kind);
  KLibEvenement::TriChronologique(GetSession(), out, events);
}

std::shared_ptr<KLibEvenement> KLibUnion::GetEvenementFin() const {
  int xref = KLibEvenementQueries::Open(mConnexion)->GetMainEventSeparation(mCodeID);
  if (xref <= 0) return nullptr;
  return std::make_shared<KLibEvenement>(mConnexion, xref);
}

std::shared_ptr<KLibEvenement> KLibUnion::GetEvenementFinDate() const {
  std::vector<int> ids;
  KLibEvenementQueries::Open(mConnexion)->GetEvenementsOfUnion(ids, mCodeID, eUnionEvenementsTous, true);
  for (int id : ids) {
    auto event = std::make_shared<KLibEvenement>(mConnexion, id);
    EKLibTypeEvenements type = event->GetEventType();
    if ((type == 67 || type == 65 || type == 54) && event->GetDateTri() > 0.0) return event;
  }
  return nullptr;
}

bool KLibUnion::DeleteEvenement(int codeId) const { return KLibEvenementQueries::Open(mConnexion)->Delete(codeId); }

void KLibUnion::GetXrefLiensIndividusEvenements(std::vector<int>& out) const {
  KLibLienIndividuEvenementQueries::Open(mConnexion)->GetLiensOfEvenementsUnion(out, mCodeID);
}

// ---- Checks and computations ----

std::shared_ptr<KLibIndividu> KLibUnion::GetAncetreCommun(int generations, int& generationEpoux,
                                                          int& generationEpouse) const {
  generationEpoux = 0;
  generationEpouse = 0;
  std::vector<int> ancetresEpoux;
  std::vector<int> ancetresEpouse;
  KLibIndividu(mConnexion, mXrefEpoux, false).GetAncetres(ancetresEpoux, 1, generations);
  KLibIndividu(mConnexion, mXrefEpouse, false).GetAncetres(ancetresEpouse, 1, generations);
  for (size_t p = 0; p < ancetresEpoux.size(); ++p) {
    int id = ancetresEpoux[p];
    if (id == 0) continue;
    auto found = std::find(ancetresEpouse.begin(), ancetresEpouse.end(), id);
    if (found == ancetresEpouse.end()) continue;
    generationEpoux = GetGenerationFromIndex(static_cast<int>(p));
    generationEpouse = GetGenerationFromIndex(static_cast<int>(found - ancetresEpouse.begin()));
    return std::make_shared<KLibIndividu>(mConnexion, id, false);
  }
  return nullptr;
}

int KLibUnion::GetGenerationFromIndex(int position) {
  for (int i = 0; i < 11; ++i) {
    if (position < (1 << (i + 1)) - 1) return i;
  }
  return 11;
}

// ---- Type texts ----

std::string KLibUnion::StrTypeUnion() const {
  if (mTypeUnion == eTypeUnionAutre && !mTypeSurcharge.empty()) return mTypeSurcharge;
  return StrTypeUnionLibelle(GetSession(), mTypeUnion);
}

std::string KLibUnion::StrTypeUnionLibelle(KLibSession* session, int type) {
  if (session == nullptr || type < 0 || type > 7) return std::string();
  return session->GetLocalizedString(kUnionTypeLabelKeys[type]);
}

std::shared_ptr<KLibLienMediaQueries> KLibUnion::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaUnion, connexion != nullptr ? connexion : mConnexion);
}

void KLibUnion::GetXrefMedias(std::vector<int>& out, EKLibMediaKind kind) {
  std::vector<int> owners;
  std::shared_ptr<KLibLienMediaQueries> requete;
  if (kind == eMediaKindUnions) {
    if (GetCodeId() == 0) return;
    owners.push_back(GetCodeId());
    requete = GetRequeteLienMedia(nullptr);
  } else if (kind == eMediaKindEvenementsUnions || kind == eMediaKindMariages) {
    KLibEvenementQueries::Open(mConnexion)
        ->GetEvenementsOfUnion(owners, GetCodeId(),
                               kind == eMediaKindMariages ? eUnionEvenementsMariage : eUnionEvenementsTous, true);
    requete = KLibLienMediaQueries::Open(eLienMediaEvenement, mConnexion);
  } else {
    return;
  }
  requete->GetMediasOfOwners(out, owners, false, eTriMediasOrdre);
}

bool KLibUnion::IsUnionComplete() {
  // A free union needs no marriage record.
  if (mXrefMainEventMariage == 0 && mTypeUnion == eTypeUnionLibre) return true;
  std::shared_ptr<KLibEvenement> mariage = GetMainEventMariage();
  return mariage && mariage->IsEvenementComplet();
}
