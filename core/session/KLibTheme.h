#pragma once
// A display theme: colours, radii and pictures of the application's windows and of its
// built-in web applications. A theme is a directory of the themes folder named after its
// theme code, holding "params.xml" and the picture folder "img"; the pictures shared by all
// themes lie in "Common", the previews in "Vignettes/16x16" and "Vignettes/40x40".
//
// The object keeps only a few settings; every table is built from "params.xml", read again
// for each call, so a changed file shows in the next table built.

#include <jansson.h>

#include <map>
#include <string>
#include <vector>

#include "session/KLibColor.h"
#include "session/KLibAnyObject.h"

class KLibSession;

class KLibTheme {
 public:
  // Designates "KVLOC_THEME_KELVORA_BLEU_NUIT", small previews off.
  explicit KLibTheme(KLibSession* session);
  // Session stored, everything else empty, then Copy of the source.
  KLibTheme(KLibSession* session, const KLibTheme& source);
  // Copies every member, the session included.
  KLibTheme(const KLibTheme& source) = default;
  // Copy of the source's settings (see Copy); the session stays.
  KLibTheme& operator=(const KLibTheme& source);
  ~KLibTheme() = default;

  // Takes the relative directory, the font family, the theme directory, the opaque value and
  // the small-previews flag of the source; the session and the unused members stay.
  void Copy(const KLibTheme& source);

  KLibSession* GetSession() const { return mSession; }

  // The theme code: name of the theme's directory inside the themes folder.
  void SetThemeDirectory(const std::string& themeDirectory);
  // The theme's directory as the built-in web applications reach it.
  void SetThemeDirectoryRelativePath(const std::string& relativePath);
  std::string GetThemeDirectoryRelativePath() const { return mThemeDirectoryRelativePath; }
  std::string GetFontFamilly() const { return mFontFamily; }
  // Chooses the 16x16 previews instead of the 40x40 ones.
  void SetIsVignetteMiniature(bool miniature);
  bool IsVignetteMiniature() const { return mVignetteMiniature; }

  // Themes folder, then the name, then "/params.xml"; reads nothing.
  std::string GetParamsFilePath(const std::string& themeDirectoryName) const;
  // Text of root/localizedKey; empty when the file cannot be read.
  std::string GetLocalizedKey() const;
  // The session's common localised text for GetLocalizedKey (empty without a session).
  std::string GetLocalizedName() const;

  // The theme table: 58 colour texts, new object owned by the caller; nullptr when the file
  // gives no root element.
  json_t* GetJSONTheme() const;
  // The colours table: 48 "rgba(...)" texts under the names of the web applications; new
  // object owned by the caller.
  json_t* GetJSONColors() const;
  // Full paths of the theme's pictures, shared pictures and previews; opens no file. New
  // object owned by the caller.
  json_t* GetJSONPathImg() const;

  // radius/liaison/border, 0 when absent or not an integer.
  int GetBorderRadius() const;
  // radius/liaison/link, 0 when absent or not an integer.
  int GetLinkRadius() const;
  // "CoreBorderRadius": radius/core/border; any other name 0.
  int GetRadius(const std::string& radiusName) const;

  // Called before the tables are built for the web applications; nothing to prepare.
  void Prepare() {}

  // Four decimal integers separated by spaces (red, green, blue, alpha); any other shape is
  // logged as an error and gives opaque white.
  static KLibColor StrColorToColorValue(const std::string& colorText);
  // The key's text in a theme table (the empty text when absent or without a table), decoded.
  static KLibColor GetColor(const json_t* themeTable, const std::string& key);
  // The same, written as "rgba(%d, %d, %d, %f)".
  static std::string GetColorText(const json_t* themeTable, const std::string& key);

  // Theme code of a theme index (the numbering of the theme menu); empty outside 0 to 10.
  static std::string GetNomCodeByIndex(int index);
  // The eleven theme codes in list order, "KVLOC_THEME_KELVORA_NOIR" first.
  static std::vector<std::string> GetAllNomCodes();

 private:
  KLibSession* mSession = nullptr;
  std::map<std::string, KLib::KLibAnyObject> mValues;
  std::string mReserved1;
  std::string mThemeDirectoryRelativePath;
  std::string mReserved2;
  std::string mThemeDirectory;
  std::string mFontFamily;
  std::map<std::string, std::string> mTexts;
  bool mVignetteMiniature = false;
  void* mOpaque = nullptr;

  // Themes folder of the application callback (ends with a separator); empty without one.
  static std::string ThemesDirectory();
};
