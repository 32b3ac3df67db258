#include "session/KLibXXH32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

struct KLibXXH32Vector {
  std::string input;
  uint32_t seed;
  uint32_t digest;
};

// Published XXH32 reference values.
static const std::vector<KLibXXH32Vector>& KLibXXH32ReferenceVectors() {
  static const std::vector<KLibXXH32Vector> vectors = {
      {"", 0, 0x02CC5D05u},
      {"a", 0, 0x550D7456u},
      {"abc", 0, 0x32D153FFu},
      {"test", 0, 1042293711u},
      {"test", 123, 2758658570u},
      {"The quick brown fox jumps over the lazy dog", 43, 0x752CD1B8u},
  };
  return vectors;
}

TEST(KLibXXH32Hasher, MatchesReferenceVectors) {
  for (const KLibXXH32Vector& v : KLibXXH32ReferenceVectors()) {
    XXHash32 hasher(v.seed);
    if (!v.input.empty()) {
      EXPECT_TRUE(hasher.add(v.input.data(), v.input.size()));
    }
    EXPECT_EQ(hasher.hash(), v.digest) << "«" << v.input << "» seed " << v.seed;
  }
}

TEST(KLibXXH32Hasher, PiecesOfAnySizeGiveTheSameDigest) {
  for (const KLibXXH32Vector& v : KLibXXH32ReferenceVectors()) {
    XXHash32 byByte(v.seed);
    for (char c : v.input) byByte.add(&c, 1);
    EXPECT_EQ(byByte.hash(), v.digest) << "«" << v.input << "»";
  }
  // Uneven pieces across stripe boundaries, with the digest asked in between.
  const std::string text = "The quick brown fox jumps over the lazy dog";
  XXHash32 pieces(43);
  size_t offset = 0;
  for (size_t size : {5u, 16u, 1u, 21u}) {
    EXPECT_TRUE(pieces.add(text.data() + offset, size));
    offset += size;
    pieces.hash();
  }
  EXPECT_EQ(pieces.hash(), 0x752CD1B8u);
}

TEST(KLibXXH32Hasher, EmptyOrAbsentInputChangesNothing) {
  XXHash32 hasher(0);
  EXPECT_TRUE(hasher.add("abc", 3));
  EXPECT_FALSE(hasher.add("xyz", 0));
  EXPECT_FALSE(hasher.add(nullptr, 5));
  EXPECT_EQ(hasher.hash(), 0x32D153FFu);
}

class KLibXXH32FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/klib_xxh32_XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    mPath = pattern;
  }
  void TearDown() override { std::remove(mPath.c_str()); }

  void WriteFile(const std::string& content) {
    FILE* file = std::fopen(mPath.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), file), content.size());
    std::fclose(file);
  }

  std::string mPath;
};

TEST_F(KLibXXH32FileTest, DigestOfFileContent) {
  WriteFile("The quick brown fox jumps over the lazy dog");
  EXPECT_EQ(XXHash32OfFile(mPath, 43), 0x752CD1B8u);
  WriteFile("abc");
  EXPECT_EQ(XXHash32OfFile(mPath, 0), 0x32D153FFu);
}

TEST_F(KLibXXH32FileTest, FileLongerThanOneReadBlock) {
  // 1 MiB and a few bytes: the second read is short and not a whole number of stripes.
  std::string content(1024 * 1024 + 37, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  WriteFile(content);
  XXHash32 whole(7);
  whole.add(content.data(), content.size());
  EXPECT_EQ(XXHash32OfFile(mPath, 7), whole.hash());
  // Changing the last byte changes the digest.
  content.back() = static_cast<char>(content.back() ^ 1);
  WriteFile(content);
  EXPECT_NE(XXHash32OfFile(mPath, 7), whole.hash());
}

TEST_F(KLibXXH32FileTest, MissingOrEmptyFileGivesDigestOfEmptyInput) {
  WriteFile("");
  EXPECT_EQ(XXHash32OfFile(mPath, 0), 0x02CC5D05u);
  EXPECT_EQ(XXHash32OfFile(mPath + ".missing", 0), 0x02CC5D05u);
  EXPECT_EQ(XXHash32OfFile(mPath + ".missing", 123), XXHash32OfFile(mPath, 123));
}
