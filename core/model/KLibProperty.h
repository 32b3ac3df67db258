#pragma once
// Common virtual base of the property mix-ins of records (note, media, labels, transcription,
// variant attachment, coordinates). A record that carries several mix-ins holds one
// KLibProperty shared by all of them; through it every mix-in reaches its owning record.

class KLibObjetDb;

class KLibProperty {
 public:
  KLibProperty() = default;
  virtual ~KLibProperty();
  // The owner stays the object itself: nothing to copy.
  KLibProperty(const KLibProperty&) {}
  KLibProperty& operator=(const KLibProperty&) { return *this; }

  // The record this property belongs to: always the complete object the mix-in is part of
  // (copies included); null only while the record is being built or destroyed, or for a class
  // that is not a record.
  KLibObjetDb* GetBase() const;
};
