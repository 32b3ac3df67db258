#include "model/KLibReferencePlaces.h"

#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibGazetteerReader.h"
#include "database/KLibSharedData.h"
#include "model/KLibLieu.h"
#include "session/KLibComparisonForms.h"
#include "session/KLibSQLText.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

// ---------------------------------------------------------------------------------------------
// Communes and divisions

std::shared_ptr<KLibLieu> KLibReferencePlaces::GetLieuCommune(int communeId, KLibDatabaseFiler* connexion) {
  auto lieu = std::make_shared<KLibLieu>(connexion, 0);
  if (!KLibSharedData::sLieuxDatabase.IsOpen()) return lieu;
  const char* codeColumn = KLibSharedData::UsePostalCode(connexion) ? "c.CodePostal" : "c.CodeINSEE";
  try {
    SQLiteStatement statement(&KLibSharedData::sLieuxDatabase);
    statement.Sql(StringWithFormat(
        "SELECT (c.id) as id, (c.nom) as commune,(%s) AS codePostal ,(l.nom) as departement,(r.nom) as region, "
        "(p.nom) as pays,(c.latitude) as latitude,(c.longitude) as longitude FROM communes c LEFT JOIN pays p ON "
        "c.codePays = p.codePays LEFT JOIN lieuxAdmin2 l ON c.codeLieuxAdmin2=l.codeLieuxAdmin2 AND "
        "c.codePays=l.codePays AND c.codeLieuxAdmin1=l.codeLieuxAdmin1 LEFT JOIN lieuxAdmin1 r on "
        "c.codeLieuxAdmin1=r.codeLieuxAdmin1 AND c.codePays=r.codePays WHERE c.id=? AND p.id = 0",
        codeColumn));
    statement.BindInt(1, communeId);
    if (statement.FetchRow()) {
      lieu->SetCodeId(statement.GetColumnInt("id"));
      lieu->SetVille(UnEscapeSQL(statement.GetColumnString("commune")));
      lieu->SetCodeLieu(UnEscapeSQL(statement.GetColumnString("codePostal")));
      lieu->SetDepartement(UnEscapeSQL(statement.GetColumnString("departement")));
      lieu->SetRegion(UnEscapeSQL(statement.GetColumnString("region")));
      lieu->SetPays(UnEscapeSQL(statement.GetColumnString("pays")));
      lieu->SetLatitude(statement.GetColumnDouble("latitude"));
      lieu->SetLongitude(statement.GetColumnDouble("longitude"));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return lieu;
}

namespace {

// Departments (layout 7) or regions (layout 8) of the chosen countries whose comparison name
// begins with the typed text, as the place shows that level.
void ReferencePlacesFindDivisions(KLibDatabaseFiler* connexion, std::vector<std::string>& names, const std::string& text,
                             const char* table, int layout) {
  names.clear();
  KLibPrefsApp* prefs = KLibSharedData::GetPrefs(connexion);
  if (prefs == nullptr || prefs->GetPaysUtilises().empty()) return;
  const std::string countries = KLibSharedData::SqlPaysUtilises(connexion->GetSession(), "");
  const std::string form = StrToUCD(text, ucdLieuReference);
  if (form.empty() || !KLibSharedData::sLieuxDatabase.IsOpen()) return;
  const std::string range = StrSqlPrefixRange(EscapeSQL(form), "nomUCD");
  if (range.empty()) return;
  try {
    SQLiteStatement statement(&KLibSharedData::sLieuxDatabase);
    statement.Sql(StringWithFormat("SELECT DISTINCT nom FROM %s WHERE %s AND %s", table, range.c_str(),
                                   countries.c_str()));
    while (statement.FetchRow()) {
      KLibLieu lieu(connexion, 0);
      const std::string name = UnEscapeSQL(statement.GetColumnString("nom"));
      if (layout == 7) lieu.SetDepartement(name);
      else lieu.SetRegion(name);
      names.push_back(lieu.StrLieu(layout, 0));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

}  // namespace

void KLibReferencePlaces::FindDepartements(KLibDatabaseFiler* connexion, std::vector<std::string>& names,
                                      const std::string& text) {
  ReferencePlacesFindDivisions(connexion, names, text, "lieuxAdmin2", 7);
}

void KLibReferencePlaces::FindRegions(KLibDatabaseFiler* connexion, std::vector<std::string>& names,
                                 const std::string& text) {
  ReferencePlacesFindDivisions(connexion, names, text, "lieuxAdmin1", 8);
}

void KLibReferencePlaces::FindPays(KLibDatabaseFiler* connexion, std::vector<std::string>& names, const std::string& text) {
  names.clear();
  const std::string form = StrToUCD(text, ucdLieu);
  KLibPrefsApp* prefs = KLibSharedData::GetPrefs(connexion);
  if (form.empty() || prefs == nullptr) return;
  for (const auto& [code, name] : prefs->GetTousPays()) {
    if (!HasPrefix(StrToUCD(name, ucdLieu), form, false)) continue;
    KLibLieu lieu(connexion, 0);
    lieu.SetPays(name);
    names.push_back(lieu.StrLieu(9, 0));
  }
}

// ---------------------------------------------------------------------------------------------
// Geolocation and import of communes

namespace {

// Takes the coordinates of the first row of a query on the gazetteer with bound texts; with
// uniqueOnly, only when the row's count "nbre" is 1. Answers whether coordinates were taken.
bool ReferencePlacesTakeCoordinates(KLibLieu& lieu, const std::string& sql, const std::vector<std::string>& values,
                                    bool uniqueOnly, KLibGazetteerReader* reader) {
  bool taken = false;
  KLibGazetteerReader::FirstRow(reader, sql, values, [&](SQLiteStatement& statement) {
    if (uniqueOnly && statement.GetColumnInt("nbre") != 1) return;
    lieu.SetLatitude(statement.GetColumnDouble("latitude"));
    lieu.SetLongitude(statement.GetColumnDouble("longitude"));
    taken = true;
  });
  return taken;
}

// The condition on the country of the geolocation queries: the countries of that comparison
// name, or any country.
std::string ReferencePlacesCountryPiece(const std::string& countryForm, std::vector<std::string>& values) {
  if (countryForm.empty()) return "SELECT codePays FROM pays)";
  values.push_back(countryForm);
  return " SELECT codePays FROM pays where nomUCD = ?)";
}

}  // namespace

void KLibReferencePlaces::ComputeLieuUCD(KLibLieu& lieu) {
  const std::string ville = StrToUCD(lieu.GetVille(), ucdLieuReference);
  lieu.SetVilleUCD(ville == "?" ? std::string() : ville);
  lieu.SetDepartementUCD(StrToUCD(lieu.GetDepartement(), ucdLieuReference));
  lieu.SetRegionUCD(StrToUCD(lieu.GetRegion(), ucdLieuReference));
  lieu.SetPaysUCD(StrToUCD(lieu.GetPays(), ucdLieuReference));
}

void KLibReferencePlaces::GeolocalizeLieu(KLibLieu& lieu, KLibGazetteerReader* reader) {
  KLibLieu scratch(lieu.GetConnexion(), 0);
  scratch.SetVille(lieu.GetVille());
  scratch.SetDepartement(lieu.GetDepartement());
  scratch.SetRegion(lieu.GetRegion());
  scratch.SetPays(lieu.GetPays());
  if (!scratch.GetVille().empty()) {
    GeolocalizeCommune(scratch, reader);
  } else if (!scratch.GetDepartement().empty()) {
    GeolocalizeDepartement(scratch, reader);
  } else if (!scratch.GetRegion().empty()) {
    GeolocalizeRegion(scratch, reader);
  } else if (!scratch.GetPays().empty()) {
    GeolocalizePays(scratch, reader);
  }
  lieu.SetLatitude(scratch.GetLatitude());
  lieu.SetLongitude(scratch.GetLongitude());
}

void KLibReferencePlaces::GeolocalizeCommune(KLibLieu& lieu, KLibGazetteerReader* reader) {
  ComputeLieuUCD(lieu);
  if (lieu.GetVilleUCD().empty()) return;
  std::vector<std::string> values{lieu.GetVilleUCD()};
  std::string sql =
      "SELECT count(*) as nbre, latitude,longitude FROM communes WHERE nomUCD = ? AND codeLieuxAdmin1 in(";
  if (!lieu.GetRegionUCD().empty()) {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1 WHERE nomUCD = ?) AND codeLieuxAdmin2 in(";
    values.push_back(lieu.GetRegionUCD());
  } else {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1) AND codeLieuxAdmin2 in(";
  }
  if (!lieu.GetDepartementUCD().empty()) {
    sql += " SELECT codeLieuxAdmin2 FROM lieuxAdmin2 WHERE nomUCD = ?) AND codePays in (";
    values.push_back(lieu.GetDepartementUCD());
  } else {
    sql += "SELECT codeLieuxAdmin2 FROM lieuxAdmin2) AND codePays in (";
  }
  sql += ReferencePlacesCountryPiece(lieu.GetPaysUCD(), values);
  if (ReferencePlacesTakeCoordinates(lieu, sql, values, true, reader)) return;

  ReferencePlacesTakeCoordinates(lieu,
                                 "SELECT count(*) as nbre, latitude, longitude FROM communes WHERE nomUCD = ? AND "
                                 "codePays in (SELECT codePays FROM pays where nomUCD = ?)",
                                 {lieu.GetVilleUCD(), lieu.GetPaysUCD()}, true, reader);
}

void KLibReferencePlaces::GeolocalizeDepartement(KLibLieu& lieu, KLibGazetteerReader* reader) {
  ComputeLieuUCD(lieu);
  if (lieu.GetDepartementUCD().empty()) return;
  std::vector<std::string> values{lieu.GetDepartementUCD()};
  std::string sql = "SELECT latitude,longitude FROM lieuxAdmin2 WHERE nomUCD = ? AND codeLieuxAdmin1 in(";
  if (!lieu.GetRegionUCD().empty()) {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1 WHERE nomUCD = ?) AND codePays in(";
    values.push_back(lieu.GetRegionUCD());
  } else {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1) AND codePays in(";
  }
  sql += ReferencePlacesCountryPiece(lieu.GetPaysUCD(), values);
  ReferencePlacesTakeCoordinates(lieu, sql, values, false, reader);
}

void KLibReferencePlaces::GeolocalizeRegion(KLibLieu& lieu, KLibGazetteerReader* reader) {
  ComputeLieuUCD(lieu);
  if (lieu.GetRegionUCD().empty()) return;
  std::vector<std::string> values{lieu.GetRegionUCD()};
  std::string sql = "SELECT latitude,longitude FROM lieuxAdmin1 WHERE nomUCD = ? AND codePays in(";
  sql += ReferencePlacesCountryPiece(lieu.GetPaysUCD(), values);
  ReferencePlacesTakeCoordinates(lieu, sql, values, false, reader);
}

void KLibReferencePlaces::GeolocalizePays(KLibLieu& lieu, KLibGazetteerReader* reader) {
  ReferencePlacesTakeCoordinates(lieu, "SELECT latitude,longitude FROM pays WHERE nomUCD = ?",
                                 {StrToUCD(lieu.GetPays(), ucdLieuReference)}, false, reader);
}

std::shared_ptr<KLibLieu> KLibReferencePlaces::FindLieuInFile(int communeId, KLibDatabaseFiler* connexion) {
  std::shared_ptr<KLibLieu> commune = GetLieuCommune(communeId, connexion);
  if (connexion == nullptr) return commune;
  std::vector<int> ids;
  if (connexion->IsOpen()) {
    try {
      SQLiteStatement statement(connexion);
      statement.Sql(
          "SELECT * FROM Lieux WHERE VilleUCD = ? AND CodeLieuUCD = ? AND DepartementUCD = ? AND RegionUCD = ? AND "
          "PaysUCD = ?");
      statement.BindString(1, StrToUCD(commune->GetVille(), ucdLieu));
      statement.BindString(2, StrToUCD(commune->GetCodeLieu(), ucdCodeLieu));
      statement.BindString(3, StrToUCD(commune->GetDepartement(), ucdLieu));
      statement.BindString(4, StrToUCD(commune->GetRegion(), ucdLieu));
      statement.BindString(5, StrToUCD(commune->GetPays(), ucdLieu));
      while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
  if (!ids.empty()) return std::make_shared<KLibLieu>(connexion, ids.front());
  commune->SetCodeId(0);
  // A failure was shown by the error policy; the place comes back unsaved, with CodeID 0.
  static_cast<void>(commune->Save());
  return commune;
}
