#include "model/KLibRedaction.h"

#include "model/KLibRedactionQueries.h"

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
  KLibRedactionQueries::Open(mConnexion)->LoadById(*this);
}

void KLibRedaction::LoadByEvenement(int xrefEvenement) {
  Clear();
  mXrefEvenement = xrefEvenement;
  KLibRedactionQueries::Open(mConnexion)->LoadByEvenement(*this);
}

bool KLibRedaction::Save() {
  return KLibRedactionQueries::Open(mConnexion)->Save(*this);
}
