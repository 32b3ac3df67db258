#pragma once
// The progress interface that the application implements and long core operations report
// to (imports, copies, conversions), with a processor-time clock that those operations use
// to space out their reports.

#include <cstdint>
#include <string>
#include <utility>

class KLibProgressCallback {
 public:
  KLibProgressCallback();
  virtual ~KLibProgressCallback();

  // A progress run begins.
  virtual void StartProgress(int done, int total);
  // Shows the text and the value against the maximum; answers whether to go on (true here).
  virtual bool NotifyProgress(const std::string& text, int value, int maximum);
  // A query of the interface that no operation refines: true here.
  virtual bool IsActive();
  // The run ends (or advances to the value).
  virtual void EndProgress(int done);
  // Whether the user asked to stop: false here.
  virtual bool IsCancelled();
  // Lets the application process its pending events: nothing here.
  virtual void ProcessEvents();

  // Restarts the clock at the current processor-time reading.
  void RazClock();
  // Processor time since the last RazClock in whole 1/n seconds (first) and the remainder of
  // that division in clock ticks (second). n is taken between 1 and 1,000,000.
  std::pair<uint64_t, uint64_t> DiffClock(int n) const;

 protected:
  uint64_t mClockStart = 0;  // processor-clock reading, microsecond ticks
};
