#pragma once
// What labels and the records with labels ask of the label queries (KLibRequeteEtiquette).

#include <vector>

#include "model/KLibQueryMaker.h"

class KLibEtiquette;

class KLibEtiquetteQueries : public KLibQueryMaker<KLibEtiquetteQueries> {
 public:
  virtual ~KLibEtiquetteQueries() = default;

  // Fills the label from the row of its CodeID; nothing changes without a row.
  virtual void Load(KLibEtiquette& etiquette) = 0;
  // Writes the label (a label of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibEtiquette& etiquette) = 0;
  // out emptied, then the labels of the owner of that kind (EKLibTypeLienEtiquette) in title
  // order, private labels left out when sansPrivees; nothing for an unknown kind.
  virtual void GetEtiquettesOfOwner(std::vector<int>& out, int xrefOwner, int kind, bool sansPrivees) = 0;
  // The number of label links of the owner (private labels included); 0 for an unknown kind.
  virtual int CountEtiquettesOfOwner(int xrefOwner, int kind) = 0;
};
