#include "gedcom/KLibImportGedcom.h"

#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibImportExportCallback.h"

KLibImportGedcom::KLibImportGedcom(const std::string& path, KLibDatabaseFiler* connection)
    : mPath(path), mConnection(connection) {
  mParser = new KLibGedcomParser(path, connection);
  mPreparseResults = new KLibGedcomPreparseResults;
  mPreparseResults->filePath = path;
  mTagParams = new std::vector<KLibGedcomParamsTags>;
  mParser->SetPreparseResults(mPreparseResults);
  mParser->SetTagParams(mTagParams);
}

KLibImportGedcom::~KLibImportGedcom() {
  ClearPreparseResults(mPreparseResults);
  delete mTagParams;
  delete mPreparseResults;
  delete mParser;
}

int KLibImportGedcom::Preparse(KLibFactoryCallback<KLibImportExportCallback>* factory) {
  KLibImportExportCallback* callback = factory != nullptr ? factory->GetCallback() : nullptr;
  delete factory;
  mParser->SetCallback(callback);
  if (mParser->InitPreparse() != 0) return 2;
  int answer = 3;
  while ((answer = mParser->PreparseStep()) == 3) {
  }
  if (answer != 0) return answer;
  return mParser->EndPreparse() != 0 ? 2 : 0;
}
