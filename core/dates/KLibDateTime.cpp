// Times of day, the future-date test, the alert texts and the GEDCOM X formal date texts.

#include <string>
#include <vector>

#include "dates/KLibDate.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {

// Reads a piece of a time text: true when it is made of digits 0-9 only (an empty piece
// counts as digits, value 0); value saturates far above any hour or minute.
bool DateTimeReadDigits(const std::string& piece, int& value) {
  value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return false;
    if (value < 1000) value = value * 10 + (c - '0');
  }
  return true;
}

std::string DateTimeLocalized(KLibSession* session, const std::string& key) {
  if (session == nullptr) return "xxx" + key;
  return session->GetLocalizedString(key);
}

std::pair<std::string, std::string> DateTimeAlert(KLibSession* session, const char* titleKey, const char* infoKey,
                                                  const std::string& entered) {
  std::string info = DateTimeLocalized(session, infoKey);
  ReplaceAllOccurences(info, "%1", entered);
  return {DateTimeLocalized(session, titleKey), info};
}

}  // namespace

void KLibDateObject::SetTimeGed(const std::string& text) {
  if (text.empty()) return;
  hour = -1;
  minute = -1;
  second = -1;

  std::string cleaned = text;
  TrimAndCollapseSpaces(cleaned);
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, cleaned, "/:-Hh");
  if (pieces.empty() || pieces.size() > 3) return;

  int value = 0;
  if (!DateTimeReadDigits(pieces[0], value) || value > 24) return;
  hour = value;
  minute = 0;
  second = 0;
  if (pieces.size() > 1) {
    if (!DateTimeReadDigits(pieces[1], value) || value > 59) return;
    minute = value;
  }
  if (pieces.size() > 2) {
    if (!DateTimeReadDigits(pieces[2], value) || value > 59) return;
    second = value;
  }
}

bool KLibDate::IsInFuture() const {
  const KLibDate today(session, GetDateTriToday(session));
  return CompareTo(today) < 0;
}

std::pair<std::string, std::string> KLibDate::GetAlertDateInvalide(KLibSession* session, const std::string& entered) {
  return DateTimeAlert(session, "KVLOC_ALERT_DATE_INVALIDE_MESS", "KVLOC_ALERT_DATE_INVALIDE_INFO", entered);
}

std::pair<std::string, std::string> KLibDate::GetAlertHeureInvalide(KLibSession* session, const std::string& entered) {
  return DateTimeAlert(session, "KVLOC_ALERT_DATE_INVALIDE_MESS", "KVLOC_ALERT_HEURE_INVALIDE_INFO", entered);
}

std::pair<std::string, std::string> KLibDate::GetAlertDateFuture(KLibSession* session) {
  return {DateTimeLocalized(session, "KVLOC_COHERENCE_GROWL_ATTENTION"),
          DateTimeLocalized(session, "KVLOC_COHERENCE_GROWL_ERREUR_DATE_FUTURE")};
}

std::pair<std::string, std::string> KLibDate::GetGedcomXDates() const {
  if (!IsValid()) return {std::string(), std::string()};
  const KLibDate gregorian(session, GetString(11, false, true));
  std::pair<std::string, std::string> texts;
  texts.first = GedcomXDatePart(gregorian.GetYear(), gregorian.GetMonth(), gregorian.GetDay());
  if (HasEndDate())
    texts.second = GedcomXDatePart(gregorian.GetEndYear(), gregorian.GetEndMonth(), gregorian.GetEndDay());
  return texts;
}

std::string KLibDate::GetGedcomXDate(bool withTime) const {
  if (!IsValid()) return std::string();
  const KLibDate gregorian(session, GetString(11, false, true));
  const std::string start = GedcomXDatePart(gregorian.GetYear(), gregorian.GetMonth(), gregorian.GetDay());
  std::string text;
  switch (keyword) {
    case kDateKeywordBetween:
      text = start + "/" + GedcomXDatePart(gregorian.GetEndYear(), gregorian.GetEndMonth(), gregorian.GetEndDay());
      break;
    case kDateKeywordAbout:
      text = "A" + start;
      break;
    case kDateKeywordBefore:
      text = "A/" + start;
      break;
    case kDateKeywordAfter:
      text = "A" + start + "/";
      break;
    case kDateKeywordAnd:  // AND, FROM, TO: no formal form
    case kDateKeywordFrom:
    case kDateKeywordTo:
      return std::string();
    default:  // none, CAL, EST
      text = start;
      break;
  }
  // A time is only written behind a date, and only when there is one: "T" alone would make
  // the formal text unreadable.
  if (withTime && !text.empty()) {
    const std::string time = GedcomXTimePart(GetTimeGed());
    if (!time.empty()) text += "T" + time;
  }
  return text;
}

std::string KLibDate::GedcomXDatePart(int year, int month, int day) const {
  if (year == 0) return std::string();
  std::string text = std::to_string(year);
  if (text[0] != '-') text = "+" + text;
  if (month != 0) {
    text += StringWithFormat("-%02d", month);
    if (day != 0) text += StringWithFormat("-%02d", day);
  }
  return text;
}

std::string KLibDate::GedcomXTimePart(const std::string& timeText) const {
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, timeText, ":");
  for (std::string& piece : pieces) {
    while (piece.size() < 2) piece = "0" + piece;
  }
  return JoinStrings(pieces, ":");
}
