#include "session/KLibImage.h"

#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"

#include <cstdlib>

KLIB_REGISTER_LOG_CATEGORY(klibImageCategory, "kTagKLibImage");

namespace {

std::string KLibImageBase64(const unsigned char* bytes, size_t length) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve(((length + 2) / 3) * 4);
  size_t i = 0;
  for (; i + 2 < length; i += 3) {
    const uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | uint32_t(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  if (i < length) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < length) n |= uint32_t(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += (i + 1 < length) ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

namespace KLib {

KLibImage::KLibImage(void* image, int32_t width, int32_t height)
    : mValid(width > 0 && height > 0 && image != nullptr), mImage(image), mWidth(width), mHeight(height) {}

KLibImage::~KLibImage() {
  if (KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback()) callback->ReleaseImage(this);
}

void* KLibImage::GetImage() const {
  if (!mValid) {
    KLIB_LOG(1, "kTagKLibImage", "KLibImage GetImage. Image Invalide");
    return nullptr;
  }
  return mImage;
}

std::string KLibImage::GetEncodedData(int32_t format) const {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr) return std::string();
  size_t length = 0;
  unsigned char* bytes = callback->GetEncodedImage(this, length, format);
  if (bytes == nullptr) return std::string();
  std::string encoded = KLibImageBase64(bytes, length);
  std::free(bytes);
  return encoded;
}

}  // namespace KLib
