#pragma once
// Variant attachment mix-in of surnames, first names, professions and places: XrefRattachement
// is the CodeID of the main record of the owner's variant group, stored by the owner in its
// column XrefRattachementNom, XrefRattachementPrenom, XrefRattachementProfession or
// XrefRattachementLieu.

#include "model/KLibProperty.h"

class KLibPropertyRattachement : public virtual KLibProperty {
 public:
  KLibPropertyRattachement();
  KLibPropertyRattachement(const KLibPropertyRattachement& other) = default;
  ~KLibPropertyRattachement() override;
  KLibPropertyRattachement& operator=(const KLibPropertyRattachement& other);

  // XrefRattachement = 0.
  virtual void Clear();
  virtual int GetXrefRattachement() const { return mXrefRattachement; }
  virtual void SetXrefRattachement(int xref) { mXrefRattachement = xref; }
  // XrefRattachement > 0 and not the owner's CodeID.
  bool IsVariante() const;
  // XrefRattachement equals the owner's CodeID.
  bool IsPrincipal() const;

 protected:
  int mXrefRattachement = 0;
};
