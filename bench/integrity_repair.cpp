// Integrity check and repair of a family file: generates a family (persons, unions, births,
// deaths and marriages on shared places, notes, sources and citations, media links, witnesses),
// seeds a little damage of every kind the repairs know, then times the check (database
// integrity, GEDCOM dates, literal timestamps, the rule file's checks) and the repair (couples
// and parents, counters, attachment groups, orphan notes, dates, timestamps, work tables, the
// rule file's repairs), and checks again.
//
// Beside each operation it prints the plain SQL of the same work: every statement the operation
// ran on the family connection (recorded through SQLite's trace, with its values), run again
// directly with the SQLite C API on a page-for-page copy of the damaged file taken before the
// check, in the same order, each stepped through as many rows as the operation read. What the
// operation does besides SQL (reading dates, choosing rows in C++) is its own cost.
//
// Usage: bench_integrity_repair [persons]   (default 100000)
// Target: the whole check and the whole repair of 100 000 persons in seconds, and within twice
// the time of the plain SQL of the same statements.

#include "KLibCore.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibUpgradeSteps.h"
#include "dates/KLibDate.h"
#include "session/KLibComApplication.h"
#include "session/KLibFactoryCallback.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibRequeteRepair.h"

#include "KLibBenchFamily.h"
#include "KLibBenchPlainSql.h"

namespace {

// The benchmark's callback, also serving the rule file of the integrity steps.
class BenchIntegrityCallback : public BenchFamilyCallback {
 public:
  using BenchFamilyCallback::BenchFamilyCallback;
  std::string GetResourceText(const std::string& name, const std::string& extension) override {
    if (extension == "json")
      return BenchFamilyReadFile(std::filesystem::path(KELVORA_BENCH_RESOURCES_DIR) / "Json" / (name + "." + extension));
    return BenchFamilyCallback::GetResourceText(name, extension);
  }
};

// Runs sql with the integers bound in order (0 binds NULL).
class BenchIntegrityWriter {
 public:
  BenchIntegrityWriter(KLibDatabaseFiler* connection, const std::string& sql) : mStatement(connection) {
    mStatement.Sql(sql);
  }
  void Run(std::initializer_list<long long> values, const std::string& text = std::string(), double real = -1.0) {
    int index = 1;
    for (long long value : values) {
      if (value == 0)
        mStatement.BindNull(index++);
      else
        mStatement.BindInt64(index++, value);
    }
    if (!text.empty()) mStatement.BindString(index++, text);
    if (real >= 0.0) mStatement.BindDouble(index++, real);
    mStatement.Execute();
    mStatement.ClearBindings();
    mStatement.Reset();
  }

 private:
  SQLiteStatement mStatement;
};

void BenchIntegrityExec(KLibDatabaseFiler* connection, const std::string& sql) {
  SQLiteStatement statement(connection);
  statement.Exec(sql);
}

int BenchIntegrityInt(KLibDatabaseFiler* connection, const std::string& sql) {
  SQLiteStatement statement(connection);
  return statement.FirstValueInt(sql, -1);
}

// Generates the family in one transaction with prepared inserts; the schema's triggers keep
// the partner rows, counters and main-event sort keys as the application would.
void BenchIntegrityGenerate(KLibDatabaseFiler* connection, KLibSession* session, int count) {
  SQLiteStatement transaction(connection);
  transaction.BeginTransaction();
  std::map<std::string, double> sortKeys;
  auto sortKey = [&](const std::string& date) {
    auto found = sortKeys.find(date);
    if (found == sortKeys.end()) found = sortKeys.emplace(date, KLibDate(session, date).GetDateTri()).first;
    return found->second;
  };
  const int places = 1000;
  {
    BenchIntegrityWriter place(connection, "INSERT INTO Lieux ( CodeID, Ville, Pays ) VALUES ( ?1, ?2, 'France' )");
    for (int i = 1; i <= places; ++i) place.Run({i}, "Ville " + std::to_string(i));
  }
  const int sources = 500;
  const int medias = 2000;
  {
    BenchIntegrityWriter source(connection, "INSERT INTO Sources ( CodeID, Titre ) VALUES ( ?1, ?2 )");
    for (int i = 1; i <= sources; ++i) source.Run({i}, "Registre " + std::to_string(i));
    BenchIntegrityWriter media(connection, "INSERT INTO Medias ( CodeID, FileName ) VALUES ( ?1, ?2 )");
    for (int i = 1; i <= medias; ++i) media.Run({i}, "Acte " + std::to_string(i));
  }

  BenchIntegrityWriter note(connection, "INSERT INTO Notes ( CodeID, Note ) VALUES ( ?1, ?2 )");
  BenchIntegrityWriter person(connection,
                              "INSERT INTO Individus ( CodeID, Sexe, XrefPere, XrefMere, XrefUnionParents, XrefNote, "
                              "Prenoms ) VALUES ( ?1, ?2, ?3, ?4, ?5, ?6, ?7 )");
  BenchIntegrityWriter parentLink(connection,
                                  "INSERT INTO LiensIndividuParents ( XrefIndividu, XrefUnionParents ) VALUES ( ?1, ?2 )");
  BenchIntegrityWriter event(connection,
                             "INSERT INTO Evenements ( CodeID, EventType, XrefLieu, XrefIndividuProprio, "
                             "XrefUnionProprio, DateGed, DateTri ) VALUES ( ?1, ?2, ?3, ?4, ?5, ?6, ?7 )");
  BenchIntegrityWriter mainEvents(connection,
                                  "UPDATE Individus SET XrefMainEventNaissance = ?1, XrefMainEventDeces = ?2 WHERE "
                                  "CodeID = ?3");
  BenchIntegrityWriter couple(connection,
                              "INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse, XrefNote ) VALUES ( ?1, ?2, ?3, ?4 )");
  BenchIntegrityWriter mainMarriage(connection,
                                    "UPDATE Unions SET XrefMainEventMariage = ?1, MainEventMariageTri = ?3 WHERE "
                                    "CodeID = ?2");
  BenchIntegrityWriter citationPerson(connection,
                                      "INSERT INTO LiensSourceIndividu ( XrefSource, XrefIndividu ) VALUES ( ?1, ?2 )");
  BenchIntegrityWriter citationEvent(connection,
                                     "INSERT INTO LiensSourceEvenement ( XrefSource, XrefEvenement ) VALUES ( ?1, ?2 )");
  BenchIntegrityWriter mediaPerson(connection,
                                   "INSERT INTO LiensMediaIndividu ( XrefMedia, XrefIndividu ) VALUES ( ?1, ?2 )");
  BenchIntegrityWriter mediaEvent(connection,
                                  "INSERT INTO LiensMediaEvenement ( XrefMedia, XrefEvenement ) VALUES ( ?1, ?2 )");
  BenchIntegrityWriter mediaUnion(connection, "INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion ) VALUES ( ?1, ?2 )");
  BenchIntegrityWriter witness(connection,
                               "INSERT INTO LienIndividuEvenement ( XrefIndividuOrig, XrefEvenement, TypeLienIndividu "
                               ") VALUES ( ?1, ?2, 101 )");

  // Persons 2k+1 (man) and 2k+2 (woman) form union k+1; from person founders+1 on, each person
  // is a child of union (i - founders - 1) / 2 + 1.
  const int founders = std::min(count, 2000);
  long long eventId = 0;
  long long noteId = 0;
  for (int i = 1; i <= count; ++i) {
    const bool male = i % 2 == 1;
    const int year = 1700 + ((i - 1) / 2000) * 25;
    long long pere = 0, mere = 0, parents = 0;
    if (i > founders) {
      const int c = (i - founders - 1) / 2;
      pere = 2 * c + 1;
      mere = 2 * c + 2;
      parents = c + 1;
    }
    long long personNote = 0;
    if (i % 10 == 0) {
      note.Run({++noteId}, "Note de la personne " + std::to_string(i));
      personNote = noteId;
    }
    const std::string first = male ? BenchFamilyPick(kBenchFamilyMaleNames, i / 2)
                                   : BenchFamilyPick(kBenchFamilyFemaleNames, i / 2);
    person.Run({i, male ? 109 : 102, pere, mere, parents, personNote}, first);
    if (parents != 0) parentLink.Run({i, parents});
    const long long place = 1 + i % places;
    const std::string birth = BenchFamilyDate(i, i / 28, year);
    const std::string death = BenchFamilyDate(i / 3, i / 5, year + 60);
    const long long birthId = ++eventId;
    event.Run({birthId, 4, place, i, 0}, birth, sortKey(birth));
    const long long deathId = ++eventId;
    event.Run({deathId, 12, place, i, 0}, death, sortKey(death));
    mainEvents.Run({birthId, deathId, i});
    if (i % 5 == 0) citationPerson.Run({1 + i % sources, i});
    if (i % 4 == 0) citationEvent.Run({1 + i % sources, birthId});
    if (i % 7 == 0) mediaPerson.Run({1 + i % medias, i});
    if (i % 9 == 0) mediaEvent.Run({1 + i % medias, deathId});
    if (i % 13 == 0 && i > 1) witness.Run({i - 1, birthId});
    if (!male) {
      const long long unionId = i / 2;
      long long unionNote = 0;
      if (unionId % 20 == 0) {
        note.Run({++noteId}, "Note du couple " + std::to_string(unionId));
        unionNote = noteId;
      }
      couple.Run({unionId, i - 1, i, unionNote});
      const std::string marriage = BenchFamilyDate(i, i / 11, year + 25);
      const long long marriageId = ++eventId;
      event.Run({marriageId, 61, place, 0, unionId}, marriage, sortKey(marriage));
      mainMarriage.Run({marriageId, unionId}, std::string(), sortKey(marriage));
      if (unionId % 11 == 0) mediaUnion.Run({1 + i % medias, unionId});
    }
  }
  transaction.CommitTransaction();
}

// A little damage of every kind the repairs know, in each case on `faults` records.
void BenchIntegrityDamage(KLibDatabaseFiler* connection, int count, int faults) {
  const int unions = count / 2;
  auto id = [&](int k, int range, int offset) { return std::to_string(1 + (offset + k * 997) % range); };
  BenchIntegrityExec(connection, "PRAGMA foreign_keys = OFF");
  SQLiteStatement transaction(connection);
  transaction.BeginTransaction();
  int nextUnion = unions + 1;
  for (int k = 0; k < faults; ++k) {
    const std::string person = id(k, count - 4000, 4000);
    const std::string other = id(k, count - 4000, 4100);
    const std::string u = id(k, unions, 300);
    // Unions: an empty one, an unused one-partner one, a duplicate couple with its own event.
    BenchIntegrityExec(connection, "INSERT INTO Unions ( CodeID ) VALUES ( " + std::to_string(nextUnion++) + " )");
    BenchIntegrityExec(connection, "INSERT INTO Unions ( CodeID, XrefEpoux ) VALUES ( " + std::to_string(nextUnion++) +
                                       ", " + person + " )");
    const std::string duplicate = std::to_string(nextUnion++);
    BenchIntegrityExec(connection, "INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse ) SELECT " + duplicate +
                                       ", XrefEpoux, XrefEpouse FROM Unions WHERE CodeID = " + u);
    BenchIntegrityExec(connection, "INSERT INTO Evenements ( EventType, XrefUnionProprio, DateGed ) VALUES ( 68, " +
                                       duplicate + ", '3 MAR 1850' )");
    // Parents: a missing parents' union, a wrong one, a dangling one.
    BenchIntegrityExec(connection, "UPDATE Individus SET XrefUnionParents = NULL WHERE CodeID = " + person);
    BenchIntegrityExec(connection, "UPDATE Individus SET XrefUnionParents = " + id(k, unions, 900) +
                                       " WHERE CodeID = " + other);
    BenchIntegrityExec(connection, "UPDATE Individus SET XrefUnionParents = 999999 WHERE CodeID = " +
                                       id(k, count - 4000, 4200));
    // Main marriage events: a missing one, a foreign one; wrong ages at union.
    BenchIntegrityExec(connection, "UPDATE Unions SET XrefMainEventMariage = NULL WHERE CodeID = " + id(k, unions, 1300));
    BenchIntegrityExec(connection, "UPDATE Unions SET XrefMainEventMariage = ( SELECT XrefMainEventNaissance FROM "
                                   "Individus WHERE CodeID = 5 ) WHERE CodeID = " + id(k, unions, 1400));
    BenchIntegrityExec(connection, "UPDATE Unions SET AgeUnionEpouxTri = 1.0 WHERE CodeID = " + id(k, unions, 1500));
    // Counters.
    BenchIntegrityExec(connection, "UPDATE Individus SET NombreMedias = 9, NombreUnions = 9 WHERE CodeID = " +
                                       id(k, count, 5000));
    BenchIntegrityExec(connection, "UPDATE Evenements SET NombreSources = 9, NombreTemoins = 9 WHERE CodeID = " +
                                       id(k, count, 6000));
    // Attachment groups without a head.
    BenchIntegrityExec(connection, "UPDATE Lieux SET XrefRattachementLieu = 999999 WHERE CodeID IN ( " +
                                       id(k, 1000, 10) + ", " + id(k, 1000, 20) + " )");
    // Orphan notes, GEDCOM dates not in the formatter's form, literal timestamps.
    BenchIntegrityExec(connection, "INSERT INTO Notes ( Note ) VALUES ( 'orpheline' )");
    BenchIntegrityExec(connection, "UPDATE Evenements SET DateGed = lower(DateGed) WHERE CodeID = " + id(k, count, 7000));
    BenchIntegrityExec(connection, "UPDATE Evenements SET DateGed = 'vers la fin de la guerre' WHERE CodeID = " +
                                       id(k, count, 8000));
    if (k % 4 == 0)
      BenchIntegrityExec(connection, "UPDATE Lieux SET DateModification = 'datetime(''now'')' WHERE CodeID = " +
                                         id(k, 1000, 30));
    // Work tables left by searches and batch operations.
    if (k % 4 == 0) BenchIntegrityExec(connection, "CREATE TABLE multi_" + std::to_string(k) + " ( a )");
  }
  transaction.CommitTransaction();
  BenchIntegrityExec(connection, "PRAGMA foreign_keys = ON");
}

// What the family connection ran during one operation: each statement as it ran (its values
// bound in place), the rows it returned and whether it ran to its end. What triggers and
// foreign-key actions run is the statement's own work and is not listed.
struct BenchIntegrityStatement {
  std::string sql;
  long long rows = 0;
  bool finished = false;
};

class BenchIntegrityRecorder {
 public:
  explicit BenchIntegrityRecorder(sqlite3* handle) : mHandle(handle) {
    sqlite3_trace_v2(mHandle, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &Trace, this);
  }
  ~BenchIntegrityRecorder() { sqlite3_trace_v2(mHandle, 0, nullptr, nullptr); }
  BenchIntegrityRecorder(const BenchIntegrityRecorder&) = delete;
  BenchIntegrityRecorder& operator=(const BenchIntegrityRecorder&) = delete;

  // The statements run since the last call.
  std::vector<BenchIntegrityStatement> Take() {
    mRunning.clear();
    return std::exchange(mStatements, {});
  }

 private:
  static int Trace(unsigned type, void* context, void* subject, void* detail) {
    auto* recorder = static_cast<BenchIntegrityRecorder*>(context);
    auto* statement = static_cast<sqlite3_stmt*>(subject);
    if (type == SQLITE_TRACE_STMT) {
      // The programs of triggers and foreign-key actions come under the statement that runs
      // them, before its end; the statements SQLite runs for itself (a pragma read as a table,
      // a trigger's body) come as comments.
      if (recorder->mRunning.count(statement) != 0) return 0;
      if (std::string_view(static_cast<const char*>(detail)).rfind("--", 0) == 0) return 0;
      char* expanded = sqlite3_expanded_sql(statement);
      recorder->mStatements.push_back({expanded != nullptr ? expanded : sqlite3_sql(statement)});
      sqlite3_free(expanded);
      recorder->mRunning[statement] = recorder->mStatements.size() - 1;
      return 0;
    }
    const auto running = recorder->mRunning.find(statement);
    if (running == recorder->mRunning.end()) return 0;
    BenchIntegrityStatement& recorded = recorder->mStatements[running->second];
    if (type == SQLITE_TRACE_ROW) ++recorded.rows;
    // The statement ends, by its last step or by a reset or finalize while it still ran.
    if (type == SQLITE_TRACE_PROFILE) {
      recorded.finished = sqlite3_stmt_busy(statement) == 0;
      recorder->mRunning.erase(running);
    }
    return 0;
  }

  sqlite3* mHandle;
  std::vector<BenchIntegrityStatement> mStatements;
  std::unordered_map<sqlite3_stmt*, size_t> mRunning;
};

struct BenchIntegrityTiming {
  std::string name;
  double seconds;
  std::string result;
  std::vector<BenchIntegrityStatement> statements;
  double plainSeconds = 0.0;
  int plainFailures = 0;  // statements that failed in the plain run
};

// Runs the statements of the operation again, directly on the plain connection, and times
// them: each one prepared, stepped through as many rows as the operation read (to its end
// when the operation went there), finalized.
void BenchIntegrityReplay(const BenchPlainSqlConnection& plain, BenchIntegrityTiming& timing) {
  const auto start = std::chrono::steady_clock::now();
  for (const BenchIntegrityStatement& recorded : timing.statements) {
    try {
      BenchPlainSqlStatement statement(plain.Handle(), recorded.sql);
      long long rows = 0;
      while (statement.Step())
        if (++rows >= recorded.rows && !recorded.finished) break;
    } catch (const std::runtime_error&) {
      ++timing.plainFailures;
    }
  }
  timing.plainSeconds = BenchPlainSqlSince(start);
}

// Times one operation, then the plain SQL of what it ran, on the copy; the operation's answer
// is printed beside the times.
BenchIntegrityTiming BenchIntegrityTime(BenchIntegrityRecorder& recorder, const BenchPlainSqlConnection& plain,
                                        const std::string& name, const std::function<std::string()>& operation) {
  static_cast<void>(recorder.Take());
  const auto start = std::chrono::steady_clock::now();
  std::string result;
  try {
    result = operation();
  } catch (const SQLiteException& exception) {
    result = "exception: " + exception.GetErrorDescription();
  }
  const double seconds = BenchFamilySeconds(start);
  BenchIntegrityTiming timing{name, seconds, result, recorder.Take()};
  BenchIntegrityReplay(plain, timing);
  return timing;
}

std::string BenchIntegrityBool(bool value) { return value ? "true" : "false"; }

struct BenchIntegrityTotals {
  double seconds = 0.0;
  double plainSeconds = 0.0;
};

BenchIntegrityTotals BenchIntegrityPrint(const char* title, const std::vector<BenchIntegrityTiming>& timings) {
  BenchIntegrityTotals total;
  std::printf("%-30s %10s %10s %10s\n", title, "ours", "plain SQL", "statements");
  for (const BenchIntegrityTiming& timing : timings) {
    std::printf("  %-28s %8.3f s %8.3f s %10zu   %s", timing.name.c_str(), timing.seconds, timing.plainSeconds,
                timing.statements.size(), timing.result.c_str());
    if (timing.plainFailures != 0) std::printf("   (%d statements FAILED in plain SQL)", timing.plainFailures);
    std::printf("\n");
    total.seconds += timing.seconds;
    total.plainSeconds += timing.plainSeconds;
  }
  std::printf("  %-28s %8.3f s %8.3f s\n", "total", total.seconds, total.plainSeconds);
  return total;
}

std::vector<BenchIntegrityTiming> BenchIntegrityCheck(KLibDatabaseFiler* connection, BenchIntegrityRecorder& recorder,
                                                      const BenchPlainSqlConnection& plain) {
  std::vector<BenchIntegrityTiming> timings;
  const int version = connection->GetRecordedDatabaseVersion();
  timings.push_back(BenchIntegrityTime(recorder, plain, "IsDatabaseOK", [&] {
    return BenchIntegrityBool(KLibDatabaseFiler::IsDatabaseOK(connection));
  }));
  timings.push_back(BenchIntegrityTime(recorder, plain, "CheckDatesGed", [&] {
    KLibRequeteRepair repair(connection, false);
    return BenchIntegrityBool(repair.CheckDatesGed());
  }));
  timings.push_back(BenchIntegrityTime(recorder, plain, "HasLiteralTimestamps", [&] {
    KLibRequeteRepair repair(connection, false);
    return BenchIntegrityBool(repair.HasLiteralTimestamps());
  }));
  timings.push_back(BenchIntegrityTime(recorder, plain, "DatabaseIntegrity", [&] {
    bool applied = false;
    return BenchIntegrityBool(DatabaseIntegrity(connection, version, 2147483647, nullptr, nullptr, applied));
  }));
  return timings;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(10000, std::atoi(argv[1])) : 100000;
  BenchFamilyEnvironment environment("integrity_repair");
  BenchIntegrityCallback callback(environment.folder);
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&callback));
  KLibInstallCore();
  KLibSession& session = *environment.session;

  const std::string path = (environment.folder / "Integrity.kelvora").string();
  KLibDatabaseFiler connection(&session);
  if (!connection.CreateDBWithPath(path, path)) {
    std::fprintf(stderr, "creation failed: %s\n", path.c_str());
    std::filesystem::remove_all(environment.folder);
    return 1;
  }

  const auto generateStart = std::chrono::steady_clock::now();
  const int faults = 40;
  try {
    BenchIntegrityGenerate(&connection, &session, count);
    BenchIntegrityDamage(&connection, count, faults);
  } catch (const SQLiteException& exception) {
    std::fprintf(stderr, "generation failed: %s (%s)\n", exception.GetErrorDescription().c_str(),
                 exception.GetComment().c_str());
    connection.CloseDatabase();
    std::filesystem::remove_all(environment.folder);
    return 1;
  }
  std::printf("family generated        : %d persons, %d unions, %d events, %d notes in %.2f s (%d faults of each kind)\n",
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Individus"),
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Unions"),
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Evenements"),
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Notes"), BenchFamilySeconds(generateStart), faults);

  // The plain SQL runs on a page-for-page copy of the damaged file, each operation's statements
  // right after the operation, so that the copy goes through the same states.
  const BenchPlainSqlConnection plain((environment.folder / "Plain.sqlite").string(),
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                      BenchPlainSqlConnection::Functions::kFamily);
  plain.CopySettings(connection.GetDatabaseHandle());
  {
    sqlite3_backup* backup = sqlite3_backup_init(plain.Handle(), "main", connection.GetDatabaseHandle(), "main");
    const bool copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(backup) != SQLITE_OK || !copied) {
      std::fprintf(stderr, "copy failed: %s\n", sqlite3_errmsg(plain.Handle()));
      connection.CloseDatabase();
      std::filesystem::remove_all(environment.folder);
      return 1;
    }
  }

  std::vector<BenchIntegrityTiming> checks, repairs, checksAfter;
  {
    BenchIntegrityRecorder recorder(connection.GetDatabaseHandle());
    checks = BenchIntegrityCheck(&connection, recorder, plain);
    const int version = connection.GetRecordedDatabaseVersion();
    auto repairStep = [&](const char* name, const std::function<bool(KLibRequeteRepair&)>& operation) {
      repairs.push_back(BenchIntegrityTime(recorder, plain, name, [&] {
        KLibRequeteRepair repair(&connection, false);
        return BenchIntegrityBool(operation(repair));
      }));
    };
    repairStep("RepairAll", [](KLibRequeteRepair& r) { return r.RepairAll(nullptr); });
    repairStep("RecomputeCounters", [](KLibRequeteRepair& r) { return r.RecomputeCounters(nullptr); });
    repairStep("RepairRattachements", [](KLibRequeteRepair& r) { return r.RepairRattachements(); });
    repairStep("DeleteOrphanNotes", [](KLibRequeteRepair& r) { return r.DeleteOrphanNotes(); });
    repairStep("RepairDatesGed", [](KLibRequeteRepair& r) { return r.RepairDatesGed(nullptr); });
    repairStep("RepairLiteralTimestamps", [](KLibRequeteRepair& r) { return r.RepairLiteralTimestamps(); });
    repairStep("DropTemporaryObjects", [](KLibRequeteRepair& r) { return r.DropTemporaryObjects(nullptr); });
    repairs.push_back(BenchIntegrityTime(recorder, plain, "DatabaseRepairIntegrity", [&] {
      bool applied = false;
      return BenchIntegrityBool(DatabaseRepairIntegrity(&connection, version, 2147483646, nullptr, nullptr, applied));
    }));
    checksAfter = BenchIntegrityCheck(&connection, recorder, plain);
  }
  const BenchIntegrityTotals check = BenchIntegrityPrint("integrity check (damaged file)", checks);
  const BenchIntegrityTotals repair = BenchIntegrityPrint("repair", repairs);
  BenchIntegrityPrint("integrity check (repaired file)", checksAfter);
  std::printf("persons                 : %d, unions %d, events %d, notes %d after the repair\n",
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Individus"),
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Unions"),
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Evenements"),
              BenchIntegrityInt(&connection, "SELECT count(*) FROM Notes"));
  const double ours = check.seconds + repair.seconds;
  const double raw = check.plainSeconds + repair.plainSeconds;
  std::printf("check + repair          : %8.2f s (target: seconds, and within 2x the plain SQL)\n", ours);
  std::printf("plain SQL, same queries : %8.2f s (ours takes %.1fx its time)\n", raw, raw > 0 ? ours / raw : 0.0);

  connection.CloseDatabase();
  environment.prefs->Close();
  std::filesystem::remove_all(environment.folder);
  return 0;
}
