// Easter computations. Divisions truncate toward zero, as everywhere in the calendar code.

#include "dates/KLibFeasts.h"

#include <cmath>

#include "dates/KLibCalendar.h"
#include "dates/KLibDate.h"

namespace {

// Day number of Gregorian Easter, 0 when 1 March of the year has no day number.
int32_t FeastsGregorianEaster(int32_t year) {
  const double firstOfMarch = GregorianToSdn(1, 3, year);
  if (!(firstOfMarch > 0.0)) return 0;
  const int32_t g = year % 19 + 1;
  const int32_t c = year / 100;
  int32_t e = ((year % 19) * 11 + 8 - c + c / 4 + (8 * c + 13) / 25) % 30;
  const int32_t w = 7 - (year + year / 4 + year / 400 - year / 100 + 6) % 7;
  if (e == 25 && g > 11 && w == 3) e = -4;
  if (e == 24 && w == 4) e = -5;
  if (e > 23) e = e - 30;
  int32_t dividend = e + w + 1;
  if (dividend < 0) dividend = dividend + 7;
  return static_cast<int32_t>(std::trunc(firstOfMarch - 1 + 45 - e + dividend % 7));
}

// Clears the point, then gives it the calendar and the date of the day number in that calendar.
void FeastsFillPoint(KLibDateObject& point, EKLibCalendar calendar, int32_t sdn) {
  point.Clear();
  point.SetCalendar(calendar);
  int32_t day = 0;
  int32_t month = 0;
  int32_t year = 0;
  if (sdn > 0) {
    if (calendar == kCalendarJulian)
      SdnToJulian(day, month, year, sdn);
    else
      SdnToGregorian(day, month, year, sdn);
  }
  point.SetYear(year);
  point.SetMonth(month);
  point.SetDay(day);
}

void FeastsFromEaster(int32_t year, KLibDateObject& point, int32_t offset) {
  const int32_t easter = FeastsGregorianEaster(year);
  FeastsFillPoint(point, kCalendarGregorian, easter > 0 ? easter + offset : 0);
}

}  // namespace

double PaquesChretiennes(int32_t year, KLibDateObject& point) {
  const int32_t easter = FeastsGregorianEaster(year);
  FeastsFillPoint(point, kCalendarGregorian, easter);
  return static_cast<double>(easter);
}

void MardiGras(int32_t year, KLibDateObject& point) { FeastsFromEaster(year, point, -47); }

void MercrediDesCendres(int32_t year, KLibDateObject& point) { FeastsFromEaster(year, point, -46); }

void Rameaux(int32_t year, KLibDateObject& point) { FeastsFromEaster(year, point, -7); }

void Ascension(int32_t year, KLibDateObject& point) { FeastsFromEaster(year, point, 39); }

void Pentecote(int32_t year, KLibDateObject& point) { FeastsFromEaster(year, point, 49); }

void Trinite(int32_t year, KLibDateObject& point) { FeastsFromEaster(year, point, 56); }

void FeteDieu(int32_t year, KLibDateObject& point) { FeastsFromEaster(year, point, 60); }

void PaquesOrthodoxes(int32_t year, KLibDateObject& point) {
  const double firstOfMarch = JulianToSdn(1, 3, year);
  int32_t sdn = 0;
  if (firstOfMarch > 0.0) {
    const int32_t g = year % 19 + 1;
    const int32_t d = (19 * g + 26) % 30;
    const int32_t c = ((5 * year) / 4) % 7;
    const int32_t e = (c + d) % 7;
    sdn = static_cast<int32_t>(std::trunc(firstOfMarch - 1 + 28 + d - e));
  }
  FeastsFillPoint(point, kCalendarGregorian, sdn);
}

double PaquesJuliennes(int32_t year, KLibDateObject& point) {
  const double firstOfMarch = JulianToSdn(1, 3, year);
  int32_t sdn = 0;
  if (firstOfMarch > 0.0) {
    const int32_t a = year % 19;
    const int32_t b = year % 7;
    const int32_t c = year % 4;
    const int32_t d = (19 * a + 15) % 30;
    const int32_t e = (2 * c + 4 * b - d + 34) % 7;
    sdn = static_cast<int32_t>(std::trunc(firstOfMarch + d + e + 22 - 1));
  }
  FeastsFillPoint(point, kCalendarJulian, sdn);
  return static_cast<double>(sdn);
}

void PaqueJuives(int32_t year, KLibDateObject& point) {
  int32_t sdn = 0;
  if (year >= 1 - 3760 && year <= kKLibCalendarYearMax - 3760)
    sdn = static_cast<int32_t>(std::trunc(JewishToSdn(15, 8, year + 3760)));
  FeastsFillPoint(point, kCalendarGregorian, sdn);
}
