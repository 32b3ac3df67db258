// Media records, inline media and media pointers of the GEDCOM parse pass.
//
// A media's FILE value is untrusted: it is kept relative (KLibMedia::SetOriginalFilePathFromGedcom)
// and its file is only looked for inside the GEDCOM file's own folder and the media folder the
// user chose (KLibMedia::RelinkFile confines every candidate path). A path that climbs out of
// those folders through ".." is logged with its line and never followed.

#include <memory>
#include <string>

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibLienMedia.h"
#include "model/KLibMedia.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteLienMedia.h"
#include "queries/KLibRequeteMedia.h"
#include "session/KLibAnyObject.h"
#include "session/KLibFileServices.h"
#include "session/KLibStringFormat.h"

namespace {

// True when one component of the relative path is "..".
bool GedMediaClimbsOut(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

// The owner's media-link query as its class (null for none): the records hand it out through
// the interface they use themselves, and the parser also makes links of the owner's kind and
// looks up an existing link.
KLibRequeteLienMedia* GedMediaLinkQuery(const std::shared_ptr<KLibLienMediaQueries>& query) {
  return dynamic_cast<KLibRequeteLienMedia*>(query.get());
}

}  // namespace

int KLibGedcomParser::StartMediaRecord() { return StartMedia(nullptr); }

int KLibGedcomParser::StartMedia(std::shared_ptr<KLibLienMediaQueries> query) {
  if (!mImportOptions->withImages) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  const int codeId = mXref.empty() ? 0 : GetCodeIdForXref(mXref, "Medias");
  mCurrentState = &KLibGedcomParser::OnMedia;
  auto* media = new KLibMedia(mConnection, codeId);
  media->SetCodeId(codeId);
  media->Save();
  mMediaFileLine = 0;
  if (KLibRequeteLienMedia* links = GedMediaLinkQuery(query)) {
    const ContextEntry owner = TopContext();
    if (owner.kind == ContextEntry::kRecord) {
      std::unique_ptr<KLibLienMedia> link(links->NewLien());
      if (link) {
        link->SetConnexion(mConnection);
        link->SetXrefProprietaire(owner.record->GetCodeId());
        link->SetXrefMedia(media->GetCodeId());
        link->Save();
      }
    }
  }
  PushContext(ContextEntry::Record(media));
  return 0;
}

int KLibGedcomParser::OnMedia() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnMedia, &KLibGedcomParser::EndMedia, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibMedia* media = TopContext().As<KLibMedia>();
  if (media == nullptr) return 1;
  if (mTag == "FILE") {
    mMediaFileLine = mLineNumber;
    media->SetOriginalFilePathFromGedcom(ReadValue(mLevel, false));
  } else if (mTag == "RESN" || mTag == "_PRIV") {
    media->SetPrivate(true);
  } else if (mTag == "_PRIM") {
    // Read; it does not change the link made at the media's start.
    ReadYesNo();
  } else if (mTag == "FORM") {
    // Passed over: its sub-lines are skipped by the level rule.
  } else if (mTag == "NOTE" || mTag == "_NOTE") {
    return StartNoteStructure(&KLibGedcomParser::OnMedia);
  } else if (mTag == "TITL") {
    AppendNoteText(media, ReadValue(mLevel, false), std::string());
  } else if (mTag == "DATE" || mTag == "_DATE") {
    media->SetDateGed(ReadDateValue(mLevel));
  } else if (mTag == "_ETI") {
    LinkEtiquette(media->GetPropertyEtiquette(), RestOfLine());
  } else if (mTag == "CHAN" || mTag == "CREA") {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnMedia);
    mCurrentState = mTag == "CHAN" ? &KLibGedcomParser::OnChan : &KLibGedcomParser::OnCrea;
  } else if (!HandleProgramTags()) {
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnMedia);
    return beginParseUnknownMedia();
  }
  return 0;
}

int KLibGedcomParser::beginParseUnknownMedia() {
  KLibGedcomParamsTags params;
  if (FindTagParams(mTag, kPreparseTypeMedia, params) && params.action == 2) return BeginTagAsNote(params.label);
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownMedia ( %s )", mLineNumber,
                                        mTag.c_str(), mLine.c_str()));
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  return 0;
}

bool KLibGedcomParser::EndMedia() {
  const ContextEntry entry = PopContext();
  KLibMedia* media = entry.As<KLibMedia>();
  if (media == nullptr) {
    if (entry.kind == ContextEntry::kRecord) delete entry.record;
    return false;
  }
  std::unique_ptr<KLibMedia> owned(media);
  KLibRequeteMedia requete(mConnection, false);
  const int codeId = media->GetCodeId();
  const std::string path = media->GetOriginalFilePath();
  const int existing = path.empty() ? 0 : requete.GetMediaWithFilePath(*media);
  if (path.empty()) {
    requete.Delete(codeId);
  } else if (existing == 0 || existing == codeId) {
    if (media->GetXrefNote() > 0 && mRequete && !mRequete->NoteExists(media->GetXrefNote())) media->SetXrefNote(0);
    media->Save();
    if (GedMediaClimbsOut(path)) {
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Media path leaves the GEDCOM folder, not followed : "
                                            "'%s'",
                                            mMediaFileLine, path.c_str()));
    }
    // Only inside the GEDCOM file's folder (or its GEDZ extraction) and the chosen media
    // folder; RelinkFile refuses every candidate that leaves its folder.
    const std::string gedcomFolder = mExtractDir.empty() ? DeleteLastPathComponent(mInputPath) : mExtractDir;
    if (!media->RelinkFile(gedcomFolder) && !mImportOptions->mediaFolder.empty()) media->RelinkFile(mImportOptions->mediaFolder);
  } else {
    media->DeleteNote();
    const std::string prefix = "Medias_";
    for (auto& [xref, id] : mXrefMap)
      if (id == codeId && xref.compare(0, prefix.size(), prefix) == 0) id = existing;
    requete.ReplaceMedia(codeId, existing);
  }
  ++mMediaCount;
  return true;
}

int KLibGedcomParser::StartMediaLink(std::shared_ptr<KLibLienMediaQueries> query) {
  if (!mImportOptions->withImages) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  const int id = GetCodeIdForXref(mXref, "Medias");
  KLibRequeteLienMedia* links = GedMediaLinkQuery(query);
  if (id == 0 || links == nullptr) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  if (mRequete && !mRequete->MediaExists(id)) {
    KLibRequeteColumnMap columns;
    columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(id));
    mRequete->Insert("Medias", columns);
  }
  const ContextEntry owner = TopContext();
  if (owner.kind != ContextEntry::kRecord) return 1;
  KLibLienMedia* link = links->NewLien();
  if (link == nullptr) return 1;
  link->SetConnexion(mConnection);
  const int linkId = links->GetLien(id, owner.record->GetCodeId());
  if (linkId != 0) {
    link->Load(linkId);
  } else {
    link->SetXrefProprietaire(owner.record->GetCodeId());
    link->SetXrefMedia(id);
    link->Save();
  }
  PushContext(ContextEntry::Record(link));
  mCurrentState = &KLibGedcomParser::OnMediaLink;
  return 0;
}

int KLibGedcomParser::OnMediaLink() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnMediaLink, &KLibGedcomParser::EndMediaLink, result)) return result;
  ReadTag();
  const ContextEntry top = TopContext();
  auto* link = top.As<KLibLienMedia>();
  if (link == nullptr) return 1;
  if (mTag == "_PRIM") {
    link->SetMediaPrincipal(true);
    return 0;
  }
  return CitationOrUnknownTag(mLevel, &KLibGedcomParser::OnMediaLink);
}

bool KLibGedcomParser::EndMediaLink() {
  const ContextEntry entry = PopContext();
  auto* link = entry.As<KLibLienMedia>();
  if (link == nullptr) {
    if (entry.kind == ContextEntry::kRecord) delete entry.record;
    return false;
  }
  link->Save();
  delete link;
  return true;
}
