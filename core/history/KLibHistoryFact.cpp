#include "history/KLibHistoryFact.h"

#include "dates/KLibDate.h"
#include "history/KLibHistoryDatabase.h"
#include "history/KLibHistoryRequete.h"
#include "session/KLibFileServices.h"
#include "session/KLibLog.h"
#include "session/KLibStringURL.h"

#include <jansson.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

// Folder of the exported thumbnails under the temporary folder.
const char* const kHistoryFactImageFolder = "org.kelvora.mobile";

// The files of the two latest exports stay in place (a view may still be showing the one
// before the latest); older ones are removed.
std::mutex historyFactImageMutex;
std::string historyFactImagePaths[2];

bool HistoryFactWriteAll(int descriptor, const unsigned char* data, uint64_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<uint64_t>(written);
  }
  return true;
}

// A JSON text; a text that is not valid UTF-8 gives the empty text rather than no member.
json_t* HistoryFactJsonText(const std::string& text) {
  json_t* value = json_stringn(text.data(), text.size());
  return value != nullptr ? value : json_string("");
}

}  // namespace

KLibHistoryFact::KLibHistoryFact(KLibHistoryDatabase* database, int codeId, const std::string& language)
    : mDatabase(database) {
  if (codeId == 0)
    Clear();
  else
    Load(codeId, language);
}

KLibHistoryFact::~KLibHistoryFact() = default;

void KLibHistoryFact::Load(int codeId, const std::string& language) {
  Clear();
  mCodeId = codeId;
  KLibHistoryRequete(mDatabase, false).LoadFact(*this, language);
}

void KLibHistoryFact::Clear() {
  mCodeId = 0;
  mDateGed.clear();
  mTitre.clear();
  mLieu.clear();
  mDescription.clear();
  mUUID.clear();
  mLanguage = mDatabase->GetLocale();
  mVignetteData.reset();
  mVignetteSize = 0;
}

bool KLibHistoryFact::Save() { return KLibHistoryRequete(mDatabase, false).SaveFact(*this); }

const unsigned char* KLibHistoryFact::GetVignette(uint64_t& size) const {
  size = mVignetteSize;
  return mVignetteData.get();
}

void KLibHistoryFact::SetVignetteData(const void* data, uint64_t size) {
  mVignetteData.reset();
  mVignetteSize = 0;
  if (data == nullptr) return;
  unsigned char* copy = size <= SIZE_MAX ? new (std::nothrow) unsigned char[static_cast<size_t>(size)] : nullptr;
  if (copy == nullptr) {
    KLIB_LOG(1, "KLibHistory", "Vignette for %s not allocated", mTitre.c_str());
    return;
  }
  if (size > 0) std::memcpy(copy, data, static_cast<size_t>(size));
  mVignetteData.reset(copy);
  mVignetteSize = size;
}

std::string KLibHistoryFact::GetDateString(int format) const {
  KLibDate date(mDatabase->GetSession());
  date.SetDateGed(mDateGed);
  return date.GetString(format, false, true);
}

bool KLibHistoryFact::IsValidDate(KLibSession* session, const std::string& text) {
  const KLibDate date(session, text);
  if (date.KLibDateObject::IsEmpty() || !date.IsValid()) return false;
  // The qualifiers of a date's start accepted for a historical fact: none, BET and FROM.
  const EKLibDateKeyword keyword = date.GetKeyword();
  return keyword == kDateKeywordNone || keyword == kDateKeywordBetween || keyword == kDateKeywordFrom;
}

bool KLibHistoryFact::SetDateIfValid(const std::string& text) {
  if (!IsValidDate(mDatabase->GetSession(), text)) return false;
  mDateGed = KLibDate(mDatabase->GetSession(), text).GetDateGed();
  return true;
}

std::string KLibHistoryFact::GetCheminImage() const {
  if (mVignetteData == nullptr) return std::string();
  std::string pattern = GetTempDirectoryMac(kHistoryFactImageFolder);
  if (!pattern.empty() && pattern.back() != '/') pattern += '/';
  pattern += "imageFaitXXXXXX.jpg";
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  // A new file of its own, readable by the user only.
  const int descriptor = ::mkstemps(path.data(), 4);
  if (descriptor < 0) {
    KLIB_LOG(1, "KLibHistory", "Vignette file of %s not created: %s", mTitre.c_str(), std::strerror(errno));
    return std::string();
  }
  const bool written = HistoryFactWriteAll(descriptor, mVignetteData.get(), mVignetteSize);
  const bool closed = ::close(descriptor) == 0;
  if (!written || !closed) {
    KLIB_LOG(1, "KLibHistory", "Vignette file of %s not written", mTitre.c_str());
    ::unlink(path.data());
    return std::string();
  }
  const std::string filePath(path.data());
  {
    std::lock_guard<std::mutex> lock(historyFactImageMutex);
    if (!historyFactImagePaths[0].empty()) ::unlink(historyFactImagePaths[0].c_str());
    historyFactImagePaths[0] = historyFactImagePaths[1];
    historyFactImagePaths[1] = filePath;
  }
  return "Media?urlFile=" + filePath;
}

std::string KLibHistoryFact::GetResumeFait(int codeId, KLibSession* session) {
  KLibHistoryDatabase* database = KLibHistoryDatabase::GetInstance(session);
  const KLibHistoryFact fact(database, codeId, std::string());

  std::vector<std::pair<int, std::string>> categories;
  KLibHistoryRequete(database, false).GetCategoriesOfFact(codeId, categories, std::string());
  std::string names;
  for (const auto& categorie : categories) {
    if (!names.empty()) names += " - ";
    names += categorie.second;
  }

  std::string description;
  for (const char character : fact.GetDescription()) {
    if (character == '\n')
      description += "<br>";
    else if (character != '\r')
      description += character;
  }

  json_t* object = json_object();
  json_object_set_new(object, "FichierHisto", HistoryFactJsonText(names));
  json_object_set_new(object, "CheminImage", HistoryFactJsonText(fact.GetCheminImage()));
  json_object_set_new(object, "Fait_Titre", HistoryFactJsonText(fact.GetTitre()));
  json_object_set_new(object, "Fait_Date", HistoryFactJsonText(fact.GetDateString(4)));
  json_object_set_new(object, "Fait_Lieu", HistoryFactJsonText(fact.GetLieu()));
  json_object_set_new(object, "Fait_Description", HistoryFactJsonText(description));
  char* dump = json_dumps(object, JSON_COMPACT | JSON_PRESERVE_ORDER);
  json_decref(object);
  if (dump == nullptr) return std::string();
  const std::string text(dump);
  std::free(dump);
  return UrlEncode(text);
}
