// The steps run before the schema repair rebuilds tables: they keep, in temporary tables, the
// surname references that the rebuilt tables no longer hold.

#include "database/KLibUpgradeStepRegistrar.h"
#include "upgrade/KLibLastVersionSteps.h"

namespace {

// Filled by the registrations below, in their order.
KLibUpgradeStepTable BeforeCreateTableSteps;

const KLibUpgradeStepRegistrar kBeforeCreateTableStepRegistrar1(BeforeCreateTableSteps,
                                                                BeforeCreateTableLiensIndividuNom,
                                                                "BeforeCreateTableLiensIndividuNom");
const KLibUpgradeStepRegistrar kBeforeCreateTableStepRegistrar2(BeforeCreateTableSteps,
                                                                BeforeCreateTableLiensAlternateNameNom,
                                                                "BeforeCreateTableLiensAlternateNameNom");

}  // namespace

const KLibUpgradeStepTable* GetBeforeCreateTableSteps() { return &BeforeCreateTableSteps; }
