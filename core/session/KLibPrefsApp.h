#pragma once
// The application-wide preferences of the core: an SQLite file of its own holding the table
// of preferences (one text value per key, filed under a category; a few keys are lists), the
// online search sites and the favourite archives sites. Reads are served from an in-memory
// cache; defaults are built in memory and written when the table is new, on a full reset and
// key by key when a missing key is first read. The object takes no lock.
//
// The preferences never stop the program: a file that cannot be opened, read or written (read
// only, full disk, held by another instance beyond the busy timeout) is logged through the
// SQLite failure log, and no exception leaves the object. A preference that cannot be read
// answers its default; one that cannot be written keeps its former value.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/KLibPrefsKeys.h"
#include "sqlite/SQLiteDatabase.h"

class KLibLocalisation;
class SQLiteStatement;

// One online search site offered to the user.
class KLibSiteRechercheEnLigne {
 public:
  KLibSiteRechercheEnLigne() = default;
  KLibSiteRechercheEnLigne(const std::string& siteName, bool isHidden, bool isUserDefined, const std::string& url)
      : mSiteName(siteName), mUrl(url), mIsHidden(isHidden), mIsUserDefined(isUserDefined) {}

  std::string mSiteName;
  std::string mUrl;
  bool mIsHidden = false;
  bool mIsUserDefined = false;
};

// One favourite online archives site.
class KLibFavoriAD {
 public:
  KLibFavoriAD() = default;
  KLibFavoriAD(const std::string& siteName, const std::string& url) : mSiteName(siteName), mUrl(url) {}

  std::string mSiteName;
  std::string mUrl;
};

class KLibPrefsApp {
 public:
  // Capitalisation exception list: (item as typed, match pattern) pairs.
  using ExceptionList = std::vector<std::pair<std::string, std::string>>;

  // busyTimeoutMs: how long an access waits for a lock another connection holds on the file
  // (the wait of the family files unless the caller chooses another).
  explicit KLibPrefsApp(KLibLocalisation* localisation, int busyTimeoutMs = kSQLiteBusyTimeoutMs);
  virtual ~KLibPrefsApp();

  KLibPrefsApp(const KLibPrefsApp&) = delete;
  KLibPrefsApp& operator=(const KLibPrefsApp&) = delete;

  // Opens (or creates) the preferences file and builds the defaults for the language (empty:
  // the interface language). Returns whether the table of preferences existed.
  bool Open(const std::string& path, const std::string& language);
  void Close();

  // Preferences.
  std::string GetPreference(const std::string& key, const std::string& defaultValue);
  bool GetPreferenceBool(const std::string& key, bool defaultValue);
  int GetPreferenceInt(const std::string& key, int defaultValue);
  float GetPreferenceFloat(const std::string& key, float defaultValue);
  void SetPreference(const std::string& value, const std::string& key);
  void SetPreferenceBool(bool value, const std::string& key);
  void SetPreferenceInt(int value, const std::string& key);
  void SetPreferenceFloat(float value, const std::string& key);
  void DeletePreference(const std::string& key);
  void ResetAll(const std::string& language);
  void ResetPrefsCoherence();
  std::string CurrentAppLanguage();
  std::string GetMeasurementUnits();

  // Online search sites and favourite archives sites.
  std::vector<KLibSiteRechercheEnLigne> GetSitesRechercheEnLigne() const;
  void AddSiteRechercheEnLigne(const KLibSiteRechercheEnLigne& site);
  void DeleteSitesRechercheEnLigne();
  std::vector<KLibFavoriAD> GetFavorisAD() const;
  void AddFavoriAD(const KLibFavoriAD& favori);
  void DeleteFavorisAD();

  // A transaction on the preferences connection around several operations.
  void BeginBatch();
  void CommitBatch();

  // Default preferences of a language (empty: the interface language), built in memory.
  void InitDefaultPreferences(const std::string& language);

  // Countries: the table of all countries (code, localised name) ordered by name, and the
  // codes of the countries in use for place completion.
  void InitTousPays();
  void ChangePaysUtilises(const std::vector<std::string>& codes);
  void CheckPays(const std::string& code, bool add);
  const std::vector<std::pair<std::string, std::string>>& GetTousPays() const { return mTousPays; }
  const std::vector<std::string>& GetPaysUtilises() const { return mPaysUtilises; }

  // Capitalisation exceptions. The list key selects the list: "kPrefsExceptionLieu" the
  // places, "kPrefsExceptionPrenom" the first names, any other key the surnames.
  std::pair<bool, std::string> ApplyExceptions(const std::string& text, const std::string& listKey);
  std::pair<bool, std::string> ApplyExceptionsNom(const std::string& text);
  std::pair<bool, std::string> ApplyExceptionsPrenom(const std::string& text);
  std::pair<bool, std::string> ApplyExceptionsLieu(const std::string& text);
  std::vector<std::string> GetExceptions(const std::string& listKey) const;
  std::vector<std::string> GetExceptionsNom() const;
  std::vector<std::string> GetExceptionsPrenom() const;
  std::vector<std::string> GetExceptionsLieu() const;
  void ChangeExceptions(const std::vector<std::string>& items, const std::string& listKey);
  void ChangeExceptionsNom(const std::vector<std::string>& items);
  void ChangeExceptionsPrenom(const std::vector<std::string>& items);
  void ChangeExceptionsLieu(const std::vector<std::string>& items);
  static std::string MakeExceptionPattern(const std::string& item);

 private:
  using PrefEntry = std::pair<std::string, std::string>;  // (category, value)
  using DefaultMap = std::multimap<std::string, PrefEntry>;

  // How a read of the table of preferences went.
  enum class ReadOutcome : int {
    kRead = 0,
    kBusy = 1,    // another connection held the file beyond the busy timeout
    kFailed = 2,  // any other failure (no table, unreadable file, closed connection)
  };

  // Opens the connection on the file with the object's busy timeout.
  void OpenFile(const std::string& path);
  void CreateTables();
  void EnsureLoaded();
  ReadOutcome LoadCache();
  void WriteDefaults();
  // False when the row could not be written (the failure is logged).
  [[nodiscard]] bool InsertDefaultRow(const DefaultMap::value_type& entry);
  void RewriteAllDefaults();
  void InsertPaysRow(SQLiteStatement& statement, const std::string& code);
  const ExceptionList& ExceptionsForKey(const std::string& listKey) const;
  // The first element of a list key's in-memory list, or null when that list is empty or the
  // key is no list key.
  const std::string* FirstListElement(const std::string& key) const;

  KLibLocalisation* mLocalisation = nullptr;
  int mBusyTimeoutMs = kSQLiteBusyTimeoutMs;
  std::string mCurrentAppLanguage;
  SQLiteDatabase mDatabase;
  bool mIsLoaded = false;
  // Whether the table of preferences has been read since the file was opened: until then, a
  // missing key may have its row in the file, and no default row is added for it.
  bool mCacheFromFile = false;
  std::vector<KLibFavoriAD> mFavorisAD;
  std::vector<KLibSiteRechercheEnLigne> mSitesRechercheEnLigne;
  DefaultMap mPreferencesDefaut;
  std::map<std::string, PrefEntry> mPreferences;
  ExceptionList mExceptionsNom;
  ExceptionList mExceptionsLieu;
  ExceptionList mExceptionsPrenom;
  std::unique_ptr<SQLiteStatement> mBatchStatement;
  std::vector<std::pair<std::string, std::string>> mTousPays;
  std::vector<std::string> mPaysUtilises;
};

// The preference "kPrefsOrderNomPrenom" as a name order: 0, a missing or empty value and no
// preferences at all give surnames first; any other stored number gives first names first.
EKLibOrdreNom GetOrdreNom(KLibPrefsApp* prefs);
