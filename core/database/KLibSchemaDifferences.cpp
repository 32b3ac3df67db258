#include "database/KLibSchemaDifferences.h"

const KLibSchemaMap& KLibSchemaDifferences::GetSlot(Slot slot) const {
  static const KLibSchemaMap kEmpty;
  const size_t index = static_cast<size_t>(slot);
  return index < mSlots.size() ? mSlots[index] : kEmpty;
}
