// GEDCOM import: a generated GEDCOM file (KLibBenchGedcomGenerator: families over generations,
// events with dates, places and citations, sources, repositories, note records and inline
// notes) imported into a new family file, as the import window does it: the pre-parse pass,
// the tag choices the pre-parse proposes, then the parse pass and the finishing phase (one
// transaction, cleaning, Sosa numbers, counters, triggers, full-text indexes, VACUUM).
//
// For each size one child process writes the file and another imports it, so that the peak
// resident memory printed is the import's own.
// The rate is persons per second of the parse pass and the finishing (Import), wall clock;
// the pre-parse time is printed next to it. Afterwards the family file is checked against
// what the generator wrote: persons, unions, events, citations, sources, repositories, the
// text of every note record and of every inline note, the distinct places, and a given name
// and a surname for every person.
//
// Each size is imported twice, with the two place options:
//  - places by position: the user's order town, department, region, country (the rest a
//    subdivision), so that the ten place texts of the generator give ten places;
//  - automatic place identification, through the reference gazetteer (opened from
//    <build>/resources when it was built), as the import window proposes by default; the place
//    count is then not checked.
// --automatic imports with the automatic identification only, --position by position only.
//
// Statements per imported person: the statements the family connection ran during the
// pre-parse and the import (traced as they start; what triggers run is not counted).
//
// Beside the rate it prints the plain SQL of the same rows, timed in the same process right
// after the import: every row the import ended with, read back from the family file (a batch
// at a time, outside the timing), inserted into a fresh file made from the family file's schema
// and settings (tables and indexes, without triggers), one transaction, one bound statement
// prepared per table.
//
// Usage: bench_gedcom_import [--automatic | --position] [persons ...]   (default 10000 100000)
// KELVORA_BENCH_STATEMENTS=N lists the N statements each import ran most often.
// Targets: at least 20 000 persons a second, within twice the time of the plain SQL of the same
// rows, and a peak memory under 300 MB, for each size.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibSharedData.h"
#include "gedcom/KLibGedcomParamsLieux.h"
#include "gedcom/KLibGedcomPreparseResults.h"
#include "queries/KLibImportExportCallback.h"
#include "gedcom/KLibImportGedcom.h"
#include "KLibRTF.h"
#include "session/KLibStringCase.h"
#include "sqlite/SQLiteStatement.h"

#include "KLibBenchFamily.h"
#include "KLibBenchGedcomGenerator.h"
#include "KLibBenchPlainSql.h"
#include "KLibBenchStatements.h"

namespace {

constexpr uint64_t kBenchGedcomImportSeed = 20260101;
constexpr long kBenchGedcomImportRateTarget = 20000;
constexpr long kBenchGedcomImportMemoryTargetKiB = 300L * 1024;

// What the generated text holds besides the generator's own counts: its pointers to note
// records, its inline notes and its distinct PLAC values.
struct BenchGedcomImportTextCounts {
  int notePointers = 0;
  int inlineNotes = 0;
  int distinctPlaces = 0;
};

BenchGedcomImportTextCounts BenchGedcomImportCountText(const std::string& text) {
  BenchGedcomImportTextCounts counts;
  std::set<std::string> places;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.rfind("1 NOTE ", 0) == 0 && line.size() > 7) ++(line[7] == '@' ? counts.notePointers : counts.inlineNotes);
    if (line.rfind("2 PLAC ", 0) == 0) places.insert(line.substr(7));
    start = end + 1;
  }
  counts.distinctPlaces = static_cast<int>(places.size());
  return counts;
}

// <build>/resources, beside this program's bench folder: where the build writes the reference
// databases.
std::string BenchGedcomImportResourcesFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "resources";
  return (program.parent_path().parent_path() / "resources").string();
}

int BenchGedcomImportCount(KLibDatabaseFiler* connection, const std::string& sql) {
  SQLiteStatement statement(connection);
  return statement.FirstValueInt(sql, -1);
}

// The import works on paths, accent-free upper case and rich text through the application
// callback: the benchmark's callback answers them as the application does (POSIX paths).
class BenchGedcomImportCallback : public BenchFamilyCallback {
 public:
  using BenchFamilyCallback::BenchFamilyCallback;
  std::string GetLastPathComponent(const std::string& path) override {
    return std::filesystem::path(path).filename().string();
  }
  std::string GetParentPath(const std::string& path) override {
    return std::filesystem::path(path).parent_path().string();
  }
  std::string AppendPathComponent(const std::string& path, const std::string& component) override {
    if (path.empty()) return component;
    return (std::filesystem::path(path) / component).string();
  }
  std::string GetPathExtension(const std::string& path) override {
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.empty() ? extension : extension.substr(1);
  }
  std::string SetPathExtension(const std::string& path, const std::string& extension) override {
    if (StrUCD(GetPathExtension(path)) == StrUCD(extension)) return path;
    return std::filesystem::path(path).replace_extension(extension).string();
  }
  std::string RemovePathExtension(const std::string& path) override {
    return std::filesystem::path(path).replace_extension().string();
  }
  std::string AppendPathExtension(const std::string& path, const std::string& extension) override {
    return path + "." + extension;
  }
  bool FileExists(const std::string& path) override { return std::filesystem::exists(path); }
  std::string GetUpperCaseNoDiacritic(const std::string& text) override { return StrUCD(text); }
  std::string ConcatRTF(const std::string& first, const std::string& second) override {
    return KLibRTF::ConcatRTF(first, second);
  }
  std::string GetPlainTextFromRTF(const std::string& rtf) override { return KLibRTF::GetPlainTextFromRTF(rtf); }
  std::string GetRTFFromPlainText(const std::string& text) override { return KLibRTF::GetRTFFromPlainText(text); }
};

// Times the phases of Import from its progress reports: the parse pass ends with the first
// finalisation signal, the cleaning pass with the end notification.
class BenchGedcomImportPhases : public KLibImportExportCallback {
 public:
  void OnBegin(KLibImportExportProgress) override { mBegin = std::chrono::steady_clock::now(); }
  void OnProgress(KLibImportExportProgress progress) override {
    if (!mParseEnded && progress && progress->count(kImpExpProgressFinalize) != 0) {
      mParseEnded = true;
      mParseEnd = std::chrono::steady_clock::now();
    }
  }
  void OnEnd(KLibImportExportProgress) override { mCleaningEnd = std::chrono::steady_clock::now(); }

  std::chrono::steady_clock::time_point mBegin{}, mParseEnd{}, mCleaningEnd{};
  bool mParseEnded = false;
};

double BenchGedcomImportBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Writes the generated GEDCOM file and, beside it, what the family file must hold after the
// import (one line of integers). Answers the process's exit status.
int BenchGedcomImportGenerate(int persons, const std::filesystem::path& folder) {
  KLibBenchGedcomGenerator generator(persons, kBenchGedcomImportSeed);
  const std::string text = generator.Generate();
  const KLibBenchGedcomCounts& wanted = generator.GetCounts();
  const BenchGedcomImportTextCounts textCounts = BenchGedcomImportCountText(text);
  FILE* file = std::fopen((folder / "generated.ged").c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file == nullptr || std::fclose(file) != 0 || !written) return 1;
  FILE* counts = std::fopen((folder / "generated.counts").c_str(), "w");
  if (counts == nullptr) return 1;
  std::fprintf(counts, "%d %d %d %d %d %d %d %d %d\n", wanted.persons, wanted.families, wanted.events,
               wanted.citations, wanted.sources, wanted.repositories, textCounts.notePointers,
               textCounts.inlineNotes, textCounts.distinctPlaces);
  return std::fclose(counts) == 0 ? 0 : 1;
}

// Imports the generated file into a new family file and checks what arrived. Answers the
// process's exit status.
int BenchGedcomImportRun(const std::filesystem::path& generated, bool automaticPlaces) {
  BenchFamilyEnvironment environment("gedcom-import");
  const std::filesystem::path& folder = environment.folder;
  BenchGedcomImportCallback callback(folder);
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&callback));
  // The environment's own callback comes back before the objects of the environment go.
  struct Restore {
    BenchFamilyEnvironment& environment;
    ~Restore() {
      KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(environment.callback.get()));
    }
  } restore{environment};
  std::string placesLabel = "places by position";
  if (automaticPlaces) {
    const std::string resources = BenchGedcomImportResourcesFolder();
    // A gazetteer that cannot be opened is said in the heading; the import then runs without it.
    static_cast<void>(
        KLibSharedData::OpenDatabases(resources + "/dataKelvora.sqlite", resources + "/dataLieuxKelvora.sqlite"));
    placesLabel = std::filesystem::exists(resources + "/dataLieuxKelvora.sqlite")
                      ? "automatic place identification"
                      : "automatic place identification, gazetteer MISSING";
  }

  KLibBenchGedcomCounts wanted;
  BenchGedcomImportTextCounts textCounts;
  {
    FILE* counts = std::fopen((generated / "generated.counts").c_str(), "r");
    const int read = counts == nullptr ? 0
                                       : std::fscanf(counts, "%d %d %d %d %d %d %d %d %d", &wanted.persons,
                                                     &wanted.families, &wanted.events, &wanted.citations,
                                                     &wanted.sources, &wanted.repositories, &textCounts.notePointers,
                                                     &textCounts.inlineNotes, &textCounts.distinctPlaces);
    if (counts != nullptr) std::fclose(counts);
    if (read != 9) {
      std::fprintf(stderr, "no counts in %s\n", generated.c_str());
      return 1;
    }
  }
  const std::string gedcomPath = (generated / "generated.ged").string();
  const auto fileBytes = std::filesystem::file_size(gedcomPath);

  const std::string familyPath = (folder / "Imported.kelvora").string();
  int status = 0;
  {
    KLibDatabaseFiler connection(environment.session.get());
    if (!connection.CreateDBWithPath(familyPath, familyPath)) {
      std::fprintf(stderr, "creation failed: %s\n", familyPath.c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }

    double preparseSeconds = 0, importSeconds = 0;
    BenchGedcomImportPhases phases;
    std::chrono::steady_clock::time_point importEnd{};
    int preparseAnswer = -1, importAnswer = -1;
    long long statements = 0;
    std::unique_ptr<BenchStatements> counter;
    {
      counter = std::make_unique<BenchStatements>(connection.GetDatabaseHandle());
      KLibImportGedcom import(gedcomPath, &connection);
      const auto preparseStart = std::chrono::steady_clock::now();
      preparseAnswer = import.Preparse(nullptr);
      preparseSeconds = BenchFamilySeconds(preparseStart);
      if (preparseAnswer == 0) {
        // The window's defaults: every listed tag keeps the treatment the pre-parse proposes.
        for (const auto& entry : import.GetPreparseResults()->tags)
          import.GetTagParams()->push_back(
              KLibGedcomParamsTags{entry.first.first, entry.second.tag, entry.second.label, entry.second.action});
        if (!automaticPlaces) {
          import.GetPlaceParams()->Automatic = false;
          import.GetPlaceParams()->Levels = {kGedcomPlaceTown,    kGedcomPlaceDepartment,  kGedcomPlaceRegion,
                                             kGedcomPlaceCountry, kGedcomPlaceSubdivision, kGedcomPlaceSubdivision};
        }
        const auto importStart = std::chrono::steady_clock::now();
        importAnswer = import.Import(std::make_unique<KLibImportGedcom::CallbackFactory>(&phases));
        importSeconds = BenchFamilySeconds(importStart);
        importEnd = std::chrono::steady_clock::now();
      }
      counter->Stop();
      statements = counter->Total();
    }

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);

    // The plain SQL of the same rows, after the import's peak memory was read: every row the
    // import ended with, read back from the family file and inserted into a fresh file of its
    // schema without its triggers (the derived values they write are in the rows already).
    BenchPlainSqlTiming plain;
    std::string plainError;
    if (preparseAnswer == 0 && importAnswer == 0) {
      try {
        sqlite3* const family = connection.GetDatabaseHandle();
        BenchPlainSqlFile file(family, (folder / "Plain.sqlite").string(), BenchPlainSqlFile::Triggers::kLeftOut,
                               BenchPlainSqlFile::Rows::kLeftOut);
        plain = file.InsertRowsAdded(family, BenchPlainSqlTables(family));
        const std::string differing = file.TablesDiffering(family);
        if (!differing.empty()) plainError = "the copy differs: " + differing;
      } catch (const std::runtime_error& error) {
        plainError = error.what();
      }
    }

    const double rate = importSeconds > 0 ? wanted.persons / importSeconds : 0;
    std::printf("== %d persons (%.1f MB of GEDCOM), %s\n", wanted.persons, static_cast<double>(fileBytes) / 1e6,
                placesLabel.c_str());
    std::printf("pre-parse               : answer %d in %.2f s\n", preparseAnswer, preparseSeconds);
    std::printf("parse + finish          : answer %d in %.2f s\n", importAnswer, importSeconds);
    if (phases.mParseEnded)
      std::printf("  parse pass            : %.2f s\n  cleaning pass         : %.2f s\n  rest of finishing     : %.2f s\n",
                  BenchGedcomImportBetween(phases.mBegin, phases.mParseEnd),
                  BenchGedcomImportBetween(phases.mParseEnd, phases.mCleaningEnd),
                  BenchGedcomImportBetween(phases.mCleaningEnd, importEnd));
    // A busy machine stretches the wall clock: the processor time of the process (pre-parse and
    // import) shows it.
    const double processorSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("processor time          : %.2f s (pre-parse and import)\n", processorSeconds);
    std::printf("persons / second        : %8.0f (target %ld, and within 2x the plain SQL)\n", rate,
                kBenchGedcomImportRateTarget);
    std::printf("statements / person     : %8.1f (%lld statements of the family connection)\n",
                wanted.persons > 0 ? static_cast<double>(statements) / wanted.persons : 0.0, statements);
    if (counter) counter->PrintMostRun("statements run most often");
    if (!plainError.empty()) {
      std::printf("plain SQL, same rows    : FAILED: %s\n", plainError.c_str());
      status = 1;
    } else if (plain.seconds > 0) {
      BenchPlainSqlPrint("plain SQL, same rows    ", wanted.persons, plain.seconds, importSeconds);
      std::printf("  rows inserted         : %lld rows of %d tables in %.2f s, one transaction\n", plain.rows,
                  plain.tables, plain.seconds);
    }
    std::printf("peak resident memory    : %8.1f MB (target under %ld MB)\n", usage.ru_maxrss / 1024.0,
                kBenchGedcomImportMemoryTargetKiB / 1024);
    if (preparseAnswer != 0 || importAnswer != 0) {
      std::printf("import failed: see %s\n", folder.string().c_str());
      connection.CloseDatabase();
      environment.prefs->Close();
      return 1;  // the folder is kept for its import log
    }

    // What arrived, against what was written.
    const struct {
      const char* what;
      int expected;
      std::string sql;
    } checks[] = {
        {"persons", wanted.persons, "SELECT count(*) FROM Individus"},
        {"unions", wanted.families, "SELECT count(*) FROM Unions"},
        {"events", wanted.events, "SELECT count(*) FROM Evenements"},
        {"citations", wanted.citations, "SELECT count(*) FROM LiensSourceEvenement"},
        {"sources", wanted.sources, "SELECT count(*) FROM Sources"},
        {"repositories", wanted.repositories, "SELECT count(*) FROM Repositories"},
        // A family file note has one owner: each person pointing to a note record gets the
        // record's text in a note of its own.
        {"note record texts", textCounts.notePointers,
         "SELECT count(*) FROM Notes WHERE Note LIKE '%d''après les registres%'"},
        {"inline notes", textCounts.inlineNotes, "SELECT count(*) FROM Notes WHERE Note LIKE '%Souvenir de famille%'"},
        // An inline note belongs to its own person only.
        {"notes of another person", 0,
         "SELECT count(*) FROM Individus i JOIN Notes n ON n.CodeID = i.XrefNote WHERE n.Note LIKE "
         "'%Souvenir de famille%' AND instr(n.Note, '« ' || i.Prenoms || ' »') = 0"},
        {"places", automaticPlaces ? -1 : textCounts.distinctPlaces, "SELECT count(*) FROM Lieux"},
        {"persons without name", 0,
         "SELECT count(*) FROM Individus WHERE ifnull(Prenoms, '') = '' OR CodeID NOT IN "
         "(SELECT XrefIndividu FROM LiensIndividuNom)"},
    };
    for (const auto& check : checks) {
      const int got = BenchGedcomImportCount(&connection, check.sql);
      const bool ok = check.expected < 0 || got == check.expected;
      std::printf("%-24s: %8d%s\n", check.what, got,
                  ok ? "" : (" MISMATCH, expected " + std::to_string(check.expected)).c_str());
      if (!ok) status = 1;
    }
    connection.CloseDatabase();
  }
  environment.prefs->Close();
  std::filesystem::remove_all(folder);
  return status;
}

// Runs the work in a child process; true when it ended with status 0.
template <typename Work>
bool BenchGedcomImportInChild(Work work) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return work() == 0;
  if (child == 0) {
    const int answer = work();
    std::fflush(stdout);
    _exit(answer);
  }
  int childStatus = 0;
  return waitpid(child, &childStatus, 0) == child && WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  std::vector<bool> placeOptions = {false, true};  // automatic place identification or not
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--automatic")
      placeOptions = {true};
    else if (std::string(argv[i]) == "--position")
      placeOptions = {false};
    else
      sizes.push_back(std::max(1, std::atoi(argv[i])));
  }
  if (sizes.empty()) sizes = {10000, 100000};
  // The generated file is written by one child process and imported by another, so that the
  // import's peak memory is its own.
  const std::filesystem::path generated =
      std::filesystem::temp_directory_path() / ("kelvora-bench-gedcom-file-" + std::to_string(::getpid()));
  int status = 0;
  for (int persons : sizes) {
    std::filesystem::create_directories(generated);
    bool done = BenchGedcomImportInChild([&] { return BenchGedcomImportGenerate(persons, generated); });
    for (const bool automaticPlaces : placeOptions)
      if (!done || !BenchGedcomImportInChild([&] { return BenchGedcomImportRun(generated, automaticPlaces); }))
        done = false;
    if (!done) status = 1;
    std::filesystem::remove_all(generated);
  }
  return status;
}
