#pragma once
// XXH32 digests (the 32-bit xxHash), used as the content fingerprint of media files.

#include <cstdint>
#include <memory>
#include <string>

// Streaming XXH32 hasher. Input may be added in pieces of any size; the digest equals XXH32
// of everything added, with the hasher's seed.
class XXHash32 {
 public:
  explicit XXHash32(uint32_t seed);
  ~XXHash32();
  XXHash32(XXHash32&&) noexcept;
  XXHash32& operator=(XXHash32&&) noexcept;
  XXHash32(const XXHash32&) = delete;
  XXHash32& operator=(const XXHash32&) = delete;

  // Takes the bytes in. False, with nothing changed, when bytes is null or length is 0.
  bool add(const void* bytes, uint64_t length);
  // Digest of everything added so far; the hasher stays usable for more input.
  uint32_t hash() const;

 private:
  struct State;
  uint32_t mSeed;
  std::unique_ptr<State> mState;
};

// Digest of the file's content, read in blocks of 1 MiB. A file that cannot be opened gives
// the digest of empty input for the seed.
uint32_t XXHash32OfFile(const std::string& path, uint32_t seed);
