#include "model/KLibMedia.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "dates/KLibDate.h"
#include "model/KLibConfinedPath.h"
#include "model/KLibMediaQueries.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFileServices.h"
#include "session/KLibLog.h"
#include "session/KLibOnlineMedias.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringURL.h"
#include "session/KLibXXH32.h"

KLIB_REGISTER_LOG_CATEGORY(klibMediaCategory, "KLibMedia");

namespace {

const char* const kMediaImageExtensions[] = {"jpg", "jpeg", "tif", "tiff", "png", "pdf", "pict", "gif",
                                             "bmp", "psd",  "pct", "arw",  "nef", "cr2", "dng",  "heic"};
const char* const kMediaAudioExtensions[] = {"aac", "mp3", "m4p", "m4a", "wave", "wav"};
const char* const kMediaVideoExtensions[] = {"mov", "mp4", "mpv", "3gp", "m4v", "mpg", "flv"};
const char* const kMediaExcludedExtensions[] = {
    "exe", "app", "bin", "zip", "rar", "sit", "cab", "ace", "arj", "lha", "lzh", "lzx", "zoo", "arc",
    "ice", "ics", "7z",  "tar", "gz",  "gzip", "tgz", "z",  "bz",  "bz2", "hqx", "sit", "sea", "uue",
    "apk", "dmg", "bat", "sh",  "asp", "php", "js",  "jse", "iso", "iss", "msi", "jar", "war", "bak",
    "sav", "old", "log", "pif", "py",  "pyw", "rb",  "ged", "kelvora", "mdb", "sqlite", "sql"};

template <size_t N>
bool MediaExtensionIn(const std::string& extension, const char* const (&list)[N]) {
  for (const char* entry : list) {
    if (extension == entry) return true;
  }
  return false;
}

// The local date-time text ("YYYY-MM-DD HH:MM:SS") of a time in seconds since 1970.
std::string MediaLocalTimeText(int64_t seconds) {
  const time_t value = static_cast<time_t>(seconds);
  struct tm local;
  if (localtime_r(&value, &local) == nullptr) return "0";
  char text[32];
  if (std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local) == 0) return "0";
  return text;
}

// A name that no other file of the folder holds: a new identifier from the application, or
// random hexadecimal digits when it gives none.
std::string MediaFreshName() {
  std::string name;
  if (KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback()) name = callback->NewUUID();
  if (!KLibConfinedPath::IsPlainName(name)) {
    std::random_device device;
    static const char kHex[] = "0123456789ABCDEF";
    name.clear();
    for (int i = 0; i < 32; ++i) name += kHex[device() & 15];
  }
  return name;
}

// The whole content of a file; empty when it cannot be read.
std::vector<char> MediaReadFile(const std::string& path) {
  std::vector<char> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  return bytes;
}

}  // namespace

KLibMedia::KLibMedia(KLibDatabaseFiler* connexion, int codeId)
    : KLibObjetDb(connexion, 0), KLibPropertyEtiquette(eLienEtiquetteMedia) {
  KLibMedia::Clear();
  if (codeId != 0) KLibMedia::Load(codeId);
}

KLibMedia::~KLibMedia() = default;

void KLibMedia::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyNote::Clear();
  KLibPropertyEtiquette::Clear();
  mDateModifFile.clear();
  mDateGed.clear();
  mDateTri = 0.0;
  mOriginalFilePath.clear();
  mOriginalFilePathUCD.clear();
  mFileName.clear();
  mFileNameUCD.clear();
  mDateUtilisation.clear();
  mPrivate = false;
  mFileSize = 0;
  mHash = 0;
  mUploadableStatus = eUplodableNotChecked;
  mHashOriginal = false;
  mOriginalPathTrusted = false;
  mImportSourcePath.clear();
}

void KLibMedia::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  if (mConnexion == nullptr) return;
  KLibMediaQueries::Open(mConnexion)->Load(*this);
}

bool KLibMedia::Save() { return SaveRenamingFile(std::string()); }

// ---------------------------------------------------------------------------------------------
// Original path

void KLibMedia::SetOriginalFilePath(const std::string& path) {
  mOriginalFilePath = path;
  if (path.find(':') != std::string::npos) ReplaceAllOccurences(mOriginalFilePath, '\\', '/');
  mOriginalPathTrusted = true;
}

void KLibMedia::_SetOriginalFilePath(const std::string& path) {
  mOriginalFilePath = path;
  mOriginalPathTrusted = false;
}

void KLibMedia::SetOriginalFilePathFromGedcom(const std::string& value) {
  std::string path = value;
  ReplaceAllOccurences(path, '\\', '/');
  if (path.rfind("http", 0) != 0) ReplaceAllOccurences(path, "//", "");
  ReplaceAllOccurences(path, "~/", "/");
  ReplaceAllOccurences(path, ':', '/');
  size_t start = 0;
  while (start < path.size() && path[start] == '/') ++start;
  // Kept relative: the import looks for it inside the folder of the GEDCOM file.
  mOriginalFilePath = path.substr(start);
  mOriginalFilePathUCD = StrToUCD(mOriginalFilePath, ucdStandard);
  mOriginalPathTrusted = false;
}

// ---------------------------------------------------------------------------------------------
// Kind of file

std::string KLibMedia::GetExtension() const { return GetPathExtensionLowercase(mFileName); }

bool KLibMedia::IsImage() const { return MediaExtensionIn(GetExtension(), kMediaImageExtensions); }

bool KLibMedia::IsPdf() const { return GetExtension() == "pdf"; }

bool KLibMedia::IsAudio() const { return MediaExtensionIn(GetExtension(), kMediaAudioExtensions); }

bool KLibMedia::IsVideo() const { return MediaExtensionIn(GetExtension(), kMediaVideoExtensions); }

bool KLibMedia::IsImageExtension(const std::string& path) {
  return MediaExtensionIn(GetPathExtensionLowercase(path), kMediaImageExtensions);
}

// ---------------------------------------------------------------------------------------------
// Places of the files

std::string KLibMedia::GetDirectoryPath(const std::string& folder, int codeId) {
  return AppendPathComponent(folder, "#" + std::to_string(codeId));
}

std::string KLibMedia::GetFilePath(const std::string& folder, const std::string& name) {
  return AppendPathComponent(folder, StrSanitizeFileName(name, false));
}

std::string KLibMedia::GetDirectoryPath() const {
  return GetDirectoryPath(mConnexion != nullptr ? mConnexion->GetMediasDirPathInPackage() : std::string(), mCodeID);
}

std::string KLibMedia::GetFullPath() const { return GetFilePath(GetDirectoryPath(), mFileName); }

std::string KLibMedia::GetFullPathEncoded() const {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  return callback != nullptr ? callback->GetURLPath(GetFullPath()) : GetFullPath();
}

bool KLibMedia::IsInMediaFolder(const std::string& path) const {
  if (mConnexion == nullptr) return false;
  return KLibConfinedPath::IsPlainName(GetLastPathComponent(path)) &&
         KLibConfinedPath::IsInside(path, mConnexion->GetMediasDirPathInPackage());
}

bool KLibMedia::MayReadOriginal(const std::string& path) const {
  if (path.empty()) return false;
  if (mOriginalPathTrusted && path == mOriginalFilePath) return true;
  return mConnexion != nullptr && KLibConfinedPath::IsInside(path, mConnexion->GetPackagePath());
}

bool KLibMedia::FileExists() const {
  const std::string path = GetFullPath();
  return IsInMediaFolder(path) && IsFileReadable(path);
}

std::string KLibMedia::StrFileName(bool avecExtension) const {
  return avecExtension ? mFileName : DeletePathExtension(mFileName);
}

// ---------------------------------------------------------------------------------------------
// Save

bool KLibMedia::SaveRenamingFile(const std::string& previousName) {
  if (mConnexion == nullptr) return false;
  const std::string fileNameBefore = mFileName;
  std::string current;
  if (previousName.empty()) {
    if (mFileName.empty()) mFileName = GetLastPathComponent(mOriginalFilePath);
    current = mFileName;
  } else {
    current = previousName;
  }
  const std::string currentSafe = StrSanitizeFileName(current, false);

  // Pictures are stored as JPEG; a PDF stays a PDF.
  if (IsImage() && !IsPdf() && GetPathExtensionLowercase(mOriginalFilePath) != "pdf")
    mFileName = ReplacePathExtension(mFileName, "jpg");
  mFileNameUCD = StrToUCD(mFileName, ucdStandard);
  mOriginalFilePathUCD = StrToUCD(mOriginalFilePath, ucdStandard);

  bool stranded = false;
  const std::string packaged = AppendPathComponent(GetDirectoryPath(), currentSafe);
  if (mCodeID != 0 && IsInMediaFolder(packaged) && IsFileReadable(packaged)) {
    KeepBmkCopy(packaged);
    if (StrSanitizeFileName(mFileName, false) != currentSafe) {
      const std::string wanted = mFileName;
      if (!MovePackagedFile(packaged)) {
        if (mFileName == wanted) {
          // The file stays under its name: so does the record.
          mFileName = previousName.empty() ? fileNameBefore : previousName;
          mFileNameUCD = StrToUCD(mFileName, ucdStandard);
          return false;
        }
        stranded = true;  // the file is reachable under the name the record now holds
      }
    }
  }

  mDateTri = KLibDate::ComputeDateTri(GetSession(), mDateGed, std::string());
  const bool isNew = mCodeID == 0;
  const std::unique_ptr<KLibMediaQueries> requete = KLibMediaQueries::Open(mConnexion);
  if (!requete->Save(*this)) return false;
  if (isNew) {
    if (!mImportSourcePath.empty())
      // A file that cannot be imported leaves the record without a file: the status below says so.
      static_cast<void>(ImportFile(mImportSourcePath));
    else
      static_cast<void>(ImportOriginalFile());
    mImportSourcePath.clear();
  }

  const std::string path = GetFullPath();
  if (!IsInMediaFolder(path) || !IsFileReadable(path)) {
    if (mUploadableStatus == eUplodableNotChecked) {
      mUploadableStatus = eUplodableNoFile;
      mHash = 0;
      mHashOriginal = false;
    }
    return !stranded;
  }
  const int64_t size = ::GetFileSize(path);
  const bool isFolder = IsDirectory(path);
  const bool excluded = MediaExtensionIn(GetPathExtensionLowercase(path), kMediaExcludedExtensions);
  bool refresh = mHashOriginal;
  if (!refresh) {
    if (isFolder || excluded || size > kMaxHashedFileSize) {
      // Files that are never digested: refreshed when their status or size is not up to date.
      const EKLibUplodableStatus expected =
          (isFolder || (excluded && size <= kMaxHashedFileSize)) ? eUplodableBadFormat : eUplodableTooBig;
      refresh = mUploadableStatus != expected || mFileSize != static_cast<unsigned int>(size);
    } else {
      refresh = IsHashModified();
    }
  }
  if (refresh) {
    RefreshFileFacts(path, size);
    if (!requete->Save(*this)) return false;
  }
  return !stranded;
}

void KLibMedia::RefreshFileFacts(const std::string& path, long long size) {
  mFileSize = static_cast<unsigned int>(size);
  mDateModifFile = MediaLocalTimeText(GetFileTime(path, 2));
  if (IsDirectory(path)) {
    mUploadableStatus = eUplodableBadFormat;
  } else if (size <= kMaxHashedFileSize) {
    if (MediaExtensionIn(GetPathExtensionLowercase(path), kMediaExcludedExtensions)) {
      mUploadableStatus = eUplodableBadFormat;
    } else {
      mHash = static_cast<int>(XXHash32OfFile(path, 0));
      mHashOriginal = false;
      mUploadableStatus = mHash != 0 ? eUplodableOk : eUplodableHashError;
    }
  } else {
    mUploadableStatus = eUplodableTooBig;
  }
}

bool KLibMedia::IsHashModified() const {
  const std::string path = GetFullPath();
  if (!IsInMediaFolder(path) || !IsFileReadable(path)) return false;
  if (!IsDirectory(path) && ::GetFileSize(path) > kMaxHashedFileSize) return false;
  return static_cast<int>(XXHash32OfFile(path, 0)) != mHash;
}

bool KLibMedia::MovePackagedFile(const std::string& oldPath) {
  const std::string folder = GetDirectoryPath();
  const std::string fresh = AppendPathComponent(folder, MediaFreshName());
  const std::string target = GetFullPath();
  if (!IsInMediaFolder(fresh) || !IsInMediaFolder(target)) return false;
  if (!RenameFile(oldPath, fresh)) return false;
  if (RenameFile(fresh, target)) return true;
  // The new name is taken: the file goes back to its name, or keeps the fresh one.
  if (RenameFile(fresh, oldPath)) return false;
  KLIB_LOG(1, "KLibMedia", "media %d : fichier laissé sous %s", mCodeID, fresh.c_str());
  mFileName = GetLastPathComponent(fresh);
  mFileNameUCD = StrToUCD(mFileName, ucdStandard);
  return false;
}

void KLibMedia::KeepBmkCopy(const std::string& packagedFile) const {
  const std::string folder = DeleteLastPathComponent(packagedFile);
  std::vector<std::string> names;
  ListDirectory(folder, names);
  for (const std::string& name : names) {
    const std::string entry = AppendPathComponent(folder, name);
    if (IsFile(entry) && StrUCD(GetPathExtensionLowercase(name)) == "BMK") return;
  }
  const std::string copy = ReplacePathExtension(packagedFile, "bmk");
  // The bookmark copy is a convenience: the packaged file stays whatever happens to it.
  if (IsInMediaFolder(copy)) static_cast<void>(CopyFileContents(packagedFile, copy, false));
}

void KLibMedia::CopyTo(KLibMedia& cible) const {
  cible.Clear();
  cible.SetDateModifFile(mDateModifFile);
  cible.SetDateGed(mDateGed);
  cible.SetDateTri(mDateTri);
  cible.SetOriginalFilePath(mOriginalFilePath);
  // A path from another family file is not a file the user chose: the copy takes this media's
  // packaged file instead.
  cible.mOriginalPathTrusted = false;
  cible.SetOriginalFilePathUCD(mOriginalFilePathUCD);
  cible.SetFileName(mFileName);
  cible.SetFileNameUCD(mFileNameUCD);
  cible.SetPrivate(mPrivate);
  cible.SetDateUtilisation(mDateUtilisation);
  cible.mImportSourcePath = FileExists() ? GetFullPath() : std::string();
  // The caller reads the copy's CodeID, 0 when it could not be saved.
  static_cast<void>(cible.Save());
}

// ---------------------------------------------------------------------------------------------
// Import, relink, rename

bool KLibMedia::ImportFile(const std::string& path) {
  if (path.empty() || !IsFileReadable(path) || IsDirectory(path)) return false;
  if (mConnexion == nullptr || mCodeID <= 0) return false;
  const std::string mediaFolder = mConnexion->GetMediasDirPathInPackage();
  if (mediaFolder.empty()) return false;
  // A folder that cannot be made makes the copy below fail, and that is the answer.
  static_cast<void>(CreateDirectoryAtPath(mediaFolder, true));
  if (!KLibConfinedPath::IsInside(GetDirectoryPath(), mediaFolder)) return false;
  static_cast<void>(CreateDirectoryAtPath(GetDirectoryPath(), true));
  const std::string destination = GetFullPath();
  if (!IsInMediaFolder(destination)) {
    KLIB_LOG(2, "KLibMedia", "media %d : nom de fichier refusé", mCodeID);
    return false;
  }
  if (IsImage() && !IsPdf()) {
    KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
    if (callback == nullptr) return false;
    KLibImageRef image = callback->GetImageFromFile(path);
    if (!image || !image->IsValid()) return false;
    if (KLib::HasExtension(path, "jpg")) return CopyFileContents(path, destination, false);
    const KLibSize size = callback->GetImageSize(image.get());
    return callback->WriteImageToFile(image.get(), destination, size.width, size.height);
  }
  return CopyFileContents(path, destination, true);
}

bool KLibMedia::ImportOriginalFile() {
  if (!MayReadOriginal(mOriginalFilePath)) {
    if (!mOriginalFilePath.empty())
      KLIB_LOG(3, "KLibMedia", "media %d : chemin d'origine hors du paquet non importé", mCodeID);
    return false;
  }
  return ImportFile(mOriginalFilePath);
}

bool KLibMedia::RelinkFile(const std::string& folder) {
  std::string found;
  if (IsFileReadable(mOriginalFilePath) &&
      (MayReadOriginal(mOriginalFilePath) || (!folder.empty() && KLibConfinedPath::IsInside(mOriginalFilePath, folder))))
    found = mOriginalFilePath;
  if (found.empty() && !folder.empty()) {
    const std::string byName = AppendPathComponent(folder, GetLastPathComponent(mOriginalFilePath));
    const std::string byPath = AppendPathComponent(folder, mOriginalFilePath);
    if (KLibConfinedPath::IsInside(byName, folder) && IsFileReadable(byName))
      found = byName;
    else if (KLibConfinedPath::IsInside(byPath, folder) && IsFileReadable(byPath))
      found = byPath;
  }
  if (found.empty()) return false;
  // The thumbnail is optional: the import of the file gives the answer.
  static_cast<void>(CreateVignette(found));
  return ImportFile(found);
}

bool KLibMedia::Rename(const std::string& nouveauNom, std::string& erreur) {
  const bool originalIsPackaged = GetFullPath() == mOriginalFilePath;
  const std::string ancienNom = mFileName;
  const std::string extension = GetPathExtensionLowercase(ancienNom);
  mFileName = extension.empty() ? nouveauNom : AppendPathExtension(nouveauNom, extension);
  if (!SaveRenamingFile(ancienNom)) {
    erreur = GetSession()->GetLocalizedString("KVLOC_UI_RENAME_MEDIA_ERROR_FILE");
    return false;
  }
  if (originalIsPackaged) {
    const std::string safe = StrSanitizeFileName(nouveauNom, false);
    mOriginalFilePath = AppendPathComponent(DeleteLastPathComponent(mOriginalFilePath),
                                            extension.empty() ? safe : AppendPathExtension(safe, extension));
    if (!Save()) {
      erreur = GetSession()->GetLocalizedString("KVLOC_UI_RENAME_MEDIA_ERROR_FILE");
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Thumbnails

bool KLibMedia::CreateVignette(const std::string& path) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr || mConnexion == nullptr || mCodeID <= 0) return false;
  if (path.empty() || !IsFileReadable(path) || IsDirectory(path)) return false;
  KLibImageRef image = IsImage() ? callback->GetImageFromFile(path) : callback->GetImageFromDocument(path);
  if (!image || !image->IsValid()) return false;
  const KLibSize size = callback->GetImageSize(image.get());
  int32_t width = size.width;
  int32_t height = size.height;
  if (width > height) {
    if (width >= 320) {
      height = static_cast<int32_t>(static_cast<float>(height) * (320.0f / static_cast<float>(width)));
      width = 320;
    }
  } else if (height >= 320) {
    width = static_cast<int32_t>(static_cast<float>(width) * (320.0f / static_cast<float>(height)));
    height = 320;
  }

  // The picture is written in a folder made for this thumbnail alone (fresh name, owner-only
  // access): no other user can put or swap a file at the place the application writes to.
  std::string pattern = AppendPathComponent(GetTempDirectoryMac(std::string()), "kelvora-vignette-XXXXXX");
  std::vector<char> folderName(pattern.begin(), pattern.end());
  folderName.push_back('\0');
  if (::mkdtemp(folderName.data()) == nullptr) return false;
  const std::string folder(folderName.data());
  const std::string temporary = AppendPathComponent(folder, "vignette.jpeg");
  const bool written = callback->WriteImageToFile(image.get(), temporary, width, height);
  const std::vector<char> bytes = written ? MediaReadFile(temporary) : std::vector<char>();
  RemoveFile(temporary);
  ::rmdir(folder.c_str());
  if (bytes.empty()) return false;
  return KLibMediaQueries::Open(mConnexion)->SetVignette(bytes.data(), static_cast<int>(bytes.size()), mCodeID);
}

bool KLibMedia::CreateVignetteFromOriginal() {
  if (!MayReadOriginal(mOriginalFilePath)) return false;
  return CreateVignette(mOriginalFilePath);
}

char* KLibMedia::GetVignette(int& taille) const {
  taille = 0;
  if (mConnexion == nullptr) return nullptr;
  return KLibMediaQueries::Open(mConnexion)->GetVignette(mCodeID, taille);
}

bool KLibMedia::DeleteVignette() {
  if (mConnexion == nullptr) return false;
  return KLibMediaQueries::Open(mConnexion)->DeleteVignette(mCodeID);
}

// ---------------------------------------------------------------------------------------------
// Tests

bool KLibMedia::IsUsed() const {
  if (mConnexion == nullptr || mCodeID <= 0) return false;
  return KLibMediaQueries::Open(mConnexion)->IsUsed(mCodeID);
}

bool KLibMedia::IsImageAffichable() const {
  if (!IsImage()) return false;
  if (FileExists()) return true;
  int taille = 0;
  char* bytes = GetVignette(taille);
  std::free(bytes);
  return taille > 0;
}

bool KLibMedia::IsImageDecoupee() const {
  if (mConnexion == nullptr || mCodeID <= 0) return false;
  return KLibMediaQueries::Open(mConnexion)->GetCadreOfNewMedia(mCodeID) != 0;
}

bool KLibMedia::HasCadres() const {
  if (mConnexion == nullptr || mCodeID <= 0) return false;
  std::vector<int> cadres;
  KLibMediaQueries::Open(mConnexion)->GetCadresOfMedia(cadres, mCodeID);
  return !cadres.empty();
}

bool KLibMedia::HasOriginalInPackage() const {
  if (!FileExists()) return false;
  const std::string folderName = GetLastPathComponent(DeleteLastPathComponent(mOriginalFilePath));
  if (folderName.size() < 2 || folderName[0] != '#') return false;
  const int codeId = std::atoi(folderName.c_str() + 1);
  if (codeId <= 0) return false;
  return KLibMediaQueries::Open(mConnexion)->MediaExists(codeId);
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string KLibMedia::StrOnlineStatus() const {
  KLibSession* session = GetSession();
  if (session == nullptr || session->GetPrefs() == nullptr) return std::string();
  if (!session->GetPrefs()->GetPreferenceBool(kPrefsAllowUploadMedias, false)) return std::string();
  const char* key = "KVLOC_MEDIAS_ONLINE_STATUS_NOTCHECKED";
  if (!FileExists()) {
    key = "KVLOC_MEDIAS_ONLINE_STATUS_NOFILE";
  } else {
    switch (mUploadableStatus) {
      case eUplodableNotChecked:
      case eUplodableHashError:
        key = "KVLOC_MEDIAS_ONLINE_STATUS_HASHERROR";
        break;
      case eUplodableOk:
        switch (KOLMediasGetMediaStatus(const_cast<KLibMedia*>(this))) {
          case 1:
            key = "KVLOC_MEDIAS_ONLINE_STATUS_ONLINE";
            break;
          case 2:
            key = "KVLOC_MEDIAS_ONLINE_STATUS_PENDING";
            break;
          case 3:
            key = "KVLOC_MEDIAS_ONLINE_STATUS_UPLOADING";
            break;
          case 19:
            key = "KVLOC_MEDIAS_ONLINE_STATUS_ERROR_SERVER";
            break;
          default:
            break;
        }
        break;
      case eUplodableNoFile:
        key = "KVLOC_MEDIAS_ONLINE_STATUS_NOFILE";
        break;
      case eUplodableTooBig:
        key = "KVLOC_MEDIAS_ONLINE_STATUS_TOOBIG";
        break;
      case eUplodableBadFormat:
        key = "KVLOC_MEDIAS_ONLINE_STATUS_BADFORMAT";
        break;
      default:
        break;
    }
  }
  return session->GetLocalizedString(key);
}

std::string KLibMedia::StrDate(int format, bool flag1, bool flag2) const {
  if (mCodeID == 0 || mDateGed.empty()) return std::string();
  KLibDate date(GetSession());
  date.SetDateGed(mDateGed);
  return date.GetString(format, flag1, flag2);
}
