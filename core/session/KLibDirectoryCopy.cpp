#include "session/KLibDirectoryCopy.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "session/KLibProgressCallback.h"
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

namespace {

// Identity of a folder, so that a link back to an ancestor (or a destination inside the source)
// is walked once and never again.
struct DirectoryCopyFolderId {
  dev_t device;
  ino_t inode;
  bool operator==(const DirectoryCopyFolderId& other) const { return device == other.device && inode == other.inode; }
};

bool DirectoryCopyFolderIdOf(const std::string& path, DirectoryCopyFolderId& id) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

bool DirectoryCopyIsVisited(const std::vector<DirectoryCopyFolderId>& visited, const std::string& path) {
  DirectoryCopyFolderId id;
  if (!DirectoryCopyFolderIdOf(path, id)) return false;
  return std::find(visited.begin(), visited.end(), id) != visited.end();
}

int64_t DirectoryCopyCountFiles(const std::string& directory, std::vector<DirectoryCopyFolderId>& visited) {
  DirectoryCopyFolderId id;
  const bool known = DirectoryCopyFolderIdOf(directory, id);
  if (known) visited.push_back(id);
  std::vector<std::string> names;
  ListDirectory(directory, names);
  int64_t count = 0;
  for (const std::string& name : names) {
    const std::string path = AppendPathComponent(directory, name);
    if (IsDirectory(path)) {
      if (!DirectoryCopyIsVisited(visited, path)) count += DirectoryCopyCountFiles(path, visited);
    } else {
      ++count;
    }
  }
  if (known) visited.pop_back();
  return count;
}

bool DirectoryCopyTree(const std::string& source, const std::string& destination, bool stopOnFailure,
                       KLib::KLibCopyProgressCallback* callback, int64_t* counter,
                       std::vector<DirectoryCopyFolderId>& visited) {
  // A folder that cannot be made makes the copies below fail, and that is the answer.
  static_cast<void>(CreateDirectoryAtPath(destination, true));
  if (callback != nullptr) {
    std::vector<DirectoryCopyFolderId> countVisited = visited;
    callback->SetTotal(DirectoryCopyCountFiles(source, countVisited));
  }

  DirectoryCopyFolderId id;
  const bool known = DirectoryCopyFolderIdOf(source, id);
  if (known) visited.push_back(id);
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
      if (DirectoryCopyIsVisited(visited, sourcePath)) continue;
      result = DirectoryCopyTree(sourcePath, destinationPath, stopOnFailure, callback, counter, visited);
    } else {
      if (callback != nullptr) callback->IncrementCount();
      result = CopyFile(sourcePath, destinationPath, true);
    }
    if (!result && stopOnFailure) break;
  }
  if (known) visited.pop_back();
  return result;
}

}  // namespace

int64_t CountFilesInDirectory(const std::string& directory) {
  std::vector<DirectoryCopyFolderId> visited;
  return DirectoryCopyCountFiles(directory, visited);
}

bool CopyDirectory(const std::string& source, const std::string& destination, bool stopOnFailure,
                   KLib::KLibCopyProgressCallback* callback, int64_t* counter) {
  // The destination counts as visited from the start: a destination inside the source is
  // not copied into itself again and again.
  // A folder that cannot be made makes the copy below fail, and that is the answer.
  static_cast<void>(CreateDirectoryAtPath(destination, true));
  std::vector<DirectoryCopyFolderId> visited;
  DirectoryCopyFolderId destinationId;
  if (DirectoryCopyFolderIdOf(destination, destinationId)) visited.push_back(destinationId);
  return DirectoryCopyTree(source, destination, stopOnFailure, callback, counter, visited);
}
