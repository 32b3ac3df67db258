// Change and creation dates of the GEDCOM import: the CHAN and CREA structures of a record.
// The DATE (and its TIME) is read into a date object; when the structure ends, the later of
// that date and the record's own timestamp stays in the record ("later wins"), which its own
// handler then saves.

#include "dates/KLibDate.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibObjetDb.h"
#include "session/KLibStringFormat.h"

KLibGedcomParser::HandlerResult KLibGedcomParser::OnChan() { return ChangeStart(false); }
KLibGedcomParser::HandlerResult KLibGedcomParser::OnCrea() { return ChangeStart(true); }
KLibGedcomParser::HandlerResult KLibGedcomParser::OnChanDate() { return ChangeOnDate(false); }
KLibGedcomParser::HandlerResult KLibGedcomParser::OnCreaDate() { return ChangeOnDate(true); }
bool KLibGedcomParser::EndChanDate() { return ChangeEndDate(false); }
bool KLibGedcomParser::EndCreaDate() { return ChangeEndDate(true); }

KLibGedcomParser::StateHandler KLibGedcomParser::ChangeDateHandler() const {
  return GetTag() == "CHAN" ? &KLibGedcomParser::OnChan : &KLibGedcomParser::OnCrea;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::ChangeStart(bool creation) {
  const StateHandler self = creation ? &KLibGedcomParser::OnCrea : &KLibGedcomParser::OnChan;
  HandlerResult result = kHandled;
  if (HandleLevelChange(self, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  if (TopContext().record == nullptr) return kFatal;
  if (GetTag() != "DATE") return CitationOrUnknownTag(GetLevel(), self);
  const std::string value = RestOfLine();
  auto date = std::make_unique<KLibDate>(GetSession());
  date->SetDateGed(value);
  // A text that does not read leaves the date empty: it is reported and sorts as 0.
  if (!date->IsValid() || (date->IsEmpty() && !value.empty()))
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Invalid date : '%s'", GetLineNumber(), value.c_str()));
  GoDeeper(self, creation ? &KLibGedcomParser::OnCreaDate : &KLibGedcomParser::OnChanDate);
  mChangeDates.dates.push_back(std::move(date));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::ChangeOnDate(bool creation) {
  const StateHandler self = creation ? &KLibGedcomParser::OnCreaDate : &KLibGedcomParser::OnChanDate;
  HandlerResult result = kHandled;
  if (HandleLevelChange(self, creation ? &KLibGedcomParser::EndCreaDate : &KLibGedcomParser::EndChanDate, result))
    return result;
  ReadTag();
  SkipSpaces();
  if (mChangeDates.dates.empty()) return kFatal;
  if (GetTag() == "TIME") {
    mChangeDates.dates.back()->SetTimeGed(RestOfLine());
    return kHandled;
  }
  return CitationOrUnknownTag(GetLevel(), self);
}

bool KLibGedcomParser::ChangeEndDate(bool creation) {
  if (mChangeDates.dates.empty()) return false;
  std::unique_ptr<KLibDate> date = std::move(mChangeDates.dates.back());
  mChangeDates.dates.pop_back();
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
  if (mHeader.fromKelvora) {
    if (recordHandler && GetTag() == "_CREA") target = &KLibGedcomParser::OnCrea;
  } else if (mHeader.sourceProgram == "SYNIUMFAMILYTREE") {
    if ((recordHandler || eventHandler) && GetTag() == "_CRE") target = &KLibGedcomParser::OnCrea;
    if (eventHandler && GetTag() == "CHAN") target = &KLibGedcomParser::OnChan;
  } else if (mHeader.sourceProgram == "AGES" && eventHandler && GetTag() == "_ASSO") {
    GoDeeper(&KLibGedcomParser::OnEvenement, nullptr);
    if (!ReadXref()) {
      mCurrentState = &KLibGedcomParser::OnUnknownSection;
      return true;
    }
    if (StartTemoin(kRoleAutre) == kHandled) return true;
    // Not linked: the line goes back to the event as a tag without a rule.
    // An empty stack was warned about; the line goes back to the event either way.
    static_cast<void>(PopState(false));
    return false;
  }
  if (target == nullptr) return false;
  GoDeeper(state, target);
  return true;
}
