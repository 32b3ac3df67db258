#include "upgrade/KLibInstallUpgrades.h"

#include "database/KLibUpgradeRegistry.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "upgrade/KLibRequeteRepair.h"

namespace {

// A file rebuilt from its dump gets its GEDCOM date texts in the formatter's form (failures
// are shown by the repair and answer false).
bool InstallUpgradesRepairRebuiltFile(KLibDatabaseFiler* connection, KLibProgressCallback* progress) {
  KLibRequeteRepair repair(connection, true);
  return repair.RepairDatesGed(progress);
}

}  // namespace

void KLibInstallUpgrades() {
  KLibUpgradeRegistry::Installation installation;
  installation.beforeCreateTableSteps = GetBeforeCreateTableSteps();
  installation.lastVersionSteps = GetLastVersionSteps();
  installation.repairRebuiltFile = &InstallUpgradesRepairRebuiltFile;
  KLibUpgradeRegistry::Install(installation);
}
