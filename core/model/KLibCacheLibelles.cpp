#include "model/KLibCacheLibelles.h"

#include <sqlite3.h>

#include "database/KLibConnection.h"
#include "model/KLibNom.h"
#include "model/KLibPrenom.h"
#include "model/KLibPrenomsQueries.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringUTF8.h"

KLibCacheLibelles::KLibCacheLibelles(KLibDatabaseFiler* connexion) : mConnexion(connexion) {}

KLibCacheLibelles::~KLibCacheLibelles() = default;

void KLibCacheLibelles::Clear() {
  mNoms.clear();
  mPrenomsAvecCasse.clear();
  mPrenomsParId.clear();
  mInitiales.clear();
  mChangements = -1;
  mEtatPreferences.clear();
}

void KLibCacheLibelles::Valider() {
  int64_t changements = -1;
  KLibConnection* connection = KLibConnectionOf(mConnexion);
  if (connection != nullptr && connection->GetDatabaseHandle() != nullptr)
    changements = sqlite3_total_changes64(connection->GetDatabaseHandle());
  std::string etat;
  KLibSession* session = connection != nullptr ? connection->GetSession() : nullptr;
  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  if (prefs != nullptr) {
    etat = std::to_string(prefs->GetPreferenceInt("kPrefsCasseNom", 0)) + "/" +
           std::to_string(prefs->GetPreferenceInt("kPrefsCassePrenom", 0)) + "/" +
           (prefs->GetPreferenceBool("kPrefsExceptionNomActive", false) ? "1" : "0") +
           (prefs->GetPreferenceBool("kPrefsExceptionPrenomActive", false) ? "1" : "0");
  }
  if (changements == mChangements && etat == mEtatPreferences) return;
  mNoms.clear();
  mPrenomsAvecCasse.clear();
  mPrenomsParId.clear();
  mInitiales.clear();
  mChangements = changements;
  mEtatPreferences = etat;
}

KLibCacheLibellesNom KLibCacheLibelles::GetNom(int xrefNom) {
  Valider();
  const auto found = mNoms.find(xrefNom);
  if (found != mNoms.end()) return found->second;
  ++mNbLectures;
  KLibCacheLibellesNom textes;
  if (mConnexion != nullptr && xrefNom != 0) {
    KLibNom nom(mConnexion, xrefNom);
    textes.affiche = nom.StrNomAffiche();
    textes.sansParticule = nom.StrNom();
    textes.particule = nom.GetParticule();
    textes.variante = nom.IsVariante();
    textes.xrefRattachement = nom.GetXrefRattachement();
  }
  mNoms.emplace(xrefNom, textes);
  return textes;
}

std::string KLibCacheLibelles::GetPrenomAvecCasse(const std::string& mot) {
  Valider();
  const auto found = mPrenomsAvecCasse.find(mot);
  if (found != mPrenomsAvecCasse.end()) return found->second;
  ++mNbLectures;
  KLibPrenom prenom(mConnexion, 0);
  prenom.SetPrenom(mot);
  const std::string texte = prenom.GetPrenomAvecCasse();
  mPrenomsAvecCasse.emplace(mot, texte);
  return texte;
}

std::string KLibCacheLibelles::GetPrenomAvecCasse(int xrefPrenom) {
  Valider();
  const auto found = mPrenomsParId.find(xrefPrenom);
  if (found != mPrenomsParId.end()) return found->second;
  ++mNbLectures;
  std::string texte;
  if (mConnexion != nullptr && xrefPrenom > 0) {
    KLibPrenom prenom(mConnexion, xrefPrenom);
    if (prenom.GetCodeId() == xrefPrenom && !prenom.GetPrenom().empty()) texte = prenom.GetPrenomAvecCasse();
  }
  mPrenomsParId.emplace(xrefPrenom, texte);
  return texte;
}

std::string KLibCacheLibelles::GetInitialePrenom(const std::string& mot) {
  Valider();
  const auto found = mInitiales.find(mot);
  if (found != mInitiales.end()) return found->second;
  ++mNbLectures;
  std::string initiale;
  KLibPrenom prenom(mConnexion, 0);
  prenom.SetPrenom(mot);
  const int id = mConnexion != nullptr ? KLibPrenomsQueries::Open(mConnexion)->GetPrenomId(&prenom) : 0;
  if (id < 1) {
    initiale = SubstrUTF8(mot, 0, 1) + ".";
  } else {
    KLibPrenom stored(mConnexion, id);
    if (!stored.GetPrenom().empty()) {
      initiale = SubstrUTF8(stored.GetPrenom(), 0, 1);
      if (!stored.GetUpperCaseByUser()) initiale = StrToUpperUTF8(initiale);
      initiale += ".";
    }
  }
  mInitiales.emplace(mot, initiale);
  return initiale;
}
