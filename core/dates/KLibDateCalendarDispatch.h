#pragma once
// Conversions between a date point's numbers and day numbers in the point's own calendar:
// Julian, French republican and Hebrew; not stated and any other code Gregorian. Used by the date value.

#include "dates/KLibCalendar.h"
#include "dates/KLibDate.h"

#include <cstdint>

inline double KLibDateCalendarToSdn(EKLibCalendar calendar, int32_t day, int32_t month, int32_t year) {
  switch (calendar) {
    case kCalendarJulian:
      return JulianToSdn(day, month, year);
    case kCalendarFrenchRepublican:
      return FrenchToSdn(day, month, year);
    case kCalendarHebrew:
      return JewishToSdn(day, month, year);
    default:
      return GregorianToSdn(day, month, year);
  }
}

inline void KLibDateCalendarFromSdn(EKLibCalendar calendar, int32_t& day, int32_t& month, int32_t& year, double sdn) {
  switch (calendar) {
    case kCalendarJulian:
      SdnToJulian(day, month, year, sdn);
      break;
    case kCalendarFrenchRepublican:
      SdnToFrench(day, month, year, sdn);
      break;
    case kCalendarHebrew:
      SdnToJewish(day, month, year, sdn);
      break;
    default:
      SdnToGregorian(day, month, year, sdn);
      break;
  }
}
