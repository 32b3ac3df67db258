#pragma once
// One entry of a zip archive as the archive's central directory describes it: its index, its
// name exactly as stored (no conversion of the name's bytes), the uncompressed and compressed
// sizes the archive states and whether it names a folder. An entry is a plain value; its content is read through
// the archive that gave it (KLibZipArchive::ReadEntry).

#include <cstdint>
#include <string>

class KLibZipEntry {
 public:
  // The null entry: what an archive gives for an index past its last entry.
  KLibZipEntry() = default;
  KLibZipEntry(uint64_t index, std::string name, uint64_t size, uint64_t compressedSize = 0);

  bool IsNull() const { return mNull; }
  uint64_t GetIndex() const { return mIndex; }
  // The name as stored in the archive, raw bytes (zip names are not always UTF-8).
  const std::string& GetName() const { return mName; }
  // The uncompressed size stated by the archive.
  uint64_t GetSize() const { return mSize; }
  // The size of the entry's data in the archive, as stated (0 when the archive states none).
  uint64_t GetCompressedSize() const { return mCompressedSize; }
  // A folder entry: its name ends with "/". Names written with backslashes are not folders
  // here; the caller decides what a backslash means.
  bool IsDirectory() const;
  bool IsFile() const { return !mNull && !IsDirectory(); }

 private:
  bool mNull = true;
  uint64_t mIndex = 0;
  std::string mName;
  uint64_t mSize = 0;
  uint64_t mCompressedSize = 0;
};
