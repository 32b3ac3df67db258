// Sources of a family file: the family of bench_records (surnames, first names, sex,
// profession, two or three events each on shared places, parents and unions with their
// marriage event), where each person also cites one shared source (with its repository) and a
// quarter of the persons also get a link to one shared media and one shared label. Everything
// is saved in one transaction through the record classes; then every person is loaded back
// with its citations, and the quarter with their media and labels.
//
// Besides the rates per person, the time spent on citations, media links and labels is
// measured on its own (saves and loads), so that their share of the totals shows.
//
// Times are wall-clock; the processor time of the process is printed next to the totals, since
// a busy machine stretches the wall-clock times.
//
// Beside each total, the raw work it competes with, measured right after it in the same run:
// the plain SQL of the same rows (KLibBenchPlainSql.h). For the save, bound INSERTs of exactly
// the rows the record classes ended with, read back from the family file, into a fresh file of
// its schema (same indexes and triggers), in one transaction; for the load, on the family
// file's own connection, the plain SELECTs of each person's row by identifier and of its
// citation rows, and of the media and label link rows of the quarter.
//
// Usage: bench_records_sources [persons]   (default 20000)
// Targets: the save and the load each within 2x the time of their plain SQL.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibEtiquette.h"
#include "model/KLibEvenement.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienEtiquetteIndividu.h"
#include "model/KLibLienMediaIndividu.h"
#include "model/KLibLienSourceIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibMedia.h"
#include "model/KLibRepository.h"
#include "model/KLibSource.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLienSource.h"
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

namespace {

// Adds the time since start to total.
void BenchSourcesAdd(double& total, std::chrono::steady_clock::time_point start) {
  total += BenchFamilySeconds(start);
}

double BenchSourcesCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double BenchSourcesRate(double count, double seconds) { return seconds > 0 ? count / seconds : 0.0; }

double BenchSourcesMicros(double seconds, double count) { return count > 0 ? seconds * 1e6 / count : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20000;
  BenchFamilyEnvironment environment("sources");
  const std::filesystem::path& folder = environment.folder;
  KLibSession& session = *environment.session;

  const std::string path = (folder / "Sources.kelvora").string();
  KLibDatabaseFiler connection(&session);
  if (!connection.CreateDBWithPath(path, path)) {
    std::fprintf(stderr, "creation failed: %s\n", path.c_str());
    std::filesystem::remove_all(folder);
    return 1;
  }

  // Shared records, saved before the timing starts: places, a repository, the source, one
  // media and one label.
  const std::vector<int> places = BenchFamilyPlaces(&connection);
  KLibRepository repository(&connection, 0);
  repository.SetTitle("Archives départementales");
  KLibSource source(&connection, 0);
  source.SetTitre("Registres paroissiaux").SetCote("5 Mi 12").SetTypeSource(eTypeSourceActe);
  int mediaId = 0;
  {
    const std::filesystem::path file = folder / "acte.txt";
    std::ofstream(file) << "acte de baptême\n";
    KLibMedia media(&connection, 0);
    media.SetOriginalFilePath(file.string());
    if (media.Save()) mediaId = media.GetCodeId();
  }
  KLibEtiquette label(&connection, 0);
  label.SetTitre("À vérifier");
  bool sharedSaved = repository.Save();
  source.SetXrefRepository(repository.GetCodeId());
  sharedSaved = source.Save() && sharedSaved;
  sharedSaved = label.Save() && mediaId != 0 && sharedSaved;
  if (!sharedSaved) {
    std::fprintf(stderr, "the shared repository, source, media or label could not be saved\n");
    std::filesystem::remove_all(folder);
    return 1;
  }
  const int labelId = label.GetCodeId();
  sqlite3* const family = connection.GetDatabaseHandle();
  BenchPlainSqlFile plain(family, (folder / "Plain.sqlite").string());

  // Persons 2k (man) and 2k+1 (woman) form union k; from person `founders` on, each person is
  // a child of union (i - founders) / 2, whose partners were saved before it.
  const int founders = std::min(count, 2000);
  std::vector<int> ids(static_cast<size_t>(count), 0);
  int failures = 0;
  int events = 0;
  int unions = 0;
  int citations = 0;
  int mediaLinks = 0;
  int labelLinks = 0;
  double citationSaveSeconds = 0.0;
  double mediaSaveSeconds = 0.0;
  double labelSaveSeconds = 0.0;

  const double saveCpuStart = BenchSourcesCpuSeconds();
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
      const std::string first =
          male ? BenchFamilyPick(kBenchFamilyMaleNames, i / 2) : BenchFamilyPick(kBenchFamilyFemaleNames, i / 2);
      const std::string second =
          male ? BenchFamilyPick(kBenchFamilyMaleNames, i / 7) : BenchFamilyPick(kBenchFamilyFemaleNames, i / 7);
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
      events +=
          BenchFamilySaveEvent(&connection, kEvtDEAT, BenchFamilyDate(i / 3, i / 5, year + 60), place, id, 0) ? 1 : 0;
      if (i % 3 == 0)
        events +=
            BenchFamilySaveEvent(&connection, kEvtCHR, BenchFamilyDate(i + 2, i / 28, year), place, id, 0) ? 1 : 0;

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

      auto partStart = std::chrono::steady_clock::now();
      KLibLienSourceIndividu citation(&connection, 0);
      citation.SetXrefIndividu(id);
      citation.SetXrefSource(source.GetCodeId());
      citation.SetCitation("folio " + std::to_string(i / 4 + 1));
      citation.SetEvidenceQuality(static_cast<EKLibCitationEvidenceQuality>(i % 4));
      if (citation.Save())
        ++citations;
      else
        ++failures;
      BenchSourcesAdd(citationSaveSeconds, partStart);

      if (i % 4 != 0) continue;
      partStart = std::chrono::steady_clock::now();
      KLibLienMediaIndividu lienMedia(&connection, 0);
      lienMedia.SetXrefIndividu(id);
      lienMedia.SetXrefMedia(mediaId);
      if (lienMedia.Save())
        ++mediaLinks;
      else
        ++failures;
      BenchSourcesAdd(mediaSaveSeconds, partStart);

      partStart = std::chrono::steady_clock::now();
      KLibLienEtiquetteIndividu lienEtiquette(&connection);
      lienEtiquette.SetXrefProprietaire(id);
      lienEtiquette.SetXrefEtiquette(labelId);
      if (lienEtiquette.Save())
        ++labelLinks;
      else
        ++failures;
      BenchSourcesAdd(labelSaveSeconds, partStart);
    }
    transaction.CommitTransaction();
  }
  const double saveSeconds = BenchFamilySeconds(saveStart);
  const double saveCpuSeconds = BenchSourcesCpuSeconds() - saveCpuStart;

  // Every person loaded back with its citations; the quarter with their media and labels.
  size_t loaded = 0;
  size_t citationsLoaded = 0;
  size_t mediaLoaded = 0;
  size_t labelsLoaded = 0;
  size_t checksum = 0;
  double citationLoadSeconds = 0.0;
  double mediaLabelLoadSeconds = 0.0;
  const double loadCpuStart = BenchSourcesCpuSeconds();
  const auto loadStart = std::chrono::steady_clock::now();
  {
    KLibRequeteLienSource requete(&connection, false);
    std::vector<int> liens;
    std::vector<int> etiquettes;
    for (size_t i = 0; i < ids.size(); ++i) {
      const int id = ids[i];
      if (id == 0) continue;
      KLibIndividu person(&connection, id);
      if (person.GetCodeId() == id && !person.GetPrenoms().empty()) ++loaded;
      checksum += person.GetNomTri().size();

      auto partStart = std::chrono::steady_clock::now();
      requete.GetLiensOfIndividu(liens, id, true);
      for (int lienId : liens) {
        KLibLienSourceIndividu citation(&connection, lienId);
        if (citation.GetXrefSource() == source.GetCodeId()) ++citationsLoaded;
        checksum += citation.GetCitation().size();
      }
      BenchSourcesAdd(citationLoadSeconds, partStart);

      if (i % 4 != 0) continue;
      partStart = std::chrono::steady_clock::now();
      mediaLoaded += static_cast<size_t>(std::max(0, person.GetNbMedias()));
      person.GetEtiquettes(etiquettes, false);
      labelsLoaded += static_cast<size_t>(std::count(etiquettes.begin(), etiquettes.end(), labelId));
      BenchSourcesAdd(mediaLabelLoadSeconds, partStart);
    }
  }
  const double loadSeconds = BenchFamilySeconds(loadStart);
  const double loadCpuSeconds = BenchSourcesCpuSeconds() - loadCpuStart;

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);

  // The plain SQL of the same rows.
  std::vector<std::string> tables = BenchFamilyTables();
  tables.insert(tables.end(), {"LiensSourceIndividu", "LiensMediaIndividu", "LiensEtiquetteIndividu"});
  const BenchPlainSqlTiming plainSave = plain.InsertRowsAdded(family, tables);
  const std::string differing = plain.TablesDiffering(family);
  std::vector<int> savedIds;
  std::vector<int> quarterIds;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == 0) continue;
    savedIds.push_back(ids[i]);
    if (i % 4 == 0) quarterIds.push_back(ids[i]);
  }
  const BenchPlainSqlTiming plainPersons =
      BenchPlainSqlSelects(family, "SELECT * FROM Individus WHERE CodeID = ?", savedIds);
  const BenchPlainSqlTiming plainCitations = BenchPlainSqlSelects(
      family, "SELECT * FROM LiensSourceIndividu WHERE XrefIndividu = ? ORDER BY Quality_Evidence", savedIds);
  const BenchPlainSqlTiming plainMedia =
      BenchPlainSqlSelects(family, "SELECT * FROM LiensMediaIndividu WHERE XrefIndividu = ?", quarterIds);
  const BenchPlainSqlTiming plainLabels =
      BenchPlainSqlSelects(family, "SELECT * FROM LiensEtiquetteIndividu WHERE XrefIndividu = ?", quarterIds);
  const double plainLoadSeconds =
      plainPersons.seconds + plainCitations.seconds + plainMedia.seconds + plainLabels.seconds;

  const int saved = static_cast<int>(savedIds.size());
  std::printf("persons saved             : %8d (%d events, %d unions, %d citations, %d media links, %d label links, "
              "%d failures) in %.2f s (processor %.2f s)\n",
              saved, events, unions, citations, mediaLinks, labelLinks, failures, saveSeconds, saveCpuSeconds);
  std::printf("persons saved / second    : %8.0f (target within 2x the plain SQL)\n",
              BenchSourcesRate(saved, saveSeconds));
  std::printf("  citations               : %8.2f s, %6.1f us each (%4.1f %% of the save)\n", citationSaveSeconds,
              BenchSourcesMicros(citationSaveSeconds, citations), 100.0 * citationSaveSeconds / saveSeconds);
  std::printf("  media links             : %8.2f s, %6.1f us each (%4.1f %% of the save)\n", mediaSaveSeconds,
              BenchSourcesMicros(mediaSaveSeconds, mediaLinks), 100.0 * mediaSaveSeconds / saveSeconds);
  std::printf("  label links             : %8.2f s, %6.1f us each (%4.1f %% of the save)\n", labelSaveSeconds,
              BenchSourcesMicros(labelSaveSeconds, labelLinks), 100.0 * labelSaveSeconds / saveSeconds);
  BenchPlainSqlPrint("plain SQL, same rows      ", saved, plainSave.seconds, saveSeconds,
                     ", " + std::to_string(plainSave.rows) + " rows inserted");
  std::printf("persons loaded            : %8zu with %zu citations, %zu media links, %zu labels in %.2f s "
              "(processor %.2f s, checksum %zu)\n",
              loaded, citationsLoaded, mediaLoaded, labelsLoaded, loadSeconds, loadCpuSeconds, checksum);
  std::printf("persons loaded / second   : %8.0f (target within 2x the plain SQL)\n",
              BenchSourcesRate(static_cast<double>(loaded), loadSeconds));
  std::printf("  citations               : %8.2f s, %6.1f us a person (%4.1f %% of the load)\n",
              citationLoadSeconds, BenchSourcesMicros(citationLoadSeconds, static_cast<double>(loaded)),
              100.0 * citationLoadSeconds / loadSeconds);
  std::printf("  media links and labels  : %8.2f s, %6.1f us a person of the quarter (%4.1f %% of the load)\n",
              mediaLabelLoadSeconds, BenchSourcesMicros(mediaLabelLoadSeconds, (loaded + 3) / 4),
              100.0 * mediaLabelLoadSeconds / loadSeconds);
  BenchPlainSqlPrint("plain SQL, same rows      ", static_cast<double>(plainPersons.rows), plainLoadSeconds, loadSeconds,
                     ", " + std::to_string(plainCitations.rows) + " citations, " + std::to_string(plainMedia.rows) +
                         " media links, " + std::to_string(plainLabels.rows) + " label links");
  std::printf("peak resident memory      : %8ld KiB\n", usage.ru_maxrss);
  if (!differing.empty()) std::printf("plain SQL file differs    : %s\n", differing.c_str());

  connection.CloseDatabase();
  environment.prefs->Close();
  std::filesystem::remove_all(folder);
  const bool complete = failures == 0 && loaded == static_cast<size_t>(saved) &&
                        citationsLoaded == static_cast<size_t>(citations) &&
                        mediaLoaded == static_cast<size_t>(mediaLinks) &&
                        labelsLoaded == static_cast<size_t>(labelLinks) && differing.empty() &&
                        plainPersons.rows == static_cast<long long>(loaded) &&
                        plainCitations.rows == static_cast<long long>(citationsLoaded) &&
                        plainMedia.rows == static_cast<long long>(mediaLoaded) &&
                        plainLabels.rows == static_cast<long long>(labelsLoaded);
  return complete ? 0 : 1;
}
