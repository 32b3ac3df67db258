#pragma once
// The core's picture: a platform image that only the application can create, encode and
// release, with its size in points. The object owns the platform image and hands it back
// to the application callback (ReleaseImage) when it is destroyed, so it cannot be copied;
// pictures travel as shared references (KLibImageRef).

#include <cstdint>
#include <memory>
#include <string>

// Width then height, in points.
struct KLibSize {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const KLibSize& other) const = default;
};

namespace KLib {

class KLibImage {
 public:
  // Valid exactly when width > 0, height > 0 and the platform image is set.
  KLibImage(void* image, int32_t width, int32_t height);
  ~KLibImage();

  KLibImage(const KLibImage&) = delete;
  KLibImage& operator=(const KLibImage&) = delete;

  bool IsValid() const { return mValid; }
  KLibSize GetSize() const { return KLibSize{mWidth, mHeight}; }

  // The platform image; an empty pointer (and an error in the log) when not valid.
  void* GetImage() const;

  // The picture encoded by the application (0 PNG, 1 BMP, 2 JPEG) as standard Base64;
  // empty when the application gives no bytes.
  std::string GetEncodedData(int32_t format) const;

 private:
  bool mValid;
  void* mImage;
  int32_t mWidth;
  int32_t mHeight;
};

}  // namespace KLib

using KLibImageRef = std::shared_ptr<KLib::KLibImage>;
