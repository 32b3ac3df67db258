// Reference data lookups on the generated databases: place completion on three-letter
// prefixes, commune lookups by id and by official code, and the default sex of 10,000 first
// names.
//
// Usage: bench_refdata [folder of the databases] [rounds]
//   (default: the resources folder of this build, 20 rounds)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "KLibCore.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibSharedData.h"
#include "model/KLibReferenceNames.h"
#include "model/KLibReferencePlaces.h"
#include "model/KLibLieu.h"
#include "model/KLibPrenom.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

namespace {

double BenchRefDataMilliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// <build>/resources, the folder beside this program's bench folder.
std::string BenchRefDataDefaultFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "resources";
  return (program.parent_path().parent_path() / "resources").string();
}

void BenchRefDataCompletion(KLibDatabaseFiler& connection, const std::vector<std::string>& prefixes, int rounds,
                            const char* label) {
  std::vector<int> ids;
  size_t found = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& prefix : prefixes) {
      KLibSharedData::FindCommunes(&connection, ids, prefix);
      found += ids.size();
    }
  }
  const double total = BenchRefDataMilliseconds(start);
  const double calls = static_cast<double>(rounds) * static_cast<double>(prefixes.size());
  std::printf("place completion, %-24s %8.3f ms per prefix (%zu communes per prefix on average)\n", label,
              total / calls, static_cast<size_t>(static_cast<double>(found) / calls));
}

}  // namespace

int main(int argc, char** argv) {
  KLibInstallCore();
  const std::string folder = argc > 1 ? argv[1] : BenchRefDataDefaultFolder();
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const std::string lieuxPath = folder + "/dataLieuxKelvora.sqlite";
  const std::string dataPath = folder + "/dataKelvora.sqlite";
  if (!std::filesystem::exists(lieuxPath) || !std::filesystem::exists(dataPath)) {
    std::fprintf(stderr, "bench_refdata: no reference databases in %s (build with the reference data)\n",
                 folder.c_str());
    return 1;
  }

  const std::string prefsPath =
      (std::filesystem::temp_directory_path() / ("bench-refdata-prefs-" + std::to_string(getpid()) + ".sqlite"))
          .string();
  KLibPrefsApp prefs(nullptr);
  prefs.Open(prefsPath, "fr");
  KLibSession session(nullptr, &prefs);
  KLibDatabaseFiler connection(&session);

  auto start = std::chrono::steady_clock::now();
  if (!KLibSharedData::OpenDatabases(dataPath, lieuxPath)) {
    std::fprintf(stderr, "bench_refdata: reference databases cannot be opened (%s)\n", dataPath.c_str());
    return 1;
  }
  KLibSharedData::LoadExceptions();
  std::printf("opening both databases and loading the exceptions: %.2f ms\n", BenchRefDataMilliseconds(start));

  const std::vector<std::string> prefixes = {"Lyo", "Sai", "Par", "Mar", "Bou", "Ste", "Vil", "Che", "Mon", "Bea",
                                             "Lon", "Ber", "Cha", "Rou", "Nan", "Tou", "Gra", "Bre", "Ang", "Per"};
  prefs.ChangePaysUtilises({"FR"});
  BenchRefDataCompletion(connection, prefixes, rounds, "France:");
  prefs.ChangePaysUtilises({"FR", "BE", "CH", "DE", "EN", "US", "CA", "IT", "ES"});
  BenchRefDataCompletion(connection, prefixes, rounds, "nine countries:");
  prefs.ChangePaysUtilises({"FR"});

  // Commune ids and official codes to look up, spread over the whole gazetteer.
  std::vector<int> communeIds;
  std::vector<std::string> inseeCodes;
  {
    SQLiteStatement statement(&KLibSharedData::sLieuxDatabase);
    statement.Sql("SELECT id, CodeINSEE FROM communes WHERE id % 17 = 0");
    while (statement.FetchRow()) {
      communeIds.push_back(statement.GetColumnInt(0));
      const std::string code = statement.GetColumnString(1);
      if (!code.empty()) inseeCodes.push_back(code);
    }
  }
  std::mt19937 generator(42);
  std::shuffle(communeIds.begin(), communeIds.end(), generator);
  communeIds.resize(std::min<size_t>(communeIds.size(), 10000));
  inseeCodes.resize(std::min<size_t>(inseeCodes.size(), 2000));

  start = std::chrono::steady_clock::now();
  size_t named = 0;
  for (int id : communeIds) named += KLibReferencePlaces::GetLieuCommune(id, &connection)->GetVille().empty() ? 0 : 1;
  std::printf("commune by id (GetLieuCommune): %zu lookups, %.4f ms each (%zu found)\n", communeIds.size(),
              BenchRefDataMilliseconds(start) / static_cast<double>(std::max<size_t>(communeIds.size(), 1)), named);

  prefs.SetPreferenceBool(false, kPrefsPaysUsePostalCode);  // codes typed are official codes
  start = std::chrono::steady_clock::now();
  std::vector<int> ids;
  size_t found = 0;
  for (const std::string& code : inseeCodes) {
    KLibSharedData::FindCommunes(&connection, ids, code);
    found += ids.empty() ? 0 : 1;
  }
  std::printf("commune by official code (FindCommunes): %zu lookups, %.4f ms each (%zu found)\n", inseeCodes.size(),
              BenchRefDataMilliseconds(start) / static_cast<double>(std::max<size_t>(inseeCodes.size(), 1)), found);

  // 10,000 first names: most from the reference list, some unknown to it.
  std::vector<std::string> prenoms;
  {
    SQLiteStatement statement(&KLibSharedData::sDataDatabase);
    statement.Sql("SELECT Prenom FROM Prenoms WHERE ind % 5 = 0");
    while (statement.FetchRow()) prenoms.push_back(statement.GetColumnString(0));
  }
  std::shuffle(prenoms.begin(), prenoms.end(), generator);
  prenoms.resize(std::min<size_t>(prenoms.size(), 9000));
  for (int i = 0; prenoms.size() < 10000; ++i) prenoms.push_back("Zzprenom" + std::to_string(i));
  start = std::chrono::steady_clock::now();
  int males = 0, females = 0, unknown = 0;
  for (const std::string& text : prenoms) {
    std::shared_ptr<KLibPrenom> prenom = KLibReferenceNames::FindPrenom(text, &connection);
    const EKLibSexe sexe = prenom ? prenom->GetSexeDefaut() : eSexeIndetermine;
    if (sexe == eSexeMasculin) ++males;
    else if (sexe == eSexeFeminin) ++females;
    else ++unknown;
  }
  const double sexTime = BenchRefDataMilliseconds(start);
  std::printf("default sex of %zu first names: %.1f ms in all, %.4f ms each (%d m, %d f, %d unknown)\n", prenoms.size(),
              sexTime, sexTime / static_cast<double>(prenoms.size()), males, females, unknown);

  KLibSharedData::CloseDatabases();
  prefs.Close();
  std::filesystem::remove(prefsPath);
  return 0;
}
