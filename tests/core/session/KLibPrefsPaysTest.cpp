// Countries for place completion: the table of all countries and the countries in use.

#include "KLibPrefsTestSupport.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"

class KLibPrefsPaysTest : public KLibPrefsOpenTestBase {
 protected:
  std::vector<std::string> StoredCodes() const {
    return Query("SELECT Valeur FROM Preferences WHERE Cle = 'kPrefsPaysAutoCompletion' ORDER BY rowid");
  }
};

TEST_F(KLibPrefsPaysTest, AllCountriesAreOrderedByTheBytesOfTheirNames) {
  auto localisation = MakeLocalisation("fr",
                                       "\"KVLOC_LIEU_PAYS_USA\" = \"États-Unis\";\n"
                                       "\"KVLOC_LIEU_PAYS_FRANCE\" = \"France\";\n"
                                       "\"KVLOC_LIEU_PAYS_ALGERIE\" = \"Algérie\";\n"
                                       "\"KVLOC_LIEU_PAYS_SUISSE\" = \"Zwitserland\";\n");
  KLibPrefsApp prefs(localisation.get());
  prefs.InitTousPays();
  const auto& all = prefs.GetTousPays();
  ASSERT_EQ(all.size(), 29u);
  EXPECT_EQ(all[0], (std::pair<std::string, std::string>("DZ", "Algérie")));
  EXPECT_EQ(all[1], (std::pair<std::string, std::string>("FR", "France")));
  EXPECT_EQ(all[2], (std::pair<std::string, std::string>("CH", "Zwitserland")));
  // Names missing from the tables show as "xxx" and the key.
  EXPECT_EQ(all[3], (std::pair<std::string, std::string>("DE", "xxxKVLOC_LIEU_PAYS_ALLEMAGNE")));
  EXPECT_EQ(all[27], (std::pair<std::string, std::string>("TN", "xxxKVLOC_LIEU_PAYS_TUNISIE")));
  EXPECT_EQ(all[28], (std::pair<std::string, std::string>("US", "États-Unis"))) << "a leading byte above 127 sorts last";
}

TEST_F(KLibPrefsPaysTest, CountriesWithTheSameNameLeaveTheEarlierOne) {
  auto localisation = MakeLocalisation("fr",
                                       "\"KVLOC_LIEU_PAYS_ALLEMAGNE\" = \"Pays\";\n"
                                       "\"KVLOC_LIEU_PAYS_ANDORRE\" = \"Pays\";\n");
  KLibPrefsApp prefs(localisation.get());
  prefs.InitTousPays();
  ASSERT_EQ(prefs.GetTousPays().size(), 28u);
  int found = 0;
  for (const auto& [code, name] : prefs.GetTousPays()) {
    if (name == "Pays") {
      EXPECT_EQ(code, "DE");
      ++found;
    }
  }
  EXPECT_EQ(found, 1);
}

TEST_F(KLibPrefsPaysTest, DefaultCountriesAreInUseInUpperCaseOrder) {
  EXPECT_EQ(mPrefs->GetPaysUtilises(), (std::vector<std::string>{"BE", "CA", "CH", "FR", "LU", "MC"}));
}

TEST_F(KLibPrefsPaysTest, ChangeReplacesTheWholeSet) {
  struct Case {
    std::vector<std::string> given;
    std::vector<std::string> stored;
    std::vector<std::string> inUse;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{"IT", "IT"}, {"IT", "IT"}, {"IT", "IT"}},
      {{"US", "EN", "AU"}, {"US", "EN", "AU"}, {"AU", "EN", "WL", "CT", "RN", "US"}},
      {{"pt", "ES"}, {"pt", "ES"}, {"ES", "pt"}},
      {{"A'B"}, {"A'B"}, {"A'B"}},
  };
  for (const Case& c : cases) {
    mPrefs->ChangePaysUtilises(c.given);
    EXPECT_EQ(StoredCodes(), c.stored);
    EXPECT_EQ(mPrefs->GetPaysUtilises(), c.inUse);
  }
  EXPECT_EQ(Query("SELECT DISTINCT Categorie FROM Preferences WHERE Cle = 'kPrefsPaysAutoCompletion'"),
            std::vector<std::string>{"kPrefsCategoriePaysAutoCompletion"});
}

TEST_F(KLibPrefsPaysTest, CheckTurnsOneCountryOnOrOff) {
  mPrefs->ChangePaysUtilises({"FR", "fr", "EN", "BE"});

  mPrefs->CheckPays("FR", false);  // by upper-case form: both rows go
  EXPECT_EQ(StoredCodes(), (std::vector<std::string>{"EN", "BE"}));

  mPrefs->CheckPays("EN", false);  // the three nations go with it
  EXPECT_EQ(mPrefs->GetPaysUtilises(), std::vector<std::string>{"BE"});

  mPrefs->CheckPays("BE", true);  // already in use: exactly one row remains
  mPrefs->CheckPays("BE", true);
  EXPECT_EQ(StoredCodes(), std::vector<std::string>{"BE"});

  mPrefs->CheckPays("A'B", true);
  EXPECT_EQ(mPrefs->GetPaysUtilises(), (std::vector<std::string>{"A'B", "BE"}));
  mPrefs->CheckPays("A'B", false);
  EXPECT_EQ(mPrefs->GetPaysUtilises(), std::vector<std::string>{"BE"});
}

TEST_F(KLibPrefsPaysTest, CountriesInUseSurviveReopening) {
  mPrefs->ChangePaysUtilises({"NO", "SE"});
  mPrefs.reset();
  KLibPrefsApp reopened(mLocalisation.get());
  EXPECT_TRUE(reopened.Open(mPath, ""));
  reopened.GetPreference(kPrefsOrdreDates, "");
  EXPECT_EQ(reopened.GetPaysUtilises(), (std::vector<std::string>{"NO", "SE"}));
}
