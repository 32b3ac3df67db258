#pragma once
// One row of the tables that check an upgrade step runs only below the version it is bound to.

#include "database/KLibUpgradeStep.h"

struct KLibUpgradeStepGate {
  KLibUpgradeStepFunction step;
  const char* name;
  int bound;  // runs below this version
};
