#include "model/KLibIndividuFields.h"

#include "model/KLibIndividuQueries.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

KLibIndividuMask KLibIndividuFields::MaskAll() { return KLibIndividuMask().set(); }

KLibIndividuMask KLibIndividuFields::MaskPartiel() {
  KLibIndividuMask mask;
  for (int flag : {kIndiFieldDateModification, kIndiFieldXrefPere, kIndiFieldXrefMere, kIndiFieldNomTri,
                   kIndiFieldPrenoms, kIndiFieldSexe, kIndiFieldSansAlliance, kIndiFieldFicheComplete,
                   kIndiFieldXrefMainEventNaissance, kIndiFieldXrefMainEventDeces}) {
    mask.set(static_cast<size_t>(flag));
  }
  return mask;
}

KLibIndividuFields::KLibIndividuFields(KLibDatabaseFiler* connexion)
    : KLibObjetDb(connexion, 0), KLibPropertyEtiquette(eLienEtiquetteIndividu) {
  KLibIndividuFields::Clear();
}

KLibIndividuFields::KLibIndividuFields(KLibDatabaseFiler* connexion, int codeId, KLibIndividuMask mask)
    : KLibObjetDb(connexion, 0), KLibPropertyEtiquette(eLienEtiquetteIndividu) {
  KLibIndividuFields::Clear();
  KLibIndividuFields::LoadFields(codeId, mask);
}

KLibIndividuFields::KLibIndividuFields(const KLibIndividuFields& other) = default;

KLibIndividuFields& KLibIndividuFields::operator=(const KLibIndividuFields& other) = default;

KLibIndividuFields::~KLibIndividuFields() = default;

std::string KLibIndividuFields::GetDateCreation() const {
  return IsLoaded(kIndiFieldDateCreation) ? mDateCreation : std::string();
}

std::string KLibIndividuFields::GetDateModification() const {
  return IsLoaded(kIndiFieldDateModification) ? mDateModification : std::string();
}

void KLibIndividuFields::Load(int codeId) { KLibIndividuFields::LoadFields(codeId, MaskAll()); }

bool KLibIndividuFields::Save() { return true; }

void KLibIndividuFields::Clear() {
  mMask.reset();
  KLibObjetDb::Clear();
  KLibPropertyNote::Clear();
  KLibPropertyMedias::Clear();
  KLibPropertyEtiquette::Clear();
  ClearFieldValues();
}

int KLibIndividuFields::GetXrefNote() const { return IsLoaded(kIndiFieldXrefNote) ? mXrefNote : 0; }

void KLibIndividuFields::LoadFields(int codeId, KLibIndividuMask mask) {
  KLibIndividuFields::Clear();
  SetCodeId(codeId);
  KLibIndividuQueries::Open(GetConnexion())->LoadFields(*this, mask);
  mMask = mask;
}

void KLibIndividuFields::ClearFieldValues() {
  mXrefUnionParents = 0;
  mXrefPere = 0;
  mXrefMere = 0;
  mNoms.clear();
  mNomsUCD.clear();
  mNomTri.clear();
  mPrenoms.clear();
  mPrenomsUCD.clear();
  mProfession.clear();
  mProfessionUCD.clear();
  mSexe = eSexeIndetermine;
  mNumero.clear();
  mSansPosterite = false;
  // The default signature is read at each clear: a change of the preference applies to the
  // persons cleared afterwards.
  int signature = 0;
  KLibSession* session = GetSession();
  if (session != nullptr && session->GetPrefs() != nullptr) {
    signature = session->GetPrefs()->GetPreferenceInt("kPrefsDefaultSignature", 0);
  }
  mSignature = static_cast<EKLibSignature>(signature);
  mFiliation = eFiliationLegitime;
  mMarque = false;
  mConfidentiel = false;
  mSecondaire = false;
  mSansAlliance = false;
  mPrefixe.clear();
  mPrefixeUCD.clear();
  mSuffixe.clear();
  mSuffixeUCD.clear();
  mSurnom.clear();
  mSurnomUCD.clear();
  mTitre.clear();
  mTitreUCD.clear();
  mFicheComplete = false;
  mFicheCoherente = false;
  mMainEventNaissanceTri = kIndividuDateTriAbsente;
  mMainEventDecesTri = kIndividuDateTriAbsente;
  mAgeAuDecesTri = kIndividuDateTriAbsente;
  mXrefMainEventNaissance = 0;
  mXrefMainEventDeces = 0;
  mNombreUnions = 0;
  mNombreMedias = 0;
  mXrefNoteRecherche = 0;
  mNombreSources = 0;
  mPereIntrouvable = false;
  mMereIntrouvable = false;
}
