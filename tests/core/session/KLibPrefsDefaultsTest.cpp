// Default preferences per interface language, as written into a new preferences file.

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "KLibPrefsTestSupport.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"

class KLibPrefsDefaultsTest : public KLibPrefsTestBase {
 protected:
  // Opens a new file with the given language (the interface language being `interface`),
  // writes every default and returns the key -> first value map of the file.
  std::map<std::string, std::string> WriteDefaults(const std::string& language, const std::string& interface = "fr") {
    auto localisation = MakeLocalisation(interface);
    KLibPrefsApp prefs(localisation.get());
    prefs.Open(mPath, language);
    prefs.GetPreference(kPrefsOrdreDates, "");
    std::map<std::string, std::string> values;
    for (const std::string& row : Query("SELECT Cle || char(9) || Valeur FROM Preferences ORDER BY rowid")) {
      const size_t tab = row.find('\t');
      values.emplace(row.substr(0, tab), row.substr(tab + 1));
    }
    return values;
  }

  std::vector<std::string> ListRows(const std::string& key) const {
    return Query("SELECT Valeur FROM Preferences WHERE Cle = '" + key + "' ORDER BY rowid");
  }
};

TEST_F(KLibPrefsDefaultsTest, LanguageSelectsValuesAndCountries) {
  struct Case {
    const char* language;
    int rows;
    const char* ordreDates;
    const char* lds;
    const char* casseRegion;
    const char* preuveDirecte;
    const char* prenomUsuel;
    const char* units;
    const char* censusCountry;
    const char* censusYear;
    std::vector<std::string> countries;
  };
  const Case cases[] = {
      {"en", 515, "0", "1", "1", "1", "1", "Inches", "United States", "1940", {"AU", "US", "EN", "IE", "NZ", "CA"}},
      {"fr", 515, "1", "0", "2", "0", "0", "Centimeters", "France", "1901", {"FR", "CA", "BE", "CH", "MC", "LU"}},
      {"de", 513, "1", "1", "1", "1", "0", "Centimeters", "United States", "1940", {"DE", "AT", "BE", "CH"}},
      {"es", 513, "1", "1", "1", "1", "0", "Centimeters", "United States", "1940", {"ES", "PT", "MX", "AD"}},
      {"EN", 515, "1", "1", "1", "1", "0", "Centimeters", "United States", "1940", {"AU", "US", "EN", "IE", "NZ", "CA"}},
      {"fr_FR", 515, "1", "1", "1", "1", "0", "Centimeters", "United States", "1940", {"AU", "US", "EN", "IE", "NZ", "CA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    std::filesystem::remove(mPath);
    auto values = WriteDefaults(c.language);
    EXPECT_EQ(Count("1"), c.rows);
    EXPECT_EQ(values[kPrefsOrdreDates], c.ordreDates);
    EXPECT_EQ(values[kPrefsAfficherLDS], c.lds);
    EXPECT_EQ(values[kPrefsCasseRegion], c.casseRegion);
    EXPECT_EQ(values[kPrefsEvenementCompletPreuveDirecte], c.preuveDirecte);
    EXPECT_EQ(values[kPrefsCitationSaisiePlusInfos], c.preuveDirecte);
    EXPECT_EQ(values[kPrefsImportGedcomPrenomUsuel], c.prenomUsuel);
    EXPECT_EQ(values[kPrefsMeasurementUnits], c.units);
    EXPECT_EQ(values[kPrefsCensusCountry], c.censusCountry);
    EXPECT_EQ(values[kPrefsCensusYear], c.censusYear);
    EXPECT_EQ(ListRows(kPrefsPaysAutoCompletion), c.countries);
  }
}

TEST_F(KLibPrefsDefaultsTest, EmptyLanguageMeansTheInterfaceLanguage) {
  auto values = WriteDefaults("", "de");
  EXPECT_EQ(Count("1"), 513);
  EXPECT_EQ(ListRows(kPrefsPaysAutoCompletion), (std::vector<std::string>{"DE", "AT", "BE", "CH"}));
}

TEST_F(KLibPrefsDefaultsTest, KeysCategoriesAndValues) {
  WriteDefaults("fr");
  // 179 keys, each filed under exactly one category.
  EXPECT_EQ(Query("SELECT count(DISTINCT Cle) FROM Preferences"), std::vector<std::string>{"179"});
  EXPECT_EQ(Query("SELECT count(*) FROM (SELECT Cle FROM Preferences GROUP BY Cle HAVING count(DISTINCT Categorie) > 1)"),
            std::vector<std::string>{"0"});
  const std::map<std::string, int> keysPerCategory = {
      {"kPrefsCategorieSaisie", 17}, {"kPrefsCategorieAffichage", 36}, {"kPrefsCategorieCoherence", 13},
      {"kPrefsAutoSaveCategory", 3}, {"kPrefsCategorieExceptions", 6}, {"kPrefsCategoriePaysAutoCompletion", 2},
      {"kPrefsCategorieDivers", 25}, {"kPrefsCategorieImportExport", 40}, {"kPrefsCategorieFrise", 32}};
  for (const auto& [category, keys] : keysPerCategory)
    EXPECT_EQ(Query("SELECT count(DISTINCT Cle) FROM Preferences WHERE Categorie = '" + category + "'"),
              std::vector<std::string>{std::to_string(keys)})
        << category;
  for (const char* key : {kPrefsCensusHideAlert, kPrefsUploadNetType, kPrefsUploadSpeedMax, kPrefsArchivesFolderCapture,
                          kPrefsSiteRechercheDateLastCheck})
    EXPECT_EQ(Query(std::string("SELECT Categorie FROM Preferences WHERE Cle = '") + key + "'"),
              std::vector<std::string>{key});

  const std::map<std::string, std::string> expected = {
      {"KPrefsAffichageNumeros", "0"},
      {"kPrefsFormatThousandSeparator", " "},
      {"kPrefsNbJoursEntre2Naissances_Jumeaux", "1"},
      {"kPrefsPoliceSize", "10"},
      {"kPrefsExportEncoding", "2"},
      {"kPrefsExportSubmitterName", ""},
      {"kPrefsUploadSpeedMax", "50"},
      {"kPrefsFrise_SensVertical", "asc"},
      {"kPrefsFrise_ShowCategoriesLocalName", "KVLOC_UI_HISTORY_DEFAULT_CATEGORIE"},
      {"kPrefsDoublonsIntervalDate", "20"},
      {"kPrefsAutoSaveDelay", "15"},
  };
  for (const auto& [key, value] : expected)
    EXPECT_EQ(Query("SELECT Valeur FROM Preferences WHERE Cle = '" + key + "'"), std::vector<std::string>{value}) << key;
}

TEST_F(KLibPrefsDefaultsTest, ExceptionLists) {
  WriteDefaults("fr");
  const auto nom = ListRows(kPrefsExceptionNom);
  const auto prenom = ListRows(kPrefsExceptionPrenom);
  const auto lieu = ListRows(kPrefsExceptionLieu);
  ASSERT_EQ(nom.size(), 38u);
  ASSERT_EQ(prenom.size(), 125u);
  ASSERT_EQ(lieu.size(), 171u);
  auto contains = [](const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  };
  EXPECT_TRUE(contains(nom, "di "));
  EXPECT_FALSE(contains(nom, "di"));
  EXPECT_TRUE(contains(lieu, "di"));
  EXPECT_FALSE(contains(lieu, "di "));

  // Runs of the first-name list: Roman numerals, English ordinals, words, numbers, quotes.
  EXPECT_EQ(std::vector<std::string>(prenom.begin(), prenom.begin() + 25),
            (std::vector<std::string>{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII",
                                      "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX", "XXI", "XXII", "XXIII", "XXIV",
                                      "XXV"}));
  EXPECT_EQ(std::vector<std::string>(prenom.begin() + 25, prenom.begin() + 50),
            (std::vector<std::string>{"1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",
                                      "10th", "11th", "12th", "13th", "14th", "15th", "16th", "17th", "18th",
                                      "19th", "20th", "21st", "22nd", "23rd", "24th", "25th"}));
  EXPECT_EQ(prenom[50], "1er");
  EXPECT_EQ(prenom[96], "daughter");
  EXPECT_EQ(prenom[97], "0");
  EXPECT_EQ(prenom[122], "25");
  EXPECT_EQ(prenom[123], "\u201C");
  EXPECT_EQ(prenom[124], "\u201D");

  // Runs of the place list.
  EXPECT_EQ(lieu[24], "XXV");
  EXPECT_EQ(lieu[25], "Ier");
  EXPECT_EQ(lieu[26], "IIe");
  EXPECT_EQ(lieu[49], "XXVe");
  EXPECT_EQ(lieu[50], "1st");
  EXPECT_EQ(lieu[74], "25th");
  EXPECT_EQ(lieu[75], "1er");
  EXPECT_EQ(lieu[76], "2ème");
  EXPECT_EQ(lieu[99], "25ème");
  EXPECT_EQ(lieu[100], "2e");
  EXPECT_EQ(lieu[123], "25e");
  EXPECT_EQ(lieu[124], "à");
  EXPECT_EQ(lieu[170], "y");
}

TEST_F(KLibPrefsDefaultsTest, RebuildingTheDefaultsAddsNoDuplicate) {
  auto localisation = MakeLocalisation("fr");
  KLibPrefsApp prefs(localisation.get());
  prefs.Open(mPath, "fr");
  prefs.InitDefaultPreferences("fr");
  prefs.InitDefaultPreferences("fr");
  prefs.ResetAll("fr");
  EXPECT_EQ(Count("1"), 515);
  prefs.ResetAll("de");
  EXPECT_EQ(Count("1"), 513);
}

// The shipped strings tables give each interface language its code and every country a name.
TEST_F(KLibPrefsDefaultsTest, ShippedStringsTablesNameLanguageAndCountries) {
  for (const char* language : {"en", "fr", "de", "es"}) {
    SCOPED_TRACE(language);
    std::ifstream in(std::string(KELVORA_TEST_RESOURCES_DIR) + "/Strings/" + language + ".lproj/KLibLocalizable.strings");
    ASSERT_TRUE(in.good());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    KLibLocalisation localisation;
    localisation.LoadStrings(text.c_str(), text.size(), KLibLocalisation::kTypeCommon);
    EXPECT_EQ(localisation.GetLocalizedString("KVLOC_LANG_APP"), language);

    KLibPrefsApp prefs(&localisation);
    prefs.InitDefaultPreferences("");
    ASSERT_EQ(prefs.GetTousPays().size(), 29u);
    for (const auto& [code, name] : prefs.GetTousPays()) EXPECT_NE(name.rfind("xxx", 0), 0u) << code;
  }
}
