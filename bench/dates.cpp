// Date texts: reading (parse + sort key) and display formatting, one core.
//
// Reads one million date texts of mixed kinds (exact, about, before, between, periods,
// numeric, Julian, Hebrew, French republican, phrases, timestamps), computes each one's sort
// key, then formats the parsed dates in the numbered display formats. Prints dates per second
// for each stage; the reading target is at least 500,000 dates a second on one core.

#include "KLibCore.h"
#include "dates/KLibDate.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFactoryCallback.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Serves the shipped resources (the strings tables) from the source tree.
class DatesBenchCallback : public KLibApplicationCallback {
 public:
  std::string GetResourceText(const std::string& name, const std::string& extension) override {
    return ReadFile(std::string(KELVORA_BENCH_RESOURCES_DIR) + "/" + name + "." + extension);
  }
  std::string GetLocalizedResourceText(const std::string& name, const std::string& extension,
                                       const std::string& language) override {
    return ReadFile(std::string(KELVORA_BENCH_RESOURCES_DIR) + "/Strings/" + language + ".lproj/" + name + "." +
                    extension);
  }
  std::string GetTemporaryDirectory() override { return "/tmp/"; }
  KLibTheme GetCurrentTheme() override { return KLibTheme(nullptr); }

 private:
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
};

const char* const kDatesBenchMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kDatesBenchFrenchMonths[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT",
                                               "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC"};
const char* const kDatesBenchHebrewMonths[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "NSN", "IYR", "SVN", "TMZ"};
const char* const kDatesBenchRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII"};

// The i-th text of the mix.
std::string DatesBenchText(unsigned i) {
  const int day = 1 + static_cast<int>(i % 28);
  const int month = static_cast<int>((i / 28) % 12);
  const int year = 1600 + static_cast<int>((i * 7) % 400);
  char text[128];
  switch (i % 16) {
    case 0:
    case 1:
    case 2:
      std::snprintf(text, sizeof(text), "%d %s %d", day, kDatesBenchMonths[month], year);
      break;
    case 3:
      std::snprintf(text, sizeof(text), "ABT %d", year);
      break;
    case 4:
      std::snprintf(text, sizeof(text), "BEF %s %d", kDatesBenchMonths[month], year);
      break;
    case 5:
      std::snprintf(text, sizeof(text), "BET %d AND %d", year, year + 10);
      break;
    case 6:
      std::snprintf(text, sizeof(text), "FROM %d %s %d TO %d", day, kDatesBenchMonths[month], year, year + 3);
      break;
    case 7:
      std::snprintf(text, sizeof(text), "@#DJULIAN@ %d %s %d", day, kDatesBenchMonths[month], year);
      break;
    case 8:
      std::snprintf(text, sizeof(text), "@#DHEBREW@ %d %s %d", day, kDatesBenchHebrewMonths[month % 10], 5400 + year % 300);
      break;
    case 9:
      std::snprintf(text, sizeof(text), "%d %s an %s", day, kDatesBenchFrenchMonths[month], kDatesBenchRoman[i % 13]);
      break;
    case 10:
      std::snprintf(text, sizeof(text), "INT %d (d'apr\xC3\xA8s le registre)", year);
      break;
    case 11:
      std::snprintf(text, sizeof(text), "%02d/%02d/%d", day, month + 1, year);
      break;
    case 12:
      std::snprintf(text, sizeof(text), "vers %d", year);
      break;
    case 13:
      std::snprintf(text, sizeof(text), "1er janvier %d", year);
      break;
    case 14:
      std::snprintf(text, sizeof(text), "%d-%02d-%02d 10:20:30", year, month + 1, day);
      break;
    default:
      std::snprintf(text, sizeof(text), "AFT %d %s %d (bapt.)", day, kDatesBenchMonths[month], year);
      break;
  }
  return text;
}

double DatesBenchSeconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  static DatesBenchCallback callback;
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&callback));
  KLibInstallCore();

  KLibLocalisation localisation;
  localisation.AddResource("KLibLocalizable", "strings", 0);
  localisation.SetLanguage("fr");
  const std::string prefsPath = "/tmp/kelvora-bench-dates-" + std::to_string(getpid()) + ".sqlite";
  std::remove(prefsPath.c_str());
  KLibPrefsApp prefs(&localisation);
  prefs.Open(prefsPath, "fr");
  KLibSession session(&localisation, &prefs);
  prefs.SetPreferenceInt(1, "kPrefsOrdreDates");
  InitDateWithOrder(&session);

  constexpr unsigned kCount = 1000000;
  std::vector<std::string> texts;
  texts.reserve(kCount);
  for (unsigned i = 0; i < kCount; ++i) {
    texts.push_back(DatesBenchText(i));
  }

  // Parse + sort key, one date value reused as a record load reuses its date.
  KLibDate date(&session);
  double checksum = 0.0;
  unsigned valid = 0;
  auto start = std::chrono::steady_clock::now();
  for (const std::string& text : texts) {
    date.SetDateGed(text);
    if (date.IsValid()) {
      ++valid;
    }
    checksum += date.GetDateTri();
  }
  const double parseSeconds = DatesBenchSeconds(start);

  // The same through ComputeDateTri (a new date value for each text, as a record save does).
  start = std::chrono::steady_clock::now();
  double checksumCompute = 0.0;
  for (const std::string& text : texts) {
    checksumCompute += KLibDate::ComputeDateTri(&session, text, "");
  }
  const double computeSeconds = DatesBenchSeconds(start);

  // Formatting: every parsed date in one of the eighteen display formats, in turn.
  std::vector<KLibDate> parsed;
  parsed.reserve(4096);
  for (unsigned i = 0; i < 4096; ++i) {
    parsed.emplace_back(&session, texts[i]);
  }
  std::size_t formattedBytes = 0;
  start = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < kCount; ++i) {
    const KLibDate& value = parsed[i % parsed.size()];
    formattedBytes += value.GetString(1 + static_cast<int>(i % 18), true, false).size();
  }
  const double formatSeconds = DatesBenchSeconds(start);
  // The stored form, format 11.
  start = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < kCount; ++i) {
    formattedBytes += parsed[i % parsed.size()].GetDateGed().size();
  }
  const double gedSeconds = DatesBenchSeconds(start);

  std::remove(prefsPath.c_str());

  std::printf("dates: %u texts, %u valid (checksums %.0f %.0f, %zu bytes formatted)\n", kCount, valid, checksum,
              checksumCompute, formattedBytes);
  std::printf("parse + sort key (SetDateGed, GetDateTri): %.0f dates/s (target 500000)%s\n", kCount / parseSeconds,
              kCount / parseSeconds >= 500000.0 ? "" : "  BELOW TARGET");
  std::printf("parse + sort key (ComputeDateTri):         %.0f dates/s\n", kCount / computeSeconds);
  std::printf("formatting (GetString, formats 1-18):       %.0f dates/s\n", kCount / formatSeconds);
  std::printf("formatting (GetDateGed):                    %.0f dates/s\n", kCount / gedSeconds);
  return valid > 0 ? 0 : 1;
}
