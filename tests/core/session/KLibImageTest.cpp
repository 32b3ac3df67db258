#include "session/KLibImage.h"

#include "KLibTestSession.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "session/KLibTheme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Records the releases and encodes a valid image as the bytes it is given.
class KLibImageRecordingCallback : public KLibApplicationCallback {
 public:
  KLibTheme GetCurrentTheme() override { return KLibTheme(nullptr); }
  void ReleaseImage(KLib::KLibImage* image) override { released.push_back(image); }
  unsigned char* GetEncodedImage(const KLib::KLibImage* image, size_t& length, int32_t format) override {
    formats.push_back(format);
    length = 0;
    if (!image->IsValid()) return nullptr;
    length = bytes.size();
    auto* buffer = static_cast<unsigned char*>(std::malloc(bytes.size() + 1));
    std::memcpy(buffer, bytes.data(), bytes.size());
    return buffer;
  }

  std::string bytes;
  std::vector<KLib::KLibImage*> released;
  std::vector<int32_t> formats;
};

class KLibImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&callback));
  }
  void TearDown() override { KLibTestInstallCallback(); }

  KLibImageRecordingCallback callback;
  int platformImage = 0;
};

TEST_F(KLibImageTest, ValidOnlyWithAPictureAndAPositiveSize) {
  struct Case {
    bool withPicture;
    int32_t width, height;
    bool valid;
  };
  const Case cases[] = {{true, 1, 1, true},   {true, 640, 480, true}, {false, 640, 480, false},
                        {true, 0, 480, false}, {true, 640, 0, false},  {true, -1, 5, false}};
  for (const Case& c : cases) {
    KLib::KLibImage image(c.withPicture ? &platformImage : nullptr, c.width, c.height);
    EXPECT_EQ(image.IsValid(), c.valid) << c.width << "x" << c.height;
    EXPECT_EQ(image.GetSize(), (KLibSize{c.width, c.height}));
  }
}

TEST_F(KLibImageTest, LastReferenceReleasesThePictureOnce) {
  KLib::KLibImage* address = nullptr;
  {
    KLibImageRef first = std::make_shared<KLib::KLibImage>(&platformImage, 10, 10);
    address = first.get();
    KLibImageRef second = first;
    first.reset();
    EXPECT_TRUE(callback.released.empty());
  }
  ASSERT_EQ(callback.released.size(), 1u);
  EXPECT_EQ(callback.released[0], address);
}

TEST_F(KLibImageTest, InvalidImageGivesNoPlatformImageAndLogsAnError) {
  KLib::KLibImage valid(&platformImage, 2, 2);
  EXPECT_EQ(valid.GetImage(), &platformImage);

  const int savedLevel = gLogLevel, savedOutput = gLogOutput, savedFormat = gLogFormat;
  gLogLevel = 1;
  gLogOutput = 1;
  gLogFormat = 0;
  KLib::KLibImage invalid(&platformImage, 0, 2);
  testing::internal::CaptureStdout();
  void* answer = invalid.GetImage();
  const std::string out = testing::internal::GetCapturedStdout();
  gLogLevel = savedLevel;
  gLogOutput = savedOutput;
  gLogFormat = savedFormat;

  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(out.rfind("[kTagKLibImage GetImage:", 0), 0u) << out;
  EXPECT_NE(out.find("] KLibImage GetImage. Image Invalide\n"), std::string::npos) << out;
}

TEST_F(KLibImageTest, EncodedDataIsStandardBase64OfTheApplicationBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"Many", "TWFueQ=="}, {"\xfb\xff", "+/8="},
      {std::string("\x00\x10\x83\x10\x51\x87", 6), "ABCDEFGH"}};
  KLib::KLibImage image(&platformImage, 3, 3);
  for (const auto& [bytes, base64] : cases) {
    callback.bytes = bytes;
    EXPECT_EQ(image.GetEncodedData(2), base64);
  }
  ASSERT_FALSE(callback.formats.empty());
  EXPECT_EQ(callback.formats.back(), 2);

  KLib::KLibImage invalid(nullptr, 3, 3);
  callback.bytes = "Man";
  EXPECT_EQ(invalid.GetEncodedData(0), "");
}

TEST_F(KLibImageTest, WithoutCallbackNothingIsAskedOrReleased) {
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(nullptr));
  {
    KLib::KLibImage image(&platformImage, 3, 3);
    EXPECT_EQ(image.GetEncodedData(0), "");
  }
  EXPECT_TRUE(callback.released.empty());
  EXPECT_TRUE(callback.formats.empty());
}
