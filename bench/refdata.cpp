// Reference data lookups on the generated databases: place completion on three-letter
// prefixes, commune lookups by id and by official code, and the default sex of 10,000 first
// names. Each is followed by the same lookups written as plain SQLite: the same queries on the
// same databases (opened again read-only), prepared once and bound with the values our lookups
// bind, the typed texts' comparison forms (computed beforehand: that work is ours alone). No
// target is set for them elsewhere: ours is to stay within twice the plain SQLite time.
//
// Usage: bench_refdata [folder of the databases] [rounds]
//   (default: the resources folder of this build, 20 rounds)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "KLibCore.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibSharedData.h"
#include "model/KLibReferenceNames.h"
#include "model/KLibReferencePlaces.h"
#include "model/KLibLieu.h"
#include "model/KLibPrenom.h"
#include "session/KLibComparisonForms.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

#include "KLibBenchPlainSql.h"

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

// The completion query of the place lookups with the code or name column and the countries'
// condition (with its ordering) put in, as the lookups write it.
std::string BenchRefDataCompletionSql(const char* column, const std::string& countries) {
  return std::string("SELECT DISTINCT com.id FROM communes com LEFT JOIN lieuxAdmin2 dep ON com.codeLieuxAdmin2 =  "
                     "dep.codeLieuxAdmin2 AND com.codePays = dep.codePays WHERE ") +
         column + " LIKE ? ESCAPE '\\' AND " + countries + " , dep.nomUCD";
}

// Our lookups of the typed texts and the same query with plain SQL, bound with patterns (the
// comparison forms of the texts with "%" appended), each run rounds times over all the texts.
struct BenchRefDataLookups {
  double oursMs = 0.0;
  double plainMs = 0.0;
  size_t oursIds = 0;   // ids answered in all
  size_t plainIds = 0;
  size_t oursHits = 0;  // texts answered by at least one id
};

BenchRefDataLookups BenchRefDataFindCommunes(KLibDatabaseFiler& connection, const BenchPlainSqlConnection& plain,
                                             const char* column, const std::vector<std::string>& texts,
                                             const std::vector<std::string>& patterns, int rounds) {
  BenchRefDataLookups result;
  std::vector<int> ids;
  auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& text : texts) {
      KLibSharedData::FindCommunes(&connection, ids, text);
      result.oursIds += ids.size();
      result.oursHits += ids.empty() ? 0 : 1;
    }
  }
  result.oursMs = BenchRefDataMilliseconds(start);

  std::vector<std::string> keys;
  for (int round = 0; round < rounds; ++round) keys.insert(keys.end(), patterns.begin(), patterns.end());
  const BenchPlainSqlTiming timing = BenchPlainSqlSelects(
      plain.Handle(),
      BenchRefDataCompletionSql(column, KLibSharedData::SqlPaysUtilises(connection.GetSession(), "com")), keys);
  result.plainMs = timing.seconds * 1000.0;
  result.plainIds = static_cast<size_t>(timing.rows);
  return result;
}

// Prints our figure, the plain one and their ratio; false (and a message) when the plain SQL
// did not find what ours found, so that the two figures are not of the same lookups.
bool BenchRefDataReport(const char* label, const char* unit, double count, double oursMs, double plainMs,
                        bool same) {
  std::printf("%-40s %8.4f ms per %s (target: within 2x the plain SQL)%s\n", label, oursMs / count, unit,
              oursMs <= 2.0 * plainMs ? "" : "  OVER TARGET");
  std::printf("%-40s %8.4f ms per %s (%s)\n", "  plain SQL, same query:", plainMs / count, unit,
              BenchPlainSqlRatio(oursMs, plainMs).c_str());
  if (!same) std::fprintf(stderr, "bench_refdata: the plain SQL of \"%s\" answered other rows\n", label);
  return same;
}

bool BenchRefDataCompletion(KLibDatabaseFiler& connection, const BenchPlainSqlConnection& plain,
                            const std::vector<std::string>& prefixes, const std::vector<std::string>& patterns,
                            int rounds, const char* label) {
  const BenchRefDataLookups lookups =
      BenchRefDataFindCommunes(connection, plain, "com.nomUCD", prefixes, patterns, rounds);
  const double calls = static_cast<double>(rounds) * static_cast<double>(prefixes.size());
  std::printf("place completion, %s %zu communes per prefix on average\n", label,
              static_cast<size_t>(static_cast<double>(lookups.oursIds) / calls));
  return BenchRefDataReport("  ours (FindCommunes):", "prefix", calls, lookups.oursMs, lookups.plainMs,
                            lookups.plainIds == lookups.oursIds);
}

// The patterns a prefix lookup binds: each text's comparison form with "%" appended.
std::vector<std::string> BenchRefDataPatterns(const std::vector<std::string>& texts) {
  std::vector<std::string> patterns;
  for (const std::string& text : texts) patterns.push_back(StrToUCD(text, ucdLieuReference) + "%");
  return patterns;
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

  const BenchPlainSqlConnection plainLieux(lieuxPath, SQLITE_OPEN_READONLY);
  const BenchPlainSqlConnection plainData(dataPath, SQLITE_OPEN_READONLY);
  bool same = true;

  const std::vector<std::string> prefixes = {"Lyo", "Sai", "Par", "Mar", "Bou", "Ste", "Vil", "Che", "Mon", "Bea",
                                             "Lon", "Ber", "Cha", "Rou", "Nan", "Tou", "Gra", "Bre", "Ang", "Per"};
  const std::vector<std::string> prefixPatterns = BenchRefDataPatterns(prefixes);
  prefs.ChangePaysUtilises({"FR"});
  same &= BenchRefDataCompletion(connection, plainLieux, prefixes, prefixPatterns, rounds, "France:");
  prefs.ChangePaysUtilises({"FR", "BE", "CH", "DE", "EN", "US", "CA", "IT", "ES"});
  same &= BenchRefDataCompletion(connection, plainLieux, prefixes, prefixPatterns, rounds, "nine countries:");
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

  const double idCount = static_cast<double>(std::max<size_t>(communeIds.size(), 1));
  const char* const codeColumn = KLibSharedData::UsePostalCode(&connection) ? "c.CodePostal" : "c.CodeINSEE";
  start = std::chrono::steady_clock::now();
  size_t named = 0;
  for (int id : communeIds) named += KLibReferencePlaces::GetLieuCommune(id, &connection)->GetVille().empty() ? 0 : 1;
  const double byIdMs = BenchRefDataMilliseconds(start);
  // The same row with plain SQL: the same joined SELECT, every column read as its text.
  size_t plainNamed = 0;
  const BenchPlainSqlTiming plainById = BenchPlainSqlSelects(
      plainLieux.Handle(),
      std::string("SELECT (c.id) as id, (c.nom) as commune,(") + codeColumn +
          ") AS codePostal ,(l.nom) as departement,(r.nom) as region, "
          "(p.nom) as pays,(c.latitude) as latitude,(c.longitude) as longitude FROM communes c LEFT JOIN pays p ON "
          "c.codePays = p.codePays LEFT JOIN lieuxAdmin2 l ON c.codeLieuxAdmin2=l.codeLieuxAdmin2 AND "
          "c.codePays=l.codePays AND c.codeLieuxAdmin1=l.codeLieuxAdmin1 LEFT JOIN lieuxAdmin1 r on "
          "c.codeLieuxAdmin1=r.codeLieuxAdmin1 AND c.codePays=r.codePays WHERE c.id=? AND p.id = 0",
      communeIds, [&](sqlite3_stmt* row) {
        for (int column = 1; column < 6; ++column) static_cast<void>(sqlite3_column_text(row, column));
        static_cast<void>(sqlite3_column_double(row, 6) + sqlite3_column_double(row, 7));
        plainNamed += sqlite3_column_bytes(row, 1) > 0 ? 1 : 0;
      });
  std::printf("commune by id, %zu lookups (%zu found):\n", communeIds.size(), named);
  same &= BenchRefDataReport("  ours (GetLieuCommune):", "lookup", idCount, byIdMs, plainById.seconds * 1000.0,
                             plainNamed == named);

  prefs.SetPreferenceBool(false, kPrefsPaysUsePostalCode);  // codes typed are official codes
  const BenchRefDataLookups byCode = BenchRefDataFindCommunes(connection, plainLieux, "com.CodeINSEE", inseeCodes,
                                                              BenchRefDataPatterns(inseeCodes), 1);
  std::printf("commune by official code, %zu lookups (%zu found):\n", inseeCodes.size(), byCode.oursHits);
  same &= BenchRefDataReport("  ours (FindCommunes):", "lookup",
                             static_cast<double>(std::max<size_t>(inseeCodes.size(), 1)), byCode.oursMs,
                             byCode.plainMs, byCode.plainIds == byCode.oursIds);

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
  // The same with plain SQL: one SELECT of the sex by the name's comparison form.
  std::vector<std::string> forms;
  for (const std::string& text : prenoms) forms.push_back(StrToUCD(text, ucdPrenoms));
  int plainMales = 0, plainFemales = 0;
  const BenchPlainSqlTiming plainSex = BenchPlainSqlSelects(
      plainData.Handle(), "SELECT Sexe FROM Prenoms WHERE Recherche = ? LIMIT 1", forms, [&](sqlite3_stmt* row) {
        const unsigned char* sexe = sqlite3_column_text(row, 0);
        const std::string text = sexe != nullptr ? reinterpret_cast<const char*>(sexe) : "";
        if (text == "M") ++plainMales;
        else if (text == "F") ++plainFemales;
      });
  const int plainUnknown = static_cast<int>(forms.size()) - plainMales - plainFemales;
  std::printf("default sex of %zu first names, %.1f ms in all (%d m, %d f, %d unknown):\n", prenoms.size(), sexTime,
              males, females, unknown);
  same &= BenchRefDataReport("  ours (FindPrenom):", "name", static_cast<double>(prenoms.size()), sexTime,
                             plainSex.seconds * 1000.0,
                             plainMales == males && plainFemales == females && plainUnknown == unknown);

  KLibSharedData::CloseDatabases();
  prefs.Close();
  std::filesystem::remove(prefsPath);
  return same ? 0 : 1;
}
