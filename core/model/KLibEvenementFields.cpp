#include "model/KLibEvenementFields.h"

#include <algorithm>

#include "dates/KLibDate.h"
#include "dates/KLibDateChecks.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibLienIndividuEvenementQueries.h"
#include "model/KLibLienSourceQueries.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"

KLibEvenementMask KLibEvenementFullMask() {
  KLibEvenementMask mask;
  mask.set();
  return mask;
}

KLibEvenementMask KLibEvenementMaskOf(std::initializer_list<int> bits) {
  KLibEvenementMask mask;
  for (int bit : bits)
    if (bit >= 0 && bit < 32) mask.set(static_cast<size_t>(bit));
  return mask;
}

KLibEvenementFields::KLibEvenementFields(KLibDatabaseFiler* connexion)
    : KLibObjetDb(connexion, 0), KLibPropertyEtiquette(eLienEtiquetteEvenement) {
  KLibEvenementFields::Clear();
}

KLibEvenementFields::KLibEvenementFields(KLibDatabaseFiler* connexion, int codeId, const KLibEvenementMask& mask)
    : KLibObjetDb(connexion, 0), KLibPropertyEtiquette(eLienEtiquetteEvenement) {
  KLibEvenementFields::Clear();
  LoadMask(codeId, mask);
}

KLibEvenementFields::KLibEvenementFields(const KLibEvenementFields& other) = default;

KLibEvenementFields& KLibEvenementFields::operator=(const KLibEvenementFields& other) {
  if (this == &other) return *this;
  KLibObjetDb::operator=(other);
  KLibPropertyNote::operator=(other);
  KLibPropertyMedias::operator=(other);
  KLibPropertyEtiquette::operator=(other);
  mMask = other.mMask;
  mEventType = other.mEventType;
  mXrefLieu = other.mXrefLieu;
  mDateTri = other.mDateTri;
  mDateGed = other.mDateGed;
  mTimeGed = other.mTimeGed;
  mJourDeLAnnee = other.mJourDeLAnnee;
  mXrefSubdivision = other.mXrefSubdivision;
  mTitre = other.mTitre;
  mTitreUCD = other.mTitreUCD;
  mTriTitreUCD = other.mTriTitreUCD;
  mTriTypeUCD = other.mTriTypeUCD;
  mShowInTypesList = other.mShowInTypesList;
  mAgeSurActe = other.mAgeSurActe;
  mAgeLui = other.mAgeLui;
  mAgeElle = other.mAgeElle;
  mCause = other.mCause;
  mCauseUCD = other.mCauseUCD;
  mRechercheActe = other.mRechercheActe;
  mPrivate = other.mPrivate;
  mNombreMedias = other.mNombreMedias;
  mNombreTemoins = other.mNombreTemoins;
  mNombreSources = other.mNombreSources;
  mShared = other.mShared;
  mXrefIndividuProprio = other.mXrefIndividuProprio;
  mXrefUnionProprio = other.mXrefUnionProprio;
  mXrefInfosRecherche = other.mXrefInfosRecherche;
  mLiensIndividus = other.mLiensIndividus;
  return *this;
}

KLibEvenementFields::~KLibEvenementFields() = default;

// ---------------------------------------------------------------------------------------------
// Record operations

std::string KLibEvenementFields::GetDateCreation() const {
  return HasBit(kEvtBitDateCreation) ? mDateCreation : std::string();
}

std::string KLibEvenementFields::GetDateModification() const {
  return HasBit(kEvtBitDateModification) ? mDateModification : std::string();
}

void KLibEvenementFields::Load(int codeId) { LoadMask(codeId, KLibEvenementFullMask()); }

bool KLibEvenementFields::Save() { return true; }

void KLibEvenementFields::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyNote::Clear();
  KLibPropertyMedias::Clear();
  KLibPropertyEtiquette::Clear();
  ClearFields();
}

void KLibEvenementFields::ClearFields() {
  mEventType = kEvtBAPL;
  mXrefLieu = 0;
  mDateTri = 0.0;
  mDateGed.clear();
  mTimeGed.clear();
  mJourDeLAnnee = 0;
  mXrefSubdivision = 0;
  mTitre.clear();
  mTitreUCD.clear();
  mShowInTypesList = true;
  mAgeSurActe.clear();
  mAgeLui.clear();
  mAgeElle.clear();
  mCause.clear();
  mCauseUCD.clear();
  int recherche = 0;
  KLibSession* session = GetSession();
  if (session != nullptr && session->GetPrefs() != nullptr)
    recherche = session->GetPrefs()->GetPreferenceInt(kPrefsDefaultRechercheSource, 0);
  mRechercheActe = static_cast<EKLibEventRechercheActe>(recherche);
  mPrivate = false;
  mShared = false;
  mXrefIndividuProprio = 0;
  mXrefUnionProprio = 0;
  mXrefInfosRecherche = 0;
  mLiensIndividus.clear();
}

int KLibEvenementFields::GetXrefNote() const { return HasBit(kEvtBitXrefNote) ? mXrefNote : 0; }

void KLibEvenementFields::LoadMask(int codeId, const KLibEvenementMask& mask) {
  if (codeId == 0) {
    mMask = KLibEvenementFullMask();
    return;
  }
  Clear();
  SetCodeId(codeId);
  KLibEvenementQueries::Open(mConnexion)->LoadWithMask(*this, mask);
}

// ---------------------------------------------------------------------------------------------
// Getters

EKLibTypeEvenements KLibEvenementFields::GetEventType() const {
  return HasBit(kEvtBitEventType) ? mEventType : kEvtBAPL;
}
int KLibEvenementFields::GetXrefLieu() const { return HasBit(kEvtBitXrefLieu) ? mXrefLieu : 0; }
double KLibEvenementFields::GetDateTri() const { return HasBit(kEvtBitDateTri) ? mDateTri : 0.0; }
std::string KLibEvenementFields::GetDateGed() const { return HasBit(kEvtBitDateGed) ? mDateGed : std::string(); }
std::string KLibEvenementFields::GetTimeGed() const { return HasBit(kEvtBitTimeGed) ? mTimeGed : std::string(); }
int KLibEvenementFields::GetJourDeLAnnee() const { return HasBit(kEvtBitJourDeLAnnee) ? mJourDeLAnnee : 0; }
int KLibEvenementFields::GetXrefSubdivision() const {
  return HasBit(kEvtBitXrefSubdivision) ? mXrefSubdivision : 0;
}
std::string KLibEvenementFields::GetTitre() const { return HasBit(kEvtBitTitre) ? mTitre : std::string(); }
std::string KLibEvenementFields::GetTitreUCD() const { return HasBit(kEvtBitTitreUCD) ? mTitreUCD : std::string(); }
bool KLibEvenementFields::GetShowInTypesList() const {
  return HasBit(kEvtBitShowInTypesList) ? mShowInTypesList : false;
}
std::string KLibEvenementFields::GetAgeSurActe() const {
  return HasBit(kEvtBitAgeSurActe) ? mAgeSurActe : std::string();
}
std::string KLibEvenementFields::GetAgeLui() const { return HasBit(kEvtBitAgeLui) ? mAgeLui : std::string(); }
std::string KLibEvenementFields::GetAgeElle() const { return HasBit(kEvtBitAgeElle) ? mAgeElle : std::string(); }
std::string KLibEvenementFields::GetCause() const { return HasBit(kEvtBitCause) ? mCause : std::string(); }
std::string KLibEvenementFields::GetCauseUCD() const { return HasBit(kEvtBitCauseUCD) ? mCauseUCD : std::string(); }
EKLibEventRechercheActe KLibEvenementFields::GetRechercheActe() const {
  return HasBit(kEvtBitRechercheActe) ? mRechercheActe : kRechercheActeNePasRechercher;
}
bool KLibEvenementFields::GetPrivate() const { return HasBit(kEvtBitPrivate) ? mPrivate : false; }
bool KLibEvenementFields::GetShared() const { return HasBit(kEvtBitShared) ? mShared : false; }
int KLibEvenementFields::GetXrefIndividuProprio() const {
  return HasBit(kEvtBitXrefIndividuProprio) ? mXrefIndividuProprio : 0;
}
int KLibEvenementFields::GetXrefUnionProprio() const {
  return HasBit(kEvtBitXrefUnionProprio) ? mXrefUnionProprio : 0;
}
int KLibEvenementFields::GetXrefInfosRecherche() const {
  return HasBit(kEvtBitXrefInfosRecherche) ? mXrefInfosRecherche : 0;
}

// ---------------------------------------------------------------------------------------------
// Types

bool KLibEvenementFields::IsPartageableType(EKLibTypeEvenements type) {
  return !IsEventTypeInGroup(EventTypesMain(), type);
}

bool KLibEvenementFields::IsPartageable(EKLibTypeEvenements type) {
  return (IsPartageableType(type) && IsIndividualEvent(type)) || type == kEvtUnionRESI;
}

namespace {

int EvenementFieldsPrefInt(KLibSession* session, const char* key) {
  if (session == nullptr || session->GetPrefs() == nullptr) return 0;
  return session->GetPrefs()->GetPreferenceInt(key, 0);
}

}  // namespace

int KLibEvenementFields::GetTypeMainNaissance(KLibSession* session) {
  return TypeMainNaissanceFromPref(EvenementFieldsPrefInt(session, kPrefsDefaultEventNaissance));
}

int KLibEvenementFields::GetTypeMainDeces(KLibSession* session) {
  return TypeMainDecesFromPref(EvenementFieldsPrefInt(session, kPrefsDefaultEventDeces));
}

int KLibEvenementFields::GetTypeMainUnion(KLibSession* session) {
  return TypeMainUnionFromPref(EvenementFieldsPrefInt(session, kPrefsDefaultEventUnion));
}

// ---------------------------------------------------------------------------------------------
// Linked persons

void KLibEvenementFields::GetLiensIndividus(std::vector<int>& list) const {
  list.insert(list.end(), mLiensIndividus.begin(), mLiensIndividus.end());
}

void KLibEvenementFields::AddLienIndividu(int xrefIndividu) {
  if (mXrefIndividuProprio == 0) mXrefIndividuProprio = xrefIndividu;
  if (std::find(mLiensIndividus.begin(), mLiensIndividus.end(), xrefIndividu) == mLiensIndividus.end())
    mLiensIndividus.push_back(xrefIndividu);
}

void KLibEvenementFields::RemoveLienIndividu(int xrefIndividu) {
  const auto found = std::find(mLiensIndividus.begin(), mLiensIndividus.end(), xrefIndividu);
  if (found != mLiensIndividus.end()) mLiensIndividus.erase(found);
  if (mXrefIndividuProprio == xrefIndividu)
    mXrefIndividuProprio = mLiensIndividus.empty() ? 0 : mLiensIndividus.front();
}

void KLibEvenementFields::ClearLiensIndividus() {
  mXrefIndividuProprio = 0;
  mLiensIndividus.clear();
}

// ---------------------------------------------------------------------------------------------
// Citations, witnesses and dates

bool KLibEvenementFields::HasSource() {
  return KLibEvenementQueries::Open(mConnexion)->CountSources(GetCodeId()) > 0;
}

void KLibEvenementFields::GetCitations(std::vector<int>& list) {
  list.clear();
  KLibLienSourceQueries::Open(mConnexion)->GetLiensOfEvenement(list, GetCodeId(), false);
}

int KLibEvenementFields::GetFirstCitation() {
  std::vector<int> list;
  KLibLienSourceQueries::Open(mConnexion)->GetLiensOfEvenementTri(list, GetCodeId(), false);
  return list.empty() ? 0 : list.front();
}

void KLibEvenementFields::GetSources(std::vector<int>& list) {
  list.clear();
  KLibLienSourceQueries::Open(mConnexion)->GetSourcesOfEvenement(list, GetCodeId());
}

namespace {

bool EvenementCompletPreference(KLibSession* session, const char* key) {
  return session != nullptr && session->GetPrefs() != nullptr && session->GetPrefs()->GetPreferenceBool(key, false);
}

// Whether one of the citations (loaded in order, stopping at the first found) has direct
// evidence.
bool EvenementCompletHasDirectEvidence(KLibDatabaseFiler* connexion, const std::vector<int>& citations) {
  for (int codeId : citations) {
    KLibLienSourceEvenement citation(connexion, codeId);
    if (citation.GetEvidenceQuality() == eCitationEvidenceDirect) return true;
  }
  return false;
}

}  // namespace

bool KLibEvenementFields::IsEvenementComplet() {
  if (GetDateTri() == 0.0) return false;
  KLibSession* session = GetSession();
  if (EvenementCompletPreference(session, kPrefsEvenementCompletAvecLieu) && GetXrefLieu() == 0) return false;
  const EKLibEventRechercheActe recherche = GetRechercheActe();
  if (EvenementCompletPreference(session, kPrefsEvenementCompletFaireRecherche) &&
      (recherche == kRechercheActeARechercher || recherche == kRechercheActeEnCours))
    return false;
  if (EvenementCompletPreference(session, kPrefsEvenementCompletDate) && CheckDateGedcom(session, GetDateGed()))
    return false;
  if (EvenementCompletPreference(session, kPrefsEvenementCompletAvecSource)) {
    std::vector<int> citations;
    GetCitations(citations);
    if (citations.empty()) return false;
    if (EvenementCompletPreference(session, kPrefsEvenementCompletPreuveDirecte))
      return EvenementCompletHasDirectEvidence(mConnexion, citations);
  }
  return true;
}

int KLibEvenementFields::NiveauCompletude() {
  if (GetCodeId() <= 0) return 0;
  KLibSession* session = GetSession();
  int criteres = 1;
  int remplis = GetDateTri() > 0.0 ? 1 : 0;
  if (EvenementCompletPreference(session, kPrefsEvenementCompletAvecLieu)) {
    ++criteres;
    if (GetXrefLieu() > 0) ++remplis;
  }
  if (EvenementCompletPreference(session, kPrefsEvenementCompletFaireRecherche)) {
    ++criteres;
    const EKLibEventRechercheActe recherche = GetRechercheActe();
    if (recherche != kRechercheActeARechercher && recherche != kRechercheActeEnCours) ++remplis;
  }
  if (EvenementCompletPreference(session, kPrefsEvenementCompletDate)) {
    ++criteres;
    if (!CheckDateGedcom(session, GetDateGed())) ++remplis;
  }
  if (EvenementCompletPreference(session, kPrefsEvenementCompletAvecSource)) {
    ++criteres;
    std::vector<int> citations;
    GetCitations(citations);
    if (!citations.empty()) {
      ++remplis;
      if (EvenementCompletPreference(session, kPrefsEvenementCompletPreuveDirecte)) {
        ++criteres;
        if (EvenementCompletHasDirectEvidence(mConnexion, citations)) ++remplis;
      }
    }
  }
  if (remplis == criteres) return 2;
  return remplis > 0 ? 1 : 0;
}

void KLibEvenementFields::GetIndividusLies(std::vector<int>& list) {
  list.clear();
  KLibLienIndividuEvenementQueries::Open(mConnexion)->GetIndividusOfEvenement(list, GetCodeId());
}

bool KLibEvenementFields::HasTemoin() {
  std::vector<int> persons;
  GetIndividusLies(persons);
  return !persons.empty();
}

void KLibEvenementFields::GetDate(KLibDate& date) const {
  date.SetDateGed(GetDateGed());
  date.SetTimeGed(GetTimeGed());
}

int KLibEvenementFields::GetGregorianYear() const {
  const std::string dateGed = GetDateGed();
  if (dateGed.empty()) return 0;
  KLibDate date(GetSession(), dateGed);
  return date.GetYearIfValid();
}

int KLibEvenementFields::NombreDeJoursDansLeMois(int month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 4: case 6: case 9: case 11:
      return 30;
    case 2:
      return 29;
    default:
      return 0;
  }
}

std::shared_ptr<KLibLienMediaQueries> KLibEvenementFields::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaEvenement, connexion != nullptr ? connexion : mConnexion);
}
