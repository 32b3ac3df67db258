#pragma once
// What label links and the records with labels ask of the label-link queries
// (KLibRequeteLienEtiquette and its subclass of each owner kind). A record opens the query of
// its kind: KLibLienEtiquetteQueries::Open(eLienEtiquetteIndividu, connexion).

#include "model/KLibQueryKindMaker.h"

class KLibLienEtiquette;

// Kind of label link of an owner (and so its link table).
enum EKLibTypeLienEtiquette : int {
  eLienEtiquetteIndividu = 0,   // LiensEtiquetteIndividu
  eLienEtiquetteEvenement = 1,  // LiensEtiquetteEvenement
  eLienEtiquetteMedia = 2,      // LiensEtiquetteMedia
};
inline constexpr int kLienEtiquetteKinds = 3;

class KLibLienEtiquetteQueries : public KLibQueryKindMaker<KLibLienEtiquetteQueries, kLienEtiquetteKinds> {
 public:
  virtual ~KLibLienEtiquetteQueries() = default;

  // Fills the link from the row of its CodeID; nothing changes without a row.
  virtual void Load(KLibLienEtiquette& lien) = 0;
  // Writes the link (a link of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibLienEtiquette& lien) = 0;
  [[nodiscard]] virtual bool Delete(int codeId) = 0;
};
