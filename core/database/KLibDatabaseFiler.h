#pragma once
// The connection to one family database: the connection the query classes work with
// (KLibConnection: session, statement cache, last update time) together with everything else
// the core needs to work on that file: the paths of the family package, the callbacks through
// which the core talks to the application for this file, the file's identifier and schema
// version, the full-text indexes (KLibFullTextIndexes) and the profession recognition
// (KLibProfessionRecogniser), the triggers dropped for a while, and the upgrade log of the
// steps run on the file.
//
// A family connection is set up with OpenDatabase (or created from the shipped SQL scripts
// with CreateDBWithPath), is registered among the open connections under the file's UUID,
// and is closed with CloseDatabase before it is deleted.
//
// Safety: a family connection runs with SQLite's defensive mode on and "trusted_schema" off,
// so SQL held in a file's schema (triggers, views) cannot reach functions that are not marked
// innocuous. SQL read from a family file is run one prepared statement at a time and any text
// after the first statement is refused; names read from a file are written as quoted
// identifiers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/KLibCachedStatement.h"
#include "database/KLibConnection.h"
#include "database/KLibDatabaseFilerCodes.h"
#include "database/KLibDatabaseUpgradeLogList.h"
#include "database/KLibFullTextIndexes.h"
#include "database/KLibProfessionRecogniser.h"
#include "database/KLibSQLFunctions.h"
#include "database/KLibSosaCalculator.h"
#include "database/KLibSynchronize.h"
#include "database/KLibUpgradeStep.h"

class KLibSession;
class SQLiteStatement;
class KLibRequeteUndoCallback;
class KLibDbNotificationCallback;
class KLibDocumentCallback;
class KLibProgressCallback;
class KLibSchemaDifferences;
namespace KLib {
class KLibCopyProgressCallback;
}

// Schema map: element name (table, index or trigger) to its column list or SQL list, in
// ascending byte order of the names.
using KLibSchemaMap = std::map<std::string, std::vector<std::string>>;

class KLibDatabaseFiler : public KLibConnection, public KLibSynchronize {
 public:
  // No SQLite connection yet; the session is kept (not owned) for the connection's life.
  explicit KLibDatabaseFiler(KLibSession* session);
  // Deletes the full-text statements and the callbacks, finalizes the cached statements and
  // stops the SQL debug log; a connection still registered among the open connections is
  // unregistered. Then the base closes the SQLite connection (close-on-destroy flag).
  ~KLibDatabaseFiler() override;

  // ---- Callbacks (owned: each setter deletes the one held, then takes the one given) ----
  void SetUndoCallback(std::unique_ptr<KLibRequeteUndoCallback> callback);
  void SetNotificationCallback(std::unique_ptr<KLibDbNotificationCallback> callback);
  void SetDocumentCallback(std::unique_ptr<KLibDocumentCallback> callback);
  void SetProgressCallback(std::unique_ptr<KLibProgressCallback> callback);
  KLibDocumentCallback* GetDocumentCallback() const { return mDocumentCallback.get(); }
  KLibProgressCallback* GetProgressCallback() const { return mProgressCallback.get(); }

  // ---- Accessors ----
  // Folder of the family package (parent of the family file path); set by EndInit.
  std::string GetPackagePath() const { return mPackagePath; }
  // The package's "Media" folder; set by EndInit.
  std::string GetMediasDirPathInPackage() const { return mMediasDirPath; }
  // Path of the database file opened (a copy); empty when closed.
  std::string GetDatabasePathInPackage() const { return SQLiteDatabase::GetFileName(); }
  // The family file path given to EndInit.
  std::string GetSourceFilePath() const { return mSourceFilePath; }
  // Schema version of the open file as last read by RefreshDatabaseVersion or written through
  // this program (0: none).
  int GetRecordedDatabaseVersion() const { return mDatabaseVersion; }
  // The same for the record saves that depend on it: read from the file at the first call when
  // nothing recorded it yet, then kept for the connection's life (EndInit, the upgrades and
  // every write of the version through KLibFileInformations keep it in step).
  int GetFileDatabaseVersion();
  void DatabaseVersionWritten(int version) override;

  // ---- Opening ----
  // Opens the database file path (read-write, created when missing, 10 s busy timeout) and
  // sets it up for the family file sourcePath (path itself when empty). False when the file
  // cannot be opened (the SQLite connection is then left for CloseDatabase), or when it was
  // written by a newer program (RefusesNewerFile): the user is told, nothing is written, the
  // connection is closed and not registered. The program has no read-only mode for a family
  // file (every save writes through this connection), so such a file is not opened at all.
  [[nodiscard]] bool OpenDatabase(const std::string& path, const std::string& sourcePath);
  // First half of the set-up: safety settings and "PRAGMA foreign_keys = on".
  void StartInit();
  // Second half: SQL functions and collations, SQL trace, package paths, database version.
  void EndInit(const std::string& sourcePath);
  // "<SQLite version> threadSafe = <thread-safety mode>".
  static std::string SqliteLibVersion();
  // Re-reads the file's database version (GetDatabaseVersion).
  void RefreshDatabaseVersion();

  // ---- Identity ----
  // The file's GUID ("SELECT GUID FROM Preferences"), read once and cached; "" when it
  // cannot be read (then read again at the next call).
  std::string GetUUIDFile();
  // Gives the file a new GUID (stored under the key "GUID" of Informations).
  void ChangeUUIDFile();

  // ---- Forwarding to the callbacks (nothing, or the value shown, without the callback) ----
  void BeginProgress(int done, int total);
  bool NotifyProgress(const std::string& text, int done, int total);  // false
  void StepProgress(int done);
  void UndoRecordIds(int kind, int action, std::vector<int>& ids);
  void UndoBeginGroup();
  void UndoEndGroup();
  void NotifyDatabaseChanged(KLibChangeKind kind);
  // The same with the kind's value (an unknown value is passed on as it is).
  void NotifyDatabaseChanged(int kind);
  int SuspendNotifications();  // 0
  void ResumeNotifications(int token);

  // ---- Closing ----
  // Deletes the full-text statements, interrupts any running statement, unregisters the
  // connection, finalizes the cached statements and closes the SQLite connection (when the
  // close-on-destroy flag is set). Throws nothing.
  void CloseDatabase();

  // ---- Connection utilities ----
  // SQLite's datetime('now'), in UTC or, with the flag, local time; "" on failure.
  std::string GetCurrentTimestamp(bool local);
  // Inserts one new record row with sql, its values bound by bind, as a saved record is
  // written: the last update time is recorded before the write and after it. The new row's
  // CodeID; 0 when the write failed (shown under "KompexSQLiteException").
  int InsertRecordRow(const char* sql, const std::function<void(SQLiteStatement&)>& bind);
  // Empties the page cache.
  void ClearSqlCache();
  // Makes any statement running on the connection stop.
  void Interrupt();
  // Copies the open file's database and the "Media" folder beside it into a new package at
  // destinationPath ("<package name without extension>.kelvora" and "Media"). True when both
  // copies succeeded.
  [[nodiscard]] bool CopyPackage(const std::string& destinationPath, KLib::KLibCopyProgressCallback* progress);
  // Whether the file starts with the signature of a family file of the other-platform edition
  // ("KELVORA" and a zero byte, or C0 DE CA FE).
  static bool IsKelvoraPCFile(const std::string& path);
  // Whether the file starts with the SQLite database header ("SQLite format 3" and a zero).
  static bool IsSQLiteFile(const std::string& path);

  // ---- Version and last update time ----
  // The file's version ("SELECT DatabaseVersion FROM Preferences"), 0 when none; with a null
  // connection the program's version, that of a database built from the shipped scripts.
  static int GetDatabaseVersion(KLibSession* session, KLibDatabaseFiler* connection);
  // The file's version against the program's (kNoVersion when the file has none). The
  // program's version is computed once per process.
  [[nodiscard]] static KLibVersionCheck CheckVersion(KLibSession* session, KLibDatabaseFiler* connection);
  // Whether the open file was written by a newer program than this one (its version above the
  // program's). Such a file is never converted or written: the conversion refuses it and
  // OpenDatabase does not open it. A refusal is logged with both versions and, when tellUser is
  // set, shown to the user through the document callback (an alert naming both versions).
  [[nodiscard]] bool RefusesNewerFile(bool tellUser);
  // The file's "LastModifier" (empty when absent); with a null connection, that of a fresh
  // in-memory database.
  static std::string GetLastModifier(KLibSession* session, KLibDatabaseFiler* connection);
  // Last update time (seconds since 1970 UTC), or the file's stored "DateModification" when
  // no change has been recorded.
  int64_t GetDateModification();
  // Stamps the last update time and the program's version label into the file when the
  // stored date differs.
  void UpdateDateModification();

  // ---- Full-text indexes (KLibFullTextIndexes) ----
  bool HandlesFullTextNote() const { return mFullTextIndexes.HandlesNotes(); }
  bool HandlesFullTextIndividu() const { return mFullTextIndexes.HandlesIndividus(); }
  // Suspends the note index and empties it (nothing when already suspended).
  void ClearNoteFulltext() { mFullTextIndexes.SuspendNotes(); }
  // Suspends the person index and empties it (always).
  void ClearIndividuFulltext() { mFullTextIndexes.SuspendIndividus(); }
  // When suspended: resumes and rebuilds the index from its base table. False when the rebuild
  // could not run (the index is resumed all the same); true when it ran or the index was not
  // suspended.
  [[nodiscard]] bool EnableNoteFulltext() { return mFullTextIndexes.ResumeNotes(); }
  [[nodiscard]] bool EnableIndividuFulltext() { return mFullTextIndexes.ResumeIndividus(); }

  // ---- Profession recognition (KLibProfessionRecogniser) ----
  // Appends to ids the CodeID of each profession of the file named in text as a whole word
  // (longest names first), not already in ids.
  void GetProfessionIdsInText(std::vector<int>& ids, const std::string& text, bool withReference) {
    mProfessions.GetProfessionIdsInText(ids, text, withReference);
  }
  // Fills the file professions table when it is empty.
  void LoadFileProfessions() { mProfessions.LoadFileProfessions(); }
  // Empties the file professions table (reloaded at the next recognition).
  void ClearFileProfessions() { mProfessions.ClearFileProfessions(); }

  // ---- Triggers ----
  // Drops every trigger whose name begins with "MajDate"; each failure is shown and the next
  // trigger follows.
  void DropTriggersDateMaj();
  // Drops every trigger whose name begins with "ComputeXrefMainEvent"; the first failure
  // raises.
  void DropTriggersComputeXrefMainEvent();
  // Creates every "ComputeXrefMainEvent" trigger of the current schema; the first failure
  // raises.
  void CreateTriggersComputeXrefMainEvent();
  // Drops the named trigger and keeps its CREATE text (a second suspension does nothing).
  void SuspendTrigger(const std::string& name);
  // Re-creates a suspended trigger from its kept text.
  void RestoreTrigger(const std::string& name);
  // Runs one SQL statement read from a family file (a trigger or index text): the text is
  // prepared as a single statement and refused, unrun, when it holds anything after that
  // statement but white space, comments and ";". Failures raise SQLiteException.
  void ExecuteSingleStatement(const std::string& sql);
  // Adds to schema one entry per element of sqlite_master of the type ("table", "index",
  // "trigger"): column lists (listKind "column", tables) or SQL lists (listKind "sql", and
  // always for indexes); an empty table name selects every element of the type. Failures
  // are shown and end the reading.
  void ReadDataBaseSchema(KLibSchemaMap& schema, const std::string& elementType, const std::string& listKind,
                          const std::string& tableName);

  // ---- Creation from the shipped SQL scripts ----
  // Runs the named "sql" resource script command by command inside one savepoint; true when
  // no command failed (a failed script is rolled back whole).
  [[nodiscard]] bool ExecuteSqlFile(const std::string& scriptName, KLibProgressCallback* progress);
  void CreateTables();
  void CreateIndexes();
  // "createTriggersCompute", "createTriggersDateMaj", "createTriggersMainEvents".
  void CreateTriggers();
  // Runs the script (or "createTriggersDateMaj" when the name is empty), then sets the
  // modification-date update flag.
  void CreateTriggersDateMaj(const std::string& scriptName);
  // Drops the "MajDate" triggers and clears the modification-date update flag.
  void DisableDateMajTriggers();
  // Drops every trigger of the database.
  void DropTriggers();
  // Runs "initializeNewFile", then writes GUID, VersionText, DateCreation, DateModification.
  void InitializeNewFile();
  // Creates and saves the two default labels; false when one could not be saved.
  [[nodiscard]] bool CreateDefaultEtiquettes();
  // Opens a new database at databasePath on this connection, creates the current schema and
  // registers the connection; false only when the file cannot be opened.
  [[nodiscard]] bool CreateDBWithPath(const std::string& databasePath, const std::string& sourcePath);
  // A new connection on an in-memory database holding the current schema; null when it cannot
  // be opened.
  [[nodiscard]] static std::unique_ptr<KLibDatabaseFiler> CreateMemoryDB(KLibSession* session);

  // ---- SQL trace (category "KLibDatabaseFilerTrace") ----
  // Installs the trace hook when level-3 messages of "KLibDatabaseFilerTrace" pass the log
  // filter now; called once when a connection is set up.
  void InstallSqlTraceIfEnabled();
  // ---- SQL debug log (category "SQLLog") ----
  // Opens path ("wt"), registers it as the file of category "SQLLog" and logs every
  // statement that finishes on the connection with its bound values written in.
  void StartSQLDebugLog(const char* path);
  // Unregisters and closes the file, then switches the SQLite trace off.
  void StopSQLDebugLog();

  // ---- Statistics, SQL dump and rebuild from a dump ----
  // Row count of every table, by table name (byte order).
  using TableStats = std::map<std::string, int32_t>;
  // The row count of every table that sqlite_master lists for the main database (the
  // full-text tables and their own tables included), each logged under
  // "KLibDatabaseFilerDetail". A table whose count fails counts 0. A failure to prepare the
  // listing raises SQLiteException; one while reading it ends the listing (what was read is
  // answered).
  TableStats GetStats();
  // True when one of the main tables (Adresses, Evenements, Individus, Lieux, Medias, Noms,
  // Notes, Prenoms, Professions, Sources, Unions) has another count after than before. Tables
  // of before missing in after, and changed counts, are logged (main tables and missing tables
  // under "KLibDatabaseFiler", the others under "KLibDatabaseFilerDetail"); tables only in after
  // are not looked at.
  static bool CompareStats(const TableStats& before, const TableStats& after);

  // Rebuilds the family file from an SQL dump of its content, replayed into a new database.
  // True when the rebuild succeeded.
  // A copy replaces the file only when it passes IsDatabaseOK and its row counts match those of
  // the file (DumpToNewDatabase); the file is then kept beside it with ".bak" appended (an
  // older backup is replaced), the connection is opened again on the rebuilt file at the
  // database path, the full-text indexes are rebuilt and the GEDCOM date texts rewritten (a
  // failure there also answers false, the rebuilt file staying in place). A copy that fails
  // verification is dumped again (5 attempts at most). After a failure the file at the database
  // path is untouched and the connection is open on it again. The working files (database path
  // + ".tmp", ".tmp.sql", ".tmpbis") are removed. The date texts are rewritten by the repair of
  // rebuilt files installed in KLibUpgradeRegistry; without it nothing is done and
  // std::logic_error is raised.
  [[nodiscard]] bool RebuildFileFromDump(KLibProgressCallback* progress);
  // Dumps this connection's database to targetPath + ".sql", replays that text into a new
  // database at targetPath and removes the text; then deletes there the events that belong to
  // neither a person nor a union (a failure of that deletion is ignored for files of version 602
  // or less). True when the copy was made; false when the SQL file cannot be written, the
  // replay cannot run, or the copy's row counts differ from this database's (every table of
  // this database must be in the copy with the same count; "Noms" may only gain the surname
  // rows the dump recreated). The differences are logged through CompareStats.
  [[nodiscard]] bool DumpToNewDatabase(const std::string& targetPath, KLibProgressCallback* progress);
  // Replays an SQL text file written by the dump into this connection, line by line: a line
  // that ends with ";" ends the statement, except between a line "BEGIN" and a line "END;"
  // (trigger bodies); the lines of a statement are joined with a line feed. Each statement runs
  // alone (ExecuteSingleStatement: text holding a second statement is refused); a failing
  // statement is shown under "KLibDatabaseFiler" and skipped. True when no statement failed (a
  // missing file replays nothing: true). Text after the last complete statement is not run.
  [[nodiscard]] bool ExecuteSqlDumpFile(const std::string& sqlPath, KLibProgressCallback* progress);

  // ---- Integrity check, schema comparison and repair, conversion, document questions ----
  // Whether the database of the connection is sound: SQLite's "PRAGMA integrity_check"
  // answers "ok" and "PRAGMA foreign_key_check" finds no row. Reads only, throws nothing.
  [[nodiscard]] static bool IsDatabaseOK(SQLiteDatabase* connection);
  // Compares this database with the reference connection (which holds the schema to reach),
  // closes the reference (CloseDatabase; the caller still deletes it), and answers whether the
  // schemas differ; the differences are filled only then (emptied otherwise).
  [[nodiscard]] bool CompareDataBaseSchema(KLibDatabaseFiler* reference, KLibSchemaDifferences& differences);
  // Replaces the table by one made from createText and copies the listed columns; the table's
  // indexes and triggers are re-created. True on success, false at the first failure (nothing
  // is undone: the caller gives up the whole repair).
  [[nodiscard]] bool RebuildTable(int fromVersion, const std::string& tableName, const std::string& createText,
                                  const std::vector<std::string>& columns);
  // Walks a step table in order, recording every step in the upgrade log (status 1 applied and
  // succeeded, 2 applied and failed). False at the first step that fails, true otherwise.
  [[nodiscard]] bool ExecuteCallbacks(const KLibUpgradeStepTable* table, int fromVersion, int toVersion);
  // Drops every trigger of the database, in byte order of their names, through the statement.
  [[nodiscard]] bool CleanAllTriggers(SQLiteStatement& statement);
  // Brings the database to the reference schema described by the differences: steps before,
  // triggers dropped, tables rebuilt and created, compute script, steps after (in a
  // transaction), second rebuild of relaxed tables, missing indexes, date and main-event
  // scripts. False at the first failure (what was done before it stays done).
  [[nodiscard]] bool RepairDataBaseSchema(const KLibSchemaDifferences& differences, const std::string& computeScript,
                                          const std::string& dateScript, const std::string& mainEventsScript,
                                          const KLibUpgradeStepTable* stepsBefore,
                                          const KLibUpgradeStepTable* stepsAfter, int fromVersion, int toVersion);
  // Brings the open file to the program's schema and version (the tables of steps before the
  // rebuild and to the last version, installed in KLibUpgradeRegistry). A failed conversion
  // leaves the file's data as it was; the upgrade-log rows of the steps that ran are written in
  // both cases. True on success. A file newer than the program (RefusesNewerFile) is refused
  // before anything is written: false, the file untouched, no log row. Raises
  // std::logic_error, the file untouched, when the step tables are not installed.
  [[nodiscard]] bool ConvertDatabaseToLastVersion();
  // The same conversion with the step tables given (the steps run before tables are rebuilt,
  // and the upgrade steps).
  [[nodiscard]] bool ConvertDatabaseToLastVersionWithSteps(const KLibUpgradeStepTable* beforeRebuild,
                                                           const KLibUpgradeStepTable* steps);
  // Questions and notices through the document callback. ShowModalDialog answers the button
  // pressed; kNone without a document callback or when the two buttons are the same.
  KLibDialogButton ShowModalDialog(KLibDialogButton firstButton, KLibDialogButton secondButton, KLibDialogStyle style,
                                   const std::string& message, const std::string& informativeText);
  // Whether media may be resampled from their original files (true without a document callback).
  bool CanResampleMedias();
  // Tells the application that the file of the media record codeId was replaced.
  void ReloadMedia(int codeId);
  // The family package's name without its extension, for titles and progress texts. It hides
  // SQLiteDatabase::GetFileName (the database path): use GetDatabasePathInPackage for that.
  std::string GetFileName() const;

  // ---- Upgrade log ----
  KLibDatabaseUpgradeLogList& GetUpgradeLog() { return mUpgradeLog; }

  // ---- Sosa numbering (KLibDatabaseFilerSosa.cpp) ----
  // The connection's Sosa maker (no generation limit), made through the installed maker
  // (KLibSosaCalculator) at the first call, then the same one, owned and deleted by the
  // connection. Full runs go on a background thread; StopCalculSosa stops a running one.
  // Raises std::logic_error when the numbering was not installed (KLibInstallCore).
  KLibSosaCalculator* GetSosaMaker();

 private:
  // Registers the connection among the open connections under uuid (AddConnection) and
  // remembers it, so that a connection deleted without CloseDatabase never stays registered.
  // OpenDatabase and CreateDBWithPath register through it.
  void RegisterOpenConnection(const std::string& uuid, const std::string& sourcePath);
  // Unregisters the connection from uuid (and from what it remembers).
  void UnregisterOpenConnection(const std::string& uuid);
  // Reads the "MajDate" / "ComputeXrefMainEvent" triggers and drops those of the prefix.
  void DropTriggersWithPrefix(const std::string& prefix, bool stopAtFailure);

  // Paths of the family package (EndInit).
  std::string mPackagePath;
  std::string mMediasDirPath;
  std::string mSourceFilePath;
  std::unique_ptr<KLibRequeteUndoCallback> mUndoCallback;
  std::unique_ptr<KLibDbNotificationCallback> mNotificationCallback;
  std::unique_ptr<KLibDocumentCallback> mDocumentCallback;
  std::unique_ptr<KLibProgressCallback> mProgressCallback;
  int mDatabaseVersion = 0;
  // Whether mDatabaseVersion was read from, or written to, the open file.
  bool mDatabaseVersionKnown = false;
  // The match modes handed to the testing collations as their user data.
  KLibSQLMatchModes mMatchModes = kSQLMatchModesDefault;
  // Trigger name to its CREATE TRIGGER text while the trigger is dropped.
  std::map<std::string, std::string> mSuspendedTriggers;
  // Cache of the file's GUID (GetUUIDFile).
  std::string mUUIDFile;
  KLibDatabaseUpgradeLogList mUpgradeLog;
  KLibFullTextIndexes mFullTextIndexes;
  KLibProfessionRecogniser mProfessions;
  // UUIDs under which this connection is registered, once per registration.
  std::multiset<std::string> mRegisteredUUIDs;
  bool mSQLDebugLogStarted = false;
  // The connection's Sosa maker, made at the first GetSosaMaker under its lock. Last member:
  // destroyed first.
  std::mutex mSosaMakerMutex;
  std::unique_ptr<KLibSosaCalculator> mSosaMaker;
};

// Trace hook of a family connection (SQLite's legacy trace form): logs "Trace : %s" at
// level 3 under "KLibDatabaseFilerTrace". The context is not used.
void sqlite_trace_TRV(void* context, const char* sql);
// Debug-log hook (SQLite's trace form, profile event): logs the expanded SQL under "SQLLog".
int SQLDebugLogCallback(unsigned event, void* context, void* statement, void* elapsed);


