#include "session/KLibDirectoryCopy.h"

#include <gtest/gtest.h>

#include "KLibTestTempFolder.h"
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "session/KLibProgressCallback.h"
#include "session/KLibFileServices.h"

// Records every call a directory copy makes on its progress callback.
class KLibDirectoryCopyRecorder : public KLib::KLibCopyProgressCallback {
 public:
  int64_t Progress(int64_t done, int64_t total) override {
    progress.emplace_back(done, total);
    return 0;
  }
  void SetTotal(int64_t total) override { totals.push_back(total); }
  void IncrementCount() override { ++increments; }

  std::vector<std::pair<int64_t, int64_t>> progress;
  std::vector<int64_t> totals;
  int increments = 0;
};

// A general progress callback that records its messages and whose clock can be made to show that
// enough processor time went by since its last restart.
class KLibDirectoryCopyTarget : public KLibProgressCallback {
 public:
  struct Message {
    std::string text;
    int value;
    int maximum;
  };

  bool NotifyProgress(const std::string& text, int value, int maximum) override {
    messages.push_back({text, value, maximum});
    return false;  // the copy does not consult the answer
  }

  // Moves the clock start three tenths of a second back.
  void AgeClock() {
    const uint64_t back = 300000;
    uint64_t now = Ticks();
    while (now < back) now = Ticks();  // only in a process younger than that
    mClockStart = now - back;
  }

  std::vector<Message> messages;

 private:
  static uint64_t Ticks() {
    return static_cast<uint64_t>(static_cast<double>(std::clock()) * 1000000.0 / CLOCKS_PER_SEC);
  }
};

class KLibDirectoryCopyTest : public KLibTempFolderTest {
 protected:
  // src holds 3 files at the top and 2 in sub/ (one of them in sub/deeper/).
  void MakeSourceTree() {
    ASSERT_TRUE(CreateDirectoryAtPath(P("src/sub/deeper"), true));
    Write(P("src/one.txt"), "1");
    Write(P("src/two.jpg"), "2");
    Write(P("src/été.txt"), "3");
    Write(P("src/sub/four.txt"), "4");
    Write(P("src/sub/deeper/five.txt"), "5");
  }

};

TEST_F(KLibDirectoryCopyTest, CountsFilesThroughEveryLevel) {
  MakeSourceTree();
  EXPECT_EQ(CountFilesInDirectory(P("src")), 5);
  EXPECT_EQ(CountFilesInDirectory(P("src/sub")), 2);

  ASSERT_TRUE(CreateDirectoryAtPath(P("empty/nested"), true));
  EXPECT_EQ(CountFilesInDirectory(P("empty")), 0);
  EXPECT_EQ(CountFilesInDirectory(P("missing")), 0);

  // A link to a folder is followed; a link to a file counts as a file.
  ASSERT_EQ(::symlink(P("src/sub").c_str(), P("empty/folder-link").c_str()), 0);
  ASSERT_EQ(::symlink(P("src/one.txt").c_str(), P("empty/file-link").c_str()), 0);
  EXPECT_EQ(CountFilesInDirectory(P("empty")), 3);
}

TEST_F(KLibDirectoryCopyTest, CopiesTheWholeTree) {
  MakeSourceTree();
  Write(P("dst/one.txt"), "old");  // an existing file is replaced, its side copy removed
  EXPECT_TRUE(CopyDirectory(P("src"), P("dst"), true, nullptr, nullptr));
  EXPECT_EQ(Read(P("dst/one.txt")), "1");
  EXPECT_EQ(Read(P("dst/two.jpg")), "2");
  EXPECT_EQ(Read(P("dst/été.txt")), "3");
  EXPECT_EQ(Read(P("dst/sub/four.txt")), "4");
  EXPECT_EQ(Read(P("dst/sub/deeper/five.txt")), "5");
  EXPECT_FALSE(IsFileReadable(P("dst/one~")));
  EXPECT_EQ(CountFilesInDirectory(P("dst")), 5);

  // An empty source gives an empty destination, created with its parents.
  ASSERT_TRUE(CreateDirectoryAtPath(P("empty"), false));
  EXPECT_TRUE(CopyDirectory(P("empty"), P("a/b/copy"), false, nullptr, nullptr));
  EXPECT_TRUE(IsDirectory(P("a/b/copy")));
}

TEST_F(KLibDirectoryCopyTest, LoopsAreWalkedOnce) {
  MakeSourceTree();
  // A link from deep inside the tree back to its top, and a copy into a folder of the source.
  ASSERT_EQ(::symlink(P("src").c_str(), P("src/sub/deeper/back-to-top").c_str()), 0);
  EXPECT_EQ(CountFilesInDirectory(P("src")), 5);

  EXPECT_TRUE(CopyDirectory(P("src"), P("dst"), true, nullptr, nullptr));
  EXPECT_EQ(CountFilesInDirectory(P("dst")), 5);

  EXPECT_TRUE(CopyDirectory(P("src"), P("src/inside"), true, nullptr, nullptr));
  EXPECT_EQ(Read(P("src/inside/sub/four.txt")), "4");
  EXPECT_FALSE(IsDirectory(P("src/inside/inside")));
}

TEST_F(KLibDirectoryCopyTest, CallbackWithoutCounterGetsTotalsAndFileCounts) {
  MakeSourceTree();
  KLibDirectoryCopyRecorder recorder;
  EXPECT_TRUE(CopyDirectory(P("src"), P("dst"), true, &recorder, nullptr));
  EXPECT_TRUE(recorder.progress.empty());
  EXPECT_EQ(recorder.increments, 5);
  // Each level sets the total to the file count of its own sub-tree.
  std::vector<int64_t> totals = recorder.totals;
  std::sort(totals.begin(), totals.end());
  EXPECT_EQ(totals, (std::vector<int64_t>{1, 2, 5}));
  EXPECT_EQ(recorder.totals.front(), 5);
}

TEST_F(KLibDirectoryCopyTest, CallbackWithCounterGetsOneStepPerEntry) {
  MakeSourceTree();
  KLibDirectoryCopyRecorder recorder;
  int64_t counter = 10;
  EXPECT_TRUE(CopyDirectory(P("src"), P("dst"), true, &recorder, &counter));
  // 5 files and 2 folders, counted by one counter shared by every level.
  EXPECT_EQ(counter, 17);
  ASSERT_EQ(recorder.progress.size(), 7u);
  for (size_t i = 0; i < recorder.progress.size(); ++i) {
    EXPECT_EQ(recorder.progress[i].first, static_cast<int64_t>(10 + i));
    EXPECT_EQ(recorder.progress[i].second, -1);
  }
  EXPECT_EQ(recorder.increments, 5);

  // A counter without a callback is left alone.
  int64_t untouched = 3;
  EXPECT_TRUE(CopyDirectory(P("src"), P("dst2"), true, nullptr, &untouched));
  EXPECT_EQ(untouched, 3);
}

TEST_F(KLibDirectoryCopyTest, FailuresAndTheStopFlag) {
  ASSERT_TRUE(CreateDirectoryAtPath(P("src"), false));
  Write(P("src/a"), "A");
  Write(P("src/b"), "B");
  std::vector<std::string> order;
  ListDirectory(P("src"), order);  // the walk follows the same order
  ASSERT_EQ(order.size(), 2u);
  const std::string first = order[0];
  const std::string last = order[1];

  // Makes copying the named file into the folder fail: the destination exists and its side name is
  // held by a folder that cannot be removed.
  auto block = [this](const std::string& folder, const std::string& name) {
    ASSERT_TRUE(CreateDirectoryAtPath(P(folder + "/" + name + "~"), true));
    Write(P(folder + "/" + name + "~/inside"), "x");
    Write(P(folder + "/" + name), "old");
  };

  block("keepgoing", first);
  EXPECT_TRUE(CopyDirectory(P("src"), P("keepgoing"), false, nullptr, nullptr));
  EXPECT_EQ(Read(P("keepgoing/" + first)), "old");
  EXPECT_EQ(Read(P("keepgoing/" + last)), last == "a" ? "A" : "B");

  block("stop", first);
  EXPECT_FALSE(CopyDirectory(P("src"), P("stop"), true, nullptr, nullptr));
  EXPECT_FALSE(IsFileReadable(P("stop/" + last)));

  // Without the flag the result is that of the last entry.
  block("lastfails", last);
  EXPECT_FALSE(CopyDirectory(P("src"), P("lastfails"), false, nullptr, nullptr));
  EXPECT_EQ(Read(P("lastfails/" + first)), first == "a" ? "A" : "B");

  // A file that vanished (a dangling link in the source) fails too.
  ASSERT_TRUE(CreateDirectoryAtPath(P("src2"), false));
  ASSERT_EQ(::symlink(P("nowhere").c_str(), P("src2/gone").c_str()), 0);
  EXPECT_FALSE(CopyDirectory(P("src2"), P("dst2"), true, nullptr, nullptr));
}

TEST_F(KLibDirectoryCopyTest, ProgressMessagesAreSpacedByTheTargetClock) {
  KLibDirectoryCopyTarget target;
  KLib::KLibCopyProgressCallbackImp imp("Copie ", &target);

  target.RazClock();
  EXPECT_EQ(imp.Progress(25, -1), 0);
  EXPECT_TRUE(target.messages.empty());  // not two tenths yet

  target.AgeClock();
  EXPECT_EQ(imp.Progress(25, -1), 0);
  EXPECT_EQ(imp.Progress(26, -1), 0);  // the clock was restarted by the first message
  ASSERT_EQ(target.messages.size(), 1u);
  EXPECT_EQ(target.messages[0].text, "Copie " + std::string(5, '.') + std::string(15, ' '));
  EXPECT_EQ(target.messages[0].value, 0);
  EXPECT_EQ(target.messages[0].maximum, 0);
}

TEST_F(KLibDirectoryCopyTest, ProgressBarAndCounts) {
  struct Case {
    int64_t done;
    int64_t total;
    int dots;
  };
  const std::vector<Case> cases = {
      {25, -1, 5}, {3, 4, 7}, {0, -1, 0}, {19, -1, 19}, {40, -1, 0}, {4, 4, 10}, {1, 0, 0}, {-3, -1, 17},
  };
  for (const Case& c : cases) {
    KLibDirectoryCopyTarget target;
    KLib::KLibCopyProgressCallbackImp imp("m", &target);
    target.AgeClock();
    imp.Progress(c.done, c.total);
    ASSERT_EQ(target.messages.size(), 1u) << c.done << "/" << c.total;
    EXPECT_EQ(target.messages[0].text, "m" + std::string(c.dots, '.') + std::string(20 - c.dots, ' '))
        << c.done << "/" << c.total;
  }

  // With a total, the target gets the file count against it and no bar.
  KLibDirectoryCopyTarget target;
  KLib::KLibCopyProgressCallbackImp imp("Copie des médias", &target);
  imp.SetTotal(8);
  imp.IncrementCount();
  imp.IncrementCount();
  imp.IncrementCount();
  target.AgeClock();
  imp.Progress(25, -1);
  ASSERT_EQ(target.messages.size(), 1u);
  EXPECT_EQ(target.messages[0].text, "Copie des médias");
  EXPECT_EQ(target.messages[0].value, 3);
  EXPECT_EQ(target.messages[0].maximum, 8);
}

TEST_F(KLibDirectoryCopyTest, CopyReportsThroughTheImplementation) {
  MakeSourceTree();
  KLibDirectoryCopyTarget target;
  KLib::KLibCopyProgressCallbackImp imp("Copie", &target);
  int64_t counter = 0;
  target.AgeClock();
  EXPECT_TRUE(CopyDirectory(P("src"), P("dst"), true, &imp, &counter));
  // The first step shows at once; the steps that follow come within two tenths of a second of
  // processor time unless the machine is very slow.
  ASSERT_GE(target.messages.size(), 1u);
  EXPECT_EQ(target.messages[0].text, "Copie");
  EXPECT_EQ(target.messages[0].maximum, 5);
  EXPECT_EQ(target.messages[0].value, 0);
}
