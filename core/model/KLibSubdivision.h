#pragma once
// A subdivision of a place: a named part of it (a street, a hamlet, a parish, a farm) with
// coordinates of its own; one row of table Subdivisions, attached to its place by XrefLieu
// (0: no place). An event names a subdivision of its place by its XrefSubdivision; the
// event's place text then carries the subdivision's title.
//
// Unlike the other records, Load neither clears the record nor sets its CodeID first: a code
// id without a row leaves every value the record had.

#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyGeolocalized.h"

class KLibSession;

class KLibSubdivision : public KLibObjetDb, public KLibPropertyGeolocalized {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  explicit KLibSubdivision(KLibDatabaseFiler* connexion, int codeId = 0);
  // Copies the record base (connection, CodeID, dates), the coordinates, the title and the
  // place.
  KLibSubdivision(const KLibSubdivision& other) = default;
  KLibSubdivision& operator=(const KLibSubdivision& other) = default;
  ~KLibSubdivision() override;

  // Reads row codeId (CodeID, dates, title, coordinates, place); nothing changes when there
  // is no such row.
  void Load(int codeId) override;
  // An empty title becomes the localised default name; then the row is updated when it
  // exists, else inserted (the record takes the new CodeID). False when the write failed.
  [[nodiscard]] bool Save() override;
  // CodeID 0, no coordinates, empty title, place 0.
  void Clear() override;

  const std::string& GetTitre() const { return mTitre; }
  void SetTitre(const std::string& titre) { mTitre = titre; }
  int GetXrefLieu() const { return mXrefLieu; }
  void SetXrefLieu(int xrefLieu) { mXrefLieu = xrefLieu; }
  // The title in upper case without diacritics.
  std::string GetTitreUCD() const;

  // titre when it is not empty, else the localised "KVLOC_NOM_PAR_DEFAUT".
  static std::string TitreOuDefaut(KLibSession* session, const std::string& titre);
  // Whether typed coordinates may be saved with the title. Both coordinate texts are trimmed
  // and get "." for "," (in place). False for an empty title; true when both texts are empty;
  // otherwise each non-empty text must hold only "0123456789.,-" with at least one digit, and
  // the latitude (an empty text reads 0) must lie in -90..90 and the longitude in -180..180.
  [[nodiscard]] static bool CheckCoordonnees(const std::string& titre, std::string& latitude, std::string& longitude);
  // The localised message shown when CheckCoordonnees refuses.
  std::string StrEditionInvalide() const;

 private:
  std::string mTitre;
  int mXrefLieu = 0;
};
