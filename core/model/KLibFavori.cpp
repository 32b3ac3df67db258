#include "model/KLibFavori.h"

KLibFavori::KLibFavori() { KLibFavori::Clear(); }

KLibFavori::~KLibFavori() = default;

void KLibFavori::Clear() {
  mXrefIndividu = 0;
  mTitre.clear();
  mOrdre = 0;
}
