#pragma once
// Easter and the movable feasts offered by the entry forms. Each operation first clears the
// point it is given (its virtual Clear: on the start point of a KLibDate the whole date), then
// sets the calendar, year, month and day. A year whose day numbers fall outside the calendar's
// range leaves the point without day, month and year, and the day number returned is 0.0.

#include <cstdint>

class KLibDateObject;

// Easter by the Gregorian computus: the day number; the point receives the Gregorian date.
double PaquesChretiennes(int32_t year, KLibDateObject& point);
// Feasts counted from Gregorian Easter (-47, -46, -7, +39, +49, +56 and +60 days); the point
// receives the Gregorian date.
void MardiGras(int32_t year, KLibDateObject& point);
void MercrediDesCendres(int32_t year, KLibDateObject& point);
void Rameaux(int32_t year, KLibDateObject& point);
void Ascension(int32_t year, KLibDateObject& point);
void Pentecote(int32_t year, KLibDateObject& point);
void Trinite(int32_t year, KLibDateObject& point);
void FeteDieu(int32_t year, KLibDateObject& point);
// Easter by the Julian computus, given as a Gregorian date.
void PaquesOrthodoxes(int32_t year, KLibDateObject& point);
// Easter by the Julian computus: the day number; the point receives the Julian date.
double PaquesJuliennes(int32_t year, KLibDateObject& point);
// 15 Nisan of the Hebrew year year + 3760, given as a Gregorian date.
void PaqueJuives(int32_t year, KLibDateObject& point);
