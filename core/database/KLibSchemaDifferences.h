#pragma once
// How a family file's schema differs from the schema it is to reach: seven schema maps in a
// fixed slot order, filled by KLibDatabaseFiler::CompareDataBaseSchema and worked through by
// KLibDatabaseFiler::RepairDataBaseSchema. An empty list (no slot at all) means the schemas
// agree.

#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"

class KLibSchemaDifferences {
 public:
  enum Slot {
    kTablesToRebuild = 0,    // table -> reference columns that the file also has (the data to copy)
    kMissingColumns = 1,     // table -> reference columns absent from the file's table
    kMissingTables = 2,      // table -> empty list
    kReferenceTableSql = 3,  // every reference table -> its SQL list
    kMissingIndexes = 4,     // index -> its reference SQL list
    kTriggersToCreate = 5,   // trigger -> its reference SQL list
    kReferenceColumns = 6,   // every reference table -> its column list
    kSlotCount = 7
  };

  bool IsEmpty() const { return mSlots.empty(); }
  size_t GetSlotCount() const { return mSlots.size(); }
  void Clear() { mSlots.clear(); }
  // Appends a copy of the map as the next slot.
  void Append(const KLibSchemaMap& map) { mSlots.push_back(map); }
  // The map of a slot; an empty map when the list has no such slot.
  const KLibSchemaMap& GetSlot(Slot slot) const;

 private:
  std::vector<KLibSchemaMap> mSlots;
};
