// Records of a family file: the time to save a family of persons (surnames, first names,
// sex, profession, two or three events each on shared places, parents and unions with their
// marriage event) in one transaction through the record classes, then to load every person
// back by identifier; and the process's peak memory.
//
// Beside each rate, the raw work it competes with, measured right after it in the same run:
// the plain SQL of the same rows (KLibBenchPlainSql.h). For the save, bound INSERTs of exactly
// the rows the record classes ended with, read back from the family file, into a fresh file of
// its schema (same indexes and triggers), in one transaction; for the load, the plain SELECT of
// each person's row by identifier on the family file's own connection.
//
// Usage: bench_records [persons]   (default 100000)
// KELVORA_BENCH_STATEMENTS=N lists the N statements the saves ran most often.
// Targets: at least 20 000 persons a second saved and 100 000 a second loaded; the save within
// 2x the time of its plain SQL.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFactoryCallback.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"
#include "sqlite/SQLiteStatement.h"

#include "KLibBenchFamily.h"
#include "KLibBenchPlainSql.h"
#include "KLibBenchStatements.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100000;
  BenchFamilyEnvironment environment("records");
  const std::filesystem::path& folder = environment.folder;
  KLibSession& session = *environment.session;

  const std::string path = (folder / "Records.kelvora").string();
  KLibDatabaseFiler connection(&session);
  if (!connection.CreateDBWithPath(path, path)) {
    std::fprintf(stderr, "creation failed: %s\n", path.c_str());
    std::filesystem::remove_all(folder);
    return 1;
  }

  // Shared places, saved before the timing starts.
  const std::vector<int> places = BenchFamilyPlaces(&connection);
  sqlite3* const family = connection.GetDatabaseHandle();
  BenchPlainSqlFile plain(family, (folder / "Plain.sqlite").string());

  // Persons 2k (man) and 2k+1 (woman) form union k; from person `founders` on, each person is
  // a child of union (i - founders) / 2, whose partners were saved before it.
  const int founders = std::min(count, 2000);
  std::vector<int> ids(static_cast<size_t>(count), 0);
  int failures = 0;
  int events = 0;
  int unions = 0;

  BenchStatements saveStatements(family);
  const auto saveStart = std::chrono::steady_clock::now();
  {
    SQLiteStatement transaction(&connection);
    transaction.BeginTransaction();
    KLibRequeteIndividu requeteIndividu(&connection, false);
    for (int i = 0; i < count; ++i) {
      const bool male = i % 2 == 0;
      const int year = 1700 + (i / 2000) * 25;
      KLibIndividu person(&connection, 0);
      person.SetSexe(male ? eSexeMasculin : eSexeFeminin);
      const std::string first = male ? BenchFamilyPick(kBenchFamilyMaleNames, i / 2) : BenchFamilyPick(kBenchFamilyFemaleNames, i / 2);
      const std::string second = male ? BenchFamilyPick(kBenchFamilyMaleNames, i / 7) : BenchFamilyPick(kBenchFamilyFemaleNames, i / 7);
      person.SetPrenoms(first + " " + second);
      person.SetProfession(BenchFamilyPick(kBenchFamilyProfessions, i / 3));
      if (!person.Save()) {
        ++failures;
        continue;
      }
      const int id = person.GetCodeId();
      ids[static_cast<size_t>(i)] = id;
      person.SetNomsFromString(BenchFamilyPick(kBenchFamilySurnames, i < founders ? i / 2 : (i - founders) / 2 / 7));

      const int place = places[static_cast<size_t>(i) % places.size()];
      events += BenchFamilySaveEvent(&connection, kEvtBIRT, BenchFamilyDate(i, i / 28, year), place, id, 0) ? 1 : 0;
      events += BenchFamilySaveEvent(&connection, kEvtDEAT, BenchFamilyDate(i / 3, i / 5, year + 60), place, id, 0) ? 1 : 0;
      if (i % 3 == 0)
        events += BenchFamilySaveEvent(&connection, kEvtCHR, BenchFamilyDate(i + 2, i / 28, year), place, id, 0) ? 1 : 0;

      if (i >= founders) {
        const int couple = (i - founders) / 2;
        requeteIndividu.SetParents(id, ids[static_cast<size_t>(2 * couple)], ids[static_cast<size_t>(2 * couple + 1)],
                                   0, 0);
      }
      if (!male && ids[static_cast<size_t>(i - 1)] != 0) {
        KLibUnion couple(&connection, 0);
        couple.SetXrefEpoux(ids[static_cast<size_t>(i - 1)]);
        couple.SetXrefEpouse(id);
        if (couple.Save()) {
          ++unions;
          events += BenchFamilySaveEvent(&connection, kEvtMARR, BenchFamilyDate(i, i / 11, year + 25), place, 0,
                                   couple.GetCodeId())
                        ? 1
                        : 0;
        }
      }
    }
    transaction.CommitTransaction();
  }
  const double saveSeconds = BenchFamilySeconds(saveStart);
  saveStatements.Stop();

  // Every person loaded back by identifier.
  size_t loaded = 0;
  size_t checksum = 0;
  const auto loadStart = std::chrono::steady_clock::now();
  for (int id : ids) {
    if (id == 0) continue;
    KLibIndividu person(&connection, id);
    if (person.GetCodeId() == id && !person.GetPrenoms().empty()) ++loaded;
    checksum += person.GetNomTri().size();
  }
  const double loadSeconds = BenchFamilySeconds(loadStart);

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);

  // The plain SQL of the same rows.
  std::vector<int> savedIds;
  std::copy_if(ids.begin(), ids.end(), std::back_inserter(savedIds), [](int id) { return id != 0; });
  const BenchPlainSqlTiming plainSave = plain.InsertRowsAdded(family, BenchFamilyTables());
  const std::string differing = plain.TablesDiffering(family);
  const std::string selectPerson = "SELECT * FROM Individus WHERE CodeID = ?";
  const BenchPlainSqlTiming plainLoad = BenchPlainSqlSelects(family, selectPerson, savedIds);
  // Each SELECT outside a transaction takes and releases the file's shared lock; the same reads
  // in one read transaction show what that costs.
  BenchPlainSqlExec(family, "BEGIN");
  const BenchPlainSqlTiming plainLoadInTransaction = BenchPlainSqlSelects(family, selectPerson, savedIds);
  BenchPlainSqlExec(family, "COMMIT");

  const int saved = count - failures;
  std::printf("persons saved           : %8d (%d events, %d unions, %d failures) in %.2f s\n", saved, events, unions,
              failures, saveSeconds);
  std::printf("persons saved / second  : %8.0f (target 20000, within 2x the plain SQL)\n", saved / saveSeconds);
  BenchPlainSqlPrint("plain SQL, same rows    ", saved, plainSave.seconds, saveSeconds,
                     ", " + std::to_string(plainSave.rows) + " rows inserted");
  std::printf("statements / person     : %8.1f (saves)\n", saved > 0 ? static_cast<double>(saveStatements.Total()) / saved : 0.0);
  saveStatements.PrintMostRun("statements the saves ran most often");
  std::printf("persons loaded          : %8zu in %.2f s (checksum %zu)\n", loaded, loadSeconds, checksum);
  std::printf("persons loaded / second : %8.0f (target 100000)\n", loaded / loadSeconds);
  BenchPlainSqlPrint("plain SQL, same rows    ", static_cast<double>(plainLoad.rows), plainLoad.seconds, loadSeconds);
  BenchPlainSqlPrint("  in one transaction    ", static_cast<double>(plainLoadInTransaction.rows),
                     plainLoadInTransaction.seconds, loadSeconds);
  std::printf("peak resident memory    : %8ld KiB\n", usage.ru_maxrss);
  if (!differing.empty()) std::printf("plain SQL file differs  : %s\n", differing.c_str());

  connection.CloseDatabase();
  environment.prefs->Close();
  std::filesystem::remove_all(folder);
  return failures == 0 && loaded == static_cast<size_t>(saved) && differing.empty() &&
                 plainLoad.rows == static_cast<long long>(loaded)
             ? 0
             : 1;
}
