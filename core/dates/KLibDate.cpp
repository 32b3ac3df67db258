#include "dates/KLibDate.h"

#include "dates/KLibDateCalendarDispatch.h"
#include "dates/KLibDateParserDriver.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"

#include <ctime>

namespace {

// Process-wide day/month order; 2 means not read yet.
int gKLibDateOrdreDateCache = 2;

const char* const kKLibDateOrdreDatePrefKey = "kPrefsOrdreDates";

}  // namespace

// ---------------------------------------------------------------------------------------
// Day/month order

int GetOrdreDate(KLibSession* session) {
  if (gKLibDateOrdreDateCache != 2) {
    return gKLibDateOrdreDateCache;
  }
  KLibPrefsApp* prefs = session ? session->GetPrefs() : nullptr;
  if (!prefs) {
    return 0;
  }
  const int stored = prefs->GetPreferenceInt(kKLibDateOrdreDatePrefKey, 0);
  if (stored == 2) {
    gKLibDateOrdreDateCache = 1;
    prefs->SetPreferenceInt(1, kKLibDateOrdreDatePrefKey);
  } else {
    gKLibDateOrdreDateCache = stored;
  }
  return gKLibDateOrdreDateCache;
}

void InitDateWithOrder(KLibSession* session) {
  KLibPrefsApp* prefs = session ? session->GetPrefs() : nullptr;
  gKLibDateOrdreDateCache = prefs ? prefs->GetPreferenceInt(kKLibDateOrdreDatePrefKey, 0) : 0;
}

// ---------------------------------------------------------------------------------------
// KLibDateObject

KLibDateObject::KLibDateObject() { KLibDateObject::Clear(); }

KLibDateObject::KLibDateObject(int dayValue, int monthValue, int yearValue) {
  KLibDateObject::Clear();
  day = dayValue;
  month = monthValue;
  year = yearValue;
}

KLibDateObject::KLibDateObject(const KLibDateObject* other) {
  KLibDateObject::Clear();
  if (other) {
    KLibDateObject::CopyDate(*other);
  }
}

KLibDateObject::~KLibDateObject() = default;

KLibDateObject& KLibDateObject::operator=(const KLibDateObject& other) {
  keyword = other.keyword;
  calendar = other.calendar;
  day = other.day;
  month = other.month;
  year = other.year;
  hour = other.hour;
  minute = other.minute;
  second = other.second;
  return *this;
}

void KLibDateObject::CopyDate(const KLibDateObject& other) {
  day = other.day;
  month = other.month;
  year = other.year;
  hour = other.hour;
  minute = other.minute;
  second = other.second;
  calendar = other.calendar;
  keyword = other.keyword;
}

void KLibDateObject::Clear() {
  day = 0;
  month = 0;
  year = 0;
  hour = -1;
  minute = -1;
  second = -1;
  calendar = kCalendarNotStated;
  keyword = kDateKeywordNone;
}

bool KLibDateObject::IsEmpty() const {
  return day == 0 && month == 0 && year == 0 && hour < 0 && minute < 0 && second < 0;
}

bool KLibDateObject::IsValid() const {
  if (day == 0 && month == 0 && year == 0) {
    // A time without a date.
    return hour >= 0 || minute >= 0 || second >= 0;
  }
  if (day != 0 && month == 0) {
    return false;
  }
  const int32_t d = day != 0 ? day : 1;
  const int32_t m = month != 0 ? month : 1;
  const int32_t y = year;
  const double sdn = KLibDateCalendarToSdn(calendar, d, m, y);
  int32_t backDay = 0;
  int32_t backMonth = 0;
  int32_t backYear = 0;
  KLibDateCalendarFromSdn(calendar, backDay, backMonth, backYear, static_cast<double>(static_cast<int32_t>(sdn)));
  return backDay == d && backMonth == m && backYear == y;
}

// ---------------------------------------------------------------------------------------
// KLibDateObjectPeriod

KLibDateObjectPeriod::KLibDateObjectPeriod() = default;

KLibDateObjectPeriod::KLibDateObjectPeriod(const KLibDateObject* start, const KLibDateObject* endPoint)
    : KLibDateObject(start) {
  if (endPoint) {
    end.CopyDate(*endPoint);
  }
}

KLibDateObjectPeriod::KLibDateObjectPeriod(const KLibDateObjectPeriod& other) : KLibDateObject() {
  KLibDateObjectPeriod::CopyPeriod(other);
}

KLibDateObjectPeriod::~KLibDateObjectPeriod() = default;

KLibDateObjectPeriod& KLibDateObjectPeriod::operator=(const KLibDateObjectPeriod& other) {
  if (this != &other) {
    CopyPeriod(other);
  }
  return *this;
}

void KLibDateObjectPeriod::Clear() {
  KLibDateObject::Clear();
  end.Clear();
  phrase.clear();
}

bool KLibDateObjectPeriod::IsEmpty() const { return KLibDateObject::IsEmpty() && end.IsEmpty(); }

bool KLibDateObjectPeriod::IsValid() const {
  if (!KLibDateObject::IsEmpty() && !end.IsEmpty() && GetDateTri() > end.GetDateTri()) {
    return false;
  }
  if (!KLibDateObject::IsValid()) {
    return false;
  }
  return end.IsEmpty() || end.IsValid();
}

void KLibDateObjectPeriod::CopyPeriod(const KLibDateObjectPeriod& other) {
  KLibDateObject::CopyDate(other);
  end.CopyDate(other.end);
  phrase = other.phrase;
}

bool KLibDateObjectPeriod::HasEndDate() const { return !KLibDateObject::IsEmpty() && !end.IsEmpty(); }

// ---------------------------------------------------------------------------------------
// KLibDate: construction and copies

KLibDate::KLibDate(KLibSession* sessionValue)
    : session(sessionValue), approximateSpan(false) {
  Clear();
}

KLibDate::KLibDate(KLibSession* sessionValue, const std::string& dateGed) : KLibDate(sessionValue) {
  SetDateGed(dateGed);
}

KLibDate::KLibDate(KLibSession* sessionValue, const std::string& dateGed, const std::string& timeGed)
    : KLibDate(sessionValue) {
  SetDateGed(dateGed);
  SetTimeGed(timeGed);
}

KLibDate::KLibDate(KLibSession* sessionValue, double dateTri) : KLibDate(sessionValue) { SetFromDateTri(dateTri); }

KLibDate::KLibDate(const KLibDate& other) : KLibDate(other.session) { CopyFrom(other); }

KLibDate::~KLibDate() = default;

KLibDate& KLibDate::operator=(const KLibDate& other) {
  if (this != &other) {
    CopyFrom(other);
  }
  return *this;
}

void KLibDate::CopyFrom(const KLibDate& other) {
  if (this == &other) {
    return;
  }
  Clear();
  SetDay(other.GetDay());
  SetMonth(other.GetMonth());
  SetYear(other.GetYear());
  SetHour(other.GetHour());
  SetMinute(other.GetMinute());
  SetSecond(other.GetSecond());
  SetKeyword(other.GetKeyword());
  SetCalendar(other.GetCalendar());
  SetEndDay(other.GetEndDay());
  SetEndMonth(other.GetEndMonth());
  SetEndYear(other.GetEndYear());
  SetEndHour(other.GetEndHour());
  SetEndMinute(other.GetEndMinute());
  SetEndSecond(other.GetEndSecond());
  SetEndKeyword(other.GetEndKeyword());
  SetEndCalendar(other.GetEndCalendar());
  // A copy keeps the phrase of its source.
  SetPhrase(other.GetPhrase());
  if (!IsValid()) {
    Clear();
  }
}

void KLibDate::Clear() { KLibDateObjectPeriod::Clear(); }

// ---------------------------------------------------------------------------------------
// KLibDate: texts that forward to the formatter

std::string KLibDate::GetDateGed() const { return GetString(11, false, false); }

std::string KLibDate::GetTimeGed() const { return GetString(14, false, false); }

std::string KLibDate::GetDateGedExp(bool enGregorien) const { return GetString(12, false, enGregorien); }

std::string KLibDate::GetJourSemaine() const { return GetString(9, false, false); }

std::string KLibDate::FormatWithPattern(const char* pattern, bool dayFirst) const {
  return ApplyPattern(pattern ? std::string(pattern) : std::string(), dayFirst);
}

// ---------------------------------------------------------------------------------------
// KLibDate: simple queries

bool KLibDate::HasKeyword() const { return IsValid() && keyword != kDateKeywordNone; }

bool KLibDate::IsEstimated() const { return IsValid() && keyword == kDateKeywordEstimated; }

bool KLibDate::HasFromKeyword() const { return keyword == kDateKeywordFrom; }

void KLibDate::SetCalculated() {
  if (keyword != kDateKeywordCalculated) {
    keyword = kDateKeywordCalculated;
  }
}

bool KLibDate::IsJulian() const { return IsValid() && calendar == kCalendarJulian; }

bool KLibDate::IsFrenchRepublican() const { return IsValid() && calendar == kCalendarFrenchRepublican; }

bool KLibDate::IsHebrew() const { return IsValid() && calendar == kCalendarHebrew; }

bool KLibDate::IsGregorian() const {
  if (!IsValid()) {
    return false;
  }
  const bool startGregorian = calendar == kCalendarNotStated || calendar == kCalendarGregorian;
  if (HasEndDate()) {
    const EKLibCalendar endCalendar = GetEndCalendar();
    return startGregorian && (endCalendar == kCalendarNotStated || endCalendar == kCalendarGregorian);
  }
  return startGregorian;
}

bool KLibDate::IsComplete() const { return day > 0 && month > 0 && year > 0; }

int KLibDate::GetYearIfValid() const {
  if (!IsValid()) {
    return 0;
  }
  KLibDate gregorian(session);
  gregorian = *this;
  gregorian.ChangeCalendar(kCalendarGregorian);
  return gregorian.GetYear();
}

// ---------------------------------------------------------------------------------------
// KLibDate: comparison and today

int KLibDate::CompareTo(const KLibDate& other) const {
  if (!IsValid() && !other.IsValid()) {
    return 0;
  }
  const int yearA = GetYearIfValid();
  const int yearB = other.GetYearIfValid();
  if (yearA == yearB) {
    const bool sameMonth = month == other.month;
    if ((day == 0 && sameMonth) || (other.day == 0 && sameMonth) || (day == 0 && month == 0) ||
        (other.day == 0 && other.month == 0)) {
      return 0;
    }
    if (day == other.day && sameMonth) {
      // Same day: only a later time of this date tells them apart.
      if (other.hour < 0 && other.minute < 0) {
        return 0;
      }
      if (hour > other.hour || (hour == other.hour && minute > other.minute)) {
        return -1;
      }
      return 0;
    }
  }
  return DaysBetween(other);
}

int KLibDate::DaysBetween(const KLibDate& other) const {
  const unsigned int mine = GetDayNumber();
  const unsigned int theirs = other.GetDayNumber();
  if (mine == 0 || theirs == 0) {
    return 0;
  }
  return static_cast<int>(theirs) - static_cast<int>(mine);
}

unsigned int KLibDate::GetDayNumber() const { return static_cast<unsigned int>(GetDateTri() / 1440.0); }

std::shared_ptr<KLibDate> KLibDate::Today(KLibSession* session) {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  auto today = std::make_shared<KLibDate>(session);
  today->SetYear(local.tm_year + 1900);
  today->SetMonth(local.tm_mon + 1);
  today->SetDay(local.tm_mday);
  today->SetCalendar(kCalendarGregorian);
  return today;
}
