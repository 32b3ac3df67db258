#include "gedcom/KLibImportGedcom.h"

#include <sqlite3.h>

#include <limits>
#include <string>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibSosaCalculator.h"
#include "upgrade/KLibRequeteRepair.h"
#include "gedcom/KLibGedcomParser.h"
#include "queries/KLibImportExportCallback.h"
#include "model/KLibSource.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The triggers that keep the per-record counters up to date: dropped while the lines are read,
// made again from their own SQL text at the end.
constexpr const char* kImportGedcomCountingTriggers[] = {
    "ComputeNbEnfantsPereInsert",          "ComputeNbEnfantsPereUpdate",
    "ComputeNbEnfantsPereDelete",          "ComputeNbEnfantsMereInsert",
    "ComputeNbEnfantsMereUpdate",          "ComputeNbEnfantsMereDelete",
    "ComputeNbLiensMediaIndividuInsert",   "ComputeNbLiensMediaIndividuDelete",
    "ComputeNbUnionsIndividuInsert",       "ComputeNbUnionsIndividuUpdateOLD",
    "ComputeNbUnionsIndividuUpdateNEW",    "ComputeNbUnionsIndividuDelete",
    "ComputeNbLiensSourceIndividuInsert",  "ComputeNbLiensSourceIndividuUpdate",
    "ComputeNbLiensSourceIndividuDelete",  "ComputeNbLiensMediaEvenementInsert",
    "ComputeNbLiensMediaEvenementDelete",  "ComputeNbLiensSourceEvenementInsert",
    "ComputeNbLiensSourceEvenementUpdate", "ComputeNbLiensSourceEvenementDelete",
    "ComputeNbLienIndividuEvenementInsert", "ComputeNbLienIndividuEvenementDelete",
    "ComputeNbEnfantsUnionInsert",         "ComputeNbEnfantsUnionUpdate",
    "ComputeNbEnfantsUnionDelete",         "ComputeNbLiensMediaUnionInsert",
    "ComputeNbLiensMediaUnionDelete",
};

// SQLite instructions between two signs of life during the finishing.
constexpr int kImportGedcomFinalizeInstructions = 10000000;
// The page cache of the family file during the import, in KiB: the import's inserts land all
// over the tables' indexes, which then stay in memory instead of being read again from the
// file (the connection's own setting comes back once the import is saved or abandoned).
constexpr int kImportGedcomCacheKiB = 64 * 1024;

}  // namespace

KLibImportGedcom::KLibImportGedcom(const std::string& path, KLibDatabaseFiler* connection)
    : mPath(path),
      mConnection(connection),
      mSharedSourceRecord(std::make_unique<KLibSource>(connection, 0)),
      mParser(path, connection) {
  mPreparseResults.filePath = path;
  mSharedSource.source = mSharedSourceRecord.get();
  mParser.SetPreparseResults(&mPreparseResults);
  mParser.SetPlaceParams(&mPlaceParams);
  mParser.SetTagParams(&mTagParams);
  mParser.SetSharedSource(&mSharedSource);
  mParser.SetImportOptions(&mImportOptions);
}

KLibImportGedcom::~KLibImportGedcom() {
  // An import left open (its finishing never ran) leaves nothing behind.
  if (mTransaction) AbandonImport();
}

EKLibGedcomStep KLibImportGedcom::Preparse(std::unique_ptr<CallbackFactory> factory) {
  mParser.SetCallback(factory != nullptr ? factory->GetCallback() : nullptr);
  mParser.InitPreparse();
  EKLibGedcomStep answer = kGedcomStepGoOn;
  while ((answer = mParser.PreparseStep()) == kGedcomStepGoOn) {
  }
  if (answer != kGedcomStepDone) return answer;
  return mParser.EndPreparse();
}

EKLibGedcomImportResult KLibImportGedcom::Import(std::unique_ptr<CallbackFactory> factory) {
  KLibImportExportCallback* callback = factory != nullptr ? factory->GetCallback() : nullptr;
  mParser.SetCallback(callback);
  if (!BeginImport()) {
    if (callback != nullptr) callback->OnFail(mParser.GetProgress());
    return kGedcomImportFailed;
  }
  EKLibGedcomStep answer = kGedcomStepGoOn;
  while ((answer = mParser.ParseStep()) == kGedcomStepGoOn) {
  }
  // The finishing cannot report its progress: a sign of life every so many instructions.
  sqlite3* handle = mConnection->GetDatabaseHandle();
  if (handle != nullptr)
    sqlite3_progress_handler(handle, kImportGedcomFinalizeInstructions, &KLibImportExportCallback::GedcomConvertProgress,
                             callback);
  KLibImportExportCallback::GedcomConvertProgress(callback);
  const EKLibGedcomImportResult result = FinishImport(answer);
  if (handle != nullptr) sqlite3_progress_handler(handle, 0, nullptr, nullptr);
  return result;
}

bool KLibImportGedcom::BeginImport() {
  if (mConnection == nullptr || mTransaction) return false;
  mNoteFullTextWasOn = mConnection->HandlesFullTextNote();
  mIndividuFullTextWasOn = mConnection->HandlesFullTextIndividu();
  mDateTriggersWereOn = mConnection->IsModificationDateUpdateEnabled();
  try {
    mTransaction = std::make_unique<SQLiteStatement>(mConnection);
    mTransaction->BeginTransaction();
    // A setting that cannot be read is left as it is.
    mCacheSizeBefore = mTransaction->FirstValueInt("PRAGMA cache_size", std::numeric_limits<int>::min());
    if (mCacheSizeBefore != std::numeric_limits<int>::min()) {
      mCacheEnlarged = true;
      mTransaction->SqlStatement("PRAGMA cache_size = -" + std::to_string(kImportGedcomCacheKiB));
    }
    mXrefMainEventTriggersOff = true;
    mConnection->DropTriggersComputeXrefMainEvent();
    mFullTextOff = true;
    mConnection->ClearNoteFulltext();
    mConnection->ClearIndividuFulltext();
    mDateTriggersOff = true;
    mConnection->DisableDateMajTriggers();
    mCountingTriggersOff = true;
    for (const char* name : kImportGedcomCountingTriggers) mConnection->SuspendTrigger(name);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    mParser.AddConsoleMessage(
        3, "<fatal error> The family file could not be prepared for the import : " + exception.GetErrorDescription());
    AbandonImport();
    mParser.CloseImportLog();
    return false;
  }
  mParser.StartParsing();
  return true;
}

void KLibImportGedcom::AbandonImport() {
  if (!mTransaction) return;
  // The rollback brings the family file back; what the connection itself remembers (the
  // suspended triggers, the full-text and date flags) is put back here, inside the
  // transaction, so that both agree again once it is rolled back.
  auto attempt = [](auto&& step) {
    try {
      step();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  };
  if (mTransaction->IsTransactionInProgress()) {
    if (mCountingTriggersOff)
      for (const char* name : kImportGedcomCountingTriggers) attempt([&] { mConnection->RestoreTrigger(name); });
    if (mDateTriggersOff && mDateTriggersWereOn) attempt([&] { mConnection->CreateTriggersDateMaj(""); });
    if (mFullTextOff) {
      // The rollback below empties what the rebuild wrote: its answer does not matter.
      if (mIndividuFullTextWasOn) attempt([&] { static_cast<void>(mConnection->EnableIndividuFulltext()); });
      if (mNoteFullTextWasOn) attempt([&] { static_cast<void>(mConnection->EnableNoteFulltext()); });
    }
    if (mXrefMainEventTriggersOff) attempt([&] { mConnection->CreateTriggersComputeXrefMainEvent(); });
  }
  mCountingTriggersOff = mDateTriggersOff = mFullTextOff = mXrefMainEventTriggersOff = false;
  mTransaction->RollbackTransactionIfOpen();
  RestoreCacheSize();
  mTransaction.reset();
}

void KLibImportGedcom::RestoreCacheSize() {
  if (!mCacheEnlarged || !mTransaction) return;
  mCacheEnlarged = false;
  try {
    mTransaction->SqlStatement("PRAGMA cache_size = " + std::to_string(mCacheSizeBefore));
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

EKLibGedcomImportResult KLibImportGedcom::FinishImport(EKLibGedcomStep lastStep) {
  if (!mTransaction) return kGedcomImportFailed;
  if (lastStep != kGedcomStepDone) {
    // Cancelled or failed: nothing of the import stays; the cleaning pass does not run.
    AbandonImport();
    mParser.CloseImportLog();
    return lastStep == kGedcomStepCancelled ? kGedcomImportCancelled : kGedcomImportFailed;
  }
  bool committed = false;
  EKLibGedcomImportResult result = kGedcomImported;
  try {
    mParser.CleanAfterImport();
    if (KLibSosaCalculator* sosa = mConnection->GetSosaMaker()) sosa->CalculSosaWithDeCujusID(sosa->GetDeCujusID());
    RecomputeRecordCounters();
    for (const char* name : kImportGedcomCountingTriggers) mConnection->RestoreTrigger(name);
    mCountingTriggersOff = false;
    mConnection->CreateTriggersDateMaj("");
    mDateTriggersOff = false;
    // Both rebuild from their base tables; a failed rebuild is said, the records stay.
    if (!mConnection->EnableIndividuFulltext())
      mParser.AddConsoleMessage(3, "<warning> The search index of persons could not be rebuilt");
    if (!mConnection->EnableNoteFulltext())
      mParser.AddConsoleMessage(3, "<warning> The search index of notes could not be rebuilt");
    mFullTextOff = false;
    mConnection->CreateTriggersComputeXrefMainEvent();
    mXrefMainEventTriggersOff = false;
    mTransaction->CommitTransaction();
    committed = true;
    RestoreCacheSize();
    mConnection->UpdateDateModification();
    mTransaction->SqlStatement("VACUUM");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    if (committed) {
      // The records are in the family file; only its upkeep after the commit failed.
      mParser.AddConsoleMessage(3, "<warning> Database error after the import was saved : " +
                                        exception.GetErrorDescription());
      result = kGedcomImportSavedWithError;
    } else {
      // Rolled back: the import failed, whatever the cleaning pass reported before.
      mParser.AddConsoleMessage(3, "<fatal error> Database error while finishing the import, nothing was imported : " +
                                        exception.GetErrorDescription());
      AbandonImport();
      mParser.CloseImportLog();
      if (KLibImportExportCallback* callback = mParser.GetCallback()) callback->OnFail(mParser.GetProgress());
      result = kGedcomImportFailed;
    }
  }
  mTransaction.reset();
  return result;
}

void KLibImportGedcom::RecomputeRecordCounters() {
  KLibRequeteRepair repair(mConnection, true);
  try {
    // With forwarded errors a failure raises and is shown below.
    static_cast<void>(repair.RecomputeCounters(nullptr));
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  // The children counters are kept only by the counting triggers, which were off while the
  // parent links were written.
  try {
    repair.WriteCounts(
        "WITH fresh AS ( SELECT p, count(*) cnt FROM ( SELECT XrefPere AS p FROM Individus WHERE XrefPere > 0 "
        "UNION ALL SELECT XrefMere AS p FROM Individus WHERE XrefMere > 0 ) GROUP BY p ) "
        "SELECT i.CodeID AS id, ifnull(fresh.cnt, 0) AS cnt FROM Individus i LEFT JOIN fresh ON fresh.p = i.CodeID "
        "WHERE i.CodeID > 0 AND ifnull(i.NombreEnfants, 0) <> ifnull(fresh.cnt, 0)",
        "Individus", "NombreEnfants");
    repair.WriteCounts(
        "WITH fresh AS ( SELECT XrefUnionParents AS u, count(*) cnt FROM Individus WHERE XrefUnionParents > 0 "
        "GROUP BY XrefUnionParents ) SELECT n.CodeID AS id, ifnull(fresh.cnt, 0) AS cnt FROM Unions n LEFT JOIN "
        "fresh ON fresh.u = n.CodeID WHERE n.CodeID > 0 AND ifnull(n.NombreEnfants, 0) <> ifnull(fresh.cnt, 0)",
        "Unions", "NombreEnfants");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}
