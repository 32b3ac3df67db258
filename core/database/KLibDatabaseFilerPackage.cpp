// Copy of an open family file into a new package, and the file-kind tests.

#include <cstdio>
#include <cstring>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibDirectoryCopy.h"
#include "session/KLibFileServices.h"

namespace {

// Reads the first count bytes of the file into buffer; false when the file cannot be opened
// or is shorter.
bool DatabaseFilerPackageReadHead(const std::string& path, unsigned char* buffer, size_t count) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const size_t read = std::fread(buffer, 1, count, file);
  std::fclose(file);
  return read == count;
}

}  // namespace

bool KLibDatabaseFiler::CopyPackage(const std::string& destinationPath, KLib::KLibCopyProgressCallback* progress) {
  // A folder that cannot be made makes the copies below fail, and that is the answer.
  static_cast<void>(CreateDirectoryAtPath(destinationPath, true));
  const std::string sourceDatabase = GetDatabasePathInPackage();
  const std::string sourceFolder = DeleteLastPathComponent(sourceDatabase);
  const std::string destinationDatabase =
      AppendPathComponent(destinationPath, DeletePathExtension(GetLastPathComponent(destinationPath)) + ".kelvora");
  // A database that cannot be read counts as copied: the answer then follows the media.
  const bool databaseCopied =
      IsFileReadable(sourceDatabase) ? CopyFile(sourceDatabase, destinationDatabase, true) : true;
  const bool mediaCopied = CopyDirectory(AppendPathComponent(sourceFolder, "Media"),
                                         AppendPathComponent(destinationPath, "Media"), false, progress, nullptr);
  return databaseCopied && mediaCopied;
}

bool KLibDatabaseFiler::IsKelvoraPCFile(const std::string& path) {
  unsigned char head[8] = {0};
  if (!DatabaseFilerPackageReadHead(path, head, sizeof(head))) return false;
  if (std::strcmp(reinterpret_cast<const char*>(head), "KELVORA") == 0) return true;
  return head[0] == 0xC0 && head[1] == 0xDE && head[2] == 0xCA && head[3] == 0xFE;
}

bool KLibDatabaseFiler::IsSQLiteFile(const std::string& path) {
  unsigned char head[16] = {0};
  if (!DatabaseFilerPackageReadHead(path, head, sizeof(head))) return false;
  return std::memcmp(head, "SQLite format 3", 16) == 0;  // the text and its zero byte
}
