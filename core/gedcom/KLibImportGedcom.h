#pragma once
// The GEDCOM import object that the import window holds: it owns the parser and the option
// objects that the window fills between the pre-parse pass and the import.
//
// Preparse answers 0 (the file can be imported), 1 (cancelled) or 2 (failed). The import pass
// (Import, with BeginImport, FinishImport and RecomputeRecordCounters) and the option objects
// of places, the shared source and the other import options plug in here with their parts.

#include <string>
#include <vector>

#include "gedcom/KLibGedcomPreparseResults.h"
#include "session/KLibFactoryCallback.h"

class KLibDatabaseFiler;
class KLibGedcomParser;
class KLibImportExportCallback;

class KLibImportGedcom {
 public:
  KLibImportGedcom(const std::string& path, KLibDatabaseFiler* connection);
  ~KLibImportGedcom();
  KLibImportGedcom(const KLibImportGedcom&) = delete;
  KLibImportGedcom& operator=(const KLibImportGedcom&) = delete;

  // The pre-parse pass. The factory is deleted; its callback stays the application's.
  int Preparse(KLibFactoryCallback<KLibImportExportCallback>* factory);

  KLibGedcomPreparseResults* GetPreparseResults() const { return mPreparseResults; }
  std::vector<KLibGedcomParamsTags>* GetTagParams() const { return mTagParams; }
  KLibGedcomParser* GetParser() const { return mParser; }
  const std::string& GetPath() const { return mPath; }

 private:
  std::string mPath;
  KLibDatabaseFiler* mConnection;
  KLibGedcomParser* mParser = nullptr;
  KLibGedcomPreparseResults* mPreparseResults = nullptr;
  std::vector<KLibGedcomParamsTags>* mTagParams = nullptr;
};
