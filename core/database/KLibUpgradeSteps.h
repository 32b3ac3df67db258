#pragma once
// The form of every upgrade and integrity step of family files, and the integrity steps. Every
// step has the signature KLibUpgradeStepFunction (database/KLibUpgradeStep.h); the integrity
// table that orders these is filled in KLibRepairFileIntegritySteps.cpp (the upgrade steps,
// which work through records, are declared in upgrade/KLibLastVersionSteps.h). Version gates
// are tested first: a step whose gate does not let it run answers true and leaves `applied`
// false; a blocking step answers false without setting `applied`.

class KLibDatabaseFiler;
class KLibDocumentCallback;
class KLibProgressCallback;

#define KLIB_UPGRADE_STEP(name)                                                                    \
  bool name(KLibDatabaseFiler* filer, int fromVersion, int toVersion, KLibDocumentCallback* documentCallback, \
            KLibProgressCallback* progressCallback, bool& applied)

// ---- Integrity: rule-file check and repair (KLibIntegritySteps.cpp) ----
KLIB_UPGRADE_STEP(DatabaseIntegrity);
KLIB_UPGRADE_STEP(DatabaseRepairIntegrity);

// ---- Integrity: identifier, character and calendar repairs (KLibIntegrityDataRepairs.cpp) ----
KLIB_UPGRADE_STEP(DuplicateIDInvidusUnions);
KLIB_UPGRADE_STEP(RemoveAnsiChar);
KLIB_UPGRADE_STEP(ReplaceFrenchRevolutionaryCalendarYearsWithNumbers);
