#include "gedcom/KLibGedcomParser.h"

#include <cmath>
#include <typeinfo>

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedzExtractor.h"
#include "gedcom/KLibLocaliseLieuGedcom.h"
#include "model/KLibCoupleParents.h"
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
    : mInputPath(path),
      mConnection(connection),
      mReader([this](const std::string& message) { AddConsoleMessage(3, message); }),
      mLastIdsBeforeImport(CleaningReadLastIds(connection)) {
  mProgress = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
  KLibSession* session = GetSession();
  (*mProgress)[kImpExpProgressWindowTitle] =
      session != nullptr ? session->GetLocalizedString("KVLOC_GEDCOM_IMPORT_TITLE") : std::string();

  // A family file in memory has no package folder, hence no import log.
  if (mConnection != nullptr && !mConnection->GetPackagePath().empty()) {
    const std::string name = "import_" + GetLastPathComponent(DeletePathExtension(path)) + ".gedcom.log";
    mLogPath = GedcomParserJoinPath(mConnection->GetPackagePath(), name);
    mLogFile.reset(std::fopen(mLogPath.c_str(), "w"));
    // Replaces any file registered under the category; without a log the import goes on.
    if (mLogFile != nullptr) SetLogCategoryFile(kGedcomParserCategory, mLogFile.get());
  }
  if (mConnection != nullptr) {
    mRequete = std::make_unique<KLibRequete>(mConnection, false);
    mPlaces.splitter = std::make_unique<KLibLocaliseLieuGedcom>(mConnection);
  }

  mExpectedLevel = 0;
  mCurrentState = &KLibGedcomParser::OnTopLevel;
}

KLibGedcomParser::~KLibGedcomParser() {
  XrefIdsStop();
  // The records still on the stack are freed with the entries that own them.
  mContextStack.clear();
  CloseInput();
  CloseImportLog();
}

KLibSession* KLibGedcomParser::GetSession() const {
  return mConnection != nullptr ? mConnection->GetSession() : nullptr;
}

void KLibGedcomParser::CloseImportLog() {
  if (mLogFile == nullptr) return;
  RemoveLogCategoryFileEntries(mLogFile.get());
  mLogFile.reset();
}

void KLibGedcomParser::AddConsoleMessage(int level, const std::string& text) {
  // The logger appends the text to the file registered under the category, whatever its level.
  KLibLogWrite(level, kGedcomParserCategory, "AddConsoleMessage", __LINE__, "%s", text.c_str());
}

void KLibGedcomParser::WarnIfFailed(bool done, const char* what) {
  if (!done) AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> %s failed", GetLineNumber(), what));
}

void KLibGedcomParser::StartParsing() {
  mReader.SkipByteOrderMark();
  if (mConnection != nullptr) {
    // The shared source and its repository exist before the first record cites them. One that
    // cannot be written is reported by SaveSharedSource; the import goes on without it.
    if (mSharedSource->enabled) static_cast<void>(SaveSharedSource());
    // The surname of the persons that the file gives none (removed again when unused).
    KLibNom defaultName(mConnection, 0);
    KLibSession* session = GetSession();
    defaultName.SetNom(session != nullptr ? session->GetLocalizedString("KVLOC_NAME_NONAME") : std::string());
    if (defaultName.Save()) mPersons.defaultNameId = defaultName.GetCodeId();
  }
  if (mCallback != nullptr) mCallback->OnBegin(mProgress);
  AddConsoleMessage(3, "[ Begin GEDCOM parsing === ]");
  mStartTime = std::time(nullptr);
  RestartReportClocks();
}

EKLibGedcomStep KLibGedcomParser::ParseStep() {
  if (mCallback != nullptr && mCallback->IsCancelled()) {
    XrefIdsStop();
    return kGedcomStepCancelled;
  }
  if (!ReadLine()) {
    XrefIdsStop();
    mReader.SetTrailerReached(true);
    FinishRecords();
    return kGedcomStepDone;
  }
  // A line that could not be converted is not handed to the handlers.
  HandlerResult answer = kFatal;
  if (!mReader.HasFailedConverter() && mCurrentState != nullptr) answer = (this->*mCurrentState)();
  if (answer != kHandled) {
    // Whatever the handler said, the import log names the line where the import stopped.
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> Import stopped at this line ( %s )",
                                          GetLineNumber(), GetLine().c_str()));
    if (mCallback != nullptr) mCallback->OnFail(mProgress);
    XrefIdsStop();
    return kGedcomStepFailed;
  }
  ReportProgress();
  return kGedcomStepGoOn;
}

void KLibGedcomParser::RestartReportClocks() {
  mLastReportClock = std::clock();
  mLastClockCheck = std::chrono::steady_clock::now();
}

void KLibGedcomParser::ReportProgress() {
  constexpr std::chrono::milliseconds kReportInterval(100);
  const auto checkTime = std::chrono::steady_clock::now();
  if (checkTime - mLastClockCheck < kReportInterval) return;
  mLastClockCheck = checkTime;
  const clock_t now = std::clock();
  const int64_t fileSize = GetFileSize();
  const int64_t bytesRead = GetBytesRead();
  if (static_cast<double>(now - mLastReportClock) / CLOCKS_PER_SEC < 0.1 || fileSize < 1) return;
  auto& progress = *mProgress;
  progress[kImpExpProgressLabel] = "";
  progress[kImpExpProgressCurrentIndis] = mPersons.count;
  progress[kImpExpProgressCurrentUnions] = mFamilies.count;
  progress[kImpExpProgressCurrentSources] = mSources.count;
  progress[kImpExpProgressCurrentMedias] = mMedia.count;
  progress[kImpExpProgressNbTotal] = static_cast<int>(fileSize);
  progress[kImpExpProgressCurrentCount] = static_cast<int>(bytesRead);
  progress[kImpExpProgressPercent] = static_cast<double>(bytesRead) / static_cast<double>(fileSize) * 100.0;
  progress[kImpExpConsoleMessage] = mConsoleMessage;
  if (mCallback != nullptr) mCallback->OnProgress(mProgress);
  try {
    mConsoleMessage = progress[kImpExpConsoleMessage].StringValue();
  } catch (const std::bad_cast&) {
    mConsoleMessage.clear();
  }
  RestartReportClocks();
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

std::string KLibGedcomParser::ReadDateValue(int level) {
  // ReadValue reads the next line to find the end of the value: the message names this one.
  const int line = GetLineNumber();
  const std::string text = ReadValue(level, false);
  KLibSession* session = GetSession();
  if (session != nullptr) {
    KLibDate date(session);
    date.SetDateGed(text);
    if (date.IsValid()) return date.GetDateGed();
  }
  if (!text.empty()) AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Invalid date : '%s'", line, text.c_str()));
  return std::string();
}
