#pragma once
// A mutex that an object carries as a base class, so that its users may hold it around a
// sequence of uses of that object. The object's own operations never take it.

#include <mutex>

class KLibSynchronize {
 public:
  KLibSynchronize();
  virtual ~KLibSynchronize();

  KLibSynchronize(const KLibSynchronize&) = delete;
  KLibSynchronize& operator=(const KLibSynchronize&) = delete;

  // Waits until the mutex is free, then holds it. Recursive: the holder may lock again, and
  // unlocks once per lock.
  void Lock();
  void UnLock();

 private:
  std::recursive_mutex mSynchronizeMutex;
};
