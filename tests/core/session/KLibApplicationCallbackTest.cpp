#include "session/KLibApplicationCallback.h"
#include "session/KLibTheme.h"

#include <gtest/gtest.h>

// Implements only the operation that has no default.
class KLibApplicationCallbackBaseOnly : public KLibApplicationCallback {
 public:
  KLibTheme GetCurrentTheme() override { return KLibTheme(nullptr); }
};

TEST(KLibApplicationCallbackTest, BaseDefaultsAnswerEmptyResults) {
  KLibApplicationCallbackBaseOnly callback;
  const std::string rtf = "{\\rtf1\\ansi Jean}";

  const std::vector<std::string> texts = {
      callback.GetApplicationVersion(),
      callback.GetLastPathComponent("/a/b.txt"),
      callback.GetParentPath("/a/b.txt"),
      callback.AppendPathComponent("/a", "b"),
      callback.GetURLPath("file:///a/b c"),
      callback.GetPathExtension("/a/b.txt"),
      callback.SetPathExtension("/a/b.txt", "sql"),
      callback.RemovePathExtension("/a/b.txt"),
      callback.AppendPathExtension("/a/b", "txt"),
      callback.GetResourceText("KLibLocalizable", "strings"),
      callback.GetLocalizedResourceText("KLibLocalizable", "strings", "en"),
      callback.GetUpperCaseNoDiacritic("élise"),
      callback.GetPlainTextFromRTF(rtf),
      callback.GetRTFFromPlainText("Jean"),
      callback.NewUUID(),
      callback.GetTemporaryDirectory(),
      callback.GetSpecialSetting("loadurl_timeout"),
      callback.GetThemesDirectory(),
      callback.GetCustomListsDirectory(),
      callback.GetSlideshowThemesDirectory(),
      callback.GetSummariesDirectory(),
      callback.EncodeURLQuery("a b"),
      callback.GetResourcesDirectory(),
  };
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], "") << "text operation " << i;

  EXPECT_EQ(callback.GetWebAppsDirectory(), "./");
  EXPECT_TRUE(callback.FileExists("/no/such/file/anywhere"));
  EXPECT_EQ(callback.ConcatRTF(rtf, "{\\rtf1 Paul}"), rtf);
  EXPECT_EQ(callback.ReplaceInRTF(rtf, "Paul", 0, 4), rtf);

  EXPECT_EQ(callback.GetImageFromFile("/a.png"), nullptr);
  EXPECT_EQ(callback.GetImageFromPDF("/a.pdf"), nullptr);
  EXPECT_EQ(callback.GetImageFromDocument("/a.docx"), nullptr);
  EXPECT_EQ(callback.GetMediaImage(nullptr), nullptr);
  EXPECT_EQ(callback.GetLabelIcon(nullptr, 16, 16), nullptr);
  EXPECT_EQ(callback.GetRecordLabelsIcon(nullptr, 16, 16, true), nullptr);
  EXPECT_EQ(callback.GetLabelsIcon({1, 2}, 16, 16, nullptr), nullptr);

  int marker = 0;
  KLib::KLibImage image(&marker, 4, 3);
  EXPECT_EQ(callback.GetImageSize(&image), (KLibSize{0, 0}));
  EXPECT_FALSE(callback.WriteImageToFile(&image, "/tmp/never-written.jpg", 4, 3));
  size_t length = 99;
  EXPECT_EQ(callback.GetEncodedImage(&image, length, 0), nullptr);
  EXPECT_EQ(length, 0u);

  KLibSize size{7, 8};
  callback.GetTextSize(size, "Jean", "Helvetica", 12);
  EXPECT_EQ(size, (KLibSize{7, 8}));
}
