#pragma once
// The application callback of the tests: it answers the core from the resources folder of
// the source tree (KELVORA_TEST_RESOURCES_DIR) as the application answers from its bundle:
// bundle resources, localised strings resources (Strings/<lang>.lproj/<Name>.strings), the
// themes folder (Themes/), the current theme, new identifiers, a temporary folder of its
// own, special settings and URL encodings; rich text goes through the platform's RTF layer.
// Pictures are stand-ins: a JPEG, PNG or GIF file loads as a picture of the size written in
// its header, and a picture is written as a small JPEG file holding only its new size, so the
// core's picture work can be checked without a platform image library. Text measurement keeps
// the base default. Every operation may be called from
// any thread.

#include "session/KLibApplicationCallback.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

class KLibSession;

class KLibTestApplicationCallback : public KLibApplicationCallback {
 public:
  // Folders that tests may redirect.
  // ReferenceData: where the build writes the reference databases (dataKelvora.sqlite,
  // dataLieuxKelvora.sqlite); empty when this build does not write them.
  enum class Folder { WebApps, Themes, CustomLists, SlideshowThemes, Summaries, Resources, ReferenceData };

  KLibTestApplicationCallback();
  // Removes the temporary folder with its contents.
  ~KLibTestApplicationCallback() override;

  std::string GetApplicationVersion() override;

  std::string GetLastPathComponent(const std::string& path) override;
  std::string GetParentPath(const std::string& path) override;
  std::string AppendPathComponent(const std::string& path, const std::string& component) override;
  std::string GetURLPath(const std::string& path) override;
  std::string GetPathExtension(const std::string& path) override;
  std::string SetPathExtension(const std::string& path, const std::string& extension) override;
  std::string RemovePathExtension(const std::string& path) override;
  std::string AppendPathExtension(const std::string& path, const std::string& extension) override;

  // resources/<name>.<extension>, else the first match in the subfolders of resources/
  // (in name order, localised folders left out).
  std::string GetResourceText(const std::string& name, const std::string& extension) override;
  // resources/Strings/<language>.lproj/<name>.<extension>.
  std::string GetLocalizedResourceText(const std::string& name, const std::string& extension,
                                       const std::string& language) override;

  bool FileExists(const std::string& path) override;
  std::string GetUpperCaseNoDiacritic(const std::string& text) override;

  std::string ConcatRTF(const std::string& first, const std::string& second) override;
  std::string GetPlainTextFromRTF(const std::string& rtf) override;
  std::string GetRTFFromPlainText(const std::string& text) override;
  std::string ReplaceInRTF(const std::string& rtf, const std::string& newText, uint64_t position,
                           uint64_t length) override;

  std::string NewUUID() override;
  // A folder of its own under the system's temporary folder, made at the first call, ending
  // with a separator.
  std::string GetTemporaryDirectory() override;
  std::string GetSpecialSetting(const std::string& name) override;

  KLibTheme GetCurrentTheme() override;

  // Stand-in pictures (see above): the file's header size, else an empty reference.
  KLibImageRef GetImageFromFile(const std::string& path) override;
  KLibSize GetImageSize(const KLib::KLibImage* image) override;
  // Writes a JPEG file whose only content is a frame header of width by height.
  bool WriteImageToFile(const KLib::KLibImage* image, const std::string& path, int32_t width,
                        int32_t height) override;
  void ReleaseImage(KLib::KLibImage* image) override;

  std::string GetWebAppsDirectory() override;
  std::string GetThemesDirectory() override;
  std::string GetCustomListsDirectory() override;
  std::string GetSlideshowThemesDirectory() override;
  std::string GetSummariesDirectory() override;
  std::string EncodeURLQuery(const std::string& text) override;
  std::string GetResourcesDirectory() override;
  std::string GetReferenceDataDirectory() { return FolderPath(Folder::ReferenceData); }

  // ---- Settings of the tests ----
  // The current theme: a theme code and the session of the copies; an empty code means no
  // current theme (GetCurrentTheme then answers an empty theme).
  void SetCurrentTheme(KLibSession* session, const std::string& themeCode);
  // The special settings file's content; an empty value removes the setting.
  void SetSpecialSetting(const std::string& name, const std::string& value);
  // Redirects a folder; an empty path restores the default.
  void SetFolder(Folder folder, const std::string& path);

 private:
  std::string FolderPath(Folder folder);

  std::mutex mMutex;
  // The platform images made by GetImageFromFile (the path they were read from).
  std::set<std::string*> mImages;
  std::string mTemporaryDirectory;
  std::map<std::string, std::string> mSpecialSettings;
  std::map<Folder, std::string> mFolders;
  KLibSession* mThemeSession = nullptr;
  std::string mThemeCode;
};
