#include "database/KLibUpgradeRegistry.h"

#include <stdexcept>
#include <string>

namespace {

// The piece, or std::logic_error naming it when it was not installed.
template <class Piece>
Piece UpgradeRegistryRequire(Piece piece, const char* name) {
  if (piece == nullptr) {
    throw std::logic_error(std::string("file upgrades are not installed (KLibInstallCore): ") + name);
  }
  return piece;
}

}  // namespace

KLibUpgradeRegistry::Installation KLibUpgradeRegistry::sInstallation;

void KLibUpgradeRegistry::Install(const Installation& installation) { sInstallation = installation; }

bool KLibUpgradeRegistry::IsInstalled() {
  return sInstallation.beforeCreateTableSteps != nullptr && sInstallation.lastVersionSteps != nullptr &&
         sInstallation.repairRebuiltFile != nullptr;
}

const KLibUpgradeStepTable* KLibUpgradeRegistry::GetBeforeCreateTableSteps() {
  return UpgradeRegistryRequire(sInstallation.beforeCreateTableSteps, "steps before the tables are rebuilt");
}

const KLibUpgradeStepTable* KLibUpgradeRegistry::GetLastVersionSteps() {
  return UpgradeRegistryRequire(sInstallation.lastVersionSteps, "steps to the last version");
}

KLibUpgradeRegistry::RebuiltFileRepair KLibUpgradeRegistry::GetRebuiltFileRepair() {
  return UpgradeRegistryRequire(sInstallation.repairRebuiltFile, "repair of a rebuilt file");
}
