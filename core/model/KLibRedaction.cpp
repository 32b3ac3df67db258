#include "model/KLibRedaction.h"

#include "queries/KLibRequeteRedaction.h"

KLibRedaction::KLibRedaction(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibRedaction::Clear();
  if (codeId != 0) KLibRedaction::Load(codeId);
}

KLibRedaction::~KLibRedaction() = default;

void KLibRedaction::Clear() {
  KLibObjetDb::Clear();
  mDateCreation.clear();
  mDateModification.clear();
  mXrefEvenement = 0;
  mRedaction.clear();
  mType = eRedactionTypeAucun;
}

void KLibRedaction::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibRequeteRedaction requete(mConnexion, false);
  requete.LoadById(*this);
}

void KLibRedaction::LoadByEvenement(int xrefEvenement) {
  Clear();
  mXrefEvenement = xrefEvenement;
  KLibRequeteRedaction requete(mConnexion, false);
  requete.LoadByEvenement(*this);
}

bool KLibRedaction::Save() {
  KLibRequeteRedaction requete(mConnexion, false);
  return requete.Save(*this);
}
