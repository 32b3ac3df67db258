#pragma once
// Date values: one point in time (KLibDateObject), a start and an end point with a free
// phrase (KLibDateObjectPeriod), and the date of a session with its own parser driver
// (KLibDate).
//
// Where the members are defined:
//   KLibDate.cpp          points, periods, construction, copies, validity, reading DateGed,
//                         the day/month order, simple queries, CompareTo, Today, and the
//                         texts GetDateGed, GetTimeGed, GetDateGedExp, GetJourSemaine,
//                         FormatWithPattern (which forward to the formatter).
//   KLibDateSortKey.cpp   sort key (DateTri), minute counts, SetFromDateTri, calendar change,
//                         durations, DateDifference, timestamp and SQL texts.
//   KLibDateInterval.cpp  ComputeInterval, Compare, IsNotAfter, IsNotBefore.
//   KLibDateTime.cpp      SetTimeGed, IsInFuture, alert texts, GEDCOM X formal texts.
//   KLibDateFormat.cpp    GetString, FormatWithNumber, ApplyPattern.
//   KLibDateParse.cpp     SetDateGed, SetDate.
//
// Codes. Qualifier (keyword): EKLibDateKeyword below. Calendar: EKLibCalendar below.
//
// Date operations never throw: a text that does not read or gives an invalid date leaves the
// date empty. A date is used by one thread at a time.

#include <ctime>
#include <memory>
#include <string>
#include <utility>

class KLibSession;

namespace KLibDateParser {
class KLibDateParserDriver;
}

// Order of day and month in numeric dates, stored in the preference "kPrefsOrdreDates".
enum EKLibOrdreDate : int {
  kOrdreDateMonthFirst = 0,  // the month comes before the day
  kOrdreDateDayFirst = 1,    // the day comes before the month
};

// The calendar a date point is written in. Not stated and any unknown code convert as
// Gregorian; the GEDCOM escapes of a DateGed text (@#DJULIAN@ ...) read into these codes.
enum EKLibCalendar : int {
  kCalendarNotStated = 0,
  kCalendarGregorian = 1,
  kCalendarJulian = 2,
  kCalendarFrenchRepublican = 3,
  kCalendarHebrew = 4,
};

// The qualifier (keyword) of a date point, with the GEDCOM word it is read from and written
// as. A range is written on its two points: BET on the start and AND on the end, FROM and TO
// likewise. A code outside 0-9 has no word, and an interval from or to it has no qualifier.
enum EKLibDateKeyword : int {
  kDateKeywordNone = 0,
  kDateKeywordAfter = 1,       // AFT
  kDateKeywordBefore = 2,      // BEF
  kDateKeywordBetween = 3,     // BET
  kDateKeywordAbout = 4,       // ABT
  kDateKeywordCalculated = 5,  // CAL
  kDateKeywordEstimated = 6,   // EST
  kDateKeywordAnd = 7,         // AND, the end point of BET
  kDateKeywordFrom = 8,        // FROM
  kDateKeywordTo = 9,          // TO, the end point of FROM
};

// The process-wide day/month order. Read from the session's preferences on first use (a
// stored 2 becomes 1 and is written back); missing preference reads as 0.
int GetOrdreDate(KLibSession* session);
// Re-reads the preference into the process-wide cache (start-up and after the preferences
// window changed it).
void InitDateWithOrder(KLibSession* session);

// One point in time: qualifier, calendar, day, month, year and an optional time.
// Missing day, month or year is 0; missing hour, minute or second is -1.
class KLibDateObject {
 public:
  KLibDateObject();
  KLibDateObject(int day, int month, int year);
  explicit KLibDateObject(const KLibDateObject* other);
  KLibDateObject(const KLibDateObject& other) = default;
  virtual ~KLibDateObject();

  KLibDateObject& operator=(const KLibDateObject& other);

  // Copies the eight fields of another point into this one.
  virtual void CopyDate(const KLibDateObject& other);
  virtual void Clear();
  // No day, month or year, and no hour, minute or second (keyword and calendar not looked at).
  virtual bool IsEmpty() const;
  // A time without a date is valid; otherwise the date must survive a round trip through the
  // day numbers of its calendar.
  virtual bool IsValid() const;

  EKLibDateKeyword GetKeyword() const { return keyword; }
  void SetKeyword(EKLibDateKeyword value) { keyword = value; }
  EKLibCalendar GetCalendar() const { return calendar; }
  void SetCalendar(EKLibCalendar value) { calendar = value; }
  int GetDay() const { return day; }
  void SetDay(int value) { day = value; }
  int GetMonth() const { return month; }
  void SetMonth(int value) { month = value; }
  int GetYear() const { return year; }
  void SetYear(int value) { year = value; }
  int GetHour() const { return hour; }
  void SetHour(int value) { hour = value; }
  int GetMinute() const { return minute; }
  void SetMinute(int value) { minute = value; }
  int GetSecond() const { return second; }
  void SetSecond(int value) { second = value; }

  // Sort key in minutes on the day-number scale (0.0 for an empty or out-of-range date);
  // AFT and BEF shift it just past / just before their unit.
  double GetDateTri() const;
  // Day number x 1440 + time, no qualifier shift and no emptiness test.
  double GetMinutes() const;
  // Day, month, year (in the point's calendar), hour and minute from a minute count;
  // second 0; keyword and calendar unchanged.
  void SetFromDateTri(double minutes);

  // Reads a TimeGed text ("14:30", "14h30", "14-30-15" ...) into hour, minute and second.
  void SetTimeGed(const std::string& text);

 protected:
  EKLibDateKeyword keyword;
  EKLibCalendar calendar;
  int day;
  int month;
  int year;
  int hour;
  int minute;
  int second;
};

// A start point (the base part), an end point and a phrase.
class KLibDateObjectPeriod : public KLibDateObject {
 public:
  KLibDateObjectPeriod();
  KLibDateObjectPeriod(const KLibDateObject* start, const KLibDateObject* end);
  KLibDateObjectPeriod(const KLibDateObjectPeriod& other);
  ~KLibDateObjectPeriod() override;

  KLibDateObjectPeriod& operator=(const KLibDateObjectPeriod& other);

  void Clear() override;
  bool IsEmpty() const override;
  bool IsValid() const override;
  // Start, end and phrase.
  virtual void CopyPeriod(const KLibDateObjectPeriod& other);

  // Neither the start nor the end point is empty.
  bool HasEndDate() const;

  EKLibDateKeyword GetEndKeyword() const { return end.GetKeyword(); }
  void SetEndKeyword(EKLibDateKeyword value) { end.SetKeyword(value); }
  EKLibCalendar GetEndCalendar() const { return end.GetCalendar(); }
  void SetEndCalendar(EKLibCalendar value) { end.SetCalendar(value); }
  int GetEndDay() const { return end.GetDay(); }
  void SetEndDay(int value) { end.SetDay(value); }
  int GetEndMonth() const { return end.GetMonth(); }
  void SetEndMonth(int value) { end.SetMonth(value); }
  int GetEndYear() const { return end.GetYear(); }
  void SetEndYear(int value) { end.SetYear(value); }
  int GetEndHour() const { return end.GetHour(); }
  void SetEndHour(int value) { end.SetHour(value); }
  int GetEndMinute() const { return end.GetMinute(); }
  void SetEndMinute(int value) { end.SetMinute(value); }
  int GetEndSecond() const { return end.GetSecond(); }
  void SetEndSecond(int value) { end.SetSecond(value); }

  std::string GetPhrase() const { return phrase; }
  void SetPhrase(const std::string& value) { phrase = value; }

  // The end point's counterparts of GetDateTri, GetMinutes and SetFromDateTri.
  double GetEndDateTri() const;
  double GetEndMinutes() const;
  void SetEndFromDateTri(double minutes);

 protected:
  KLibDateObject end;
  std::string phrase;
};

// The date value of the core library.
class KLibDate : public KLibDateObjectPeriod {
 public:
  explicit KLibDate(KLibSession* session);
  KLibDate(KLibSession* session, const std::string& dateGed);
  KLibDate(KLibSession* session, const std::string& dateGed, const std::string& timeGed);
  KLibDate(KLibSession* session, double dateTri);
  KLibDate(const KLibDate& other);
  ~KLibDate() override;

  KLibDate& operator=(const KLibDate& other);
  // Copies both points and the phrase; an invalid result is cleared.
  void CopyFrom(const KLibDate& other);

  void Clear() override;

  KLibSession* GetSession() const { return session; }

  // --- Reading and writing the stored texts -------------------------------------------
  // Reads a DateGed text; a text that does not read, or an invalid result, leaves the date
  // empty. Any time the date held is removed.
  void SetDateGed(const std::string& text);
  void SetDate(const std::string& text);
  // Format 11 / format 14; empty for an empty or invalid date.
  std::string GetDateGed() const;
  std::string GetTimeGed() const;
  // Format 12 (export form), on a Gregorian copy when asked.
  std::string GetDateGedExp(bool enGregorien) const;
  // Format 9.
  std::string GetJourSemaine() const;
  std::string FormatWithPattern(const char* pattern, bool dayFirst) const;

  // --- Display formats -------------------------------------------------------------------
  // The date in a numbered format (1-18); "" for an empty or invalid date.
  std::string GetString(int format, bool withCalendar, bool enGregorien) const;
  std::string FormatWithNumber(int format, bool enGregorien) const;
  // The pattern interpreter; dayFirst only picks the default pattern of an empty pattern.
  std::string ApplyPattern(const std::string& pattern, bool dayFirst) const;

  // --- Simple queries (start point; "valid" is the whole date's IsValid) ------------------
  bool HasKeyword() const;
  bool IsEstimated() const;
  bool HasFromKeyword() const;
  void SetCalculated();
  bool IsJulian() const;
  bool IsFrenchRepublican() const;
  bool IsHebrew() const;
  bool IsGregorian() const;
  bool IsComplete() const;
  // The Gregorian year of the start point, 0 when the date is not valid.
  int GetYearIfValid() const;
  bool GetApproximateSpan() const { return approximateSpan; }
  void SetApproximateSpan(bool value) { approximateSpan = value; }

  // Negative when this date lies after the other one, otherwise the number of days by which
  // the other one is later; 0 when the vaguer date cannot tell them apart.
  int CompareTo(const KLibDate& other) const;
  // The other date's day number minus this one's, 0 when either is 0.
  int DaysBetween(const KLibDate& other) const;
  // The sort key divided by 1440.
  unsigned int GetDayNumber() const;

  // Today's local date, Gregorian, no time.
  static std::shared_ptr<KLibDate> Today(KLibSession* session);

  // --- Sort key, calendar change, durations ----------------------------------------------
  // Converts both points to the given calendar.
  void ChangeCalendar(EKLibCalendar calendar);
  // The sort key of a stored date, 0.0 when it is not valid.
  static double ComputeDateTri(KLibSession* session, const std::string& dateGed, const std::string& timeGed);
  // The Gregorian year of a sort key.
  static int GetYearOfDateTri(KLibSession* session, double minutes);
  static double GetDateTriToday(KLibSession* session);
  // Start point, in the Gregorian calendar.
  void AddDuration(int years, int months, int days);
  void SubtractDuration(int years, int months, int days);
  std::shared_ptr<KLibDate> SubtractDurationCopy(int years, int months, int days) const;
  std::shared_ptr<KLibDate> SubtractDurationWithKeyword(int years, int months, int days,
                                                        EKLibDateKeyword keyword) const;
  // Years, months and days from the first date to the second; each output is written only
  // where both dates have that part (the caller sets them to 0 first).
  static void DateDifference(int day1, int month1, int year1, int day2, int month2, int year2, int& days, int& months,
                             int& years);

  // --- Timestamp and SQL texts -----------------------------------------------------------
  static std::string SqlNow();
  static std::string SqlNowModifier();
  static std::string SqlDateTimeFromTime(time_t t);
  static std::string FormatTimeUtc(time_t t);
  // 0 when the text does not match "%Y-%m-%d %H:%M:%S".
  static time_t ParseTimeUtc(const std::string& text);
  static std::string UtcToLocalText(const std::string& text);
  // -1 when the text does not match.
  static time_t ParseLocalDateTime(const std::string& text);
  static long GetUtcOffset(const struct tm& localTime);
  std::string GetSqlDateTime() const;
  std::string GetTimeText() const;
  std::string GetShortTimeText() const;

  // --- Times, checks, alerts, GEDCOM X ---------------------------------------------------
  bool IsInFuture() const;
  // (title, message) pairs from the session's localisation.
  static std::pair<std::string, std::string> GetAlertDateInvalide(KLibSession* session, const std::string& entered);
  static std::pair<std::string, std::string> GetAlertHeureInvalide(KLibSession* session, const std::string& entered);
  static std::pair<std::string, std::string> GetAlertDateFuture(KLibSession* session);
  std::pair<std::string, std::string> GetGedcomXDates() const;
  std::string GetGedcomXDate(bool withTime) const;
  std::string GedcomXDatePart(int year, int month, int day) const;
  std::string GedcomXTimePart(const std::string& timeText) const;

  // --- Intervals and comparisons ---------------------------------------------------------
  // The interval from this date to the other one: years, months and days in the start (and
  // end) point of result, with a derived qualifier. False when the two qualifiers give no
  // meaningful interval; the numbers are filled in either way.
  [[nodiscard]] bool ComputeInterval(const KLibDate& other, KLibDate& result) const;
  // Whole years from this date to the other one; 0 when they agree; 1000000 when either is
  // invalid or the interval is not meaningful. result, when given, receives the interval.
  int Compare(const KLibDate& other, KLibDate* result) const;
  // Whether this date lies on or before / on or after the bound (the last argument has no
  // effect). An empty or unreadable bound, or an invalid date, gives true.
  bool IsNotAfter(const std::string& dateGed, const std::string& timeGed, bool unused) const;
  bool IsNotBefore(const std::string& dateGed, const std::string& timeGed, bool unused) const;

 protected:
  KLibSession* session;
  // Made at the first parse: most dates are read from the file's columns, never parsed.
  std::unique_ptr<KLibDateParser::KLibDateParserDriver> parserDriver;
  bool approximateSpan;
};
