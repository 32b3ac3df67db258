#include "session/KLibApplicationCallback.h"

KLibApplicationCallback::~KLibApplicationCallback() = default;

std::string KLibApplicationCallback::GetApplicationVersion() { return std::string(); }

std::string KLibApplicationCallback::GetLastPathComponent(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::GetParentPath(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::AppendPathComponent(const std::string&, const std::string&) {
  return std::string();
}

std::string KLibApplicationCallback::GetURLPath(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::GetPathExtension(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::SetPathExtension(const std::string&, const std::string&) {
  return std::string();
}

std::string KLibApplicationCallback::RemovePathExtension(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::AppendPathExtension(const std::string&, const std::string&) {
  return std::string();
}

std::string KLibApplicationCallback::GetResourceText(const std::string&, const std::string&) {
  return std::string();
}

std::string KLibApplicationCallback::GetLocalizedResourceText(const std::string&, const std::string&,
                                                              const std::string&) {
  return std::string();
}

bool KLibApplicationCallback::FileExists(const std::string&) { return true; }

std::string KLibApplicationCallback::GetUpperCaseNoDiacritic(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::ConcatRTF(const std::string& first, const std::string&) { return first; }

std::string KLibApplicationCallback::GetPlainTextFromRTF(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::GetRTFFromPlainText(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::ReplaceInRTF(const std::string& rtf, const std::string&, uint64_t, uint64_t) {
  return rtf;
}

KLibImageRef KLibApplicationCallback::GetImageFromFile(const std::string&) { return KLibImageRef(); }

KLibImageRef KLibApplicationCallback::GetImageFromPDF(const std::string&) { return KLibImageRef(); }

KLibImageRef KLibApplicationCallback::GetImageFromDocument(const std::string&) { return KLibImageRef(); }

KLibImageRef KLibApplicationCallback::GetMediaImage(KLibMedia*) { return KLibImageRef(); }

KLibSize KLibApplicationCallback::GetImageSize(const KLib::KLibImage*) { return KLibSize{0, 0}; }

bool KLibApplicationCallback::WriteImageToFile(const KLib::KLibImage*, const std::string&, int32_t, int32_t) {
  return false;
}

KLibImageRef KLibApplicationCallback::GetLabelIcon(KLibEtiquette*, int32_t, int32_t) { return KLibImageRef(); }

KLibImageRef KLibApplicationCallback::GetRecordLabelsIcon(KLibPropertyEtiquette*, int32_t, int32_t, bool) {
  return KLibImageRef();
}

KLibImageRef KLibApplicationCallback::GetLabelsIcon(const std::vector<int64_t>&, int32_t, int32_t,
                                                    KLibDatabaseFiler*) {
  return KLibImageRef();
}

unsigned char* KLibApplicationCallback::GetEncodedImage(const KLib::KLibImage*, size_t& length, int32_t) {
  length = 0;
  return nullptr;
}

void KLibApplicationCallback::ReleaseImage(KLib::KLibImage*) {}

std::string KLibApplicationCallback::NewUUID() { return std::string(); }

std::string KLibApplicationCallback::GetTemporaryDirectory() { return std::string(); }

std::string KLibApplicationCallback::GetSpecialSetting(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::GetWebAppsDirectory() { return "./"; }

std::string KLibApplicationCallback::GetThemesDirectory() { return std::string(); }

std::string KLibApplicationCallback::GetCustomListsDirectory() { return std::string(); }

std::string KLibApplicationCallback::GetSlideshowThemesDirectory() { return std::string(); }

std::string KLibApplicationCallback::GetSummariesDirectory() { return std::string(); }

std::string KLibApplicationCallback::EncodeURLQuery(const std::string&) { return std::string(); }

std::string KLibApplicationCallback::GetResourcesDirectory() { return std::string(); }

void KLibApplicationCallback::GetTextSize(KLibSize&, const std::string&, const std::string&, int32_t) {}
