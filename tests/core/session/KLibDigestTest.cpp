#include "session/KLibDigest.h"

#include <gtest/gtest.h>

#include <string>

#include "KLibTestTempFolder.h"

class KLibDigestTest : public KLibTempFolderTest {};

TEST_F(KLibDigestTest, DigestsAreUpperCaseHexadecimal) {
  EXPECT_EQ(StrMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(StrMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(StrSHA256(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  EXPECT_EQ(StrSHA256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(StrMD5(std::string("a\0b", 3)).size(), 32u);
  EXPECT_NE(StrMD5(std::string("a\0b", 3)), StrMD5("a"));
}

TEST_F(KLibDigestTest, FileMD5ReadsTheWholeFile) {
  EXPECT_EQ(FileMD5(P("missing.bin")), "");
  Write(P("abc.bin"), "abc");
  EXPECT_EQ(FileMD5(P("abc.bin")), "900150983CD24FB0D6963F7D28E17F72");
  // More than one read block.
  std::string large(1048576 + 1000, 'x');
  for (size_t i = 0; i < large.size(); i += 4099) large[i] = static_cast<char>('a' + i % 26);
  Write(P("large.bin"), large);
  EXPECT_EQ(FileMD5(P("large.bin")), StrMD5(large));
}
