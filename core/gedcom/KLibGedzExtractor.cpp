#include "gedcom/KLibGedzExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "KLibZipArchive.h"
#include "session/KLibFileServices.h"
#include "session/KLibStringEncoding.h"
#include "session/KLibStringUTF8.h"

namespace {

// Writes the whole buffer, retrying short writes and interruptions.
bool GedzExtractorWriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

const char* GedzExtractorReadError(EKLibZipReadResult result) {
  switch (result) {
    case EKLibZipReadResult::kOk: return "no error";
    case EKLibZipReadResult::kNotOpen: return "archive not open";
    case EKLibZipReadResult::kOpenFailed: return "entry cannot be opened";
    case EKLibZipReadResult::kReadFailed: return "entry cannot be read";
    case EKLibZipReadResult::kTooLong: return "content longer than the archive states";
    case EKLibZipReadResult::kTooShort: return "content shorter than the archive states";
    case EKLibZipReadResult::kSinkFailed: return "file cannot be written";
  }
  return "unknown error";
}

bool GedzExtractorFileSystemFreeSpace(const std::string& folder, uint64_t& freeBytes) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  if (error) return false;
  freeBytes = space.available;
  return true;
}

uint64_t GedzExtractorSaturatingAdd(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace

KLibGedzExtractor::KLibGedzExtractor(MessageSink sink, KLibGedzLimits limits)
    : mSink(std::move(sink)), mLimits(std::move(limits)) {
  if (!mLimits.freeSpace) mLimits.freeSpace = &GedzExtractorFileSystemFreeSpace;
}

KLibGedzExtractor::~KLibGedzExtractor() {
  CloseRootFolder();
}

void KLibGedzExtractor::Message(const std::string& message) const {
  if (mSink) mSink(message);
}

bool KLibGedzExtractor::IsArchiveOpen() const {
  return mArchive != nullptr && mArchive->IsOpen();
}

void KLibGedzExtractor::CloseRootFolder() {
  if (mRootFd >= 0) ::close(mRootFd);
  mRootFd = -1;
}

bool KLibGedzExtractor::NormalizeEntryName(const std::string& rawName, std::string& relativePath,
                                           bool& isDirectory) {
  relativePath.clear();
  isDirectory = false;
  std::string name = IsValidUTF8(rawName) ? rawName : StrConvertEncoding(rawName, "UTF-8", "CP1252");
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  if (name.empty() || name[0] == '/') return false;
  // A drive letter ("C:x", "C:/x") names a place outside the folder on the system that wrote it.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return false;
  }
  isDirectory = name.back() == '/';
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string component = name.substr(start, end - start);
    if (component == "..") {
      relativePath.clear();
      return false;
    }
    if (!component.empty() && component != ".") {
      if (!relativePath.empty()) relativePath += '/';
      relativePath += component;
    }
    start = end + 1;
  }
  return !relativePath.empty();
}

EKLibGedcomStep KLibGedzExtractor::OpenArchive(const std::string& archivePath, const std::string& packagePath) {
  CloseRootFolder();
  mGedcomPath.clear();
  mExtractDir = AppendPathComponent(packagePath, kExtractFolderName);
  Message("Extracting GEDZ to : " + mExtractDir);
  // A folder that cannot be made is refused by the open below, and every entry reports it.
  static_cast<void>(CreateDirectoryAtPath(mExtractDir, true));
  // Every entry is made relative to this descriptor; a folder that is a symbolic link is
  // refused, and then nothing is extracted (reported entry by entry).
  mRootFd = ::open(mExtractDir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  mArchive = std::make_unique<KLibZipArchive>(archivePath);
  mEntryIndex = 0;
  mBytesWritten = 0;
  mStop = EKLibGedzStop::kNone;
  if (!mArchive->Open()) {
    mArchive.reset();
    CloseRootFolder();
    Message("<fatal error> Could not open zip file");
    return kGedcomStepFailed;
  }
  std::error_code error;
  mArchiveBytes = std::filesystem::file_size(archivePath, error);
  if (error) mArchiveBytes = std::numeric_limits<uint64_t>::max();
  if (!HasRoomForArchive()) {
    static_cast<void>(mArchive->Close());
    mArchive.reset();
    return kGedcomStepFailed;
  }
  return kGedcomStepGoOn;
}

bool KLibGedzExtractor::HasRoomForArchive() {
  uint64_t stated = 0;
  for (uint64_t index = 0; index < mArchive->GetNbEntries(); ++index)
    stated = GedzExtractorSaturatingAdd(stated, mArchive->GetEntry(index).GetSize());
  const uint64_t needed = std::min(stated, mLimits.maxTotalBytes);
  uint64_t available = 0;
  // A folder whose free space cannot be told is written all the same: a full disk then
  // refuses the entries one by one.
  if (!mLimits.freeSpace(mExtractDir, available) || available >= needed) return true;
  Stop(EKLibGedzStop::kDiskSpace, "<fatal error> Not enough free disk space to extract the GEDZ archive into " +
                                      mExtractDir + " : " + std::to_string(needed) + " bytes needed, " +
                                      std::to_string(available) + " available");
  return false;
}

void KLibGedzExtractor::Stop(EKLibGedzStop reason, const std::string& message) {
  mStop = reason;
  Message(message);
  static_cast<void>(RemoveExtractDir());
}

bool KLibGedzExtractor::ExtractEntry() {
  if (!IsArchiveOpen() || mStop != EKLibGedzStop::kNone) return false;
  const KLibZipEntry entry = mArchive->GetEntry(mEntryIndex);
  if (entry.IsNull()) {
    if (mEntryIndex >= mArchive->GetNbEntries()) return false;
    Message("<warning> Zip entry " + std::to_string(mEntryIndex) + " cannot be read, not extracted");
    ++mEntryIndex;
    return true;
  }
  const std::string& raw = entry.GetName();
  const std::string shown = IsValidUTF8(raw) ? raw : StrConvertEncoding(raw, "UTF-8", "CP1252");
  std::string relativePath;
  bool isDirectory = false;
  if (!NormalizeEntryName(raw, relativePath, isDirectory)) {
    Message("<warning> Zip entry '" + shown + "' not extracted : its path leaves the extraction folder");
  } else if (isDirectory) {
    ExtractFolder(shown, relativePath);
  } else {
    ExtractFile(shown, relativePath, entry);
  }
  ++mEntryIndex;
  return true;
}

int KLibGedzExtractor::OpenFolder(const std::string& relativeFolder) const {
  if (mRootFd < 0) return -1;
  int fd = ::fcntl(mRootFd, F_DUPFD_CLOEXEC, 0);
  size_t start = 0;
  while (fd >= 0 && start < relativeFolder.size()) {
    size_t end = relativeFolder.find('/', start);
    if (end == std::string::npos) end = relativeFolder.size();
    const std::string component = relativeFolder.substr(start, end - start);
    ::mkdirat(fd, component.c_str(), 0777);
    const int next = ::openat(fd, component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    fd = next;
    start = end + 1;
  }
  return fd;
}

void KLibGedzExtractor::ExtractFolder(const std::string& name, const std::string& relativePath) {
  const int fd = OpenFolder(relativePath);
  if (fd < 0) {
    Message("<warning> Zip entry '" + name + "' not extracted : the folder cannot be made (" +
            std::strerror(errno) + ")");
    return;
  }
  ::close(fd);
}

void KLibGedzExtractor::ExtractFile(const std::string& name, const std::string& relativePath,
                                    const KLibZipEntry& entry) {
  const size_t slash = relativePath.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : relativePath.substr(0, slash);
  const std::string fileName = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
  const int folderFd = OpenFolder(folder);
  if (folderFd < 0) {
    Message("<warning> Zip entry '" + name + "' not extracted : its folder cannot be made (" +
            std::strerror(errno) + ")");
    return;
  }
  // A file of that name is replaced by a new one: what stood there (a link, a file linked
  // elsewhere) is never written through.
  ::unlinkat(folderFd, fileName.c_str(), 0);
  const int fileFd = ::openat(folderFd, fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fileFd < 0) {
    Message("<warning> Zip entry '" + name + "' not extracted : the file cannot be created (" +
            std::strerror(errno) + ")");
    ::close(folderFd);
    return;
  }
  // The bytes written are counted here, chunk by chunk; a chunk that would cross a limit is not
  // written. The compressed size the archive states is taken no larger than the archive itself.
  const uint64_t compressed = std::max<uint64_t>(1, std::min(entry.GetCompressedSize(), mArchiveBytes));
  const uint64_t ratioBound = mLimits.maxRatio != 0 && compressed > std::numeric_limits<uint64_t>::max() / mLimits.maxRatio
                                  ? std::numeric_limits<uint64_t>::max()
                                  : compressed * mLimits.maxRatio;
  const uint64_t entryBound = std::max(ratioBound, mLimits.ratioFreeBytes);
  uint64_t entryWritten = 0;
  EKLibGedzStop crossed = EKLibGedzStop::kNone;
  const EKLibZipReadResult result = mArchive->ReadEntry(
      entry,
      [&](const char* data, size_t length) {
        if (GedzExtractorSaturatingAdd(mBytesWritten, length) > mLimits.maxTotalBytes)
          crossed = EKLibGedzStop::kTotalSize;
        else if (GedzExtractorSaturatingAdd(entryWritten, length) > entryBound)
          crossed = EKLibGedzStop::kRatio;
        if (crossed != EKLibGedzStop::kNone) return false;
        if (!GedzExtractorWriteAll(fileFd, data, length)) return false;
        entryWritten += length;
        mBytesWritten += length;
        return true;
      },
      kCopyChunkSize);
  const bool closed = ::close(fileFd) == 0;
  if (crossed != EKLibGedzStop::kNone) {
    ::unlinkat(folderFd, fileName.c_str(), 0);
    ::close(folderFd);
    if (crossed == EKLibGedzStop::kRatio)
      Stop(crossed, "<fatal error> Zip entry '" + name + "' expands beyond " + std::to_string(mLimits.maxRatio) +
                        " times its compressed size : the archive is refused");
    else
      Stop(crossed, "<fatal error> The GEDZ archive expands beyond " + std::to_string(mLimits.maxTotalBytes) +
                        " bytes : the archive is refused");
    return;
  }
  if (result != EKLibZipReadResult::kOk || !closed) {
    std::string why = result != EKLibZipReadResult::kOk ? GedzExtractorReadError(result) : "file cannot be written";
    if (!mArchive->GetLastError().empty()) why += " : " + mArchive->GetLastError();
    Message("<warning> Zip entry '" + name + "' not extracted : " + why);
    ::unlinkat(folderFd, fileName.c_str(), 0);
  }
  ::close(folderFd);
}

EKLibGedcomStep KLibGedzExtractor::Finish() {
  CloseRootFolder();
  const bool closed = mArchive == nullptr || mArchive->Close();
  mArchive.reset();
  if (mStop != EKLibGedzStop::kNone) return kGedcomStepFailed;
  if (!closed) {
    Message("<fatal error> Close zip file failed");
    return kGedcomStepFailed;
  }
  const std::string path = AppendPathComponent(mExtractDir, kGedcomFileName);
  if (!mExtractDir.empty() && IsFileReadable(path)) {
    mGedcomPath = path;
    return kGedcomStepGoOn;
  }
  Message("<fatal error> No gedcom.ged found in extracted directory !");
  return kGedcomStepFailed;
}

bool KLibGedzExtractor::RemoveExtractDir() {
  CloseRootFolder();
  return RemoveExtractDir(mExtractDir, mSink);
}

bool KLibGedzExtractor::RemoveExtractDir(const std::string& extractDir, const MessageSink& sink) {
  if (extractDir.empty()) return true;
  struct stat st;
  if (::lstat(extractDir.c_str(), &st) != 0) return true;
  if (S_ISLNK(st.st_mode)) {
    if (sink) sink("<warning> The extraction folder " + extractDir + " is a symbolic link : not removed");
    return false;
  }
  if (!S_ISDIR(st.st_mode)) return true;
  if (sink) sink("[ Deleting temp directory === ]");
  return RemoveDirectoryRecursive(extractDir);
}
