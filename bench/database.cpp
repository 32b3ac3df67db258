// Family database creation and opening: the time to create a new family file from the shipped
// SQL scripts, the time to open an existing one and check its version against the program's,
// and the process's peak memory.
//
// Usage: bench_database [rounds]   (default 20 rounds of each)

#include "KLibCore.h"
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"

namespace {

// The application callback of the benchmark: the shipped SQL scripts from the source tree's
// resources folder, and new identifiers.
class BenchDatabaseCallback : public KLibApplicationCallback {
 public:
  std::string GetResourceText(const std::string& name, const std::string& extension) override {
    std::ifstream in(std::string(KELVORA_BENCH_RESOURCES_DIR) + "/SQL/" + name + "." + extension);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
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
};

double BenchDatabaseMilliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  static BenchDatabaseCallback callback;
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&callback));
  KLibInstallCore();
  KLibSession session(nullptr, nullptr);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kelvora-bench-database-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);

  // Creation of new family files.
  double createTotal = 0.0;
  std::string lastPath;
  for (int i = 0; i < rounds; ++i) {
    lastPath = (folder / ("Family" + std::to_string(i) + ".kelvora")).string();
    KLibDatabaseFiler connection(&session);
    const auto start = std::chrono::steady_clock::now();
    const bool created = connection.CreateDBWithPath(lastPath, lastPath);
    createTotal += BenchDatabaseMilliseconds(start);
    connection.CloseDatabase();
    if (!created) {
      std::fprintf(stderr, "creation failed: %s\n", lastPath.c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
  }

  // Opening an existing file and checking its version (the program's version comes from a
  // database built from the scripts in memory).
  double openTotal = 0.0;
  double openFirst = 0.0;
  for (int i = 0; i < rounds; ++i) {
    KLibDatabaseFiler connection(&session);
    const auto start = std::chrono::steady_clock::now();
    const bool opened = connection.OpenDatabase(lastPath, lastPath);
    const int check = opened ? static_cast<int>(KLibDatabaseFiler::CheckVersion(&session, &connection)) : -3;
    const double elapsed = BenchDatabaseMilliseconds(start);
    openTotal += elapsed;
    if (i == 0) openFirst = elapsed;
    connection.CloseDatabase();
    if (check != 0) {
      std::fprintf(stderr, "open or version check failed (%d): %s\n", check, lastPath.c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
  }

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("create family file      : %8.2f ms (mean of %d)\n", createTotal / rounds, rounds);
  std::printf("open + version check    : %8.2f ms (mean of %d; first %.2f ms)\n", openTotal / rounds, rounds,
              openFirst);
  std::printf("peak resident memory    : %8ld KiB\n", usage.ru_maxrss);

  std::filesystem::remove_all(folder);
  return 0;
}
