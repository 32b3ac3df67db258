#include "dates/KLibDateChecks.h"

#include "dates/KLibDate.h"

bool IsDateGedcomFrenchRepublican(KLibSession* session, const std::string& dateGed) {
  return KLibDate(session, dateGed).IsFrenchRepublican();
}

bool IsDateGedcomJulian(KLibSession* session, const std::string& dateGed) {
  return KLibDate(session, dateGed).IsJulian();
}

bool IsDateGedcomHebrew(KLibSession* session, const std::string& dateGed) {
  return KLibDate(session, dateGed).IsHebrew();
}

bool IsDateGedcomGregorian(KLibSession* session, const std::string& dateGed) {
  return KLibDate(session, dateGed).IsGregorian();
}

bool IsDateGedcomEstimated(KLibSession* session, const std::string& dateGed) {
  return KLibDate(session, dateGed).IsEstimated();
}

bool IsDateGedcomApproximative(KLibSession* session, const std::string& dateGed) {
  return KLibDate(session, dateGed).HasKeyword();
}

bool CheckDateGedcom(KLibSession* session, const std::string& dateGed) {
  const KLibDate date(session, dateGed);
  return date.IsValid() && (date.GetDay() == 0 || date.GetKeyword() != 0);
}

bool IsDateGedcomFrom(KLibSession* session, const std::string& dateGed) {
  if (dateGed.empty()) return false;
  return KLibDate(session, dateGed).GetKeyword() == 8;
}

bool AreDatesCompatible(const KLibDate& a, const KLibDateObject& b) {
  KLibDate first(a.GetSession());
  first = a;
  // The second date may be a bare point: it is copied the way an assignment copies a date
  // (both points when it has them, no phrase), and cleared when the copy is not valid.
  KLibDate second(a.GetSession());
  if (const auto* date = dynamic_cast<const KLibDate*>(&b)) {
    second = *date;
  } else {
    if (const auto* period = dynamic_cast<const KLibDateObjectPeriod*>(&b)) {
      second.CopyPeriod(*period);
      second.SetPhrase(std::string());
    } else {
      second.CopyDate(b);
    }
    if (!second.IsValid()) second.Clear();
  }
  if (!first.IsGregorian()) first.ChangeCalendar(kCalendarGregorian);
  if (!second.IsGregorian()) second.ChangeCalendar(kCalendarGregorian);

  // Years, months and days: 0 is missing.
  const int dateParts[3][2] = {
      {first.GetYear(), second.GetYear()}, {first.GetMonth(), second.GetMonth()}, {first.GetDay(), second.GetDay()}};
  for (const auto& part : dateParts) {
    if (part[0] == 0 || part[1] == 0) return true;
    if (part[0] != part[1]) return false;
  }
  // Hours and minutes: negative is missing.
  const int timeParts[2][2] = {{first.GetHour(), second.GetHour()}, {first.GetMinute(), second.GetMinute()}};
  for (const auto& part : timeParts) {
    if (part[0] < 0 || part[1] < 0) return true;
    if (part[0] != part[1]) return false;
  }
  return true;
}
