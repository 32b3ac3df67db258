#include "session/KLibDigest.h"

#include <nettle/md5.h>
#include <nettle/sha2.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFileServices.h"

namespace {

std::string DigestHex(const uint8_t* digest, size_t length) {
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

std::string StrMD5(const std::string& text) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, MD5_DIGEST_SIZE, digest);
  return DigestHex(digest, MD5_DIGEST_SIZE);
}

std::string StrSHA256(const std::string& text) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  return DigestHex(digest, SHA256_DIGEST_SIZE);
}

std::string FileMD5(const std::string& path) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  const bool exists = callback != nullptr ? callback->FileExists(path) : IsFileReadable(path);
  if (!exists) return std::string();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::string();
  constexpr size_t kBlockSize = 1048576;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kBlockSize]);
  if (buffer == nullptr) {
    std::fclose(file);
    return std::string();
  }
  md5_ctx context;
  md5_init(&context);
  size_t read = 0;
  while ((read = std::fread(buffer.get(), 1, kBlockSize, file)) > 0) md5_update(&context, read, buffer.get());
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::string();
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, MD5_DIGEST_SIZE, digest);
  return DigestHex(digest, MD5_DIGEST_SIZE);
}
