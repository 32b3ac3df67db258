#pragma once
// Copy of a whole directory tree with the file services, reporting its progress to an optional
// copy-progress callback; KLibCopyProgressCallbackImp turns those reports into messages of a
// general progress callback, at most about five times a second.

#include <cstdint>
#include <string>

class KLibProgressCallback;

namespace KLib {

// Receives the progress of a directory copy.
class KLibCopyProgressCallback {
 public:
  virtual ~KLibCopyProgressCallback() = default;
  // One step of the walk: done entries so far, out of total (-1 when no total is given).
  virtual int64_t Progress(int64_t done, int64_t total = -1) = 0;
  // The number of files to copy.
  virtual void SetTotal(int64_t total) = 0;
  // One more file is being copied.
  virtual void IncrementCount() = 0;
};

// Shows a copy's progress through a general progress callback. The target is not owned and must
// outlive this object; its clock, restarted by the caller just before the copy, spaces the messages
// at least two tenths of a second apart.
class KLibCopyProgressCallbackImp : public KLibCopyProgressCallback {
 public:
  KLibCopyProgressCallbackImp(const std::string& message, KLibProgressCallback* target);

  // Every two tenths of a second or more on the target's clock: hands the target the message with
  // the file count and total (when a total was set), or the message followed by a 20-character bar
  // of dots, then restarts the clock. Always answers 0 (a copy cannot be cancelled here).
  int64_t Progress(int64_t done, int64_t total = -1) override;
  void SetTotal(int64_t total) override { mTotal = total; }
  void IncrementCount() override { ++mCount; }

 private:
  KLibProgressCallback* mTarget;
  std::string mMessage;
  int64_t mCount = 0;
  int64_t mTotal = 0;
};

}  // namespace KLib

// Number of entries under the directory that are not directories, through every level of
// sub-directories (symbolic links followed when deciding).
int64_t CountFilesInDirectory(const std::string& directory);

// Copies the source tree into the destination (created with its parents). Every entry is joined to
// both paths; sub-directories are copied by the same walk, other entries by CopyFile with the side
// copy removed. With a callback, every level sets its total to the file count of its own sub-tree
// and every file is counted; with a callback and a counter (shared by every level), every entry
// reports a progress step. With stopOnFailure the first failing entry ends the walk with false;
// otherwise the result is that of the last entry handled (true for an empty source).
[[nodiscard]] bool CopyDirectory(const std::string& source, const std::string& destination, bool stopOnFailure,
                                 KLib::KLibCopyProgressCallback* callback, int64_t* counter);
