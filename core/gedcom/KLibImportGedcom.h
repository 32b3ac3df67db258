#pragma once
// The GEDCOM import object that the import window holds: it owns the parser and the option
// objects that the window fills between the pre-parse pass and the import.
//
// The window calls, on a worker thread, Preparse, then (after the user has chosen the options)
// Import. Preparse answers 0 (the file can be imported), 1 (cancelled) or 2 (failed). Import
// answers 0 (imported), 1 (cancelled), 2 (failed) or 3 (a database error after the import was
// committed: the records stay).
//
// The whole import, parse pass and finishing, is one transaction: the counting triggers, the
// modification-date triggers, the main-event triggers and both full-text indexes are off
// while the lines are read and are rebuilt once at the end. An import that is cancelled or
// fails, at any point before its commit, is rolled back: the family file is exactly as it was
// before Import, and the connection has its triggers and indexes switched on again as before.

#include <memory>
#include <string>
#include <vector>

#include "gedcom/KLibGedcomParamsLieux.h"
#include "gedcom/KLibGedcomParamsOthers.h"
#include "gedcom/KLibGedcomParamsSource.h"
#include "gedcom/KLibGedcomPreparseResults.h"
#include "session/KLibFactoryCallback.h"

class KLibDatabaseFiler;
class KLibGedcomParser;
class KLibImportExportCallback;
class SQLiteStatement;

class KLibImportGedcom {
 public:
  KLibImportGedcom(const std::string& path, KLibDatabaseFiler* connection);
  ~KLibImportGedcom();
  KLibImportGedcom(const KLibImportGedcom&) = delete;
  KLibImportGedcom& operator=(const KLibImportGedcom&) = delete;

  // The pre-parse pass. The factory is deleted; its callback stays the application's.
  int Preparse(KLibFactoryCallback<KLibImportExportCallback>* factory);
  // The parse pass and the finishing: 0 imported, 1 cancelled, 2 failed (rolled back), 3
  // database error after the commit. The factory is deleted; its callback stays the
  // application's.
  int Import(KLibFactoryCallback<KLibImportExportCallback>* factory);

  // The option objects (owned here; the window changes them between the two passes).
  KLibGedcomPreparseResults* GetPreparseResults() const { return mPreparseResults; }
  KLibGedcomParamsLieux* GetPlaceParams() const { return mPlaceParams; }
  std::vector<KLibGedcomParamsTags>* GetTagParams() const { return mTagParams; }
  KLibGedcomParamsSource* GetSharedSource() const { return mSharedSource; }
  KLibGedcomParamsOthers* GetImportOptions() const { return mImportOptions; }
  KLibGedcomParser* GetParser() const { return mParser; }
  const std::string& GetPath() const { return mPath; }

  // The steps of Import.
  // Opens the import's transaction, switches the triggers and full-text indexes off and
  // starts the parse pass. 0, or 2 when the database refused (nothing changed then).
  int BeginImport();
  // After the parse pass (stepResult: the last ParseStep answer): rolls back a cancelled or
  // failed import, or cleans, numbers, recounts, switches everything on again, commits and
  // compacts the family file. The answer of Import.
  int FinishImport(int stepResult);
  // The stored counters of persons, events and unions recomputed from the link tables, and
  // the children counters of persons and unions from the parent links. A database error is
  // logged and does not stop the finishing.
  void RecomputeRecordCounters();

 private:
  // Switches on again what BeginImport switched off and the finishing has not restored yet
  // (as it was before the import), then rolls the transaction back and drops it.
  void AbandonImport();
  // Gives the connection back the page cache setting it had before BeginImport.
  void RestoreCacheSize();

  std::string mPath;
  KLibDatabaseFiler* mConnection;
  KLibGedcomParser* mParser = nullptr;
  KLibGedcomPreparseResults* mPreparseResults = nullptr;
  KLibGedcomParamsLieux* mPlaceParams = nullptr;
  std::vector<KLibGedcomParamsTags>* mTagParams = nullptr;
  KLibGedcomParamsSource* mSharedSource = nullptr;
  KLibGedcomParamsOthers* mImportOptions = nullptr;
  // The statement holding the import's transaction (BeginImport to the end of FinishImport).
  std::unique_ptr<SQLiteStatement> mTransaction;

  // What BeginImport switched off and is not switched on again yet.
  bool mXrefMainEventTriggersOff = false;
  bool mFullTextOff = false;
  bool mDateTriggersOff = false;
  bool mCountingTriggersOff = false;
  // The connection's page cache setting ("PRAGMA cache_size") while BeginImport has it enlarged.
  bool mCacheEnlarged = false;
  int mCacheSizeBefore = 0;
  // The state of the connection before the import.
  bool mNoteFullTextWasOn = true;
  bool mIndividuFullTextWasOn = true;
  bool mDateTriggersWereOn = true;
};
