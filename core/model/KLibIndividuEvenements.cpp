// Main events of a person, its event lists, the sort keys of its birth and death, the tests on
// its age and the birth date read from an age written in a record.

#include <algorithm>
#include <cctype>

#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibIndividuQueries.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"

namespace {

// Units of an age, from the finest to the coarsest.
enum IndividuAgeUnit { kIndividuAgeJour = 0, kIndividuAgeMois = 1, kIndividuAgeAn = 2 };

bool IndividuEvenementsContains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The events of the ids, loaded in full.
std::vector<std::shared_ptr<KLibEvenement>> IndividuEvenementsLoad(KLibDatabaseFiler* connexion,
                                                                  const std::vector<int>& ids) {
  std::vector<std::shared_ptr<KLibEvenement>> events;
  events.reserve(ids.size());
  for (int id : ids) events.push_back(std::make_shared<KLibEvenement>(connexion, id));
  return events;
}

// The sort key of the date of an event moved by a number of years (negative: earlier).
double IndividuEvenementsDateTriPlusAnnees(KLibSession* session, const KLibEvenement& evenement, int years) {
  KLibDate date(session);
  evenement.GetDate(date);
  if (years >= 0)
    date.AddDuration(years, 0, 0);
  else
    date.SubtractDuration(-years, 0, 0);
  return KLibDate::ComputeDateTri(session, date.GetDateGed(), "");
}

}  // namespace

// ---- Main events ----

std::shared_ptr<KLibEvenement> KLibIndividu::GetMainEventNaissance() {
  if (!mMainEventNaissance && GetConnexion() != nullptr && mXrefMainEventNaissance > 0) {
    mMainEventNaissance = std::make_shared<KLibEvenement>(GetConnexion(), mXrefMainEventNaissance);
  }
  return mMainEventNaissance;
}

std::shared_ptr<KLibEvenement> KLibIndividu::GetMainEventDeces() {
  if (!mMainEventDeces && GetConnexion() != nullptr && mXrefMainEventDeces > 0) {
    mMainEventDeces = std::make_shared<KLibEvenement>(GetConnexion(), mXrefMainEventDeces);
  }
  return mMainEventDeces;
}

void KLibIndividu::SetMainEventNaissance(const std::shared_ptr<KLibEvenement>& evenement) {
  mMainEventNaissance = evenement;
}

// ---- Event lists ----

void KLibIndividu::GetEvenementsPropres(std::vector<int>& list, EKLibIndividuEvenements group) {
  list.clear();
  if (GetConnexion() == nullptr) return;
  std::vector<int> ids;
  KLibEvenementQueries::Open(GetConnexion())->GetEvenementsOfIndividu(ids, GetCodeId(), group, true);
  KLibEvenement::TriChronologiqueXref(mSession, list, IndividuEvenementsLoad(GetConnexion(), ids));
}

void KLibIndividu::GetXrefEvenements(std::vector<int>& list) {
  list.clear();
  if (GetConnexion() == nullptr) return;
  KLibEvenementQueries::Open(GetConnexion())
      ->GetEvenementsOfIndividu(list, GetCodeId(), eIndividuEvenementsFaits, true);
}

void KLibIndividu::GetFaits(std::vector<std::shared_ptr<KLibEvenement>>& list) {
  std::vector<int> ids;
  GetXrefEvenements(ids);
  list = IndividuEvenementsLoad(GetConnexion(), ids);
}

void KLibIndividu::GetEvenementsPersonneEtUnions(std::vector<int>& list, bool sansPartageables) {
  list.clear();
  if (GetConnexion() == nullptr) return;
  std::vector<int> ids;
  KLibEvenementQueries::Open(GetConnexion())->GetEvenementsIndiUnions(ids, GetCodeId());
  std::vector<std::shared_ptr<KLibEvenement>> events = IndividuEvenementsLoad(GetConnexion(), ids);
  if (sansPartageables) {
    events.erase(std::remove_if(events.begin(), events.end(),
                                [](const std::shared_ptr<KLibEvenement>& e) { return e->IsPartageableType(); }),
                 events.end());
  }
  KLibEvenement::TriChronologiqueXref(mSession, list, events);
}

void KLibIndividu::GetEvenements(std::vector<std::shared_ptr<KLibEvenement>>& list) {
  list.clear();
  if (GetConnexion() == nullptr) return;
  std::vector<int> ids;
  KLibEvenementQueries::Open(GetConnexion())->GetEvenementsIndiUnions(ids, GetCodeId());
  KLibEvenement::TriChronologique(mSession, list, IndividuEvenementsLoad(GetConnexion(), ids));
}

void KLibIndividu::GetEvenementsGroupe(std::vector<std::shared_ptr<KLibEvenement>>& list,
                                       EKLibIndividuEvenements group) {
  list.clear();
  if (GetConnexion() == nullptr) return;
  std::vector<int> ids;
  KLibEvenementQueries::Open(GetConnexion())->GetEvenementsOfIndividu(ids, GetCodeId(), group, true);
  KLibEvenement::TriChronologique(mSession, list, IndividuEvenementsLoad(GetConnexion(), ids));
}

void KLibIndividu::GetEvenementsPrincipaux(std::vector<std::shared_ptr<KLibEvenement>>& list) {
  GetEvenementsGroupe(list, eIndividuEvenementsPrincipaux);
}

void KLibIndividu::GetEvenementsSecondaires(std::vector<std::shared_ptr<KLibEvenement>>& list) {
  GetEvenementsGroupe(list, eIndividuEvenementsSecondaires);
}

// ---- Dates and ages ----
// The rules read the stored sort keys themselves: for a person loaded without them they hold
// "no date", so the rules fall back on what can be derived instead of taking 0.0 for a date.

int KLibIndividu::GetAgeMaxiAuDeces() const {
  KLibPrefsApp* prefs = mSession != nullptr ? mSession->GetPrefs() : nullptr;
  if (prefs == nullptr) return 0;
  return prefs->GetPreferenceInt(GetSexe() == eSexeFeminin ? "kPrefsAgeMaxiAuDecesFemme" : "kPrefsAgeMaxiAuDecesHomme",
                                 0);
}

int KLibIndividu::GetAgeMiniAuMariage() const {
  KLibPrefsApp* prefs = mSession != nullptr ? mSession->GetPrefs() : nullptr;
  if (prefs == nullptr) return 0;
  return prefs->GetPreferenceInt(
      GetSexe() == eSexeFeminin ? "kPrefsAgeMiniAuMariageFemme" : "kPrefsAgeMiniAuMariageHomme", 0);
}

double KLibIndividu::GetDateNaissanceTri() {
  if (mMainEventNaissanceTri != kIndividuDateTriAbsente) return mMainEventNaissanceTri;
  if (GetConnexion() == nullptr) return kIndividuDateTriAbsente;
  return KLibIndividuQueries::Open(GetConnexion())->GetFirstDateTri(GetCodeId());
}

double KLibIndividu::GetDateDecesTri() {
  if (mMainEventDecesTri != kIndividuDateTriAbsente) return mMainEventDecesTri;
  if (GetConnexion() == nullptr) return kIndividuDateTriAbsente;
  const double derniere = KLibIndividuQueries::Open(GetConnexion())->GetLastDateTri(GetCodeId());
  double estimee = 0.0;
  if (mXrefMainEventNaissance > 0 && mMainEventNaissanceTri != kIndividuDateTriAbsente) {
    std::shared_ptr<KLibEvenement> naissance = GetMainEventNaissance();
    if (naissance) estimee = IndividuEvenementsDateTriPlusAnnees(mSession, *naissance, GetAgeMaxiAuDeces());
  }
  return std::max(derniere, estimee);
}

double KLibIndividu::GetDateNaissanceEstimeeTri() {
  if (mMainEventNaissanceTri != kIndividuDateTriAbsente) return mMainEventNaissanceTri;
  if (mMainEventDecesTri != kIndividuDateTriAbsente) {
    std::shared_ptr<KLibEvenement> deces = GetMainEventDeces();
    if (deces) return IndividuEvenementsDateTriPlusAnnees(mSession, *deces, -GetAgeMaxiAuDeces());
  }
  return kIndividuDateTriAbsente;
}

double KLibIndividu::GetDateDecesEstimeeTri() {
  if (mMainEventDecesTri != kIndividuDateTriAbsente) return mMainEventDecesTri;
  if (mMainEventNaissanceTri != kIndividuDateTriAbsente) {
    std::shared_ptr<KLibEvenement> naissance = GetMainEventNaissance();
    if (naissance) return IndividuEvenementsDateTriPlusAnnees(mSession, *naissance, GetAgeMaxiAuDeces());
  }
  return kIndividuDateTriAbsente;
}

bool KLibIndividu::IsVivant() {
  if (mXrefMainEventDeces > 0 || mXrefMainEventNaissance == 0 || mMainEventNaissanceTri == kIndividuDateTriAbsente)
    return false;
  std::shared_ptr<KLibDate> limite = KLibDate::Today(mSession);
  // (oldest age + 1) years back, one day forward.
  limite->SubtractDuration(GetAgeMaxiAuDeces() + 1, 0, -1);
  return mMainEventNaissanceTri > limite->GetMinutes() - 0.1;
}

bool KLibIndividu::IsNeDepuisMoinsDe(int years) {
  if (mMainEventNaissanceTri == kIndividuDateTriAbsente) return false;
  std::shared_ptr<KLibDate> limite = KLibDate::Today(mSession);
  limite->SubtractDuration(years, 0, 0);
  return mMainEventNaissanceTri > limite->GetDateTri();
}

bool KLibIndividu::IsAgeInferieurAgeAuMariage() {
  if (mMainEventNaissanceTri == kIndividuDateTriAbsente) return false;
  const int age = GetAgeMiniAuMariage();
  std::shared_ptr<KLibDate> limite = KLibDate::Today(mSession);
  limite->SubtractDuration(age, 0, 0);
  if (mMainEventNaissanceTri > limite->GetDateTri()) return true;
  if (mMainEventDecesTri != kIndividuDateTriAbsente && mMainEventDecesTri >= mMainEventNaissanceTri) {
    std::shared_ptr<KLibEvenement> deces = GetMainEventDeces();
    if (deces) {
      KLibDate date(mSession);
      deces->GetDate(date);
      date.SubtractDuration(age, 0, 0);
      return mMainEventNaissanceTri > date.GetDateTri();
    }
  }
  return false;
}

bool KLibIndividu::IsEventAfterDeath(const KLibEvenement& evenement) {
  if (mXrefMainEventDeces > 0 && evenement.GetCodeId() == mXrefMainEventDeces) return false;
  std::shared_ptr<KLibEvenement> deces = GetMainEventDeces();
  if (!deces || deces.get() == &evenement || deces->GetDateGed().empty()) return false;
  return mMainEventDecesTri <= evenement.GetDateTri();
}

bool KLibIndividu::IsDateEqualOrAfterDeath(const std::string& dateGed) {
  KLibDate date(mSession, dateGed);
  if (date.GetDateGed().empty()) return false;
  return date.GetDateTri() >= mMainEventDecesTri;
}

std::shared_ptr<KLibDate> KLibIndividu::GetDateNaissanceFromAgeSurActe(const std::string& age,
                                                                       const KLibDate& dateEvenement) {
  // 1. A known birth date is never replaced.
  if (mXrefMainEventNaissance > 0) {
    std::shared_ptr<KLibEvenement> naissance = GetMainEventNaissance();
    if (naissance && naissance->GetDateTri() > 0.0) return nullptr;
  }
  // 2.
  if (dateEvenement.GetDateGed().empty()) return nullptr;
  // 3.
  std::string texte = StrUCD(age);
  Trim(texte);
  if (texte.empty()) return nullptr;
  // 4. A number, then a word.
  if (!std::isdigit(static_cast<unsigned char>(texte[0]))) return nullptr;
  size_t i = 0;
  long nombre = 0;
  while (i < texte.size() && std::isdigit(static_cast<unsigned char>(texte[i]))) {
    if (nombre < 100000) nombre = nombre * 10 + (texte[i] - '0');
    ++i;
  }
  std::string mot;
  for (; i < texte.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    if (std::isspace(c)) {
      if (!mot.empty()) break;
      continue;
    }
    if (std::isdigit(c)) continue;
    mot += static_cast<char>(c);
  }
  // 5. The unit.
  int unite = kIndividuAgeAn;
  if (!mot.empty()) {
    KLibLocalisation* localisation = mSession != nullptr ? mSession->GetLocalisation() : nullptr;
    if (localisation == nullptr) return nullptr;
    BuildAgeWordLists();
    std::lock_guard<std::recursive_mutex> lock(localisation->GetWordListMutex());
    if (IndividuEvenementsContains(localisation->GetWordList("individuArrayMotsPourMois"), mot))
      unite = kIndividuAgeMois;
    else if (IndividuEvenementsContains(localisation->GetWordList("individuArrayMotsPourJour"), mot))
      unite = kIndividuAgeJour;
    else if (IndividuEvenementsContains(localisation->GetWordList("individuArrayMotsPourAn"), mot))
      unite = kIndividuAgeAn;
    else
      return nullptr;
  }
  // 6. The precision of the event date.
  int precision = kIndividuAgeAn;
  if (dateEvenement.GetMonth() != 0) precision = dateEvenement.GetDay() != 0 ? kIndividuAgeJour : kIndividuAgeMois;
  // 7. The subtraction, then the coarser precision.
  const int n = static_cast<int>(nombre);
  std::shared_ptr<KLibDate> calcul = dateEvenement.SubtractDurationCopy(
      unite == kIndividuAgeAn ? n : 0, unite == kIndividuAgeMois ? n : 0, unite == kIndividuAgeJour ? n : 0);
  const int resultat = std::max(unite, precision);
  const bool valide = calcul && calcul->IsValid();
  // 8.
  auto date = std::make_shared<KLibDate>(mSession);
  date->SetCalendar(kCalendarGregorian);
  date->SetYear(valide ? calcul->GetYear() : 0);
  date->SetMonth(valide && resultat <= kIndividuAgeMois ? calcul->GetMonth() : 0);
  date->SetDay(valide && resultat == kIndividuAgeJour ? calcul->GetDay() : 0);
  date->SetKeyword(kDateKeywordCalculated);
  if (!date->IsValid() || date->GetYear() == 0) return nullptr;
  return date;
}

bool KLibIndividu::CheckNaissanceEventWithAgeSurActe(const std::string& age, const KLibDate& dateEvenement) {
  std::shared_ptr<KLibDate> date = GetDateNaissanceFromAgeSurActe(age, dateEvenement);
  if (!date || date->GetDateGed().empty()) return true;
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return false;
  if (GetCodeId() == 0 && !Save()) return false;
  std::shared_ptr<KLibEvenement> naissance = mXrefMainEventNaissance > 0 ? GetMainEventNaissance() : nullptr;
  if (!naissance) {
    naissance = std::make_shared<KLibEvenement>(connexion, 0);
    naissance->AddLienIndividu(GetCodeId());
    KLibPrefsApp* prefs = mSession != nullptr ? mSession->GetPrefs() : nullptr;
    const bool bapteme = prefs != nullptr && prefs->GetPreferenceInt("kPrefsDefaultEventNaissance", 0) != 0;
    naissance->SetEventType(bapteme ? kEvtCHR : kEvtBIRT);
    mMainEventNaissance = naissance;
  }
  naissance->SetDateGed(date->GetDateGed());
  if (!naissance->Save()) return false;
  SetXrefMainEventNaissance(naissance->GetCodeId());
  // The save of the person does not write the main-event references: they have their own.
  if (!KLibIndividuQueries::Open(connexion)->SetXrefMainEventNaissance(GetCodeId(), naissance->GetCodeId()))
    return false;
  return Save();
}
