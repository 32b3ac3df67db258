#pragma once
// Places made from the reference gazetteer (database/KLibSharedData): a commune as an unsaved
// place record, a commune found or imported in a family file, the display texts of the
// departments, regions and countries offered by place completion, and the comparison forms
// and coordinates that a place takes from the gazetteer.
//
// Like the shared data, everything is class-wide and no lookup ever raises to its caller: a
// closed gazetteer gives the empty result (failures are shown under "KompexSQLiteException").

#include <memory>
#include <string>
#include <vector>

class KLibDatabaseFiler;
class KLibGazetteerReader;
class KLibLieu;

class KLibReferencePlaces {
 public:
  KLibReferencePlaces() = delete;

  // ---- Communes and divisions ----
  // A new, unsaved place filled from the commune of that id (its CodeID is the commune id;
  // the place code is the postal code when the preference "kPrefsPaysUsePostalCode" is set,
  // else the official code). Never null; empty when the commune or its country is unknown.
  static std::shared_ptr<KLibLieu> GetLieuCommune(int communeId, KLibDatabaseFiler* connexion);
  // Display texts (in the capitalisation chosen for the level) of the departments / regions
  // of the chosen countries whose comparison name begins with the typed text.
  static void FindDepartements(KLibDatabaseFiler* connexion, std::vector<std::string>& names, const std::string& text);
  static void FindRegions(KLibDatabaseFiler* connexion, std::vector<std::string>& names, const std::string& text);
  // Display texts of the known countries whose localised name begins with the typed text
  // (reads no database; the chosen countries do not restrict it).
  static void FindPays(KLibDatabaseFiler* connexion, std::vector<std::string>& names, const std::string& text);

  // ---- Geolocation and import of communes ----
  // The place's town, department, region and country comparison forms (ucdLieuReference; a
  // town whose form is "?" gets an empty form).
  static void ComputeLieuUCD(KLibLieu& lieu);
  // Replaces the place's coordinates by those of its most precise named level (town, else
  // department, else region, else country) found in the gazetteer; 2000000.0 in both when
  // that level is not found or not unique. They read through reader when given
  // (database/KLibGazetteerReader.h), else each query on its own statement.
  static void GeolocalizeLieu(KLibLieu& lieu, KLibGazetteerReader* reader = nullptr);
  static void GeolocalizeCommune(KLibLieu& lieu, KLibGazetteerReader* reader = nullptr);
  static void GeolocalizeDepartement(KLibLieu& lieu, KLibGazetteerReader* reader = nullptr);
  static void GeolocalizeRegion(KLibLieu& lieu, KLibGazetteerReader* reader = nullptr);
  static void GeolocalizePays(KLibLieu& lieu, KLibGazetteerReader* reader = nullptr);
  // The family file's place of the commune of that id: the existing one with the same
  // comparison forms, else a new place saved from the commune (CodeID 0 when the save failed).
  static std::shared_ptr<KLibLieu> FindLieuInFile(int communeId, KLibDatabaseFiler* connexion);
};
