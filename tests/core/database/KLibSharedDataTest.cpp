#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "database/KLibComparisonForms.h"
#include "session/KLibSQLText.h"
#include "database/KLibSharedData.h"
#include "model/KLibLieu.h"
#include "model/KLibPrenom.h"
#include "model/KLibProfession.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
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
    for (int id : ids) names.push_back(KLibSharedData::GetLieuCommune(id, mConnection.get())->GetVille());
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
    KLibSharedData::GeolocalizeLieu(lieu);
    return {lieu.GetLatitude(), lieu.GetLongitude()};
  }

  SharedDataTestStateGuard mStateGuard;
  std::string mLieuxPath;
  std::string mDataPath;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

constexpr double kSharedDataTestNone = 2000000.0;

// ---- Opening and word lists ----

TEST_F(KLibSharedDataTest, MissingOrUnreadableFilesLeaveOnlyTheirOwnFeaturesEmpty) {
  SQLiteTestLogCapture log(mDir, "KLibSharedData");
  const std::string missing = mDir.File("nowhere/dataKelvora.sqlite");
  // The first names are missing: the gazetteer still opens and answers.
  EXPECT_FALSE(KLibSharedData::OpenDatabases(missing, mLieuxPath));
  EXPECT_NE(log.Text().find("Reference database missing: " + missing), std::string::npos);
  EXPECT_FALSE(KLibSharedData::sDataDatabase.IsOpen());
  EXPECT_EQ(KLibSharedData::FindPrenom("Marie", mConnection.get()), nullptr);
  EXPECT_EQ(KLibSharedData::GetPrenomById(1, mConnection.get())->GetPrenom(), "");
  EXPECT_TRUE(KLibSharedData::GetProfessions(Session()).empty());
  EXPECT_EQ(KLibSharedData::GetCodePays("France"), "FR");

  // A file that is no database counts as unreadable; a missing gazetteer leaves the place
  // forms without exceptions.
  const std::string notADatabase = mDir.File("notADatabase.sqlite");
  std::ofstream(notADatabase) << "plain text, not SQLite";
  EXPECT_FALSE(KLibSharedData::OpenDatabases(notADatabase, mDir.File("missingLieux.sqlite")));
  EXPECT_FALSE(KLibSharedData::sDataDatabase.IsOpen());
  EXPECT_FALSE(KLibSharedData::sLieuxDatabase.IsOpen());
  EXPECT_EQ(StrToUCD("Saint-Malo", ucdLieuReference), "SAINT MALO");
  EXPECT_EQ(KLibSharedData::GetLieuCommune(1, mConnection.get())->GetCodeId(), 0);
  EXPECT_TRUE(FindCommunes("Lyon").empty());
  EXPECT_EQ(KLibSharedData::CountCommunes("Lyon"), 0);

  // Opening the good files again loads the exceptions again.
  EXPECT_TRUE(KLibSharedData::OpenDatabases(mDataPath, mLieuxPath));
  EXPECT_EQ(StrToUCD("Saint-Malo", ucdLieuReference), "ST MALO");
}

TEST_F(KLibSharedDataTest, ExceptionsLoadOnceFirstDestinationWinningAndEmptyDestinationsIgnored) {
  EXPECT_EQ(KLibSharedData::sExceptions.at("SAINT"), "ST");  // not "SANKT": the first row wins
  EXPECT_EQ(KLibSharedData::sExceptions.at("SAINTE"), "STE");
  EXPECT_EQ(KLibSharedData::sExceptions.count("SUR"), 0u);
  EXPECT_EQ(KLibSharedData::sMotsIgnores, (std::vector<std::string>{"SUR", "LA", "LES", "DE"}));

  // Loaded once: rows added later are not read again, until the databases are reopened.
  {
    SQLiteDatabase lieux(mLieuxPath);
    SharedDataTestRun(lieux, "INSERT INTO exceptions (source, destination) VALUES ('Mont', 'Mt'), ('Du', '')");
  }
  KLibSharedData::LoadExceptions();
  EXPECT_EQ(KLibSharedData::sExceptions.count("MONT"), 0u);
  ASSERT_TRUE(KLibSharedData::OpenDatabases(mDataPath, mLieuxPath));
  KLibSharedData::LoadExceptions();
  EXPECT_EQ(KLibSharedData::sExceptions.at("MONT"), "MT");
  EXPECT_EQ(KLibSharedData::sMotsIgnores.back(), "DU");
}

TEST_F(KLibSharedDataTest, ExceptionsWithoutIgnoredWordsAreReadOnceAndAMissingTableIsNoFailure) {
  // A gazetteer whose table holds no ignored word: the lists count as loaded all the same.
  const std::string onlyMappings = mDir.File("onlyMappings.sqlite");
  {
    SQLiteDatabase lieux(onlyMappings);
    SQLiteStatement(&lieux).SqlStatement(SharedDataTestSchema("referenceSchemaLieux"));
    SharedDataTestRun(lieux, "INSERT INTO exceptions (source, destination) VALUES ('Saint', 'St')");
  }
  ASSERT_TRUE(KLibSharedData::OpenDatabases(mDataPath, onlyMappings));
  EXPECT_EQ(StrToUCD("Saint-Malo", ucdLieuReference), "ST MALO");
  {
    SQLiteDatabase lieux(onlyMappings);
    SharedDataTestRun(lieux, "INSERT INTO exceptions (source, destination) VALUES ('Malo', '')");
  }
  EXPECT_TRUE(KLibSharedData::sMotsIgnores.empty());
  EXPECT_EQ(StrToUCD("Saint-Malo", ucdLieuReference), "ST MALO");

  // Without the table: logged, and the forms go on without exceptions.
  const std::string noTable = mDir.File("noTable.sqlite");
  {
    SQLiteDatabase lieux(noTable);
    SharedDataTestRun(lieux, "CREATE TABLE communes (id INTEGER)");
  }
  ASSERT_TRUE(KLibSharedData::OpenDatabases(mDataPath, noTable));
  SQLiteTestLogCapture log(mDir, "KompexSQLiteException");
  EXPECT_EQ(StrToUCD("Saint-Malo", ucdLieuReference), "SAINT MALO");
  EXPECT_EQ(StrToUCD("Bar-sur-Aube", ucdLieuReference), "BAR SUR AUBE");
  const std::string text = log.Text();
  EXPECT_NE(text.find("no such table: exceptions"), std::string::npos);
  // One failed read, not one per form.
  EXPECT_EQ(text.find("no such table: exceptions"), text.rfind("no such table: exceptions"));
}

TEST_F(KLibSharedDataTest, ConstructorAppendsParticlesAndFirstNameNoiseWords) {
  KLibSharedData::sParticules.clear();
  KLibSharedData::sMotsPrenoms.clear();
  KLibSharedData first;
  ASSERT_EQ(KLibSharedData::sParticules.size(), 33u);
  EXPECT_EQ(KLibSharedData::sParticules.front(), "AF");
  EXPECT_EQ(KLibSharedData::sParticules.back(), "ZUR");
  ASSERT_EQ(KLibSharedData::sMotsPrenoms.size(), 62u);
  EXPECT_EQ(KLibSharedData::sMotsPrenoms[0], "II");
  EXPECT_EQ(KLibSharedData::sMotsPrenoms[22], "ST");
  EXPECT_EQ(KLibSharedData::sMotsPrenoms[27], "AB");
  EXPECT_EQ(KLibSharedData::sMotsPrenoms.back(), "DAUGHTER");
  KLibSharedData second;
  EXPECT_EQ(KLibSharedData::sParticules.size(), 66u);
  EXPECT_EQ(KLibSharedData::sMotsPrenoms.size(), 124u);
}

// ---- Communes ----

TEST_F(KLibSharedDataTest, GetLieuCommuneFillsAnUnsavedPlace) {
  std::shared_ptr<KLibLieu> lyon = KLibSharedData::GetLieuCommune(1, mConnection.get());
  ASSERT_NE(lyon, nullptr);
  EXPECT_EQ(lyon->GetCodeId(), 1);
  EXPECT_EQ(lyon->GetVille(), "Lyon");
  EXPECT_EQ(lyon->GetCodeLieu(), "69123");  // the official code by default
  EXPECT_EQ(lyon->GetDepartement(), "Rhône");
  EXPECT_EQ(lyon->GetRegion(), "Auvergne-Rhône-Alpes");
  EXPECT_EQ(lyon->GetPays(), "France");  // the name of id 0
  EXPECT_DOUBLE_EQ(lyon->GetLatitude(), 45.75);
  EXPECT_DOUBLE_EQ(lyon->GetLongitude(), 4.85);

  mTestSession.GetPrefs()->SetPreferenceBool(true, kPrefsPaysUsePostalCode);
  EXPECT_EQ(KLibSharedData::GetLieuCommune(1, mConnection.get())->GetCodeLieu(), "69001");

  // Doubled apostrophes come back single; a division that is not in the gazetteer is empty.
  std::shared_ptr<KLibLieu> isle = KLibSharedData::GetLieuCommune(8, mConnection.get());
  EXPECT_EQ(isle->GetVille(), "L'Isle-d'Abeau");
  EXPECT_EQ(isle->GetDepartement(), "");
  EXPECT_EQ(isle->GetRegion(), "Auvergne-Rhône-Alpes");
}

TEST_F(KLibSharedDataTest, GetLieuCommuneOfAnUnknownCommuneOrCountryIsEmpty) {
  for (int id : {0, 999, 10 /* Heidelberg: its country has no row of id 0 */}) {
    std::shared_ptr<KLibLieu> lieu = KLibSharedData::GetLieuCommune(id, mConnection.get());
    ASSERT_NE(lieu, nullptr) << id;
    EXPECT_EQ(lieu->GetCodeId(), 0) << id;
    EXPECT_EQ(lieu->GetVille(), "") << id;
    EXPECT_EQ(lieu->GetLatitude(), kSharedDataTestNone) << id;
  }
}

TEST_F(KLibSharedDataTest, SqlPaysUtilisesListsTheChosenCountries) {
  // In the order of the preferences (by code).
  EXPECT_EQ(KLibSharedData::SqlPaysUtilises(Session(), "com"), "com.codePays in ('BE', 'FR') ORDER BY com.nomUCD");
  EXPECT_EQ(KLibSharedData::SqlPaysUtilises(Session(), ""), "codePays in ('BE', 'FR') ORDER BY nomUCD");
  mTestSession.GetPrefs()->ChangePaysUtilises({"FR"});
  EXPECT_EQ(KLibSharedData::SqlPaysUtilises(Session(), "c"), "c.codePays in ('FR') ORDER BY c.nomUCD");
}

TEST_F(KLibSharedDataTest, FindCommunesByNamePrefix) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Lyo", {"Lyon", "Lyons-la-Forêt"}},
      {"lyons la f", {"Lyons-la-Forêt"}},  // ignored words dropped from the typed text as from the names
      {"Saint-Ma", {"Saint-Malo", "Saint-Martin", "Saint-Martin", "Saint-Martin"}},
      {"St Malo", {"Saint-Malo"}},
      {"bar sur", {"Bar-sur-Aube"}},
      {"l'isle d", {"L'Isle-d'Abeau"}},
      {"Nam", {"Namur"}},
      {"Heid", {}},  // Germany is not chosen
      {"L", {}},     // fewer than 2 bytes
      {"sur la", {}},  // only ignored words
      {"%on", {}},   // "%" and "_" typed are no wildcards
      {"Ly_n", {}},
      {"Xyz", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommuneNames(FindCommunes(c.text)), c.expected) << c.text;

  // Same names come by department name: the two of Ain before the one of Rhône.
  const std::vector<int> martins = FindCommunes("saint mart");
  ASSERT_EQ(martins.size(), 3u);
  EXPECT_EQ(martins.back(), 12);
}

TEST_F(KLibSharedDataTest, FindCommunesByCodeFollowsThePostalCodePreference) {
  EXPECT_EQ(CommuneNames(FindCommunes("691")), (std::vector<std::string>{"Lyon"}));  // INSEE 69123
  EXPECT_TRUE(FindCommunes("690").empty());
  mTestSession.GetPrefs()->SetPreferenceBool(true, kPrefsPaysUsePostalCode);
  EXPECT_EQ(CommuneNames(FindCommunes("690")), (std::vector<std::string>{"Lyon"}));  // postal 69001
  EXPECT_TRUE(FindCommunes("691").empty());
}

TEST_F(KLibSharedDataTest, SearchesNeedChosenCountriesExceptTheCountrySearch) {
  mTestSession.GetPrefs()->ChangePaysUtilises({});
  std::vector<std::string> names{"x"};
  EXPECT_TRUE(FindCommunes("Lyon").empty());
  KLibSharedData::FindDepartements(mConnection.get(), names, "Rh");
  EXPECT_TRUE(names.empty());
  KLibSharedData::FindRegions(mConnection.get(), names, "Bre");
  EXPECT_TRUE(names.empty());
  KLibSharedData::FindPays(mConnection.get(), names, "Fra");
  EXPECT_EQ(names, (std::vector<std::string>{"FRANCE"}));
}

TEST_F(KLibSharedDataTest, FindDivisionsAndCountriesInTheChosenCapitalisation) {
  std::vector<std::string> names;
  KLibSharedData::FindDepartements(mConnection.get(), names, "rh");
  EXPECT_EQ(names, (std::vector<std::string>{"RHÔNE"}));  // Rhein-Neckar is in Germany
  KLibSharedData::FindDepartements(mConnection.get(), names, "Au");
  EXPECT_EQ(names, (std::vector<std::string>{"AUBE"}));
  KLibSharedData::FindRegions(mConnection.get(), names, "île-de");
  EXPECT_EQ(names, (std::vector<std::string>{"Île-de-France"}));
  KLibSharedData::FindRegions(mConnection.get(), names, "");
  EXPECT_TRUE(names.empty());
  // The known countries in the session's language (English here).
  KLibSharedData::FindPays(mConnection.get(), names, "be");
  EXPECT_EQ(names, (std::vector<std::string>{"BELGIUM"}));
  KLibSharedData::FindPays(mConnection.get(), names, "Zz");
  EXPECT_TRUE(names.empty());
}

TEST_F(KLibSharedDataTest, CodeLookups) {
  EXPECT_EQ(KLibSharedData::GetCodePays("France"), "FR");
  EXPECT_EQ(KLibSharedData::GetCodePays("frankreich"), "FR");  // any name of the country
  EXPECT_EQ(KLibSharedData::GetCodePays("Fr"), "");             // two bytes or fewer: no query
  EXPECT_EQ(KLibSharedData::GetCodePays("Atlantide"), "");

  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin1("Bretagne", ""), "53");
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin1("Bretagne", "FR"), "53");
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin1("Bretagne", "BE"), "");
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin1("a1", "FR"), "A1");  // a two-byte name is a code
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin1("", "FR"), "");

  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin2("Rhône", "84", "FR"), "69");
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin2("Rhône", "", ""), "69");
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin2("Rhône", "53", ""), "");
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin2("Rhône", "", "DE"), "");

  EXPECT_EQ(KLibSharedData::GetCodePostal("Lyon", "FR"), "69001");
  EXPECT_EQ(KLibSharedData::GetCodePostal("Lyon", "BE"), "");
  EXPECT_EQ(KLibSharedData::GetCodePostal("Namur", ""), "vide");
  EXPECT_EQ(KLibSharedData::GetCodePostal("Atlantis", ""), "");

  EXPECT_EQ(KLibSharedData::CountCommunes("Saint-Martin"), 3);
  EXPECT_EQ(KLibSharedData::CountCommunes("St Martin"), 3);
  EXPECT_EQ(KLibSharedData::CountCommunes("Lyon"), 1);
  EXPECT_EQ(KLibSharedData::CountCommunes("Atlantis"), 0);
  EXPECT_EQ(KLibSharedData::CountCommunes(""), 0);
}

TEST_F(KLibSharedDataTest, LookupsTreatQuotesInNamesAsText) {
  EXPECT_EQ(KLibSharedData::GetCodePays("France' OR '1'='1"), "");
  EXPECT_EQ(KLibSharedData::CountCommunes("x' OR nomUCD LIKE '%"), 0);
  EXPECT_EQ(KLibSharedData::GetCodePostal("L'Isle-d'Abeau", "FR"), "38080");
}

// ---- Geolocation ----

TEST_F(KLibSharedDataTest, GeolocalizeTakesTheMostPreciseNamedLevel) {
  using Point = std::pair<double, double>;
  const Point none{kSharedDataTestNone, kSharedDataTestNone};
  EXPECT_EQ(Geolocalize("Lyon", "", "", ""), Point(45.75, 4.85));
  EXPECT_EQ(Geolocalize("lyon", "Rhône", "Auvergne-Rhône-Alpes", "France"), Point(45.75, 4.85));
  EXPECT_EQ(Geolocalize("St-Malo", "", "", ""), Point(48.65, -2.01));
  // The first query requires the divisions to be known; the second finds by country.
  EXPECT_EQ(Geolocalize("Namur", "", "", "Belgique"), Point(50.47, 4.87));
  EXPECT_EQ(Geolocalize("Namur", "", "", ""), none);
  // Two communes of that name in the same department: no coordinates.
  EXPECT_EQ(Geolocalize("Saint-Martin", "Ain", "", "France"), none);
  // A town of "?" chooses the commune step, which finds nothing.
  EXPECT_EQ(Geolocalize("?", "Rhône", "", "France"), none);
  EXPECT_EQ(Geolocalize("Atlantis", "Rhône", "", ""), none);
  EXPECT_EQ(Geolocalize("Lyon", "Aube", "", ""), none);

  EXPECT_EQ(Geolocalize("", "Rhône", "", ""), Point(45.76, 4.84));
  EXPECT_EQ(Geolocalize("", "Rhône", "Bretagne", ""), none);
  EXPECT_EQ(Geolocalize("", "Rhône", "", "Belgique"), none);
  EXPECT_EQ(Geolocalize("", "", "Bretagne", ""), Point(48.11, -1.68));
  EXPECT_EQ(Geolocalize("", "", "Bretagne", "Belgique"), none);
  EXPECT_EQ(Geolocalize("", "", "", "Frankreich"), Point(46.6, 2.2));
  // Nothing named: no step runs, and the place loses its coordinates all the same.
  EXPECT_EQ(Geolocalize("", "", "", ""), none);
}

TEST_F(KLibSharedDataTest, ComputeLieuUCDUsesTheReferenceForms) {
  KLibLieu lieu(mConnection.get(), 0);
  lieu.SetVille("?");
  lieu.SetDepartement("Ille-et-Vilaine");
  lieu.SetRegion("Saint-Pierre-et-Miquelon");
  lieu.SetPays("France");
  KLibSharedData::ComputeLieuUCD(lieu);
  EXPECT_EQ(lieu.GetVilleUCD(), "");
  EXPECT_EQ(lieu.GetDepartementUCD(), "ILLE ET VILAINE");
  EXPECT_EQ(lieu.GetRegionUCD(), "ST PIERRE ET MIQUELON");
  EXPECT_EQ(lieu.GetPaysUCD(), "FRANCE");
}

TEST_F(KLibSharedDataTest, FindLieuInFileImportsACommuneOnce) {
  const std::string path = mDir.File("Famille.kfm/Famille.kelvora");
  std::filesystem::create_directories(mDir.File("Famille.kfm"));
  KLibDatabaseFiler family(Session());
  ASSERT_TRUE(family.CreateDBWithPath(path, path));

  std::shared_ptr<KLibLieu> first = KLibSharedData::FindLieuInFile(1, &family);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->GetCodeId(), 0);
  EXPECT_EQ(first->GetVille(), "Lyon");
  std::shared_ptr<KLibLieu> second = KLibSharedData::FindLieuInFile(1, &family);
  EXPECT_EQ(second->GetCodeId(), first->GetCodeId());
  EXPECT_EQ(second->GetDepartement(), "Rhône");
  EXPECT_EQ(QueryInt(family, "SELECT count(*) FROM Lieux WHERE VilleUCD = 'LYON'"), 1);

  KLibLieu stored(&family, first->GetCodeId());
  EXPECT_DOUBLE_EQ(stored.GetLatitude(), 45.75);
  EXPECT_EQ(stored.GetCodeLieu(), "69123");
  EXPECT_NE(KLibSharedData::FindLieuInFile(3, &family)->GetCodeId(), first->GetCodeId());
  family.CloseDatabase();
}

// ---- First names ----

TEST_F(KLibSharedDataTest, FirstNamesByIndexAndByText) {
  struct Case {
    int index;
    std::string prenom;
    EKLibSexe sexe;
  };
  const Case cases[] = {
      {1, "Marie", eSexeFeminin},      {2, "Jean", eSexeMasculin},       {5, "Camille", eSexeIndetermine},
      {6, "Dominique", eSexeIndetermine}, {7, "Anne d'Arc", eSexeFeminin}, {99, "", eSexeIndetermine},
  };
  for (const Case& c : cases) {
    std::shared_ptr<KLibPrenom> prenom = KLibSharedData::GetPrenomById(c.index, mConnection.get());
    ASSERT_NE(prenom, nullptr) << c.index;
    EXPECT_EQ(prenom->GetPrenom(), c.prenom) << c.index;
    EXPECT_EQ(prenom->GetSexeDefaut(), c.sexe) << c.index;
    EXPECT_EQ(prenom->GetCodeId(), 0) << c.index;
  }
  std::shared_ptr<KLibPrenom> marie = KLibSharedData::FindPrenom("marie", mConnection.get());
  ASSERT_NE(marie, nullptr);
  EXPECT_EQ(marie->GetPrenom(), "Marie");
  EXPECT_EQ(marie->GetSexeDefaut(), eSexeFeminin);
  EXPECT_EQ(KLibSharedData::FindPrenom("JEAN-PIERRE", mConnection.get())->GetSexeDefaut(), eSexeMasculin);
  EXPECT_EQ(KLibSharedData::FindPrenom("Jean Pierre", mConnection.get()), nullptr);
  EXPECT_EQ(KLibSharedData::FindPrenom("Zébulon", mConnection.get()), nullptr);
  EXPECT_EQ(KLibSharedData::FindPrenom("", mConnection.get()), nullptr);
}

TEST_F(KLibSharedDataTest, FindPrenomsByPrefix) {
  std::vector<int> indexes{42};
  std::vector<std::string> prenoms{"x"};
  KLibSharedData::FindPrenoms(indexes, prenoms, "jea", false, 0);
  EXPECT_EQ(indexes, (std::vector<int>{2, 3, 4}));  // by search form: JEAN, JEAN-PIERRE, JEANNE
  EXPECT_EQ(prenoms, (std::vector<std::string>{"Jean", "Jean-Pierre", "Jeanne"}));
  KLibSharedData::FindPrenoms(indexes, prenoms, "Jéa", true, 2);
  EXPECT_EQ(indexes, (std::vector<int>{2, 3}));
  EXPECT_TRUE(prenoms.empty());
  KLibSharedData::FindPrenoms(indexes, prenoms, "anne d'", false, 0);
  EXPECT_EQ(prenoms, (std::vector<std::string>{"Anne d''Arc"}));  // as stored
  KLibSharedData::FindPrenoms(indexes, prenoms, "", false, 0);
  EXPECT_TRUE(indexes.empty());
}

TEST_F(KLibSharedDataTest, ImportPrenomFindsOrCreatesTheFamilyFirstName) {
  const std::string path = mDir.File("Prenoms.kfm/Prenoms.kelvora");
  std::filesystem::create_directories(mDir.File("Prenoms.kfm"));
  KLibDatabaseFiler family(Session());
  ASSERT_TRUE(family.CreateDBWithPath(path, path));
  const int codeId = KLibSharedData::ImportPrenom(1, &family);
  EXPECT_GT(codeId, 0);
  EXPECT_EQ(KLibSharedData::ImportPrenom(1, &family), codeId);
  KLibPrenom stored(&family, codeId);
  EXPECT_EQ(stored.GetPrenom(), "Marie");
  EXPECT_EQ(stored.GetSexeDefaut(), eSexeFeminin);
  family.CloseDatabase();
}

// ---- Professions ----

TEST_F(KLibSharedDataTest, ProfessionsOfTheApplicationLanguage) {
  const auto& professions = KLibSharedData::GetProfessions(Session());  // English session
  std::vector<std::string> keys;
  for (const auto& entry : professions) keys.push_back(entry.first);
  // Longer search forms first, equal lengths in descending byte order.
  EXPECT_EQ(keys, (std::vector<std::string>{"FARM LABOURER", "WEAVER", "TAILOR", "FARMER", "TILER"}));
  EXPECT_EQ(professions.at("WEAVER"), "Weaver");

  // Kept for the process, whatever language asks later; the searches follow their session.
  KLibTestSession french("fr");
  EXPECT_EQ(&KLibSharedData::GetProfessions(french.GetSession()), &professions);
  EXPECT_EQ(KLibSharedData::GetProfessions(french.GetSession()).count("LABOUREUR"), 0u);

  std::vector<std::pair<int, std::string>> found{{0, "x"}};
  KLibSharedData::FindProfessions(french.GetSession(), found, "maître d'", 0);
  EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{3, "Maître d''école"}}));
  KLibSharedData::FindProfessions(Session(), found, "t", 0);
  EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{7, "Tailor"}, {8, "Tiler"}}));
  KLibSharedData::FindProfessions(Session(), found, "t", 1);
  EXPECT_EQ(found.size(), 1u);
  KLibSharedData::FindProfessions(Session(), found, "labou", 0);
  EXPECT_TRUE(found.empty());  // a French profession, English session
  KLibSharedData::FindProfessions(Session(), found, "", 0);
  EXPECT_TRUE(found.empty());

  std::shared_ptr<KLibProfession> maitre = KLibSharedData::GetProfessionById(french.GetSession(), 3, mConnection.get());
  EXPECT_EQ(maitre->GetProfession(), "Maître d'école");
  EXPECT_EQ(maitre->GetProfessionUCD(), "MAITRE D'ECOLE");
  EXPECT_EQ(KLibSharedData::GetProfessionById(Session(), 3, mConnection.get())->GetProfession(), "");
}

TEST_F(KLibSharedDataTest, ProfessionsOfALanguageWithoutRowsAreQueriedAgain) {
  KLibTestSession german("de");
  EXPECT_TRUE(KLibSharedData::GetProfessions(german.GetSession()).empty());
  EXPECT_EQ(KLibSharedData::GetProfessions(Session()).size(), 5u);
}

// ---- The generated databases ----

// Facts of the real reference data, when this build has written it.
TEST(KLibSharedDataGeneratedTest, RealReferenceDataAnswersKnownFacts) {
  const std::string folder = KLibTestCallback().GetReferenceDataDirectory();
  const std::string lieux = folder + "/dataLieuxKelvora.sqlite";
  const std::string data = folder + "/dataKelvora.sqlite";
  if (folder.empty() || !std::filesystem::exists(lieux) || !std::filesystem::exists(data)) {
    GTEST_SKIP() << "the reference databases are not generated in this build";
  }
  SharedDataTestStateGuard guard;
  KLibTestSession session("fr");
  session.GetPrefs()->ChangePaysUtilises({"FR"});
  session.GetPrefs()->SetPreferenceBool(false, kPrefsPaysUsePostalCode);
  ASSERT_TRUE(KLibSharedData::OpenDatabases(data, lieux));
  KLibDatabaseFiler connection(session.GetSession());

  std::vector<int> ids;
  KLibSharedData::FindCommunes(&connection, ids, "75056");
  ASSERT_EQ(ids.size(), 1u);
  std::shared_ptr<KLibLieu> paris = KLibSharedData::GetLieuCommune(ids.front(), &connection);
  EXPECT_EQ(paris->GetVille(), "Paris");
  EXPECT_EQ(paris->GetCodeLieu(), "75056");
  EXPECT_EQ(paris->GetDepartement(), "Paris");
  EXPECT_EQ(paris->GetRegion(), "Île-de-France");
  EXPECT_EQ(paris->GetPays(), "France");
  EXPECT_NEAR(paris->GetLatitude(), 48.85, 0.1);
  EXPECT_NEAR(paris->GetLongitude(), 2.35, 0.1);

  KLibSharedData::FindCommunes(&connection, ids, "Lyo");
  bool lyon = false;
  for (int id : ids) {
    std::shared_ptr<KLibLieu> lieu = KLibSharedData::GetLieuCommune(id, &connection);
    if (lieu->GetVille() == "Lyon" && lieu->GetCodeLieu() == "69123") lyon = true;
  }
  EXPECT_TRUE(lyon);

  std::shared_ptr<KLibPrenom> marie = KLibSharedData::FindPrenom("Marie", &connection);
  ASSERT_NE(marie, nullptr);
  EXPECT_EQ(marie->GetSexeDefaut(), eSexeFeminin);
  std::shared_ptr<KLibPrenom> jean = KLibSharedData::FindPrenom("Jean", &connection);
  ASSERT_NE(jean, nullptr);
  EXPECT_EQ(jean->GetSexeDefaut(), eSexeMasculin);

  EXPECT_EQ(KLibSharedData::GetCodePays("Allemagne"), "DE");
  EXPECT_EQ(KLibSharedData::GetCodePays("Germany"), "DE");
  EXPECT_EQ(KLibSharedData::GetCodeLieuxAdmin2("Rhône", "", "FR"), "69");
  EXPECT_EQ(StrToUCD("Saint-Malo", ucdLieuReference), "ST MALO");
  EXPECT_FALSE(KLibSharedData::GetProfessions(session.GetSession()).empty());
}

TEST_F(KLibSharedDataTest, ProfessionsNamedInATextComeFromTheReferenceList) {
  const std::string path = mDir.File("Family.kfm/Family.kelvora");
  std::filesystem::create_directories(mDir.File("Family.kfm"));
  {
    KLibDatabaseFiler creator(Session());
    ASSERT_TRUE(creator.CreateDBWithPath(path, mDir.File("Family.kfm")));
    creator.CloseDatabase();
  }
  KLibDatabaseFiler family(Session());
  ASSERT_TRUE(family.OpenDatabase(path, mDir.File("Family.kfm")));

  std::vector<int> ids;
  family.GetProfessionIdsInText(ids, "farm labourer, then weaver", true);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(QueryText(family, "SELECT group_concat(NomProfession, '|') FROM "
                              "(SELECT NomProfession FROM Professions ORDER BY NomProfession)"),
            "Farm labourer|Weaver");

  // Found again, not created twice; without the reference list only the file's professions count.
  std::vector<int> again;
  family.ClearFileProfessions();
  family.GetProfessionIdsInText(again, "weaver", true);
  family.GetProfessionIdsInText(again, "tailor", false);
  EXPECT_EQ(again.size(), 1u);
  EXPECT_EQ(QueryInt(family, "SELECT count(*) FROM Professions"), 2);
  family.CloseDatabase();
}
