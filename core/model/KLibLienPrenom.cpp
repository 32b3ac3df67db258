#include "model/KLibLienPrenom.h"

#include "model/KLibPrenomsQueries.h"

KLibLienPrenom::KLibLienPrenom(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
  KLibLienPrenom::Clear();
  if (codeId != 0) KLibLienPrenom::Load(codeId);
}

KLibLienPrenom::~KLibLienPrenom() = default;

void KLibLienPrenom::Clear() {
  KLibObjetDb::Clear();
  mXrefIndividu = 0;
  mXrefPrenom = 0;
  mUsuel = false;
}

void KLibLienPrenom::Load(int codeId) {
  Clear();
  mCodeID = codeId;
  KLibPrenomsQueries::Open(mConnexion)->LoadLienPrenom(this);
}

bool KLibLienPrenom::Save() {
  return KLibPrenomsQueries::Open(mConnexion)->SaveLienPrenom(this);
}
