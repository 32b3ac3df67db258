#pragma once
// Label mix-in: the owner's labels are linked through the label-link table of its kind.

#include "model/KLibProperty.h"

// Kind of label link of an owner (and so its link table).
enum EKLibTypeLienEtiquette : int {
  eLienEtiquetteIndividu = 0,   // LiensEtiquetteIndividu
  eLienEtiquetteEvenement = 1,  // LiensEtiquetteEvenement
  eLienEtiquetteMedia = 2,      // LiensEtiquetteMedia
};

class KLibPropertyEtiquette : public virtual KLibProperty {
 public:
  explicit KLibPropertyEtiquette(EKLibTypeLienEtiquette type);
  KLibPropertyEtiquette(const KLibPropertyEtiquette& other) = default;
  ~KLibPropertyEtiquette() override;
  // Copies the kind.
  KLibPropertyEtiquette& operator=(const KLibPropertyEtiquette& other);

  // Nothing to clear: the kind survives.
  virtual void Clear();
  EKLibTypeLienEtiquette GetType() const { return mTypeLienEtiquette; }
  void SetType(EKLibTypeLienEtiquette type) { mTypeLienEtiquette = type; }

 protected:
  EKLibTypeLienEtiquette mTypeLienEtiquette;
};
