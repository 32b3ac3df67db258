#include "KLibCore.h"

#include <string>

#include "database/KLibSharedData.h"
#include "genealogy/KLibSosaMaker.h"
#include "queries/KLibInstallRecordQueries.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteException.h"
#include "upgrade/KLibInstallUpgrades.h"

namespace {

// Failures shown by the SQLite wrapper go to the program's log at level 1.
void KLibCoreLogSQLiteFailure(const std::string& category, const std::string& text) {
  KLIB_LOG(1, category.c_str(), "%s", text.c_str());
}

}  // namespace

void KLibInstallCore() {
  SQLiteException::SetLogSink(&KLibCoreLogSQLiteFailure);
  KLibInstallRecordQueries();
  KLibInstallSosaMaker();
  KLibSharedData::InstallComparisonWordLists();
  KLibInstallUpgrades();
}
