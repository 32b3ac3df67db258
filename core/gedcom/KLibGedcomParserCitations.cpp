// Source citations of the GEDCOM parse pass and the shared source of an import.
//
// A SOUR line with a pointer under a person, a personal name or an event becomes a citation
// (KLibLienSourceIndividu or KLibLienSourceEvenement). Its row is written when the line is met
// and again, with every field, when its lines are over. While it is read, the owner sits below
// it on ContextStack.
//
// A SOUR line met where its handler has no rule for it (a date, a note, a repository citation, a
// media link, a skipped section ...) cites the nearest person or event being read: that owner
// is found on ContextStack and pushed once more (the owner copy, a second reference that is
// never freed) so that the citation, or the inline source, finds it on top. The copy leaves
// ContextStack before the handler that met the line reads its next line; when no owner is
// found a null entry stands in for it and the lines are skipped.
//
// The shared source is a source made for the whole import (the import window fills it); it is
// saved with its repository before the first line and cited by persons and events as they end.

#include <cstdlib>
#include <memory>
#include <vector>

#include "database/KLibDatabaseFiler.h"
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

namespace {

}  // namespace

// ---- Citations by pointer ----

int KLibGedcomParser::StartCitationIndividu() { return CitationStartLink(true); }

int KLibGedcomParser::StartCitationEvenement() { return CitationStartLink(false); }

int KLibGedcomParser::CitationStartLink(bool forPerson) {
  if (!mImportOptions->withSources || mConnection == nullptr || !mRequete) {
    // Not imported (or no family file): the citation's lines are skipped.
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  const int id = GetCodeIdForXref(mXref, "Sources");
  if (id == 0) return 2;
  KLibObjetDb* owner = nullptr;
  const ContextEntry top = TopContext();
  if (forPerson) {
    owner = top.As<KLibIndividu>();
    // Under a personal name the person stands beneath the name's entry.
    if (owner == nullptr && mContextStack.size() >= 2) owner = mContextStack[mContextStack.size() - 2].As<KLibIndividu>();
  } else {
    owner = top.As<KLibEvenement>();
  }
  if (owner == nullptr) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Citation without owner ( %s )", mLineNumber,
                                          mLine.c_str()));
    return 1;
  }
  // The source record may come later in the file: its row holds only the CodeID until then.
  if (!mRequete->SourceExists(id)) {
    KLibRequeteColumnMap columns;
    columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(id));
    mRequete->Insert("Sources", columns);
  }
  std::unique_ptr<KLibLienSource> link;
  if (forPerson)
    link = std::make_unique<KLibLienSourceIndividu>(mConnection, 0);
  else
    link = std::make_unique<KLibLienSourceEvenement>(mConnection, 0);
  link->SetXrefSource(id);
  link->SetXrefProprietaire(owner->GetCodeId());
  if (!link->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> citation could not be written ( %s )", mLineNumber,
                                          mLine.c_str()));
  PushContext(ContextEntry::Record(link.release()));
  mCurrentState = &KLibGedcomParser::OnCitation;
  return 0;
}

// ---- Lines of a citation ----

int KLibGedcomParser::OnCitation() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnCitation, &KLibGedcomParser::EndCitation, result)) return result;
  ReadTag();
  SkipSpaces();
  const std::string raw = RestOfLine();
  KLibLienSource* link = TopContext().As<KLibLienSource>();
  if (link == nullptr) return 1;
  auto deeper = [this]() {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnCitation);
  };
  if (mTag == "NOTE") {
    // Early versions of this program wrote the citation text there.
    if (mFromKelvora && mSourceVersion <= 17) {
      link->SetCitation(raw);
      return 0;
    }
    return StartNoteStructure(&KLibGedcomParser::OnCitation);
  }
  if (mTag == "_FOOT") return StartNoteStructure(&KLibGedcomParser::OnCitation);
  if (mTag == "RESN") {
    link->SetPrivate(true);
    return 0;
  }
  if (mTag == "PAGE") {
    link->SetCitation(ReadValue(mLevel, true));
    return 0;
  }
  if (mTag == "_QUAL") {
    link->SetSourceQuality(eCitationSourceUnknown);
    link->SetInfoQuality(eCitationInfoUnknown);
    link->SetEvidenceQuality(eCitationEvidenceUnknown);
    deeper();
    mCurrentState = &KLibGedcomParser::OnCitationQuality;
    return 0;
  }
  if (mTag == "_SOUR" || mTag == "_INFO" || mTag == "_EVID") {
    // A quality line straight under the citation: read once by the quality handler.
    RewindLine();
    return OnCitationQuality();
  }
  if (mTag == "DATA") {
    mExpectedLevel = mLevel + 1;
    PushContext(ContextEntry::Record(link));
    PushState(&KLibGedcomParser::OnCitation);
    mCurrentState = &KLibGedcomParser::OnTranscription;
    return 0;
  }
  if (mTag == "QUAY") {
    link->SetQuay(static_cast<int>(std::strtol(raw.c_str(), nullptr, 10)));
    return 0;
  }
  if (mTag == "OBJE" || mTag == "_PHOTO") {
    std::shared_ptr<KLibLienMediaQueries> query = link->GetRequeteLienMedia(mConnection);
    deeper();
    if (ReadXref()) return StartMediaLink(query);
    return StartMedia(query);
  }
  return CitationOrUnknownTag(mLevel, &KLibGedcomParser::OnCitation);
}

bool KLibGedcomParser::EndCitation() {
  const ContextEntry entry = PopContext();
  KLibLienSource* link = entry.As<KLibLienSource>();
  if (link == nullptr) {
    if (entry.kind == ContextEntry::kRecord) delete entry.record;
    return false;
  }
  std::unique_ptr<KLibLienSource> owned(link);
  if (!link->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> citation %d could not be written", mLineNumber,
                                          link->GetCodeId()));
  return true;
}

int KLibGedcomParser::OnCitationQuality() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel < mExpectedLevel) {
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  KLibLienSource* link = TopContext().As<KLibLienSource>();
  if (link == nullptr) return 1;
  const std::string value = RestOfLine();
  const char c = value.empty() ? '\0' : value[0];
  const int digit = (c >= '1' && c <= '3') ? c - '1' : -1;
  if (mTag == "_SOUR") {
    if (c == 'O')
      link->SetSourceQuality(eCitationSourceOriginal);
    else if (c == 'D')
      link->SetSourceQuality(eCitationSourceDerivative);
    else if (digit >= 0)
      link->SetSourceQuality(static_cast<EKLibCitationSourceQuality>(digit));
  } else if (mTag == "_INFO") {
    if (c == 'P')
      link->SetInfoQuality(eCitationInfoPrimary);
    else if (c == 'S')
      link->SetInfoQuality(eCitationInfoSecondary);
    else if (digit >= 0)
      link->SetInfoQuality(static_cast<EKLibCitationInfoQuality>(digit));
  } else if (mTag == "_EVID") {
    if (c == 'D')
      link->SetEvidenceQuality(eCitationEvidenceDirect);
    else if (c == 'I')
      link->SetEvidenceQuality(eCitationEvidenceIndirect);
    else if (c == 'N')
      link->SetEvidenceQuality(eCitationEvidenceNegative);
    else if (digit >= 0)
      link->SetEvidenceQuality(static_cast<EKLibCitationEvidenceQuality>(digit));
  }
  return 0;
}

// ---- SOUR lines met elsewhere ----

int KLibGedcomParser::StartCitation() {
  mCitationNoteTexts.push_back(mNoteText);
  mNoteText.clear();
  // The nearest person or event below the structures being read; ContextStack is left as it was.
  ContextEntry owner = ContextEntry::Null();
  bool ownerIsPerson = false;
  for (auto it = mContextStack.rbegin(); it != mContextStack.rend(); ++it) {
    if (it->As<KLibIndividu>() != nullptr) {
      owner = *it;
      ownerIsPerson = true;
      break;
    }
    if (it->As<KLibEvenement>() != nullptr) {
      owner = *it;
      break;
    }
  }
  if (owner.kind != ContextEntry::kRecord) {
    PushContext(ContextEntry::Null());
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  PushContext(owner);
  SkipSpaces();  // some callers stop right after the tag
  if (ReadXref()) return ownerIsPerson ? StartCitationIndividu() : StartCitationEvenement();
  // An inline source, cited by the owner copy on top when it ends.
  return StartSource();
}

int KLibGedcomParser::CitationOrUnknownTag(int level, StateHandler returnState) {
  if (mTag != "SOUR") return EndStateGoToUnknownSection(level, returnState);
  // The citation reads the lines one level deeper; the step below it takes the owner copy off
  // ContextStack and hands the next line back to returnState at this level.
  mExpectedLevel = level + 1;
  PushState(returnState);
  PushState(&KLibGedcomParser::OnCitationReturn);
  return StartCitation();
}

int KLibGedcomParser::OnCitationReturn() {
  // Reached only when the lines of the citation are over (a line at the caller's level or above).
  if (!CheckLineWellFormed()) return 1;
  CitationEndOwnerCopy();
  RewindLine();
  if (!PopState(true)) return 1;
  return (this->*mCurrentState)();
}

void KLibGedcomParser::CitationEndOwnerCopy() {
  PopContext();  // a second reference or a null entry: not freed
  if (!mCitationNoteTexts.empty()) {
    mNoteText = mCitationNoteTexts.back();
    mCitationNoteTexts.pop_back();
  }
}

int KLibGedcomParser::OnCitationTail() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel < mExpectedLevel) {
    CitationEndOwnerCopy();
    return HandBackLine();
  }
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : %s", mLineNumber, mLine.c_str()));
  return 0;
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
  return true;
}

void KLibGedcomParser::CiteSharedSourceForIndividu(int codeId) {
  if (!mSharedSource->enabled || mSharedSource->source == nullptr || mConnection == nullptr) return;
  const int mode = mSharedSource->linkMode;
  if (mode != 0 && mode != 2 && mode != 3) return;
  const int sourceId = mSharedSource->source->GetCodeId();
  if (sourceId == 0 || codeId == 0) return;
  KLibLienSourceIndividu link(mConnection, 0);
  link.SetXrefSource(sourceId);
  link.SetXrefProprietaire(codeId);
  if (!link.Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> shared source citation of person %d not written",
                                          mLineNumber, codeId));
}

void KLibGedcomParser::CiteSharedSourceForEvenement(KLibEvenement& event) {
  if (!mSharedSource->enabled || mSharedSource->source == nullptr || mConnection == nullptr) return;
  const int mode = mSharedSource->linkMode;
  if (!(((mode == 1 || mode == 2) && !event.IsFact()) || mode == 3)) return;
  const int sourceId = mSharedSource->source->GetCodeId();
  if (sourceId == 0 || event.GetCodeId() == 0) return;
  KLibLienSourceEvenement link(mConnection, 0);
  link.SetXrefSource(sourceId);
  link.SetXrefProprietaire(event.GetCodeId());
  if (!link.Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> shared source citation of event %d not written",
                                          mLineNumber, event.GetCodeId()));
}
