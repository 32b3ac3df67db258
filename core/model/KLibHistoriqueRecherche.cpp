#include "model/KLibHistoriqueRecherche.h"

#include "model/KLibHistoriqueRechercheQueries.h"

KLibHistoriqueRecherche::KLibHistoriqueRecherche(KLibDatabaseFiler* connexion) : KLibObjetDb(connexion, 0) {
  KLibHistoriqueRecherche::Clear();
}

KLibHistoriqueRecherche::~KLibHistoriqueRecherche() = default;

void KLibHistoriqueRecherche::Clear() {
  KLibObjetDb::Clear();
  mDateCreation.clear();
  mDateModification.clear();
  mXrefIndividu = 0;
  mTitre.clear();
  mUrl.clear();
}

void KLibHistoriqueRecherche::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibHistoriqueRechercheQueries::Open(mConnexion)->Load(*this);
}

bool KLibHistoriqueRecherche::Save() {
  return KLibHistoriqueRechercheQueries::Open(mConnexion)->Save(*this);
}
