// Serial day numbers of the four calendars. All inner arithmetic is signed 32-bit with
// division and remainder truncating toward zero, except the molad of a 19-year cycle, whose
// count of parts exceeds 32 bits and is divided in 64-bit arithmetic.

#include "dates/KLibCalendar.h"

#include <cmath>

namespace {

// Whether a day number falls on one of the days first to last (a fraction of a day counts as
// its day; NaN never does).
bool CalendarInRange(double sdn, int32_t first, int32_t last) {
  return sdn >= first && sdn < static_cast<double>(last) + 1.0;
}

// A day number already checked to lie within a calendar's range, truncated to the day it
// falls on (a fraction of a day never moves the date).
int32_t CalendarTruncate(double value) { return static_cast<int32_t>(std::trunc(value)); }

// Month and day from the count t of the Gregorian and Julian algorithms (month counted from
// March; a month of 10 or more belongs to the next year).
void CalendarMonthDayFromDayOfYear(int32_t dayOfYear, int32_t& day, int32_t& month, int32_t& year) {
  const int32_t t = dayOfYear * 5 - 3;
  month = t / 153;
  day = (t % 153) / 5 + 1;
  if (month < 10) {
    month = month + 3;
  } else {
    year = year + 1;
    month = month - 9;
  }
}

// --- Hebrew calendar: the molad counted in parts (halakim) ------------------------------------

constexpr int32_t kCalendarHebrewHalakimPerDay = 25920;
constexpr int32_t kCalendarHebrewHalakimPerLunarCycle = 765433;
constexpr int64_t kCalendarHebrewHalakimPerMetonicCycle = 179876755;
constexpr int64_t kCalendarHebrewNewMoonOfCreation = 31524;
constexpr int32_t kCalendarHebrewNoon = 19440;       // 18 hours
constexpr int32_t kCalendarHebrewAm3_11_20 = 9924;   // 9 hours 204 parts
constexpr int32_t kCalendarHebrewAm9_32_43 = 16789;  // 15 hours 589 parts

constexpr int32_t kCalendarHebrewMonthsPerYear[19] = {12, 12, 13, 12, 12, 13, 12, 13, 12, 12,
                                                      13, 12, 12, 13, 12, 12, 13, 12, 13};
constexpr int32_t kCalendarHebrewMonthsElapsed[19] = {0,   12,  24,  37,  49,  61,  74,  86,  99, 111,
                                                      123, 136, 148, 160, 173, 185, 197, 210, 222};

// A molad: whole days since day 0 of the Hebrew count and the parts of its last day.
struct CalendarHebrewMolad {
  int32_t day;
  int32_t halakim;

  void AddHalakim(int32_t halakimToAdd) {
    const int32_t total = halakim + halakimToAdd;
    day = day + total / kCalendarHebrewHalakimPerDay;
    halakim = total % kCalendarHebrewHalakimPerDay;
  }
};

CalendarHebrewMolad CalendarHebrewMoladOfCycle(int32_t cycle) {
  const int64_t parts =
      kCalendarHebrewNewMoonOfCreation + static_cast<int64_t>(cycle) * kCalendarHebrewHalakimPerMetonicCycle;
  return CalendarHebrewMolad{static_cast<int32_t>(parts / kCalendarHebrewHalakimPerDay),
                             static_cast<int32_t>(parts % kCalendarHebrewHalakimPerDay)};
}

// 1 Tishri of the year at the given place of its cycle, from the year's molad.
int32_t CalendarHebrewTishri1(int32_t placeInCycle, const CalendarHebrewMolad& molad) {
  int32_t tishri1 = molad.day;
  int32_t weekday = tishri1 % 7;
  const bool leapYear = placeInCycle == 2 || placeInCycle == 5 || placeInCycle == 7 || placeInCycle == 10 ||
                        placeInCycle == 13 || placeInCycle == 16 || placeInCycle == 18;
  const bool lastWasLeapYear = placeInCycle == 3 || placeInCycle == 6 || placeInCycle == 8 || placeInCycle == 11 ||
                               placeInCycle == 14 || placeInCycle == 17 || placeInCycle == 0;
  if (molad.halakim >= kCalendarHebrewNoon ||
      (!leapYear && weekday == 2 && molad.halakim >= kCalendarHebrewAm3_11_20) ||
      (lastWasLeapYear && weekday == 1 && molad.halakim >= kCalendarHebrewAm9_32_43)) {
    tishri1 = tishri1 + 1;
    weekday = (weekday + 1) % 7;
  }
  if (weekday == 0 || weekday == 3 || weekday == 5) tishri1 = tishri1 + 1;
  return tishri1;
}

// The molad of Tishri of a year (from 1) and its 1 Tishri.
struct CalendarHebrewYearStart {
  int32_t placeInCycle;
  CalendarHebrewMolad molad;
  int32_t tishri1;
};

CalendarHebrewYearStart CalendarHebrewStartOfYear(int32_t year) {
  CalendarHebrewYearStart start;
  const int32_t cycle = (year - 1) / 19;
  start.placeInCycle = (year - 1) % 19;
  start.molad = CalendarHebrewMoladOfCycle(cycle);
  start.molad.AddHalakim(kCalendarHebrewHalakimPerLunarCycle * kCalendarHebrewMonthsElapsed[start.placeInCycle]);
  start.tishri1 = CalendarHebrewTishri1(start.placeInCycle, start.molad);
  return start;
}

// Walks to the molad of Tishri of the year holding the given day (a day of the Hebrew count),
// or of the year after when the day lies before that year's 1 Tishri.
struct CalendarHebrewTishriMolad {
  int32_t cycle;
  int32_t placeInCycle;
  CalendarHebrewMolad molad;
};

CalendarHebrewTishriMolad CalendarHebrewFindTishriMolad(int32_t inputDay) {
  CalendarHebrewTishriMolad found;
  found.cycle = (inputDay + 310) / 6940;
  found.molad = CalendarHebrewMoladOfCycle(found.cycle);
  while (found.molad.day < inputDay - 6940 + 310) {
    found.cycle = found.cycle + 1;
    found.molad = CalendarHebrewMoladOfCycle(found.cycle);
  }
  for (found.placeInCycle = 0; found.placeInCycle < 18; found.placeInCycle++) {
    if (found.molad.day > inputDay - 74) break;
    found.molad.AddHalakim(kCalendarHebrewHalakimPerLunarCycle * kCalendarHebrewMonthsPerYear[found.placeInCycle]);
  }
  return found;
}

}  // namespace

double GregorianToSdn(int32_t day, int32_t month, int32_t year) {
  if (year == 0 || year < -4714 || year > kKLibCalendarYearMax || month < 1 || month > 12 || day < 1 || day > 31)
    return 0.0;
  if (year == -4714 && (month < 11 || (month == 11 && day < 25))) return 0.0;
  int32_t y = year + 4800;
  int32_t m;
  if (month > 2) {
    m = month - 3;
  } else {
    m = month + 9;
    y = y - 1;
  }
  return static_cast<double>(((y / 100) * 146097) / 4 + ((y % 100) * 1461) / 4 + (153 * m + 2) / 5 + day - 32045);
}

void SdnToGregorian(int32_t& day, int32_t& month, int32_t& year, double sdn) {
  day = 0;
  month = 0;
  year = 0;
  if (!CalendarInRange(sdn, 1, kKLibGregorianSdnMax)) return;
  int32_t t = (CalendarTruncate(sdn) + 32045) * 4 - 1;
  const int32_t century = t / 146097;
  t = ((t % 146097) / 4) * 4 + 3;
  int32_t y = century * 100 + t / 1461;
  const int32_t dayOfYear = (t % 1461) / 4 + 1;
  int32_t d = 0;
  int32_t m = 0;
  CalendarMonthDayFromDayOfYear(dayOfYear, d, m, y);
  day = d;
  month = m;
  year = y - 4800;
}

double JulianToSdn(int32_t day, int32_t month, int32_t year) {
  if (year == 0 || year < -4713 || year > kKLibCalendarYearMax || month < 1 || month > 12 || day < 1 || day > 31)
    return 0.0;
  if (year == -4713 && month == 1 && day == 1) return 0.0;
  int32_t y = year < 0 ? year + 4801 : year + 4800;
  int32_t m;
  if (month > 2) {
    m = month - 3;
  } else {
    m = month + 9;
    y = y - 1;
  }
  const uint32_t years = (static_cast<uint32_t>(y) * 1461u) / 4u;
  const uint32_t months = static_cast<uint32_t>(153 * m + 2) / 5u;
  return static_cast<double>(static_cast<int32_t>(years) + static_cast<int32_t>(months) + day - 32083);
}

void SdnToJulian(int32_t& day, int32_t& month, int32_t& year, double sdn) {
  day = 0;
  month = 0;
  year = 0;
  if (!CalendarInRange(sdn, 1, kKLibJulianSdnMax)) return;
  const int32_t t = (CalendarTruncate(sdn) + 32083) * 4 - 1;
  int32_t y = t / 1461;
  const int32_t dayOfYear = (t % 1461) / 4 + 1;
  int32_t d = 0;
  int32_t m = 0;
  CalendarMonthDayFromDayOfYear(dayOfYear, d, m, y);
  y = y - 4800;
  if (y <= 0) y = y - 1;
  day = d;
  month = m;
  year = y;
}

double FrenchToSdn(int32_t day, int32_t month, int32_t year) {
  if (year < 1 || year > 14 || month < 1 || month > 13 || day < 1 || day > 30) return 0.0;
  return static_cast<double>((year * 1461) / 4 + (month - 1) * 30 + day + 2375474);
}

void SdnToFrench(int32_t& day, int32_t& month, int32_t& year, double sdn) {
  day = 0;
  month = 0;
  year = 0;
  if (!CalendarInRange(sdn, kKLibFrenchSdnFirst, kKLibFrenchSdnLast)) return;
  const int32_t t = (CalendarTruncate(sdn) - 2375474) * 4 - 1;
  const int32_t dayOfYear = (t % 1461) / 4;
  year = t / 1461;
  month = dayOfYear / 30 + 1;
  day = dayOfYear % 30 + 1;
}

double JewishToSdn(int32_t day, int32_t month, int32_t year) {
  if (year < 1 || year > kKLibCalendarYearMax || day < 1 || day > 30) return 0.0;
  int32_t sdn = 0;
  if (month == 1 || month == 2) {
    const CalendarHebrewYearStart start = CalendarHebrewStartOfYear(year);
    sdn = month == 1 ? start.tishri1 + day - 1 : start.tishri1 + day + 29;
  } else if (month == 3) {
    const CalendarHebrewYearStart start = CalendarHebrewStartOfYear(year);
    CalendarHebrewMolad next = start.molad;
    next.AddHalakim(kCalendarHebrewHalakimPerLunarCycle * kCalendarHebrewMonthsPerYear[start.placeInCycle]);
    const int32_t tishri1After = CalendarHebrewTishri1((start.placeInCycle + 1) % 19, next);
    const int32_t yearLength = tishri1After - start.tishri1;
    sdn = (yearLength == 355 || yearLength == 385) ? start.tishri1 + day + 59 : start.tishri1 + day + 58;
  } else if (month >= 4 && month <= 6) {
    const int32_t tishri1After = CalendarHebrewStartOfYear(year + 1).tishri1;
    const int32_t lengthOfAdars = kCalendarHebrewMonthsPerYear[(year - 1) % 19] == 12 ? 29 : 59;
    if (month == 4)
      sdn = tishri1After + day - lengthOfAdars - 237;
    else if (month == 5)
      sdn = tishri1After + day - lengthOfAdars - 208;
    else
      sdn = tishri1After + day - lengthOfAdars - 178;
  } else if (month >= 7 && month <= 13) {
    static constexpr int32_t kDaysBeforeNextYear[7] = {207, 178, 148, 119, 89, 60, 30};
    const int32_t tishri1After = CalendarHebrewStartOfYear(year + 1).tishri1;
    sdn = tishri1After + day - kDaysBeforeNextYear[month - 7];
  } else {
    return 0.0;
  }
  return static_cast<double>(sdn + kKLibJewishSdnOffset);
}

void SdnToJewish(int32_t& day, int32_t& month, int32_t& year, double sdn) {
  day = 0;
  month = 0;
  year = 0;
  if (!CalendarInRange(sdn, kKLibJewishSdnOffset + 1, kKLibJewishSdnMax)) return;
  const int32_t inputDay = CalendarTruncate(sdn) - kKLibJewishSdnOffset;

  CalendarHebrewTishriMolad found = CalendarHebrewFindTishriMolad(inputDay);
  int32_t tishri1 = CalendarHebrewTishri1(found.placeInCycle, found.molad);
  int32_t tishri1After = 0;

  if (inputDay >= tishri1) {
    // The walk stopped at the start of the day's own year.
    year = found.cycle * 19 + found.placeInCycle + 1;
    if (inputDay < tishri1 + 30) {
      month = 1;
      day = inputDay - tishri1 + 1;
      return;
    }
    if (inputDay < tishri1 + 59) {
      month = 2;
      day = inputDay - tishri1 - 29;
      return;
    }
    CalendarHebrewMolad next = found.molad;
    next.AddHalakim(kCalendarHebrewHalakimPerLunarCycle * kCalendarHebrewMonthsPerYear[found.placeInCycle]);
    tishri1After = CalendarHebrewTishri1((found.placeInCycle + 1) % 19, next);
  } else {
    // The walk stopped at the start of the following year: count back from it.
    year = found.cycle * 19 + found.placeInCycle;
    if (inputDay >= tishri1 - 177) {
      if (inputDay > tishri1 - 30) {
        month = 13;
        day = inputDay - tishri1 + 30;
      } else if (inputDay > tishri1 - 60) {
        month = 12;
        day = inputDay - tishri1 + 60;
      } else if (inputDay > tishri1 - 89) {
        month = 11;
        day = inputDay - tishri1 + 89;
      } else if (inputDay > tishri1 - 119) {
        month = 10;
        day = inputDay - tishri1 + 119;
      } else if (inputDay > tishri1 - 148) {
        month = 9;
        day = inputDay - tishri1 + 148;
      } else {
        month = 8;
        day = inputDay - tishri1 + 178;
      }
      return;
    }
    // Adar II, Adar (I), Shevat, Tevet.
    int32_t d = inputDay - tishri1 + 207;
    int32_t m = kCalendarHebrewMonthsPerYear[(year - 1) % 19] == 13 ? 7 : 6;
    if (m == 7) {
      if (d > 0) {
        month = 7;
        day = d;
        return;
      }
      m = 6;
      d = d + 30;
    }
    if (d > 0) {
      month = m;
      day = d;
      return;
    }
    d = d + 30;  // Shevat
    if (d > 0) {
      month = 5;
      day = d;
      return;
    }
    d = d + 29;  // Tevet
    if (d > 0) {
      month = 4;
      day = d;
      return;
    }
    // Heshvan or Kislev: the length of the year decides, from the molad of the year before.
    tishri1After = tishri1;
    found = CalendarHebrewFindTishriMolad(found.molad.day - 365);
    tishri1 = CalendarHebrewTishri1(found.placeInCycle, found.molad);
  }

  const int32_t yearLength = tishri1After - tishri1;
  int32_t d = inputDay - tishri1 - 29;
  const int32_t heshvanLength = (yearLength == 355 || yearLength == 385) ? 30 : 29;
  if (d <= heshvanLength) {
    month = 2;
    day = d;
    return;
  }
  month = 3;
  day = d - heshvanLength;
}

int32_t DayOfWeekFromDateTri(double minutes) {
  // The truncation and remainder are taken in double precision: for every count within 32-bit
  // range this is the integer computation, and far-off counts cannot overflow.
  const double days = std::trunc(minutes / 1440.0 + 1.0);
  if (!std::isfinite(days)) return 0;
  double weekday = std::fmod(days, 7.0);
  if (weekday < 0.0) weekday = weekday + 7.0;
  return static_cast<int32_t>(weekday);
}

int32_t DaysInMonth(int32_t month, int32_t year) {
  switch (month) {
    case 2:
      return ((year % 400) == 0 || ((year % 4) == 0 && (year % 100) != 0)) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    default:
      return 30;
  }
}

double MinutesPerDay() { return 1440.0; }

double DayPerFourYears() { return 1461.0; }

int32_t JewishMonthsInYear(int32_t placeInCycle) {
  if (placeInCycle < 0 || placeInCycle > 18) return 12;
  return kCalendarHebrewMonthsPerYear[placeInCycle];
}
