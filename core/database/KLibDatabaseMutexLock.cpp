#include "database/KLibDatabaseMutexLock.h"

#include "database/KLibDatabaseFiler.h"

KLibDatabaseMutexLock::KLibDatabaseMutexLock(KLibDatabaseFiler* connection)
    : mConnection(connection),
      mMutex(connection != nullptr && connection->GetDatabaseHandle() != nullptr
                 ? sqlite3_db_mutex(connection->GetDatabaseHandle())
                 : nullptr) {
  if (mMutex != nullptr) sqlite3_mutex_enter(mMutex);
}

KLibDatabaseMutexLock::~KLibDatabaseMutexLock() {
  if (mMutex != nullptr) sqlite3_mutex_leave(mMutex);
}
