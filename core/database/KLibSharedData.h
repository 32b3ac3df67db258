#pragma once
// The reference data shipped with the application, shared by the whole process: two read-only
// SQLite databases and the word lists that the comparison forms consult.
//
//   "dataKelvora.sqlite"       first names with their usual sex (table Prenoms) and
//                              professions per language (table Professions);
//   "dataLieuxKelvora.sqlite"  the gazetteer: countries (pays), first-level divisions shown as
//                              regions (lieuxAdmin1), second-level divisions shown as
//                              departments (lieuxAdmin2), communes, and the place-name
//                              exceptions (exceptions).
//
// Their layout is resources/SQL/referenceSchemaData.sql and referenceSchemaLieux.sql.
//
// Everything is class-wide: the application opens both databases once at start-up
// (OpenDatabases) and every lookup is a static function. A database that is missing or
// cannot be opened is logged with its path, and every lookup that needs it answers its empty
// result; no lookup ever raises to its caller (failures are shown under
// "KompexSQLiteException").
//
// Word lists: the comparison forms (session/KLibComparisonForms.h) read them through the
// source that InstallComparisonWordLists installs. KLibInstallCore installs it, and so do
// OpenDatabases and the constructor, so that a program that fills the lists without the
// start-up (the reference-data generator) has its forms read them too. sExceptions and
// sMotsIgnores come from the gazetteer's table exceptions, loaded once by LoadExceptions (each
// comparison form calls it first through the source; once loaded, its cost is one atomic
// test, and a later OpenDatabases loads them again from the new gazetteer).
// sParticules (surname particles) and sMotsPrenoms (first-name noise words) are filled by the
// constructor, which nothing in the core calls: as long as no KLibSharedData object is made
// the strict word forms drop no particle and no noise word, which keeps the stored index keys
// stable.
//
// Threads: each lookup uses its own statement on the shared connections (SQLite serialises
// them), or the kept statements of the gazetteer reader it is given (one reader per thread). The exception lists are filled under a lock and published by an atomic flag;
// readers go through LoadExceptions or ExceptionsLoaded first. The profession map is filled
// under a lock once and only read afterwards.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/KLibCompareStr.h"
#include "session/KLibComparisonForms.h"
#include "sqlite/SQLiteDatabase.h"

class KLibDatabaseFiler;
class KLibGazetteerReader;
class KLibPrefsApp;
class KLibSession;

class KLibSharedData {
 public:
  // Appends the 33 surname particles to sParticules and the 62 first-name noise words to
  // sMotsPrenoms (each construction appends them again).
  KLibSharedData();
  virtual ~KLibSharedData();

  // ---- Databases ----
  // Opens the first-names-and-professions database and the gazetteer read-only, each on its
  // own: a missing or unreadable file leaves only that database closed (logged with its
  // path). True when both opened. The exception lists are loaded again from the new
  // gazetteer at their next use.
  [[nodiscard]] static bool OpenDatabases(const std::string& dataPath, const std::string& lieuxPath);
  // Closes both databases and forgets the exception lists and the profession map (tools and
  // tests that open other files; the application never closes them).
  static void CloseDatabases();
  // Releases the page cache of both databases.
  static void ReleaseMemory();
  // Fills sExceptions and sMotsIgnores from the gazetteer's table exceptions unless already
  // done since the last OpenDatabases. A read that fails (gazetteer closed, table missing) is
  // logged once and leaves the lists as read so far; it is not tried again until the next
  // OpenDatabases.
  static void LoadExceptions();
  // Whether LoadExceptions has run since the last OpenDatabases: the lists may then be read.
  static bool ExceptionsLoaded() { return sExceptionsLoaded.load(std::memory_order_acquire); }
  // Makes the comparison forms read the word lists below (ComparisonWordLists).
  static void InstallComparisonWordLists();
  // The four word lists for the comparison forms, the exception lists loaded first.
  static KLibComparisonWordLists ComparisonWordLists();

  // ---- Settings the lookups follow ----
  // The application preferences behind a family connection; null without a connection,
  // session or preferences.
  static KLibPrefsApp* GetPrefs(KLibDatabaseFiler* connexion);
  // Whether communes are shown and found by postal code (preference
  // "kPrefsPaysUsePostalCode") rather than by official code; false without preferences.
  static bool UsePostalCode(KLibDatabaseFiler* connexion);
  // The application language of the session's preferences, the language of the professions
  // ("" without preferences).
  static std::string GetLanguage(KLibSession* session);

  // ---- Communes and divisions (gazetteer) ----
  // The places made from the gazetteer are in model/KLibReferencePlaces.
  // 'FR', 'BE' → «codePays in ('FR', 'BE') ORDER BY nomUCD», each name prefixed with alias
  // and "." when an alias is given: the chosen countries of place completion.
  static std::string SqlPaysUtilises(KLibSession* session, const std::string& alias);
  // Ids of the communes of the chosen countries whose comparison name (or, for a text that
  // begins with a digit, postal or official code) begins with the typed text, by comparison
  // name then department. Nothing for a text of fewer than 2 bytes or made only of ignored
  // words, or when no country is chosen.
  static void FindCommunes(KLibDatabaseFiler* connexion, std::vector<int>& ids, const std::string& text);
  // Codes of a country, region, department by name (a two-byte region name is taken for a
  // code), "" when unknown. codePays and codeLieuxAdmin1 restrict the search when not empty.
  // These lookups and the next two read through reader when given (kept statements, one read
  // transaction: database/KLibGazetteerReader.h), else each on its own statement.
  static std::string GetCodePays(const std::string& name, KLibGazetteerReader* reader = nullptr);
  static std::string GetCodeLieuxAdmin1(const std::string& name, const std::string& codePays,
                                        KLibGazetteerReader* reader = nullptr);
  static std::string GetCodeLieuxAdmin2(const std::string& name, const std::string& codeLieuxAdmin1,
                                        const std::string& codePays, KLibGazetteerReader* reader = nullptr);
  // The postal code of the first commune of that name: "vide" when it has none, "" when no
  // commune has that name.
  static std::string GetCodePostal(const std::string& name, const std::string& codePays,
                                   KLibGazetteerReader* reader = nullptr);
  // Number of communes of that name.
  static int CountCommunes(const std::string& name, KLibGazetteerReader* reader = nullptr);

  // ---- First names and professions ----
  // The first-name and profession records made from this data are in model/KLibReferenceNames.
  // Indexes (and, unless indexesOnly, first names as stored) of the reference first names
  // whose search form begins with that of the text, by search form; limit 0: no limit.
  static void FindPrenoms(std::vector<int>& indexes, std::vector<std::string>& prenoms, const std::string& text,
                          bool indexesOnly, int limit);
  // Search form → profession of the application language at the first call that found rows;
  // kept for the life of the process.
  static const std::map<std::string, std::string, CompareStr_LongDESC_AlphaASC>& GetProfessions(KLibSession* session);
  // (index, profession as stored) of the professions of the application language whose
  // search form begins with that of the text, by search form; limit 0: no limit.
  static void FindProfessions(KLibSession* session, std::vector<std::pair<int, std::string>>& professions,
                              const std::string& text, int limit);

  // ---- Class-wide state ----
  static SQLiteDatabase sDataDatabase;
  static SQLiteDatabase sLieuxDatabase;
  // Comparison form of a word → comparison form of its replacement (first row wins).
  static std::map<std::string, std::string> sExceptions;
  // Comparison forms of the words to drop, in load order.
  static std::vector<std::string> sMotsIgnores;
  static std::vector<std::string> sParticules;
  static std::vector<std::string> sMotsPrenoms;
  static std::map<std::string, std::string, CompareStr_LongDESC_AlphaASC> sProfessions;

 private:
  // Forgets the exception lists and the profession map: they are read again from the
  // databases at their next use.
  static void ForgetLoadedLists();

  static std::atomic<bool> sExceptionsLoaded;
};
