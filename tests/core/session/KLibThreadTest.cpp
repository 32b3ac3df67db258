#include "session/KLibThread.h"

#include "session/KLibLog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <thread>

// A worker whose work is given by the test.
class KLibThreadTestWorker : public KLibThread {
 public:
  explicit KLibThreadTestWorker(std::function<void(KLibThreadTestWorker&)> work) : mWork(std::move(work)) {}
  void Run() override {
    ++runs;
    mWork(*this);
  }

  std::atomic<int> runs{0};

 private:
  std::function<void(KLibThreadTestWorker&)> mWork;
};

// Captures the console lines of level-1 messages.
class KLibThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLevel = gLogLevel;
    savedOutput = gLogOutput;
    savedFormat = gLogFormat;
  }
  void TearDown() override {
    gLogLevel = savedLevel;
    gLogOutput = savedOutput;
    gLogFormat = savedFormat;
  }
  void BeginCapture() {
    gLogLevel = 1;
    gLogOutput = 1;
    gLogFormat = 1;
    testing::internal::CaptureStdout();
  }
  std::string EndCapture() { return testing::internal::GetCapturedStdout(); }

  // Waits (without a time limit of its own) until the condition holds.
  static void WaitUntil(const std::function<bool()>& condition) {
    while (!condition()) std::this_thread::yield();
  }

  int savedLevel = 0, savedOutput = 1, savedFormat = 0;
};

namespace {

int KLibThreadTestFailingCreate(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

}  // namespace

TEST_F(KLibThreadTest, WorkThatReturnsAtOnceIsJoinedAndNotRunning) {
  KLibThreadTestWorker worker([](KLibThreadTestWorker&) {});
  EXPECT_FALSE(worker.IsRunning());
  ASSERT_TRUE(worker.Start());
  EXPECT_TRUE(worker.Join());
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(worker.runs.load(), 1);
}

TEST_F(KLibThreadTest, JoinOfAnEndedThreadSucceeds) {
  KLibThreadTestWorker worker([](KLibThreadTestWorker&) {});
  ASSERT_TRUE(worker.Start());
  WaitUntil([&] { return !worker.IsRunning(); });
  EXPECT_TRUE(worker.Join());
  EXPECT_EQ(worker.runs.load(), 1);
}

TEST_F(KLibThreadTest, RunningFlagHoldsWhileTheWorkGoesOn) {
  std::atomic<bool> release{false}, sawRunning{false};
  KLibThreadTestWorker worker([&](KLibThreadTestWorker& self) {
    sawRunning = self.IsRunning();
    WaitUntil([&] { return release.load(); });
  });
  ASSERT_TRUE(worker.Start());
  WaitUntil([&] { return worker.runs.load() == 1; });
  EXPECT_TRUE(worker.IsRunning());
  release = true;
  ASSERT_TRUE(worker.Join());
  EXPECT_TRUE(sawRunning.load());
  EXPECT_FALSE(worker.IsRunning());
}

TEST_F(KLibThreadTest, CancelStopsTheWorkAtItsNextTestCancel) {
  std::atomic<int> turns{0};
  std::atomic<bool> stoppedAtTest{false};
  KLibThreadTestWorker worker([&](KLibThreadTestWorker& self) {
    for (;;) {
      if (self.TestCancel()) {
        stoppedAtTest = !self.IsRunning();
        return;
      }
      ++turns;
      std::this_thread::yield();
    }
  });
  ASSERT_TRUE(worker.Start());
  WaitUntil([&] { return turns.load() > 3; });
  EXPECT_TRUE(worker.IsRunning());
  EXPECT_TRUE(worker.Cancel());
  EXPECT_TRUE(worker.Join());
  EXPECT_TRUE(stoppedAtTest.load());
  EXPECT_FALSE(worker.IsRunning());

  // A new start forgets the earlier stop request.
  turns = 0;
  ASSERT_TRUE(worker.Start());
  WaitUntil([&] { return turns.load() > 3; });
  EXPECT_FALSE(worker.IsCancelRequested());
  EXPECT_TRUE(worker.Cancel());
  EXPECT_TRUE(worker.Join());
  EXPECT_EQ(worker.runs.load(), 2);
}

TEST_F(KLibThreadTest, CancelAndJoinWithoutThreadFailAndLog) {
  KLibThreadTestWorker worker([](KLibThreadTestWorker&) {});
  BeginCapture();
  const bool cancelled = worker.Cancel();
  const bool joined = worker.Join();
  const std::string out = EndCapture();
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(joined);
  EXPECT_NE(out.find("[KLibThread] KLibThread::Start Cancel "), std::string::npos) << out;
  EXPECT_NE(out.find("[KLibThread] KLibThread::Join"), std::string::npos) << out;

  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(worker.Join());
  EXPECT_FALSE(worker.Join());  // already joined
}

TEST_F(KLibThreadTest, FailedCreationAnswersFalseLogsOnceAndLeavesNotRunning) {
  KLibThreadTestWorker worker([](KLibThreadTestWorker&) {});
  const KLibThread::CreateFunction previous = KLibThread::SetCreateFunction(&KLibThreadTestFailingCreate);
  BeginCapture();
  const bool started = worker.Start();
  const std::string out = EndCapture();
  KLibThread::SetCreateFunction(previous);

  EXPECT_FALSE(started);
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(out, "[KLibThread] KLibThread::Start fail " + std::to_string(EAGAIN) + "\n");
  EXPECT_EQ(worker.runs.load(), 0);
  EXPECT_FALSE(worker.Join());

  // The object stays usable.
  ASSERT_TRUE(worker.Start());
  EXPECT_TRUE(worker.Join());
  EXPECT_EQ(worker.runs.load(), 1);
}

TEST_F(KLibThreadTest, PauseSpendsMoreProcessorTimeThanAsked) {
  KLibThread::Pause(-1);
  KLibThread::Pause(0);
  const std::clock_t start = std::clock();
  KLibThread::Pause(3);
  EXPECT_GT((1000 * (std::clock() - start)) / CLOCKS_PER_SEC, 3);
}
