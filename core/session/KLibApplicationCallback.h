#pragma once
// What the core asks of the application: path arithmetic, bundle resources, rich-text
// conversion, pictures, new identifiers, folders, the current theme and text measurement.
// The application installs one implementation at start-up (KLibComApplication::
// SetFactoryCallback) and the core reaches it through KLibComApplication::
// GetApplicationCallback. Every operation except GetCurrentTheme has a default here that
// answers an empty result, so the core runs without an application; no operation reports
// an error. Implementations must accept calls from any thread.

#include "session/KLibImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KLibTheme;
class KLibMedia;
class KLibEtiquette;
class KLibPropertyEtiquette;
class KLibDatabaseFiler;

class KLibApplicationCallback {
 public:
  virtual ~KLibApplicationCallback();

  // The application's version text.
  virtual std::string GetApplicationVersion();

  // Path arithmetic.
  virtual std::string GetLastPathComponent(const std::string& path);
  virtual std::string GetParentPath(const std::string& path);
  // The path and the component with exactly one separator between them.
  virtual std::string AppendPathComponent(const std::string& path, const std::string& component);
  // The path (or file URL) without "file://", backslashes turned into slashes,
  // percent-encoded as a URL path.
  virtual std::string GetURLPath(const std::string& path);
  // The extension without its dot; empty when none.
  virtual std::string GetPathExtension(const std::string& path);
  // The path unchanged when its extension already equals the given one ignoring case,
  // otherwise the path without its extension, a dot and the given extension.
  virtual std::string SetPathExtension(const std::string& path, const std::string& extension);
  virtual std::string RemovePathExtension(const std::string& path);
  virtual std::string AppendPathExtension(const std::string& path, const std::string& extension);

  // Whole content (UTF-8) of the application resource of that name and extension.
  virtual std::string GetResourceText(const std::string& name, const std::string& extension);
  // The same, from the localisation of the given language.
  virtual std::string GetLocalizedResourceText(const std::string& name, const std::string& extension,
                                               const std::string& language);

  // Whether a file or folder exists at the path (default: true).
  virtual bool FileExists(const std::string& path);

  virtual std::string GetUpperCaseNoDiacritic(const std::string& text);

  // Rich text. Positions and lengths count characters of the plain text.
  virtual std::string ConcatRTF(const std::string& first, const std::string& second);  // default: first
  virtual std::string GetPlainTextFromRTF(const std::string& rtf);
  virtual std::string GetRTFFromPlainText(const std::string& text);
  // Replaces the plain characters position .. position + length - 1 by newText, which takes
  // the attributes found at position; the RTF unchanged when position lies outside the text
  // (default: the RTF unchanged).
  virtual std::string ReplaceInRTF(const std::string& rtf, const std::string& newText, uint64_t position,
                                   uint64_t length);

  // Pictures, as shared references; empty when there is none.
  virtual KLibImageRef GetImageFromFile(const std::string& path);
  virtual KLibImageRef GetImageFromPDF(const std::string& path);
  virtual KLibImageRef GetImageFromDocument(const std::string& path);
  // The media's file, else its stored thumbnail bytes.
  virtual KLibImageRef GetMediaImage(KLibMedia* media);
  // Width and height of a valid object, 0, 0 otherwise.
  virtual KLibSize GetImageSize(const KLib::KLibImage* image);
  // Writes the picture scaled to width by height as a JPEG file (default: false).
  [[nodiscard]] virtual bool WriteImageToFile(const KLib::KLibImage* image, const std::string& path, int32_t width,
                                              int32_t height);
  // A white disc of the full size holding a disc of the label's colour inset by one point.
  virtual KLibImageRef GetLabelIcon(KLibEtiquette* label, int32_t width, int32_t height);
  // The labels attached to the record (private ones left out when asked), as GetLabelsIcon.
  virtual KLibImageRef GetRecordLabelsIcon(KLibPropertyEtiquette* record, int32_t width, int32_t height,
                                           bool withoutPrivate);
  // A pie of the colours of the first five labels at most; empty for no label.
  virtual KLibImageRef GetLabelsIcon(const std::vector<int64_t>& labelIds, int32_t width, int32_t height,
                                     KLibDatabaseFiler* connection);
  // The picture encoded (0 PNG, 1 BMP, 2 JPEG, other codes: no bytes) in a buffer allocated
  // with malloc that the caller releases with free; its size goes to length. Empty pointer
  // when the object is not valid.
  virtual unsigned char* GetEncodedImage(const KLib::KLibImage* image, size_t& length, int32_t format);
  // Releases the platform image held by the object.
  virtual void ReleaseImage(KLib::KLibImage* image);

  // A new UUID in its 36-character text form.
  virtual std::string NewUUID();
  virtual std::string GetTemporaryDirectory();
  // The setting of that name in the application's special settings file, trimmed.
  virtual std::string GetSpecialSetting(const std::string& name);

  // A copy of the current display theme, its directory relative to the web folders. No
  // default: every implementation provides it.
  virtual KLibTheme GetCurrentTheme() = 0;

  // Folders.
  virtual std::string GetWebAppsDirectory();  // default "./"
  // The themes folder, ending with a separator.
  virtual std::string GetThemesDirectory();
  virtual std::string GetCustomListsDirectory();
  virtual std::string GetSlideshowThemesDirectory();
  virtual std::string GetSummariesDirectory();

  // The text in canonical precomposed form, percent-encoded for a URL query.
  virtual std::string EncodeURLQuery(const std::string& text);
  virtual std::string GetResourcesDirectory();

  // Measures the text in the named font at the size and writes width and height (truncated
  // to integers) into size (default: size untouched).
  virtual void GetTextSize(KLibSize& size, const std::string& text, const std::string& fontName,
                           int32_t fontSize);
};
