#pragma once
// Serial day numbers of the Gregorian, Julian, French republican and Hebrew calendars.
//
// A day number is a count of days on the Julian day number scale (2451545 is 1 January 2000)
// and travels as a double holding a whole number; 0 means no day. A date is passed as day,
// month, year, always in that order.
//
// Conversions to a day number return 0.0 outside their range; conversions from a day number
// write day, month and year 0 outside theirs. Neither checks the length of a month: a date
// is valid exactly when it comes back unchanged from a round trip.
//
// Calendars and their ranges:
//   Gregorian          from 25 November -4713 (day 1) up to 31 December 1000000. Years go
//                      through the arithmetic unchanged, so years below 1 are astronomical
//                      (year 0 is 1 BC); a year 0 is refused as input but can come back.
//                      The dates of the year before the first day (from 25 November -4714)
//                      give their true day number, 0 or negative, which has no date.
//   Julian             from 2 January -4713 (day 1) up to 31 December 1000000. Years are
//                      historical: there is no year 0, -1 is 1 BC.
//   French republican  years 1 to 14 (22 September 1792 to 22 September 1806); month 13 holds
//                      the complementary days; years 3, 7 and 11 have 366 days.
//   Hebrew             from 1 Tishri of year 1 (day 347998) up to the end of year 1000000.
//                      Months: 1 Tishri, 2 Heshvan, 3 Kislev, 4 Tevet, 5 Shevat, 6 Adar (Adar I
//                      in a leap year), 7 Adar II (leap years only), 8 Nisan, 9 Iyyar,
//                      10 Sivan, 11 Tammuz, 12 Av, 13 Elul.
// The upper bounds keep every step of the 32-bit arithmetic clear of overflow.
//
// The Easter computations, which fill a date point, are in dates/KLibFeasts.h.

#include <cstdint>

// Largest year accepted by the Gregorian, Julian and Hebrew conversions.
constexpr int32_t kKLibCalendarYearMax = 1000000;
// Last day numbers of those three calendars (31 December 1000000 Gregorian, 31 December 1000000
// Julian, 29 Elul 1000000 Hebrew); larger day numbers convert to 0, 0, 0.
constexpr int32_t kKLibGregorianSdnMax = 366963925;
constexpr int32_t kKLibJulianSdnMax = 366971423;
constexpr int32_t kKLibJewishSdnMax = 365594819;
// First and last day numbers of the French republican calendar (1 Vendémiaire year 1 and the
// 5th complementary day of year 14).
constexpr int32_t kKLibFrenchSdnFirst = 2375840;
constexpr int32_t kKLibFrenchSdnLast = 2380952;
// Hebrew day numbers are counted from this offset of the common scale.
constexpr int32_t kKLibJewishSdnOffset = 347997;

double GregorianToSdn(int32_t day, int32_t month, int32_t year);
void SdnToGregorian(int32_t& day, int32_t& month, int32_t& year, double sdn);

double JulianToSdn(int32_t day, int32_t month, int32_t year);
void SdnToJulian(int32_t& day, int32_t& month, int32_t& year, double sdn);

double FrenchToSdn(int32_t day, int32_t month, int32_t year);
void SdnToFrench(int32_t& day, int32_t& month, int32_t& year, double sdn);

double JewishToSdn(int32_t day, int32_t month, int32_t year);
void SdnToJewish(int32_t& day, int32_t& month, int32_t& year, double sdn);

// Weekday of a minute count (a sort value): 0 Sunday, 1 Monday ... 6 Saturday.
int32_t DayOfWeekFromDateTri(double minutes);
// Length of a month by the Gregorian rule, whatever the calendar; 30 for a month outside 1-12.
int32_t DaysInMonth(int32_t month, int32_t year);
// 1440.0 minutes in a day.
double MinutesPerDay();
// 1461.0 days in four years.
double DayPerFourYears();

// Months in the Hebrew year at place 0-18 of the 19-year cycle (12 or 13).
int32_t JewishMonthsInYear(int32_t placeInCycle);
