#include "session/KLibLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

// Restores the process-wide log settings after each test.
class KLibLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLevel = gLogLevel;
    savedOutput = gLogOutput;
    savedFormat = gLogFormat;
    savedCategories = gLogCategories;
    gLogCategories.clear();
    gLogOutput = 1;
    gLogFormat = 0;
  }
  void TearDown() override {
    gLogLevel = savedLevel;
    gLogOutput = savedOutput;
    gLogFormat = savedFormat;
    gLogCategories = savedCategories;
  }
  int savedLevel = 0, savedOutput = 1, savedFormat = 0;
  std::vector<std::string> savedCategories;
};

namespace {

std::string ReadTraceFile(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

}  // namespace

KLIB_REGISTER_LOG_CATEGORY(logTestRegistered, "KLibLogTestRegistered");

TEST_F(KLibLogTest, CategoryFilterFollowsLevelChoiceAndDefaultList) {
  SetLogOptionsFromArguments({"log"});
  EXPECT_EQ(gLogLevel, 3);
  EXPECT_TRUE(IsLogEnabled(3, "SomeUnregisteredCategory"));
  EXPECT_FALSE(IsLogEnabled(3, "KLibLogTestRegistered"));
  EXPECT_TRUE(IsLogEnabled(1, "KLibLogTestRegistered"));
  EXPECT_TRUE(IsLogEnabled(2, "KLibLogTestRegistered"));

  SetLogOptionsFromArguments({"log", "-I", "KLibLogTestRegistered"});
  EXPECT_TRUE(IsLogEnabled(3, "KLibLogTestRegistered"));
}

TEST_F(KLibLogTest, AllAndCategoryOrder) {
  SetLogOptionsFromArguments({"log", "-I", "X", "-I", "all"});
  ASSERT_EQ(gLogCategories, std::vector<std::string>({"all"}));
  EXPECT_TRUE(IsLogEnabled(3, "KLibLogTestRegistered"));

  gLogCategories.clear();
  SetLogOptionsFromArguments({"log", "-I", "all", "-I", "X", "-I", "X", "-I"});
  ASSERT_EQ(gLogCategories, std::vector<std::string>({"all", "X"}));
  EXPECT_TRUE(IsLogEnabled(3, "KLibLogTestRegistered"));
}

TEST_F(KLibLogTest, LaterWordOfAGroupWins) {
  SetLogOptionsFromArguments({"error", "warn", "file", "booth", "reduce", "medium", "ignored"});
  EXPECT_EQ(gLogLevel, 2);
  EXPECT_EQ(gLogOutput, 3);
  EXPECT_EQ(gLogFormat, 1);
  SetLogOptionsFromArguments({});
  EXPECT_EQ(gLogLevel, 0);
}

TEST_F(KLibLogTest, ConsoleLineFormsAndLevelGate) {
  struct Case { int format; const char* expected; };
  const Case cases[] = {{0, "[CatA Fn:12] hello 7\n"}, {1, "[CatA] hello 7\n"}, {2, "hello 7\n"}};
  for (const Case& c : cases) {
    gLogLevel = 3;
    gLogFormat = c.format;
    testing::internal::CaptureStdout();
    KLibLogWrite(3, "CatA", "Fn", 12, "hello %d", 7);
    KLibLogWrite(4, "CatA", "Fn", 12, "too detailed");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, c.expected);
  }
  gLogLevel = 0;
  testing::internal::CaptureStdout();
  KLIB_LOG(1, "CatA", "error %s", "hidden");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(KLibLogTest, CategoryFileReceivesMessagesWhateverTheLevel) {
  gLogLevel = 0;
  FILE* trace = std::tmpfile();
  ASSERT_NE(trace, nullptr);
  SetLogCategoryFile("TraceCat", trace);
  KLIB_LOG(3, "TraceCat", "first %d", 1);
  KLIB_LOG(1, "OtherCat", "not for this file");
  KLIB_LOG(1, "TraceCat", "second");
  EXPECT_EQ(RemoveLogCategoryFile("TraceCat"), trace);
  KLIB_LOG(1, "TraceCat", "after removal");
  EXPECT_EQ(ReadTraceFile(trace), "first 1\nsecond\n");
  std::fclose(trace);
  EXPECT_EQ(RemoveLogCategoryFile("TraceCat"), nullptr);
}

TEST_F(KLibLogTest, OneFileSharedByCategoriesIsRemovedEverywhere) {
  FILE* shared = std::tmpfile();
  FILE* other = std::tmpfile();
  SetLogCategoryFile("SharedA", shared);
  SetLogCategoryFile("SharedB", shared);
  SetLogCategoryFile("Other", other);
  RemoveLogCategoryFileEntries(shared);
  KLIB_LOG(3, "SharedA", "gone");
  KLIB_LOG(3, "Other", "kept");
  EXPECT_EQ(RemoveLogCategoryFile("SharedB"), nullptr);
  EXPECT_EQ(RemoveLogCategoryFile("Other"), other);
  EXPECT_EQ(ReadTraceFile(shared), "");
  EXPECT_EQ(ReadTraceFile(other), "kept\n");
  std::fclose(shared);
  std::fclose(other);
}

TEST_F(KLibLogTest, LogFileFullFormUsesASpaceBeforeTheLine) {
  char dir[] = "/tmp/kelvora-log-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir), 0);
  gLogLevel = 2;
  gLogOutput = 2;
  gLogFormat = 0;
  KLibLogWrite(1, "KLibThread", "Start", 63, "KLibThread::Start fail %d", 11);
  KLibLogWrite(3, "KLibThread", "Start", 64, "not printed at level 2");
  std::ifstream in(std::string(dir) + "/Kelvora.log");
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "[KLibThread Start 63] KLibThread::Start fail 11\n");
  ASSERT_EQ(chdir(previous), 0);
}

TEST_F(KLibLogTest, LogStringWithFormatHasNoLengthLimit) {
  const std::string big(10000, 'x');
  EXPECT_EQ(LogStringWithFormat(1, "%s-%d", big.c_str(), 3), big + "-3");
  EXPECT_EQ(LogStringWithFormat(1, std::string("%s!"), "a"), "a!");
}
