// Family records (FAM) and the parent links of persons (FAMC under INDI): the union with its
// spouses and type, the children listed by CHIL, the parent couples gathered from the persons'
// FAMC lines, and what happens when a family record ends.
//
// Record order. A family record may come before or after the person records of its members.
// The spouses and children are referenced by identifier (their person rows are made empty at
// once). Parent couples whose FAMC structure ends before the family record ends wait in
// mParentLinks.pending and are written by EndUnion; those read after the family record has
// ended are written when their FAMC structure ends, from what EndUnion kept in
// mFamilies.ended.

#include <algorithm>
#include <memory>
#include <utility>

#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibGedcomTagLabels.h"
#include "model/KLibCoupleParents.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteAdresse.h"
#include "queries/KLibRequeteEvenement.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"

namespace {

void GedcomFamiliesSetTypeSurcharge(KLibObjetDb* record, const std::string& text) {
  if (auto* unionRecord = dynamic_cast<KLibUnion*>(record)) unionRecord->SetTypeSurcharge(text);
}

}  // namespace

void KLibGedcomParser::EnsureUnionRow(int codeId) {
  // A row this import made or found is there still: no union row goes while the file is read.
  if (mFamilies.rows.count(codeId) != 0) return;
  // A row that cannot be written is shown by the error policy; the union's own write then fails
  // and is said in the import log.
  if (mRequete->UnionExists(codeId) ||
      mRequete->InsertWithDates("Unions", {{"CodeID", KLib::KLibAnyObject(static_cast<int32_t>(codeId))}}))
    mFamilies.rows.insert(codeId);
}

bool KLibGedcomParser::WriteParents(int child, int mere, int pere, int unionId) {
  // The person whose record is open writes its row when the record ends: its parents go with it.
  // Meanwhile no ancestry walk goes through its row (only its own FAMC lines are checked, and a
  // walk that reaches it stops there).
  if (child == mPersons.open)
    mParentLinks.deferred.insert(child);
  else if (!KLibRequeteIndividu(mConnection, false).SetFamily(child, mere, pere, unionId))
    return false;
  mParentLinks.stored[child] = {pere, mere, unionId};
  if (pere > 0) mParentLinks.parents.insert(pere);
  if (mere > 0) mParentLinks.parents.insert(mere);
  return true;
}

// ---- Family records ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartUnion() {
  if (mConnection == nullptr || !mRequete) {
    // Without a family file (the fuzz target) the record is read and dropped.
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  const int codeId = GetCodeIdForXref(GetXref(), "Unions");
  if (codeId <= 0) return kRecordNotStarted;
  EnsureUnionRow(codeId);
  mFamilies.children.clear();
  PushContext(ContextEntry::Record(std::make_unique<KLibUnion>(mConnection, codeId)));
  mCurrentState = &KLibGedcomParser::OnUnion;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnUnion() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnUnion, &KLibGedcomParser::EndUnion, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibUnion* unionRecord = TopContext().As<KLibUnion>();
  if (unionRecord == nullptr) return kFatal;

  if (GetTag() == "HUSB" || GetTag() == "WIFE") {
    // A value that is no identifier is named as written in the message.
    const int person = GetCodeIdForXref(ReadXref() ? GetXref() : RestOfLine(), "Individus");
    if (person > 0) {
      CreateEmptyIndividu(person);
      if (GetTag() == "HUSB")
        unionRecord->SetXrefEpoux(person);
      else
        unionRecord->SetXrefEpouse(person);
    }
    return kHandled;
  }
  if (GetTag() == "CHIL") {
    const int child = GetCodeIdForXref(ReadXref() ? GetXref() : RestOfLine(), "Individus");
    if (child > 0) {
      CreateEmptyIndividu(child);
      mFamilies.children.push_back(child);
      // The CHIL line's own sub-lines are passed over.
      FamiliesGoDeeper(&KLibGedcomParser::OnUnknownSection);
    }
    return kHandled;
  }
  if (GetTag() == "_UST") {
    unionRecord->SetTypeUnion(TypeUnionFromGedcom(RestOfLine()));
    FamiliesGoDeeper(nullptr);
    return BeginPhrase(&GedcomFamiliesSetTypeSurcharge);
  }
  if (IsTagInList(GetTag(), kGedcomUnionEventTags)) {
    int type = kEvtUnionEVEN;
    // A tag without a type of its own keeps the generic union event.
    static_cast<void>(EventTypeFromGedcomTag(GetTag(), type));
    if (type == kEvtRESI || type == kFactRESI) type = kEvtUnionRESI;
    FamiliesGoDeeper(nullptr);
    return StartEvent(type, false);
  }
  if (GetTag() == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnUnion);
  if (GetTag() == "OBJE" || GetTag() == "_PHOTO") {
    std::shared_ptr<KLibLienMediaQueries> query = unionRecord->GetRequeteLienMedia(mConnection);
    FamiliesGoDeeper(nullptr);
    MediaStartUnderOwner(std::move(query));
    return kHandled;
  }
  const std::string& tag = GetTag();
  if (tag == "PHON" || tag == "EMAIL" || tag == "FAX" || tag == "_FAX" || tag == "WWW") {
    FamiliesGoDeeper(nullptr);
    return StartAdresse(false);
  }
  if (tag == "CHAN" || tag == "CREA") {
    FamiliesGoDeeper(ChangeDateHandler());
    return kHandled;
  }
  if (HandleProgramTags()) return kHandled;
  FamiliesGoDeeper(nullptr);
  return beginParseUnknownFamily();
}

void KLibGedcomParser::FamiliesGoDeeper(StateHandler handler) { GoDeeper(&KLibGedcomParser::OnUnion, handler); }

KLibGedcomParser::HandlerResult KLibGedcomParser::beginParseUnknownFamily() {
  KLibGedcomParamsTags params;
  if (FindTagParams(GetTag(), kPreparseTypeUnion, params)) {
    if (params.action == kGedcomTagActionEvent) {
      const HandlerResult answer = StartEvent(kEvtUnionEVEN, false);
      if (answer == kHandled) PersonsTitleStartedEvent(params.label);
      return answer;
    }
    if (params.action == kGedcomTagActionNote) return BeginTagAsNote(params.label);
  }
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownFamily ( %s )",
                                        GetLineNumber(), GetTag().c_str(), GetLine().c_str()));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::BeginPhrase(PhraseSetter setter) {
  mFamilies.phraseSetter = setter;
  mFamilies.phraseTexts.emplace_back();
  mCurrentState = &KLibGedcomParser::OnPhrase;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnPhrase() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnPhrase, &KLibGedcomParser::EndPhrase, result)) return result;
  ReadTag();
  SkipSpaces();
  // A later PHRASE replaces an earlier one; other tags are passed over.
  if (GetTag() == "PHRASE" && !mFamilies.phraseTexts.empty()) mFamilies.phraseTexts.back() = RestOfLine();
  return kHandled;
}

bool KLibGedcomParser::EndPhrase() {
  if (mFamilies.phraseTexts.empty()) return false;
  const std::string text = mFamilies.phraseTexts.back();
  mFamilies.phraseTexts.pop_back();
  if (!text.empty() && mFamilies.phraseSetter != nullptr) {
    const ContextEntry& top = TopContext();
    if (top.kind == ContextEntry::kRecord) mFamilies.phraseSetter(top.record, text);
  }
  mFamilies.phraseSetter = nullptr;
  return true;
}

void KLibGedcomParser::RedirectXref(int oldId, int newId, const std::string& table) {
  const std::string prefix = table + "_";
  for (auto& [key, value] : mXrefMap)
    if (value == oldId && key.compare(0, prefix.size(), prefix) == 0) value = newId;
}

bool KLibGedcomParser::CheckAncestryLoop(int xrefEnfant, int xrefPere, int xrefMere, const char* what) {
  if (xrefEnfant <= 0 || mConnection == nullptr) return true;
  KLibRequeteIndividu requete(mConnection, false);
  // A person is somebody's ancestor only when some person has it as father or mother: a child
  // that has none yet (the usual case while a file is read) needs no walk up the tree. Only this
  // import writes parents into the rows of its persons, and it remembers every parent it wrote.
  const bool enfantEstParent = mParentLinks.parents.count(xrefEnfant) != 0;
  for (const int parent : {xrefPere, xrefMere}) {
    if (parent <= 0) continue;
    // The child would become an ancestor of itself when it is the parent or one of the
    // parent's ancestors already.
    if (parent == xrefEnfant || (enfantEstParent && requete.IsAncestor(parent, xrefEnfant))) {
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> ancestry loop: person %d would be its own "
                                            "ancestor through person %d, %s not written ( %s )",
                                            GetLineNumber(), xrefEnfant, parent, what, GetLine().c_str()));
      return false;
    }
  }
  return true;
}

bool KLibGedcomParser::EndUnion() {
  std::unique_ptr<KLibUnion> unionRecord = PopContext().TakeAs<KLibUnion>();
  if (!unionRecord) return false;
  // The same person as husband and wife stays as wife only.
  if (unionRecord->GetXrefEpoux() == unionRecord->GetXrefEpouse()) unionRecord->SetXrefEpoux(0);
  const int epoux = unionRecord->GetXrefEpoux();
  const int epouse = unionRecord->GetXrefEpouse();
  const int ownId = unionRecord->GetCodeId();

  KLibRequeteUnion requeteUnion(mConnection, false);
  // A stored union of the same couple takes this record. A record without any spouse is not
  // merged: it would match the empty rows kept for families not read yet.
  const int existing = (epoux > 0 || epouse > 0) ? requeteUnion.GetUnionCouple(epoux, epouse) : 0;
  if (existing > 0 && existing != ownId) {
    WarnIfFailed(requeteUnion.MoveMediasAndNote(ownId, existing), "move of the union's media and note");
    RedirectXref(ownId, existing, "Unions");
    mFamilies.rows.insert(existing);
    unionRecord->SetCodeId(existing);
    // The note of this record now lives in the note of the stored union.
    unionRecord->SetXrefNote(KLibUnion(mConnection, existing).GetXrefNote());
    auto range = mParentLinks.pending.equal_range(ownId);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second) it->second->SetXrefUnionParents(existing);
  }
  const int unionId = unionRecord->GetCodeId();

  const bool unionSaved = unionRecord->Save();
  WarnIfFailed(unionSaved, "union write");
  // Its main marriage is written with those of the other unions once the file is read.
  mFamilies.saved.push_back(unionId);

  for (const int child : mFamilies.children) {
    CreateEmptyIndividu(child);
    auto first = mParentLinks.firstFamc.find(child);
    if (first == mParentLinks.firstFamc.end() || (first->second != ownId && first->second != unionId)) continue;
    if (CheckAncestryLoop(child, epoux, epouse, "parents"))
      WarnIfFailed(WriteParents(child, epouse, epoux, unionId), "parents write");
  }

  // Parent couples waiting for this family: saved after the union (their save reads it).
  for (const int key : {ownId, unionId}) {
    auto range = mParentLinks.pending.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
      if (!it->second) continue;
      // The union's spouses are those just saved (read from its row when its save failed).
      if (CheckAncestryLoop(it->second->GetXrefIndividu(), epoux, epouse, "parent couple"))
        WarnIfFailed(unionSaved ? it->second->SaveForPartners(epoux, epouse) : it->second->Save(),
                     "parent couple write");
      it->second.reset();
    }
    if (key == unionId) break;
  }

  // A union with one spouse or none keeps no events.
  if (unionRecord->IsMonoParentale())
    WarnIfFailed(KLibRequeteEvenement(mConnection, false).DeleteEvenementsOfUnion(unionId),
                 "removal of the union's events");

  auto address = mAddresses.unionAddresses.find(ownId);
  if (address != mAddresses.unionAddresses.end()) {
    KLibRequeteAdresse requeteAdresse(mConnection, false);
    if (epouse > 0) WarnIfFailed(requeteAdresse.AddLienIndividu(address->second, epouse), "address link write");
    if (epoux > 0) WarnIfFailed(requeteAdresse.AddLienIndividu(address->second, epoux), "address link write");
  }

  // Kept for the parent couples read after this record.
  for (const int key : {ownId, unionId}) {
    EndedUnion& ended = mFamilies.ended[key];
    ended.xrefEpoux = epoux;
    ended.xrefEpouse = epouse;
    ended.saved = unionSaved;
    ended.children.insert(ended.children.end(), mFamilies.children.begin(), mFamilies.children.end());
    if (key == unionId) break;
  }
  mFamilies.children.clear();
  ++mFamilies.count;
  return true;
}

// ---- Parent links of a person ----

KLibGedcomParser::HandlerResult KLibGedcomParser::BeginFamc(int xrefIndividu, StateHandler returnState) {
  if (!ReadXref()) return kRecordNotStarted;
  const int unionId = GetCodeIdForXref(GetXref(), "Unions");
  if (unionId <= 0 || !mRequete) return kRecordNotStarted;
  EnsureUnionRow(unionId);
  mParentLinks.firstFamc.emplace(xrefIndividu, unionId);
  auto couple = std::make_unique<KLibCoupleParents>(mConnection, 0);
  couple->SetXrefIndividu(xrefIndividu);
  couple->SetXrefUnionParents(unionId);
  PushContext(ContextEntry::Record(std::move(couple)));
  GoDeeper(returnState, &KLibGedcomParser::OnFamc);
  return kHandled;
}

void KLibGedcomParser::ApplyPedigree(KLibCoupleParents& couple, const std::string& value) {
  const std::string word = StrUCD(value);
  if (word == "BIRTH") {
    couple.SetTypePere(eParentBiologique);
    couple.SetTypeMere(eParentBiologique);
    return;
  }
  if (word == "ADOPTED") {
    couple.SetTypePere(eParentAdoptif);
    couple.SetTypeMere(eParentAdoptif);
    return;
  }
  couple.SetTypePere(eParentAutre);
  couple.SetTypeMere(eParentAutre);
  if (word == "OTHER") return;
  const std::string text = (word == "FOSTER" || word == "SEALING") ? word : value;
  couple.SetSurchargePere(text);
  couple.SetSurchargeMere(text);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnFamc() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnFamc, &KLibGedcomParser::EndFamc, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibCoupleParents* couple = TopContext().As<KLibCoupleParents>();
  if (couple == nullptr) return kHandled;
  // Other tags (NOTE, SOUR ...) are passed over; their sub-lines follow the level rule.
  if (GetTag() == "PEDI") {
    ApplyPedigree(*couple, RestOfLine());
    GoDeeper(&KLibGedcomParser::OnFamc, &KLibGedcomParser::OnPediPhrase);
  }
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnPediPhrase() {
  KLibCoupleParents* couple = TopContext().As<KLibCoupleParents>();
  if (couple == nullptr) return kFatal;
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnPediPhrase, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  if (GetTag() == "PHRASE") {
    const std::string text = RestOfLine();
    couple->SetSurchargePere(text);
    couple->SetSurchargeMere(text);
  }
  return kHandled;
}

bool KLibGedcomParser::EndFamc() {
  std::unique_ptr<KLibCoupleParents> couple = PopContext().TakeAs<KLibCoupleParents>();
  if (!couple) return false;
  const int unionId = couple->GetXrefUnionParents();
  if (mFamilies.ended.count(unionId) != 0) {
    SaveLateParentCouple(*couple);
    return true;
  }
  mParentLinks.pending.emplace(unionId, std::move(couple));
  return true;
}

void KLibGedcomParser::SaveLateParentCouple(KLibCoupleParents& couple) {
  const int unionId = couple.GetXrefUnionParents();
  const EndedUnion& ended = mFamilies.ended[unionId];
  const int child = couple.GetXrefIndividu();
  if (!CheckAncestryLoop(child, ended.xrefEpoux, ended.xrefEpouse, "parent couple")) return;
  WarnIfFailed(ended.saved ? couple.SaveForPartners(ended.xrefEpoux, ended.xrefEpouse) : couple.Save(),
               "parent couple write");
  auto first = mParentLinks.firstFamc.find(child);
  if (first == mParentLinks.firstFamc.end() || first->second != unionId) return;
  if (std::find(ended.children.begin(), ended.children.end(), child) == ended.children.end()) return;
  WarnIfFailed(WriteParents(child, ended.xrefEpouse, ended.xrefEpoux, unionId), "parents write");
}

size_t KLibGedcomParser::GetPendingParentsCount() const {
  return static_cast<size_t>(std::count_if(mParentLinks.pending.begin(), mParentLinks.pending.end(),
                                           [](const auto& entry) { return entry.second != nullptr; }));
}
