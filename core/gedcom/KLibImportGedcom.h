#pragma once
// The GEDCOM import object that the import window holds: it owns the parser and the option
// objects that the window fills between the pre-parse pass and the import.
//
// The window calls, on a worker thread, Preparse, then (after the user has chosen the options)
// Import. Preparse answers kGedcomStepDone (the file can be imported), kGedcomStepCancelled or
// kGedcomStepFailed; Import answers an EKLibGedcomImportResult.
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
#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibGedcomPreparseResults.h"
#include "gedcom/KLibGedcomStep.h"
#include "session/KLibFactoryCallback.h"

class KLibDatabaseFiler;
class KLibImportExportCallback;
class KLibSource;
class SQLiteStatement;

// The answer of an import.
enum EKLibGedcomImportResult : int {
  kGedcomImported = 0,
  kGedcomImportCancelled = 1,
  // The import failed and was rolled back.
  kGedcomImportFailed = 2,
  // A database error after the import was committed: the records stay.
  kGedcomImportSavedWithError = 3,
};

class KLibImportGedcom {
 public:
  KLibImportGedcom(const std::string& path, KLibDatabaseFiler* connection);
  ~KLibImportGedcom();
  KLibImportGedcom(const KLibImportGedcom&) = delete;
  KLibImportGedcom& operator=(const KLibImportGedcom&) = delete;

  using CallbackFactory = KLibFactoryCallback<KLibImportExportCallback>;

  // The pre-parse pass. The factory (may be null) is the import's; its callback stays the
  // application's.
  [[nodiscard]] EKLibGedcomStep Preparse(std::unique_ptr<CallbackFactory> factory);
  // The parse pass and the finishing. The factory (may be null) is the import's; its callback
  // stays the application's.
  [[nodiscard]] EKLibGedcomImportResult Import(std::unique_ptr<CallbackFactory> factory);

  // The option objects (owned here; the window changes them between the two passes).
  KLibGedcomPreparseResults* GetPreparseResults() { return &mPreparseResults; }
  KLibGedcomParamsLieux* GetPlaceParams() { return &mPlaceParams; }
  std::vector<KLibGedcomParamsTags>* GetTagParams() { return &mTagParams; }
  KLibGedcomParamsSource* GetSharedSource() { return &mSharedSource; }
  KLibGedcomParamsOthers* GetImportOptions() { return &mImportOptions; }
  KLibGedcomParser* GetParser() { return &mParser; }
  const std::string& GetPath() const { return mPath; }

  // The steps of Import.
  // Opens the import's transaction, switches the triggers and full-text indexes off and
  // starts the parse pass. False when the database refused (nothing changed then).
  [[nodiscard]] bool BeginImport();
  // After the parse pass (lastStep: the last ParseStep answer): rolls back a cancelled or
  // failed import, or cleans, numbers, recounts, switches everything on again, commits and
  // compacts the family file. The answer of Import.
  [[nodiscard]] EKLibGedcomImportResult FinishImport(EKLibGedcomStep lastStep);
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
  // Not owned.
  KLibDatabaseFiler* mConnection;
  KLibGedcomPreparseResults mPreparseResults;
  KLibGedcomParamsLieux mPlaceParams;
  std::vector<KLibGedcomParamsTags> mTagParams;
  // The source record of the shared source (mSharedSource.source).
  std::unique_ptr<KLibSource> mSharedSourceRecord;
  KLibGedcomParamsSource mSharedSource;
  KLibGedcomParamsOthers mImportOptions;
  KLibGedcomParser mParser;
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
