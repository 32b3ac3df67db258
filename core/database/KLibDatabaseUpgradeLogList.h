#pragma once
// The upgrade log of one family connection: one entry per upgrade or repair step run on the
// file, in the order the steps ran.

#include <memory>
#include <string>
#include <vector>

#include "database/KLibDatabaseUpgradeLog.h"

class KLibDatabaseFiler;
class KLibSession;

class KLibDatabaseUpgradeLogList {
 public:
  explicit KLibDatabaseUpgradeLogList(KLibDatabaseFiler* connection);

  KLibDatabaseUpgradeLogList(const KLibDatabaseUpgradeLogList&) = delete;
  KLibDatabaseUpgradeLogList& operator=(const KLibDatabaseUpgradeLogList&) = delete;

  // Appends a started entry (status 0) stamped with the connection's current UTC time.
  void AddLog(const std::string& stepName, int fromVersion, int toVersion);
  // Finishes the newest entry with the current UTC time and the status; an empty list is
  // left alone.
  void SetLastStatus(int status);
  // Removes every entry.
  void Clear();
  // Writes the entries whose status is not 0 into table DatabaseUpgradeLog, in one
  // transaction, then empties the list. On a database error the error is shown, the
  // transaction rolled back and the list left as it was; answers whether it was written.
  [[nodiscard]] bool Save();

  const std::vector<std::shared_ptr<KLibDatabaseUpgradeLog>>& GetEntries() const { return mEntries; }
  bool IsEmpty() const { return mEntries.empty(); }
  KLibDatabaseFiler* GetConnection() const { return mConnection; }
  KLibSession* GetSession() const;

 private:
  std::vector<std::shared_ptr<KLibDatabaseUpgradeLog>> mEntries;
  KLibDatabaseFiler* mConnection;
};
