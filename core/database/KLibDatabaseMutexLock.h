#pragma once
// Holds SQLite's own (recursive) mutex of a connection for the life of the object, so
// that a statement of the connection can be borrowed, stepped and given back without another
// thread stepping in. Does nothing on a connection that has no SQLite handle.

#include <sqlite3.h>

class SQLiteDatabase;

class KLibDatabaseMutexLock {
 public:
  explicit KLibDatabaseMutexLock(const SQLiteDatabase* connection);
  ~KLibDatabaseMutexLock();

  KLibDatabaseMutexLock(const KLibDatabaseMutexLock&) = delete;
  KLibDatabaseMutexLock& operator=(const KLibDatabaseMutexLock&) = delete;

 private:
  sqlite3_mutex* mMutex;
};
