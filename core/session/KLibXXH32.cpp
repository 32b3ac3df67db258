#include "session/KLibXXH32.h"

#include <xxhash.h>

#include <cstdio>
#include <vector>

struct XXHash32::State {
  XXH32_state_t* state = nullptr;
  ~State() {
    if (state != nullptr) XXH32_freeState(state);
  }
};

XXHash32::XXHash32(uint32_t seed) : mSeed(seed), mState(std::make_unique<State>()) {
  mState->state = XXH32_createState();
  if (mState->state != nullptr) XXH32_reset(mState->state, seed);
}

XXHash32::~XXHash32() = default;
XXHash32::XXHash32(XXHash32&&) noexcept = default;
XXHash32& XXHash32::operator=(XXHash32&&) noexcept = default;

bool XXHash32::add(const void* bytes, uint64_t length) {
  if (bytes == nullptr || length == 0) return false;
  if (!mState || mState->state == nullptr) return false;
  // size_t holds any length on the 64-bit targets; feed in pieces where it would not.
  const auto* data = static_cast<const unsigned char*>(bytes);
  while (length > 0) {
    const size_t piece = length > SIZE_MAX ? SIZE_MAX : static_cast<size_t>(length);
    if (XXH32_update(mState->state, data, piece) != XXH_OK) return false;
    data += piece;
    length -= piece;
  }
  return true;
}

uint32_t XXHash32::hash() const {
  if (!mState || mState->state == nullptr) return XXH32(nullptr, 0, mSeed);
  return XXH32_digest(mState->state);
}

uint32_t XXHash32OfFile(const std::string& path, uint32_t seed) {
  constexpr size_t kBlockSize = 1024 * 1024;
  XXHash32 hasher(seed);
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return hasher.hash();
  std::vector<unsigned char> buffer(kBlockSize);
  for (;;) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (got == 0) break;
    hasher.add(buffer.data(), got);
    if (got < buffer.size() && (std::feof(file) || std::ferror(file))) break;
  }
  std::fclose(file);
  return hasher.hash();
}
