#pragma once
// What the test main sets up before any test runs, and a session for the tests that need one.
//
// The test main installs the test application callback (KLibTestCallback) and builds a
// localisation of the seven core strings resources in English (KLibTestLocalisation).
// A test that changes the installed callback reinstalls the test callback with
// KLibTestInstallCallback before it ends.

#include <memory>
#include <string>

class KLibLocalisation;
class KLibPrefsApp;
class KLibSession;
class KLibTestApplicationCallback;

// The process's test callback (made at first use, never destroyed before exit).
KLibTestApplicationCallback& KLibTestCallback();
// Installs the test callback as the application callback.
void KLibTestInstallCallback();
// Registers the seven core strings resources, in the application's order.
void KLibTestRegisterCoreResources(KLibLocalisation& localisation);
// The localisation built by the test main: the seven core resources, language "en".
KLibLocalisation& KLibTestLocalisation();

// A session as the application makes it at start-up: a localisation of the seven core
// resources in the chosen language, the application preferences opened on a file of their
// own in the test callback's temporary folder (with the interface language), and the
// session on both. The preferences file is removed when the object goes.
class KLibTestSession {
 public:
  explicit KLibTestSession(const std::string& language = "en");
  ~KLibTestSession();

  KLibTestSession(const KLibTestSession&) = delete;
  KLibTestSession& operator=(const KLibTestSession&) = delete;

  KLibSession* GetSession() const { return mSession.get(); }
  KLibLocalisation* GetLocalisation() const { return mLocalisation.get(); }
  KLibPrefsApp* GetPrefs() const { return mPrefs.get(); }
  const std::string& GetPrefsPath() const { return mPrefsPath; }

 private:
  std::unique_ptr<KLibLocalisation> mLocalisation;
  std::unique_ptr<KLibPrefsApp> mPrefs;
  std::unique_ptr<KLibSession> mSession;
  std::string mPrefsPath;
};
