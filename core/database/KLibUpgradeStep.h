#pragma once
// Named upgrade steps of a family file and their ordered tables.
//
// A step is a free function that the connection's conversions call in table order
// (KLibDatabaseFiler::ExecuteCallbacks). It receives the connection, the file's version before
// the walk began (fromVersion, unchanged for the whole walk), the version the walk leads to
// (toVersion), the connection's document and progress callbacks (either may be null) and a
// flag `applied`, false on entry, that it sets when its version gate lets it work. It answers
// true to let the walk go on, false to stop it (the conversion then rolls back).
//
// Each table is one static object filled at static initialisation by one registrar per step,
// in the order of the registrations of the unit that defines the table; tables are only walked
// from first to last. The getters live in the same unit as the registrations, so that a
// program that walks a table always links its steps.

#include <string>
#include <vector>

class KLibDatabaseFiler;
class KLibDocumentCallback;
class KLibProgressCallback;

using KLibUpgradeStepFunction = bool (*)(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                         KLibDocumentCallback* documentCallback,
                                         KLibProgressCallback* progressCallback, bool& applied);

// One step of a table: the function and its name (its identity in log lines and the upgrade log).
struct KLibUpgradeStep {
  KLibUpgradeStepFunction first;
  std::string second;
};

using KLibUpgradeStepTable = std::vector<KLibUpgradeStep>;

// Integrity steps, walked twice (to 504, then to 2147483646) by the integrity conversion.
const KLibUpgradeStepTable* GetRepairFileIntegritySteps();
