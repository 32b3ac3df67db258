// The application preferences database: file life cycle, typed accessors, defaults written on
// demand, damaged and busy files, full reset, sites, favourites and batches.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "KLibPrefsTestSupport.h"
#include "KLibTestSession.h"
#include "KLibTestShownCapture.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"

class KLibPrefsAppTest : public KLibPrefsTestBase {
 protected:
  void SetUp() override {
    KLibPrefsTestBase::SetUp();
    mLocalisation = MakeLocalisation("fr");
  }

  std::unique_ptr<KLibPrefsApp> OpenPrefs(bool* tableExisted = nullptr, const std::string& language = "") {
    auto prefs = std::make_unique<KLibPrefsApp>(mLocalisation.get());
    const bool existed = prefs->Open(mPath, language);
    if (tableExisted != nullptr) *tableExisted = existed;
    return prefs;
  }

  std::unique_ptr<KLibLocalisation> mLocalisation;
};

namespace {

// The SQLite failures shown since the capture began.
using PrefsShownCapture = KLibTestShownCapture;
std::vector<std::string>& sPrefsShown = KLibTestShownCapture::Shown();

size_t PrefsShownWith(const std::string& text) {
  size_t count = 0;
  for (const std::string& shown : sPrefsShown) count += shown.find(text) != std::string::npos ? 1 : 0;
  return count;
}

// Every operation that writes to the file, none of which may raise.
void PrefsWriteEverything(KLibPrefsApp& prefs) {
  EXPECT_NO_THROW(prefs.SetPreference("Courier", kPrefsPoliceFont));
  EXPECT_NO_THROW(prefs.SetPreferenceBool(true, kPrefsIsFileMemory));
  EXPECT_NO_THROW(prefs.SetPreferenceInt(12, kPrefsPoliceSize));
  EXPECT_NO_THROW(prefs.SetPreferenceFloat(2.5f, kPrefsAutoSaveDelay));
  EXPECT_NO_THROW(prefs.DeletePreference(kPrefsExportAgeMax));
  EXPECT_NO_THROW(prefs.ResetPrefsCoherence());
  EXPECT_NO_THROW(prefs.ChangeExceptionsNom({"van"}));
  EXPECT_NO_THROW(prefs.ChangePaysUtilises({"IT"}));
  EXPECT_NO_THROW(prefs.CheckPays("DE", true));
  EXPECT_NO_THROW(prefs.AddSiteRechercheEnLigne(KLibSiteRechercheEnLigne("Site", false, true, "https://s.example")));
  EXPECT_NO_THROW(prefs.DeleteSitesRechercheEnLigne());
  EXPECT_NO_THROW(prefs.AddFavoriAD(KLibFavoriAD("AD", "https://ad.example")));
  EXPECT_NO_THROW(prefs.DeleteFavorisAD());
  EXPECT_NO_THROW(prefs.BeginBatch());
  EXPECT_NO_THROW(prefs.SetPreferenceInt(13, kPrefsPoliceSize));
  EXPECT_NO_THROW(prefs.CommitBatch());
  EXPECT_NO_THROW(prefs.ResetAll("en"));
  EXPECT_NO_THROW(prefs.Close());
}

}  // namespace

// The preferences file as a user finds it when it is not theirs to write: mode 0444, opened by
// an unprivileged process (a test running as root opens it as the user "nobody", since the
// mode does not stop root). SQLite then opens it read-only and refuses every write.
class KLibPrefsReadOnlyTest : public KLibPrefsAppTest {
 protected:
  std::unique_ptr<KLibPrefsApp> OpenReadOnly() {
    std::filesystem::permissions(mFolder, std::filesystem::perms(0755));
    std::filesystem::permissions(mPath, std::filesystem::perms(0444));
    auto prefs = std::make_unique<KLibPrefsApp>(mLocalisation.get());
    const bool root = ::geteuid() == 0;
    if (root) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
    prefs->Open(mPath, "");
    if (root) {
      EXPECT_EQ(::seteuid(0), 0);
    }
    return prefs;
  }
  void TearDown() override {
    std::filesystem::permissions(mPath, std::filesystem::perms(0644));
    KLibPrefsAppTest::TearDown();
  }
};

// A new, empty file: its tables cannot be made, every preference answers its default (once
// logged, not at every read), every write is logged, nothing raises, the file stays empty.
TEST_F(KLibPrefsReadOnlyTest, EmptyFileAnswersDefaultsAndLogsWrites) {
  Write(mPath, "");
  PrefsShownCapture capture;
  auto prefs = OpenReadOnly();
  std::string ordre;
  EXPECT_NO_THROW(ordre = prefs->GetPreference(kPrefsOrdreDates, "x"));
  EXPECT_EQ(ordre, "1");
  EXPECT_GE(PrefsShownWith("readonly"), 1u) << "the tables that cannot be made are said";
  const size_t shownAfterFirstRead = sPrefsShown.size();
  int size = 0;
  EXPECT_NO_THROW(size = prefs->GetPreferenceInt(kPrefsPoliceSize, 99));
  EXPECT_EQ(size, 10);
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Arial");
  EXPECT_EQ(prefs->GetPreferenceInt("kPrefsNoSuchKey", 42), 42);
  EXPECT_EQ(prefs->GetPreference(kPrefsOrdreDates, "x"), "1");
  EXPECT_EQ(sPrefsShown.size(), shownAfterFirstRead) << "reads of defaults log nothing more";

  prefs->SetPreference("Courier", kPrefsPoliceFont);
  EXPECT_GT(sPrefsShown.size(), shownAfterFirstRead) << "a write that fails is logged";
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Arial");
  PrefsWriteEverything(*prefs);
  EXPECT_EQ(Read(mPath), "");
}

// A file with the user's preferences: they are read as usual; writes are logged and leave both
// the file and the values read unchanged.
TEST_F(KLibPrefsReadOnlyTest, FilledFileKeepsItsValuesAndLogsWrites) {
  OpenPrefs()->SetPreference("Marker Font", kPrefsPoliceFont);
  const std::string before = Read(mPath);
  PrefsShownCapture capture;
  auto prefs = OpenReadOnly();
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Marker Font");
  EXPECT_EQ(prefs->GetPreference(kPrefsOrdreDates, "x"), "1");
  EXPECT_TRUE(sPrefsShown.empty());

  prefs->SetPreference("Courier", kPrefsPoliceFont);
  EXPECT_EQ(PrefsShownWith("readonly"), 1u);
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Marker Font");
  PrefsWriteEverything(*prefs);
  EXPECT_EQ(Read(mPath), before);
}

// The program's records read the preferences as they are built: a person made while the
// preferences file cannot be written is made all the same, with the default signature.
TEST_F(KLibPrefsReadOnlyTest, APersonIsMadeWhileThePreferencesCannotBeWritten) {
  Write(mPath, "");
  PrefsShownCapture capture;
  auto prefs = OpenReadOnly();
  KLibSession session(&KLibTestLocalisation(), prefs.get());
  std::unique_ptr<KLibDatabaseFiler> family;
  ASSERT_NO_THROW(family = KLibDatabaseFiler::CreateMemoryDB(&session));
  ASSERT_NE(family, nullptr);
  std::unique_ptr<KLibIndividu> person;
  EXPECT_NO_THROW(person = std::make_unique<KLibIndividu>(family.get(), 0));
  EXPECT_NE(person, nullptr);
  EXPECT_GE(PrefsShownWith("readonly"), 1u);
  person.reset();
  family->CloseDatabase();
}

// Another instance writing to the file holds it for a moment: the preferences wait for it as
// the family files do, and read the user's values, not the defaults.
TEST_F(KLibPrefsAppTest, AFileHeldForAMomentIsWaitedFor) {
  OpenPrefs()->SetPreference("Marker Font", kPrefsPoliceFont);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(mPath.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  });
  PrefsShownCapture capture;
  bool existed = false;
  std::unique_ptr<KLibPrefsApp> prefs;
  EXPECT_NO_THROW(prefs = OpenPrefs(&existed));
  release.join();
  sqlite3_close(holder);
  EXPECT_TRUE(existed);
  std::string font;
  EXPECT_NO_THROW(font = prefs->GetPreference(kPrefsPoliceFont, ""));
  EXPECT_EQ(font, "Marker Font");
  EXPECT_TRUE(sPrefsShown.empty());
}

// Held beyond the wait: reads answer the defaults and writes are logged, nothing raises, and
// no default row is written over the user's own rows once the file is free again.
TEST_F(KLibPrefsAppTest, AFileHeldBeyondTheWaitAnswersDefaults) {
  OpenPrefs()->SetPreference("Marker Font", kPrefsPoliceFont);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(mPath.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  PrefsShownCapture capture;
  KLibPrefsApp prefs(mLocalisation.get(), 20);
  EXPECT_TRUE(prefs.Open(mPath, ""));
  std::string font;
  EXPECT_NO_THROW(font = prefs.GetPreference(kPrefsPoliceFont, ""));
  EXPECT_EQ(font, "Arial");
  EXPECT_GE(PrefsShownWith("database is locked"), 1u);
  EXPECT_NO_THROW(prefs.SetPreference("Courier", kPrefsPoliceFont));
  EXPECT_NO_THROW(prefs.DeleteSitesRechercheEnLigne());

  ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(holder);
  EXPECT_EQ(prefs.GetPreference(kPrefsPoliceFont, ""), "Marker Font") << "read again once free";
  EXPECT_EQ(Count("Cle = 'kPrefsPoliceFont'"), 1);
}

TEST_F(KLibPrefsAppTest, NewFileGetsTablesAndEveryDefaultOnFirstUse) {
  bool existed = true;
  auto prefs = OpenPrefs(&existed);
  EXPECT_FALSE(existed);
  EXPECT_TRUE(Query("SELECT name FROM sqlite_master WHERE type='table'").empty()) << "Open creates no table";

  EXPECT_EQ(prefs->GetPreference(kPrefsOrdreDates, "x"), "1");
  EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            (std::vector<std::string>{"FavoriAD", "Preferences", "SiteRechercheEnLigne"}));
  EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE type='index' ORDER BY name"),
            (std::vector<std::string>{"idxCategorie", "idxCle", "idxValeur"}));
  EXPECT_EQ(Count("1"), 515);
  EXPECT_EQ(Count("Binary IS NOT NULL"), 0);
  EXPECT_EQ(Query("SELECT ValeurUCND FROM Preferences WHERE Cle = 'kPrefsExceptionLieu' AND Valeur = 'lès'"),
            std::vector<std::string>{"LES"});

  prefs.reset();
  auto reopened = OpenPrefs(&existed);
  EXPECT_TRUE(existed);
}

TEST_F(KLibPrefsAppTest, EveryTypedAccessorRoundTripsThroughTheFile) {
  const std::string awkward = "l'église d''Arc \"x\" – ünïcödé";
  {
    auto prefs = OpenPrefs();
    prefs->SetPreference(awkward, kPrefsPoliceFont);
    prefs->SetPreferenceBool(false, kPrefsUseAutoCompletion);
    prefs->SetPreferenceBool(true, kPrefsIsFileMemory);
    prefs->SetPreferenceInt(-42, kPrefsPoliceSize);
    prefs->SetPreferenceFloat(1.5f, kPrefsAutoSaveDelay);
    EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), awkward);
  }
  EXPECT_EQ(Query("SELECT Valeur FROM Preferences WHERE Cle = 'kPrefsPoliceFont'"), std::vector<std::string>{awkward});
  EXPECT_EQ(Query("SELECT Valeur FROM Preferences WHERE Cle = 'kPrefsAutoSaveDelay'"), std::vector<std::string>{"1.500000"});
  EXPECT_EQ(Query("SELECT Valeur FROM Preferences WHERE Cle = 'kPrefsUseAutoCompletion'"), std::vector<std::string>{"0"});

  bool existed = false;
  auto prefs = OpenPrefs(&existed);
  EXPECT_TRUE(existed);
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), awkward) << "values are read back exactly, apostrophes included";
  EXPECT_FALSE(prefs->GetPreferenceBool(kPrefsUseAutoCompletion, true));
  EXPECT_TRUE(prefs->GetPreferenceBool(kPrefsIsFileMemory, false));
  EXPECT_EQ(prefs->GetPreferenceInt(kPrefsPoliceSize, 0), -42);
  EXPECT_FLOAT_EQ(prefs->GetPreferenceFloat(kPrefsAutoSaveDelay, 0.0f), 1.5f);
}

TEST_F(KLibPrefsAppTest, TypedGettersReadStoredTexts) {
  struct Case {
    const char* stored;
    bool asBool;
    int asInt;
    float asFloat;
  };
  // The caller's defaults are true, 99 and 9.5.
  const Case cases[] = {
      {"1", true, 1, 1.0f},         {"0", false, 0, 0.0f},       {"true", false, 0, 0.0f},
      {"yes", false, 0, 0.0f},      {"12abc", false, 12, 12.0f}, {"abc", false, 0, 0.0f},
      {"  7", false, 7, 7.0f},      {"-3", false, -3, -3.0f},    {"2.75xyz", false, 2, 2.75f},
      {"", true, 99, 9.5f},
  };
  auto prefs = OpenPrefs();
  for (const Case& c : cases) {
    prefs->SetPreference(c.stored, kPrefsPoliceFont);
    EXPECT_EQ(prefs->GetPreferenceBool(kPrefsPoliceFont, true), c.asBool) << '"' << c.stored << '"';
    EXPECT_EQ(prefs->GetPreferenceInt(kPrefsPoliceFont, 99), c.asInt) << '"' << c.stored << '"';
    EXPECT_FLOAT_EQ(prefs->GetPreferenceFloat(kPrefsPoliceFont, 9.5f), c.asFloat) << '"' << c.stored << '"';
  }
}

// The name order goes into the file as its fixed number and comes back from the reopened
// file; stored numbers other than 0 put the first names first, texts that read as no number
// the surnames, and the order never reads as "follow the preference".
TEST_F(KLibPrefsAppTest, NameOrderRoundTripsThroughTheFile) {
  const struct {
    EKLibOrdreNom order;
    const char* stored;
  } orders[] = {{kOrdreNomSurnamesFirst, "0"}, {kOrdreNomFirstNamesFirst, "1"}};
  for (const auto& row : orders) {
    OpenPrefs()->SetPreferenceInt(row.order, kPrefsOrderNomPrenom);
    EXPECT_EQ(Query("SELECT Valeur FROM Preferences WHERE Cle = 'kPrefsOrderNomPrenom'"),
              std::vector<std::string>{row.stored});
    EXPECT_EQ(GetOrdreNom(OpenPrefs().get()), row.order) << row.stored;
  }

  const struct {
    const char* stored;
    EKLibOrdreNom order;
  } texts[] = {
      {"2", kOrdreNomFirstNamesFirst}, {"-1", kOrdreNomFirstNamesFirst}, {" 1", kOrdreNomFirstNamesFirst},
      {"abc", kOrdreNomSurnamesFirst}, {"", kOrdreNomSurnamesFirst},
  };
  auto prefs = OpenPrefs();
  for (const auto& row : texts) {
    prefs->SetPreference(row.stored, kPrefsOrderNomPrenom);
    EXPECT_EQ(GetOrdreNom(prefs.get()), row.order) << '"' << row.stored << '"';
  }
  prefs->SetPreferenceInt(kOrdreNomFirstNamesFirst, kPrefsOrderNomPrenom);
  prefs->DeletePreference(kPrefsOrderNomPrenom);
  EXPECT_EQ(GetOrdreNom(prefs.get()), kOrdreNomSurnamesFirst) << "the default comes back";
  EXPECT_EQ(GetOrdreNom(nullptr), kOrdreNomSurnamesFirst);
}

TEST_F(KLibPrefsAppTest, KeysWithoutDefaultAreNeverStored) {
  auto prefs = OpenPrefs();
  prefs->SetPreference("value", "kPrefsNoSuchKey");
  EXPECT_EQ(prefs->GetPreference("kPrefsNoSuchKey", "callerDefault"), "callerDefault");
  EXPECT_EQ(Count("Cle = 'kPrefsNoSuchKey'"), 0);
}

TEST_F(KLibPrefsAppTest, DeletedKeyComesBackWithItsDefault) {
  auto prefs = OpenPrefs();
  prefs->SetPreferenceInt(99, kPrefsExportAgeMax);
  prefs->DeletePreference(kPrefsExportAgeMax);
  EXPECT_EQ(Count("Cle = 'kPrefsExportAgeMax'"), 0);
  EXPECT_EQ(prefs->GetPreference(kPrefsExportAgeMax, "x"), "75");
  EXPECT_EQ(prefs->GetPreference(kPrefsExportAgeMax, "x"), "75");
  EXPECT_EQ(Count("Cle = 'kPrefsExportAgeMax'"), 1);
  EXPECT_EQ(Query("SELECT Categorie FROM Preferences WHERE Cle = 'kPrefsExportAgeMax'"),
            std::vector<std::string>{"kPrefsCategorieImportExport"});
}

TEST_F(KLibPrefsAppTest, MissingRowOfAKeyTakesTheCategoryOfItsDefault) {
  auto prefs = OpenPrefs();
  prefs->GetPreference(kPrefsOrdreDates, "");
  Execute("DELETE FROM Preferences WHERE Cle = 'kPrefsCensusHideAlert'");
  prefs->SetPreferenceBool(true, kPrefsCensusHideAlert);
  EXPECT_EQ(Query("SELECT Categorie || '|' || Valeur FROM Preferences WHERE Cle = 'kPrefsCensusHideAlert'"),
            std::vector<std::string>{"kPrefsCensusHideAlert|1"});
}

TEST_F(KLibPrefsAppTest, OfTwoRowsOfOneKeyTheSmallerUpperCaseFormWins) {
  auto prefs = OpenPrefs();
  prefs->GetPreference(kPrefsPoliceFont, "");
  Execute("INSERT INTO Preferences (Categorie, Cle, Valeur, ValeurUCND) "
          "VALUES ('kPrefsCategorieSaisie', 'kPrefsPoliceFont', 'Able', 'ABLE')");
  prefs->SetPreference("0", kPrefsIsFileMemory);  // any write reloads the cache
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Able");
}

TEST_F(KLibPrefsAppTest, ReadingAListKeyInsertsNothing) {
  auto prefs = OpenPrefs();
  EXPECT_EQ(prefs->GetPreference(kPrefsExceptionNom, "x"), "af");
  EXPECT_EQ(prefs->GetPreference(kPrefsExceptionNom, "x"), "af");
  EXPECT_EQ(prefs->GetPreference(kPrefsPaysAutoCompletion, "x"), "BE");
  EXPECT_EQ(prefs->GetPreference(kPrefsPaysAutoCompletion, "x"), "BE");
  EXPECT_EQ(Count("Cle = 'kPrefsExceptionNom'"), 38);
  EXPECT_EQ(Count("Cle = 'kPrefsPaysAutoCompletion'"), 6);
  EXPECT_EQ(prefs->GetExceptionsNom().size(), 38u);

  // A list emptied by the user gets its first default element back once, not at every read.
  prefs->ChangeExceptionsNom({});
  EXPECT_EQ(prefs->GetPreference(kPrefsExceptionNom, "x"), "af");
  EXPECT_EQ(prefs->GetPreference(kPrefsExceptionNom, "x"), "af");
  EXPECT_EQ(Count("Cle = 'kPrefsExceptionNom'"), 1);
  EXPECT_EQ(prefs->GetExceptionsNom(), std::vector<std::string>{"af"});
}

TEST_F(KLibPrefsAppTest, ResetAllRestoresDefaultsAndKeepsSites) {
  auto prefs = OpenPrefs();
  prefs->SetPreference("Courier", kPrefsPoliceFont);
  prefs->ChangePaysUtilises({"IT"});
  prefs->AddSiteRechercheEnLigne(KLibSiteRechercheEnLigne("Site", false, true, "https://example.org/?q=%s"));
  prefs->AddFavoriAD(KLibFavoriAD("Archives", "https://archives.example.org"));

  prefs->ResetAll("en");
  EXPECT_EQ(Count("1"), 515);
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Arial");
  EXPECT_EQ(prefs->GetPreference(kPrefsOrdreDates, ""), "0") << "defaults of the language given";
  EXPECT_EQ(prefs->GetPaysUtilises(),
            (std::vector<std::string>{"AU", "CA", "EN", "WL", "CT", "RN", "IE", "NZ", "US"}));
  ASSERT_EQ(prefs->GetSitesRechercheEnLigne().size(), 1u);
  EXPECT_EQ(prefs->GetSitesRechercheEnLigne()[0].mSiteName, "Site");
  ASSERT_EQ(prefs->GetFavorisAD().size(), 1u);
  EXPECT_EQ(Query("SELECT count(*) FROM SiteRechercheEnLigne"), std::vector<std::string>{"1"});
  EXPECT_EQ(Query("SELECT count(*) FROM FavoriAD"), std::vector<std::string>{"1"});
}

TEST_F(KLibPrefsAppTest, ResetPrefsCoherenceWritesTheThresholds) {
  auto prefs = OpenPrefs();
  EXPECT_EQ(prefs->GetPreferenceInt(kPrefsNbJoursEntre2Naissances_Jumeaux, 0), 1);
  prefs->SetPreferenceInt(33, kPrefsAgeMaxiAuMariageFemme);
  prefs->ResetPrefsCoherence();
  EXPECT_EQ(prefs->GetPreferenceInt(kPrefsNbJoursEntre2Naissances_Jumeaux, 0), 5);
  EXPECT_EQ(prefs->GetPreferenceInt(kPrefsAgeMaxiAuMariageFemme, 0), 60);
  EXPECT_EQ(prefs->GetPreferenceInt(kPrefsNbJoursEntre2Naissances_Uniques, 0), 240);
}

TEST_F(KLibPrefsAppTest, InterfaceLanguageIsAskedOnce) {
  KLibPrefsApp prefs(mLocalisation.get());
  EXPECT_EQ(prefs.CurrentAppLanguage(), "fr");
  mLocalisation->SetLanguage("de");  // no resource registered: the tables become empty
  ASSERT_EQ(mLocalisation->GetLocalizedString("KVLOC_LANG_APP"), "xxxKVLOC_LANG_APP");
  EXPECT_EQ(prefs.CurrentAppLanguage(), "fr");
}

TEST_F(KLibPrefsAppTest, MeasurementUnitsFallBackOnTheLanguage) {
  auto en = MakeLocalisation("en");
  KLibPrefsApp prefs(en.get());
  prefs.Open(mPath, "");
  EXPECT_EQ(prefs.GetMeasurementUnits(), "Inches");
  prefs.SetPreference("Centimeters", kPrefsMeasurementUnits);
  EXPECT_EQ(prefs.GetMeasurementUnits(), "Centimeters");
  prefs.SetPreference("", kPrefsMeasurementUnits);
  EXPECT_EQ(prefs.GetMeasurementUnits(), "Inches");
}

TEST_F(KLibPrefsAppTest, DamagedFileIsMovedAsideAndReplaced) {
  const std::string garbage(4096, 'Z');
  for (const char* aside : {".corrupt", ".corrupt.1"}) {
    {
      std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
      out << garbage;
    }
    bool existed = true;
    auto prefs = OpenPrefs(&existed);
    EXPECT_FALSE(existed);
    EXPECT_EQ(Read(mPath + aside), garbage) << "the damaged file is kept under " << aside;
    EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Arial");
    EXPECT_EQ(Count("1"), 515);
  }
}

TEST_F(KLibPrefsAppTest, BusyFileIsLeftInPlace) {
  {
    auto prefs = OpenPrefs();
    prefs->SetPreference("Marker Font", kPrefsPoliceFont);
  }
  const std::string before = Read(mPath);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(mPath.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  // A short wait: the lock is held for the whole opening.
  auto prefs = std::make_unique<KLibPrefsApp>(mLocalisation.get(), 50);
  const bool existed = prefs->Open(mPath, "");
  EXPECT_TRUE(existed) << "a file kept in place is no first start";
  EXPECT_FALSE(std::filesystem::exists(mPath + ".corrupt"));
  EXPECT_EQ(Read(mPath), before);

  ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(holder);
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Marker Font") << "the same connection works once the lock is gone";
}

TEST_F(KLibPrefsAppTest, SitesAndFavouritesAreReplacedAsWholeLists) {
  {
    auto prefs = OpenPrefs();
    prefs->GetPreference(kPrefsOrdreDates, "");
    prefs->DeleteSitesRechercheEnLigne();
    prefs->AddSiteRechercheEnLigne(KLibSiteRechercheEnLigne("Geneanet", true, false, "https://g.example/?n=%s"));
    prefs->AddSiteRechercheEnLigne(KLibSiteRechercheEnLigne("L'annuaire d''O", false, true, "https://o.example/'x'"));
    prefs->DeleteFavorisAD();
    prefs->AddFavoriAD(KLibFavoriAD("AD 35", "https://archives.example/35"));
    prefs->AddFavoriAD(KLibFavoriAD("AD 'quote'", "https://archives.example/q"));
  }
  auto prefs = OpenPrefs();
  prefs->GetPreference(kPrefsOrdreDates, "");  // loads the cache
  const auto sites = prefs->GetSitesRechercheEnLigne();
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].mSiteName, "Geneanet");
  EXPECT_EQ(sites[0].mUrl, "https://g.example/?n=%s");
  EXPECT_TRUE(sites[0].mIsHidden);
  EXPECT_FALSE(sites[0].mIsUserDefined);
  EXPECT_EQ(sites[1].mSiteName, "L'annuaire d''O");
  EXPECT_EQ(sites[1].mUrl, "https://o.example/'x'");
  EXPECT_FALSE(sites[1].mIsHidden);
  EXPECT_TRUE(sites[1].mIsUserDefined);
  const auto favourites = prefs->GetFavorisAD();
  ASSERT_EQ(favourites.size(), 2u);
  EXPECT_EQ(favourites[1].mSiteName, "AD 'quote'");
  EXPECT_EQ(favourites[1].mUrl, "https://archives.example/q");

  prefs->DeleteSitesRechercheEnLigne();
  prefs->DeleteFavorisAD();
  EXPECT_TRUE(prefs->GetSitesRechercheEnLigne().empty());
  EXPECT_TRUE(prefs->GetFavorisAD().empty());
  EXPECT_EQ(Query("SELECT count(*) FROM SiteRechercheEnLigne"), std::vector<std::string>{"0"});
  EXPECT_EQ(Query("SELECT count(*) FROM FavoriAD"), std::vector<std::string>{"0"});
}

TEST_F(KLibPrefsAppTest, BatchWritesReachTheFileAtCommit) {
  auto prefs = OpenPrefs();
  prefs->GetPreference(kPrefsOrdreDates, "");
  prefs->BeginBatch();
  prefs->SetPreferenceInt(11, kPrefsPoliceSize);
  prefs->AddFavoriAD(KLibFavoriAD("A", "u"));
  EXPECT_EQ(prefs->GetPreferenceInt(kPrefsPoliceSize, 0), 11);
  prefs->CommitBatch();
  EXPECT_EQ(Query("SELECT Valeur FROM Preferences WHERE Cle = 'kPrefsPoliceSize'"), std::vector<std::string>{"11"});
  EXPECT_EQ(Query("SELECT count(*) FROM FavoriAD"), std::vector<std::string>{"1"});
}

TEST_F(KLibPrefsAppTest, ReopeningOnAnotherFileReloadsFromIt) {
  auto prefs = OpenPrefs();
  prefs->SetPreference("First", kPrefsPoliceFont);
  const std::string otherPath = mFolder + "/other.sqlite";
  EXPECT_FALSE(prefs->Open(otherPath, ""));
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "Arial");
  EXPECT_TRUE(prefs->Open(mPath, ""));
  EXPECT_EQ(prefs->GetPreference(kPrefsPoliceFont, ""), "First");
}
