#include "model/KLibNom.h"

#include "session/KLibComparisonForms.h"
#include "session/KLibSQLText.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibNomQueries.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"

KLIB_REGISTER_LOG_CATEGORY(kLogCategoryKLibNom, "KLibNom");

KLibNom::KLibNom(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
  KLibNom::Clear();
  if (codeId != 0) KLibNom::Load(codeId);
}

KLibNom::~KLibNom() = default;

void KLibNom::Clear() {
  KLibPropertyNote::Clear();
  KLibPropertyMedias::Clear();
  KLibPropertyRattachement::Clear();
  mNom.clear();
  mNomTri.clear();
  mNomUCD.clear();
  mUpperCaseByUser = false;
  mParticule.clear();
  mNomSeul.clear();
}

void KLibNom::Load(int codeId) {
  Clear();
  mCodeID = codeId;
  KLibNomQueries::Open(mConnexion)->Load(*this);
}

bool KLibNom::SaveSansIndividus() {
  ControleNom();
  mNom = StrNomAffiche();
  mNomTri = ComputeNomTri();
  mNomUCD = StrToUCD(mNom, ucdNom);
  return KLibNomQueries::Open(mConnexion)->Save(*this);
}

bool KLibNom::Save() {
  const bool isNew = mCodeID == 0;
  if (!SaveSansIndividus()) return false;
  // A surname that has just got its row is borne by nobody yet.
  if (!isNew) {
    KLibNomQueries::Open(mConnexion)->UpdateIndividusOfNom(*this);
  }
  return true;
}

void KLibNom::SepareParticule() {
  mParticule.clear();
  mNomSeul = mNom;
  const uint64_t length = LengthUTF8(mNom);
  for (const std::string& particule : KLibNomQueries::Open(mConnexion)->GetParticuleTable()) {
    if (mNom.compare(0, particule.size(), particule) != 0) continue;
    const uint64_t particuleLength = LengthUTF8(particule);
    if (particuleLength > length) continue;
    mParticule = particule;
    mNomSeul = SubstrUTF8(mNom, particuleLength, length - particuleLength);
    return;
  }
}

std::string KLibNom::GetNomSansParticule() {
  SepareParticule();
  return mNomSeul;
}

std::string KLibNom::GetParticuleSeparee() {
  SepareParticule();
  return mParticule;
}

std::string KLibNom::StrNomFormat(bool withParticle) {
  if (mUpperCaseByUser) return withParticle ? mNom : GetNomSansParticule();
  SepareParticule();
  KLibSession* session = GetSession();
  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  const int mode = prefs != nullptr ? prefs->GetPreferenceInt(kPrefsCasseNom, 0) : 0;
  std::string nom = StrConvertCase(mNomSeul, mode);
  if (prefs != nullptr && !nom.empty()) nom = prefs->ApplyExceptionsNom(nom).second;
  return withParticle ? mParticule + nom : nom;
}

std::string KLibNom::ComputeNomTri() {
  SepareParticule();
  std::string key = StrUCD(mNomSeul) + "\t" + StrToUpperUTF8(mNomSeul);
  if (!mParticule.empty()) key += "\t" + mParticule;
  return key;
}

void KLibNom::ControleNom() {
  Trim(mNom);
  RemoveDoubleSpaces(mNom);
  mNom = CheckNomVide(GetSession(), mNom);
}

std::string KLibNom::CheckNomVide(KLibSession* session, const std::string& text) {
  if (!text.empty() || session == nullptr) return text;
  return session->GetLocalizedString("KVLOC_NOM_PAR_DEFAUT");
}

int KLibNom::ChangeNomAndUppercaseByUserWithSaisie(const std::string& saisie, bool save) {
  mNom = StrTrim(saisie);
  SepareParticule();
  mUpperCaseByUser = false;
  KLIB_LOG(3, "KLibNom", "saisie : %s", saisie.c_str());
  const std::string affiche = StrNomAffiche();
  KLIB_LOG(3, "KLibNom", "strNom : %s", affiche.c_str());
  mUpperCaseByUser = affiche != mNom;
  KLIB_LOG(3, "KLibNom", "uppercase by user : %d", mUpperCaseByUser ? 1 : 0);

  const int previousCodeId = mCodeID;
  const std::unique_ptr<KLibNomQueries> requete = KLibNomQueries::Open(mConnexion);
  mCodeID = requete->FindNom(*this);
  if (mCodeID != 0) {
    KLibNom stored(mConnexion, mCodeID);
    if (stored.GetNom() != mNom) {
      KLIB_LOG(3, "KLibNom", "Nom identique - casse différente");
      if (save) {
        // The row keeps what the typed text says nothing about: a record that did not come
        // from this row (a fresh record, or one loaded from another surname) takes over the
        // row's note, variant group and creation date before it rewrites the row.
        if (previousCodeId != mCodeID) {
          SetXrefNote(stored.GetXrefNote());
          SetXrefRattachement(stored.GetXrefRattachement());
          mDateCreation = stored.GetDateCreation();
        }
        // A failed write is shown by the error policy; the answer is about the text only.
        static_cast<void>(Save());
      }
    } else {
      KLIB_LOG(3, "KLibNom", "Nom identique");
    }
  } else {
    // The record takes the CodeID found or saved; a failed write is shown by the error policy.
    if (save) static_cast<void>(requete->CheckAndSave(*this));
    KLIB_LOG(3, "KLibNom", "Nouveau nom");
  }
  return mCodeID;
}

std::shared_ptr<KLibLienMediaQueries> KLibNom::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaNom, connexion != nullptr ? connexion : mConnexion);
}
