#include "database/KLibDbNotificationCallback.h"

KLibDbNotificationCallback::KLibDbNotificationCallback() = default;

KLibDbNotificationCallback::~KLibDbNotificationCallback() = default;

void KLibDbNotificationCallback::DatabaseChanged(int /*kind*/) {}

void KLibDbNotificationCallback::Notify(int kind) {
  if (!mSuspended) DatabaseChanged(kind);
}

int32_t KLibDbNotificationCallback::Suspend() {
  if (mSuspended) return 0;
  ++mCounter;
  mSuspended = true;
  return mCounter;
}

void KLibDbNotificationCallback::Resume(int32_t token) {
  if (token != 0 && token == mCounter) mSuspended = false;
}
