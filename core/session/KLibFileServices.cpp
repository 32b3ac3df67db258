#include "session/KLibFileServices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "session/KLibLog.h"
#include "session/KLibStringCase.h"

KLIB_REGISTER_LOG_CATEGORY(fileServicesCategory, "FileServices");

namespace {

// Separators in the order they are examined.
constexpr char kFileServicesSeparators[] = "/\\";

bool FileServicesIsSeparator(char c) {
  return c == '/' || c == '\\';
}

// Position of the last separator of either kind, npos when none.
std::string::size_type FileServicesLastSeparator(const std::string& path) {
  return path.find_last_of(kFileServicesSeparators);
}

// Position of the "." that starts the extension, npos when the path has none. The path is scanned
// from its last character down to its second; a separator ends the scan.
std::string::size_type FileServicesExtensionDot(const std::string& path) {
  for (std::string::size_type i = path.size(); i > 1; --i) {
    const char c = path[i - 1];
    if (c == '.') return i - 1;
    if (FileServicesIsSeparator(c)) return std::string::npos;
  }
  return std::string::npos;
}

// True when both paths exist and name the same file (same device and inode, links followed).
bool FileServicesSameFile(const std::string& a, const std::string& b) {
  struct stat sa;
  struct stat sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Creates a folder and its missing parents, each new one private to the user. Answers 0 or the
// errno of the first failure.
int FileServicesMakePrivateDirectories(const std::string& path) {
  if (path.empty() || IsDirectory(path)) return 0;
  const std::string::size_type slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const int err = FileServicesMakePrivateDirectories(path.substr(0, slash));
    if (err != 0) return err;
  }
  if (::mkdir(path.c_str(), 0700) == 0) return 0;
  const int err = errno;
  return IsDirectory(path) ? 0 : err;
}

// A new random (version 4) UUID in upper-case hexadecimal, 8-4-4-4-12.
std::string FileServicesNewUUID() {
  unsigned char bytes[16];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n > 0) {
      filled += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (filled < sizeof bytes) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

bool FileServicesWriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads exactly size bytes at offset; false when the file is shorter or reading fails.
bool FileServicesReadAt(int fd, int64_t offset, unsigned char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, buffer + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

bool FileServicesIsStartOfFrame(unsigned char marker) {
  switch (marker) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC9: case 0xCA: case 0xCB:
      return true;
    default:
      return false;
  }
}

uint32_t FileServicesBigEndian16(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 8) | p[1];
}

uint32_t FileServicesBigEndian32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Path texts
// ---------------------------------------------------------------------------------------------

std::string GetLastPathComponent(const std::string& path) {
  const std::string::size_type sep = FileServicesLastSeparator(path);
  if (sep == std::string::npos) return path;
  return path.substr(sep + 1);
}

std::string DeleteLastPathComponent(const std::string& path) {
  const std::string::size_type sep = FileServicesLastSeparator(path);
  if (sep == std::string::npos) return path;
  return path.substr(0, sep);
}

std::string GetFileNameWithoutExtension(const std::string& path) {
  const std::string name = GetLastPathComponent(path);
  const std::string::size_type dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  return name.substr(0, dot);
}

std::string GetPathExtensionLowercase(const std::string& path) {
  const std::string::size_type dot = FileServicesExtensionDot(path);
  if (dot == std::string::npos) return std::string();
  return StrToLowerUTF8(path.substr(dot + 1));
}

std::string DeletePathExtension(const std::string& path) {
  const std::string::size_type dot = FileServicesExtensionDot(path);
  if (dot == std::string::npos) return path;
  return path.substr(0, dot);
}

std::string AppendPathComponent(const std::string& directory, const std::string& name) {
  char separator = '/';
  if (directory.find('/') == std::string::npos && directory.find('\\') != std::string::npos) separator = '\\';
  std::string head = directory;
  if (!head.empty() && FileServicesIsSeparator(head.back())) head.pop_back();
  std::string tail = name;
  if (!tail.empty() && FileServicesIsSeparator(tail.front())) tail.erase(0, 1);
  head += separator;
  head += tail;
  return head;
}

std::string AppendPathExtension(const std::string& name, const std::string& extension) {
  std::string head = name;
  if (!head.empty() && (head.back() == '.' || FileServicesIsSeparator(head.back()))) head.pop_back();
  std::string tail = extension;
  if (!tail.empty() && (tail.front() == '.' || FileServicesIsSeparator(tail.front()))) tail.erase(0, 1);
  head += '.';
  head += tail;
  return head;
}

std::string ReplacePathExtension(const std::string& path, const std::string& extension) {
  return AppendPathExtension(DeletePathExtension(path), extension);
}

std::string ToForwardSlashes(const std::string& path) {
  std::string result = path;
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

std::string MakeDatabasePathInPackage(const std::string& packagePath) {
  std::string trimmed = packagePath;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  std::string result = packagePath;
  if (result.empty() || result.back() != '/') result += '/';
  result += GetFileNameWithoutExtension(trimmed);
  result += ".kelvora";
  return result;
}

// ---------------------------------------------------------------------------------------------
// Tests and attributes
// ---------------------------------------------------------------------------------------------

bool IsFileReadable(const std::string& path) {
  return ::access(path.c_str(), R_OK) == 0;
}

bool IsFile(const std::string& path) {
  try {
    return std::filesystem::is_regular_file(std::filesystem::path(path));
  } catch (const std::filesystem::filesystem_error& e) {
    KLIB_LOG(1, "FileServices", "filesystem_error %s", e.what());
  } catch (const std::exception&) {
  }
  return false;
}

bool IsDirectory(const std::string& path) {
  std::string p = path;
  if (!p.empty() && FileServicesIsSeparator(p.back())) p.pop_back();
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode);
}

int64_t GetFileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

int64_t GetFileTime(const std::string& path, int kind) {
  if (kind == 3) {
    struct statx stx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) != 0) return 0;
    if (stx.stx_mask & STATX_BTIME) return static_cast<int64_t>(stx.stx_btime.tv_sec);
    return static_cast<int64_t>(stx.stx_mtime.tv_sec);
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  switch (kind) {
    case 0:
      return static_cast<int64_t>(st.st_atime);
    case 1:
      return static_cast<int64_t>(st.st_ctime);
    default:
      return static_cast<int64_t>(st.st_mtime);
  }
}

// ---------------------------------------------------------------------------------------------
// Directories and files
// ---------------------------------------------------------------------------------------------

void ListDirectory(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
}

bool CreateDirectoryAtPath(const std::string& path, bool createParents) {
  if (IsDirectory(path)) return true;
  if (createParents) {
    const std::string::size_type slash = path.find_last_of('/');
    // An empty parent is the root of an absolute path: nothing to create.
    if (slash != std::string::npos && slash > 0) {
      const std::string parent = path.substr(0, slash);
      if (!IsDirectory(parent) && !CreateDirectoryAtPath(parent, true)) return false;
    }
  }
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  return IsDirectory(path);
}

bool RemoveDirectoryRecursive(const std::string& path) {
  if (!IsDirectory(path)) return true;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  bool ok = true;
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::string child = path;
    child += '/';
    child += entry->d_name;
    struct stat st;
    if (::lstat(child.c_str(), &st) != 0) {
      ok = false;
      break;
    }
    const bool removed = S_ISDIR(st.st_mode) ? RemoveDirectoryRecursive(child) : RemoveFile(child);
    if (!removed) {
      ok = false;
      break;
    }
  }
  ::closedir(dir);
  if (!ok) return false;
  // The tree counts as removed only when the directory itself is gone.
  return ::rmdir(path.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  return std::remove(path.c_str()) == 0;
}

bool RenameFile(const std::string& source, const std::string& destination) {
  if (IsFileReadable(destination)) return false;
  // The system refuses to replace anything at the destination, whatever it is (an unreadable file,
  // a dangling link, or one that appeared after the test above).
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without that flag: test for any entry at the destination, then rename.
  struct stat st;
  if (::lstat(destination.c_str(), &st) == 0) return false;
  return std::rename(source.c_str(), destination.c_str()) == 0;
}

bool CopyFileContents(const std::string& source, const std::string& destination, bool overwrite) {
  if (IsFileReadable(destination)) {
    if (!overwrite) return false;
    // Removing the destination would remove the source itself: it already holds the bytes.
    if (FileServicesSameFile(source, destination)) return true;
    RemoveFile(destination);
  }
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    return false;
  }
  const int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (!FileServicesWriteAll(out, buffer.data(), static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  return ok;
}

bool CopyFile(const std::string& source, const std::string& destination, bool removeSideCopy) {
  if (!IsFileReadable(source)) return false;
  // Copying a file onto itself (the same path, or two paths to the same file) would move the only
  // copy aside and then find no source: the destination already holds the bytes.
  if (FileServicesSameFile(source, destination)) return true;

  bool movedAside = false;
  std::string sideName;
  if (IsFileReadable(destination)) {
    // The extension's characters are cut from the end of the destination, then "~" is appended.
    const std::string::size_type dot = FileServicesExtensionDot(destination);
    sideName = (dot == std::string::npos) ? destination : destination.substr(0, dot + 1);
    sideName += '~';
    if (!RenameFile(destination, sideName)) {
      RemoveFile(sideName);
      if (!RenameFile(destination, sideName)) return false;
    }
    movedAside = true;
  }

  // A destination without any separator lies in the current folder: no parent to create.
  if (FileServicesLastSeparator(destination) != std::string::npos) {
    const std::string parent = DeleteLastPathComponent(destination);
    if (!parent.empty() && !CreateDirectoryAtPath(parent, true)) return false;
  }

  if (!CopyFileContents(source, destination, false)) return false;

  if (removeSideCopy && movedAside) RemoveFile(sideName);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Temporary folder and files
// ---------------------------------------------------------------------------------------------

std::string GetTempDirectoryMac(const std::string& subfolder) {
  const char* env = std::getenv("TMPDIR");
  std::string base = (env != nullptr && env[0] != '\0') ? std::string(env) : std::string("/tmp");
  std::string path = subfolder.empty() ? base : AppendPathComponent(base, subfolder);
  const int err = FileServicesMakePrivateDirectories(path);
  if (err != 0) {
    KLIB_LOG(1, "KLibFileServicesMac", "Error in GetTempDirectoryMac : %s", std::strerror(err));
  }
  return path;
}

std::string GetTempFilePath(const std::string& subfolder) {
  return AppendPathComponent(GetTempDirectoryMac(subfolder), FileServicesNewUUID() + ".tmp");
}

// ---------------------------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------------------------

bool GetImageSize(const std::string& path, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  if (!KLib::HasExtension(path, "jpg") && !KLib::HasExtension(path, "png") && !KLib::HasExtension(path, "gif") &&
      !KLib::HasExtension(path, "jpeg")) {
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  unsigned char head[24];
  if (::fstat(fd, &st) != 0 || st.st_size < 24 || !FileServicesReadAt(fd, 0, head, sizeof head)) {
    ::close(fd);
    return false;
  }
  const int64_t fileSize = static_cast<int64_t>(st.st_size);

  // JPEG: the window starts at offset 2; with an application segment of a known kind the segments
  // are walked until a start-of-frame segment.
  unsigned char window[12];
  std::memcpy(window, head + 2, sizeof window);
  const bool isJfif = head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF && head[3] == 0xE0 &&
                      std::memcmp(head + 6, "JFIF", 4) == 0;
  const bool isExif = head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF && head[3] == 0xE1 &&
                      std::memcmp(head + 6, "Exif", 4) == 0;
  const bool isFpxr = head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF && head[3] == 0xE2 &&
                      std::memcmp(head + 6, "FPXR", 4) == 0;
  if (isJfif || isExif || isFpxr) {
    int64_t position = 2;
    while (window[0] == 0xFF) {
      if (FileServicesIsStartOfFrame(window[1])) break;
      position += static_cast<int64_t>(FileServicesBigEndian16(window + 2)) + 2;
      if (fileSize < position + 12) break;
      if (!FileServicesReadAt(fd, position, window, sizeof window)) break;
    }
  }
  ::close(fd);

  if (head[0] == 0xFF && head[1] == 0xD8 && window[0] == 0xFF && FileServicesIsStartOfFrame(window[1])) {
    height = static_cast<int32_t>(FileServicesBigEndian16(window + 5));
    width = static_cast<int32_t>(FileServicesBigEndian16(window + 7));
    return true;
  }
  if (std::memcmp(head, "GIF", 3) == 0) {
    width = static_cast<int32_t>(head[6] | (head[7] << 8));
    height = static_cast<int32_t>(head[8] | (head[9] << 8));
    return true;
  }
  static const unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::memcmp(head, kPngSignature, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    width = static_cast<int32_t>(FileServicesBigEndian32(head + 16));
    height = static_cast<int32_t>(FileServicesBigEndian32(head + 20));
    return true;
  }
  return false;
}
