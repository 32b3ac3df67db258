#pragma once
// The words, codes and symbols that go into date texts: calendar letters, names and GEDCOM
// escapes; weekday names; month names, short names and GEDCOM month codes of the Gregorian,
// French republican and Hebrew calendars; qualifier words, symbols and GEDCOM keywords; the
// Roman numerals of French republican years.
//
// Every lookup is bounds-checked: a code outside its table gives the empty text, never a read
// past the table. Words that depend on the interface language are localisation keys looked up
// through the session (a null session gives the empty text); codes, symbols, letters and
// numerals are fixed.
//
// Codes: calendar EKLibCalendar (not stated has no letter, name or escape); qualifier
// EKLibDateKeyword (none has no word, symbol or GEDCOM word); months numbered per calendar
// (Gregorian 1-12, republican 1-13 with 13 the complementary days, Hebrew 1-13 with 6 Adar
// or Adar I and 7 Adar II); weekdays 0 Sunday to 6 Saturday.

#include <string>

#include "dates/KLibDate.h"

class KLibSession;

// --- Calendars ----------------------------------------------------------------------------
// "G", "J", "R" or "H".
std::string CalendarLetter(EKLibCalendar calendar);
// The localised calendar name.
std::string CalendarName(const KLibSession* session, EKLibCalendar calendar);
// "@#DGREGORIAN@", "@#DJULIAN@", "@#DFRENCH R@" or "@#DHEBREW@".
std::string CalendarGedcomEscape(EKLibCalendar calendar);

// --- Weekdays -----------------------------------------------------------------------------
// The localised name of the weekday of a minute count (a point's GetMinutes); "" when the
// point has no day (day 0 or less).
std::string WeekdayName(const KLibSession* session, int day, double minutes);
// The same with the short names.
std::string WeekdayShortName(const KLibSession* session, int day, double minutes);

// --- Months, by calendar ------------------------------------------------------------------
// Month 0 gives "". French republican and Hebrew months by their own tables, any other
// calendar's as Gregorian.
std::string MonthName(const KLibSession* session, int month, EKLibCalendar calendar);
// The lower-case code (republican, Hebrew) or the localised short name (others), followed by
// one space; month 0 gives "".
std::string MonthShortName(const KLibSession* session, int month, EKLibCalendar calendar);
// The GEDCOM month code followed by one space; month 0 gives "".
std::string MonthGedcomCode(int month, EKLibCalendar calendar);

// --- Month tables -------------------------------------------------------------------------
std::string GregorianMonthName(const KLibSession* session, int month);       // 1-12
std::string GregorianMonthShortName(const KLibSession* session, int month);  // 1-12
std::string RepublicanMonthName(const KLibSession* session, int month);      // 1-13
std::string HebrewMonthName(const KLibSession* session, int month);          // 1-13
std::string GregorianMonthCode(int month);                                   // "JAN" ... "DEC"
std::string RepublicanMonthCode(int month);                                  // "VEND" ... "COMP"
std::string HebrewMonthCode(int month);                                      // "TSH" ... "ELL"
std::string RepublicanMonthCodeLower(int month);                             // "vend" ... "comp"
std::string HebrewMonthCodeLower(int month);                                 // "tsh" ... "ell"

// --- French republican years --------------------------------------------------------------
// "an " followed by the Roman numeral, for a year from 1 to 22.
std::string RepublicanYearText(int year);

// --- Qualifiers ---------------------------------------------------------------------------
// "AFT", "BEF", "BET", "ABT", "CAL", "EST", "AND", "FROM", "TO".
std::string KeywordGedcomWord(EKLibDateKeyword qualifier);
// ">", "<", "<>", "~", "(c)", "(e)", "&", "[", "-".
std::string KeywordSymbol(EKLibDateKeyword qualifier);
// The localised word; FROM and TO take a different word when the point has a day.
std::string KeywordWord(const KLibSession* session, EKLibDateKeyword qualifier, int day);
