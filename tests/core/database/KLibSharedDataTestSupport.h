#pragma once
// The reference databases of the tests: a small gazetteer and first-name database written with
// the shipped schemas and opened as the reference data, and the guard that puts the
// class-wide state back. Shared by the tests of the shared data and of the records made from it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "database/KLibSharedData.h"
#include "model/KLibLieu.h"
#include "model/KLibReferencePlaces.h"
#include "session/KLibComparisonForms.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSQLText.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

// Runs one statement with bound texts (an empty value stays an empty text).
inline void SharedDataTestRun(SQLiteDatabase& database, const std::string& sql,
                              std::initializer_list<std::string> values = {}) {
  SQLiteStatement statement(&database);
  statement.Sql(sql);
  int index = 0;
  for (const std::string& value : values) statement.BindString(++index, value);
  statement.ExecuteAndFinalize();
}

inline std::string SharedDataTestSchema(const char* name) {
  const std::string schema = KLibTestCallback().GetResourceText(name, "sql");
  EXPECT_FALSE(schema.empty()) << name;
  return schema;
}

// Restores the class-wide state of the reference data after each test: the databases closed,
// the exception lists forgotten, the particle and noise-word lists as they were.
class SharedDataTestStateGuard {
 public:
  SharedDataTestStateGuard()
      : mParticules(KLibSharedData::sParticules), mMotsPrenoms(KLibSharedData::sMotsPrenoms) {}
  ~SharedDataTestStateGuard() {
    KLibSharedData::CloseDatabases();
    KLibSharedData::sParticules = mParticules;
    KLibSharedData::sMotsPrenoms = mMotsPrenoms;
  }

 private:
  std::vector<std::string> mParticules;
  std::vector<std::string> mMotsPrenoms;
};

// A small gazetteer and first-name database written with the shipped schemas, opened as the
// reference databases. The gazetteer's comparison names are made as the generator makes
// them: with StrToUCD, once the fixture's exceptions are loaded.
class KLibSharedDataTest : public DatabaseFilerTestBase {
 protected:
  void SetUp() override {
    mLieuxPath = mDir.File("dataLieuxKelvora.sqlite");
    mDataPath = mDir.File("dataKelvora.sqlite");
    {
      SQLiteDatabase lieux(mLieuxPath);
      SQLiteStatement(&lieux).SqlStatement("PRAGMA synchronous = OFF");
      SQLiteStatement(&lieux).SqlStatement(SharedDataTestSchema("referenceSchemaLieux"));
      const char* exceptions[][2] = {{"Saint", "St"}, {"Sainte", "Ste"}, {"SAINT", "Sankt"}, {"sur", ""},
                                     {"la", ""},      {"les", ""},       {"De", ""}};
      for (const auto& row : exceptions)
        SharedDataTestRun(lieux, "INSERT INTO exceptions (source, destination) VALUES (?, ?)", {row[0], row[1]});
      SQLiteDatabase data(mDataPath);
      SQLiteStatement(&data).SqlStatement("PRAGMA synchronous = OFF");
      SQLiteStatement(&data).SqlStatement(SharedDataTestSchema("referenceSchemaData"));
    }
    ASSERT_TRUE(KLibSharedData::OpenDatabases(mDataPath, mLieuxPath));
    KLibSharedData::LoadExceptions();
    WriteGazetteer();
    WriteFirstNamesAndProfessions();

    KLibPrefsApp* prefs = mTestSession.GetPrefs();
    prefs->ChangePaysUtilises({"FR", "BE"});
    prefs->SetPreferenceBool(false, kPrefsPaysUsePostalCode);
    prefs->SetPreference("1", kPrefsCasseDepartement);  // upper case
    prefs->SetPreference("0", kPrefsCasseRegion);       // as written
    prefs->SetPreference("1", kPrefsCassePays);
    mConnection = std::make_unique<KLibDatabaseFiler>(Session());
  }

  static std::string Form(const std::string& name) { return StrToUCD(name, ucdLieuReference); }

  void WriteGazetteer() {
    SQLiteDatabase lieux(mLieuxPath);
    SharedDataTestRun(lieux, "PRAGMA synchronous = OFF");
    SharedDataTestRun(lieux, "BEGIN");
    auto pays = [&](const char* code, const char* id, const char* nom, const char* lat, const char* lon) {
      SharedDataTestRun(lieux, "INSERT INTO pays VALUES (?, ?, ?, ?, ?, ?)", {code, id, nom, Form(nom), lat, lon});
    };
    pays("FR", "0", "France", "46.6", "2.2");
    pays("FR", "1", "Frankreich", "46.6", "2.2");
    pays("BE", "0", "Belgique", "50.8", "4.35");
    pays("DE", "1", "Allemagne", "52.5", "13.4");  // no row of id 0
    auto region = [&](const char* country, const char* code, const char* nom, const char* lat, const char* lon) {
      SharedDataTestRun(lieux, "INSERT INTO lieuxAdmin1 VALUES (?, ?, ?, ?, ?, ?)",
                        {country, code, nom, Form(nom), lat, lon});
    };
    region("FR", "84", "Auvergne-Rhône-Alpes", "45.76", "4.84");
    region("FR", "53", "Bretagne", "48.11", "-1.68");
    region("FR", "44", "Grand Est", "48.58", "7.75");
    region("FR", "11", "Île-de-France", "48.85", "2.35");
    region("FR", "A1", "Région de code", "1.0", "1.0");
    region("DE", "08", "Bade-Wurtemberg", "48.78", "9.18");
    auto department = [&](const char* country, const char* region, const char* code, const char* nom,
                          const char* lat, const char* lon) {
      SharedDataTestRun(lieux, "INSERT INTO lieuxAdmin2 VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {country, region, code, nom, Form(nom), lat, lon});
    };
    department("FR", "84", "69", "Rhône", "45.76", "4.84");
    department("FR", "84", "01", "Ain", "46.2", "5.22");
    department("FR", "53", "35", "Ille-et-Vilaine", "48.11", "-1.68");
    department("FR", "44", "10", "Aube", "48.3", "4.08");
    department("FR", "11", "75", "Paris", "48.85", "2.35");
    department("DE", "08", "DE1", "Rhein-Neckar", "49.4", "8.7");
    auto commune = [&](const char* id, const char* nom, const char* postal, const char* insee, const char* country,
                       const char* admin1, const char* admin2, const char* lat, const char* lon) {
      SharedDataTestRun(lieux, "INSERT INTO communes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                        {id, nom, Form(UnEscapeSQL(nom)), postal, insee, country, admin1, admin2, lat, lon});
    };
    commune("1", "Lyon", "69001", "69123", "FR", "84", "69", "45.75", "4.85");
    commune("2", "Lyons-la-Forêt", "27480", "27377", "FR", "28", "27", "49.4", "1.47");
    commune("3", "Saint-Malo", "35400", "35288", "FR", "53", "35", "48.65", "-2.01");
    commune("4", "Bar-sur-Aube", "10200", "10033", "FR", "44", "10", "48.23", "4.7");
    commune("5", "Paris", "75001", "75056", "FR", "11", "75", "48.85", "2.35");
    commune("6", "Saint-Martin", "01000", "01001", "FR", "84", "01", "46.1", "5.1");
    commune("7", "Saint-Martin", "01010", "01002", "FR", "84", "01", "46.3", "5.3");
    commune("8", "L''Isle-d''Abeau", "38080", "38193", "FR", "84", "38", "45.62", "5.23");
    commune("9", "Namur", "", "", "BE", "WAL", "", "50.47", "4.87");
    commune("10", "Heidelberg", "", "", "DE", "08", "DE1", "49.41", "8.69");
    commune("11", "Hameau", "", "99001", "FR", "84", "69", "45.0", "4.0");
    commune("12", "Saint-Martin", "69300", "69999", "FR", "84", "69", "45.8", "4.9");
    SharedDataTestRun(lieux, "COMMIT");
  }

  void WriteFirstNamesAndProfessions() {
    SQLiteDatabase data(mDataPath);
    SharedDataTestRun(data, "PRAGMA synchronous = OFF");
    SharedDataTestRun(data, "BEGIN");
    auto prenom = [&](const char* ind, const char* text, const char* sexe) {
      SharedDataTestRun(data, "INSERT INTO Prenoms VALUES (?, ?, ?, ?)", {ind, text, sexe, StrToUCD(UnEscapeSQL(text), ucdPrenoms)});
    };
    prenom("1", "Marie", "F");
    prenom("2", "Jean", "M");
    prenom("3", "Jean-Pierre", "M");
    prenom("4", "Jeanne", "F");
    prenom("5", "Camille", "");
    prenom("6", "Dominique", "X");
    prenom("7", "Anne d''Arc", "F");
    auto profession = [&](const char* ind, const char* text, const char* locale) {
      SharedDataTestRun(data, "INSERT INTO Professions VALUES (?, ?, ?, ?)",
                        {ind, text, StrToUCD(UnEscapeSQL(text), ucdStandard), locale});
    };
    profession("1", "Laboureur", "fr");
    profession("2", "Tisserand", "fr");
    profession("3", "Maître d''école", "fr");
    profession("4", "Farmer", "en");
    profession("5", "Farm labourer", "en");
    profession("6", "Weaver", "en");
    profession("7", "Tailor", "en");
    profession("8", "Tiler", "en");
    SharedDataTestRun(data, "COMMIT");
  }

  // Names of the places of the ids, through GetLieuCommune.
  std::vector<std::string> CommuneNames(const std::vector<int>& ids) {
    std::vector<std::string> names;
    for (int id : ids) names.push_back(KLibReferencePlaces::GetLieuCommune(id, mConnection.get())->GetVille());
    return names;
  }

  std::vector<int> FindCommunes(const std::string& text) {
    std::vector<int> ids{-1};  // the search empties the vector first
    KLibSharedData::FindCommunes(mConnection.get(), ids, text);
    return ids;
  }

  // A place of the given parts geolocated from the fixture; (2000000, 2000000) when unknown.
  std::pair<double, double> Geolocalize(const std::string& ville, const std::string& departement,
                                        const std::string& region, const std::string& pays) {
    KLibLieu lieu(mConnection.get(), 0);
    lieu.SetVille(ville);
    lieu.SetDepartement(departement);
    lieu.SetRegion(region);
    lieu.SetPays(pays);
    lieu.SetLatitude(1.5);
    lieu.SetLongitude(1.5);
    KLibReferencePlaces::GeolocalizeLieu(lieu);
    return {lieu.GetLatitude(), lieu.GetLongitude()};
  }

  SharedDataTestStateGuard mStateGuard;
  std::string mLieuxPath;
  std::string mDataPath;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

constexpr double kSharedDataTestNone = 2000000.0;
