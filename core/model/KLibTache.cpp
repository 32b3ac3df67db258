#include "model/KLibTache.h"

#include "dates/KLibDate.h"
#include "model/KLibTacheQueries.h"

KLibTache::KLibTache(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibTache::Clear();
  if (codeId != 0) KLibTache::Load(codeId);
}

KLibTache::~KLibTache() = default;

void KLibTache::Clear() {
  KLibObjetDb::Clear();
  mDateCreation.clear();
  mDateModification.clear();
  mDateEcheance.clear();
  mDateAlerte.clear();
  mTitre.clear();
  mDescription.clear();
  mPriorite = static_cast<EKLibTachePriorite>(0);
  mTacheRealisee = false;
}

void KLibTache::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibTacheQueries::Open(mConnexion)->Load(*this);
}

bool KLibTache::Save() {
  return KLibTacheQueries::Open(mConnexion)->Save(*this);
}

std::string KLibTache::StrMoment(const std::string& moment, int format) const {
  KLibDate date(GetSession());
  date.SetDate(moment);
  return date.GetString(format, false, false);
}

std::string KLibTache::StrDateCreation(int format) const { return StrMoment(GetDateCreation(), format); }

std::string KLibTache::StrDateEcheance(int format) const { return StrMoment(mDateEcheance, format); }

std::string KLibTache::StrDateAlerte(int format) const { return StrMoment(mDateAlerte, format); }
