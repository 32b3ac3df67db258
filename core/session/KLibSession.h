#pragma once
// The process-wide session: the localisation tables and the application preferences that
// every core object reaches through its database connection. It owns neither object; their
// creator keeps both alive at least as long as the session. Never copied.

#include <string>

class KLibLocalisation;
class KLibPrefsApp;

class KLibSession {
 public:
  // Seeds the standard pseudo-random generator with the current time in seconds.
  KLibSession(KLibLocalisation* localisation, KLibPrefsApp* prefs);
  virtual ~KLibSession();

  KLibSession(const KLibSession&) = delete;
  KLibSession& operator=(const KLibSession&) = delete;

  KLibLocalisation* GetLocalisation() const { return mLocalisation; }
  KLibPrefsApp* GetPrefs() const { return mPrefs; }

  // Lookups in the common, mobile and documents tables: the key's text, or "xxx" followed
  // by the key when it is missing.
  std::string GetLocalizedString(const std::string& key) const;
  std::string GetLocalizedMobileString(const std::string& key) const;
  std::string GetLocalizedDocString(const std::string& key) const;

 private:
  KLibLocalisation* mLocalisation;
  KLibPrefsApp* mPrefs;
};
