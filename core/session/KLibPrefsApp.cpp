// The application preferences database: life cycle of the file, the preference cache, typed
// accessors, full reset, online search sites, favourite archives sites and batches.
//
// Every text goes to SQLite as a bound parameter, so values come back exactly as they were
// given, apostrophes included.

#include "session/KLibPrefsApp.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "session/KLibFileServices.h"
#include "session/KLibLocalisation.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

KLIB_REGISTER_LOG_CATEGORY(prefsAppCategory, "KLibPrefsApp");

namespace {

constexpr const char* kPrefsAppExceptionCategory = "KompexSQLiteException";
constexpr int kPrefsAppOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;  // 6

constexpr const char* kPrefsAppInsertRowSql =
    "INSERT INTO Preferences (Categorie, Cle, Valeur, ValeurUCND) VALUES (?, ?, ?, ?)";

// True when the last failure of the connection is one that passes by itself (another
// connection holds a lock on the file): the file must then be left alone.
bool PrefsIsTransientFailure(sqlite3* handle, const SQLiteException& exception) {
  if (handle != nullptr) {
    const int code = sqlite3_errcode(handle) & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return true;
  }
  const std::string& error = exception.GetErrorDescription();
  return error.find("database is locked") != std::string::npos ||
         error.find("database table is locked") != std::string::npos ||
         error.find("SQLITE_BUSY") != std::string::npos;
}

// Moves a damaged preferences file aside, to "<path>.corrupt", or "<path>.corrupt.N" with the
// first free N, together with its rollback journal or write-ahead log. Answers the new path,
// or the empty text when the file could not be moved.
std::string PrefsMoveDamagedFileAside(const std::string& path) {
  if (!IsFileReadable(path)) return std::string();
  std::string aside = path + ".corrupt";
  for (int n = 1; IsFileReadable(aside); ++n) {
    if (n > 9999) return std::string();
    aside = StringWithFormat("%s.corrupt.%d", path.c_str(), n);
  }
  if (!RenameFile(path, aside)) return std::string();
  for (const char* suffix : {"-journal", "-wal"}) {
    const std::string companion = path + suffix;
    // A companion left in place could be taken for one of the file created next: it is said.
    if (IsFileReadable(companion) && !RenameFile(companion, aside + suffix))
      KLIB_LOG(1, "KLibPrefsApp", "Companion of the damaged preferences file left in place : %s", companion.c_str());
  }
  return aside;
}

// Leading blanks skipped, then a decimal number read up to the first character that does not
// belong to it; 0 when the text does not begin with a number.
int PrefsParseInt(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin != '\0' && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  if (!(std::isdigit(static_cast<unsigned char>(*begin)) ||
        ((*begin == '-' || *begin == '+') && std::isdigit(static_cast<unsigned char>(begin[1])))))
    return 0;
  const long value = std::strtol(begin, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Same rule for a real number, with the point as decimal separator whatever the locale.
float PrefsParseFloat(const std::string& text) {
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  bool negative = false;
  if (begin < end && (*begin == '+' || *begin == '-')) {
    negative = *begin == '-';
    ++begin;
  }
  if (begin >= end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.')) return 0.0f;
  float value = 0.0f;
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  (void)ptr;
  if (ec != std::errc()) return 0.0f;
  return negative ? -value : value;
}

// "%f" with the point as decimal separator whatever the locale.
std::string PrefsFormatFloat(float value) {
  char buffer[400];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value),
                                       std::chars_format::fixed, 6);
  if (ec != std::errc()) return "0.000000";
  return std::string(buffer, ptr);
}

// Runs work on the preferences file. A failure of SQLite is logged and answers false: the
// preferences never let one reach their caller.
template <class TWork>
bool PrefsGuard(TWork&& work) {
  try {
    work();
    return true;
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
    return false;
  }
}

bool PrefsIsListKey(const std::string& key) {
  return key == kPrefsExceptionNom || key == kPrefsExceptionPrenom || key == kPrefsExceptionLieu ||
         key == kPrefsPaysAutoCompletion;
}

}  // namespace

// ---- Life cycle ----

KLibPrefsApp::KLibPrefsApp(KLibLocalisation* localisation, int busyTimeoutMs)
    : mLocalisation(localisation), mBusyTimeoutMs(busyTimeoutMs) {}

KLibPrefsApp::~KLibPrefsApp() {
  mBatchStatement.reset();
  try {
    mDatabase.Close();
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
  }
}

void KLibPrefsApp::OpenFile(const std::string& path) {
  mDatabase.OpenWithFlags(path, kPrefsAppOpenFlags, nullptr);
  sqlite3_busy_timeout(mDatabase.GetDatabaseHandle(), mBusyTimeoutMs);
}

bool KLibPrefsApp::Open(const std::string& path, const std::string& language) {
  mIsLoaded = false;
  mCacheFromFile = false;
  bool fileLeftBusy = false;
  try {
    OpenFile(path);
    SQLiteStatement statement(&mDatabase);
    statement.SqlStatement("PRAGMA integrity_check;");
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
    if (PrefsIsTransientFailure(mDatabase.GetDatabaseHandle(), exception)) {
      // Another connection holds the file: it is not damaged, keep it and its connection.
      KLIB_LOG(2, "KLibPrefsApp", "Preferences file busy, left in place : %s", path.c_str());
      fileLeftBusy = true;
    } else {
      static_cast<void>(PrefsGuard([&] { mDatabase.Close(); }));
      const std::string aside = PrefsMoveDamagedFileAside(path);
      if (!aside.empty())
        KLIB_LOG(2, "KLibPrefsApp", "Damaged preferences file moved to : %s", aside.c_str());
      else if (IsFileReadable(path))
        KLIB_LOG(1, "KLibPrefsApp", "Damaged preferences file could not be moved aside : %s", path.c_str());
      // A file that cannot be opened leaves the object closed: every preference then answers
      // its default, and nothing is saved.
      if (!PrefsGuard([&] { OpenFile(path); }))
        KLIB_LOG(1, "KLibPrefsApp", "Preferences file cannot be opened, the defaults are used : %s", path.c_str());
    }
  }

  bool tableExisted = false;
  // Whether the table exists cannot always be read while the file is locked. A file kept in
  // place is not a first start unless it is known to lack the table.
  if (!PrefsGuard([&] { tableExisted = mDatabase.TableExists("Preferences"); })) tableExisted = fileLeftBusy;

  InitDefaultPreferences(language);
  return tableExisted;
}

void KLibPrefsApp::Close() {
  static_cast<void>(PrefsGuard([&] { mDatabase.Close(); }));
}

// ---- Tables and cache ----

void KLibPrefsApp::CreateTables() {
  SQLiteStatement statement(&mDatabase);
  bool preferencesCreated = false;
  if (!mDatabase.TableExists("Preferences")) {
    KLIB_LOG(3, "KLibPrefsApp", "Table préférences exists : %s", "NON");
    statement.SqlStatement("CREATE TABLE Preferences (Categorie TEXT, Cle TEXT, Valeur TEXT, ValeurUCND TEXT, Binary BLOB)");
    statement.SqlStatement("CREATE INDEX idxCategorie ON Preferences(Categorie)");
    statement.SqlStatement("CREATE INDEX idxCle ON Preferences(Cle)");
    statement.SqlStatement("CREATE INDEX idxValeur ON Preferences(ValeurUCND)");
    preferencesCreated = true;
  }
  if (!mDatabase.TableExists("SiteRechercheEnLigne"))
    statement.SqlStatement("CREATE TABLE SiteRechercheEnLigne (SiteName TEXT, Url TEXT, IsHidden INTEGER, IsUserDefined INTEGER )");
  if (!mDatabase.TableExists("FavoriAD"))
    statement.SqlStatement("CREATE TABLE FavoriAD ( SiteName TEXT, Url TEXT )");
  if (preferencesCreated) WriteDefaults();
}

void KLibPrefsApp::EnsureLoaded() {
  if (mIsLoaded) return;
  // The defaults answer while the file cannot be read. A file held by another connection
  // beyond the busy timeout is tried again at the next access; any other failure is not tried
  // again before the next opening (a successful write still reloads the cache).
  static_cast<void>(PrefsGuard([&] { CreateTables(); }));
  mIsLoaded = LoadCache() != ReadOutcome::kBusy;
}

KLibPrefsApp::ReadOutcome KLibPrefsApp::LoadCache() {
  // Each table is read aside, then taken whole: a table that cannot be read leaves its part
  // of the cache as it was.
  std::map<std::string, PrefEntry> preferences;
  ExceptionList exceptionsNom;
  ExceptionList exceptionsLieu;
  ExceptionList exceptionsPrenom;
  std::vector<std::string> paysUtilises;
  ReadOutcome outcome = ReadOutcome::kRead;
  try {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("SELECT Categorie, Cle, Valeur FROM Preferences ORDER BY ValeurUCND");
    while (statement.FetchRow()) {
      const std::string key = statement.GetColumnString("Cle");
      std::string value = statement.GetColumnString("Valeur");
      if (key == kPrefsExceptionLieu) {
        exceptionsLieu.emplace_back(value, MakeExceptionPattern(value));
      } else if (key == kPrefsExceptionNom) {
        exceptionsNom.emplace_back(value, MakeExceptionPattern(value));
      } else if (key == kPrefsExceptionPrenom) {
        exceptionsPrenom.emplace_back(value, MakeExceptionPattern(value));
      } else if (key == kPrefsPaysAutoCompletion) {
        const bool unitedKingdom = value == "EN";
        paysUtilises.push_back(std::move(value));
        if (unitedKingdom) {
          // The nations of the United Kingdom go with it.
          paysUtilises.push_back("WL");
          paysUtilises.push_back("CT");
          paysUtilises.push_back("RN");
        }
      } else {
        // For a key with several rows, the first row read wins.
        preferences.emplace(key, PrefEntry(statement.GetColumnString("Categorie"), std::move(value)));
      }
    }
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
    outcome = PrefsIsTransientFailure(mDatabase.GetDatabaseHandle(), exception) ? ReadOutcome::kBusy
                                                                                : ReadOutcome::kFailed;
  }
  if (outcome == ReadOutcome::kRead) {
    mPreferences = std::move(preferences);
    mExceptionsNom = std::move(exceptionsNom);
    mExceptionsLieu = std::move(exceptionsLieu);
    mExceptionsPrenom = std::move(exceptionsPrenom);
    mPaysUtilises = std::move(paysUtilises);
    mCacheFromFile = true;
  }

  std::vector<KLibSiteRechercheEnLigne> sites;
  if (PrefsGuard([&] {
        SQLiteStatement statement(&mDatabase);
        statement.Sql("SELECT SiteName, Url, IsHidden, IsUserDefined FROM SiteRechercheEnLigne");
        while (statement.FetchRow()) {
          sites.emplace_back(statement.GetColumnString("SiteName"), statement.GetColumnInt("IsHidden") != 0,
                             statement.GetColumnInt("IsUserDefined") != 0, statement.GetColumnString("Url"));
        }
      }))
    mSitesRechercheEnLigne = std::move(sites);

  std::vector<KLibFavoriAD> favoris;
  if (PrefsGuard([&] {
        SQLiteStatement statement(&mDatabase);
        statement.Sql("SELECT SiteName, Url FROM FavoriAD");
        while (statement.FetchRow())
          favoris.emplace_back(statement.GetColumnString("SiteName"), statement.GetColumnString("Url"));
      }))
    mFavorisAD = std::move(favoris);
  return outcome;
}

void KLibPrefsApp::WriteDefaults() {
  SQLiteStatement transaction(&mDatabase);
  transaction.BeginTransaction();
  try {
    for (const auto& entry : mPreferencesDefaut) static_cast<void>(InsertDefaultRow(entry));
    transaction.CommitTransaction();
  } catch (const SQLiteException&) {
    transaction.RollbackTransactionIfOpen();
    throw;
  }
}

bool KLibPrefsApp::InsertDefaultRow(const DefaultMap::value_type& entry) {
  return PrefsGuard([&] {
    SQLiteStatement statement(&mDatabase);
    statement.Sql(kPrefsAppInsertRowSql);
    statement.BindString(1, entry.second.first);
    statement.BindString(2, entry.first);
    statement.BindString(3, entry.second.second);
    statement.BindString(4, StrUCD(entry.second.second));
    statement.ExecuteAndFinalize();
  });
}

void KLibPrefsApp::RewriteAllDefaults() {
  try {
    SQLiteStatement statement(&mDatabase);
    statement.SqlStatement("DELETE FROM Preferences");
    WriteDefaults();
    LoadCache();
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
  }
}

const std::string* KLibPrefsApp::FirstListElement(const std::string& key) const {
  if (key == kPrefsPaysAutoCompletion) return mPaysUtilises.empty() ? nullptr : &mPaysUtilises.front();
  if (!PrefsIsListKey(key)) return nullptr;
  const ExceptionList& list = ExceptionsForKey(key);
  return list.empty() ? nullptr : &list.front().first;
}

// ---- Preferences ----

std::string KLibPrefsApp::GetPreference(const std::string& key, const std::string& defaultValue) {
  EnsureLoaded();
  const auto found = mPreferences.find(key);
  if (found != mPreferences.end()) return found->second.second;

  // A list key lives in its list, not in the map: while the list has rows, its first element
  // answers and no default row is added.
  if (const std::string* element = FirstListElement(key)) return *element;

  const auto defaultEntry = mPreferencesDefaut.lower_bound(key);
  if (defaultEntry != mPreferencesDefaut.end() && defaultEntry->first == key) {
    // The row is added only to a file whose preferences were read (otherwise the user's own
    // row may be there, unread). Not written, the default is kept in memory, so that the next
    // reads neither wait for the file again nor log the same failure.
    if (mCacheFromFile && InsertDefaultRow(*defaultEntry))
      static_cast<void>(LoadCache());
    else
      mPreferences.emplace(key, defaultEntry->second);
    return defaultEntry->second.second;
  }
  return defaultValue;
}

bool KLibPrefsApp::GetPreferenceBool(const std::string& key, bool defaultValue) {
  const std::string value = GetPreference(key, "");
  if (value.empty()) return defaultValue;
  return value == "1";
}

int KLibPrefsApp::GetPreferenceInt(const std::string& key, int defaultValue) {
  const std::string value = GetPreference(key, "");
  if (value.empty()) return defaultValue;
  return PrefsParseInt(value);
}

EKLibOrdreNom GetOrdreNom(KLibPrefsApp* prefs) {
  if (prefs == nullptr) return kOrdreNomSurnamesFirst;
  return prefs->GetPreferenceInt(kPrefsOrderNomPrenom, 0) == 0 ? kOrdreNomSurnamesFirst : kOrdreNomFirstNamesFirst;
}

float KLibPrefsApp::GetPreferenceFloat(const std::string& key, float defaultValue) {
  const std::string value = GetPreference(key, "");
  if (value.empty()) return defaultValue;
  return PrefsParseFloat(value);
}

void KLibPrefsApp::SetPreference(const std::string& value, const std::string& key) {
  EnsureLoaded();
  try {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("SELECT Categorie FROM Preferences WHERE Cle = ?");
    statement.BindString(1, key);
    const bool present = statement.FetchRow();
    statement.Finalize();

    const std::string valueUCD = StrUCD(value);
    if (present) {
      statement.Sql("UPDATE Preferences SET Valeur = ?, ValeurUCND = ? WHERE Cle = ?");
      statement.BindString(1, value);
      statement.BindString(2, valueUCD);
      statement.BindString(3, key);
      statement.ExecuteAndFinalize();
    } else {
      const auto defaultEntry = mPreferencesDefaut.lower_bound(key);
      if (defaultEntry != mPreferencesDefaut.end() && defaultEntry->first == key) {
        statement.Sql(kPrefsAppInsertRowSql);
        statement.BindString(1, defaultEntry->second.first);
        statement.BindString(2, key);
        statement.BindString(3, value);
        statement.BindString(4, valueUCD);
        statement.ExecuteAndFinalize();
      }
      // A key without a default is never created.
    }
    LoadCache();
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
    KLIB_LOG(1, "KLibPrefsApp", "Preference not saved : %s", key.c_str());
  }
}

void KLibPrefsApp::SetPreferenceBool(bool value, const std::string& key) { SetPreference(value ? "1" : "0", key); }

void KLibPrefsApp::SetPreferenceInt(int value, const std::string& key) { SetPreference(StringWithFormat("%d", value), key); }

void KLibPrefsApp::SetPreferenceFloat(float value, const std::string& key) { SetPreference(PrefsFormatFloat(value), key); }

void KLibPrefsApp::DeletePreference(const std::string& key) {
  EnsureLoaded();
  mPreferences.erase(key);
  try {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("DELETE FROM Preferences WHERE Cle = ?");
    statement.BindString(1, key);
    statement.ExecuteAndFinalize();
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
  }
}

void KLibPrefsApp::ResetAll(const std::string& language) {
  static_cast<void>(PrefsGuard([&] { CreateTables(); }));
  InitDefaultPreferences(language);
  RewriteAllDefaults();
  mIsLoaded = false;
}

void KLibPrefsApp::ResetPrefsCoherence() {
  SetPreferenceInt(15, kPrefsAgeMiniNaissanceHomme);
  SetPreferenceInt(70, kPrefsAgeMaxiNaissanceHomme);
  SetPreferenceInt(13, kPrefsAgeMiniNaissanceFemme);
  SetPreferenceInt(50, kPrefsAgeMaxiNaissanceFemme);
  SetPreferenceInt(240, kPrefsNbJoursEntre2Naissances_Uniques);
  SetPreferenceInt(5, kPrefsNbJoursEntre2Naissances_Jumeaux);
  SetPreferenceInt(90, kPrefsAgeMaxiAuDecesHomme);
  SetPreferenceInt(100, kPrefsAgeMaxiAuDecesFemme);
  SetPreferenceInt(30, kPrefsEcartAgeEntreEpoux);
  SetPreferenceInt(15, kPrefsAgeMiniAuMariageHomme);
  SetPreferenceInt(12, kPrefsAgeMiniAuMariageFemme);
  SetPreferenceInt(70, kPrefsAgeMaxiAuMariageHomme);
  SetPreferenceInt(60, kPrefsAgeMaxiAuMariageFemme);
}

std::string KLibPrefsApp::CurrentAppLanguage() {
  KLIB_LOG(3, "KLibPrefsApp", "Current AppLanguage : %s", mCurrentAppLanguage.c_str());
  if (mCurrentAppLanguage.empty()) {
    mCurrentAppLanguage = mLocalisation != nullptr ? mLocalisation->GetLocalizedString("KVLOC_LANG_APP")
                                                   : std::string("xxxKVLOC_LANG_APP");
  }
  return mCurrentAppLanguage;
}

std::string KLibPrefsApp::GetMeasurementUnits() {
  const std::string units = GetPreference(kPrefsMeasurementUnits, "");
  if (!units.empty()) return units;
  return CurrentAppLanguage() == "en" ? "Inches" : "Centimeters";
}

// ---- Online search sites and favourite archives sites ----

std::vector<KLibSiteRechercheEnLigne> KLibPrefsApp::GetSitesRechercheEnLigne() const { return mSitesRechercheEnLigne; }

void KLibPrefsApp::AddSiteRechercheEnLigne(const KLibSiteRechercheEnLigne& site) {
  mSitesRechercheEnLigne.push_back(site);
  try {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("INSERT INTO SiteRechercheEnLigne (SiteName, Url, IsHidden, IsUserDefined) VALUES (?, ?, ?, ? )");
    statement.BindString(1, site.mSiteName);
    statement.BindString(2, site.mUrl);
    statement.BindInt(3, site.mIsHidden ? 1 : 0);
    statement.BindInt(4, site.mIsUserDefined ? 1 : 0);
    statement.ExecuteAndFinalize();
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
  }
}

void KLibPrefsApp::DeleteSitesRechercheEnLigne() {
  mSitesRechercheEnLigne.clear();
  static_cast<void>(PrefsGuard([&] { SQLiteStatement(&mDatabase).SqlStatement("DELETE FROM SiteRechercheEnLigne"); }));
}

std::vector<KLibFavoriAD> KLibPrefsApp::GetFavorisAD() const { return mFavorisAD; }

void KLibPrefsApp::AddFavoriAD(const KLibFavoriAD& favori) {
  mFavorisAD.push_back(favori);
  try {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("INSERT INTO FavoriAD (SiteName, Url ) VALUES (?, ? )");
    statement.BindString(1, favori.mSiteName);
    statement.BindString(2, favori.mUrl);
    statement.ExecuteAndFinalize();
  } catch (const SQLiteException& exception) {
    exception.Show(kPrefsAppExceptionCategory);
  }
}

void KLibPrefsApp::DeleteFavorisAD() {
  mFavorisAD.clear();
  static_cast<void>(PrefsGuard([&] { SQLiteStatement(&mDatabase).SqlStatement("DELETE FROM FavoriAD"); }));
}

// ---- Batches ----

void KLibPrefsApp::BeginBatch() {
  // Without a transaction, the operations of the batch are written one by one.
  auto statement = std::make_unique<SQLiteStatement>(&mDatabase);
  if (PrefsGuard([&] { statement->BeginTransaction(); })) mBatchStatement = std::move(statement);
}

void KLibPrefsApp::CommitBatch() {
  if (!mBatchStatement) return;
  std::unique_ptr<SQLiteStatement> statement = std::move(mBatchStatement);
  // A commit that fails has rolled the batch back (the failure is logged).
  static_cast<void>(PrefsGuard([&] { statement->CommitTransaction(); }));
}
