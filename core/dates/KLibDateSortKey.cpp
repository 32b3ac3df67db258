// Sort key (DateTri), minute counts, calendar change, durations and the timestamp texts of
// the date value.

#include "dates/KLibCalendar.h"
#include "dates/KLibDate.h"
#include "dates/KLibDateCalendarDispatch.h"
#include "session/KLibStringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

// Months in a Hebrew year (12 or 13); 12 for any other calendar.
int32_t KLibDateSortKeyMonthsInYear(EKLibCalendar calendar, int32_t year) {
  if (calendar != kCalendarHebrew || year < 1) {
    return 12;
  }
  return JewishMonthsInYear((year - 1) % 19);
}

// The sort key of one point given its fields; empty decides the 0.0 answer.
double KLibDateSortKeyOf(bool empty, EKLibDateKeyword keyword, EKLibCalendar calendar, int32_t day, int32_t month,
                         int32_t year, int32_t hour, int32_t minute) {
  if (empty) {
    return 0.0;
  }
  int32_t t = std::max(hour, 0) * 60 + std::max(minute, 0);
  bool dayGiven = false;
  if (keyword == kDateKeywordAfter || keyword == kDateKeywordBefore) {
    t = 0;
    if (keyword == kDateKeywordAfter) {
      // Move to the start of the next unit.
      if (day != 0) {
        dayGiven = true;
      } else if (month != 0) {
        month = month + 1;
        if (calendar == kCalendarHebrew) {
          // Hebrew months keep their numbers 1-13 in every year; Adar II (7) exists only in
          // a leap year.
          if (month == 7 && KLibDateSortKeyMonthsInYear(calendar, year) == 12) {
            month = 8;
          }
          if (month > 13) {
            month = 1;
            year = year + 1;
          }
        } else if (month > 12) {
          month = month - 12;
          year = year + 1;
        }
      } else if (year != 0) {
        year = year + 1;
      }
      if (calendar == kCalendarFrenchRepublican && year > 14) {
        // Past the last republican year: continue in the Gregorian calendar.
        calendar = kCalendarGregorian;
        year = 1806;
        month = month + 10;
        if (month > 12) {
          month = month - 12;
          year = 1807;
        }
      }
    }
  }
  if (day == 0) {
    day = 1;
  }
  if (month == 0) {
    month = 1;
  }
  const int32_t dayNumber = static_cast<int32_t>(KLibDateCalendarToSdn(calendar, day, month, year));
  // 32-bit arithmetic read as an unsigned number.
  const uint32_t minutes = static_cast<uint32_t>(dayNumber) * 1440u + static_cast<uint32_t>(t);
  double key = static_cast<double>(minutes);
  if (keyword == kDateKeywordAfter) {
    key -= 0.9;
    if (dayGiven) {
      key += 1440.0;
    }
  } else if (keyword == kDateKeywordBefore) {
    key -= 0.1;
  }
  return key;
}

double KLibDateSortKeyMinutesOf(EKLibCalendar calendar, int32_t day, int32_t month, int32_t year, int32_t hour,
                                int32_t minute) {
  const int32_t d = day != 0 ? day : 1;
  const int32_t m = month != 0 ? month : 1;
  return KLibDateCalendarToSdn(calendar, d, m, year) * 1440.0 + std::max(hour, 0) * 60 + std::max(minute, 0);
}

// Day, month, year, hour and minute of a minute count in the given calendar.
void KLibDateSortKeySplitMinutes(double minutes, EKLibCalendar calendar, int32_t& day, int32_t& month, int32_t& year,
                                 int32_t& hour, int32_t& minute) {
  const double rest = std::fmod(minutes, 1440.0);
  const double dayNumber = (minutes - rest) / 1440.0;
  hour = static_cast<int32_t>(std::trunc(rest / 60.0));
  minute = static_cast<int32_t>(std::trunc(std::fmod(rest, 60.0)));
  KLibDateCalendarFromSdn(calendar, day, month, year, dayNumber);
}

// Converts one point to another calendar; missing parts stay missing.
void KLibDateSortKeyChangePointCalendar(KLibDateObject& point, EKLibCalendar calendar) {
  const double minutes = point.GetMinutes();
  if (!(minutes > 0)) {
    return;
  }
  const bool hourSet = point.GetHour() >= 0;
  const bool minuteSet = point.GetMinute() >= 0;
  const bool secondSet = point.GetSecond() >= 0;
  const bool daySet = point.GetDay() > 0;
  const bool monthSet = point.GetMonth() > 0;
  point.SetCalendar(calendar);
  point.SetFromDateTri(minutes);
  if (!hourSet) {
    point.SetHour(-1);
  }
  if (!minuteSet) {
    point.SetMinute(-1);
  }
  if (!secondSet) {
    point.SetSecond(-1);
  }
  if (!daySet) {
    point.SetDay(0);
  }
  if (!monthSet) {
    point.SetMonth(0);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Sort keys and minute counts

double KLibDateObject::GetDateTri() const {
  return KLibDateSortKeyOf(IsEmpty(), keyword, calendar, day, month, year, hour, minute);
}

double KLibDateObject::GetMinutes() const {
  return KLibDateSortKeyMinutesOf(calendar, day, month, year, hour, minute);
}

void KLibDateObject::SetFromDateTri(double minutes) {
  KLibDateSortKeySplitMinutes(minutes, calendar, day, month, year, hour, minute);
  second = 0;
}

double KLibDateObjectPeriod::GetEndDateTri() const { return end.GetDateTri(); }

double KLibDateObjectPeriod::GetEndMinutes() const { return end.GetMinutes(); }

void KLibDateObjectPeriod::SetEndFromDateTri(double minutes) { end.SetFromDateTri(minutes); }

// ---------------------------------------------------------------------------------------
// Calendar change

void KLibDate::ChangeCalendar(EKLibCalendar calendarCode) {
  KLibDateSortKeyChangePointCalendar(*this, calendarCode);
  KLibDateSortKeyChangePointCalendar(end, calendarCode);
}

// ---------------------------------------------------------------------------------------
// Keys of stored dates

double KLibDate::ComputeDateTri(KLibSession* session, const std::string& dateGed, const std::string& timeGed) {
  KLibDate date(session);
  date.SetDateGed(dateGed);
  if (!date.IsValid()) {
    return 0.0;
  }
  date.SetTimeGed(timeGed);
  return date.GetDateTri();
}

int KLibDate::GetYearOfDateTri(KLibSession* session, double minutes) {
  KLibDate date(session);
  date.SetFromDateTri(minutes);
  return date.GetYear();
}

double KLibDate::GetDateTriToday(KLibSession* session) { return Today(session)->GetDateTri(); }

// ---------------------------------------------------------------------------------------
// Durations

void KLibDate::AddDuration(int years, int months, int days) {
  if (calendar != kCalendarGregorian) {
    ChangeCalendar(kCalendarGregorian);
  }
  int d = day + days;
  int m = month + months;
  int y = year + years;
  if (m > 12) {
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
  }
  if (days != 0) {
    while (d > DaysInMonth(m, y)) {
      d -= DaysInMonth(m, y);
      m += 1;
      if (m > 12) {
        m = 1;
        y += 1;
      }
    }
  } else {
    d = std::min(d, static_cast<int>(DaysInMonth(m, y)));
  }
  day = d;
  month = m;
  year = y;
}

void KLibDate::SubtractDuration(int years, int months, int days) {
  if (calendar != kCalendarGregorian) {
    ChangeCalendar(kCalendarGregorian);
  }
  int d = day - days;
  int y = year - years;
  int m = month - months;
  if (m <= 0 && months > 0) {
    if (m == 0) {
      m = 12;
      y -= 1;
    } else {
      const int n = -m;
      m = 12 - (n % 12);
      y = y - (n / 12 + 1);
    }
  } else if (m > 12 && months < 0) {
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
  }
  while (d > DaysInMonth(m, y)) {
    d -= 1;
  }
  if (days != 0 && d <= 0) {
    while (d <= 0) {
      m -= 1;
      if (m < 1) {
        m = 12;
        y -= 1;
      }
      d += DaysInMonth(m, y);
    }
  }
  day = d;
  month = m;
  year = y;
}

std::shared_ptr<KLibDate> KLibDate::SubtractDurationCopy(int years, int months, int days) const {
  auto copy = std::make_shared<KLibDate>(session, GetDateGed(), GetTimeGed());
  copy->SubtractDuration(years, months, days);
  return copy;
}

std::shared_ptr<KLibDate> KLibDate::SubtractDurationWithKeyword(int years, int months, int days,
                                                                EKLibDateKeyword keywordCode) const {
  if (!IsValid()) {
    return std::make_shared<KLibDate>(session, GetDateGed(), GetTimeGed());
  }
  auto copy = SubtractDurationCopy(years, months, days);
  copy->SetKeyword(keywordCode);
  return copy;
}

void KLibDate::DateDifference(int day1, int month1, int year1, int day2, int month2, int year2, int& days,
                              int& months, int& years) {
  if (year1 != 0 && year2 != 0) {
    years = year2 - year1;
  }
  if (month1 != 0 && month2 != 0) {
    months = month2 - month1;
  }
  if (day1 != 0 && day2 != 0) {
    days = day2 - day1;
  }
  if (days < 0) {
    months -= 1;
    days += DaysInMonth(month1, year2);
  }
  if (months < 0) {
    years -= 1;
    months += 12;
  }
}

// ---------------------------------------------------------------------------------------
// Timestamp and SQL texts

std::string KLibDate::SqlNow() { return "datetime('now')"; }

std::string KLibDate::SqlNowModifier() { return "now"; }

std::string KLibDate::SqlDateTimeFromTime(time_t t) {
  return StringWithFormat("datetime(%ld, 'unixepoch', 'localtime')", static_cast<long>(t));
}

std::string KLibDate::FormatTimeUtc(time_t t) {
  struct tm utc {};
  gmtime_r(&t, &utc);
  char buffer[80];
  const size_t length = strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
  return std::string(buffer, length);
}

time_t KLibDate::ParseTimeUtc(const std::string& text) {
  struct tm utc {};
  if (!strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &utc)) {
    return 0;
  }
  return timegm(&utc);
}

std::string KLibDate::UtcToLocalText(const std::string& text) {
  const time_t t = ParseTimeUtc(text);
  struct tm local {};
  localtime_r(&t, &local);
  char buffer[80];
  const size_t length = strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(buffer, length);
}

time_t KLibDate::ParseLocalDateTime(const std::string& text) {
  int y = 0;
  int mo = 0;
  int d = 0;
  int h = 0;
  int mi = 0;
  int s = 0;
  int consumed = -1;
  if (sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 || consumed < 0 ||
      static_cast<size_t>(consumed) != text.size()) {
    return -1;
  }
  if (y >= 0 && y <= 99) {
    y += 2000;
  }
  struct tm local {};
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = s;
  local.tm_isdst = -1;
  return mktime(&local);
}

long KLibDate::GetUtcOffset(const struct tm& localTime) {
  struct tm local = localTime;
  const time_t t = mktime(&local);
  struct tm utc {};
  gmtime_r(&t, &utc);
  long difference = utc.tm_hour - local.tm_hour;
  // The two hours may lie on either side of midnight.
  if (difference > 12) {
    difference -= 24;
  } else if (difference < -12) {
    difference += 24;
  }
  return difference * 3600;
}

std::string KLibDate::GetSqlDateTime() const {
  if (!IsValid()) {
    return std::string();
  }
  return StringWithFormat("%04d-%02d-%02d %02d:%02d:%02d", year, month != 0 ? month : 1, day != 0 ? day : 1,
                          std::max(hour, 0), std::max(minute, 0), std::max(second, 0));
}

std::string KLibDate::GetTimeText() const {
  if (!IsValid()) {
    return std::string();
  }
  return StringWithFormat("%02d:%02d:%02d", std::max(hour, 0), std::max(minute, 0), std::max(second, 0));
}

std::string KLibDate::GetShortTimeText() const {
  if (!IsValid() || hour < 0) {
    return std::string();
  }
  if (second <= 0) {
    return StringWithFormat("%02d:%02d", hour, std::max(minute, 0));
  }
  return StringWithFormat("%02d:%02d:%02d", hour, std::max(minute, 0), second);
}
