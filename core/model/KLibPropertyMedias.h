#pragma once
// Media mix-in: the owner's media are the rows of its media-link table. The mix-in has no
// field of its own.

#include <vector>

#include "model/KLibProperty.h"

class KLibPropertyMedias : public virtual KLibProperty {
 public:
  KLibPropertyMedias();
  KLibPropertyMedias(const KLibPropertyMedias& other) = default;
  ~KLibPropertyMedias() override;
  KLibPropertyMedias& operator=(const KLibPropertyMedias&) { return *this; }

  // Nothing to clear.
  virtual void Clear();
  // The owner's media of one kind; the default leaves out unchanged (persons and unions
  // override it).
  virtual void GetXrefMedias(std::vector<int>& out, int kind);
};
