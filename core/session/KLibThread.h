#pragma once
// Base of the core's worker threads: a subclass puts its work in Run; its owner starts it,
// may ask it to stop, and joins it before destroying the object.
//
// Stopping is cooperative: Cancel only raises a stop flag, and Run tests it at safe places
// with TestCancel (or IsCancelRequested) and returns. No thread is ever cancelled from
// outside, so no stack is unwound under the work's feet.
//
// Every failure of the platform's thread calls is logged at level 1 (category "KLibThread")
// with its error code and reported by a false result.

#include <pthread.h>

#include <atomic>
#include <cstdint>

class KLibThread {
 public:
  // The platform's thread creation; replaceable to exercise creation failures.
  using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

  KLibThread();
  // Neither stops nor joins: the owner joins before destroying the object.
  virtual ~KLibThread();

  KLibThread(const KLibThread&) = delete;
  KLibThread& operator=(const KLibThread&) = delete;

  // The work, run on the new thread.
  virtual void Run() = 0;

  // Creates a joinable thread running Run; true when it was created. Clears an earlier stop
  // request. The owner joins a started thread before starting it again.
  [[nodiscard]] bool Start();
  // Asks the work to stop at its next TestCancel; false when no thread was started.
  bool Cancel();
  // Waits for the end of the thread; false when there is none to wait for or waiting fails.
  bool Join();
  // True while the work is under way (a hint).
  bool IsRunning() const { return mRunning.load(); }
  bool IsCancelRequested() const { return mCancelRequested.load(); }

  // Stop point for Run: true when a stop was requested, in which case the work is marked as
  // no longer running and Run must return at once.
  [[nodiscard]] bool TestCancel();

  // Busy-waits until the processor time spent since the call, in whole milliseconds,
  // exceeds the argument.
  static void Pause(int32_t milliseconds);

  // Replaces the thread creation function; answers the previous one.
  static CreateFunction SetCreateFunction(CreateFunction function);

 private:
  friend void* KLibThreadEntry(void* object);

  std::atomic<bool> mRunning{false};
  std::atomic<bool> mCancelRequested{false};
  pthread_t mThread{};
  bool mJoinable = false;  // a thread was created and not yet joined
};

// Entry function of the threads: marks the object running, runs it, clears the mark.
void* KLibThreadEntry(void* object);
