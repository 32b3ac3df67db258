// Automatic identification of the levels of a place text against a small reference gazetteer.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "../sqlite/SQLiteTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibSharedData.h"
#include "gedcom/KLibLocaliseLieuGedcom.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

// A gazetteer written with the shipped schema and opened as the reference database; closed again
// after each test.
class KLibLocaliseLieuGedcomTest : public ::testing::Test {
 protected:
  static void Run(SQLiteDatabase& database, const std::string& sql, std::initializer_list<std::string> values = {}) {
    SQLiteStatement statement(&database);
    statement.Sql(sql);
    int index = 0;
    for (const std::string& value : values) statement.BindString(++index, value);
    statement.ExecuteAndFinalize();
  }

  void SetUp() override {
    const std::string lieuxPath = mDir.File("dataLieuxKelvora.sqlite");
    const std::string dataPath = mDir.File("dataKelvora.sqlite");
    {
      SQLiteDatabase lieux(lieuxPath);
      SQLiteStatement(&lieux).SqlStatement(KLibTestCallback().GetResourceText("referenceSchemaLieux", "sql"));
      SQLiteDatabase data(dataPath);
      SQLiteStatement(&data).SqlStatement(KLibTestCallback().GetResourceText("referenceSchemaData", "sql"));
    }
    ASSERT_TRUE(KLibSharedData::OpenDatabases(dataPath, lieuxPath));
    KLibSharedData::LoadExceptions();

    SQLiteDatabase lieux(lieuxPath);
    Run(lieux, "BEGIN");
    auto form = [](const char* name) { return StrToUCD(name, ucdLieuReference); };
    auto pays = [&](const char* code, const char* nom, const char* lat, const char* lon) {
      Run(lieux, "INSERT INTO pays VALUES (?, 0, ?, ?, ?, ?)", {code, nom, form(nom), lat, lon});
    };
    pays("FR", "France", "46.6", "2.2");
    pays("BE", "Belgique", "50.8", "4.35");
    pays("US", "United States", "39.8", "-98.6");
    auto region = [&](const char* country, const char* code, const char* nom) {
      Run(lieux, "INSERT INTO lieuxAdmin1 VALUES (?, ?, ?, ?, 1.0, 1.0)", {country, code, nom, form(nom)});
    };
    region("FR", "84", "Auvergne-Rhône-Alpes");
    region("FR", "53", "Bretagne");
    region("FR", "11", "Île-de-France");
    auto departement = [&](const char* country, const char* region, const char* code, const char* nom) {
      Run(lieux, "INSERT INTO lieuxAdmin2 VALUES (?, ?, ?, ?, ?, 2.0, 2.0)", {country, region, code, nom, form(nom)});
    };
    departement("FR", "84", "69", "Rhône");
    departement("FR", "53", "35", "Ille-et-Vilaine");
    departement("FR", "11", "75", "Paris");
    auto commune = [&](const char* id, const char* nom, const char* postal, const char* country,
                       const char* admin1, const char* admin2, const char* lat, const char* lon) {
      Run(lieux, "INSERT INTO communes VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, 0)",
          {id, nom, form(nom), postal, country, admin1, admin2, lat, lon});
    };
    commune("1", "Lyon", "69001", "FR", "84", "69", "45.75", "4.85");
    commune("2", "Saint-Malo", "35400", "FR", "53", "35", "48.65", "-2.01");
    commune("3", "Paris", "75001", "FR", "11", "75", "48.85", "2.35");
    commune("4", "Namur", "", "BE", "WAL", "", "50.47", "4.87");
    commune("5", "Bretagne", "90110", "FR", "27", "90", "47.6", "7.0");
    Run(lieux, "COMMIT");
  }

  void TearDown() override { KLibSharedData::CloseDatabases(); }

  SQLiteTestTempDir mDir;
  KLibTestSession mTestSession;
};

TEST_F(KLibLocaliseLieuGedcomTest, SplitsPlaceTexts) {
  using Parts = KLibLocaliseLieuGedcom::Parts;
  const std::string none = "2000000.000000";
  struct Case {
    const char* text;
    Parts expected;
  };
  const std::vector<Case> cases = {
      // Every level known.
      {"Lyon, Rhône, Auvergne-Rhône-Alpes, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Region", "Auvergne-Rhône-Alpes"}, {"codeRegion", "84"},
        {"Departement", "Rhône"}, {"codeDepartement", "69"}, {"Commune", "Lyon"}, {"codeTemp", "69001"},
        {"subdivision", ""}, {"Latitude", "45.750000"}, {"Longitude", "4.850000"}}},
      // Letter case and accents do not matter; the values are the parts as written, trimmed.
      {"  lyon , RHONE,france ",
       {{"Pays", "france"}, {"codePays", "FR"}, {"Departement", "RHONE"}, {"codeDepartement", "69"},
        {"Commune", "lyon"}, {"codeTemp", "69001"}, {"subdivision", ""}, {"Latitude", "45.750000"},
        {"Longitude", "4.850000"}}},
      // The town's postal code becomes the place code and leaves the subdivision.
      {" Saint-Servan ,Saint-Malo, 35400, Ille-et-Vilaine, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Departement", "Ille-et-Vilaine"}, {"codeDepartement", "35"},
        {"Commune", "Saint-Malo"}, {"codeTemp", "35400"}, {"codePostal", "35400"}, {"subdivision", "Saint-Servan"},
        {"Latitude", "48.650000"}, {"Longitude", "-2.010000"}}},
      {"Saint-Malo, 35400, Intra-Muros, Les Sablons, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Commune", "Saint-Malo"}, {"codeTemp", "35400"},
        {"codePostal", "35400"}, {"subdivision", "Intra-Muros,Les Sablons"}, {"Latitude", "48.650000"},
        {"Longitude", "-2.010000"}}},
      // A town the gazetteer knows without a postal code.
      {"Namur, Belgique",
       {{"Pays", "Belgique"}, {"codePays", "BE"}, {"Commune", "Namur"}, {"codeTemp", "vide"}, {"subdivision", ""},
        {"Latitude", "50.470000"}, {"Longitude", "4.870000"}}},
      // A two-byte part is compared with the region codes.
      {"Lyon, 84, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Region", "84"}, {"codeRegion", "84"}, {"Commune", "Lyon"},
        {"codeTemp", "69001"}, {"subdivision", ""}, {"Latitude", "45.750000"}, {"Longitude", "4.850000"}}},
      // Nothing known: a lone part is the town, even when a marker word named it a department.
      {"Atlantis", {{"Commune", "Atlantis"}, {"subdivision", ""}, {"Latitude", none}, {"Longitude", none}}},
      {"Harris County", {{"Commune", "Harris County"}, {"subdivision", ""}, {"Latitude", none}, {"Longitude", none}}},
      // Nothing known, several parts: the first part with a digit and no blank is the place code.
      {"Hameau Perdu, 12345, Quelque Part",
       {{"Commune", ""}, {"codePostal", "12345"}, {"subdivision", "Hameau Perdu,Quelque Part"}}},
      {"Harris County, Town of Nowhere",
       {{"Commune", ""}, {"subdivision", "Harris County,Town of Nowhere"}}},
      // With a country known, a marker word names the department (none looked up) or the town.
      {"Harris County, Rhône, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Departement", "Harris County"}, {"Commune", "Rhône"},
        {"subdivision", ""}, {"Latitude", none}, {"Longitude", none}}},
      {"Town of Springfield, Paris, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Departement", "Paris"}, {"codeDepartement", "75"},
        {"Commune", "Town of Springfield"}, {"subdivision", ""}, {"Latitude", none}, {"Longitude", none}}},
      // A lone number is a code, not a town: it is kept as the place code.
      {"75001",
       {{"Commune", ""}, {"codeRegion", "75001"}, {"codePostal", "75001"}, {"subdivision", ""}, {"Latitude", none},
        {"Longitude", none}}},
      {"France, 75001",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Commune", ""}, {"codeRegion", "75001"}, {"codePostal", "75001"},
        {"subdivision", ""}, {"Latitude", none}, {"Longitude", none}}},
      // A region or department that is also a town's name becomes the town.
      {"Bretagne, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Region", ""}, {"codeRegion", "53"}, {"Commune", "Bretagne"},
        {"subdivision", ""}}},
      {"Paris, France",
       {{"Pays", "France"}, {"codePays", "FR"}, {"Departement", ""}, {"codeDepartement", "75"}, {"Commune", "Paris"},
        {"subdivision", ""}}},
      // Two letters are never a country.
      {"FR", {{"Commune", "FR"}, {"subdivision", ""}, {"Latitude", none}, {"Longitude", none}}},
      // Empty texts and texts of commas or blanks.
      {"", {{"Commune", ""}, {"subdivision", ""}}},
      {",,,", {{"Commune", ""}, {"subdivision", ""}}},
      {" , ,", {{"Commune", ""}, {"subdivision", ""}}},
  };
  // One object for every text, the map reused: nothing carries over from one call to the next.
  KLibLocaliseLieuGedcom splitter(nullptr);
  Parts result{{"Commune", "left over"}, {"junk", "x"}};
  for (const Case& c : cases) {
    splitter.Localise(result, c.text);
    EXPECT_EQ(result, c.expected) << "[" << c.text << "]";
  }
}

TEST_F(KLibLocaliseLieuGedcomTest, NoPartOfTheTextIsLost) {
  // Every non-blank part ends in a level the importer stores: town, place code, department,
  // region, country or subdivision.
  const char* const texts[] = {"Lyon, Rhône, Auvergne-Rhône-Alpes, France",
                               "Saint-Servan, Saint-Malo, 35400, Ille-et-Vilaine, France",
                               "Hameau Perdu, 12345, Quelque Part, B7",
                               "Harris County, Rhône, France",
                               "Town of Springfield, Paris, France",
                               "75001",
                               "France, 75001",
                               "Lyon, 75001, France",
                               "Bretagne, France",
                               "Paris, France",
                               "Atlantis",
                               "a, b, c, d, e, f, g, h"};
  KLibLocaliseLieuGedcom splitter(nullptr);
  for (const char* text : texts) {
    KLibLocaliseLieuGedcom::Parts result;
    splitter.Localise(result, text);
    std::vector<std::string> stored;
    for (const char* key : {"Commune", "codePostal", "Departement", "Region", "Pays"}) stored.push_back(result[key]);
    std::vector<std::string> subdivision;
    SplitStringToVectorUTF8(subdivision, result["subdivision"], ",");
    stored.insert(stored.end(), subdivision.begin(), subdivision.end());
    std::vector<std::string> parts;
    SplitStringToVectorUTF8(parts, text, ",");
    for (const std::string& part : parts) {
      const std::string trimmed = StrTrim(part);
      if (trimmed.empty()) continue;
      EXPECT_NE(std::find(stored.begin(), stored.end(), trimmed), stored.end()) << text << ": " << trimmed;
    }
  }
}

namespace {

// Place texts of every kind above, with variants of letter case, blanks and accents that a
// result kept under a looser key would confuse.
const char* const kRepeatedTexts[] = {"Lyon, Rhône, Auvergne-Rhône-Alpes, France",
                                      "  lyon , RHONE,france ",
                                      "Lyon, Rhone, France",
                                      "Lyon,Rhône,France",
                                      " Saint-Servan ,Saint-Malo, 35400, Ille-et-Vilaine, France",
                                      "Namur, Belgique",
                                      "Lyon, 84, France",
                                      "Atlantis",
                                      "Harris County",
                                      "Hameau Perdu, 12345, Quelque Part",
                                      "Harris County, Rhône, France",
                                      "Town of Springfield, Paris, France",
                                      "75001",
                                      "France, 75001",
                                      "Bretagne, France",
                                      "bretagne, france",
                                      "Paris, France",
                                      "FR",
                                      "",
                                      ",,,"};

// The texts three times: in order, backwards, then every third one first.
std::vector<std::string> RepeatedTextsInVariedOrder() {
  std::vector<std::string> texts(std::begin(kRepeatedTexts), std::end(kRepeatedTexts));
  std::vector<std::string> sequence = texts;
  sequence.insert(sequence.end(), texts.rbegin(), texts.rend());
  for (size_t start = 0; start < 3; ++start)
    for (size_t i = start; i < texts.size(); i += 3) sequence.push_back(texts[i]);
  return sequence;
}

// Counts the gazetteer queries run (each statement run once stepped), not the transaction
// statements, while it lives.
class GazetteerQueryCounter {
 public:
  GazetteerQueryCounter() : mHandle(KLibSharedData::sLieuxDatabase.GetDatabaseHandle()) {
    sqlite3_trace_v2(mHandle, SQLITE_TRACE_STMT, &GazetteerQueryCounter::OnStatement, this);
  }
  ~GazetteerQueryCounter() { sqlite3_trace_v2(mHandle, 0, nullptr, nullptr); }
  int Count() const { return mCount; }

 private:
  static int OnStatement(unsigned, void* context, void* statement, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql != nullptr && std::string(sql).rfind("SELECT", 0) == 0) ++static_cast<GazetteerQueryCounter*>(context)->mCount;
    return 0;
  }

  sqlite3* mHandle;
  int mCount = 0;
};

}  // namespace

TEST_F(KLibLocaliseLieuGedcomTest, KeptResultsEqualThoseOfAFreshSplitter) {
  // One splitter for the whole sequence, its result map reused; each answer is compared with
  // that of a splitter that never saw a text before.
  KLibLocaliseLieuGedcom splitter(nullptr);
  KLibLocaliseLieuGedcom::Parts result{{"Commune", "left over"}, {"junk", "x"}};
  for (const std::string& text : RepeatedTextsInVariedOrder()) {
    splitter.Localise(result, text);
    KLibLocaliseLieuGedcom fresh(nullptr);
    KLibLocaliseLieuGedcom::Parts expected;
    fresh.Localise(expected, text);
    EXPECT_EQ(result, expected) << "[" << text << "]";
  }
}

TEST_F(KLibLocaliseLieuGedcomTest, LooksUpEachDistinctTextOnce) {
  sqlite3* handle = KLibSharedData::sLieuxDatabase.GetDatabaseHandle();
  ASSERT_NE(handle, nullptr);
  KLibLocaliseLieuGedcom::Parts result;

  // The queries of the distinct texts, each localised once by a splitter of its own.
  int distinctQueries = 0;
  {
    GazetteerQueryCounter counter;
    for (const char* text : kRepeatedTexts) KLibLocaliseLieuGedcom(nullptr).Localise(result, text);
    distinctQueries = counter.Count();
  }
  ASSERT_GT(distinctQueries, 0);

  {
    KLibLocaliseLieuGedcom splitter(nullptr);
    GazetteerQueryCounter counter;
    for (const std::string& text : RepeatedTextsInVariedOrder()) splitter.Localise(result, text);
    EXPECT_EQ(counter.Count(), distinctQueries);

    // The reads share one transaction and one statement per query text, kept while the
    // splitter lives.
    EXPECT_EQ(sqlite3_get_autocommit(handle), 0);
    std::vector<std::string> kept;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(handle, statement)) {
      kept.push_back(sqlite3_sql(statement));
    }
    EXPECT_FALSE(kept.empty());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end());
  }
  // The splitter gone: no statement left, the transaction ended.
  EXPECT_EQ(sqlite3_next_stmt(handle, nullptr), nullptr);
  EXPECT_NE(sqlite3_get_autocommit(handle), 0);
}
