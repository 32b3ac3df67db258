#include "model/KLibEvenement.h"

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "dates/KLibDate.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibUnion.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibLienIndividuEvenementQueries.h"
#include "session/KLibStringUTF8.h"

namespace {

// The time of day of a TimeGed text in the standard two-digit form ("09:05"), read as the
// time of a date of the year 1987; "" when it does not read.
std::string EvenementFormatTimeGed(KLibSession* session, const std::string& timeGed) {
  if (timeGed.empty()) return std::string();
  KLibDate date(session, "1987");
  date.SetTimeGed(timeGed);
  return date.GetString(15, false, false);
}

}  // namespace

KLibEvenement::KLibEvenement(KLibDatabaseFiler* connexion, int codeId) : KLibEvenementFields(connexion) {
  KLibEvenement::Clear();
  if (codeId != 0)
    KLibEvenement::Load(codeId);
  else
    SetMask(KLibEvenementFullMask());
}

KLibEvenement::KLibEvenement(const KLibEvenement& other) = default;

KLibEvenement& KLibEvenement::operator=(const KLibEvenement& other) {
  if (this == &other) return *this;
  KLibEvenementFields::operator=(other);
  mXrefIndiEvtPartage = other.mXrefIndiEvtPartage;
  mRechercheEvenement = other.mRechercheEvenement;
  return *this;
}

KLibEvenement::~KLibEvenement() = default;

void KLibEvenement::Clear() {
  KLibEvenementFields::Clear();
  mXrefIndiEvtPartage = 0;
  mRechercheEvenement.reset();
}

void KLibEvenement::Load(int codeId) {
  SetMask(KLibEvenementFullMask());
  if (codeId == 0) return;
  Clear();
  SetCodeId(codeId);
  KLibEvenementQueries::Open(mConnexion)->Load(*this);
  SetMask(KLibEvenementFullMask());
}

// ---------------------------------------------------------------------------------------------
// Save

bool KLibEvenement::Save() { return SaveEvenement(true); }

bool KLibEvenement::SaveImport() { return SaveEvenement(false); }

bool KLibEvenement::SaveEvenement(bool withParticipant) {
  KLibDatabaseFiler* connexion = mConnexion;
  if (connexion == nullptr) return false;
  const int ticket = connexion->SuspendNotifications();
  KLibSession* session = GetSession();

  // A record loaded by mask: the stored values that a derivation needs are read first, so that
  // every derived column written follows from the row as it will be.
  if (!mMask.all() && GetCodeId() != 0) {
    KLibEvenementMask needed;
    if (HasBit(kEvtBitDateGed) || HasBit(kEvtBitTimeGed)) {
      needed.set(kEvtBitDateGed);
      needed.set(kEvtBitTimeGed);
    }
    if (HasBit(kEvtBitEventType) || HasBit(kEvtBitAgeSurActe) || HasBit(kEvtBitTitre) || HasBit(kEvtBitTitreUCD)) {
      needed.set(kEvtBitEventType);
      needed.set(kEvtBitAgeSurActe);
      needed.set(kEvtBitTitre);
      needed.set(kEvtBitShowInTypesList);
    }
    if (HasBit(kEvtBitCauseUCD)) needed.set(kEvtBitCause);
    const KLibEvenementMask missing = needed & ~mMask;
    if (missing.any()) {
      KLibEvenementFields stored(connexion, GetCodeId(), missing);
      if (missing.test(kEvtBitDateGed)) mDateGed = stored.GetDateGed();
      if (missing.test(kEvtBitTimeGed)) mTimeGed = stored.GetTimeGed();
      if (missing.test(kEvtBitEventType)) mEventType = stored.GetEventType();
      if (missing.test(kEvtBitAgeSurActe)) mAgeSurActe = stored.GetAgeSurActe();
      if (missing.test(kEvtBitTitre)) mTitre = stored.GetTitre();
      if (missing.test(kEvtBitShowInTypesList)) mShowInTypesList = stored.GetShowInTypesList();
      if (missing.test(kEvtBitCause)) mCause = stored.GetCause();
      mMask |= missing;
    }
  }

  if (HasBit(kEvtBitTitre)) {
    mTitreUCD = StrToUCD(mTitre, ucdStandard);
    if (mTitre.empty()) mShowInTypesList = true;
  }
  if (HasBit(kEvtBitCause)) mCauseUCD = StrToUCD(mCause, ucdStandard);
  if (HasBit(kEvtBitDateGed)) {
    KLibDate date(session, mDateGed);
    const bool valid = date.IsValid();
    if (!valid && !mDateGed.empty()) {
      mDateGed.clear();
      mJourDeLAnnee = 0;
    } else {
      mJourDeLAnnee = ComputeJourDeLAnnee(date);
    }
    if (mDateGed.empty()) mTimeGed.clear();
    if (LengthUTF8(mTimeGed) < 5) mTimeGed = EvenementFormatTimeGed(session, mTimeGed);
    if (valid) {
      // The sort key of the date read above with its time (KLibDate::ComputeDateTri reads the
      // same text again).
      date.SetTimeGed(mTimeGed);
      mDateTri = date.GetDateTri();
    } else {
      mDateTri = KLibDate::ComputeDateTri(session, mDateGed, mTimeGed);
    }
  } else if (HasBit(kEvtBitTimeGed)) {
    if (LengthUTF8(mTimeGed) < 5) mTimeGed = EvenementFormatTimeGed(session, mTimeGed);
  }
  if (HasBit(kEvtBitEventType) && mEventType == kEvtBIRT) mAgeSurActe.clear();

  // The row alone is one statement. With the participant link of a shared event, the two go in
  // one savepoint: both or neither.
  const auto saveRow = [&] { return KLibEvenementQueries::Open(connexion)->Save(*this); };
  const bool withLink = withParticipant && GetShared() && mXrefIndiEvtPartage > 0;
  const bool saved = !withLink ? saveRow() : SaveInOneSavepoint([&] {
    if (!saveRow()) return false;
    KLibLienIndividuEvenement lien(connexion, 0);
    lien.SetXrefIndividuOrig(mXrefIndiEvtPartage);
    lien.SetXrefEvenement(GetCodeId());
    if (KLibLienIndividuEvenementQueries::Open(connexion)->FindLien(lien) != 0) return true;
    lien.SetTypeLienIndividu(kRoleParticipant);
    return lien.Save();
  });
  connexion->ResumeNotifications(ticket);
  if (withParticipant) connexion->NotifyDatabaseChanged(KLibChangeKind::kEvent);
  return saved;
}

int KLibEvenement::ComputeJourDeLAnnee(const KLibDate& date) {
  static const int kDaysBefore[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  // A valid date read back from its GEDCOM text gives the same point again: a copy of the date
  // stands for that round trip, which would write and read a text at every event save.
  KLibDate copy(date);
  if (!copy.IsGregorian()) copy.ChangeCalendar(kCalendarGregorian);
  const int month = copy.GetMonth();
  const int day = copy.GetDay();
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return day + kDaysBefore[month - 1];
}

// ---------------------------------------------------------------------------------------------
// Sharing and type

void KLibEvenement::CheckXrefIndiEvtPartage() {
  if (mXrefIndiEvtPartage > 0) return;
  std::vector<int> persons;
  KLibEvenementQueries::Open(mConnexion)->GetIndividusOfEvenement(persons, GetCodeId(), 0, false);
  if (!persons.empty()) mXrefIndiEvtPartage = persons.front();
}

bool KLibEvenement::ChangeShared(bool shared, int xrefIndividu) {
  if (GetShared() == shared) return true;
  KLibDatabaseFiler* connexion = mConnexion;
  if (connexion == nullptr) return false;
  SetShared(shared);
  connexion->UndoBeginGroup();
  bool ok = true;
  const std::unique_ptr<KLibEvenementQueries> requete = KLibEvenementQueries::Open(connexion);
  const std::unique_ptr<KLibLienIndividuEvenementQueries> liens = KLibLienIndividuEvenementQueries::Open(connexion);
  if (!shared) {
    SetXrefIndividuProprio(xrefIndividu);
    ok = requete->Save(*this);
    const int lienId = liens->GetLien(GetCodeId(), xrefIndividu);
    if (lienId != 0) {
      KLibLienIndividuEvenement lien(connexion, lienId);
      SetAgeSurActe(lien.GetAge());
      ok = liens->Delete(lienId) && ok;
      ok = requete->Save(*this) && ok;
    }
  } else if (IsIndividualEvent()) {
    const int owner = GetXrefIndividuProprio();
    if (liens->GetLien(GetCodeId(), owner) == 0) {
      KLibLienIndividuEvenement lien(connexion, 0);
      lien.SetXrefEvenement(GetCodeId());
      lien.SetXrefIndividuOrig(owner);
      lien.SetTypeLienIndividu(kRoleParticipant);
      lien.SetAge(GetAgeSurActe());
      ok = lien.Save();
    }
    ok = Save() && ok;
  } else {
    KLibUnion couple(connexion, GetXrefUnionProprio());
    const int epoux = couple.GetXrefEpoux();
    const int epouse = couple.GetXrefEpouse();
    const std::pair<int, std::string> spouses[2] = {{epoux, GetAgeLui()}, {epouse, GetAgeElle()}};
    for (const auto& [spouse, age] : spouses) {
      if (spouse == 0 || liens->GetLien(GetCodeId(), spouse) != 0) continue;
      KLibLienIndividuEvenement lien(connexion, 0);
      lien.SetXrefEvenement(GetCodeId());
      lien.SetXrefIndividuOrig(spouse);
      lien.SetTypeLienIndividu(kRoleParticipant);
      lien.SetAge(age);
      ok = lien.Save() && ok;
    }
    SetXrefUnionProprio(0);
    SetXrefIndividuProprio(epoux != 0 ? epoux : epouse);
    SetEventType(kEvtRESI);
    SetAgeLui(std::string());
    SetAgeElle(std::string());
    ok = Save() && ok;
  }
  requete->Load(*this);
  connexion->UndoEndGroup();
  return ok;
}

bool KLibEvenement::ChangeType(EKLibTypeEvenements type, const std::string& titre) {
  if (IsSharedEvent() && !IsPartageable(type)) return false;
  SetEventType(type);
  SetTitre(titre);
  return Save();
}
