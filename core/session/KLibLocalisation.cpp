#include "session/KLibLocalisation.h"

#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "session/KLibStringTrim.h"

KLIB_REGISTER_LOG_CATEGORY(klibLocalisationCategory, "KLibLocalisation");

namespace {

void LocalisationTrim(std::string& text) {
  TrimWhiteSpaces(text);
  TrimLeftSpaces(text);
}

// Trims the part and drops its first and last characters (the quotes).
std::string LocalisationUnquote(std::string part) {
  LocalisationTrim(part);
  if (part.size() < 2) return std::string();
  return part.substr(1, part.size() - 2);
}

void LocalisationReplaceEscape(std::string& value, const char* escape, char replacement) {
  size_t position = 0;
  while ((position = value.find(escape, position)) != std::string::npos) {
    value.replace(position, 2, 1, replacement);
    ++position;
  }
}

std::string LocalisationLookup(const std::map<std::string, std::string>& table, const std::string& key) {
  auto found = table.find(key);
  if (found != table.end()) return found->second;
  return "xxx" + key;
}

}  // namespace

KLibLocalisation::KLibLocalisation() = default;

KLibLocalisation::~KLibLocalisation() = default;

void KLibLocalisation::AddResource(const std::string& name, const std::string& extension, int32_t type) {
  mResources.emplace_back(name, extension, type);
}

void KLibLocalisation::SetLanguage(const std::string& language) {
  mLanguage = language;
  mCommonTable.clear();
  mMobileTable.clear();
  mDocumentsTable.clear();
  for (const KLibLocalisationRessource& resource : mResources) LoadResource(resource);
}

void KLibLocalisation::LoadResource(const KLibLocalisationRessource& resource) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr) return;
  const std::string text =
      callback->GetLocalizedResourceText(resource.GetName(), resource.GetExtension(), mLanguage);
  LoadStrings(text.c_str(), text.size(), resource.GetType());
}

std::map<std::string, std::string>* KLibLocalisation::TableOfType(int32_t type) {
  switch (type) {
    case kTypeCommon: return &mCommonTable;
    case kTypeMobile: return &mMobileTable;
    case kTypeDocuments: return &mDocumentsTable;
    default: return nullptr;
  }
}

void KLibLocalisation::LoadStrings(const char* text, uint64_t, int32_t type) {
  if (text == nullptr) return;
  std::map<std::string, std::string>* table = TableOfType(type);
  const std::string content(text);
  int lineNumber = 0;
  size_t lineStart = 0;
  while (lineStart < content.size()) {
    size_t lineEnd = content.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = content.size();
    std::string line = content.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    ++lineNumber;

    KLIB_LOG(3, "KLibLocalisation", "Ligne %d : %s", lineNumber, line.c_str());
    if (line.empty()) continue;
    LocalisationTrim(line);
    if (line.empty() || line[0] != '"') continue;

    const size_t cut = line.find_last_of("\";");
    if (cut != std::string::npos) line.erase(cut);
    const size_t equals = line.rfind('=');
    std::string key = LocalisationUnquote(equals == std::string::npos ? line : line.substr(0, equals));
    std::string value = LocalisationUnquote(equals == std::string::npos ? line : line.substr(equals + 1));
    if (key.empty()) continue;

    LocalisationReplaceEscape(value, "\\n", '\n');
    LocalisationReplaceEscape(value, "\\t", '\t');
    LocalisationReplaceEscape(value, "\\\"", '"');
    if (table != nullptr) table->emplace(std::move(key), std::move(value));
  }
}

std::string KLibLocalisation::GetLocalizedString(const std::string& key) const {
  return LocalisationLookup(mCommonTable, key);
}

std::string KLibLocalisation::GetLocalizedMobileString(const std::string& key) const {
  return LocalisationLookup(mMobileTable, key);
}

std::string KLibLocalisation::GetLocalizedDocString(const std::string& key) const {
  return LocalisationLookup(mDocumentsTable, key);
}

void KLibLocalisation::SetWordList(const std::string& name, const std::vector<std::string>& words) {
  std::lock_guard<std::recursive_mutex> lock(mWordListMutex);
  mWordLists[name] = words;
}

std::vector<std::string>& KLibLocalisation::GetWordList(const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(mWordListMutex);
  return mWordLists[name];
}
