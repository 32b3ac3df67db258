#include "session/KLibDirectoryCopy.h"

#include <cmath>
#include <vector>

#include "database/KLibProgressCallback.h"
#include "session/KLibFileServices.h"

namespace KLib {

KLibCopyProgressCallbackImp::KLibCopyProgressCallbackImp(const std::string& message, KLibProgressCallback* target)
    : mTarget(target), mMessage(message) {}

int64_t KLibCopyProgressCallbackImp::Progress(int64_t done, int64_t total) {
  if (mTarget == nullptr) return 0;
  if (mTarget->DiffClock(10).first < 2) return 0;

  int64_t step = 0;
  if (total == -1) {
    step = static_cast<int32_t>(done);
  } else {
    const double ratio = static_cast<double>(done) / static_cast<double>(total) * 10.0;
    // A zero total gives no meaningful ratio: the bar stays empty.
    if (std::isfinite(ratio) && std::fabs(ratio) < 2147483647.0) step = static_cast<int64_t>(ratio);
  }
  const int64_t dots = ((step % 20) + 20) % 20;
  std::string bar(static_cast<size_t>(dots), '.');
  bar.append(static_cast<size_t>(20 - dots), ' ');

  if (mTotal != 0) {
    mTarget->NotifyProgress(mMessage, static_cast<int32_t>(mCount), static_cast<int32_t>(mTotal));
  } else {
    mTarget->NotifyProgress(mMessage + bar, 0, 0);
  }
  mTarget->RazClock();
  return 0;
}

}  // namespace KLib

int64_t CountFilesInDirectory(const std::string& directory) {
  std::vector<std::string> names;
  ListDirectory(directory, names);
  int64_t count = 0;
  for (const std::string& name : names) {
    const std::string path = AppendPathComponent(directory, name);
    if (IsDirectory(path)) {
      count += CountFilesInDirectory(path);
    } else {
      ++count;
    }
  }
  return count;
}

bool CopyDirectory(const std::string& source, const std::string& destination, bool stopOnFailure,
                   KLib::KLibCopyProgressCallback* callback, int64_t* counter) {
  CreateDirectoryAtPath(destination, true);
  if (callback != nullptr) callback->SetTotal(CountFilesInDirectory(source));

  std::vector<std::string> names;
  ListDirectory(source, names);
  bool result = true;
  for (const std::string& name : names) {
    const std::string sourcePath = AppendPathComponent(source, name);
    const std::string destinationPath = AppendPathComponent(destination, name);
    if (callback != nullptr && counter != nullptr) {
      callback->Progress(*counter, -1);
      ++*counter;
    }
    if (IsDirectory(sourcePath)) {
      result = CopyDirectory(sourcePath, destinationPath, stopOnFailure, callback, counter);
    } else {
      if (callback != nullptr) callback->IncrementCount();
      result = CopyFile(sourcePath, destinationPath, true);
    }
    if (!result && stopOnFailure) break;
  }
  return result;
}
