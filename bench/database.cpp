// Family database creation and opening: the time to create a new family file from the shipped
// SQL scripts, the time to open an existing one and check its version against the program's,
// and the process's peak memory. Each is followed by the same work done with plain SQLite: the
// same scripts run into a new file, and an open followed by the version query. No target is
// set for either elsewhere: ours is to stay within twice the plain SQLite time.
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
#include <initializer_list>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"

#include "KLibBenchPlainSql.h"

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

// The scripts that make a new family file, in the order the program runs them.
const char* const kBenchDatabaseScripts[] = {"createTables",          "createIndexes",
                                             "createTriggersCompute", "createTriggersDateMaj",
                                             "createTriggersMainEvents", "initializeNewFile"};

// Prepares, binds the texts and steps one statement to its end.
void BenchDatabasePlainRun(const BenchPlainSqlConnection& database, const char* sql,
                           std::initializer_list<std::string_view> texts) {
  BenchPlainSqlStatement statement(database.Handle(), sql);
  int index = 0;
  for (std::string_view text : texts) statement.Bind(++index, text);
  while (statement.Step()) {
  }
}

// The creation of a family file with plain SQLite: a new file, the six scripts (their texts
// read beforehand) run whole by sqlite3_exec in one transaction, then the rows the program adds
// to a new file: its identifier, version label and dates, and the two default labels. Answers
// the milliseconds from the open to the commit (the close is not counted).
double BenchDatabasePlainCreate(const std::string& path, const std::vector<std::string>& scripts) {
  const auto start = std::chrono::steady_clock::now();
  const BenchPlainSqlConnection database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  database.Exec("BEGIN");
  for (const std::string& script : scripts) database.Exec(script);
  const char* const upsert =
      "INSERT INTO Informations ( Key, Value ) VALUES ( ?, ? ) ON CONFLICT ( Key ) DO UPDATE SET Value = "
      "excluded.Value";
  const char* const now = "INSERT INTO Informations ( Key, Value ) VALUES ( ?, datetime('now') ) ON CONFLICT ( Key ) "
                          "DO UPDATE SET Value = excluded.Value";
  const char* const label =
      "INSERT INTO Etiquettes ( Couleur, DateCreation, DateModification, Description, Private, Titre ) "
      "VALUES ( 16711935, datetime('now'), datetime('now'), '', 0, ? )";
  BenchDatabasePlainRun(database, upsert, {"GUID", "00000000-0000-0000-0000-000000000000"});
  BenchDatabasePlainRun(database, upsert, {"VersionText", "KELVORA_OSX 26.2"});
  BenchDatabasePlainRun(database, now, {"DateCreation"});
  BenchDatabasePlainRun(database, now, {"DateModification"});
  BenchDatabasePlainRun(database, label, {"KVLOC_ETIQUETTE_DEFAULT_ONE"});
  BenchDatabasePlainRun(database, label, {"KVLOC_ETIQUETTE_DEFAULT_TWO"});
  database.Exec("COMMIT");
  return BenchDatabaseMilliseconds(start);
}

// Opening a family file with plain SQLite and reading its version, the one query the version
// check makes of the file. Answers the milliseconds from the open to the version read (the
// close is not counted, as for ours).
double BenchDatabasePlainOpen(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const BenchPlainSqlConnection database(path, SQLITE_OPEN_READWRITE);
  if (BenchPlainSqlValue(database.Handle(), "SELECT DatabaseVersion FROM Preferences") <= 0)
    throw std::runtime_error("no version in " + path);
  return BenchDatabaseMilliseconds(start);
}

// The number of tables, indexes, views and triggers of a file.
long long BenchDatabaseSchemaCount(const std::string& path) {
  const BenchPlainSqlConnection database(path, SQLITE_OPEN_READONLY);
  return BenchPlainSqlValue(database.Handle(), "SELECT count(*) FROM sqlite_master");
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

  // The same creation with plain SQLite, into files of their own.
  std::vector<std::string> scripts;
  for (const char* script : kBenchDatabaseScripts) scripts.push_back(callback.GetResourceText(script, "sql"));
  double plainCreateTotal = 0.0;
  std::string plainPath;
  try {
    for (int i = 0; i < rounds; ++i) {
      plainPath = (folder / ("Plain" + std::to_string(i) + ".sqlite")).string();
      plainCreateTotal += BenchDatabasePlainCreate(plainPath, scripts);
    }
    // Both ways must end with the same schema, or the comparison is of different work.
    if (BenchDatabaseSchemaCount(plainPath) != BenchDatabaseSchemaCount(lastPath))
      throw std::runtime_error("another schema (" + std::to_string(BenchDatabaseSchemaCount(plainPath)) +
                               " entries, ours " + std::to_string(BenchDatabaseSchemaCount(lastPath)) + ")");
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "plain creation failed: %s: %s\n", plainPath.c_str(), error.what());
    std::filesystem::remove_all(folder);
    return 1;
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

  // The same file opened with plain SQLite and its version read.
  double plainOpenTotal = 0.0;
  try {
    for (int i = 0; i < rounds; ++i) plainOpenTotal += BenchDatabasePlainOpen(lastPath);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "plain open failed: %s\n", error.what());
    std::filesystem::remove_all(folder);
    return 1;
  }

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("create family file      : %8.2f ms (mean of %d; target: within 2x the plain SQL)\n",
              createTotal / rounds, rounds);
  std::printf("plain SQL, same scripts : %8.2f ms (%s)\n", plainCreateTotal / rounds,
              BenchPlainSqlRatio(createTotal, plainCreateTotal).c_str());
  std::printf("open + version check    : %8.2f ms (mean of %d; first %.2f ms; target: within 2x the plain SQL)\n",
              openTotal / rounds, rounds, openFirst);
  // Our first open also builds the program's version once for the process; the later ones are
  // compared on their own as well.
  std::printf("plain SQL, open + SELECT: %8.2f ms (%s", plainOpenTotal / rounds,
              BenchPlainSqlRatio(openTotal, plainOpenTotal).c_str());
  if (rounds > 1)
    std::printf("; %.1fx without our first open", (openTotal - openFirst) / (rounds - 1) / (plainOpenTotal / rounds));
  std::printf(")\n");
  std::printf("peak resident memory    : %8ld KiB\n", usage.ru_maxrss);

  std::filesystem::remove_all(folder);
  return 0;
}
