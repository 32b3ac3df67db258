#pragma once
// What the query classes need of a family connection: the session the connection works for,
// the cache of named prepared statements lent to them, the time of the last change they made
// (stamped at every write of a record), and whether the file's modification-date triggers are
// in place. The family connection (KLibDatabaseFiler) builds on it with everything else that
// works on the file: opening, schema, triggers, full-text indexes, repair.
//
// This header is kept small on purpose: a query file that includes it is not rebuilt when the
// rest of the family connection changes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "database/KLibCachedStatement.h"
#include "sqlite/SQLiteDatabase.h"

class KLibDatabaseFiler;
class KLibSession;
class KLibStatementCache;
class SQLiteStatement;

class KLibConnection : public SQLiteDatabase {
 public:
  // No SQLite connection yet; the session is kept (not owned) for the connection's life.
  explicit KLibConnection(KLibSession* session);
  // Deletes every statement of the cache; the base then closes the SQLite connection
  // (close-on-destroy flag).
  ~KLibConnection() override;

  KLibConnection(const KLibConnection&) = delete;
  KLibConnection& operator=(const KLibConnection&) = delete;

  KLibSession* GetSession() const { return mSession; }

  // ---- Prepared-statement cache ----
  // Lends the first free statement cached under key, or prepares sql as a new statement of
  // that key. A statement that fails to prepare is handed out unprepared and kept out of the
  // cache (its first use raises); the failure is shown and logged.
  KLibCachedStatement GetStatement(const char* key, const char* sql);
  // Gives a lent statement back: bindings cleared, reset, free again. Normally called only by
  // the handle's destructor.
  void ReleaseStatement(const char* key, SQLiteStatement* statement);
  // Finalizes and deletes every cached statement; required before closing the connection.
  void DeleteCachedStatements();
  // Number of statements cached under key (lent or free).
  size_t CountCachedStatements(const std::string& key) const;

  // ---- Last update time ----
  // Records now as the connection's last update time.
  void SetLastUpdateTimeToNow();
  // Seconds since 1970 UTC of the last recorded change; 0 when none was recorded since the
  // connection was made.
  int64_t GetLastUpdateTime() const { return mLastUpdateTime; }
  // Whether the modification-date triggers are in place.
  bool IsModificationDateUpdateEnabled() const { return mModificationDateUpdate; }

  // ---- Schema version ----
  // Told by every write of the file's "DatabaseVersion" that goes through this program
  // (KLibFileInformations), so that a connection keeping the version stays in step with the
  // file. The base keeps nothing.
  virtual void DatabaseVersionWritten(int version) { (void)version; }

  // ---- Savepoints ----
  // Runs steps (answering bool) inside one savepoint of the connection: all of its writes or
  // none. The savepoint is released when steps answers true; when it answers false or raises,
  // the connection rolls back to the savepoint and releases it, so nothing steps wrote stays
  // (an exception then goes on to the caller). Savepoints nest: inside an open transaction or
  // another savepoint only the work of steps is undone, the outer work stays; outside any
  // transaction the release commits once for the whole of steps. Answers the result of steps;
  // raises SQLiteException when the savepoint itself cannot be begun or released.
  template <class Steps>
  bool RunInSavepoint(Steps&& steps);
  // RunInSavepoint for the steps of one record's save. Run inside the steps of another such
  // save (directly, not through a RunInSavepoint between them), the steps join the savepoint of
  // that save instead of opening one of their own: a save nested in a save costs no savepoint
  // statements. A joined save that fails (answers false or raises) makes the enclosing save roll
  // back as a whole and answer false, whatever its own steps answer, so that no part of a failed
  // save ever stays.
  template <class Steps>
  bool RunAsOneSave(Steps&& steps);

 protected:
  // Set by whatever creates or drops the modification-date triggers.
  void SetModificationDateUpdateEnabled(bool enabled) { mModificationDateUpdate = enabled; }
  // Makes the next SetLastUpdateTimeToNow ask SQLite for the time again (another file may be
  // opened on the connection).
  void ForgetLastUpdateClock() { mLastUpdateClockSecond = -1; }

 private:
  // The three statements of RunInSavepoint, each prepared once and lent by the cache. Rollback
  // never raises: a failure is shown (the connection may have ended the transaction itself).
  void BeginSavepoint();
  void ReleaseSavepoint();
  void RollbackSavepoint() noexcept;
  // Steps inside one new savepoint; asSave tells whether saves run by the steps join it.
  template <class Steps>
  bool RunInNewSavepoint(bool asSave, Steps&& steps);

  // The savepoint state of the steps running now, put back as it was when they end.
  struct SaveFrame {
    // The innermost open savepoint is that of a save: saves run now join it.
    bool joinable = false;
    // A save that joined it failed: it must roll back.
    bool failed = false;
  };
  class SaveFrameScope {
   public:
    SaveFrameScope(KLibConnection& connection, bool joinable)
        : mConnection(connection), mOuter(connection.mSaveFrame) {
      mConnection.mSaveFrame = SaveFrame{joinable, false};
    }
    ~SaveFrameScope() { mConnection.mSaveFrame = mOuter; }
    SaveFrameScope(const SaveFrameScope&) = delete;
    SaveFrameScope& operator=(const SaveFrameScope&) = delete;

   private:
    KLibConnection& mConnection;
    SaveFrame mOuter;
  };

  KLibSession* mSession;
  // Never null.
  std::unique_ptr<KLibStatementCache> mStatements;
  // Seconds since 1970-01-01 UTC of the last recorded change; 0 none since construction.
  int64_t mLastUpdateTime = 0;
  // The system clock's second at which SQLite last gave mLastUpdateTime; -1 none.
  int64_t mLastUpdateClockSecond = -1;
  bool mModificationDateUpdate = true;
  SaveFrame mSaveFrame;
};

template <class Steps>
bool KLibConnection::RunInSavepoint(Steps&& steps) {
  return RunInNewSavepoint(false, steps);
}

template <class Steps>
bool KLibConnection::RunAsOneSave(Steps&& steps) {
  if (!mSaveFrame.joinable) return RunInNewSavepoint(true, steps);
  bool written = false;
  try {
    written = static_cast<bool>(steps());
  } catch (...) {
    mSaveFrame.failed = true;
    throw;
  }
  if (!written) mSaveFrame.failed = true;
  return written;
}

template <class Steps>
bool KLibConnection::RunInNewSavepoint(bool asSave, Steps&& steps) {
  BeginSavepoint();
  bool keep = false;
  try {
    const SaveFrameScope frame(*this, asSave);
    keep = static_cast<bool>(steps()) && !mSaveFrame.failed;
  } catch (...) {
    RollbackSavepoint();
    throw;
  }
  if (!keep) {
    RollbackSavepoint();
    return false;
  }
  try {
    ReleaseSavepoint();
  } catch (...) {
    RollbackSavepoint();
    throw;
  }
  return true;
}

// The connection part of a family connection (nullptr for nullptr), for code that knows the
// family connection only by its declaration and needs nothing of it but this header.
KLibConnection* KLibConnectionOf(KLibDatabaseFiler* connexion);
