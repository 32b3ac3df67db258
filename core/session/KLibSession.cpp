#include "session/KLibSession.h"

#include "session/KLibLocalisation.h"

#include <cstdlib>
#include <ctime>

KLibSession::KLibSession(KLibLocalisation* localisation, KLibPrefsApp* prefs)
    : mLocalisation(localisation), mPrefs(prefs) {
  std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

KLibSession::~KLibSession() = default;

std::string KLibSession::GetLocalizedString(const std::string& key) const {
  if (mLocalisation == nullptr) return "xxx" + key;
  return mLocalisation->GetLocalizedString(key);
}

std::string KLibSession::GetLocalizedMobileString(const std::string& key) const {
  if (mLocalisation == nullptr) return "xxx" + key;
  return mLocalisation->GetLocalizedMobileString(key);
}

std::string KLibSession::GetLocalizedDocString(const std::string& key) const {
  if (mLocalisation == nullptr) return "xxx" + key;
  return mLocalisation->GetLocalizedDocString(key);
}
