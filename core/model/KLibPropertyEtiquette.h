#pragma once
// Label mix-in: the owner's labels are linked through the label-link table of its kind.

#include <memory>
#include <vector>

#include "model/KLibLienEtiquetteQueries.h"
#include "model/KLibProperty.h"
#include "session/KLibImage.h"

class KLibDatabaseFiler;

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

  // The label-link query of the owner's kind on connexion (the owner's connection when none is
  // given); empty for a kind other than 0, 1 or 2.
  std::shared_ptr<KLibLienEtiquetteQueries> GetRequeteLienEtiquette(KLibDatabaseFiler* connexion = nullptr) const;
  // out emptied, then the labels linked to the owner, in title order (collation _TRI_UCD);
  // with sansPrivees the private labels are left out. Empty for an owner without CodeID.
  void GetEtiquettes(std::vector<int>& out, bool sansPrivees) const;
  // The number of the owner's label links, private labels included.
  int GetNbEtiquettes() const;
  // The application's icon of the owner's labels at that size (private labels left out when
  // sansPrivees); empty when the application draws none.
  KLibImageRef GetIconeEtiquettes(int largeur, int hauteur, bool sansPrivees);

 protected:
  EKLibTypeLienEtiquette mTypeLienEtiquette;
};
