#pragma once
// The historical facts database: one SQLite file, "Histoire.sqlite" in the application's
// support folder, shared by every family file. A single instance per process holds the
// connection; records and query objects of the historical facts work on it. Used from the
// main thread only.

#include "database/KLibSQLFunctions.h"
#include "sqlite/SQLiteDatabase.h"

#include <string>

class KLibSession;

// Names of the SQL functions and collations offered by the historical facts connection.
inline const std::string kSql_HIST_DATEGED_TO_DATE = "_HIST_DATEGED_TO_DATE";
inline const std::string kSql_HIST_DATEGED_TO_YEAR = "_HIST_DATEGED_TO_YEAR";
inline const std::string kSql_HIST_UCD_MINUS = "_HIST_UCD_MINUS";
inline const std::string kSql_HIST_TRI_DATE = "_HIST_TRI_DATE";

class KLibHistoryDatabase {
 public:
  // The single instance, created with the session on the first call (later calls ignore it).
  static KLibHistoryDatabase* GetInstance(KLibSession* session);
  // Destroys the instance (closing it) when there is one.
  static void DeleteInstance();

  explicit KLibHistoryDatabase(KLibSession* session);
  ~KLibHistoryDatabase();

  KLibHistoryDatabase(const KLibHistoryDatabase&) = delete;
  KLibHistoryDatabase& operator=(const KLibHistoryDatabase&) = delete;

  // Opens "Histoire.sqlite" in the folder, creating it from the creation script when it is
  // missing; a file that cannot be opened or checked is renamed aside (never deleted) and a
  // new one created. Registers the SQL functions and collations. Always true: whether the
  // database can be used is IsOpen. While open, a further call changes nothing.
  bool Init(const std::string& folder, const std::string& language);
  void Close();

  bool IsOpen() const { return mOpen; }
  SQLiteDatabase* GetConnexion() { return &mConnexion; }
  const std::string& GetLocale() const { return mLocale; }
  KLibSession* GetSession() const { return mSession; }

 private:
  // Runs the creation script on the freshly opened, empty connection; false when a command
  // failed (the transaction is then rolled back).
  [[nodiscard]] bool CreateFromScript();
  void RegisterFunctions();

  KLibSession* mSession;
  SQLiteDatabase mConnexion;
  bool mOpen = false;
  std::string mLocale;
  // Match modes of the family-file collations, registered on this connection as well.
  KLibSQLMatchModes mMatchModes = kSQLMatchModesDefault;
};
