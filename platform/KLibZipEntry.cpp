#include "KLibZipEntry.h"

#include <utility>

KLibZipEntry::KLibZipEntry(uint64_t index, std::string name, uint64_t size, uint64_t compressedSize)
    : mNull(false), mIndex(index), mName(std::move(name)), mSize(size), mCompressedSize(compressedSize) {}

bool KLibZipEntry::IsDirectory() const {
  return !mNull && !mName.empty() && mName.back() == '/';
}
