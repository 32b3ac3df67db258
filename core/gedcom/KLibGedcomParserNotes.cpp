// Notes of the GEDCOM import: note records, pointers to them, inline notes, research notes of
// persons and tags imported as note text.
//
// The family file keeps one note per owner and each note row belongs to one owner:
// - a note record (level 0) gets its CodeID from its identifier; its row is written when the
//   record or the first pointer to it is met, and again when it ends;
// - the first owner pointing to a record takes the record's row; the next ones take a copy;
//   an owner that has a note already gets the record's text appended to its note when the
//   record ends (mNoteMerge);
// - a copy made before its record has been read is empty: it is listed in mNoteCopies and
//   receives the record's text when the record ends, so the order of records in the file does
//   not matter;
// - inline notes of one owner go into one note, texts appended in file order; an owner
//   holding a record's row takes a copy of it first, as the record's row stays the record's.

#include <algorithm>
#include <memory>

#include "database/KLibDatabaseFiler.h"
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
  return requete.Save(note);
}

void KLibGedcomParser::NoteReadFirstValue() {
  if (RestOfLine() == kGedcomNotesGeneralMarker) return;  // its CONC and CONT lines go to OnNote
  mNoteText += ReadValue(mLevel, false);
}

int KLibGedcomParser::StartNoteStructure(StateHandler owner) {
  mExpectedLevel = mLevel + 1;
  PushState(owner);
  if (ReadXref()) return StartNotePointer();
  mXref.clear();
  return StartNote();
}

int KLibGedcomParser::StartNoteRecord() {
  SkipSpaces();
  return StartNote();
}

int KLibGedcomParser::StartNote() {
  mCurrentState = &KLibGedcomParser::OnNote;
  if (mXref.empty()) return NoteStartInline(false);
  auto note = std::make_unique<KLibNote>(mConnection, 0);
  const int codeId = GetCodeIdForXref(mXref, "Notes");
  NoteLoad(*note, codeId);
  if (!GedcomNotesContains(mNoteRecordsRead, codeId)) mNoteRecordsRead.push_back(codeId);
  NoteReadFirstValue();
  NoteWrite(*note);
  PushContext(ContextEntry::Record(note.release()));
  mNoteIsRecord.push_back(true);
  return 0;
}

int KLibGedcomParser::StartNoteRechercheInline() { return NoteStartInline(true); }

int KLibGedcomParser::NoteStartInline(bool recherche) {
  mCurrentState = &KLibGedcomParser::OnNote;
  auto note = std::make_unique<KLibNote>(mConnection, 0);
  if (ContextCount() > 0) {
    KLibObjetDb* owner = TopContext().record;
    KLibIndividu* person = recherche ? dynamic_cast<KLibIndividu*>(owner) : nullptr;
    KLibPropertyNote* property = (owner != nullptr && !recherche) ? owner->GetPropertyNote() : nullptr;
    if (person == nullptr && property == nullptr) {
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Note without owner ( %s )", mLineNumber,
                                            mLine.c_str()));
      return 10;
    }
    const int current = person != nullptr ? person->GetXrefNoteRecherche() : property->GetXrefNote();
    if (current < 1) {
      NoteWrite(*note);
    } else if (GedcomNotesContains(mNotesLinked, current)) {
      // The owner holds a note record's row, which later owners copy: the owner's own texts
      // go into a copy of it, so that they never reach another owner.
      NoteLoad(*note, current);
      note->SetCodeId(0);
      NoteWrite(*note);
      if (!GedcomNotesContains(mNoteRecordsRead, current) && note->GetCodeId() != 0)
        mNoteCopies[current].push_back(note->GetCodeId());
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
  PushContext(ContextEntry::Record(note.release()));
  mNoteIsRecord.push_back(false);
  return 0;
}

int KLibGedcomParser::StartNotePointer() { return NoteStartPointer(false); }

int KLibGedcomParser::StartNoteRecherche(StateHandler owner) {
  mExpectedLevel = mLevel + 1;
  PushState(owner);
  if (ReadXref()) return NoteStartPointer(true);
  return StartNoteRechercheInline();
}

int KLibGedcomParser::NoteStartPointer(bool recherche) {
  const int codeId = GetCodeIdForXref(mXref, "Notes");
  if (codeId == 0) return 2;
  KLibObjetDb* owner = TopContext().record;
  KLibIndividu* person = (recherche && owner != nullptr) ? dynamic_cast<KLibIndividu*>(owner) : nullptr;
  KLibPropertyNote* property = (owner != nullptr && !recherche) ? owner->GetPropertyNote() : nullptr;
  if (person == nullptr && property == nullptr) return 10;

  auto note = std::make_unique<KLibNote>(mConnection, 0);
  NoteLoad(*note, codeId);
  const int current = person != nullptr ? person->GetXrefNoteRecherche() : property->GetXrefNote();
  if (current != 0) {
    if (mNoteMerge.count(codeId) == 0) mNoteMerge[codeId] = current;
    if (!GedcomNotesContains(mNotesLinked, codeId)) mNotesLinked.push_back(codeId);
    // The record's row exists from now on: its CodeID is not given again.
    NoteWrite(*note);
  } else {
    if (GedcomNotesContains(mNotesLinked, codeId)) {
      note->SetCodeId(0);
      NoteWrite(*note);
      // A copy of a record still to come: the record's text reaches it when the record ends.
      if (!GedcomNotesContains(mNoteRecordsRead, codeId) && note->GetCodeId() != 0)
        mNoteCopies[codeId].push_back(note->GetCodeId());
    } else {
      mNotesLinked.push_back(codeId);
      NoteWrite(*note);
    }
    if (person != nullptr)
      person->SetXrefNoteRecherche(note->GetCodeId());
    else
      property->SetXrefNote(note->GetCodeId());
  }
  PushContext(ContextEntry::Record(note.release()));
  mNoteIsRecord.push_back(false);
  mCurrentState = &KLibGedcomParser::OnNote;
  return 0;
}

int KLibGedcomParser::OnNote() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnNote, &KLibGedcomParser::EndNote, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibNote* note = TopContext().As<KLibNote>();
  if (note == nullptr) return 1;
  if (mTag == "CONC") {
    SkipToValue();
    mNoteText += ReadValue(mLevel, false);
  } else if (mTag == "NOTE" || mTag == "TEXT" || mTag == "PUBL" || mTag == "_FOOT" || mTag == "CONT") {
    if (!mNoteText.empty()) mNoteText += " ";
    mNoteText += ReadValue(mLevel, false);
  } else if (mTag == "RESN") {
    note->SetPrivate(true);
  } else {
    // SOUR becomes a citation of the nearest person or event; other tags are skipped.
    return CitationOrUnknownTag(mLevel, &KLibGedcomParser::OnNote);
  }
  return 0;
}

bool KLibGedcomParser::EndNote() {
  std::unique_ptr<KLibObjetDb> popped(PopContext().record);
  const bool isRecord = !mNoteIsRecord.empty() && mNoteIsRecord.back();
  if (!mNoteIsRecord.empty()) mNoteIsRecord.pop_back();
  KLibNote* note = dynamic_cast<KLibNote*>(popped.get());
  if (note == nullptr) return false;
  note->SetConnexion(mConnection);
  note->AjouteTexte(mNoteText);
  const int codeId = note->GetCodeId();

  // A record ending after copies of it were given: they receive its own text now.
  if (isRecord) {
    auto copies = mNoteCopies.find(codeId);
    if (copies != mNoteCopies.end()) {
      for (int copyId : copies->second) {
        KLibNote copy(mConnection, 0);
        NoteLoad(copy, copyId);
        copy.AjouteTexte(mNoteText);
        if (note->GetPrivate()) copy.SetPrivate(true);
        NoteWrite(copy);
      }
      mNoteCopies.erase(copies);
    }
  }

  auto merge = mNoteMerge.find(codeId);
  if (codeId != 0 && merge != mNoteMerge.end()) {
    KLibNote target(mConnection, 0);
    NoteLoad(target, merge->second);
    if (target.HasTexte()) target.AjouteTexte("\n");
    target.AjouteTexte(note->GetTexte());
    NoteWrite(target);
    note->SetTexte("");
  }
  NoteWrite(*note);
  mNoteText.clear();
  return true;
}

int KLibGedcomParser::BeginTagAsNote(const std::string& label) {
  mTagNoteTexts.push_back((label.empty() ? mTag : label) + " " + RestOfLine());
  mCurrentState = &KLibGedcomParser::OnTagAsNote;
  return 0;
}

int KLibGedcomParser::OnTagAsNote() {
  ReadLevel();
  if (mLevel == -1 || !SkipSpaces()) {
    mFatalError = 1;
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> malformed GEDCOM ( %s ) ", mLineNumber,
                                          mLine.c_str()));
    return 1;
  }
  if (mLevel < mExpectedLevel) {
    if (!EndTagAsNote()) return 1;
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  if (mTagNoteTexts.empty()) return 1;
  std::string& text = mTagNoteTexts.back();
  if (mTag == "CONC") {
    SkipToValue();
    text += RestOfLine();
  } else if (mTag == "CONT") {
    text += "\n" + RestOfLine();
  } else {
    text += "\n" + mTag + " " + RestOfLine();
  }
  return 0;
}

bool KLibGedcomParser::EndTagAsNote() {
  if (mTagNoteTexts.empty()) return false;
  const std::string text = mTagNoteTexts.back();
  mTagNoteTexts.pop_back();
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
