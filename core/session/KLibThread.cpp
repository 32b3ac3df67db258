#include "session/KLibThread.h"

#include "session/KLibLog.h"

#include <cerrno>
#include <ctime>

namespace {

std::atomic<KLibThread::CreateFunction> gThreadCreateFunction{&pthread_create};

}  // namespace

void* KLibThreadEntry(void* object) {
  KLibThread* thread = static_cast<KLibThread*>(object);
  thread->mRunning = true;
  thread->Run();
  thread->mRunning = false;
  return nullptr;
}

KLibThread::KLibThread() = default;

KLibThread::~KLibThread() = default;

bool KLibThread::Start() {
  mCancelRequested = false;
  mRunning = true;
  const int result = gThreadCreateFunction.load()(&mThread, nullptr, &KLibThreadEntry, this);
  if (result != 0) {
    mRunning = false;
    KLIB_LOG(1, "KLibThread", "KLibThread::Start fail %d", result);
    return false;
  }
  mJoinable = true;
  return true;
}

bool KLibThread::Cancel() {
  if (!mJoinable) {
    KLIB_LOG(1, "KLibThread", "KLibThread::Start Cancel %d", ESRCH);
    return false;
  }
  mCancelRequested = true;
  return true;
}

bool KLibThread::Join() {
  if (!mJoinable) {
    KLIB_LOG(1, "KLibThread", "KLibThread::Join no thread to join %d", ESRCH);
    return false;
  }
  const int result = pthread_join(mThread, nullptr);
  if (result != 0) {
    KLIB_LOG(1, "KLibThread", "KLibThread::Join fail %d", result);
    return false;
  }
  mJoinable = false;
  return true;
}

bool KLibThread::TestCancel() {
  if (!mCancelRequested.load()) return false;
  mRunning = false;
  return true;
}

void KLibThread::Pause(int32_t milliseconds) {
  const std::clock_t start = std::clock();
  for (;;) {
    const int64_t elapsed = (int64_t(1000) * int64_t(std::clock() - start)) / int64_t(CLOCKS_PER_SEC);
    if (elapsed > milliseconds) return;
  }
}

KLibThread::CreateFunction KLibThread::SetCreateFunction(CreateFunction function) {
  return gThreadCreateFunction.exchange(function != nullptr ? function : &pthread_create);
}
