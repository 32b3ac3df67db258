// The person's Sosa number and the texts that show it with its generation and the person's
// own number; the completeness states of its birth, unions and death, and the tooltip that
// tells them.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/KLibSosaValue.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "model/KLibIndividuQueries.h"
#include "model/KLibNumerosSosaQueries.h"
#include "model/KLibPreferenceQueries.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

namespace {

// Completeness states.
constexpr int kIndividuEtatIncomplet = 0;
constexpr int kIndividuEtatComplet = 2;
constexpr int kIndividuEtatSansObjet = 3;

int IndividuSosaNiveau(const std::shared_ptr<KLibEvenement>& evenement) {
  return evenement ? evenement->NiveauCompletude() : kIndividuEtatIncomplet;
}

// Display modes of "KPrefsAffichageNumeros".
constexpr int kIndividuSosaAffichageSosa = 0;
constexpr int kIndividuSosaAffichageSosaEtNumero = 1;
constexpr int kIndividuSosaAffichageNumero = 2;

}  // namespace

// ---- Sosa number ----

std::string KLibIndividu::GetNumeroSosa() {
  if (mSosaNumber.empty()) {
    // Read once: a person without number caches "0" and is not asked again until cleared.
    std::pair<bool, std::string> lu(false, "0");
    if (KLibDatabaseFiler* connexion = GetConnexion()) {
      const int deCujus = KLibPreferenceQueries::Open(connexion)->GetValue("Num1Sosa", 0);
      lu = KLibNumerosSosaQueries::Open(connexion)->GetSosaOfIndividu(GetCodeId(), deCujus);
    }
    mSosaMultiple = lu.first;
    mSosaNumber = lu.second;
  }
  return mSosaNumber;
}

bool KLibIndividu::IsSosa() { return GetNumeroSosa() != "0"; }

bool KLibIndividu::IsDeCujus() { return GetNumeroSosa() == "1"; }

bool KLibIndividu::IsSosaMultiple() {
  GetNumeroSosa();
  return mSosaMultiple;
}

std::string KLibIndividu::StrSosa() {
  if (!IsSosa()) return std::string();
  std::string texte = FormatSosaNumber(mSosaNumber, true);
  if (mSosaMultiple) texte += "++";
  return texte;
}

std::string KLibIndividu::StrSosaWithIntitule() {
  const std::string sosa = StrSosa();
  if (sosa.empty() || mSession == nullptr) return sosa;
  return StringWithFormat("%s %s", mSession->GetLocalizedString("KVLOC_SOSA_INTITULE").c_str(), sosa.c_str());
}

std::string KLibIndividu::StrGenerationSosa() {
  if (!IsSosa()) return std::string();
  return std::to_string(KLibSosaValue(mSosaNumber, " ").GetGeneration());
}

namespace {

int IndividuSosaModeAffichage(KLibSession* session) {
  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  return prefs != nullptr ? prefs->GetPreferenceInt(KPrefsAffichageNumeros, kIndividuSosaAffichageSosa)
                          : kIndividuSosaAffichageSosa;
}

}  // namespace

std::string KLibIndividu::StrSosaAffiche() {
  switch (IndividuSosaModeAffichage(mSession)) {
    case kIndividuSosaAffichageSosa:
      return StrSosa();
    case kIndividuSosaAffichageSosaEtNumero: {
      std::string texte = StrSosa();
      const std::string numero = GetNumero();
      if (!numero.empty()) {
        if (!texte.empty()) texte += " - ";
        texte += numero;
      }
      return texte;
    }
    case kIndividuSosaAffichageNumero:
      return GetNumero();
    default:
      return std::string();
  }
}

std::string KLibIndividu::StrSosaEtGeneration(bool avecIntitule, bool majuscule) {
  if (mSession == nullptr) return std::string();
  KLibSession* session = mSession;
  std::string sosa = StrSosa();
  std::string generation;
  if (!sosa.empty())
    generation = session->GetLocalizedString(majuscule ? "KVLOC_GENERATION_CAP" : "KVLOC_GENERATION_INITIAL") + " " +
                 StrGenerationSosa();
  const std::string numero = GetNumero();
  const int mode = IndividuSosaModeAffichage(session);
  if (mode == kIndividuSosaAffichageSosa || mode == kIndividuSosaAffichageSosaEtNumero) {
    // A person without Sosa number shows no empty parentheses: nothing, or its own number.
    std::string texte;
    if (!sosa.empty()) {
      if (avecIntitule) sosa = session->GetLocalizedString("KVLOC_SOSA_INTITULE") + " " + sosa;
      texte = StringWithFormat(session->GetLocalizedString("KVLOC_SOSA_GENERATION_PARENTHESES"), sosa.c_str(),
                               generation.c_str());
    }
    if (mode == kIndividuSosaAffichageSosaEtNumero && !numero.empty()) {
      texte = sosa.empty() ? numero
                           : StringWithFormat(session->GetLocalizedString("KVLOC_SOSA_NUM_PERSO"), texte.c_str(),
                                              numero.c_str());
    }
    return texte;
  }
  if (mode == kIndividuSosaAffichageNumero) {
    if (generation.empty()) return numero;
    if (numero.empty()) return generation;
    return StringWithFormat(session->GetLocalizedString("KVLOC_GEN_NUM_PERSO"), generation.c_str(), numero.c_str());
  }
  return std::string();
}

// ---- Completeness ----

int KLibIndividu::GetEtatNaissanceDeces(bool naissance) {
  if (naissance) {
    if (GetXrefMainEventNaissance() == 0) return kIndividuEtatIncomplet;
    return IndividuSosaNiveau(GetMainEventNaissance());
  }
  if (GetXrefMainEventDeces() != 0) return IndividuSosaNiveau(GetMainEventDeces());
  return IsVivant() ? kIndividuEtatSansObjet : kIndividuEtatIncomplet;
}

int KLibIndividu::GetEtatUnions() {
  if (GetSansAlliance()) return kIndividuEtatSansObjet;
  std::vector<int> unions;
  if (GetConnexion() != nullptr) KLibIndividuQueries::Open(GetConnexion())->GetUnions(unions, GetCodeId());
  if (unions.empty()) return IsAgeInferieurAgeAuMariage() ? kIndividuEtatSansObjet : kIndividuEtatIncomplet;
  int etat = kIndividuEtatComplet;
  for (int xrefUnion : unions) {
    KLibUnion record(GetConnexion(), xrefUnion);
    int niveau = kIndividuEtatIncomplet;
    if (std::shared_ptr<KLibEvenement> mariage = record.GetMainEventMariage())
      niveau = mariage->NiveauCompletude();
    else if (record.GetTypeUnion() == eTypeUnionLibre)
      niveau = kIndividuEtatComplet;
    etat = std::min(etat, niveau);
  }
  return etat;
}

std::string KLibIndividu::StrTooltipCompletude() {
  if (mSession == nullptr) return std::string();
  KLibSession* session = mSession;
  std::string texte = session->GetLocalizedString(GetEtatNaissanceDeces(true) == kIndividuEtatComplet
                                                      ? "KVLOC_TOOLTIP_NAISSANCE_COMPLET"
                                                      : "KVLOC_TOOLTIP_NAISSANCE_INCOMPLET");
  texte += "\n";
  const int unions = GetEtatUnions();
  if (unions == kIndividuEtatComplet)
    texte += session->GetLocalizedString("KVLOC_TOOLTIP_MARIAGE_COMPLET");
  else if (unions == kIndividuEtatSansObjet)
    texte += session->GetLocalizedString("KVLOC_TOOLTIP_MARIAGE_PAS_D_UNION");
  else
    texte += session->GetLocalizedString("KVLOC_TOOLTIP_MARIAGE_INCOMPLET");
  texte += "\n";
  const int deces = GetEtatNaissanceDeces(false);
  if (deces == kIndividuEtatComplet)
    texte += session->GetLocalizedString("KVLOC_TOOLTIP_DECES_COMPLET");
  else if (deces == kIndividuEtatSansObjet)
    texte += session->GetLocalizedString("KVLOC_TOOLTIP_INDIVIDU_CONTEMPORAIN");
  else
    texte += session->GetLocalizedString("KVLOC_TOOLTIP_DECES_INCOMPLET");
  if (GetFicheComplete()) texte += "\n\n" + session->GetLocalizedString("KVLOC_TOOLTIP_INDIVIDU_COMPLET");
  return texte;
}
