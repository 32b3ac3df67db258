#include "database/KLibDatabaseUpgradeLogList.h"

#include "database/KLibDatabaseFiler.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

KLibDatabaseUpgradeLogList::KLibDatabaseUpgradeLogList(KLibDatabaseFiler* connection) : mConnection(connection) {}

void KLibDatabaseUpgradeLogList::AddLog(const std::string& stepName, int fromVersion, int toVersion) {
  const std::string now = mConnection != nullptr ? mConnection->GetCurrentTimestamp(false) : std::string();
  mEntries.push_back(std::make_shared<KLibDatabaseUpgradeLog>(stepName, fromVersion, toVersion, now));
}

void KLibDatabaseUpgradeLogList::SetLastStatus(int status) {
  if (mEntries.empty()) return;
  const std::string now = mConnection != nullptr ? mConnection->GetCurrentTimestamp(false) : std::string();
  mEntries.back()->Finish(now, status);
}

void KLibDatabaseUpgradeLogList::Clear() { mEntries.clear(); }

KLibSession* KLibDatabaseUpgradeLogList::GetSession() const {
  return mConnection != nullptr ? mConnection->GetSession() : nullptr;
}

bool KLibDatabaseUpgradeLogList::Save() {
  if (mConnection == nullptr) return false;
  SQLiteStatement statement(mConnection);
  try {
    statement.BeginTransaction();
    statement.Prepare(
        "INSERT INTO DatabaseUpgradeLog ( DateCreation, Log, VersionFrom, VersionTo, DateStart, DateFinish, Status ) "
        "VALUES ( datetime('now'), @log, @versionFrom, @versionTo, @dateStart, @dateFinish, @status ) ");
    KLibProgressCallback* progress = mConnection->GetProgressCallback();
    KLibSession* session = mConnection->GetSession();
    for (const auto& entry : mEntries) {
      if (entry->GetStatus() == 0) continue;
      statement.BindString(1, entry->GetLog());
      statement.BindInt(2, entry->GetFromVersion());
      statement.BindInt(3, entry->GetToVersion());
      statement.BindString(4, entry->GetDateStart());
      statement.BindString(5, entry->GetDateFinish());
      statement.BindInt(6, entry->GetStatus());
      statement.Execute();
      statement.ClearBindings();
      statement.Reset();
      if (progress != nullptr && session != nullptr) {
        progress->NotifyProgress(session->GetLocalizedString("KVLOC_KELVORA_FICHIER_MAJ_LOG_UPGRADE"), 0, 0);
      }
    }
    statement.Finalize();
    statement.CommitTransaction();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    statement.RollbackTransactionIfOpen();
    return false;
  }
  mEntries.clear();
  return true;
}
