#include "KLibZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <utility>
#include <vector>

KLibZipArchive::KLibZipArchive(std::string path) : mPath(std::move(path)) {}

KLibZipArchive::~KLibZipArchive() {
  if (mArchive != nullptr) zip_discard(mArchive);
}

bool KLibZipArchive::Open() {
  if (mArchive != nullptr) return true;
  mLastError.clear();
  int code = 0;
  mArchive = zip_open(mPath.c_str(), ZIP_RDONLY, &code);
  if (mArchive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    mLastError = zip_error_strerror(&error);
    zip_error_fini(&error);
    return false;
  }
  return true;
}

bool KLibZipArchive::Close() {
  if (mArchive == nullptr) return true;
  mLastError.clear();
  if (zip_close(mArchive) == 0) {
    mArchive = nullptr;
    return true;
  }
  mLastError = zip_strerror(mArchive);
  zip_discard(mArchive);
  mArchive = nullptr;
  return false;
}

uint64_t KLibZipArchive::GetNbEntries() const {
  if (mArchive == nullptr) return 0;
  const zip_int64_t count = zip_get_num_entries(mArchive, 0);
  return count < 0 ? 0 : static_cast<uint64_t>(count);
}

KLibZipEntry KLibZipArchive::GetEntry(uint64_t index) const {
  if (mArchive == nullptr || index >= GetNbEntries()) return KLibZipEntry();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(mArchive, index, ZIP_FL_ENC_RAW, &st) != 0) return KLibZipEntry();
  if ((st.valid & ZIP_STAT_NAME) == 0 || st.name == nullptr) return KLibZipEntry();
  const uint64_t size = (st.valid & ZIP_STAT_SIZE) != 0 ? st.size : 0;
  const uint64_t compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) != 0 ? st.comp_size : 0;
  return KLibZipEntry(index, st.name, size, compressedSize);
}

EKLibZipReadResult KLibZipArchive::ReadEntry(const KLibZipEntry& entry, const ChunkSink& sink,
                                             size_t chunkSize) const {
  mLastError.clear();
  if (mArchive == nullptr || entry.IsNull() || entry.GetIndex() >= GetNbEntries()) {
    return EKLibZipReadResult::kNotOpen;
  }
  zip_file_t* file = zip_fopen_index(mArchive, entry.GetIndex(), 0);
  if (file == nullptr) {
    mLastError = zip_strerror(mArchive);
    return EKLibZipReadResult::kOpenFailed;
  }
  std::vector<char> buffer(std::max<size_t>(chunkSize, 1));
  EKLibZipReadResult result = EKLibZipReadResult::kOk;
  uint64_t remaining = entry.GetSize();
  while (remaining > 0) {
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(remaining, buffer.size()));
    const zip_int64_t got = zip_fread(file, buffer.data(), wanted);
    if (got < 0) {
      mLastError = zip_file_strerror(file);
      result = EKLibZipReadResult::kReadFailed;
      break;
    }
    if (got == 0) {
      result = EKLibZipReadResult::kTooShort;
      break;
    }
    if (!sink(buffer.data(), static_cast<size_t>(got))) {
      result = EKLibZipReadResult::kSinkFailed;
      break;
    }
    remaining -= static_cast<uint64_t>(got);
  }
  if (result == EKLibZipReadResult::kOk) {
    // One more read: the data must end here, and the end is where libzip checks the CRC.
    char extra = 0;
    const zip_int64_t got = zip_fread(file, &extra, 1);
    if (got > 0) {
      result = EKLibZipReadResult::kTooLong;
    } else if (got < 0) {
      mLastError = zip_file_strerror(file);
      result = EKLibZipReadResult::kReadFailed;
    }
  }
  zip_fclose(file);
  return result;
}
