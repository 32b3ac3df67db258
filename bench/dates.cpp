// Date texts: reading (parse + sort key) and display formatting, one core.
//
// Reads one million date texts of mixed kinds (exact, about, before, between, periods,
// numeric, Julian, Hebrew, French republican, phrases, timestamps), computes each one's sort
// key, then formats the parsed dates in the numbered display formats. Prints dates per second
// for each stage; the reading target is at least 500,000 dates a second on one core.
//
// The reading is set beside what the same dates cost with plain SQL. A record load takes each
// date from its row as a text and the sort key stored beside it, and then parses the text; a
// program on plain SQLite that keeps the text and the stored key would stop at the row read.
// So the plain figure is that read: the same texts with their sort keys, in a table of a file,
// read back one row by id each with a bound statement prepared once, in one read transaction.
// (SQLite's own date functions are no match: they know only ISO Gregorian dates, not the
// keywords, periods, calendars and phrases of this mix.)
//
// Usage: bench_dates [number of texts]   (default 1,000,000)

#include "KLibCore.h"

#include "dates/KLibDate.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFactoryCallback.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "KLibBenchPlainSql.h"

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

// The plain SQL read of the same dates: the texts and their sort keys are written into a new
// table of the file at path (not timed), then read back by id, in the order of the texts, in
// one read transaction. Adds the keys read to keySum.
BenchPlainSqlTiming DatesBenchPlainRead(const std::string& path, const std::vector<std::string>& texts,
                                        const std::vector<double>& keys, double& keySum) {
  std::remove(path.c_str());
  BenchPlainSqlTiming timing;
  {
    const BenchPlainSqlConnection database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    database.Exec("CREATE TABLE Dates ( CodeID INTEGER PRIMARY KEY, DateGed TEXT, DateTri REAL ); BEGIN");
    std::vector<int> ids;
    {
      BenchPlainSqlStatement insert(database.Handle(),
                                    "INSERT INTO Dates ( CodeID, DateGed, DateTri ) VALUES ( ?, ?, ? )");
      for (size_t i = 0; i < texts.size(); ++i) {
        ids.push_back(static_cast<int>(i) + 1);
        insert.Bind(1, ids.back());
        insert.Bind(2, texts[i]);
        sqlite3_bind_double(insert.get(), 3, keys[i]);
        (void)insert.Step();
        insert.Reset();
      }
    }
    database.Exec("COMMIT");
    database.Exec("BEGIN");
    timing = BenchPlainSqlSelects(database.Handle(), "SELECT DateGed, DateTri FROM Dates WHERE CodeID = ?", ids,
                                  [&](sqlite3_stmt* row) {
                                    (void)sqlite3_column_text(row, 0);
                                    (void)sqlite3_column_bytes(row, 0);
                                    keySum += sqlite3_column_double(row, 1);
                                  });
    database.Exec("COMMIT");
  }
  std::remove(path.c_str());
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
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

  const unsigned count = argc > 1 ? static_cast<unsigned>(std::max(4096, std::atoi(argv[1]))) : 1000000u;
  std::vector<std::string> texts;
  texts.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    texts.push_back(DatesBenchText(i));
  }

  // Parse + sort key, one date value reused as a record load reuses its date.
  // The sort keys are kept for the plain SQL table.
  KLibDate date(&session);
  std::vector<double> keys(count);
  double checksum = 0.0;
  unsigned valid = 0;
  auto start = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < count; ++i) {
    date.SetDateGed(texts[i]);
    if (date.IsValid()) {
      ++valid;
    }
    keys[i] = date.GetDateTri();
    checksum += keys[i];
  }
  const double parseSeconds = DatesBenchSeconds(start);

  // The same texts and keys read back with plain SQL, right after.
  const std::string plainPath = "/tmp/kelvora-bench-dates-plain-" + std::to_string(getpid()) + ".sqlite";
  double plainChecksum = 0.0;
  BenchPlainSqlTiming plain;
  try {
    plain = DatesBenchPlainRead(plainPath, texts, keys, plainChecksum);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "plain SQL read of the dates failed: %s\n", error.what());
  }
  if (plain.rows != static_cast<long long>(count) || plainChecksum != checksum) {
    std::fprintf(stderr, "plain SQL read of the dates failed (%lld rows, checksum %.0f, ours %.0f)\n", plain.rows,
                 plainChecksum, checksum);
    std::remove(prefsPath.c_str());
    return 1;
  }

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
  for (unsigned i = 0; i < count; ++i) {
    const KLibDate& value = parsed[i % parsed.size()];
    formattedBytes += value.GetString(1 + static_cast<int>(i % 18), true, false).size();
  }
  const double formatSeconds = DatesBenchSeconds(start);
  // The stored form, format 11.
  start = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < count; ++i) {
    formattedBytes += parsed[i % parsed.size()].GetDateGed().size();
  }
  const double gedSeconds = DatesBenchSeconds(start);

  std::remove(prefsPath.c_str());

  std::printf("dates: %u texts, %u valid (checksums %.0f %.0f, %zu bytes formatted)\n", count, valid, checksum,
              checksumCompute, formattedBytes);
  std::printf("parse + sort key (SetDateGed, GetDateTri): %.0f dates/s (target 500000)%s\n", count / parseSeconds,
              count / parseSeconds >= 500000.0 ? "" : "  BELOW TARGET");
  BenchPlainSqlPrint("plain SQL, text + stored key by id        ", count, plain.seconds, parseSeconds);
  std::printf("parse + sort key (ComputeDateTri):         %.0f dates/s\n", count / computeSeconds);
  std::printf("formatting (GetString, formats 1-18):       %.0f dates/s\n", count / formatSeconds);
  std::printf("formatting (GetDateGed):                    %.0f dates/s\n", count / gedSeconds);
  return valid > 0 ? 0 : 1;
}
