// Source records, the repository citation inside a source, transcriptions and repository
// records of the GEDCOM parse pass.
//
// A source lives on ContextStack from StartSource to EndSource: a flag entry (true when the
// record has an identifier of its own) with the source above it. Inline sources equal to a
// source already stored (same comparison key, same repository) are merged into it; records
// with an identifier never are. Repositories equal to a stored one are always merged.

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibLienSourceIndividu.h"
#include "model/KLibNote.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyTranscription.h"
#include "model/KLibRepository.h"
#include "model/KLibSource.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteRepository.h"
#include "queries/KLibRequeteSource.h"
#include "session/KLibAnyObject.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

namespace {

// The key under which an inline source with no describing text is never merged.
const char* const kGedSourcesEmptyKey = "-------";

// Step 2 of the note append rule: an empty note takes the text, a note with text gets a line
// break and the text.
void GedSourcesAppendToNote(KLibNote& note, const std::string& text) {
  if (text.empty()) return;
  if (note.HasRtf()) {
    note.AjouteParagraphe(text);
  } else if (note.GetNotePlain().empty()) {
    note.SetNotePlain(text);
  } else {
    note.SetNotePlain(note.GetNotePlain() + "\n" + text);
  }
}

}  // namespace

void KLibGedcomParser::LoadSourceAndRepositoryKeys() {
  if (mConnection == nullptr) return;
  KLibRequeteSource(mConnection, false).GetSourceSignatures(mSources.keys);
  KLibRequeteRepository(mConnection, false).GetKeyMap(mRepositories.keys);
}

bool KLibGedcomParser::AppendNoteText(KLibObjetDb* owner, const std::string& text, const std::string& prefix) {
  KLibPropertyNote* property = owner != nullptr ? owner->GetPropertyNote() : nullptr;
  if (property == nullptr) return false;
  const std::string added = prefix.empty() ? text : prefix + " " + text;
  std::shared_ptr<KLibNote> note = property->GetNote();
  GedSourcesAppendToNote(*note, added);
  WarnIfFailed(note->Save(), "note write");
  property->SetXrefNote(note->GetCodeId());
  return true;
}

// ---- Sources ----

void KLibGedcomParser::SourcesMarkWritten(int codeId) {
  XrefIdsHook();
  mSources.written.insert(codeId);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartSource() {
  if (!mImportOptions->withSources) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  int codeId = 0;
  bool hasXref = false;
  if (!GetXref().empty()) {
    codeId = GetCodeIdForXref(GetXref(), "Sources");
    hasXref = true;
  }
  auto source = std::make_unique<KLibSource>(mConnection, codeId);
  source->SetCodeId(codeId);
  SkipSpaces();
  const std::string text = ReadValue(GetLevel(), false);
  if (!text.empty() && source->GetTitre().empty()) source->SetTitre(text);
  const bool saved = source->Save();
  WarnIfFailed(saved, "source write");
  if (saved) SourcesMarkWritten(source->GetCodeId());
  mCurrentState = &KLibGedcomParser::OnSource;
  mSources.extraUrls.clear();
  PushContext(ContextEntry::Flag(hasXref));
  PushContext(ContextEntry::Record(std::move(source)));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnSource() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnSource, &KLibGedcomParser::EndSource, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return kFatal;
  const int level = GetLevel();
  auto value = [this, level]() { return ReadValue(level, false); };
  if (GetTag() == "ABBR") {
    if (mHeader.abbrHoldsTitle)
      source->SetTitre(value());
    else
      source->SetDocument(value());
  } else if (GetTag() == "TITL") {
    if (mHeader.abbrHoldsTitle)
      source->SetDocument(value());
    else
      source->SetTitre(value());
  } else if (GetTag() == "PERI") {
    const std::string periode = value();
    source->SetDocument(source->GetDocument().empty() ? periode : source->GetDocument() + " - " + periode);
  } else if (GetTag() == "URL") {
    const std::string url = value();
    if (source->GetUrl().empty()) {
      source->SetUrl(url);
    } else {
      if (!mSources.extraUrls.empty()) mSources.extraUrls += "\n";
      mSources.extraUrls += "URL " + url;
    }
  } else if (GetTag() == "_ARCH") {
    source->SetArchivage(value());
  } else if (GetTag() == "TYPE") {
    source->SetTypeSource(TypeSourceFromGedcom(value()));
  } else if (GetTag() == "MEDI") {
    source->SetNatureActe(NatureActeFromGedcom(value()));
  } else if (GetTag() == "EMAIL") {
    source->SetEmail(value());
  } else if (GetTag() == "WWW") {
    source->SetUrl(value());
  } else if (GetTag() == "REPO") {
    GoDeeper(&KLibGedcomParser::OnSource, nullptr);
    if (ReadXref()) return LinkSourceRepository();
    if (!mHeader.fromKelvora || mHeader.sourceVersion > 17) return StartRepository();
    auto repository = std::make_unique<KLibRepository>(mConnection, 0);
    repository->SetTitle(value());
    WarnIfFailed(repository->Save(), "repository write");
    source->SetXrefRepository(repository->GetCodeId());
    mCurrentState = &KLibGedcomParser::OnSourceRepository;
  } else if (GetTag() == "QUAY") {
    source->SetCertitude(std::atoi(RestOfLine().c_str()));
  } else if (GetTag() == "CALN") {
    source->SetCote(value());
  } else if (GetTag() == "RESN") {
    source->SetPrivate(true);
  } else if (GetTag() == "AUTH") {
    source->SetAuteur(value());
  } else if (GetTag() == "DATE") {
    source->SetDateGED(ReadDateValue(GetLevel()));
  } else if (GetTag() == "DATA" || GetTag() == "PAGE") {
    // The source once more on top: the transcription's lines find it there.
    PushContext(TopContext().Reference());
    GoDeeper(&KLibGedcomParser::OnSource, &KLibGedcomParser::OnTranscription);
  } else if (GetTag() == "PUBL") {
    const std::string prefix = GetSession() != nullptr ? GetSession()->GetLocalizedString("KVLOC_SOURCE_PUBLISHER")
                                                       : std::string("KVLOC_SOURCE_PUBLISHER");
    // A source always has a note property.
    static_cast<void>(AppendNoteText(source, value(), prefix));
  } else if (GetTag() == "NOTE" || GetTag() == "TEXT" || GetTag() == "_FOOT") {
    return StartNoteStructure(&KLibGedcomParser::OnSource);
  } else if (GetTag() == "OBJE" || GetTag() == "_PHOTO") {
    GoDeeper(&KLibGedcomParser::OnSource, nullptr);
    std::shared_ptr<KLibLienMediaQueries> query = source->GetRequeteLienMedia(mConnection);
    if (ReadXref()) return StartMediaLink(query);
    return StartMedia(query);
  } else if (GetTag() == "CHAN" || GetTag() == "CREA") {
    GoDeeper(&KLibGedcomParser::OnSource, ChangeDateHandler());
  } else if (!HandleProgramTags()) {
    GoDeeper(&KLibGedcomParser::OnSource, nullptr);
    return beginParseUnknownSource();
  }
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::LinkSourceRepository() {
  if (!mImportOptions->withSources) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  const int id = GetCodeIdForXref(GetXref(), "Repositories");
  if (id == 0) return kRecordNotStarted;
  if (mRequete && !mRequete->RepositoryExists(id)) {
    KLibRequeteColumnMap columns;
    columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(id));
    WarnIfFailed(mRequete->Insert("Repositories", columns), "repository write");
  }
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return kFatal;
  source->SetXrefRepository(id);
  mCurrentState = &KLibGedcomParser::OnSourceRepository;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnSourceRepository() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnSourceRepository, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return kFatal;
  if (GetTag() == "CALN") {
    source->SetCote(ReadValue(GetLevel(), false));
    PushContext(TopContext().Reference());
    GoDeeper(&KLibGedcomParser::OnSourceRepository, &KLibGedcomParser::OnSourceCallNumber);
    return kHandled;
  }
  if (GetTag() == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnSourceRepository);
  return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnSourceRepository);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnSourceCallNumber() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    {
      const ContextEntry popped = PopContext();
      KLibSource* source = popped.As<KLibSource>();
      if (source == nullptr) return kFatal;
      // A second entry of a source read further down the stack only refers to it; a source
      // loaded for a repository record's call number is owned by its entry: saved, and freed
      // with the entry.
      if (popped.OwnsRecord()) WarnIfFailed(source->Save(), "source write");
    }
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return kFatal;
  if (GetTag() == "MEDI") source->SetNatureActe(NatureActeFromGedcom(ReadValue(GetLevel(), false)));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::beginParseUnknownSource() {
  KLibGedcomParamsTags found;
  const KLibGedcomParamsTags* setting = FindTagParams(GetTag(), kPreparseTypeSource, found) ? &found : nullptr;
  KLibSource* source = TopContext().As<KLibSource>();
  if (setting != nullptr && source != nullptr && setting->action >= kGedcomTagActionSourceTitle &&
      setting->action <= kGedcomTagActionSourceClassement) {
    const std::string added = " " + setting->label + " " + RestOfLine();
    switch (setting->action) {
      case kGedcomTagActionSourceTitle: source->SetTitre(source->GetTitre() + added); break;
      case kGedcomTagActionSourceDocument: source->SetDocument(source->GetDocument() + added); break;
      case kGedcomTagActionSourceReference: source->SetCote(source->GetCote() + added); break;
      case kGedcomTagActionSourceAuthor: source->SetAuteur(source->GetAuteur() + added); break;
      case kGedcomTagActionSourceEmail: source->SetEmail(source->GetEmail() + added); break;
      case kGedcomTagActionSourceWeb: source->SetUrl(source->GetUrl() + added); break;
      default: source->SetArchivage(source->GetArchivage() + added); break;
    }
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  if (setting != nullptr && setting->action == kGedcomTagActionNote) return BeginTagAsNote(setting->label);
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownSource ( %s )",
                                        GetLineNumber(), GetTag().c_str(), GetLine().c_str()));
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnTranscription() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    if (PopContext().kind != ContextEntry::kRecord) return kFatal;
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  const ContextEntry& top = TopContext();
  KLibPropertyTranscription* property = top.record != nullptr ? top.record->GetPropertyTranscription() : nullptr;
  if (property == nullptr) return kFatal;
  if (GetTag() == "TEXT") {
    const std::string text = ReadValue(GetLevel(), false);
    std::shared_ptr<KLibNote> transcription = property->GetTranscription();
    transcription->SetCodeId(0);
    GedSourcesAppendToNote(*transcription, text);
    WarnIfFailed(transcription->Save(), "transcription write");
    property->SetXrefTranscription(transcription->GetCodeId());
  }
  return kHandled;
}

bool KLibGedcomParser::EndSource() {
  ContextEntry entry = PopContext();
  const ContextEntry flag = PopContext();
  std::unique_ptr<KLibSource> source = entry.TakeAs<KLibSource>();
  if (!source) return false;
  if (!mSources.extraUrls.empty()) {
    // A source always has a note property.
    static_cast<void>(AppendNoteText(source.get(), mSources.extraUrls, std::string()));
    mSources.extraUrls.clear();
  }
  KLibRequeteSource requete(mConnection, false);
  const std::string key = KLibRequeteSource::GetSourceSignature(*source);
  auto found = mSources.keys.find(key);
  const int existing = found != mSources.keys.end() ? found->second : 0;
  bool merged = false;
  if (existing != 0 && existing != source->GetCodeId() && key != kGedSourcesEmptyKey &&
      !(flag.kind == ContextEntry::kFlag && flag.flag)) {
    KLibSource stored(mConnection, existing);
    if (stored.GetXrefRepository() == source->GetXrefRepository()) {
      std::shared_ptr<KLibNote> transcription = source->GetTranscription();
      GedSourcesAppendToNote(*transcription, stored.GetTranscription()->GetTexte());
      std::shared_ptr<KLibNote> note = source->GetNote();
      GedSourcesAppendToNote(*note, stored.GetNote()->GetTexte());
      if (!transcription->GetNotePlain().empty() || !transcription->GetNoteRTF().empty())
        WarnIfFailed(transcription->Save(), "transcription write");
      if (!note->GetNotePlain().empty() || !note->GetNoteRTF().empty()) WarnIfFailed(note->Save(), "note write");
      // An inline source has no identifier of its own: no cross-reference to redirect.
      WarnIfFailed(requete.RelinkSource(source->GetCodeId(), existing), "merge of the source");
      WarnIfFailed(requete.Delete(source->GetCodeId()), "removal of the merged source");
      source->SetCodeId(existing);
      source->SetXrefNote(note->GetCodeId());
      source->SetXrefTranscription(transcription->GetCodeId());
      WarnIfFailed(source->Save(), "source write");
      merged = true;
    }
  }
  if (!merged) {
    WarnIfFailed(source->Save(), "source write");
    mSources.keys.emplace(key, source->GetCodeId());
  }
  if (!mContextStack.empty() && mContextStack.back().kind == ContextEntry::kRecord) {
    KLibObjetDb* owner = mContextStack.back().record;
    std::unique_ptr<KLibLienSource> citation;
    if (dynamic_cast<KLibIndividu*>(owner) != nullptr) {
      citation = std::make_unique<KLibLienSourceIndividu>(mConnection, 0);
    } else if (dynamic_cast<KLibEvenement*>(owner) != nullptr) {
      citation = std::make_unique<KLibLienSourceEvenement>(mConnection, 0);
    }
    if (citation) {
      EventsWriteOpenEvent(owner);
      CitationsWriteOpen();
      citation->SetXrefSource(source->GetCodeId());
      citation->SetXrefProprietaire(owner->GetCodeId());
      WarnIfFailed(citation->Save(), "citation write");
    }
  }
  ++mSources.count;
  return true;
}

// ---- Repositories ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartRepository() {
  if (!mImportOptions->withSources) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  // The identifier is read before the value: reading continuation lines clears it.
  const int codeId = GetXref().empty() ? 0 : GetCodeIdForXref(GetXref(), "Repositories");
  SkipSpaces();
  const std::string title = ReadValue(GetLevel(), false);
  auto repository = std::make_unique<KLibRepository>(mConnection, codeId);
  repository->SetCodeId(codeId);
  if (!title.empty() && repository->GetTitle().empty()) repository->SetTitle(title);
  WarnIfFailed(repository->Save(), "repository write");
  if (KLibSource* source = TopContext().As<KLibSource>(); source != nullptr && source->GetCodeId() != 0)
    source->SetXrefRepository(repository->GetCodeId());
  mCurrentState = &KLibGedcomParser::OnRepository;
  PushContext(ContextEntry::Record(std::move(repository)));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnRepository() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnRepository, &KLibGedcomParser::EndRepository, result)) return result;
  ReadTag();
  SkipSpaces();
  auto* repository = TopContext().As<KLibRepository>();
  if (repository == nullptr) return kFatal;
  // The entry of the source whose REPO line holds this repository, when there is one.
  const ContextEntry* sourceEntry = mContextStack.size() >= 2 ? &mContextStack[mContextStack.size() - 2] : nullptr;
  KLibSource* source = sourceEntry != nullptr ? sourceEntry->As<KLibSource>() : nullptr;
  const int level = GetLevel();
  auto value = [this, level]() { return ReadValue(level, false); };
  auto deeper = [this](StateHandler handler) { GoDeeper(&KLibGedcomParser::OnRepository, handler); };
  const std::string& tag = GetTag();
  if (tag == "NAME") {
    repository->SetTitle(value());
  } else if (tag == "ADDR" || tag == "ADR1" || tag == "ADR2" || tag == "CITY" || tag == "STAE" || tag == "CTRY" ||
             tag == "POST") {
    const std::string text = value();
    repository->SetAddress(repository->GetAddress().empty() ? text : repository->GetAddress() + "\n" + text);
    deeper(&KLibGedcomParser::OnUnknownSection);
  } else if (GetTag() == "PHON") {
    repository->SetPhoneNumber(value());
  } else if (GetTag() == "DATA") {
    // Passed over: its sub-lines are skipped by the level rule.
  } else if (GetTag() == "TEXT") {
    // A repository always has a note property.
    static_cast<void>(AppendNoteText(repository, value(), std::string()));
  } else if (GetTag() == "EMAIL") {
    repository->SetEmail(value());
  } else if (GetTag() == "MEDI") {
    const std::string text = value();
    if (source != nullptr) source->SetNatureActe(NatureActeFromGedcom(text));
  } else if (GetTag() == "WWW") {
    repository->SetUrl(value());
  } else if (GetTag() == "CALN") {
    const std::string text = value();
    if (source != nullptr) {
      source->SetCote(text);
      deeper(&KLibGedcomParser::OnSourceCallNumber);
      PushContext(sourceEntry->Reference());
      return kHandled;
    }
    const int sourceId = KLibRequeteRepository(mConnection, false).GetSourceOfRepository(repository->GetCodeId());
    if (sourceId == 0) return kHandled;
    auto citing = std::make_unique<KLibSource>(mConnection, sourceId);
    citing->SetCote(text);
    deeper(&KLibGedcomParser::OnSourceCallNumber);
    PushContext(ContextEntry::Record(std::move(citing)));
  } else if (tag == "NOTE") {
    return StartNoteStructure(&KLibGedcomParser::OnRepository);
  } else if (tag == "CHAN" || tag == "CREA") {
    deeper(ChangeDateHandler());
  } else if (!HandleProgramTags()) {
    deeper(nullptr);
    return beginParseUnknownRepository();
  }
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::beginParseUnknownRepository() {
  KLibGedcomParamsTags params;
  if (FindTagParams(GetTag(), kPreparseTypeRepository, params) && params.action == kGedcomTagActionNote)
    return BeginTagAsNote(params.label);
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownRepository ( %s )",
                                        GetLineNumber(), GetTag().c_str(), GetLine().c_str()));
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  return kHandled;
}

bool KLibGedcomParser::EndRepository() {
  std::unique_ptr<KLibRepository> repository = PopContext().TakeAs<KLibRepository>();
  if (!repository) return false;
  const int codeId = repository->GetCodeId();
  KLibRequeteRepository requete(mConnection, false);
  KLibSource* source = mContextStack.empty() ? nullptr : mContextStack.back().As<KLibSource>();
  // The write gives a blank title its default text before the emptiness test.
  WarnIfFailed(repository->Save(), "repository write");
  if (repository->IsEmpty()) {
    if (source != nullptr && source->GetXrefRepository() == codeId) source->SetXrefRepository(0);
    WarnIfFailed(requete.Delete(codeId), "removal of the empty repository");
    return true;
  }
  const std::string key = KLibRequeteRepository::GetKey(*repository);
  auto found = mRepositories.keys.find(key);
  const int existing = found != mRepositories.keys.end() ? found->second : 0;
  if (existing == 0 || existing == codeId) {
    mRepositories.keys.emplace(key, codeId);
    return true;
  }
  // Merge: identifiers, then the sources citing this repository, move to the stored one.
  RedirectXref(codeId, existing, "Repositories");
  KLibRequeteSource requeteSource(mConnection, false);
  std::vector<int> citing;
  requeteSource.GetSourcesOfRepository(citing, codeId);
  for (int sourceId : citing) {
    KLibSource other(mConnection, sourceId);
    other.SetXrefRepository(existing);
    WarnIfFailed(other.Save(), "repository write");
    auto same = mSources.keys.find(KLibRequeteSource::GetSourceSignature(other));
    if (same != mSources.keys.end() && same->second != sourceId) {
      WarnIfFailed(requeteSource.RelinkSource(sourceId, same->second), "merge of the repository");
      WarnIfFailed(requeteSource.Delete(sourceId), "removal of the merged source");
    }
  }
  WarnIfFailed(requete.Delete(codeId), "removal of the merged repository");
  if (source != nullptr && source->GetXrefRepository() == codeId) source->SetXrefRepository(existing);
  return true;
}
