#include <gtest/gtest.h>

#include <ctime>

#include "session/KLibProgressCallback.h"

// Lets a test place the clock start a known number of processor-time ticks in the past.
class KLibProgressCallbackClockProbe : public KLibProgressCallback {
 public:
  void StartTicksAgo(uint64_t ticks) {
    // The clock start cannot lie before the process began: spend that much processor time
    // first when the process is younger.
    while (static_cast<uint64_t>(std::clock()) < ticks + 1000) {
    }
    RazClock();
    mClockStart -= ticks;
  }
};

TEST(KLibProgressCallbackTest, BaseDefaults) {
  KLibProgressCallback callback;
  EXPECT_TRUE(callback.NotifyProgress("text", 1, 2));
  EXPECT_TRUE(callback.IsActive());
  EXPECT_FALSE(callback.IsCancelled());
  callback.StartProgress(0, 10);
  callback.EndProgress(10);
  callback.ProcessEvents();
}

TEST(KLibProgressCallbackTest, DiffClockCountsWholeUnitsAndRemainder) {
  KLibProgressCallbackClockProbe callback;
  callback.RazClock();
  EXPECT_EQ(callback.DiffClock(10).first, 0u);

  // 0.25 s ago, in microsecond ticks: 2 tenths and 50,000 ticks left over (plus the little
  // processor time the test itself spends).
  callback.StartTicksAgo(250000);
  const auto tenths = callback.DiffClock(10);
  EXPECT_EQ(tenths.first, 2u);
  EXPECT_GE(tenths.second, 50000u);
  EXPECT_LT(tenths.second, 100000u);

  const auto seconds = callback.DiffClock(1);
  EXPECT_EQ(seconds.first, 0u);
  EXPECT_GE(seconds.second, 250000u);

  const auto micro = callback.DiffClock(1000000);
  EXPECT_GE(micro.first, 250000u);
  EXPECT_EQ(micro.second, 0u);

  // Out-of-range units are taken as the nearest valid one instead of dividing by zero.
  EXPECT_EQ(callback.DiffClock(0).first, 0u);
  EXPECT_GE(callback.DiffClock(5000000).first, 250000u);

  callback.RazClock();
  EXPECT_EQ(callback.DiffClock(10).first, 0u);
}
