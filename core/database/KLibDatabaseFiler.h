#pragma once
// The connection to one family database: an SQLite connection with the session it works
// for, a cache of named prepared statements lent to the query classes, the current time as
// the database writes it, the SQL trace and debug log, and the upgrade log of the steps run
// on the file.
//
// For now a connection is opened plainly with the inherited SQLiteDatabase::Open (read-write,
// created when missing, 10 s busy timeout). The family-file opening (OpenDatabase with its
// set-up, SQL functions and collations, version check and registration among the open
// connections) builds on this class.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "database/KLibCachedStatement.h"
#include "database/KLibDatabaseUpgradeLogList.h"
#include "sqlite/SQLiteDatabase.h"

class KLibSession;
class SQLiteStatement;

class KLibDatabaseFiler : public SQLiteDatabase {
 public:
  // No SQLite connection yet; the session is kept (not owned) for the connection's life.
  explicit KLibDatabaseFiler(KLibSession* session);
  // Finalizes and deletes the cached statements, stops the SQL debug log, then the base
  // closes the connection.
  ~KLibDatabaseFiler() override;

  KLibSession* GetSession() const { return mSession; }
  // Path of the database file opened (a copy).
  std::string GetDatabasePathInPackage() const { return GetFileName(); }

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

  // ---- Time ----
  // SQLite's datetime('now'), in UTC or, with the flag, local time; "" on failure.
  std::string GetCurrentTimestamp(bool local);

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

  // ---- Upgrade log ----
  KLibDatabaseUpgradeLogList& GetUpgradeLog() { return mUpgradeLog; }

 private:
  using StatementEntry = std::pair<SQLiteStatement*, bool>;  // statement, in use

  KLibSession* mSession;
  KLibDatabaseUpgradeLogList mUpgradeLog;
  std::multimap<std::string, StatementEntry> mStatementCache;
  // Statements lent although they failed to prepare: not cached, deleted when given back.
  std::set<SQLiteStatement*> mUncachedStatements;
  bool mSQLDebugLogStarted = false;
};

// Trace hook of a family connection (SQLite's legacy trace form): logs "Trace : %s" at
// level 3 under "KLibDatabaseFilerTrace". The context is not used.
void sqlite_trace_TRV(void* context, const char* sql);
// Debug-log hook (SQLite's trace form, profile event): logs the expanded SQL under "SQLLog".
int SQLDebugLogCallback(unsigned event, void* context, void* statement, void* elapsed);
