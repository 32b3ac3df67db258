#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KLibSharedDataTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibSharedData.h"
#include "model/KLibLieu.h"
#include "model/KLibPrenom.h"
#include "model/KLibReferenceNames.h"
#include "model/KLibReferencePlaces.h"
#include "session/KLibComparisonForms.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"

// ---- Opening and word lists ----

TEST_F(KLibSharedDataTest, MissingOrUnreadableFilesLeaveOnlyTheirOwnFeaturesEmpty) {
  SQLiteTestLogCapture log(mDir, "KLibSharedData");
  const std::string missing = mDir.File("nowhere/dataKelvora.sqlite");
  // The first names are missing: the gazetteer still opens and answers.
  EXPECT_FALSE(KLibSharedData::OpenDatabases(missing, mLieuxPath));
  EXPECT_NE(log.Text().find("Reference database missing: " + missing), std::string::npos);
  EXPECT_FALSE(KLibSharedData::sDataDatabase.IsOpen());
  EXPECT_EQ(KLibReferenceNames::FindPrenom("Marie", mConnection.get()), nullptr);
  EXPECT_EQ(KLibReferenceNames::GetPrenomById(1, mConnection.get())->GetPrenom(), "");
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
  EXPECT_EQ(KLibReferencePlaces::GetLieuCommune(1, mConnection.get())->GetCodeId(), 0);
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

// ---- First names ----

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
}

TEST_F(KLibSharedDataTest, ProfessionsOfALanguageWithoutRowsAreQueriedAgain) {
  KLibTestSession german("de");
  EXPECT_TRUE(KLibSharedData::GetProfessions(german.GetSession()).empty());
  EXPECT_EQ(KLibSharedData::GetProfessions(Session()).size(), 5u);
}

// ---- The generated databases ----

// Whether the tests run under continuous integration: the environment variable CI holds a
// value other than "0" or "false" (.ci/run sets it, as CI services do).
bool SharedDataTestRunsUnderCI() {
  const char* value = std::getenv("CI");
  if (value == nullptr) return false;
  std::string text(value);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !text.empty() && text != "0" && text != "false";
}

// Facts of the real reference data. A build without it (the open data could not be installed)
// skips them on a developer's machine; under continuous integration that gap fails the test.
TEST(KLibSharedDataGeneratedTest, RealReferenceDataAnswersKnownFacts) {
  const std::string folder = KLibTestCallback().GetReferenceDataDirectory();
  const std::string lieux = folder + "/dataLieuxKelvora.sqlite";
  const std::string data = folder + "/dataKelvora.sqlite";
  if (folder.empty() || !std::filesystem::exists(lieux) || !std::filesystem::exists(data)) {
    if (SharedDataTestRunsUnderCI()) {
      FAIL() << "the reference databases are not generated in this build (run under CI: scripts/setup must "
                "install the open data behind them)";
    }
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
  std::shared_ptr<KLibLieu> paris = KLibReferencePlaces::GetLieuCommune(ids.front(), &connection);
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
    std::shared_ptr<KLibLieu> lieu = KLibReferencePlaces::GetLieuCommune(id, &connection);
    if (lieu->GetVille() == "Lyon" && lieu->GetCodeLieu() == "69123") lyon = true;
  }
  EXPECT_TRUE(lyon);

  std::shared_ptr<KLibPrenom> marie = KLibReferenceNames::FindPrenom("Marie", &connection);
  ASSERT_NE(marie, nullptr);
  EXPECT_EQ(marie->GetSexeDefaut(), eSexeFeminin);
  std::shared_ptr<KLibPrenom> jean = KLibReferenceNames::FindPrenom("Jean", &connection);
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
