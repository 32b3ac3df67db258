#include "session/KLibProgressCallback.h"

#include <ctime>

namespace {

// The processor-time clock in microsecond ticks (0 when the clock is unavailable).
uint64_t ProgressCallbackProcessorTicks() {
  const std::clock_t ticks = std::clock();
  if (ticks == static_cast<std::clock_t>(-1) || ticks < 0) return 0;
  // POSIX fixes CLOCKS_PER_SEC at 1,000,000; convert should a platform differ.
  if (CLOCKS_PER_SEC == 1000000) return static_cast<uint64_t>(ticks);
  return static_cast<uint64_t>(static_cast<double>(ticks) * 1000000.0 / static_cast<double>(CLOCKS_PER_SEC));
}

}  // namespace

KLibProgressCallback::KLibProgressCallback() = default;

KLibProgressCallback::~KLibProgressCallback() = default;

void KLibProgressCallback::StartProgress(int /*done*/, int /*total*/) {}

bool KLibProgressCallback::NotifyProgress(const std::string& /*text*/, int /*value*/, int /*maximum*/) { return true; }

bool KLibProgressCallback::IsActive() { return true; }

void KLibProgressCallback::EndProgress(int /*done*/) {}

bool KLibProgressCallback::IsCancelled() { return false; }

void KLibProgressCallback::ProcessEvents() {}

void KLibProgressCallback::RazClock() { mClockStart = ProgressCallbackProcessorTicks(); }

std::pair<uint64_t, uint64_t> KLibProgressCallback::DiffClock(int n) const {
  if (n < 1) n = 1;
  if (n > 1000000) n = 1000000;
  const uint64_t now = ProgressCallbackProcessorTicks();
  const uint64_t elapsed = now > mClockStart ? now - mClockStart : 0;
  const uint64_t unit = 1000000 / static_cast<uint64_t>(n);
  return std::make_pair(elapsed / unit, elapsed % unit);
}
