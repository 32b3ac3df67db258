#pragma once
// Shared fixtures of the date tests: a session whose day/month order is pinned for the test and
// put back afterwards, and a time-zone pin for results that depend on local time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "KLibTestSession.h"
#include "dates/KLibDate.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

// Sets TZ for its lifetime and restores the previous value (or its absence).
class KLibScopedTimeZone {
 public:
  explicit KLibScopedTimeZone(const char* zone) {
    const char* previous = std::getenv("TZ");
    mHadZone = previous != nullptr;
    if (mHadZone) mSavedZone = previous;
    Use(zone);
  }
  ~KLibScopedTimeZone() {
    if (mHadZone) setenv("TZ", mSavedZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  KLibScopedTimeZone(const KLibScopedTimeZone&) = delete;
  KLibScopedTimeZone& operator=(const KLibScopedTimeZone&) = delete;

  static void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  bool mHadZone = false;
  std::string mSavedZone;
};

// The day/month order starts as `initialOrder` (month first by default); a negative value keeps
// the order the session has.
class KLibDateTestBase : public ::testing::Test {
 protected:
  explicit KLibDateTestBase(int initialOrder = 0) : mInitialOrder(initialOrder) {}

  void SetUp() override {
    mSavedOrder = GetOrdreDate(Session());
    if (mInitialOrder >= 0) SetOrder(mInitialOrder);
  }
  void TearDown() override { SetOrder(mSavedOrder); }

  void SetOrder(int order) {
    mTestSession.GetPrefs()->SetPreferenceInt(order, "kPrefsOrdreDates");
    InitDateWithOrder(Session());
  }

  KLibSession* Session() const { return mTestSession.GetSession(); }
  KLibDate Read(const std::string& text) const { return KLibDate(Session(), text); }

  // A date of one point with the given codes and numbers; the tables write the qualifier by
  // its number.
  KLibDate Make(int keyword, EKLibCalendar calendar, int day, int month, int year, int hour = -1,
                int minute = -1) const {
    KLibDate date(Session());
    date.SetKeyword(static_cast<EKLibDateKeyword>(keyword));
    date.SetCalendar(calendar);
    date.SetDay(day);
    date.SetMonth(month);
    date.SetYear(year);
    date.SetHour(hour);
    date.SetMinute(minute);
    return date;
  }

  KLibTestSession mTestSession;
  int mInitialOrder = 0;
  int mSavedOrder = 0;
};
