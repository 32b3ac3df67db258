// The integrity steps of files of the older schema, walked twice by the integrity conversion
// (to 504, then to 2147483646); their gates test toVersion.

#include "database/KLibUpgradeStepRegistrar.h"
#include "database/KLibUpgradeSteps.h"

namespace {

// Filled by the registrations below, in their order.
KLibUpgradeStepTable RepairFileIntegritySteps;

const KLibUpgradeStepRegistrar kRepairFileIntegrityStepRegistrar1(RepairFileIntegritySteps, DuplicateIDInvidusUnions,
                                                                  "DuplicateIDInvidusUnions");
const KLibUpgradeStepRegistrar kRepairFileIntegrityStepRegistrar2(RepairFileIntegritySteps, RemoveAnsiChar,
                                                                  "RemoveAnsiChar");
const KLibUpgradeStepRegistrar kRepairFileIntegrityStepRegistrar3(RepairFileIntegritySteps, DatabaseIntegrity,
                                                                  "DatabaseIntegrity");
const KLibUpgradeStepRegistrar kRepairFileIntegrityStepRegistrar4(RepairFileIntegritySteps, DatabaseRepairIntegrity,
                                                                  "DatabaseRepairIntegrity");
const KLibUpgradeStepRegistrar kRepairFileIntegrityStepRegistrar5(RepairFileIntegritySteps,
                                                                  ReplaceFrenchRevolutionaryCalendarYearsWithNumbers,
                                                                  "ReplaceFrenchRevolutionaryCalendarYearsWithNumbers");

}  // namespace

const KLibUpgradeStepTable* GetRepairFileIntegritySteps() { return &RepairFileIntegritySteps; }
