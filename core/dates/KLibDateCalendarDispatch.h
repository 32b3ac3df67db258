#pragma once
// Conversions between a date point's numbers and day numbers in the point's own calendar:
// 2 Julian, 3 French republican, 4 Hebrew, any other code Gregorian. Used by the date value.

#include "dates/KLibCalendar.h"

#include <cstdint>

inline double KLibDateCalendarToSdn(int32_t calendar, int32_t day, int32_t month, int32_t year) {
  switch (calendar) {
    case 2:
      return JulianToSdn(day, month, year);
    case 3:
      return FrenchToSdn(day, month, year);
    case 4:
      return JewishToSdn(day, month, year);
    default:
      return GregorianToSdn(day, month, year);
  }
}

inline void KLibDateCalendarFromSdn(int32_t calendar, int32_t& day, int32_t& month, int32_t& year, double sdn) {
  switch (calendar) {
    case 2:
      SdnToJulian(day, month, year, sdn);
      break;
    case 3:
      SdnToFrench(day, month, year, sdn);
      break;
    case 4:
      SdnToJewish(day, month, year, sdn);
      break;
    default:
      SdnToGregorian(day, month, year, sdn);
      break;
  }
}
