#include "database/KLibDatabaseUpgradeLogList.h"

#include "database/KLibDatabaseFiler.h"

KLibDatabaseUpgradeLogList::KLibDatabaseUpgradeLogList(KLibDatabaseFiler* connection) : mConnection(connection) {}

void KLibDatabaseUpgradeLogList::AddEntry(const std::string& log, int fromVersion, int toVersion) {
  const std::string now = mConnection != nullptr ? mConnection->GetCurrentTimestamp(false) : std::string();
  mEntries.push_back(std::make_shared<KLibDatabaseUpgradeLog>(log, fromVersion, toVersion, now));
}

void KLibDatabaseUpgradeLogList::FinishLastEntry(int status) {
  if (mEntries.empty()) return;
  const std::string now = mConnection != nullptr ? mConnection->GetCurrentTimestamp(false) : std::string();
  mEntries.back()->Finish(now, status);
}

void KLibDatabaseUpgradeLogList::Clear() { mEntries.clear(); }

KLibSession* KLibDatabaseUpgradeLogList::GetSession() const {
  return mConnection != nullptr ? mConnection->GetSession() : nullptr;
}
