#include "KLibCore.h"

#include "queries/KLibInstallRecordQueries.h"

void KLibInstallCore() { KLibInstallRecordQueries(); }
