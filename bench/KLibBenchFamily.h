#pragma once
// What the record benchmarks share: an application callback serving the source tree's
// resources, a clock, and the names, dates and events of the generated family.

#include "KLibCore.h"
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibLieu.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFactoryCallback.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"

inline std::string BenchFamilyReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The application callback of the benchmark: the shipped SQL scripts and strings tables from
// the source tree's resources folder, a temporary folder, and new identifiers.
class BenchFamilyCallback : public KLibApplicationCallback {
 public:
  explicit BenchFamilyCallback(std::filesystem::path folder) : mFolder(std::move(folder)) {}
  std::string GetResourceText(const std::string& name, const std::string& extension) override {
    return BenchFamilyReadFile(std::filesystem::path(KELVORA_BENCH_RESOURCES_DIR) / "SQL" / (name + "." + extension));
  }
  std::string GetLocalizedResourceText(const std::string& name, const std::string& extension,
                                       const std::string& language) override {
    return BenchFamilyReadFile(std::filesystem::path(KELVORA_BENCH_RESOURCES_DIR) / "Strings" / (language + ".lproj") /
                               (name + "." + extension));
  }
  std::string GetTemporaryDirectory() override { return mFolder.string() + "/"; }
  std::string NewUUID() override {
    static std::mt19937_64 generator{std::random_device{}()};
    const uint64_t a = generator(), b = generator();
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
  }
  KLibTheme GetCurrentTheme() override { return KLibTheme(nullptr); }

 private:
  std::filesystem::path mFolder;
};

inline double BenchFamilySeconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline const char* const kBenchFamilySurnames[] = {
    "Martin", "Bernard", "Dubois",  "Thomas",  "Robert", "Richard", "Petit",    "Durand",   "Leroy",    "Moreau",
    "Simon",  "Laurent", "Lefèvre", "Michel",  "Garcia", "David",   "Bertrand", "Roux",     "Vincent",  "Fournier",
    "Morel",  "Girard",  "André",   "Mercier", "Dupont", "Lambert", "Bonnet",   "François", "Martinez", "Legrand"};
inline const char* const kBenchFamilyMaleNames[] = {"Jean",    "Pierre", "Louis",   "Joseph", "François", "Jacques",
                                                    "Antoine", "Michel", "Étienne", "Paul",   "Henri",    "Charles"};
inline const char* const kBenchFamilyFemaleNames[] = {"Marie",     "Jeanne",    "Anne",   "Marguerite",
                                                      "Catherine", "Françoise", "Louise", "Madeleine",
                                                      "Élisabeth", "Rose",      "Julie",  "Claire"};
inline const char* const kBenchFamilyProfessions[] = {
    "cultivateur", "tisserand", "meunier", "forgeron", "journalier", "marchand", "boulanger", "charpentier", ""};
inline const char* const kBenchFamilyMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

template <size_t N>
const char* BenchFamilyPick(const char* const (&list)[N], int index) {
  return list[static_cast<size_t>(index) % N];
}

inline std::string BenchFamilyDate(int day, int month, int year) {
  return std::to_string(1 + day % 28) + " " + kBenchFamilyMonths[month % 12] + " " + std::to_string(year);
}

inline bool BenchFamilySaveEvent(KLibDatabaseFiler* connection, EKLibTypeEvenements type, const std::string& date,
                                 int place, int personOwner, int unionOwner) {
  KLibEvenement event(connection, 0);
  event.SetEventType(type);
  event.SetDateGed(date);
  event.SetXrefLieu(place);
  if (personOwner != 0) event.SetXrefIndividuProprio(personOwner);
  if (unionOwner != 0) event.SetXrefUnionProprio(unionOwner);
  return event.Save();
}

// The tables the record classes write when they save the generated family. IndividusUnions is
// not among them: a trigger fills it from Unions.
inline std::vector<std::string> BenchFamilyTables() {
  return {"Individus",        "Unions",       "Evenements",           "Noms",
          "Prenoms",          "Professions",  "LiensIndividuNom",     "LiensPrenoms",
          "LiensProfessionsIndi", "LiensIndividuParents", "IndividusFullText"};
}

// What a benchmark runs in: its own temporary folder (kelvora-bench-<name>-<pid>), the
// callback installed for the process, the English localisation, preferences and the session.
struct BenchFamilyEnvironment {
  explicit BenchFamilyEnvironment(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / ("kelvora-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    callback = std::make_unique<BenchFamilyCallback>(folder);
    KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(callback.get()));
    KLibInstallCore();
    localisation.AddResource("KLibLocalizable", "strings", 0);
    localisation.AddResource("KLibLocalizableDocs", "strings", 2);
    localisation.SetLanguage("en");
    prefs = std::make_unique<KLibPrefsApp>(&localisation);
    prefs->Open((folder / "prefsLib.sqlite").string(), std::string());
    session = std::make_unique<KLibSession>(&localisation, prefs.get());
  }

  std::filesystem::path folder;
  std::unique_ptr<BenchFamilyCallback> callback;
  KLibLocalisation localisation;
  std::unique_ptr<KLibPrefsApp> prefs;
  std::unique_ptr<KLibSession> session;
};

// The shared places of the generated family (a thousand towns in France), saved at once.
inline std::vector<int> BenchFamilyPlaces(KLibDatabaseFiler* connection) {
  std::vector<int> places;
  for (int i = 0; i < 1000; ++i) {
    KLibLieu lieu(connection, 0);
    lieu.SetVille("Ville " + std::to_string(i));
    lieu.SetDepartement("Département " + std::to_string(i % 95));
    lieu.SetPays("France");
    if (!lieu.SaveLieu(false)) throw std::runtime_error("place " + std::to_string(i) + " not saved");
    places.push_back(lieu.GetCodeId());
  }
  return places;
}
