// Family relations of a person: its unions and partners, its single-parent union, children,
// siblings, parents, grandparents and ancestors, its parent couples, the descendant and
// grandparent tests and the completeness of its record. Members of KLibIndividu declared in
// model/KLibIndividu.h.
//
// None of these operations keeps state in the record (except that the children lists clear
// SansPosterite in memory); each call queries the database again.

#include <algorithm>

#include "model/KLibCoupleParents.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "model/KLibVectorOrder.h"
#include "model/KLibCoupleParentsQueries.h"
#include "model/KLibIndividuQueries.h"

namespace {

// The mask of a person loaded for its father and mother only.
KLibIndividuMask IndividuFamilyParentsMask() {
  KLibIndividuMask mask;
  mask.set(kIndiFieldXrefPere);
  mask.set(kIndiFieldXrefMere);
  return mask;
}

}  // namespace

// ---- Unions and partners ----

void KLibIndividu::GetUnionsIds(std::vector<int>& out, bool ordreUtilisateur, bool avecMonoParentales,
                                bool sansConjointConfidentiel) {
  out.clear();
  const std::unique_ptr<KLibIndividuQueries> requete = KLibIndividuQueries::Open(mConnexion);
  std::vector<int> ids;
  if (avecMonoParentales) {
    requete->GetUnionsOrdonnees(ids, mCodeID);
  } else {
    requete->GetUnions(ids, mCodeID);
  }
  if (ordreUtilisateur && !ids.empty()) {
    std::vector<int> sorted;
    SortVectorByReference(sorted, ids, requete->GetOrdreUnions(ids));
    ids.swap(sorted);
  }
  for (int id : ids) {
    if (sansConjointConfidentiel) {
      KLibUnion record(mConnexion, id);
      int partenaire = 0;
      if (record.GetXrefEpoux() == mCodeID) {
        partenaire = record.GetXrefEpouse();
      } else if (record.GetXrefEpouse() == mCodeID) {
        partenaire = record.GetXrefEpoux();
      }
      if (partenaire != 0 && KLibIndividu(mConnexion, partenaire, false).GetConfidentiel()) continue;
    }
    out.push_back(id);
  }
}

void KLibIndividu::GetUnions(std::vector<std::shared_ptr<KLibUnion>>& out, bool ordreUtilisateur,
                             bool avecMonoParentales) {
  out.clear();
  std::vector<int> ids;
  GetUnionsIds(ids, ordreUtilisateur, avecMonoParentales, false);
  for (int id : ids) out.push_back(std::make_shared<KLibUnion>(mConnexion, id));
}

int KLibIndividu::CountUnions() {
  std::vector<int> ids;
  GetUnionsIds(ids, false, false, false);
  return static_cast<int>(ids.size());
}

bool KLibIndividu::HasUnions() { return CountUnions() != 0; }

int KLibIndividu::GetNumeroUnion(int xrefUnion) {
  std::vector<int> ids;
  GetUnionsIds(ids, true, false, false);
  auto found = std::find(ids.begin(), ids.end(), xrefUnion);
  return found == ids.end() ? -1 : static_cast<int>(found - ids.begin()) + 1;
}

bool KLibIndividu::IsUnionsSortedByUser() {
  std::vector<int> parDate;
  std::vector<int> parUtilisateur;
  GetUnionsIds(parDate, false, false, false);
  GetUnionsIds(parUtilisateur, true, false, false);
  return parDate != parUtilisateur;
}

void KLibIndividu::GetXrefConjoints(std::vector<int>& out) {
  out = KLibIndividuQueries::Open(mConnexion)->GetEpouxOfUnion(mCodeID);
}

int KLibIndividu::GetXrefUnionMonoParentale() {
  if (mCodeID == 0) return 0;
  return KLibIndividuQueries::Open(mConnexion)->GetUnionMonoParentale(mCodeID);
}

std::shared_ptr<KLibUnion> KLibIndividu::GetUnionMonoParentale() {
  int xref = GetXrefUnionMonoParentale();
  if (xref == 0) return nullptr;
  return std::make_shared<KLibUnion>(mConnexion, xref);
}

bool KLibIndividu::HasUnionMonoParentale() { return GetXrefUnionMonoParentale() > 0; }

// ---- Children ----

void KLibIndividu::GetXrefEnfants(std::vector<int>& out, bool ordreUtilisateur) {
  out.clear();
  const std::unique_ptr<KLibIndividuQueries> requete = KLibIndividuQueries::Open(mConnexion);
  if (ordreUtilisateur) {
    out = requete->GetEnfantsOrdonnes(mCodeID);
  } else {
    requete->GetEnfants(out, mCodeID);
  }
  if (!out.empty()) _SetSansPosterite(false);
}

void KLibIndividu::GetEnfants(std::vector<std::shared_ptr<KLibIndividu>>& out, bool ordreUtilisateur) {
  std::vector<int> ids;
  GetXrefEnfants(ids, ordreUtilisateur);
  for (int id : ids) out.push_back(std::make_shared<KLibIndividu>(mConnexion, id, false));
}

void KLibIndividu::GetXrefAutresEnfants(std::vector<int>& out) {
  out.clear();
  KLibIndividuQueries::Open(mConnexion)->GetAutresEnfants(out, mCodeID);
}

int KLibIndividu::CountEnfants() {
  std::vector<int> enfants;
  std::vector<int> autres;
  GetXrefEnfants(enfants, false);
  GetXrefAutresEnfants(autres);
  return static_cast<int>(enfants.size() + autres.size());
}

bool KLibIndividu::HasEnfants() {
  std::vector<int> enfants;
  GetXrefEnfants(enfants, false);
  return !enfants.empty();
}

bool KLibIndividu::IsEnfantsSortedByUser() {
  std::vector<int> parNaissance;
  std::vector<int> parUtilisateur;
  GetXrefEnfants(parNaissance, false);
  GetXrefEnfants(parUtilisateur, true);
  return parNaissance != parUtilisateur;
}

bool KLibIndividu::IsPere() { return KLibIndividuQueries::Open(mConnexion)->IsPere(mCodeID); }

bool KLibIndividu::IsMere() { return KLibIndividuQueries::Open(mConnexion)->IsMere(mCodeID); }

// ---- Parents, siblings, ancestors ----

bool KLibIndividu::HasParents() const { return GetXrefPere() > 0 || GetXrefMere() > 0; }

void KLibIndividu::GetXrefParents(std::vector<int>& out) const {
  out.clear();
  if (GetXrefPere() > 0) out.push_back(GetXrefPere());
  if (GetXrefMere() > 0) out.push_back(GetXrefMere());
}

void KLibIndividu::GetXrefGrandsParents(std::vector<int>& out) {
  out.clear();
  for (int parent : {GetXrefPere(), GetXrefMere()}) {
    if (parent <= 0) continue;
    KLibIndividuFields fields(mConnexion, parent, IndividuFamilyParentsMask());
    if (fields.GetXrefPere() > 0) out.push_back(fields.GetXrefPere());
    if (fields.GetXrefMere() > 0) out.push_back(fields.GetXrefMere());
  }
}

void KLibIndividu::GetXrefFreresSoeurs(std::vector<int>& out, bool ordreUtilisateur, bool sansLuiMeme) {
  out.clear();
  const int pere = GetXrefPere();
  const int mere = GetXrefMere();
  if (pere <= 0 && mere <= 0) return;
  const std::unique_ptr<KLibIndividuQueries> requete = KLibIndividuQueries::Open(mConnexion);
  requete->GetFreresSoeurs(out, mCodeID, pere, mere, sansLuiMeme);
  if (!ordreUtilisateur || out.empty()) return;
  std::vector<int> ordre;
  requete->GetOrdreEnfants(ordre, out);
  std::vector<int> sorted;
  SortVectorByReference(sorted, out, ordre);
  out.swap(sorted);
}

void KLibIndividu::GetAncetres(std::vector<int>& out, int generation, int generations) {
  if (generation > generations || generation < 1) return;
  std::vector<int> courante;
  if (generation == 1) {
    out.push_back(mCodeID);
    courante.push_back(mCodeID);
  } else {
    const size_t debut = (static_cast<size_t>(1) << (generation - 1)) - 1;
    if (debut < out.size()) courante.assign(out.begin() + static_cast<long>(debut), out.end());
  }
  bool parentConnu = false;
  for (int id : courante) {
    if (id == 0) {
      out.push_back(0);
      out.push_back(0);
      continue;
    }
    KLibIndividuFields fields(mConnexion, id, IndividuFamilyParentsMask());
    out.push_back(fields.GetXrefPere());
    out.push_back(fields.GetXrefMere());
    if (fields.GetXrefPere() > 0 || fields.GetXrefMere() > 0) parentConnu = true;
  }
  if (parentConnu) GetAncetres(out, generation + 1, generations);
}

bool KLibIndividu::EstDescendantDe(int xrefIndividu) {
  return KLibIndividuQueries::Open(mConnexion)->IsAncestor(mCodeID, xrefIndividu);
}

namespace {

// Whether one of the person's children (no user order) has the sex and children of its own.
bool IndividuFamilyHasParentOfGrandChildren(KLibIndividu& individu, EKLibSexe sexeEnfant) {
  std::vector<std::shared_ptr<KLibIndividu>> enfants;
  individu.GetEnfants(enfants, false);
  for (const auto& enfant : enfants) {
    if (enfant->GetSexe() == sexeEnfant && enfant->HasEnfants()) return true;
  }
  return false;
}

}  // namespace

bool KLibIndividu::IsGrandPerePaternel() {
  return GetSexe() != eSexeFeminin && IndividuFamilyHasParentOfGrandChildren(*this, eSexeMasculin);
}

bool KLibIndividu::IsGrandMerePaternelle() {
  return GetSexe() != eSexeMasculin && IndividuFamilyHasParentOfGrandChildren(*this, eSexeMasculin);
}

bool KLibIndividu::IsGrandPereMaternel() {
  return GetSexe() != eSexeFeminin && IndividuFamilyHasParentOfGrandChildren(*this, eSexeFeminin);
}

bool KLibIndividu::IsGrandMereMaternelle() {
  return GetSexe() != eSexeMasculin && IndividuFamilyHasParentOfGrandChildren(*this, eSexeFeminin);
}

// ---- Parent couples ----

void KLibIndividu::GetXrefCouplesParents(std::vector<int>& out, bool principalEnPremier) {
  // The parent-couple lists rethrow database errors to the caller.
  KLibCoupleParentsQueries::Open(mConnexion, true)->GetLiensOfIndividu(out, mCodeID, principalEnPremier);
}

bool KLibIndividu::HasPlusieursCouplesParents() {
  return KLibCoupleParentsQueries::Open(mConnexion, true)->HasMultipleParents(mCodeID);
}

bool KLibIndividu::ChangerParentsPrincipaux(int xrefCoupleParents) {
  KLibCoupleParents couple(mConnexion, xrefCoupleParents);
  SetXrefUnionParents(couple.GetXrefUnionParents());
  KLibUnion parents(mConnexion, couple.GetXrefUnionParents());
  SetXrefPere(parents.GetXrefEpoux());
  SetXrefMere(parents.GetXrefEpouse());
  return Save();
}


int KLibIndividu::GetEnfantPrincipal(int sexe, bool avecPetitsEnfants) {
  if (sexe != eSexeIndetermine && sexe != eSexeMasculin && sexe != eSexeFeminin) return 0;
  std::vector<std::shared_ptr<KLibIndividu>> enfants;
  GetEnfants(enfants, false);
  int premier = 0;
  for (const auto& enfant : enfants) {
    if (sexe != eSexeIndetermine && enfant->GetSexe() != sexe) continue;
    if (avecPetitsEnfants && !enfant->HasEnfants()) continue;
    // A child on the numbered line wins over the order of birth.
    if (enfant->IsSosa()) return enfant->GetCodeId();
    if (premier == 0) premier = enfant->GetCodeId();
  }
  return premier;
}

// ---- Completeness ----

bool KLibIndividu::ComputeFicheComplete(bool useStored) {
  if (useStored && GetFicheComplete()) return true;
  if (GetXrefMainEventNaissance() == 0) return false;
  const bool vivant = IsVivant();
  if (GetXrefMainEventDeces() == 0 && !vivant) return false;
  std::shared_ptr<KLibEvenement> naissance = GetMainEventNaissance();
  if (!naissance || !naissance->IsEvenementComplet()) return false;
  if (!vivant) {
    std::shared_ptr<KLibEvenement> deces = GetMainEventDeces();
    if (!deces || !deces->IsEvenementComplet()) return false;
  }
  if (HasUnions()) return AreUnionsCompletes();
  if (GetSansAlliance()) return true;
  return IsAgeInferieurAgeAuMariage();
}

bool KLibIndividu::AreUnionsCompletes() {
  std::vector<int> ids;
  GetUnionsIds(ids, false, false, false);
  for (int id : ids) {
    KLibUnion record(mConnexion, id);
    if (!record.IsUnionComplete()) return false;
  }
  return true;
}
