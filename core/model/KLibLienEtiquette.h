#pragma once
// A label link: one row of the label link table of an owner kind, attaching one label
// (KLibEtiquette) to one owner record. Each owner kind has its subclass
// (KLibLienEtiquetteIndividu for persons, KLibLienEtiquetteEvenement for events,
// KLibLienEtiquetteMedia for media), which names its owner and loads, saves and deletes
// itself through the label-link query of its kind. Unlike the media links, a link is built
// empty: a stored link is read with Load.
//
// A label or owner reference of 0 is stored as NULL and read back as 0.

#include <string>

#include "model/KLibLienEtiquetteQueries.h"
#include "model/KLibObjetDb.h"

class KLibLienEtiquette : public KLibObjetDb {
 public:
  KLibLienEtiquette(const KLibLienEtiquette& other) = default;
  KLibLienEtiquette& operator=(const KLibLienEtiquette& other) = default;
  ~KLibLienEtiquette() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields with
  // that CodeID).
  void Load(int codeId) override = 0;
  // Writes the row: updated when CodeID names an existing row, else inserted (under CodeID
  // when not 0) and the link takes the new CodeID. False when the write failed.
  [[nodiscard]] bool Save() override = 0;
  // Base clear, then no label and no owner.
  void Clear() override;
  virtual int GetXrefProprietaire() const = 0;
  virtual void SetXrefProprietaire(int xrefOwner) = 0;
  // Deletes row CodeID of the kind's table; the record's fields stay as they are. False when
  // the delete failed.
  [[nodiscard]] virtual bool Delete() = 0;
  // The localised name of the owner kind (for events: event or custom heading).
  virtual std::string StrUtilisation() const = 0;
  // The display text of the owner record. Kinds whose owner text is not available answer an
  // empty text.
  virtual std::string StrProprietaire() const;

  int GetXrefEtiquette() const { return mXrefEtiquette; }
  void SetXrefEtiquette(const int& xrefEtiquette) { mXrefEtiquette = xrefEtiquette; }

 protected:
  // An empty link on the connection (CodeID 0).
  explicit KLibLienEtiquette(KLibDatabaseFiler* connexion);
  // The shared steps of the subclasses, on the query of their kind.
  void LoadThrough(EKLibTypeLienEtiquette kind, int codeId);
  [[nodiscard]] bool SaveThrough(EKLibTypeLienEtiquette kind);
  [[nodiscard]] bool DeleteThrough(EKLibTypeLienEtiquette kind);
  // The localised text of a key of the common table ("" without session).
  std::string Localized(const char* key) const;

 private:
  int mXrefEtiquette = 0;
};
