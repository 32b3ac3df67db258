// Media records, inline media and media pointers of the GEDCOM parse pass.
//
// A media's FILE value is untrusted: it is kept relative (KLibMedia::SetOriginalFilePathFromGedcom)
// and its file is only looked for inside the GEDCOM file's own folder and the media folder the
// user chose (KLibMedia::RelinkFile confines every candidate path). A path that climbs out of
// those folders through ".." is logged with its line and never followed.

#include <memory>
#include <string>
#include <utility>

#include "gedcom/KLibGedcomParser.h"
#include "model/KLibLienMedia.h"
#include "model/KLibMedia.h"
#include "queries/KLibRequete.h"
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

}  // namespace

KLibGedcomParser::HandlerResult KLibGedcomParser::StartMediaRecord() { return StartMedia(nullptr); }

void KLibGedcomParser::MediaStartUnderOwner(std::shared_ptr<KLibLienMediaQueries> query) {
  // The owner's lines go on whatever the start answers (an owner that is no record, a link
  // that cannot be made): the media lines are then skipped by the level rule.
  if (ReadXref())
    static_cast<void>(StartMediaLink(std::move(query)));
  else
    static_cast<void>(StartMedia(std::move(query)));
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartMedia(std::shared_ptr<KLibLienMediaQueries> query) {
  if (!mImportOptions->withImages) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  const int codeId = GetXref().empty() ? 0 : GetCodeIdForXref(GetXref(), "Medias");
  mCurrentState = &KLibGedcomParser::OnMedia;
  auto media = std::make_unique<KLibMedia>(mConnection, codeId);
  media->SetCodeId(codeId);
  WarnIfFailed(media->Save(), "media write");
  mMedia.fileLine = 0;
  if (query) {
    const ContextEntry& owner = TopContext();
    if (owner.kind == ContextEntry::kRecord) {
      std::unique_ptr<KLibLienMedia> link = query->NewLien();
      if (link) {
        link->SetXrefProprietaire(owner.record->GetCodeId());
        link->SetXrefMedia(media->GetCodeId());
        WarnIfFailed(link->Save(), "media link write");
      }
    }
  }
  PushContext(ContextEntry::Record(std::move(media)));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnMedia() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnMedia, &KLibGedcomParser::EndMedia, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibMedia* media = TopContext().As<KLibMedia>();
  if (media == nullptr) return kFatal;
  if (GetTag() == "FILE") {
    mMedia.fileLine = GetLineNumber();
    media->SetOriginalFilePathFromGedcom(ReadValue(GetLevel(), false));
  } else if (GetTag() == "RESN" || GetTag() == "_PRIV") {
    media->SetPrivate(true);
  } else if (GetTag() == "_PRIM") {
    // Read; it does not change the link made at the media's start.
    ReadYesNo();
  } else if (GetTag() == "FORM") {
    // Passed over: its sub-lines are skipped by the level rule.
  } else if (GetTag() == "NOTE" || GetTag() == "_NOTE") {
    return StartNoteStructure(&KLibGedcomParser::OnMedia);
  } else if (GetTag() == "TITL") {
    // A media record always has a note property.
    static_cast<void>(AppendNoteText(media, ReadValue(GetLevel(), false), std::string()));
  } else if (GetTag() == "DATE" || GetTag() == "_DATE") {
    media->SetDateGed(ReadDateValue(GetLevel()));
  } else if (GetTag() == "_ETI") {
    LinkEtiquette(media->GetPropertyEtiquette(), RestOfLine());
  } else if (GetTag() == "CHAN" || GetTag() == "CREA") {
    GoDeeper(&KLibGedcomParser::OnMedia, ChangeDateHandler());
  } else if (!HandleProgramTags()) {
    GoDeeper(&KLibGedcomParser::OnMedia, nullptr);
    return beginParseUnknownMedia();
  }
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::beginParseUnknownMedia() {
  KLibGedcomParamsTags params;
  if (FindTagParams(GetTag(), kPreparseTypeMedia, params) && params.action == kGedcomTagActionNote)
    return BeginTagAsNote(params.label);
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownMedia ( %s )",
                                        GetLineNumber(), GetTag().c_str(), GetLine().c_str()));
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  return kHandled;
}

bool KLibGedcomParser::EndMedia() {
  std::unique_ptr<KLibMedia> media = PopContext().TakeAs<KLibMedia>();
  if (!media) return false;
  KLibRequeteMedia requete(mConnection, false);
  const int codeId = media->GetCodeId();
  const std::string path = media->GetOriginalFilePath();
  const int existing = path.empty() ? 0 : requete.GetMediaWithFilePath(*media);
  if (path.empty()) {
    WarnIfFailed(requete.Delete(codeId), "removal of the merged media");
  } else if (existing == 0 || existing == codeId) {
    if (media->GetXrefNote() > 0 && mRequete && !mRequete->NoteExists(media->GetXrefNote())) media->SetXrefNote(0);
    WarnIfFailed(media->Save(), "media write");
    if (GedMediaClimbsOut(path)) {
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Media path leaves the GEDCOM folder, not "
                                            "followed : '%s'",
                                            mMedia.fileLine, path.c_str()));
    }
    // Only inside the GEDCOM file's folder (or its GEDZ extraction) and the chosen media
    // folder; RelinkFile refuses every candidate that leaves its folder.
    const std::string gedcomFolder =
        mPreparse.extractDir.empty() ? DeleteLastPathComponent(mInputPath) : mPreparse.extractDir;
    if (!media->RelinkFile(gedcomFolder) && !mImportOptions->mediaFolder.empty())
      // A file that cannot be found again leaves the media without a file, as in the file.
      static_cast<void>(media->RelinkFile(mImportOptions->mediaFolder));
  } else {
    WarnIfFailed(media->DeleteNote(), "removal of the media's note");
    RedirectXref(codeId, existing, "Medias");
    WarnIfFailed(requete.ReplaceMedia(codeId, existing), "merge of the media");
  }
  ++mMedia.count;
  return true;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartMediaLink(std::shared_ptr<KLibLienMediaQueries> query) {
  if (!mImportOptions->withImages) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  const int id = GetCodeIdForXref(GetXref(), "Medias");
  if (id == 0 || !query) {
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  if (mRequete && !mRequete->MediaExists(id)) {
    KLibRequeteColumnMap columns;
    columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(id));
    WarnIfFailed(mRequete->Insert("Medias", columns), "media write");
  }
  const ContextEntry& owner = TopContext();
  if (owner.kind != ContextEntry::kRecord) return kFatal;
  std::unique_ptr<KLibLienMedia> link = query->NewLien();
  if (link == nullptr) return kFatal;
  const int linkId = query->GetLien(id, owner.record->GetCodeId());
  if (linkId != 0) {
    link->Load(linkId);
  } else {
    link->SetXrefProprietaire(owner.record->GetCodeId());
    link->SetXrefMedia(id);
    WarnIfFailed(link->Save(), "media link write");
  }
  PushContext(ContextEntry::Record(std::move(link)));
  mCurrentState = &KLibGedcomParser::OnMediaLink;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnMediaLink() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnMediaLink, &KLibGedcomParser::EndMediaLink, result)) return result;
  ReadTag();
  auto* link = TopContext().As<KLibLienMedia>();
  if (link == nullptr) return kFatal;
  if (GetTag() == "_PRIM") {
    link->SetMediaPrincipal(true);
    return kHandled;
  }
  return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnMediaLink);
}

bool KLibGedcomParser::EndMediaLink() {
  std::unique_ptr<KLibLienMedia> link = PopContext().TakeAs<KLibLienMedia>();
  if (!link) return false;
  WarnIfFailed(link->Save(), "media link write");
  return true;
}
