// Replays the saved fuzz corpus of the GEDCOM reader through the fuzz entry function: every
// input that once mattered must still run to its end without a crash, a leak or a hang (the
// sanitizers of the test build check the rest).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KLibGedcomParserTestSupport.h"

int KLibGedcomFuzzOneInput(const uint8_t* data, size_t size);

TEST(KLibGedcomFuzzReplayTest, EveryCorpusFileRuns) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(KELVORA_FUZZ_CORPUS_DIR))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u) << "the seed corpus is missing";
  KLibGedcomTestLog log;
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(KLibGedcomFuzzOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
  // The seeds reach the passes' main paths.
  EXPECT_TRUE(log.Has("[ End GEDCOM pre-parsing = ]"));
  EXPECT_TRUE(log.Has("<fatal error> No EOL delimiter found"));
  EXPECT_TRUE(log.Has("<fatal error> EOF reached with no TRLR tag"));
  EXPECT_TRUE(log.Has("Ignored tag SUBM"));
}

TEST(KLibGedcomFuzzReplayTest, EdgeInputs) {
  const std::vector<std::string> inputs = {"", "\n", "\r\n\r\n", std::string("\xFF\xFE", 2), std::string("\xFE\xFF\x00", 3),
                                           std::string("\xEF\xBB\xBF", 3), "0 HEAD\n1 NOTE a\n2 CONC b",
                                           std::string("0\x00 \x00H\x00", 6), "0 HEAD\n1 CHAR ANSEL\n1 NOTE \xE8\n0 TRLR\n"};
  for (const std::string& input : inputs)
    EXPECT_EQ(KLibGedcomFuzzOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
}
