#include "gedcom/KLibGedcomParser.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedzExtractor.h"
#include "gedcom/KLibLocaliseLieuGedcom.h"
#include "model/KLibNom.h"
#include "model/KLibObjetDb.h"
#include "queries/KLibRequete.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFileServices.h"
#include "session/KLibLog.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

namespace {

constexpr char kGedcomParserCategory[] = "KLibGedcomParser";

std::string GedcomParserJoinPath(const std::string& directory, const std::string& name) {
  if (KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback()) {
    std::string joined = callback->AppendPathComponent(directory, name);
    if (!joined.empty()) return joined;
  }
  return AppendPathComponent(directory, name);
}

}  // namespace

KLibGedcomParser::KLibGedcomParser(const std::string& path, KLibDatabaseFiler* connection)
    : mInputPath(path), mConnection(connection) {
  mProgress = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
  KLibSession* session = GetSession();
  (*mProgress)[kImpExpProgressWindowTitle] =
      session != nullptr ? session->GetLocalizedString("KVLOC_GEDCOM_IMPORT_TITLE") : std::string();

  // A family file in memory has no package folder, hence no import log.
  if (mConnection != nullptr && !mConnection->GetPackagePath().empty()) {
    const std::string name = "import_" + GetLastPathComponent(DeletePathExtension(path)) + ".gedcom.log";
    mLogPath = GedcomParserJoinPath(mConnection->GetPackagePath(), name);
    mLogFile = std::fopen(mLogPath.c_str(), "w");
    // Replaces any file registered under the category; without a log the import goes on.
    if (mLogFile != nullptr) SetLogCategoryFile(kGedcomParserCategory, mLogFile);
  }
  if (mConnection != nullptr) {
    mRequete = std::make_unique<KLibRequete>(mConnection, false);
    mPlaceSplitter = std::make_unique<KLibLocaliseLieuGedcom>(mConnection);
  }

  mRawLine.reserve(mBufferSize);
  mLine.reserve(2 * mBufferSize);
  mExpectedLevel = 0;
  mCurrentState = &KLibGedcomParser::OnTopLevel;
}

KLibGedcomParser::~KLibGedcomParser() {
  // A record may stand more than once on the stack (second entries pushed by sub-structures
  // are references): each is deleted once.
  std::vector<KLibObjetDb*> deleted;
  for (ContextEntry& entry : mContextStack) {
    if (entry.kind != ContextEntry::kRecord) continue;
    if (std::find(deleted.begin(), deleted.end(), entry.record) != deleted.end()) continue;
    deleted.push_back(entry.record);
    delete entry.record;
  }
  mContextStack.clear();
  CloseInput();
  CloseImportLog();
}

KLibSession* KLibGedcomParser::GetSession() const {
  return mConnection != nullptr ? mConnection->GetSession() : nullptr;
}

void KLibGedcomParser::CloseImportLog() {
  if (mLogFile == nullptr) return;
  RemoveLogCategoryFileEntries(mLogFile);
  std::fclose(mLogFile);
  mLogFile = nullptr;
}

void KLibGedcomParser::AddConsoleMessage(int level, const std::string& text) {
  // The logger appends the text to the file registered under the category, whatever its level.
  KLibLogWrite(level, kGedcomParserCategory, "AddConsoleMessage", __LINE__, "%s", text.c_str());
}

int KLibGedcomParser::StartParsing() {
  if (mFile != nullptr)
    for (int i = 0; i < mBomLength; ++i) {
      if (std::fgetc(mFile) == EOF) break;
      ++mBytesRead;
    }
  if (mConnection != nullptr) {
    // The shared source and its repository exist before the first record cites them.
    if (mSharedSource->enabled) SaveSharedSource();
    // The surname of the persons that the file gives none (removed again when unused).
    KLibNom defaultName(mConnection, 0);
    KLibSession* session = GetSession();
    defaultName.SetNom(session != nullptr ? session->GetLocalizedString("KVLOC_NAME_NONAME") : std::string());
    if (defaultName.Save()) mDefaultNameId = defaultName.GetCodeId();
  }
  if (mCallback != nullptr) mCallback->OnBegin(mProgress);
  AddConsoleMessage(3, "[ Begin GEDCOM parsing === ]");
  mStartTime = std::time(nullptr);
  mLastReportClock = std::clock();
  return 0;
}

int KLibGedcomParser::ParseStep() {
  if (mCallback != nullptr && mCallback->IsCancelled()) return 1;
  if (!ReadLine()) {
    mTrailerReached = true;
    return 0;
  }
  int answer = 1;
  if (!mFailedConverter.empty()) {
    // The line could not be converted: it is not handed to the handlers.
    answer = 2;
  } else if (mCurrentState != nullptr) {
    answer = (this->*mCurrentState)();
  }
  if (answer != 0) {
    // Whatever the handler said, the import log names the line where the import stopped.
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> Import stopped at this line ( %s )", mLineNumber,
                                          mLine.c_str()));
    if (mCallback != nullptr) mCallback->OnFail(mProgress);
    return 2;
  }
  ReportProgress();
  return 4;
}

void KLibGedcomParser::ReportProgress() {
  const clock_t now = std::clock();
  if (static_cast<double>(now - mLastReportClock) / CLOCKS_PER_SEC < 0.1 || mFileSize < 1) return;
  auto& progress = *mProgress;
  progress[kImpExpProgressLabel] = "";
  progress[kImpExpProgressCurrentIndis] = mIndividuCount;
  progress[kImpExpProgressCurrentUnions] = mUnionCount;
  progress[kImpExpProgressCurrentSources] = mSourceCount;
  progress[kImpExpProgressCurrentMedias] = mMediaCount;
  progress[kImpExpProgressNbTotal] = static_cast<int>(mFileSize);
  progress[kImpExpProgressCurrentCount] = static_cast<int>(mBytesRead);
  progress[kImpExpProgressPercent] = static_cast<double>(mBytesRead) / static_cast<double>(mFileSize) * 100.0;
  progress[kImpExpConsoleMessage] = mConsoleMessage;
  if (mCallback != nullptr) mCallback->OnProgress(mProgress);
  try {
    mConsoleMessage = progress[kImpExpConsoleMessage].StringValue();
  } catch (const std::bad_cast&) {
    mConsoleMessage.clear();
  }
  mLastReportClock = std::clock();
}

std::string KLibGedcomParser::FormatDuration(double seconds) const {
  if (!std::isfinite(seconds) || seconds < 1) return std::string();
  // Whole seconds, minutes and hours; exactly 60 seconds (minutes) stay 60 seconds (minutes).
  const double bounded = std::min(seconds, 1e15);
  long long h = 0;
  long long m = 0;
  long long s = static_cast<long long>(std::trunc(bounded));
  if (bounded > 60) {
    m = static_cast<long long>(std::trunc(bounded / 60));
    s = static_cast<long long>(std::trunc(std::fmod(bounded, 60)));
  }
  if (m > 60) {
    h = m / 60;
    m = m % 60;
  }
  KLibSession* session = GetSession();
  const auto word = [session](const char* key) {
    return session != nullptr ? session->GetLocalizedString(key) : std::string(key);
  };
  std::string text;
  if (h > 0) text += std::to_string(h) + " " + word("KVLOC_HOURS");
  if (m > 0) text += " " + std::to_string(m) + " " + word("KVLOC_MINUTES");
  if (s > 0) text += " " + std::to_string(s) + " " + word("KVLOC_SECONDS");
  return text;
}
