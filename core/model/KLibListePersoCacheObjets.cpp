#include "model/KLibListePersoCacheObjets.h"

KLibListePersoCacheObjets::KLibListePersoCacheObjets() = default;

KLibListePersoCacheObjets::~KLibListePersoCacheObjets() = default;

KLibObjetDb* KLibListePersoCacheObjets::GetObjet(int slot) const {
  if (slot < 0 || slot >= kNombreSlots) return nullptr;
  return mObjets[slot].get();
}

bool KLibListePersoCacheObjets::SetObjet(int slot, std::unique_ptr<KLibObjetDb> objet) {
  if (slot < 0 || slot >= kNombreSlots) return false;
  mObjets[slot] = std::move(objet);
  return true;
}
