#include "session/KLibStrOrdinal.h"

#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

std::string StrOrdinal(KLibSession* session, int n) {
  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  const std::string language = prefs != nullptr ? prefs->CurrentAppLanguage() : std::string();
  const std::string number = std::to_string(n);
  if (language == "fr") return number + (n == 1 ? "er" : "ème");
  if (language == "de") return number + ".";
  if (n < 0) return number + "th";
  if (n >= 10 && n <= 19) return number + "th";  // 111 and 121 end by their last digit
  switch (n % 10) {
    case 1:
      return number + "st";
    case 2:
      return number + "nd";
    case 3:
      return number + "rd";
    default:
      return number + "th";
  }
}
