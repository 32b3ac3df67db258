#pragma once
// Read access to a zip archive over libzip: open read-only, count and describe the entries,
// copy an entry's content out in chunks, close. The content is never held whole in memory,
// and it is bounded by the size the archive states for the entry: an entry whose data turn
// out longer or shorter than stated is reported, not trusted.
//
// Not copyable; one archive object is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "KLibZipEntry.h"

struct zip;

// Results of KLibZipArchive::ReadEntry.
enum class EKLibZipReadResult {
  kOk = 0,
  kNotOpen,        // the archive is not open, or the entry is null or not one of its entries
  kOpenFailed,     // the entry's data cannot be opened (unsupported method, encrypted ...)
  kReadFailed,     // libzip reported an error while reading (corrupt data, CRC mismatch ...)
  kTooLong,        // the data go on past the size the archive states
  kTooShort,       // the data end before the size the archive states
  kSinkFailed,     // the sink refused a chunk
};

class KLibZipArchive {
 public:
  // Receives the entry's content chunk by chunk; answers false to stop the copy.
  using ChunkSink = std::function<bool(const char* data, size_t length)>;

  explicit KLibZipArchive(std::string path);
  ~KLibZipArchive();
  KLibZipArchive(const KLibZipArchive&) = delete;
  KLibZipArchive& operator=(const KLibZipArchive&) = delete;

  const std::string& GetPath() const { return mPath; }

  // Opens the archive read-only, without the consistency check and without password. True when
  // open (also when it already was). A file that is not a readable zip archive: false, and
  // GetLastError tells why.
  [[nodiscard]] bool Open();
  bool IsOpen() const { return mArchive != nullptr; }
  // Closes the archive. True when it was closed cleanly or was not open; on failure the archive
  // is discarded all the same (the object is closed afterwards in every case).
  [[nodiscard]] bool Close();

  // Number of entries; 0 when not open.
  uint64_t GetNbEntries() const;
  // The entry at the index, name raw; the null entry past the last entry, when not open, or when
  // the archive cannot describe it.
  KLibZipEntry GetEntry(uint64_t index) const;

  // Copies the entry's uncompressed content to the sink in chunks of at most chunkSize bytes
  // (at least 1). At most the stated size reaches the sink.
  [[nodiscard]] EKLibZipReadResult ReadEntry(const KLibZipEntry& entry, const ChunkSink& sink, size_t chunkSize) const;

  // The message of the last failure of Open, Close or ReadEntry (libzip's wording); empty after
  // a success.
  const std::string& GetLastError() const { return mLastError; }

 private:
  std::string mPath;
  struct zip* mArchive = nullptr;
  mutable std::string mLastError;
};
