#pragma once
// The links of a record that another replaces (a media, a label) going over to the one that
// stays.

#include <memory>
#include <typeinfo>
#include <vector>

// Each link of moved whose use kept already shows (a link of the same owner kind, so of the
// same link class, and of the same owner) is deleted; every other link is re-targeted by
// retarget(link) and saved. The links are saved or deleted one by one, a failure leaving the
// others to run: false when any of them failed.
template <class Lien, class Retarget>
bool KLibRequeteMoveLinks(const std::vector<std::shared_ptr<Lien>>& moved,
                          const std::vector<std::shared_ptr<Lien>>& kept, Retarget retarget) {
  bool ok = true;
  for (const std::shared_ptr<Lien>& lien : moved) {
    bool doublon = false;
    for (const std::shared_ptr<Lien>& conserve : kept) {
      // The kind is compared itself, not its localised word, which two kinds may share.
      if (typeid(*conserve) == typeid(*lien) && conserve->GetXrefProprietaire() == lien->GetXrefProprietaire()) {
        doublon = true;
        break;
      }
    }
    if (doublon) {
      ok = lien->Delete() && ok;
    } else {
      retarget(*lien);
      ok = lien->Save() && ok;
    }
  }
  return ok;
}
