// Source citations of the GEDCOM parse pass and the shared source of an import.
//
// A SOUR line with a pointer under a person, a personal name or an event becomes a citation
// (KLibLienSourceIndividu or KLibLienSourceEvenement). Its row is written once, with every
// field, when its lines are over, unless a structure under it (a media link) or a citation
// starting while it is open needs it written first: citations get their rows in the order they
// start. While it is read, the owner sits below it on ContextStack.
//
// A SOUR line met where its handler has no rule for it (a date, a note, a repository citation, a
// media link, a skipped section ...) cites the nearest person or event being read: that owner
// is found on ContextStack and pushed once more, as a reference entry that never frees it, so
// that the citation, or the inline source, finds it on top. The reference leaves ContextStack
// before the handler that met the line reads its next line; when no owner is found a null entry
// stands in for it and the lines are skipped.
//
// The shared source is a source made for the whole import (the import window fills it); it is
// saved with its repository before the first line and cited by persons and events as they end.

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "gedcom/KLibGedcomParser.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibLienSourceIndividu.h"
#include "model/KLibRepository.h"
#include "model/KLibSource.h"
#include "queries/KLibRequete.h"
#include "session/KLibAnyObject.h"
#include "session/KLibStringFormat.h"

// ---- Citations by pointer ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartCitationIndividu() { return CitationStartLink(true); }

KLibGedcomParser::HandlerResult KLibGedcomParser::StartCitationEvenement() { return CitationStartLink(false); }

KLibGedcomParser::HandlerResult KLibGedcomParser::CitationStartLink(bool forPerson) {
  if (!mImportOptions->withSources || mConnection == nullptr || !mRequete) {
    // Not imported (or no family file): the citation's lines are skipped.
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  const int id = GetCodeIdForXref(GetXref(), "Sources");
  if (id == 0) return kRecordNotStarted;
  KLibObjetDb* owner = nullptr;
  const ContextEntry& top = TopContext();
  if (forPerson) {
    owner = top.As<KLibIndividu>();
    // Under a personal name the person stands beneath the name's entry.
    if (owner == nullptr && mContextStack.size() >= 2)
      owner = mContextStack[mContextStack.size() - 2].As<KLibIndividu>();
  } else {
    owner = top.As<KLibEvenement>();
  }
  if (owner == nullptr) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Citation without owner ( %s )",
                                          GetLineNumber(), GetLine().c_str()));
    return kFatal;
  }
  EventsWriteOpenEvent(owner);
  // The source record may come later in the file: its row holds only the CodeID until then.
  if (mSources.written.count(id) == 0) {
    KLibRequeteColumnMap columns;
    columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(id));
    if (mRequete->Insert("Sources", columns))
      SourcesMarkWritten(id);
    else
      WarnIfFailed(false, "source write");
  }
  // Citations written in the order they start: those still open are written first.
  CitationsWriteOpen();
  std::unique_ptr<KLibLienSource> link;
  if (forPerson)
    link = std::make_unique<KLibLienSourceIndividu>(mConnection, 0);
  else
    link = std::make_unique<KLibLienSourceEvenement>(mConnection, 0);
  link->SetXrefSource(id);
  link->SetXrefProprietaire(owner->GetCodeId());
  PushContext(ContextEntry::Record(std::move(link)));
  mCurrentState = &KLibGedcomParser::OnCitation;
  return kHandled;
}

// ---- Lines of a citation ----

KLibGedcomParser::HandlerResult KLibGedcomParser::OnCitation() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnCitation, &KLibGedcomParser::EndCitation, result)) return result;
  ReadTag();
  SkipSpaces();
  const std::string raw = RestOfLine();
  KLibLienSource* link = TopContext().As<KLibLienSource>();
  if (link == nullptr) return kFatal;
  if (GetTag() == "NOTE") {
    // Early versions of this program wrote the citation text there.
    if (mHeader.fromKelvora && mHeader.sourceVersion <= 17) {
      link->SetCitation(raw);
      return kHandled;
    }
    return StartNoteStructure(&KLibGedcomParser::OnCitation);
  }
  if (GetTag() == "_FOOT") return StartNoteStructure(&KLibGedcomParser::OnCitation);
  if (GetTag() == "RESN") {
    link->SetPrivate(true);
    return kHandled;
  }
  if (GetTag() == "PAGE") {
    link->SetCitation(ReadValue(GetLevel(), true));
    return kHandled;
  }
  if (GetTag() == "_QUAL") {
    link->SetSourceQuality(eCitationSourceUnknown);
    link->SetInfoQuality(eCitationInfoUnknown);
    link->SetEvidenceQuality(eCitationEvidenceUnknown);
    GoDeeper(&KLibGedcomParser::OnCitation, &KLibGedcomParser::OnCitationQuality);
    return kHandled;
  }
  if (GetTag() == "_SOUR" || GetTag() == "_INFO" || GetTag() == "_EVID") {
    // A quality line straight under the citation: read once by the quality handler.
    RewindLine();
    return OnCitationQuality();
  }
  if (GetTag() == "DATA") {
    // The citation once more on top: the transcription's lines find it there.
    PushContext(TopContext().Reference());
    GoDeeper(&KLibGedcomParser::OnCitation, &KLibGedcomParser::OnTranscription);
    return kHandled;
  }
  if (GetTag() == "QUAY") {
    link->SetQuay(static_cast<int>(std::strtol(raw.c_str(), nullptr, 10)));
    return kHandled;
  }
  if (GetTag() == "OBJE" || GetTag() == "_PHOTO") {
    // The media link names the citation's row.
    CitationsWriteOpen();
    std::shared_ptr<KLibLienMediaQueries> query = link->GetRequeteLienMedia(mConnection);
    GoDeeper(&KLibGedcomParser::OnCitation, nullptr);
    if (ReadXref()) return StartMediaLink(query);
    return StartMedia(query);
  }
  return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnCitation);
}

void KLibGedcomParser::CitationsWriteOpen() {
  for (ContextEntry& entry : mContextStack) {
    KLibLienSource* link = entry.OwnsRecord() ? entry.As<KLibLienSource>() : nullptr;
    if (link == nullptr || link->GetCodeId() != 0) continue;
    if (!link->Save())
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> citation could not be written ( %s )",
                                            GetLineNumber(), GetLine().c_str()));
  }
}

bool KLibGedcomParser::EndCitation() {
  std::unique_ptr<KLibLienSource> link = PopContext().TakeAs<KLibLienSource>();
  if (!link) return false;
  // Written once with its final fields (or again, when a structure under it needed its row).
  if (!link->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> citation %d could not be written", GetLineNumber(),
                                          link->GetCodeId()));
  return true;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnCitationQuality() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  KLibLienSource* link = TopContext().As<KLibLienSource>();
  if (link == nullptr) return kFatal;
  const std::string value = RestOfLine();
  const char c = value.empty() ? '\0' : value[0];
  const int digit = (c >= '1' && c <= '3') ? c - '1' : -1;
  if (GetTag() == "_SOUR") {
    if (c == 'O')
      link->SetSourceQuality(eCitationSourceOriginal);
    else if (c == 'D')
      link->SetSourceQuality(eCitationSourceDerivative);
    else if (digit >= 0)
      link->SetSourceQuality(static_cast<EKLibCitationSourceQuality>(digit));
  } else if (GetTag() == "_INFO") {
    if (c == 'P')
      link->SetInfoQuality(eCitationInfoPrimary);
    else if (c == 'S')
      link->SetInfoQuality(eCitationInfoSecondary);
    else if (digit >= 0)
      link->SetInfoQuality(static_cast<EKLibCitationInfoQuality>(digit));
  } else if (GetTag() == "_EVID") {
    if (c == 'D')
      link->SetEvidenceQuality(eCitationEvidenceDirect);
    else if (c == 'I')
      link->SetEvidenceQuality(eCitationEvidenceIndirect);
    else if (c == 'N')
      link->SetEvidenceQuality(eCitationEvidenceNegative);
    else if (digit >= 0)
      link->SetEvidenceQuality(static_cast<EKLibCitationEvidenceQuality>(digit));
  }
  return kHandled;
}

// ---- SOUR lines met elsewhere ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartCitation() {
  mCitations.noteTexts.push_back(mNotes.text);
  mNotes.text.clear();
  // The nearest person or event below the structures being read; ContextStack is left as it was.
  ContextEntry owner = ContextEntry::Null();
  bool ownerIsPerson = false;
  for (auto it = mContextStack.rbegin(); it != mContextStack.rend(); ++it) {
    if (it->As<KLibIndividu>() != nullptr) {
      owner = it->Reference();
      ownerIsPerson = true;
      break;
    }
    if (it->As<KLibEvenement>() != nullptr) {
      owner = it->Reference();
      break;
    }
  }
  if (owner.kind != ContextEntry::kRecord) {
    PushContext(ContextEntry::Null());
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  PushContext(std::move(owner));
  SkipSpaces();  // some callers stop right after the tag
  if (ReadXref()) return ownerIsPerson ? StartCitationIndividu() : StartCitationEvenement();
  // An inline source, cited by the owner reference on top when it ends.
  return StartSource();
}

KLibGedcomParser::HandlerResult KLibGedcomParser::CitationOrUnknownTag(int level, StateHandler returnState) {
  if (GetTag() != "SOUR") return EndStateGoToUnknownSection(level, returnState);
  // The citation reads the lines one level deeper; the step below it takes the owner reference off
  // ContextStack and hands the next line back to returnState at this level.
  mExpectedLevel = level + 1;
  PushState(returnState);
  PushState(&KLibGedcomParser::OnCitationReturn);
  return StartCitation();
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnCitationReturn() {
  // Reached only when the lines of the citation are over (a line at the caller's level or above).
  if (!CheckLineWellFormed()) return kFatal;
  CitationEndOwnerCopy();
  RewindLine();
  if (!PopState(true)) return kFatal;
  return (this->*mCurrentState)();
}

void KLibGedcomParser::CitationEndOwnerCopy() {
  PopContext();  // a reference or a null entry: nothing is freed
  if (!mCitations.noteTexts.empty()) {
    mNotes.text = mCitations.noteTexts.back();
    mCitations.noteTexts.pop_back();
  }
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnCitationTail() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    CitationEndOwnerCopy();
    return HandBackLine();
  }
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : %s", GetLineNumber(), GetLine().c_str()));
  return kHandled;
}

// ---- The shared source ----

bool KLibGedcomParser::SaveSharedSource() {
  if (!mSharedSource->enabled) return true;
  KLibSource* source = mSharedSource->source;
  if (source == nullptr || mConnection == nullptr) {
    AddConsoleMessage(3, "<warning> The shared source of the import is missing");
    return false;
  }
  source->SetConnexion(mConnection);
  source->SetCodeId(0);
  source->SetTypeSource(eTypeSourceGedcom);
  source->SetNatureActe(eNatureActeFichierNumerique);
  KLibRepository repository(mConnection, 0);
  repository.SetTitle(mSharedSource->origin);
  if (!repository.Save()) {
    AddConsoleMessage(3, "<warning> The repository of the shared source could not be written");
    return false;
  }
  source->SetXrefRepository(repository.GetCodeId());
  if (!source->Save()) {
    AddConsoleMessage(3, "<warning> The shared source could not be written");
    return false;
  }
  SourcesMarkWritten(source->GetCodeId());
  return true;
}

void KLibGedcomParser::CiteSharedSourceForIndividu(int codeId) {
  if (!mSharedSource->enabled || mSharedSource->source == nullptr || mConnection == nullptr) return;
  const EKLibGedcomSharedSourceLink mode = mSharedSource->linkMode;
  if (mode != kGedcomSharedSourcePersons && mode != kGedcomSharedSourcePersonsAndEvents &&
      mode != kGedcomSharedSourceEverything)
    return;
  const int sourceId = mSharedSource->source->GetCodeId();
  if (sourceId == 0 || codeId == 0) return;
  KLibLienSourceIndividu link(mConnection, 0);
  link.SetXrefSource(sourceId);
  link.SetXrefProprietaire(codeId);
  if (!link.Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> shared source citation of person %d not written",
                                          GetLineNumber(), codeId));
}

void KLibGedcomParser::CiteSharedSourceForEvenement(KLibEvenement& event) {
  if (!mSharedSource->enabled || mSharedSource->source == nullptr || mConnection == nullptr) return;
  const EKLibGedcomSharedSourceLink mode = mSharedSource->linkMode;
  const bool eventsOtherThanFacts = mode == kGedcomSharedSourceEvents || mode == kGedcomSharedSourcePersonsAndEvents;
  if (!((eventsOtherThanFacts && !event.IsFact()) || mode == kGedcomSharedSourceEverything)) return;
  const int sourceId = mSharedSource->source->GetCodeId();
  if (sourceId == 0 || event.GetCodeId() == 0) return;
  KLibLienSourceEvenement link(mConnection, 0);
  link.SetXrefSource(sourceId);
  link.SetXrefProprietaire(event.GetCodeId());
  if (!link.Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> shared source citation of event %d not written",
                                          GetLineNumber(), event.GetCodeId()));
}
