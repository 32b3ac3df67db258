#pragma once
// What a family connection tells the application when its database changed. Notifications
// can be suspended around a save that causes nested saves: only the outermost caller gets a
// non-zero token, so the application hears of one change per outer save.
// Suspend and Resume are plain reads and writes: one thread at a time.

#include <cstdint>

class KLibDbNotificationCallback {
 public:
  KLibDbNotificationCallback();
  virtual ~KLibDbNotificationCallback();

  KLibDbNotificationCallback(const KLibDbNotificationCallback&) = delete;
  KLibDbNotificationCallback& operator=(const KLibDbNotificationCallback&) = delete;

  // The database changed (kind 1: a person or a union, or the order of unions or children;
  // kind 2: an event). Does nothing here.
  virtual void DatabaseChanged(int kind);

  // DatabaseChanged(kind) unless notifications are suspended.
  void Notify(int kind);
  // 0 when already suspended; otherwise suspends and answers a new token (2 the first time).
  int32_t Suspend();
  // Resumes when the token is the one the suspension answered; 0 or an older token does
  // nothing.
  void Resume(int32_t token);
  bool IsSuspended() const { return mSuspended; }

 private:
  bool mSuspended = false;
  int32_t mCounter = 1;
};
