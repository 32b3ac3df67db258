#pragma once
// One entry of the upgrade log of a family connection: a step, the versions it goes between,
// when it started and finished (UTC texts as SQLite's datetime writes them) and its status
// (0 started, 1 applied with success, 2 applied and failed).

#include <string>

class KLibDatabaseUpgradeLog {
 public:
  KLibDatabaseUpgradeLog(const std::string& log, int fromVersion, int toVersion, const std::string& dateStart);

  const std::string& GetLog() const { return mLog; }
  int GetFromVersion() const { return mFromVersion; }
  int GetToVersion() const { return mToVersion; }
  const std::string& GetDateStart() const { return mDateStart; }
  const std::string& GetDateFinish() const { return mDateFinish; }
  int GetStatus() const { return mStatus; }

  // Sets the finish timestamp and the status.
  void Finish(const std::string& dateFinish, int status);

 private:
  std::string mLog;
  int mFromVersion = 0;
  int mToVersion = 0;
  std::string mDateStart;
  std::string mDateFinish;
  int mStatus = 0;
};
