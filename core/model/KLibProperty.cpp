#include "model/KLibProperty.h"

#include "model/KLibObjetDb.h"

KLibProperty::~KLibProperty() = default;

KLibObjetDb* KLibProperty::GetBase() const {
  // The owner is the complete object: a cross-cast from the mix-in finds it whatever the order
  // of the record's bases, and a copy of a record always answers itself.
  return dynamic_cast<KLibObjetDb*>(const_cast<KLibProperty*>(this));
}
