#pragma once
// The record cache of a custom-list pattern or column element: one slot per kind of record,
// so that the element builds one record object of its kind and reloads it for each row of
// the list instead of building one per row. The cache owns the records of its slots and
// destroys them with itself; it also carries a word and a reference that belong to its owner
// (the cache neither reads nor releases them).

#include <array>
#include <memory>

#include "model/KLibObjetDb.h"

class KLibListePersoCacheObjets {
 public:
  static constexpr int kNombreSlots = 16;
  // Slots used by the list patterns of persons, events, places and sources.
  static constexpr int kSlotIndividu = 0;
  static constexpr int kSlotEvenement = 1;
  static constexpr int kSlotLieu = 3;
  static constexpr int kSlotSource = 4;

  // Every slot empty, word 0, no reference.
  KLibListePersoCacheObjets();
  // Destroys the records of the slots that hold one.
  ~KLibListePersoCacheObjets();
  KLibListePersoCacheObjets(const KLibListePersoCacheObjets&) = delete;
  KLibListePersoCacheObjets& operator=(const KLibListePersoCacheObjets&) = delete;

  // The record of a slot, null when empty or when the slot number is outside 0 to 15.
  KLibObjetDb* GetObjet(int slot) const;
  // Puts a record in a slot (the record held before is destroyed); refused (false, the record
  // destroyed) for a slot number outside 0 to 15.
  [[nodiscard]] bool SetObjet(int slot, std::unique_ptr<KLibObjetDb> objet);

  // The record of one row: when the slot does not hold a TRecord, a TRecord is built on the
  // connection with CodeID 0 and put in the slot (replacing what it held); the record is then
  // loaded with the row's CodeID. Null for a slot number outside 0 to 15.
  template <class TRecord>
  TRecord* LoadObjet(int slot, KLibDatabaseFiler* connexion, int codeId) {
    if (slot < 0 || slot >= kNombreSlots) return nullptr;
    auto* record = dynamic_cast<TRecord*>(mObjets[slot].get());
    if (record == nullptr) {
      auto built = std::make_unique<TRecord>(connexion, 0);
      record = built.get();
      mObjets[slot] = std::move(built);
    }
    record->Load(codeId);
    return record;
  }

  // The owner's word and reference.
  long GetMot() const { return mMot; }
  void SetMot(long mot) { mMot = mot; }
  void* GetReference() const { return mReference; }
  void SetReference(void* reference) { mReference = reference; }

 private:
  long mMot = 0;
  void* mReference = nullptr;
  std::array<std::unique_ptr<KLibObjetDb>, kNombreSlots> mObjets;
};
