#pragma once
// What the family connection runs of the file upgrades, which live in the upgrade area above
// it (their steps work through records and query classes): the step tables of the conversion
// to the last version, and the repair that ends the rebuild of a file from its dump. The
// upgrade area installs them at start-up (KLibInstallUpgrades, called by KLibInstallCore).
//
// The connection never goes on without them: ConvertDatabaseToLastVersion and
// RebuildFileFromDump raise std::logic_error, before they touch the file, when the piece they
// need was not installed.

#include "database/KLibUpgradeStep.h"

class KLibDatabaseFiler;
class KLibProgressCallback;

class KLibUpgradeRegistry {
 public:
  // Runs on a file just rebuilt from its dump (the connection open on it); true when it
  // succeeded. It may raise SQLiteException.
  using RebuiltFileRepair = bool (*)(KLibDatabaseFiler* connection, KLibProgressCallback* progress);

  struct Installation {
    // Run before the schema repair rebuilds tables (ConvertDatabaseToLastVersion).
    const KLibUpgradeStepTable* beforeCreateTableSteps = nullptr;
    // Bring a file to the program's version (ConvertDatabaseToLastVersion).
    const KLibUpgradeStepTable* lastVersionSteps = nullptr;
    // Ends RebuildFileFromDump.
    RebuiltFileRepair repairRebuiltFile = nullptr;
  };

  // Replaces what is installed (an empty installation uninstalls everything).
  static void Install(const Installation& installation);
  // Whether every piece is installed.
  static bool IsInstalled();

  // The installed pieces; each raises std::logic_error when its piece is not installed.
  static const KLibUpgradeStepTable* GetBeforeCreateTableSteps();
  static const KLibUpgradeStepTable* GetLastVersionSteps();
  static RebuiltFileRepair GetRebuiltFileRepair();

 private:
  static Installation sInstallation;
};
