#include "KLibTestSession.h"

#include "KLibTestApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFactoryCallback.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

#include <atomic>
#include <cstdio>

KLibTestApplicationCallback& KLibTestCallback() {
  // Destroyed at exit, which also removes its temporary folder.
  static KLibTestApplicationCallback callback;
  return callback;
}

void KLibTestInstallCallback() {
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&KLibTestCallback()));
}

void KLibTestRegisterCoreResources(KLibLocalisation& localisation) {
  localisation.AddResource("KLibLocalizable", "strings", 0);
  localisation.AddResource("KLibLocalizableUIMain", "strings", 0);
  localisation.AddResource("KLibLocalizableDashboard", "strings", 0);
  localisation.AddResource("KLibLocalizableFamilySearch", "strings", 0);
  localisation.AddResource("KLibLocalizableDocs", "strings", 2);
  localisation.AddResource("KLibLocalizableListePerso", "strings", 0);
  localisation.AddResource("KLibLocalizableRechercheLiens", "strings", 0);
}

KLibLocalisation& KLibTestLocalisation() {
  static KLibLocalisation* localisation = [] {
    auto* made = new KLibLocalisation();
    KLibTestRegisterCoreResources(*made);
    made->SetLanguage("en");
    return made;
  }();
  return *localisation;
}

KLibTestSession::KLibTestSession(const std::string& language) : mLocalisation(std::make_unique<KLibLocalisation>()) {
  static std::atomic<int> sessionCounter{0};
  KLibTestRegisterCoreResources(*mLocalisation);
  mLocalisation->SetLanguage(language);
  mPrefsPath = KLibTestCallback().GetTemporaryDirectory() + "prefsLib-" + std::to_string(++sessionCounter) + ".sqlite";
  std::remove(mPrefsPath.c_str());
  mPrefs = std::make_unique<KLibPrefsApp>(mLocalisation.get());
  mPrefs->Open(mPrefsPath, std::string());
  mSession = std::make_unique<KLibSession>(mLocalisation.get(), mPrefs.get());
}

KLibTestSession::~KLibTestSession() {
  mSession.reset();
  mPrefs.reset();
  std::remove(mPrefsPath.c_str());
}
