// Copy of an open family file into a new package, the file-kind tests, and the digests.

#include <nettle/md5.h>
#include <nettle/sha2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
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

std::string DatabaseFilerPackageHex(const uint8_t* digest, size_t length) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace

bool KLibDatabaseFiler::CopyPackage(const std::string& destinationPath, KLib::KLibCopyProgressCallback* progress) {
  CreateDirectoryAtPath(destinationPath, true);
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

// ---------------------------------------------------------------------------------------------
// Digests

std::string StrMD5(const std::string& text) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, MD5_DIGEST_SIZE, digest);
  return DatabaseFilerPackageHex(digest, MD5_DIGEST_SIZE);
}

std::string StrSHA256(const std::string& text) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  return DatabaseFilerPackageHex(digest, SHA256_DIGEST_SIZE);
}

std::string FileMD5(const std::string& path) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  const bool exists = callback != nullptr ? callback->FileExists(path) : IsFileReadable(path);
  if (!exists) return std::string();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::string();
  constexpr size_t kBlockSize = 1048576;
  auto* buffer = static_cast<uint8_t*>(std::malloc(kBlockSize));
  if (buffer == nullptr) {
    std::fclose(file);
    return std::string();
  }
  md5_ctx context;
  md5_init(&context);
  size_t read = 0;
  while ((read = std::fread(buffer, 1, kBlockSize, file)) > 0) md5_update(&context, read, buffer);
  const bool failed = std::ferror(file) != 0;
  std::free(buffer);
  std::fclose(file);
  if (failed) return std::string();
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, MD5_DIGEST_SIZE, digest);
  return DatabaseFilerPackageHex(digest, MD5_DIGEST_SIZE);
}
