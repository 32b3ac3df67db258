#pragma once
// Installs in the upgrade registry of the family connection (database/KLibUpgradeRegistry.h)
// what it runs of this area: the step tables of the conversion to the last version and the
// repair of the date texts of a file rebuilt from its dump. Called once at start-up by
// KLibInstallCore.
void KLibInstallUpgrades();
