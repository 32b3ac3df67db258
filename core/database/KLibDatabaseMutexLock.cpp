#include "database/KLibDatabaseMutexLock.h"

#include "sqlite/SQLiteDatabase.h"

KLibDatabaseMutexLock::KLibDatabaseMutexLock(const SQLiteDatabase* connection)
    : mMutex(connection != nullptr && connection->GetDatabaseHandle() != nullptr
                 ? sqlite3_db_mutex(connection->GetDatabaseHandle())
                 : nullptr) {
  if (mMutex != nullptr) sqlite3_mutex_enter(mMutex);
}

KLibDatabaseMutexLock::~KLibDatabaseMutexLock() {
  if (mMutex != nullptr) sqlite3_mutex_leave(mMutex);
}
