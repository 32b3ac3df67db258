#include "database/KLibDatabaseUpgradeLog.h"

KLibDatabaseUpgradeLog::KLibDatabaseUpgradeLog(const std::string& log, int fromVersion, int toVersion,
                                               const std::string& dateStart)
    : mLog(log), mFromVersion(fromVersion), mToVersion(toVersion), mDateStart(dateStart) {}

void KLibDatabaseUpgradeLog::Finish(const std::string& dateFinish, int status) {
  mDateFinish = dateFinish;
  mStatus = status;
}
