// Notes of the GEDCOM import: note records, pointers to them, inline notes, research notes of
// persons and tags imported as note text.
//
// The family file keeps one note per owner and each note row belongs to one owner:
// - a note record (level 0) gets its CodeID from its identifier; its row is written when the
//   record or the first pointer to it is met, and again when it ends;
// - the first owner pointing to a record takes the record's row; the next ones take a copy;
//   an owner that has a note already gets the record's text appended to its note when the
//   record ends (mNotes.merge);
// - a copy made before its record has been read is empty: it is listed in mNotes.copies and
//   receives the record's text when the record ends, so the order of records in the file does
//   not matter;
// - inline notes of one owner go into one note, texts appended in file order; an owner
//   holding a record's row takes a copy of it first, as the record's row stays the record's.

#include <algorithm>
#include <memory>
#include <utility>

#include "gedcom/KLibGedcomParser.h"
#include "model/KLibIndividu.h"
#include "model/KLibNote.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyNote.h"
#include "queries/KLibRequeteNote.h"
#include "session/KLibStringFormat.h"

namespace {

const char kGedcomNotesGeneralMarker[] = "#G\xC3\xA9n\xC3\xA9rale#";

bool GedcomNotesContains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void KLibGedcomParser::NoteLoad(KLibNote& note, int codeId) {
  note.Clear();
  note.SetCodeId(codeId);
  if (mConnection == nullptr || codeId == 0) return;
  KLibRequeteNote requete(mConnection);
  requete.Load(note);
}

bool KLibGedcomParser::NoteWrite(KLibNote& note) {
  if (mConnection == nullptr) return false;
  // Written even when empty: owners refer to its CodeID at once; the cleaning pass removes
  // the notes left empty.
  KLibRequeteNote requete(mConnection);
  const bool written = requete.Save(note);
  WarnIfFailed(written, "note write");
  return written;
}

void KLibGedcomParser::NoteReadFirstValue() {
  if (RestOfLine() == kGedcomNotesGeneralMarker) return;  // its CONC and CONT lines go to OnNote
  mNotes.text += ReadValue(GetLevel(), false);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartNoteStructure(StateHandler owner) {
  GoDeeper(owner, nullptr);
  // Without a pointer the identifier is empty: an inline note.
  if (ReadXref()) return StartNotePointer();
  return StartNote();
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartNoteRecord() {
  SkipSpaces();
  return StartNote();
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartNote() {
  mCurrentState = &KLibGedcomParser::OnNote;
  if (GetXref().empty()) return NoteStartInline(false);
  auto note = std::make_unique<KLibNote>(mConnection, 0);
  const int codeId = GetCodeIdForXref(GetXref(), "Notes");
  NoteLoad(*note, codeId);
  if (!GedcomNotesContains(mNotes.recordsRead, codeId)) mNotes.recordsRead.push_back(codeId);
  NoteReadFirstValue();
  NoteWrite(*note);
  PushContext(ContextEntry::Record(std::move(note)));
  mNotes.isRecord.push_back(true);
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartNoteRechercheInline() { return NoteStartInline(true); }

KLibGedcomParser::HandlerResult KLibGedcomParser::NoteStartInline(bool recherche) {
  mCurrentState = &KLibGedcomParser::OnNote;
  auto note = std::make_unique<KLibNote>(mConnection, 0);
  if (ContextCount() > 0) {
    KLibObjetDb* owner = TopContext().record;
    KLibIndividu* person = recherche ? dynamic_cast<KLibIndividu*>(owner) : nullptr;
    KLibPropertyNote* property = (owner != nullptr && !recherche) ? owner->GetPropertyNote() : nullptr;
    if (person == nullptr && property == nullptr) {
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Note without owner ( %s )",
                                            GetLineNumber(), GetLine().c_str()));
      return kNoteWithoutOwner;
    }
    const int current = person != nullptr ? person->GetXrefNoteRecherche() : property->GetXrefNote();
    if (current < 1) {
      NoteWrite(*note);
    } else if (GedcomNotesContains(mNotes.linked, current)) {
      // The owner holds a note record's row, which later owners copy: the owner's own texts
      // go into a copy of it, so that they never reach another owner.
      NoteLoad(*note, current);
      note->SetCodeId(0);
      NoteWrite(*note);
      if (!GedcomNotesContains(mNotes.recordsRead, current) && note->GetCodeId() != 0)
        mNotes.copies[current].push_back(note->GetCodeId());
    } else {
      NoteLoad(*note, current);
    }
    if (person != nullptr)
      person->SetXrefNoteRecherche(note->GetCodeId());
    else
      property->SetXrefNote(note->GetCodeId());
  }
  NoteReadFirstValue();
  NoteWrite(*note);
  PushContext(ContextEntry::Record(std::move(note)));
  mNotes.isRecord.push_back(false);
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartNotePointer() { return NoteStartPointer(false); }

KLibGedcomParser::HandlerResult KLibGedcomParser::StartNoteRecherche(StateHandler owner) {
  GoDeeper(owner, nullptr);
  if (ReadXref()) return NoteStartPointer(true);
  return StartNoteRechercheInline();
}

KLibGedcomParser::HandlerResult KLibGedcomParser::NoteStartPointer(bool recherche) {
  const int codeId = GetCodeIdForXref(GetXref(), "Notes");
  if (codeId == 0) return kRecordNotStarted;
  KLibObjetDb* owner = TopContext().record;
  KLibIndividu* person = (recherche && owner != nullptr) ? dynamic_cast<KLibIndividu*>(owner) : nullptr;
  KLibPropertyNote* property = (owner != nullptr && !recherche) ? owner->GetPropertyNote() : nullptr;
  if (person == nullptr && property == nullptr) return kNoteWithoutOwner;

  auto note = std::make_unique<KLibNote>(mConnection, 0);
  NoteLoad(*note, codeId);
  const int current = person != nullptr ? person->GetXrefNoteRecherche() : property->GetXrefNote();
  if (current != 0) {
    if (mNotes.merge.count(codeId) == 0) mNotes.merge[codeId] = current;
    if (!GedcomNotesContains(mNotes.linked, codeId)) mNotes.linked.push_back(codeId);
    // The record's row exists from now on: its CodeID is not given again.
    NoteWrite(*note);
  } else {
    if (GedcomNotesContains(mNotes.linked, codeId)) {
      note->SetCodeId(0);
      NoteWrite(*note);
      // A copy of a record still to come: the record's text reaches it when the record ends.
      if (!GedcomNotesContains(mNotes.recordsRead, codeId) && note->GetCodeId() != 0)
        mNotes.copies[codeId].push_back(note->GetCodeId());
    } else {
      mNotes.linked.push_back(codeId);
      NoteWrite(*note);
    }
    if (person != nullptr)
      person->SetXrefNoteRecherche(note->GetCodeId());
    else
      property->SetXrefNote(note->GetCodeId());
  }
  PushContext(ContextEntry::Record(std::move(note)));
  mNotes.isRecord.push_back(false);
  mCurrentState = &KLibGedcomParser::OnNote;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnNote() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnNote, &KLibGedcomParser::EndNote, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibNote* note = TopContext().As<KLibNote>();
  if (note == nullptr) return kFatal;
  if (GetTag() == "CONC") {
    SkipToValue();
    mNotes.text += ReadValue(GetLevel(), false);
  } else if (GetTag() == "NOTE" || GetTag() == "TEXT" || GetTag() == "PUBL" || GetTag() == "_FOOT" ||
             GetTag() == "CONT") {
    if (!mNotes.text.empty()) mNotes.text += " ";
    mNotes.text += ReadValue(GetLevel(), false);
  } else if (GetTag() == "RESN") {
    note->SetPrivate(true);
  } else {
    // SOUR becomes a citation of the nearest person or event; other tags are skipped.
    return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnNote);
  }
  return kHandled;
}

bool KLibGedcomParser::EndNote() {
  std::unique_ptr<KLibNote> note = PopContext().TakeAs<KLibNote>();
  const bool isRecord = !mNotes.isRecord.empty() && mNotes.isRecord.back();
  if (!mNotes.isRecord.empty()) mNotes.isRecord.pop_back();
  if (!note) return false;
  note->SetConnexion(mConnection);
  note->AjouteTexte(mNotes.text);
  const int codeId = note->GetCodeId();

  // A record ending after copies of it were given: they receive its own text now.
  if (isRecord) {
    auto copies = mNotes.copies.find(codeId);
    if (copies != mNotes.copies.end()) {
      for (int copyId : copies->second) {
        KLibNote copy(mConnection, 0);
        NoteLoad(copy, copyId);
        copy.AjouteTexte(mNotes.text);
        if (note->GetPrivate()) copy.SetPrivate(true);
        NoteWrite(copy);
      }
      mNotes.copies.erase(copies);
    }
  }

  auto merge = mNotes.merge.find(codeId);
  if (codeId != 0 && merge != mNotes.merge.end()) {
    KLibNote target(mConnection, 0);
    NoteLoad(target, merge->second);
    if (target.HasTexte()) target.AjouteTexte("\n");
    target.AjouteTexte(note->GetTexte());
    NoteWrite(target);
    note->SetTexte("");
  }
  NoteWrite(*note);
  mNotes.text.clear();
  return true;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::BeginTagAsNote(const std::string& label) {
  mNotes.tagTexts.push_back((label.empty() ? GetTag() : label) + " " + RestOfLine());
  mCurrentState = &KLibGedcomParser::OnTagAsNote;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnTagAsNote() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    if (!EndTagAsNote()) return kFatal;
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  if (mNotes.tagTexts.empty()) return kFatal;
  std::string& text = mNotes.tagTexts.back();
  if (GetTag() == "CONC") {
    SkipToValue();
    text += RestOfLine();
  } else if (GetTag() == "CONT") {
    text += "\n" + RestOfLine();
  } else {
    text += "\n" + GetTag() + " " + RestOfLine();
  }
  return kHandled;
}

bool KLibGedcomParser::EndTagAsNote() {
  if (mNotes.tagTexts.empty()) return false;
  const std::string text = mNotes.tagTexts.back();
  mNotes.tagTexts.pop_back();
  KLibObjetDb* owner = TopContext().record;
  KLibPropertyNote* property = owner != nullptr ? owner->GetPropertyNote() : nullptr;
  if (property == nullptr) return false;
  KLibNote note(mConnection, 0);
  if (property->GetXrefNote() < 1) {
    NoteWrite(note);
    property->SetXrefNote(note.GetCodeId());
  } else {
    NoteLoad(note, property->GetXrefNote());
  }
  note.AjouteTexte(text);
  NoteWrite(note);
  return true;
}
