#include "KLibTestApplicationCallback.h"

#include "KLibRTF.h"
#include "session/KLibComApplication.h"
#include "session/KLibFileServices.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringTrim.h"
#include "session/KLibTheme.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

std::string TestCallbackStripTrailingSlashes(const std::string& path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  return path.substr(0, end);
}

// Position of the dot that starts the extension of the last component, or npos.
size_t TestCallbackExtensionDot(const std::string& strippedPath) {
  const size_t slash = strippedPath.rfind('/');
  const size_t componentStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = strippedPath.rfind('.');
  if (dot == std::string::npos || dot <= componentStart) return std::string::npos;
  return dot;
}

bool TestCallbackEqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char ca = a[i], cb = b[i];
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
  }
  return true;
}

// Percent-encodes (upper-case hexadecimal) every byte that is neither an ASCII letter or
// digit nor one of the allowed characters.
std::string TestCallbackPercentEncode(const std::string& text, const char* allowed) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alphanumeric || (c != 0 && std::strchr(allowed, c) != nullptr)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A resource name part may not leave its folder.
bool TestCallbackIsPlainName(const std::string& part) {
  return !part.empty() && part.find('/') == std::string::npos && part.find('\\') == std::string::npos &&
         part != "." && part != "..";
}

std::string TestCallbackReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

KLibTestApplicationCallback::KLibTestApplicationCallback() = default;

KLibTestApplicationCallback::~KLibTestApplicationCallback() {
  if (KLibComApplication::GetApplicationCallback() == this) {
    KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(nullptr));
  }
  if (!mTemporaryDirectory.empty()) {
    std::error_code error;
    std::filesystem::remove_all(mTemporaryDirectory, error);
  }
}

std::string KLibTestApplicationCallback::GetApplicationVersion() { return "26.2"; }

std::string KLibTestApplicationCallback::GetLastPathComponent(const std::string& path) {
  const std::string stripped = TestCallbackStripTrailingSlashes(path);
  if (stripped == "/") return stripped;
  const size_t slash = stripped.rfind('/');
  return slash == std::string::npos ? stripped : stripped.substr(slash + 1);
}

std::string KLibTestApplicationCallback::GetParentPath(const std::string& path) {
  const std::string stripped = TestCallbackStripTrailingSlashes(path);
  if (stripped == "/") return stripped;
  const size_t slash = stripped.rfind('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return TestCallbackStripTrailingSlashes(stripped.substr(0, slash));
}

std::string KLibTestApplicationCallback::AppendPathComponent(const std::string& path, const std::string& component) {
  if (path.empty()) return component;
  if (component.empty()) return path;
  size_t end = path.size();
  while (end > 0 && path[end - 1] == '/') --end;
  size_t start = 0;
  while (start < component.size() && component[start] == '/') ++start;
  return path.substr(0, end) + "/" + component.substr(start);
}

std::string KLibTestApplicationCallback::GetURLPath(const std::string& path) {
  std::string text = path.rfind("file://", 0) == 0 ? path.substr(7) : path;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return TestCallbackPercentEncode(text, "-._~!$&'()*+,;=:@/");
}

std::string KLibTestApplicationCallback::GetPathExtension(const std::string& path) {
  const std::string stripped = TestCallbackStripTrailingSlashes(path);
  const size_t dot = TestCallbackExtensionDot(stripped);
  return dot == std::string::npos ? std::string() : stripped.substr(dot + 1);
}

std::string KLibTestApplicationCallback::SetPathExtension(const std::string& path, const std::string& extension) {
  if (TestCallbackEqualsIgnoringCase(GetPathExtension(path), extension)) return path;
  return RemovePathExtension(path) + "." + extension;
}

std::string KLibTestApplicationCallback::RemovePathExtension(const std::string& path) {
  const std::string stripped = TestCallbackStripTrailingSlashes(path);
  const size_t dot = TestCallbackExtensionDot(stripped);
  return dot == std::string::npos ? stripped : stripped.substr(0, dot);
}

std::string KLibTestApplicationCallback::AppendPathExtension(const std::string& path, const std::string& extension) {
  return TestCallbackStripTrailingSlashes(path) + "." + extension;
}

std::string KLibTestApplicationCallback::GetResourceText(const std::string& name, const std::string& extension) {
  if (!TestCallbackIsPlainName(name) || !TestCallbackIsPlainName(extension)) return std::string();
  const std::filesystem::path root = FolderPath(Folder::Resources);
  const std::string fileName = name + "." + extension;
  std::error_code error;
  if (std::filesystem::is_regular_file(root / fileName, error)) return TestCallbackReadFile(root / fileName);

  std::vector<std::filesystem::path> matches;
  std::filesystem::recursive_directory_iterator it(root, error), end;
  for (; !error && it != end; it.increment(error)) {
    if (it->is_directory(error) && it->path().extension() == ".lproj") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().filename() == fileName && it->is_regular_file(error)) matches.push_back(it->path());
  }
  if (matches.empty()) return std::string();
  std::sort(matches.begin(), matches.end());
  return TestCallbackReadFile(matches.front());
}

std::string KLibTestApplicationCallback::GetLocalizedResourceText(const std::string& name, const std::string& extension,
                                                                  const std::string& language) {
  if (!TestCallbackIsPlainName(name) || !TestCallbackIsPlainName(extension) || !TestCallbackIsPlainName(language)) {
    return std::string();
  }
  const std::filesystem::path file =
      std::filesystem::path(FolderPath(Folder::Resources)) / "Strings" / (language + ".lproj") / (name + "." + extension);
  return TestCallbackReadFile(file);
}

bool KLibTestApplicationCallback::FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

std::string KLibTestApplicationCallback::GetUpperCaseNoDiacritic(const std::string& text) { return StrUCD(text); }

std::string KLibTestApplicationCallback::ConcatRTF(const std::string& first, const std::string& second) {
  return KLibRTF::ConcatRTF(first, second);
}

std::string KLibTestApplicationCallback::GetPlainTextFromRTF(const std::string& rtf) {
  return KLibRTF::GetPlainTextFromRTF(rtf);
}

std::string KLibTestApplicationCallback::GetRTFFromPlainText(const std::string& text) {
  return KLibRTF::GetRTFFromPlainText(text);
}

std::string KLibTestApplicationCallback::ReplaceInRTF(const std::string& rtf, const std::string& newText,
                                                      uint64_t position, uint64_t length) {
  return KLibRTF::ReplaceInRTF(rtf, newText, position, length);
}

std::string KLibTestApplicationCallback::NewUUID() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 8) {
    const uint64_t value = generator();
    for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

std::string KLibTestApplicationCallback::GetTemporaryDirectory() {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mTemporaryDirectory.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp");
    pattern = TestCallbackStripTrailingSlashes(pattern) + "/kelvora-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return std::string();
    mTemporaryDirectory = buffer.data();
  }
  return mTemporaryDirectory + "/";
}

std::string KLibTestApplicationCallback::GetSpecialSetting(const std::string& name) {
  std::lock_guard<std::mutex> lock(mMutex);
  auto found = mSpecialSettings.find(name);
  return found == mSpecialSettings.end() ? std::string() : StrTrim(found->second);
}

KLibTheme KLibTestApplicationCallback::GetCurrentTheme() {
  KLibSession* session;
  std::string code;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    session = mThemeSession;
    code = mThemeCode;
  }
  if (code.empty()) {
    KLibTheme empty(nullptr);
    empty.SetThemeDirectory(std::string());
    return empty;
  }
  KLibTheme theme(session);
  theme.SetThemeDirectory(code);
  theme.SetThemeDirectoryRelativePath("../" + GetLastPathComponent(GetThemesDirectory()) + "/" + code);
  return theme;
}

std::string KLibTestApplicationCallback::GetWebAppsDirectory() { return FolderPath(Folder::WebApps); }

std::string KLibTestApplicationCallback::GetThemesDirectory() { return FolderPath(Folder::Themes); }

std::string KLibTestApplicationCallback::GetCustomListsDirectory() { return FolderPath(Folder::CustomLists); }

std::string KLibTestApplicationCallback::GetSlideshowThemesDirectory() { return FolderPath(Folder::SlideshowThemes); }

std::string KLibTestApplicationCallback::GetSummariesDirectory() { return FolderPath(Folder::Summaries); }

std::string KLibTestApplicationCallback::EncodeURLQuery(const std::string& text) {
  return TestCallbackPercentEncode(text, "-._~!$&'()*+,;=:@/?");
}

std::string KLibTestApplicationCallback::GetResourcesDirectory() { return FolderPath(Folder::Resources); }

void KLibTestApplicationCallback::SetCurrentTheme(KLibSession* session, const std::string& themeCode) {
  std::lock_guard<std::mutex> lock(mMutex);
  mThemeSession = session;
  mThemeCode = themeCode;
}

void KLibTestApplicationCallback::SetSpecialSetting(const std::string& name, const std::string& value) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (value.empty()) mSpecialSettings.erase(name);
  else mSpecialSettings[name] = value;
}

void KLibTestApplicationCallback::SetFolder(Folder folder, const std::string& path) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (path.empty()) mFolders.erase(folder);
  else mFolders[folder] = path;
}

std::string KLibTestApplicationCallback::FolderPath(Folder folder) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mFolders.find(folder);
    if (found != mFolders.end()) return found->second;
  }
  const std::string resources = KELVORA_TEST_RESOURCES_DIR;
  switch (folder) {
    case Folder::WebApps: return resources + "/JSClientKelvora";
    case Folder::Themes: return resources + "/Themes/";
    case Folder::CustomLists: return GetTemporaryDirectory() + "Listes paramétrables";
    case Folder::SlideshowThemes: return resources + "/Diaporama";
    case Folder::Summaries: return resources + "/Resumes";
    case Folder::Resources: return resources;
#ifdef KELVORA_TEST_REFDATA_DIR
    case Folder::ReferenceData: return KELVORA_TEST_REFDATA_DIR;
#else
    case Folder::ReferenceData: return std::string();
#endif
  }
  return resources;
}

// ---------------------------------------------------------------------------------------------
// Stand-in pictures

KLibImageRef KLibTestApplicationCallback::GetImageFromFile(const std::string& path) {
  int32_t width = 0;
  int32_t height = 0;
  if (!::GetImageSize(path, width, height) || width <= 0 || height <= 0) return KLibImageRef();
  std::string* image = new std::string(path);
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mImages.insert(image);
  }
  return std::make_shared<KLib::KLibImage>(image, width, height);
}

KLibSize KLibTestApplicationCallback::GetImageSize(const KLib::KLibImage* image) {
  if (image == nullptr || !image->IsValid()) return KLibSize{0, 0};
  return image->GetSize();
}

bool KLibTestApplicationCallback::WriteImageToFile(const KLib::KLibImage* image, const std::string& path,
                                                   int32_t width, int32_t height) {
  if (image == nullptr || !image->IsValid() || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
    return false;
  const unsigned char h1 = static_cast<unsigned char>(height >> 8), h0 = static_cast<unsigned char>(height & 0xFF);
  const unsigned char w1 = static_cast<unsigned char>(width >> 8), w0 = static_cast<unsigned char>(width & 0xFF);
  // Start of image, a baseline frame header (3 components), a comment, end of image.
  const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, h1,   h0,   w1,   w0,   0x03,
                                 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xFE, 0x00,
                                 0x04, 'k',  'v',  0xFF, 0xD9};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes), sizeof(bytes));
  return static_cast<bool>(out);
}

void KLibTestApplicationCallback::ReleaseImage(KLib::KLibImage* image) {
  if (image == nullptr || !image->IsValid()) return;
  std::string* made = static_cast<std::string*>(image->GetImage());
  std::lock_guard<std::mutex> lock(mMutex);
  // Only the images made here are released here.
  if (mImages.erase(made) == 1) delete made;
}
