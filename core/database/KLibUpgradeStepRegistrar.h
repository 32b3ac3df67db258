#pragma once
// Appends one named step at the end of a step table; one static registrar per step, defined
// after the steps of the unit that owns the table. It keeps no state.

#include <string>

#include "database/KLibUpgradeStep.h"

class KLibUpgradeStepRegistrar {
 public:
  KLibUpgradeStepRegistrar(KLibUpgradeStepTable& table, KLibUpgradeStepFunction function, const std::string& name);
};
