#pragma once
// Unpacking of a GEDZ file: a zip archive holding a GEDCOM file named "gedcom.ged" at its root,
// usually with the media files it refers to. The archive is unpacked, one entry per call, into
// the folder "temp" of the destination family file's package; the importer then reads the
// extracted "gedcom.ged" and looks for media in that folder, which it removes when the import
// ends.
//
// The importer drives the three steps (open, one entry per call so that progress is reported
// and cancellation checked between entries, finish) and passes every message on to its import
// log through the message sink. Step results are those of the pre-parse steps
// (kGedcomStepGoOn, kGedcomStepFailed).
//
// Confinement: an entry name is taken as UTF-8 (CP1252 when it is not valid UTF-8), its
// backslashes are read as separators, and a name that is absolute (a leading separator or a
// drive letter) or holds a ".." component is refused. Folders and files are made relative to
// the extraction folder without following symbolic links, so no entry is ever written outside
// it. Each entry's content is copied in 512 KiB chunks and bounded by the size the archive
// states; an entry that cannot be written, or whose content does not match the archive, is
// reported and left out (no partial file stays).
//
// Size limits (KLibGedzLimits): before anything is written, the free space of the extraction
// folder must hold what the archive states (the reader never passes more than an entry's
// stated size, so the stated sizes bound what can be written), up to the total limit. While
// writing, the bytes actually written are counted, whatever the archive states: an entry
// that expands beyond the ratio limit, or an archive beyond the total limit, stops the
// extraction before the chunk that would cross the limit is written. A stop is fatal: the
// partial file goes, the extraction folder is removed, ExtractEntry answers false and Finish
// kGedcomStepFailed, and the message says why.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gedcom/KLibGedcomStep.h"

class KLibZipArchive;
class KLibZipEntry;

// The bounds of one extraction. The defaults are the program's; tests give small ones.
struct KLibGedzLimits {
  // Most bytes written for the whole archive.
  uint64_t maxTotalBytes = uint64_t{4} << 30;
  // Most bytes written per byte of an entry's compressed data...
  uint64_t maxRatio = 200;
  // ...once the entry is past this size: small files that compress very well still pass.
  uint64_t ratioFreeBytes = uint64_t{8} << 20;
  // Answers the free space of a folder in bytes, false when it cannot tell; when not set, the
  // file system is asked.
  std::function<bool(const std::string& folder, uint64_t& freeBytes)> freeSpace;
};

// Why an extraction stopped.
enum class EKLibGedzStop : int {
  kNone = 0,
  kDiskSpace = 1,  // the folder has not the free space the archive needs
  kTotalSize = 2,  // the archive expands beyond maxTotalBytes
  kRatio = 3,      // an entry expands beyond maxRatio times its compressed size
};

class KLibGedzExtractor {
 public:
  using MessageSink = std::function<void(const std::string& message)>;

  // Name of the extraction folder inside the family file's package, and of the GEDCOM file
  // expected at the archive's root.
  static constexpr const char* kExtractFolderName = "temp";
  static constexpr const char* kGedcomFileName = "gedcom.ged";
  static constexpr size_t kCopyChunkSize = 524288;

  explicit KLibGedzExtractor(MessageSink sink, KLibGedzLimits limits = KLibGedzLimits());
  ~KLibGedzExtractor();
  KLibGedzExtractor(const KLibGedzExtractor&) = delete;
  KLibGedzExtractor& operator=(const KLibGedzExtractor&) = delete;

  // Sets the extraction folder (the package path + "temp"), makes it with its parents, and
  // opens the archive read-only. kGedcomStepGoOn when open; kGedcomStepFailed with
  // "<fatal error> Could not open zip file", or with "<fatal error> Not enough free disk
  // space ..." when the folder cannot hold what the archive states (the archive is closed).
  [[nodiscard]] EKLibGedcomStep OpenArchive(const std::string& archivePath, const std::string& packagePath);

  // Handles the entry at the current index (extracted, or refused with a warning) and moves to
  // the next one: true. False when no entry is left (the caller then runs Finish), when no
  // archive is open, or when a limit stopped the extraction (Finish then fails).
  [[nodiscard]] bool ExtractEntry();

  // Closes the archive and checks for a readable "gedcom.ged" at the root of the extraction
  // folder. kGedcomStepGoOn when found (GetGedcomPath names it); kGedcomStepFailed with
  // "<fatal error> Close zip file failed" or "<fatal error> No gedcom.ged found in extracted
  // directory !", and without a further message after a stop.
  [[nodiscard]] EKLibGedcomStep Finish();

  // Removes the extraction folder with its content when it exists, with the message
  // "[ Deleting temp directory === ]". A folder that is a symbolic link is not followed (a
  // warning, nothing removed). True when nothing is left to remove.
  [[nodiscard]] bool RemoveExtractDir();
  // The same for a folder given by its path (the importer's cleaning pass, once the extractor
  // is gone); an empty path does nothing.
  [[nodiscard]] static bool RemoveExtractDir(const std::string& extractDir, const MessageSink& sink);

  const std::string& GetExtractDir() const { return mExtractDir; }
  const std::string& GetGedcomPath() const { return mGedcomPath; }
  uint64_t GetEntryIndex() const { return mEntryIndex; }
  EKLibGedzStop GetStop() const { return mStop; }
  // Bytes written so far by this extraction.
  uint64_t GetBytesWritten() const { return mBytesWritten; }
  bool IsArchiveOpen() const;

  // The relative path at which an entry name is extracted ("a/b/c.jpg", no "." or empty
  // components, no trailing separator) and whether it names a folder (a trailing separator).
  // False when the name is refused: absolute, with a drive letter, with a ".." component, or
  // naming nothing (only separators and "." components).
  [[nodiscard]] static bool NormalizeEntryName(const std::string& rawName, std::string& relativePath,
                                               bool& isDirectory);

 private:
  void Message(const std::string& message) const;
  void CloseRootFolder();
  // The descriptor of the folder relativeFolder inside the extraction folder ("" for the
  // extraction folder itself), made when missing, symbolic links refused; -1 on failure.
  [[nodiscard]] int OpenFolder(const std::string& relativeFolder) const;
  void ExtractFolder(const std::string& name, const std::string& relativePath);
  void ExtractFile(const std::string& name, const std::string& relativePath, const KLibZipEntry& entry);
  // Whether the folder has room for what the archive states (up to the total limit); when
  // not, says so.
  [[nodiscard]] bool HasRoomForArchive();
  // Ends the extraction for the reason given: the message, then the extraction folder removed.
  void Stop(EKLibGedzStop reason, const std::string& message);

  MessageSink mSink;
  KLibGedzLimits mLimits;
  std::unique_ptr<KLibZipArchive> mArchive;
  // Size of the archive file: no entry's data can be longer, whatever the archive states.
  uint64_t mArchiveBytes = 0;
  uint64_t mBytesWritten = 0;
  EKLibGedzStop mStop = EKLibGedzStop::kNone;
  uint64_t mEntryIndex = 0;
  std::string mExtractDir;
  std::string mGedcomPath;
  int mRootFd = -1;
};
