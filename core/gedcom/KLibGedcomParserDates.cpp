// Change and creation dates of the GEDCOM import: the CHAN and CREA structures of a record.
// The DATE (and its TIME) is read into a date object; when the structure ends, the later of
// that date and the record's own timestamp stays in the record ("later wins"), which its own
// handler then saves.

#include "dates/KLibDate.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibLienIndividuEvenement.h"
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
  if (mTag != "DATE") return CitationOrUnknownTag(mLevel, self);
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
  return CitationOrUnknownTag(mLevel, self);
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

// Tags some programs write with a meaning of their own, under a record or an event:
// - files of this program: "_CREA" under a person, family, source, repository or media record
//   is CREA (and nothing else applies to them);
// - SYNIUMFAMILYTREE: "_CRE" under those records and under an event is CREA, "CHAN" under an
//   event is CHAN;
// - AGES: "_ASSO" under an event names a person linked to it with the role "Other".
bool KLibGedcomParser::HandleProgramTags() {
  const StateHandler state = mCurrentState;
  const bool recordHandler = state == &KLibGedcomParser::OnIndividu || state == &KLibGedcomParser::OnUnion ||
                             state == &KLibGedcomParser::OnSource || state == &KLibGedcomParser::OnRepository ||
                             state == &KLibGedcomParser::OnMedia;
  const bool eventHandler = state == &KLibGedcomParser::OnEvenement;
  StateHandler target = nullptr;
  if (mFromKelvora) {
    if (recordHandler && mTag == "_CREA") target = &KLibGedcomParser::OnCrea;
  } else if (mSourceProgram == "SYNIUMFAMILYTREE") {
    if ((recordHandler || eventHandler) && mTag == "_CRE") target = &KLibGedcomParser::OnCrea;
    if (eventHandler && mTag == "CHAN") target = &KLibGedcomParser::OnChan;
  } else if (mSourceProgram == "AGES" && eventHandler && mTag == "_ASSO") {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnEvenement);
    if (!ReadXref()) {
      mCurrentState = &KLibGedcomParser::OnUnknownSection;
      return true;
    }
    if (StartTemoin(kRoleAutre) == 0) return true;
    // Not linked: the line goes back to the event as a tag without a rule.
    PopState(false);
    return false;
  }
  if (target == nullptr) return false;
  mExpectedLevel = mLevel + 1;
  PushState(state);
  mCurrentState = target;
  return true;
}
