// Sources of a family file: the time to save persons that each cite one shared source (with a
// birth event on a shared place, as bench_records saves them), a quarter of them also with a
// media link and a label, in one transaction through the record classes; then the time to
// load every person back with its citations.
//
// The media link and the label are saved only when their record classes are part of the
// build; the program says which parts it skipped.
//
// Usage: bench_records_sources [persons]   (default 20000)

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
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "model/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienSourceIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibRepository.h"
#include "model/KLibSource.h"
#include "queries/KLibRequeteLienSource.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFactoryCallback.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"
#include "sqlite/SQLiteStatement.h"

#if __has_include("model/KLibMedia.h") && __has_include("model/KLibLienMediaIndividu.h")
#define BENCH_SOURCES_WITH_MEDIA 1
#include "model/KLibLienMediaIndividu.h"
#include "model/KLibMedia.h"
#else
#define BENCH_SOURCES_WITH_MEDIA 0
#endif

#if __has_include("model/KLibEtiquette.h") && __has_include("model/KLibLienEtiquetteIndividu.h")
#define BENCH_SOURCES_WITH_LABEL 1
#include "model/KLibEtiquette.h"
#include "model/KLibLienEtiquetteIndividu.h"
#else
#define BENCH_SOURCES_WITH_LABEL 0
#endif

namespace {

std::string BenchSourcesReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The application callback of the benchmark: the shipped SQL scripts and strings tables from
// the source tree's resources folder, a temporary folder, and new identifiers.
class BenchSourcesCallback : public KLibApplicationCallback {
 public:
  explicit BenchSourcesCallback(std::filesystem::path folder) : mFolder(std::move(folder)) {}
  std::string GetResourceText(const std::string& name, const std::string& extension) override {
    return BenchSourcesReadFile(std::filesystem::path(KELVORA_BENCH_RESOURCES_DIR) / "SQL" / (name + "." + extension));
  }
  std::string GetLocalizedResourceText(const std::string& name, const std::string& extension,
                                       const std::string& language) override {
    return BenchSourcesReadFile(std::filesystem::path(KELVORA_BENCH_RESOURCES_DIR) / "Strings" /
                                (language + ".lproj") / (name + "." + extension));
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

double BenchSourcesSeconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* const kBenchSourcesFirstNames[] = {"Jean", "Marie", "Pierre", "Jeanne", "Louis", "Anne",
                                               "Joseph", "Marguerite", "François", "Catherine"};
const char* const kBenchSourcesMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kelvora-bench-sources-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);

  static BenchSourcesCallback callback(folder);
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&callback));
  KLibLocalisation localisation;
  localisation.AddResource("KLibLocalizable", "strings", 0);
  localisation.AddResource("KLibLocalizableDocs", "strings", 2);
  localisation.SetLanguage("en");
  KLibPrefsApp prefs(&localisation);
  prefs.Open((folder / "prefsLib.sqlite").string(), std::string());
  KLibSession session(&localisation, &prefs);

  const std::string path = (folder / "Sources.kelvora").string();
  KLibDatabaseFiler connection(&session);
  if (!connection.CreateDBWithPath(path, path)) {
    std::fprintf(stderr, "creation failed: %s\n", path.c_str());
    std::filesystem::remove_all(folder);
    return 1;
  }

  // Shared records, saved before the timing starts: places, a repository, the source, and (when
  // their classes are built) one media and one label.
  std::vector<int> places;
  for (int i = 0; i < 200; ++i) {
    KLibLieu lieu(&connection, 0);
    lieu.SetVille("Ville " + std::to_string(i));
    lieu.SetPays("France");
    lieu.SaveLieu(false);
    places.push_back(lieu.GetCodeId());
  }
  KLibRepository repository(&connection, 0);
  repository.SetTitle("Archives départementales");
  repository.Save();
  KLibSource source(&connection, 0);
  source.SetTitre("Registres paroissiaux").SetCote("5 Mi 12").SetTypeSource(eTypeSourceActe);
  source.SetXrefRepository(repository.GetCodeId());
  if (!source.Save()) {
    std::fprintf(stderr, "the shared source could not be saved\n");
    std::filesystem::remove_all(folder);
    return 1;
  }

  std::vector<std::string> skipped;
  int mediaId = 0;
  int labelId = 0;
#if BENCH_SOURCES_WITH_MEDIA
  {
    const std::filesystem::path file = folder / "acte.txt";
    std::ofstream(file) << "acte de baptême\n";
    KLibMedia media(&connection, 0);
    media.SetOriginalFilePath(file.string());
    if (media.Save()) mediaId = media.GetCodeId();
    if (mediaId == 0) skipped.push_back("media link (the shared media could not be saved)");
  }
#else
  skipped.push_back("media link (no media record classes in this build)");
#endif
#if BENCH_SOURCES_WITH_LABEL
  {
    KLibEtiquette label(&connection, 0);
    label.SetTitre("À vérifier");
    if (label.Save()) labelId = label.GetCodeId();
    if (labelId == 0) skipped.push_back("label (the shared label could not be saved)");
  }
#else
  skipped.push_back("label (no label record classes in this build)");
#endif

  std::vector<int> ids(static_cast<size_t>(count), 0);
  int failures = 0;
  int citations = 0;
  int mediaLinks = 0;
  int labelLinks = 0;

  const auto saveStart = std::chrono::steady_clock::now();
  {
    SQLiteStatement transaction(&connection);
    transaction.BeginTransaction();
    for (int i = 0; i < count; ++i) {
      KLibIndividu person(&connection, 0);
      person.SetSexe(i % 2 == 0 ? eSexeMasculin : eSexeFeminin);
      person.SetPrenoms(kBenchSourcesFirstNames[static_cast<size_t>(i) % 10]);
      if (!person.Save()) {
        ++failures;
        continue;
      }
      const int id = person.GetCodeId();
      ids[static_cast<size_t>(i)] = id;

      KLibEvenement birth(&connection, 0);
      birth.SetEventType(kEvtBIRT);
      birth.SetDateGed(std::to_string(1 + i % 28) + " " + kBenchSourcesMonths[(i / 28) % 12] + " " +
                       std::to_string(1700 + i % 200));
      birth.SetXrefLieu(places[static_cast<size_t>(i) % places.size()]);
      birth.SetXrefIndividuProprio(id);
      if (!birth.Save()) ++failures;

      KLibLienSourceIndividu citation(&connection, 0);
      citation.SetXrefIndividu(id);
      citation.SetXrefSource(source.GetCodeId());
      citation.SetCitation("folio " + std::to_string(i / 4 + 1));
      citation.SetEvidenceQuality(static_cast<EKLibCitationEvidenceQuality>(i % 4));
      if (citation.Save())
        ++citations;
      else
        ++failures;

      if (i % 4 != 0) continue;
#if BENCH_SOURCES_WITH_MEDIA
      if (mediaId != 0) {
        KLibLienMediaIndividu lien(&connection, 0);
        lien.SetXrefIndividu(id);
        lien.SetXrefMedia(mediaId);
        if (lien.Save())
          ++mediaLinks;
        else
          ++failures;
      }
#endif
#if BENCH_SOURCES_WITH_LABEL
      if (labelId != 0) {
        KLibLienEtiquetteIndividu lien(&connection);
        lien.SetXrefProprietaire(id);
        lien.SetXrefEtiquette(labelId);
        if (lien.Save())
          ++labelLinks;
        else
          ++failures;
      }
#endif
    }
    transaction.CommitTransaction();
  }
  const double saveSeconds = BenchSourcesSeconds(saveStart);

  // Every person loaded back with its citations.
  size_t loaded = 0;
  size_t citationsLoaded = 0;
  size_t checksum = 0;
  const auto loadStart = std::chrono::steady_clock::now();
  {
    KLibRequeteLienSource requete(&connection, false);
    std::vector<int> liens;
    for (int id : ids) {
      if (id == 0) continue;
      KLibIndividu person(&connection, id);
      if (person.GetCodeId() == id && !person.GetPrenoms().empty()) ++loaded;
      requete.GetLiensOfIndividu(liens, id, true);
      for (int lienId : liens) {
        KLibLienSourceIndividu citation(&connection, lienId);
        if (citation.GetXrefSource() == source.GetCodeId()) ++citationsLoaded;
        checksum += citation.GetCitation().size();
      }
    }
  }
  const double loadSeconds = BenchSourcesSeconds(loadStart);

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const int saved = static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return id != 0; }));
  std::printf("persons saved              : %8d (%d citations, %d media links, %d label links, %d failures) in %.2f s\n",
              saved, citations, mediaLinks, labelLinks, failures, saveSeconds);
  std::printf("persons saved / second     : %8.0f\n", saved / saveSeconds);
  std::printf("persons loaded             : %8zu with %zu citations in %.2f s (checksum %zu)\n", loaded,
              citationsLoaded, loadSeconds, checksum);
  std::printf("persons loaded / second    : %8.0f\n", loaded / loadSeconds);
  std::printf("peak resident memory       : %8ld KiB\n", usage.ru_maxrss);
  if (skipped.empty()) {
    std::printf("skipped                    : nothing\n");
  } else {
    for (const std::string& part : skipped) std::printf("skipped                    : %s\n", part.c_str());
  }

  connection.CloseDatabase();
  prefs.Close();
  std::filesystem::remove_all(folder);
  return failures == 0 && loaded == static_cast<size_t>(saved) && citationsLoaded == static_cast<size_t>(citations)
             ? 0
             : 1;
}
