#include "database/KLibUpgradeStepRegistrar.h"

KLibUpgradeStepRegistrar::KLibUpgradeStepRegistrar(KLibUpgradeStepTable& table, KLibUpgradeStepFunction function,
                                                   const std::string& name) {
  table.push_back(KLibUpgradeStep{function, name});
}
