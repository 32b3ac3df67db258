#include "database/KLibDatabaseFiler.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "database/KLibDbNotificationCallback.h"
#include "database/KLibDocumentCallback.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibRequeteUndoCallback.h"
#include "database/KLibSQLFunctions.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFileServices.h"
#include "session/KLibLog.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

KLIB_REGISTER_LOG_CATEGORY(kDatabaseFilerLogCategory, "KLibDatabaseFiler");
KLIB_REGISTER_LOG_CATEGORY(kDatabaseFilerDetailLogCategory, "KLibDatabaseFilerDetail");
KLIB_REGISTER_LOG_CATEGORY(kDatabaseFilerTraceLogCategory, "KLibDatabaseFilerTrace");
KLIB_REGISTER_LOG_CATEGORY(kDatabaseFilerSQLLogCategory, "SQLLog");

KLibConnection* KLibConnectionOf(KLibDatabaseFiler* connexion) { return connexion; }

KLibDatabaseFiler::KLibDatabaseFiler(KLibSession* session)
    : KLibConnection(session), mUpgradeLog(this), mFullTextIndexes(this), mProfessions(this) {}

// The prepared statements go with their owners before the base closes the SQLite connection:
// the full-text inserts with mFullTextIndexes, the cached statements with the KLibConnection
// part.
KLibDatabaseFiler::~KLibDatabaseFiler() {
  mUndoCallback.reset();
  mNotificationCallback.reset();
  mDocumentCallback.reset();
  mProgressCallback.reset();
  if (mSQLDebugLogStarted) StopSQLDebugLog();
  // The registry of open connections must never keep a pointer to a deleted connection.
  while (!mRegisteredUUIDs.empty()) UnregisterOpenConnection(*mRegisteredUUIDs.begin());
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void KLibDatabaseFiler::SetUndoCallback(std::unique_ptr<KLibRequeteUndoCallback> callback) {
  mUndoCallback = std::move(callback);
}

void KLibDatabaseFiler::SetNotificationCallback(std::unique_ptr<KLibDbNotificationCallback> callback) {
  mNotificationCallback = std::move(callback);
}

void KLibDatabaseFiler::SetDocumentCallback(std::unique_ptr<KLibDocumentCallback> callback) {
  mDocumentCallback = std::move(callback);
}

void KLibDatabaseFiler::SetProgressCallback(std::unique_ptr<KLibProgressCallback> callback) {
  mProgressCallback = std::move(callback);
}

void KLibDatabaseFiler::BeginProgress(int done, int total) {
  if (mProgressCallback != nullptr) mProgressCallback->StartProgress(done, total);
}

bool KLibDatabaseFiler::NotifyProgress(const std::string& text, int done, int total) {
  return mProgressCallback != nullptr ? mProgressCallback->NotifyProgress(text, done, total) : false;
}

void KLibDatabaseFiler::StepProgress(int done) {
  if (mProgressCallback != nullptr) mProgressCallback->EndProgress(done);
}

void KLibDatabaseFiler::UndoRecordIds(int kind, int action, std::vector<int>& ids) {
  if (mUndoCallback != nullptr) mUndoCallback->RecordIds(kind, action, ids);
}

void KLibDatabaseFiler::UndoBeginGroup() {
  if (mUndoCallback != nullptr) mUndoCallback->BeginGroup();
}

void KLibDatabaseFiler::UndoEndGroup() {
  if (mUndoCallback != nullptr) mUndoCallback->EndGroup();
}

void KLibDatabaseFiler::NotifyDatabaseChanged(KLibChangeKind kind) { NotifyDatabaseChanged(static_cast<int>(kind)); }

void KLibDatabaseFiler::NotifyDatabaseChanged(int kind) {
  if (mNotificationCallback != nullptr) mNotificationCallback->Notify(kind);
}

int KLibDatabaseFiler::SuspendNotifications() {
  return mNotificationCallback != nullptr ? mNotificationCallback->Suspend() : 0;
}

void KLibDatabaseFiler::ResumeNotifications(int token) {
  if (mNotificationCallback != nullptr) mNotificationCallback->Resume(token);
}

// ---------------------------------------------------------------------------------------------
// Opening

std::string KLibDatabaseFiler::SqliteLibVersion() {
  return StringWithFormat("%s threadSafe = %d", sqlite3_libversion(), sqlite3_threadsafe());
}

bool KLibDatabaseFiler::OpenDatabase(const std::string& path, const std::string& sourcePath) {
  mUUIDFile.clear();
  try {
    Open(path);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  SetCloseOnDestroy(true);
  try {
    StartInit();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  try {
    EndInit(sourcePath.empty() ? path : sourcePath);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  // A file written by a newer program may hold tables and values this one does not know: any
  // save could damage them. It is not opened, and the connection is closed at once so that
  // nothing can write through it.
  if (RefusesNewerFile(true)) {
    CloseDatabase();
    return false;
  }
  RegisterOpenConnection(GetUUIDFile(), sourcePath);
  return true;
}

void KLibDatabaseFiler::StartInit() {
  KLIB_LOG(3, "KLibDatabaseFiler", "Version sqlite : %s", SqliteLibVersion().c_str());
  KLIB_LOG(3, "KLibDatabaseFiler", "StartInit : database name : %s", GetDatabasePathInPackage().c_str());
  // SQL stored in a family file (triggers, views) must not be able to corrupt the file or to
  // reach functions that are not safe for it.
  if (GetDatabaseHandle() != nullptr) {
    int enabled = 0;
    if (sqlite3_db_config(GetDatabaseHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, &enabled) != SQLITE_OK || enabled != 1)
      KLIB_LOG(1, "KLibDatabaseFiler", "Unable to set the defensive mode : %s", sqlite3_errmsg(GetDatabaseHandle()));
  }
  try {
    SQLiteStatement statement(this);
    statement.Exec("PRAGMA trusted_schema = OFF");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  try {
    SQLiteStatement statement(this);
    statement.Exec("PRAGMA foreign_keys = on");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  // Inside a transaction every write that fires a trigger keeps a statement journal. SQLite
  // holds it in memory only up to 64 KiB, then moves it to a temporary file for the rest of the
  // transaction, and every later statement writes its pages there: kept in memory, a long
  // transaction (an import, a merge) runs without that file traffic. Stored data is the same.
  try {
    SQLiteStatement statement(this);
    statement.Exec("PRAGMA temp_store = MEMORY");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibDatabaseFiler::EndInit(const std::string& sourcePath) {
  RegisterSQLFunctions(GetDatabaseHandle(), mMatchModes);
  InstallSqlTraceIfEnabled();
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback != nullptr) {
    mPackagePath = callback->GetParentPath(sourcePath);
    mMediasDirPath = callback->AppendPathComponent(mPackagePath, "Media");
  } else {
    mPackagePath = DeleteLastPathComponent(sourcePath);
    mMediasDirPath = AppendPathComponent(mPackagePath, "Media");
  }
  mSourceFilePath = sourcePath;
  RefreshDatabaseVersion();
  KLIB_LOG(3, "KLibDatabaseFiler", "EndInit for file %s, version database : %d", sourcePath.c_str(),
           mDatabaseVersion);
}

void KLibDatabaseFiler::RefreshDatabaseVersion() {
  mDatabaseVersion = GetDatabaseVersion(GetSession(), this);
  mDatabaseVersionKnown = true;
}

int KLibDatabaseFiler::GetFileDatabaseVersion() {
  if (!mDatabaseVersionKnown) RefreshDatabaseVersion();
  return mDatabaseVersion;
}

void KLibDatabaseFiler::DatabaseVersionWritten(int version) {
  mDatabaseVersion = version;
  mDatabaseVersionKnown = true;
}

// ---------------------------------------------------------------------------------------------
// Identity and registration

std::string KLibDatabaseFiler::GetUUIDFile() {
  if (!mUUIDFile.empty()) return mUUIDFile;
  SQLiteStatement statement(this);
  try {
    statement.Sql("SELECT GUID FROM Preferences");
    if (statement.FetchRow()) mUUIDFile = statement.GetColumnString(0);
  } catch (const SQLiteException& exception) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Unable to GetUUIDFile.");
    exception.Show("KompexSQLiteException");
  }
  statement.Finalize();
  return mUUIDFile;
}

void KLibDatabaseFiler::RegisterOpenConnection(const std::string& uuid, const std::string& sourcePath) {
  KLibComApplication::AddConnection(uuid, sourcePath, this);
  mRegisteredUUIDs.insert(uuid);
}

void KLibDatabaseFiler::UnregisterOpenConnection(const std::string& uuid) {
  bool removed = KLibComApplication::RemoveConnection(uuid, this);
  auto registered = mRegisteredUUIDs.find(uuid);
  if (registered != mRegisteredUUIDs.end()) {
    mRegisteredUUIDs.erase(registered);
  } else if (!removed && !mRegisteredUUIDs.empty()) {
    // The file's UUID changed since the connection registered (a file that had none when it
    // was opened, or a new GUID): the registration made under the former UUID goes.
    const std::string former = *mRegisteredUUIDs.begin();
    mRegisteredUUIDs.erase(mRegisteredUUIDs.begin());
    // The registration may be gone already: nothing is left to undo.
    static_cast<void>(KLibComApplication::RemoveConnection(former, this));
  }
}

// ---------------------------------------------------------------------------------------------
// Closing

void KLibDatabaseFiler::CloseDatabase() {
  mFullTextIndexes.ReleaseStatements();
  Interrupt();
  // A closed connection has nothing to read the UUID from: the cached one stands for it.
  UnregisterOpenConnection(IsOpen() ? GetUUIDFile() : mUUIDFile);
  DeleteCachedStatements();
  // What was read of this file is not taken for the next one.
  mProfessions.MarkFileProfessionsUnread();
  mDatabaseVersionKnown = false;
  ForgetLastUpdateClock();
  if (GetCloseOnDestroy() && IsOpen()) {
    try {
      Close();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Connection utilities

std::string KLibDatabaseFiler::GetCurrentTimestamp(bool local) {
  std::string timestamp;
  try {
    SQLiteStatement statement(this);
    statement.Sql(local ? "SELECT datetime('now', 'localtime') AS currentTimestamp"
                        : "SELECT datetime('now') AS currentTimestamp");
    if (statement.FetchRow()) timestamp = statement.GetColumnString("currentTimestamp");
    statement.Finalize();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return std::string();
  }
  return timestamp;
}

void KLibDatabaseFiler::ClearSqlCache() { ReleaseCacheMemory(); }

void KLibDatabaseFiler::Interrupt() {
  if (GetDatabaseHandle() != nullptr) sqlite3_interrupt(GetDatabaseHandle());
}

// ---------------------------------------------------------------------------------------------
// SQL trace and debug log

void sqlite_trace_TRV(void* /*context*/, const char* sql) {
  KLIB_LOG(3, "KLibDatabaseFilerTrace", "Trace : %s", sql != nullptr ? sql : "");
}

int SQLDebugLogCallback(unsigned /*event*/, void* /*context*/, void* statement, void* /*elapsed*/) {
  char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  if (expanded == nullptr) return 0;
  KLIB_LOG(3, "SQLLog", "%s", expanded);
  sqlite3_free(expanded);
  return 0;
}

void KLibDatabaseFiler::InstallSqlTraceIfEnabled() {
  if (GetDatabaseHandle() == nullptr) return;
  if (IsLogEnabled(3, "KLibDatabaseFilerTrace")) sqlite3_trace(GetDatabaseHandle(), sqlite_trace_TRV, this);
}

void KLibDatabaseFiler::StartSQLDebugLog(const char* path) {
  FILE* file = path != nullptr ? std::fopen(path, "wt") : nullptr;
  if (file != nullptr) SetLogCategoryFile("SQLLog", file);
  if (GetDatabaseHandle() != nullptr)
    sqlite3_trace_v2(GetDatabaseHandle(), SQLITE_TRACE_PROFILE, SQLDebugLogCallback, nullptr);
  mSQLDebugLogStarted = true;
}

void KLibDatabaseFiler::StopSQLDebugLog() {
  if (FILE* file = RemoveLogCategoryFile("SQLLog")) {
    // Other categories registered with the same file lose it too before it is closed.
    RemoveLogCategoryFileEntries(file);
    std::fclose(file);
  }
  if (GetDatabaseHandle() != nullptr) sqlite3_trace_v2(GetDatabaseHandle(), 0, nullptr, nullptr);
  mSQLDebugLogStarted = false;
}
