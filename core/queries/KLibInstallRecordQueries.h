#pragma once
// Installs, for each query interface that records use (model/KLib*Queries.h), the function
// that makes its query object on a connection. Called once at start-up by KLibInstallCore.
void KLibInstallRecordQueries();
