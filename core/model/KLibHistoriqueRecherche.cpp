#include "model/KLibHistoriqueRecherche.h"

#include "queries/KLibRequeteHistoriqueRecherche.h"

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
  KLibRequeteHistoriqueRecherche requete(mConnexion, false);
  requete.Load(*this);
}

bool KLibHistoriqueRecherche::Save() {
  KLibRequeteHistoriqueRecherche requete(mConnexion, false);
  return requete.Save(*this);
}
