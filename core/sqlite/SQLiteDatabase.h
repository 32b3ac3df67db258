#pragma once
// Object form of one SQLite connection: open and close, the raw handle for statements and
// for code that calls SQLite directly, and a few whole-database services (copy into memory
// and back, read-only test, virtual-table modules, table test, page-cache release).

#include <sqlite3.h>

#include <string>

#include "sqlite/SQLiteException.h"

// How long, in milliseconds, a connection opened by Open waits for the lock another
// connection (another instance of the program) holds on its file before it gives up.
inline constexpr int kSQLiteBusyTimeoutMs = 10000;

class SQLiteDatabase {
 public:
  // Closed: no connection, empty file name.
  SQLiteDatabase();
  // Closed, then Open(fileName); a failed open leaves by the exception.
  explicit SQLiteDatabase(const std::string& fileName);
  // Closes the connection when the close-on-destroy flag is set; a close failure is shown
  // under "KompexSQLiteException" and never passed on.
  virtual ~SQLiteDatabase();

  // Two objects must never own one SQLite handle: both would close it.
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  // Opens read-write, creating the file when missing, with the busy timeout kSQLiteBusyTimeoutMs.
  // An open connection is closed first.
  void Open(const std::string& fileName);
  // Opens with SQLite's open flags and file-system layer (null: default); no busy timeout.
  void OpenWithFlags(const std::string& fileName, int flags, const char* vfsName = nullptr);
  // Detaches "origin" after a memory copy, closes the connection and forgets the file name.
  // Does nothing when closed. Refused by SQLite while statements are still prepared: the
  // object then keeps its state and raises.
  virtual void Close();

  sqlite3* GetDatabaseHandle() const { return mDatabaseHandle; }
  bool IsOpen() const { return mDatabaseHandle != nullptr; }
  // The path given to the last successful open; empty when closed.
  const std::string& GetFileName() const { return mFileName; }

  // Copies the open file database into a new in-memory connection and goes on with it;
  // encoding 0 copies through UTF-8 texts, 1 through UTF-16 texts.
  void CopyToMemory(int encoding = 0);
  // Writes the in-memory copy to fileName, or back to its file when fileName is empty.
  // Does nothing without a memory copy.
  void SaveMemoryToFile(const std::string& fileName = std::string());
  void SaveMemoryToFile16(const void* fileNameUtf16);
  bool IsMemoryCopy() const { return mIsMemoryCopy; }

  // Whether the database "main" of the connection is read-only.
  bool IsReadOnly();
  void RegisterModule(const std::string& name, const sqlite3_module* module, void* clientData,
                      void (*destroy)(void*));
  // Whether a table of that exact name exists (the name is bound as a parameter).
  bool TableExists(const std::string& tableName);
  // Empties the page cache, then sets it back to 2000 pages.
  void ReleaseCacheMemory();

  // Legacy trace and profile callbacks writing to standard output (debugging aids).
  static void PrintTrace(void* context, const char* sql);
  static void PrintProfile(void* context, const char* sql, sqlite3_uint64 time);

 protected:
  void SetCloseOnDestroy(bool value) { mCloseOnDestroy = value; }
  bool GetCloseOnDestroy() const { return mCloseOnDestroy; }

 private:
  void OpenConnection(const std::string& fileName, int flags, const char* vfsName, bool plainOpen);
  void CopyMainInto(sqlite3* destination);

  sqlite3* mDatabaseHandle = nullptr;
  std::string mFileName;
  bool mIsMemoryCopy = false;
  bool mCloseOnDestroy = true;
};
