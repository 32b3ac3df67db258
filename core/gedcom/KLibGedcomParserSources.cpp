// Source records, the repository citation inside a source, transcriptions and repository
// records of the GEDCOM parse pass.
//
// A source lives on ContextStack from StartSource to EndSource: a flag entry (true when the
// record has an identifier of its own) with the source above it. Inline sources equal to a
// source already stored (same comparison key, same repository) are merged into it; records
// with an identifier never are. Repositories equal to a stored one are always merged.

#include <cstdlib>
#include <memory>
#include <vector>

#include "database/KLibDatabaseFiler.h"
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
  KLibRequeteSource(mConnection, false).GetSourceSignatures(mSourceKeys);
  KLibRequeteRepository(mConnection, false).GetKeyMap(mRepositoryKeys);
}

bool KLibGedcomParser::AppendNoteText(KLibObjetDb* owner, const std::string& text, const std::string& prefix) {
  KLibPropertyNote* property = owner != nullptr ? owner->GetPropertyNote() : nullptr;
  if (property == nullptr) return false;
  const std::string added = prefix.empty() ? text : prefix + " " + text;
  std::shared_ptr<KLibNote> note = property->GetNote();
  GedSourcesAppendToNote(*note, added);
  note->Save();
  property->SetXrefNote(note->GetCodeId());
  return true;
}

// ---- Sources ----

int KLibGedcomParser::StartSource() {
  if (!mImportOptions->withSources) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  int codeId = 0;
  bool hasXref = false;
  if (!mXref.empty()) {
    codeId = GetCodeIdForXref(mXref, "Sources");
    hasXref = true;
  }
  auto* source = new KLibSource(mConnection, codeId);
  source->SetCodeId(codeId);
  SkipSpaces();
  const std::string text = ReadValue(mLevel, false);
  if (!text.empty() && source->GetTitre().empty()) source->SetTitre(text);
  source->Save();
  mCurrentState = &KLibGedcomParser::OnSource;
  mSourceExtraUrls.clear();
  PushContext(ContextEntry::Flag(hasXref));
  PushContext(ContextEntry::Record(source));
  return 0;
}

int KLibGedcomParser::OnSource() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnSource, &KLibGedcomParser::EndSource, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return 1;
  const int level = mLevel;
  auto value = [this, level]() { return ReadValue(level, false); };
  if (mTag == "ABBR") {
    if (mAbbrHoldsTitle)
      source->SetTitre(value());
    else
      source->SetDocument(value());
  } else if (mTag == "TITL") {
    if (mAbbrHoldsTitle)
      source->SetDocument(value());
    else
      source->SetTitre(value());
  } else if (mTag == "PERI") {
    const std::string periode = value();
    source->SetDocument(source->GetDocument().empty() ? periode : source->GetDocument() + " - " + periode);
  } else if (mTag == "URL") {
    const std::string url = value();
    if (source->GetUrl().empty()) {
      source->SetUrl(url);
    } else {
      if (!mSourceExtraUrls.empty()) mSourceExtraUrls += "\n";
      mSourceExtraUrls += "URL " + url;
    }
  } else if (mTag == "_ARCH") {
    source->SetArchivage(value());
  } else if (mTag == "TYPE") {
    source->SetTypeSource(TypeSourceFromGedcom(value()));
  } else if (mTag == "MEDI") {
    source->SetNatureActe(NatureActeFromGedcom(value()));
  } else if (mTag == "EMAIL") {
    source->SetEmail(value());
  } else if (mTag == "WWW") {
    source->SetUrl(value());
  } else if (mTag == "REPO") {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnSource);
    if (ReadXref()) return LinkSourceRepository();
    if (!mFromKelvora || mSourceVersion > 17) return StartRepository();
    auto repository = std::make_unique<KLibRepository>(mConnection, 0);
    repository->SetTitle(value());
    repository->Save();
    source->SetXrefRepository(repository->GetCodeId());
    mCurrentState = &KLibGedcomParser::OnSourceRepository;
  } else if (mTag == "QUAY") {
    source->SetCertitude(std::atoi(RestOfLine().c_str()));
  } else if (mTag == "CALN") {
    source->SetCote(value());
  } else if (mTag == "RESN") {
    source->SetPrivate(true);
  } else if (mTag == "AUTH") {
    source->SetAuteur(value());
  } else if (mTag == "DATE") {
    source->SetDateGED(ReadDateValue(mLevel));
  } else if (mTag == "DATA" || mTag == "PAGE") {
    mExpectedLevel = mLevel + 1;
    PushContext(ContextEntry::Record(source));
    PushState(&KLibGedcomParser::OnSource);
    mCurrentState = &KLibGedcomParser::OnTranscription;
  } else if (mTag == "PUBL") {
    const std::string prefix = GetSession() != nullptr ? GetSession()->GetLocalizedString("KVLOC_SOURCE_PUBLISHER")
                                                       : std::string("KVLOC_SOURCE_PUBLISHER");
    AppendNoteText(source, value(), prefix);
  } else if (mTag == "NOTE" || mTag == "TEXT" || mTag == "_FOOT") {
    return StartNoteStructure(&KLibGedcomParser::OnSource);
  } else if (mTag == "OBJE" || mTag == "_PHOTO") {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnSource);
    std::shared_ptr<KLibLienMediaQueries> query = source->GetRequeteLienMedia(mConnection);
    if (ReadXref()) return StartMediaLink(query);
    return StartMedia(query);
  } else if (mTag == "CHAN" || mTag == "CREA") {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnSource);
    mCurrentState = mTag == "CHAN" ? &KLibGedcomParser::OnChan : &KLibGedcomParser::OnCrea;
  } else if (!HandleProgramTags()) {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnSource);
    return beginParseUnknownSource();
  }
  return 0;
}

int KLibGedcomParser::LinkSourceRepository() {
  if (!mImportOptions->withSources) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  const int id = GetCodeIdForXref(mXref, "Repositories");
  if (id == 0) return 2;
  if (mRequete && !mRequete->RepositoryExists(id)) {
    KLibRequeteColumnMap columns;
    columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(id));
    mRequete->Insert("Repositories", columns);
  }
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return 1;
  source->SetXrefRepository(id);
  mCurrentState = &KLibGedcomParser::OnSourceRepository;
  return 0;
}

int KLibGedcomParser::OnSourceRepository() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnSourceRepository, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return 1;
  if (mTag == "CALN") {
    source->SetCote(ReadValue(mLevel, false));
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnSourceRepository);
    PushContext(ContextEntry::Record(source));
    mCurrentState = &KLibGedcomParser::OnSourceCallNumber;
    return 0;
  }
  if (mTag == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnSourceRepository);
  return CitationOrUnknownTag(mLevel, &KLibGedcomParser::OnSourceRepository);
}

int KLibGedcomParser::OnSourceCallNumber() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel < mExpectedLevel) {
    const ContextEntry popped = PopContext();
    KLibSource* source = popped.As<KLibSource>();
    if (source == nullptr) return 1;
    // A second entry of a source read further down the stack is only a reference; a source
    // loaded for a repository record's call number is held by nothing else: saved and freed.
    bool reference = false;
    for (const ContextEntry& entry : mContextStack) reference = reference || entry.record == source;
    if (!reference) {
      source->Save();
      delete source;
    }
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  KLibSource* source = TopContext().As<KLibSource>();
  if (source == nullptr) return 1;
  if (mTag == "MEDI") source->SetNatureActe(NatureActeFromGedcom(ReadValue(mLevel, false)));
  return 0;
}

int KLibGedcomParser::beginParseUnknownSource() {
  KLibGedcomParamsTags found;
  const KLibGedcomParamsTags* setting = FindTagParams(mTag, kPreparseTypeSource, found) ? &found : nullptr;
  KLibSource* source = TopContext().As<KLibSource>();
  if (setting != nullptr && source != nullptr && setting->action >= 5 && setting->action <= 11) {
    const std::string added = " " + setting->label + " " + RestOfLine();
    switch (setting->action) {
      case 5: source->SetTitre(source->GetTitre() + added); break;
      case 6: source->SetDocument(source->GetDocument() + added); break;
      case 7: source->SetCote(source->GetCote() + added); break;
      case 8: source->SetAuteur(source->GetAuteur() + added); break;
      case 9: source->SetEmail(source->GetEmail() + added); break;
      case 10: source->SetUrl(source->GetUrl() + added); break;
      default: source->SetArchivage(source->GetArchivage() + added); break;
    }
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  if (setting != nullptr && setting->action == 2) return BeginTagAsNote(setting->label);
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownSource ( %s )", mLineNumber,
                                        mTag.c_str(), mLine.c_str()));
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  return 0;
}

int KLibGedcomParser::OnTranscription() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel < mExpectedLevel) {
    if (PopContext().kind != ContextEntry::kRecord) return 1;
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  const ContextEntry top = TopContext();
  KLibPropertyTranscription* property = top.record != nullptr ? top.record->GetPropertyTranscription() : nullptr;
  if (property == nullptr) return 1;
  if (mTag == "TEXT") {
    const std::string text = ReadValue(mLevel, false);
    std::shared_ptr<KLibNote> transcription = property->GetTranscription();
    transcription->SetCodeId(0);
    GedSourcesAppendToNote(*transcription, text);
    transcription->Save();
    property->SetXrefTranscription(transcription->GetCodeId());
  }
  return 0;
}

bool KLibGedcomParser::EndSource() {
  const ContextEntry entry = PopContext();
  KLibSource* source = entry.As<KLibSource>();
  const ContextEntry flag = PopContext();
  if (source == nullptr) {
    if (entry.kind == ContextEntry::kRecord) delete entry.record;
    return false;
  }
  std::unique_ptr<KLibSource> owned(source);
  if (!mSourceExtraUrls.empty()) {
    AppendNoteText(source, mSourceExtraUrls, std::string());
    mSourceExtraUrls.clear();
  }
  KLibRequeteSource requete(mConnection, false);
  const std::string key = KLibRequeteSource::GetSourceSignature(*source);
  auto found = mSourceKeys.find(key);
  const int existing = found != mSourceKeys.end() ? found->second : 0;
  bool merged = false;
  if (existing != 0 && existing != source->GetCodeId() && key != kGedSourcesEmptyKey &&
      !(flag.kind == ContextEntry::kFlag && flag.flag)) {
    KLibSource stored(mConnection, existing);
    if (stored.GetXrefRepository() == source->GetXrefRepository()) {
      std::shared_ptr<KLibNote> transcription = source->GetTranscription();
      GedSourcesAppendToNote(*transcription, stored.GetTranscription()->GetTexte());
      std::shared_ptr<KLibNote> note = source->GetNote();
      GedSourcesAppendToNote(*note, stored.GetNote()->GetTexte());
      if (!transcription->GetNotePlain().empty() || !transcription->GetNoteRTF().empty()) transcription->Save();
      if (!note->GetNotePlain().empty() || !note->GetNoteRTF().empty()) note->Save();
      // An inline source has no identifier of its own: no cross-reference to redirect.
      requete.RelinkSource(source->GetCodeId(), existing);
      requete.Delete(source->GetCodeId());
      source->SetCodeId(existing);
      source->SetXrefNote(note->GetCodeId());
      source->SetXrefTranscription(transcription->GetCodeId());
      source->Save();
      merged = true;
    }
  }
  if (!merged) {
    source->Save();
    mSourceKeys.emplace(key, source->GetCodeId());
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
      citation->SetXrefSource(source->GetCodeId());
      citation->SetXrefProprietaire(owner->GetCodeId());
      citation->Save();
    }
  }
  ++mSourceCount;
  return true;
}

// ---- Repositories ----

int KLibGedcomParser::StartRepository() {
  if (!mImportOptions->withSources) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  // The identifier is read before the value: reading continuation lines replaces mXref.
  const int codeId = mXref.empty() ? 0 : GetCodeIdForXref(mXref, "Repositories");
  SkipSpaces();
  const std::string title = ReadValue(mLevel, false);
  auto* repository = new KLibRepository(mConnection, codeId);
  repository->SetCodeId(codeId);
  if (!title.empty() && repository->GetTitle().empty()) repository->SetTitle(title);
  repository->Save();
  if (KLibSource* source = TopContext().As<KLibSource>(); source != nullptr && source->GetCodeId() != 0)
    source->SetXrefRepository(repository->GetCodeId());
  mCurrentState = &KLibGedcomParser::OnRepository;
  PushContext(ContextEntry::Record(repository));
  return 0;
}

int KLibGedcomParser::OnRepository() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnRepository, &KLibGedcomParser::EndRepository, result)) return result;
  ReadTag();
  SkipSpaces();
  const ContextEntry top = TopContext();
  auto* repository = top.As<KLibRepository>();
  if (repository == nullptr) return 1;
  // The source whose REPO line holds this repository, when there is one.
  KLibSource* source = mContextStack.size() >= 2 ? mContextStack[mContextStack.size() - 2].As<KLibSource>() : nullptr;
  const int level = mLevel;
  auto value = [this, level]() { return ReadValue(level, false); };
  auto deeper = [this]() {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnRepository);
  };
  if (mTag == "NAME") {
    repository->SetTitle(value());
  } else if (mTag == "ADDR" || mTag == "ADR1" || mTag == "ADR2" || mTag == "CITY" || mTag == "STAE" ||
             mTag == "CTRY" || mTag == "POST") {
    const std::string text = value();
    repository->SetAddress(repository->GetAddress().empty() ? text : repository->GetAddress() + "\n" + text);
    deeper();
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
  } else if (mTag == "PHON") {
    repository->SetPhoneNumber(value());
  } else if (mTag == "DATA") {
    // Passed over: its sub-lines are skipped by the level rule.
  } else if (mTag == "TEXT") {
    AppendNoteText(repository, value(), std::string());
  } else if (mTag == "EMAIL") {
    repository->SetEmail(value());
  } else if (mTag == "MEDI") {
    const std::string text = value();
    if (source != nullptr) source->SetNatureActe(NatureActeFromGedcom(text));
  } else if (mTag == "WWW") {
    repository->SetUrl(value());
  } else if (mTag == "CALN") {
    const std::string text = value();
    if (source != nullptr) {
      source->SetCote(text);
      deeper();
      PushContext(ContextEntry::Record(source));
      mCurrentState = &KLibGedcomParser::OnSourceCallNumber;
      return 0;
    }
    const int sourceId = KLibRequeteRepository(mConnection, false).GetSourceOfRepository(repository->GetCodeId());
    if (sourceId == 0) return 0;
    auto* citing = new KLibSource(mConnection, sourceId);
    citing->SetCote(text);
    deeper();
    PushContext(ContextEntry::Record(citing));
    mCurrentState = &KLibGedcomParser::OnSourceCallNumber;
  } else if (mTag == "NOTE") {
    return StartNoteStructure(&KLibGedcomParser::OnRepository);
  } else if (mTag == "CHAN" || mTag == "CREA") {
    deeper();
    mCurrentState = mTag == "CHAN" ? &KLibGedcomParser::OnChan : &KLibGedcomParser::OnCrea;
  } else if (!HandleProgramTags()) {
    deeper();
    return beginParseUnknownRepository();
  }
  return 0;
}

int KLibGedcomParser::beginParseUnknownRepository() {
  KLibGedcomParamsTags params;
  if (FindTagParams(mTag, kPreparseTypeRepository, params) && params.action == 2)
    return BeginTagAsNote(params.label);
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownRepository ( %s )",
                                        mLineNumber, mTag.c_str(), mLine.c_str()));
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  return 0;
}

bool KLibGedcomParser::EndRepository() {
  const ContextEntry entry = PopContext();
  auto* repository = entry.As<KLibRepository>();
  if (repository == nullptr) {
    if (entry.kind == ContextEntry::kRecord) delete entry.record;
    return false;
  }
  std::unique_ptr<KLibRepository> owned(repository);
  const int codeId = repository->GetCodeId();
  KLibRequeteRepository requete(mConnection, false);
  KLibSource* source = mContextStack.empty() ? nullptr : mContextStack.back().As<KLibSource>();
  repository->Save();  // gives a blank title its default text before the emptiness test
  if (repository->IsEmpty()) {
    if (source != nullptr && source->GetXrefRepository() == codeId) source->SetXrefRepository(0);
    requete.Delete(codeId);
    return true;
  }
  const std::string key = KLibRequeteRepository::GetKey(*repository);
  auto found = mRepositoryKeys.find(key);
  const int existing = found != mRepositoryKeys.end() ? found->second : 0;
  if (existing == 0 || existing == codeId) {
    mRepositoryKeys.emplace(key, codeId);
    return true;
  }
  // Merge: identifiers, then the sources citing this repository, move to the stored one.
  const std::string prefix = "Repositories_";
  for (auto& [xref, id] : mXrefMap)
    if (id == codeId && xref.compare(0, prefix.size(), prefix) == 0) id = existing;
  KLibRequeteSource requeteSource(mConnection, false);
  std::vector<int> citing;
  requeteSource.GetSourcesOfRepository(citing, codeId);
  for (int sourceId : citing) {
    KLibSource other(mConnection, sourceId);
    other.SetXrefRepository(existing);
    other.Save();
    auto same = mSourceKeys.find(KLibRequeteSource::GetSourceSignature(other));
    if (same != mSourceKeys.end() && same->second != sourceId) {
      requeteSource.RelinkSource(sourceId, same->second);
      requeteSource.Delete(sourceId);
    }
  }
  requete.Delete(codeId);
  if (source != nullptr && source->GetXrefRepository() == codeId) source->SetXrefRepository(existing);
  return true;
}
