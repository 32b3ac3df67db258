#pragma once
// A media of a family file: one row of table Medias (a picture, a scanned document, a PDF, a
// sound or a video). The file itself is copied into the family package: every media has a
// folder of its own, "#" followed by its CodeID, inside the package's "Media" folder, holding
// the file under its safe name (pictures other than PDF are stored as JPEG) and a first copy
// with the extension "bmk". The record keeps the path of the file it was made from (the
// original), the name of its file in the package, a date, a private flag and the facts the
// online backup needs (size, modification date, XXH32 digest, upload status). A thumbnail is
// kept in table MediasVignette. The media carries a note and labels (label kind 2).
//
// Paths and safety. Every file the record reads, copies, hashes, moves or writes in the package
// lies inside the package's media folder: a file name or folder that would leave it (through
// "..", a separator or a symbolic link) is never used. The original path is trusted only when
// the application set it with SetOriginalFilePath (a file the user chose); a path read from a
// family file, from a GEDCOM file (SetOriginalFilePathFromGedcom) or copied from another family
// file (CopyTo) is only used when it lies inside this family package, or inside the folder
// given to RelinkFile. Thumbnails are written through a private temporary file.

#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyEtiquette.h"
#include "model/KLibPropertyNote.h"

// Upload status of a media towards the online backup; only status 100 is sent.
enum EKLibUplodableStatus : int {
  eUplodableNotChecked = 0,    // not checked yet
  eUplodableOk = 100,          // checked: the file can be sent, its digest is in Hash
  eUplodableNoFile = 200,      // no file in the package
  eUplodableTooBig = 201,      // file larger than 1 GiB
  eUplodableBadFormat = 202,   // the path is a folder, or the extension is excluded
  eUplodableHashError = 203,   // the digest came out 0
};

class KLibMedia : public KLibObjetDb, public KLibPropertyNote, public KLibPropertyEtiquette {
 public:
  // Files above this size (1 GiB) are never digested.
  static constexpr long long kMaxHashedFileSize = 1073741824LL;

  // Clear, then Load(codeId) when codeId is not 0.
  KLibMedia(KLibDatabaseFiler* connexion, int codeId);
  KLibMedia(const KLibMedia& other) = default;
  KLibMedia& operator=(const KLibMedia& other) = default;
  ~KLibMedia() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields).
  void Load(int codeId) override;
  // SaveRenamingFile with an empty previous name.
  [[nodiscard]] bool Save() override;
  // Base, note and label clears, then every field empty (the original path untrusted).
  void Clear() override;

  // Saves the record and keeps the packaged file in step with it; previousName is the packaged
  // file name before a rename, empty for a plain save. A new media imports its file. False
  // when the packaged file could not be moved to its new name (nothing saved) or the row
  // could not be written.
  [[nodiscard]] bool SaveRenamingFile(const std::string& previousName);

  // Clears cible, copies the date, original path, names, private flag and use date, then saves
  // cible; a new cible thereby imports a copy of this media's packaged file into its own folder
  // (the original path of a copied media is never read).
  void CopyTo(KLibMedia& cible) const;

  // ---- Fields ----
  const std::string& GetDateModifFile() const { return mDateModifFile; }
  void SetDateModifFile(const std::string& date) { mDateModifFile = date; }
  const std::string& GetDateGed() const { return mDateGed; }
  void SetDateGed(const std::string& date) { mDateGed = date; }
  double GetDateTri() const { return mDateTri; }
  void SetDateTri(double dateTri) { mDateTri = dateTri; }
  std::string GetOriginalFilePath() const { return mOriginalFilePath; }
  // The path of a file the user chose: when it holds a ":", every "\" becomes "/". The path is
  // trusted (a new media imports it on its first save).
  void SetOriginalFilePath(const std::string& path);
  // The stored path as read from the family file (untrusted, unchanged).
  void _SetOriginalFilePath(const std::string& path);
  // The original path from a GEDCOM FILE value (untrusted; kept relative).
  void SetOriginalFilePathFromGedcom(const std::string& value);
  // Whether the original path was set by the application as a file the user chose.
  bool IsOriginalFilePathTrusted() const { return mOriginalPathTrusted; }
  const std::string& GetOriginalFilePathUCD() const { return mOriginalFilePathUCD; }
  void SetOriginalFilePathUCD(const std::string& text) { mOriginalFilePathUCD = text; }
  const std::string& GetFileName() const { return mFileName; }
  void SetFileName(const std::string& name) { mFileName = name; }
  const std::string& GetFileNameUCD() const { return mFileNameUCD; }
  void SetFileNameUCD(const std::string& text) { mFileNameUCD = text; }
  const std::string& GetDateUtilisation() const { return mDateUtilisation; }
  void SetDateUtilisation(const std::string& date) { mDateUtilisation = date; }
  bool GetPrivate() const { return mPrivate; }
  KLibMedia& SetPrivate(bool isPrivate) {
    mPrivate = isPrivate;
    return *this;
  }
  unsigned int GetFileSize() const { return mFileSize; }
  void SetFileSize(unsigned int size) { mFileSize = size; }
  int GetHash() const { return mHash; }
  void SetHash(int hash) { mHash = hash; }
  EKLibUplodableStatus GetUploadableStatus() const { return mUploadableStatus; }
  void SetUploadableStatus(EKLibUplodableStatus status) { mUploadableStatus = status; }
  bool GetHashOriginal() const { return mHashOriginal; }
  void SetHashOriginal(bool hashOriginal) { mHashOriginal = hashOriginal; }

  // ---- Kind of file (lower-case extension of FileName) ----
  bool IsImage() const;  // PDF included
  bool IsPdf() const;
  bool IsAudio() const;
  bool IsVideo() const;
  std::string GetExtension() const;
  // The path's lower-case extension is one of the picture extensions.
  static bool IsImageExtension(const std::string& path);

  // ---- Files ----
  // The media folder of the package joined with "#" and the CodeID.
  std::string GetDirectoryPath() const;
  // The folder joined with FileName made safe for a file name.
  std::string GetFullPath() const;
  static std::string GetDirectoryPath(const std::string& folder, int codeId);
  static std::string GetFilePath(const std::string& folder, const std::string& name);
  // GetFullPath encoded as a URL path by the application callback.
  std::string GetFullPathEncoded() const;
  // The packaged file lies inside the media folder and can be read.
  bool FileExists() const;
  // ImportFile of the original path, when that path is trusted or lies inside the package.
  [[nodiscard]] bool ImportOriginalFile();
  // Copies the file at path (a file the user chose, or a path already confined by the caller)
  // into the media's folder: pictures other than PDF become JPEG through the application, any
  // other file is copied byte for byte. False when nothing was written.
  [[nodiscard]] bool ImportFile(const std::string& path);
  // Finds the original file again from the folder of an imported file (the original path as
  // it is, the folder with the original's last component, the folder with the whole original
  // path; only paths inside that folder or the package are used), then makes its thumbnail and
  // imports it. False when no file was found.
  [[nodiscard]] bool RelinkFile(const std::string& folder);
  // Renames the packaged file to nouveauNom with the current extension. False, with erreur set
  // to the localised message, when the file could not be moved.
  [[nodiscard]] bool Rename(const std::string& nouveauNom, std::string& erreur);
  // FileName, or FileName without its extension.
  std::string StrFileName(bool avecExtension) const;
  // The packaged file's XXH32 digest differs from Hash (false for a missing file or a file
  // above kMaxHashedFileSize, which is never read).
  bool IsHashModified() const;

  // ---- Thumbnails ----
  // The picture (or other document) at path loaded by the application, reduced to at most 320
  // pixels on its longer side and stored as JPEG bytes. True when a thumbnail was stored.
  [[nodiscard]] bool CreateVignette(const std::string& path);
  // CreateVignette of the original path, when that path is trusted or lies inside the package.
  [[nodiscard]] bool CreateVignetteFromOriginal();
  // A copy of the stored thumbnail (malloc, owned by the caller) and its size; null when none.
  char* GetVignette(int& taille) const;
  [[nodiscard]] bool DeleteVignette();

  // ---- Tests ----
  // At least one media link refers to the media (also true when the links cannot be counted).
  bool IsUsed() const;
  bool IsImageAffichable() const;
  // The media was made as a frame of another media.
  bool IsImageDecoupee() const;
  // Frames were cut from the media.
  bool HasCadres() const;
  // The packaged file exists and the original path lies in the folder of an existing media.
  bool HasOriginalInPackage() const;

  // ---- Texts ----
  std::string StrOnlineStatus() const;
  std::string StrDate(int format, bool flag1, bool flag2) const;

 private:
  // Keeps a first copy of the packaged file (extension "bmk") unless the folder has one.
  void KeepBmkCopy(const std::string& packagedFile) const;
  // The path is a plain file name inside the media folder of the package.
  bool IsInMediaFolder(const std::string& path) const;
  // The path may be read as an original: trusted, or inside the package.
  bool MayReadOriginal(const std::string& path) const;
  // Moves the packaged file from oldPath to the current name; false when it stays at oldPath.
  [[nodiscard]] bool MovePackagedFile(const std::string& oldPath);
  // Size, modification date, digest and status of the packaged file, then the row again.
  void RefreshFileFacts(const std::string& path, long long size);

  std::string mDateModifFile;
  std::string mDateGed;
  double mDateTri = 0.0;
  std::string mOriginalFilePath;
  std::string mOriginalFilePathUCD;
  std::string mFileName;
  std::string mFileNameUCD;
  std::string mDateUtilisation;
  bool mPrivate = false;
  unsigned int mFileSize = 0;
  int mHash = 0;
  EKLibUplodableStatus mUploadableStatus = eUplodableNotChecked;
  bool mHashOriginal = false;
  // Set only by SetOriginalFilePath.
  bool mOriginalPathTrusted = false;
  // A packaged file of another media (confined to its own media folder) that the next save of
  // a new media imports in place of the original path (CopyTo).
  std::string mImportSourcePath;
};
