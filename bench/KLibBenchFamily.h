#pragma once
// What the record benchmarks share: an application callback serving the source tree's
// resources, a clock, and the names, dates and events of the generated family.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "model/KLibEvenementTypes.h"
#include "session/KLibApplicationCallback.h"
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
