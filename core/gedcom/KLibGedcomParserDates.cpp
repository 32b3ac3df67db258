// Change and creation dates of the GEDCOM import: the CHAN and CREA structures of a record.
// The DATE (and its TIME) is read into a date object; when the structure ends, the later of
// that date and the record's own timestamp stays in the record ("later wins"), which its own
// handler then saves.

#include "dates/KLibDate.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibObjetDb.h"
#include "session/KLibStringFormat.h"

int KLibGedcomParser::OnChan() { return ChangeStart(false); }
int KLibGedcomParser::OnCrea() { return ChangeStart(true); }
int KLibGedcomParser::OnChanDate() { return ChangeOnDate(false); }
int KLibGedcomParser::OnCreaDate() { return ChangeOnDate(true); }
bool KLibGedcomParser::EndChanDate() { return ChangeEndDate(false); }
bool KLibGedcomParser::EndCreaDate() { return ChangeEndDate(true); }

int KLibGedcomParser::ChangeStart(bool creation) {
  const StateHandler self = creation ? &KLibGedcomParser::OnCrea : &KLibGedcomParser::OnChan;
  int result = 0;
  if (HandleLevelChange(self, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  if (TopContext().record == nullptr) return 1;
  if (mTag != "DATE") {
    // SOUR lines become citations once the citation handlers plug in here.
    return EndStateGoToUnknownSection(mLevel, self);
  }
  const std::string value = RestOfLine();
  auto date = std::make_unique<KLibDate>(GetSession());
  date->SetDateGed(value);
  // A text that does not read leaves the date empty: it is reported and sorts as 0.
  if (!date->IsValid() || (date->IsEmpty() && !value.empty()))
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Invalid date : '%s'", mLineNumber, value.c_str()));
  mExpectedLevel = mLevel + 1;
  mCurrentState = creation ? &KLibGedcomParser::OnCreaDate : &KLibGedcomParser::OnChanDate;
  PushState(self);
  mChangeDates.push_back(std::move(date));
  return 0;
}

int KLibGedcomParser::ChangeOnDate(bool creation) {
  const StateHandler self = creation ? &KLibGedcomParser::OnCreaDate : &KLibGedcomParser::OnChanDate;
  int result = 0;
  if (HandleLevelChange(self, creation ? &KLibGedcomParser::EndCreaDate : &KLibGedcomParser::EndChanDate, result))
    return result;
  ReadTag();
  SkipSpaces();
  if (mChangeDates.empty()) return 1;
  if (mTag == "TIME") {
    mChangeDates.back()->SetTimeGed(RestOfLine());
    return 0;
  }
  return EndStateGoToUnknownSection(mLevel, self);
}

bool KLibGedcomParser::ChangeEndDate(bool creation) {
  if (mChangeDates.empty()) return false;
  std::unique_ptr<KLibDate> date = std::move(mChangeDates.back());
  mChangeDates.pop_back();
  KLibObjetDb* record = TopContext().record;
  if (record == nullptr) return false;
  KLibDate current(GetSession());
  current.SetDate(creation ? record->GetDateCreation() : record->GetDateModification());
  if (date->GetDateTri() > current.GetDateTri()) {
    if (creation)
      record->SetDateCreation(date->GetSqlDateTime());
    else
      record->SetDateModification(date->GetSqlDateTime());
  }
  return true;
}
