// Events of the GEDCOM import: the events and facts of person and family records, the lines
// under them (type text, date and time, ages, cause, research state, privacy, notes, media,
// citations, place, labels), their witnesses and shared participants, their research log
// entries, the attribute events of OCCU, TITL and REFN sub-lines, and the links of a person
// to another person (ASSO under a person record).
//
// An event lives on ContextStack from its start to EndEvenement, above its owner and below the
// structures its lines start. StartEvent writes it at once (later records may name it) and
// EndEvenement writes the columns its lines changed since. Research entries are written at
// their start and at their end, person links only at their end.

#include <initializer_list>
#include <memory>

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibLienIndividuIndividu.h"
#include "model/KLibNote.h"
#include "model/KLibRechercheEvenement.h"
#include "model/KLibSubdivision.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteNote.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {


// A person event that a TYPE text would turn into a union type, or a union event into
// anything else, keeps its type: the text becomes its title instead.
bool GedcomEventsTypeFitsOwner(const KLibEvenement& event, int code) {
  const bool unionCode = KLibEvenementFields::IsUnionEvent(static_cast<EKLibTypeEvenements>(code));
  return event.GetXrefUnionProprio() > 0 ? unionCode : !unionCode;
}

// The columns of an event that differ from the fields its start wrote. Each group holds the
// columns the event's save derives from one another (the date and its sort keys, the type and
// title and their sort keys, the cause and its search form), so that the save of the group
// computes them as a save of the whole record would, without reading the row back.
KLibEvenementMask GedcomEventsChangedColumns(const KLibEvenementFields& before, const KLibEvenementFields& now) {
  KLibEvenementMask mask;
  auto add = [&mask](std::initializer_list<int> bits) {
    for (const int bit : bits) mask.set(static_cast<size_t>(bit));
  };
  if (before.GetDateGed() != now.GetDateGed() || before.GetTimeGed() != now.GetTimeGed() ||
      before.GetDateTri() != now.GetDateTri() || before.GetJourDeLAnnee() != now.GetJourDeLAnnee())
    add({kEvtBitDateGed, kEvtBitTimeGed, kEvtBitDateTri, kEvtBitJourDeLAnnee});
  if (before.GetEventType() != now.GetEventType() || before.GetAgeSurActe() != now.GetAgeSurActe() ||
      before.GetTitre() != now.GetTitre() || before.GetTitreUCD() != now.GetTitreUCD() ||
      before.GetShowInTypesList() != now.GetShowInTypesList())
    add({kEvtBitEventType, kEvtBitAgeSurActe, kEvtBitTitre, kEvtBitTitreUCD, kEvtBitShowInTypesList,
         kEvtBitTriTypeUCD, kEvtBitTriTitreUCD});
  if (before.GetCause() != now.GetCause() || before.GetCauseUCD() != now.GetCauseUCD())
    add({kEvtBitCause, kEvtBitCauseUCD});
  if (before.GetXrefIndividuProprio() != now.GetXrefIndividuProprio() ||
      before.GetXrefUnionProprio() != now.GetXrefUnionProprio())
    add({kEvtBitXrefIndividuProprio, kEvtBitXrefUnionProprio});
  if (before.GetXrefLieu() != now.GetXrefLieu()) add({kEvtBitXrefLieu});
  if (before.GetXrefSubdivision() != now.GetXrefSubdivision()) add({kEvtBitXrefSubdivision});
  if (before.GetAgeLui() != now.GetAgeLui()) add({kEvtBitAgeLui});
  if (before.GetAgeElle() != now.GetAgeElle()) add({kEvtBitAgeElle});
  if (before.GetRechercheActe() != now.GetRechercheActe()) add({kEvtBitRechercheActe});
  if (before.GetPrivate() != now.GetPrivate()) add({kEvtBitPrivate});
  if (before.GetShared() != now.GetShared()) add({kEvtBitShared});
  if (before.GetXrefNote() != now.GetXrefNote()) add({kEvtBitXrefNote});
  if (before.GetXrefInfosRecherche() != now.GetXrefInfosRecherche()) add({kEvtBitXrefInfosRecherche});
  // The record's own dates (read from the file).
  if (before.GetDateCreation() != now.GetDateCreation()) add({kEvtBitDateCreation});
  if (before.GetDateModification() != now.GetDateModification()) add({kEvtBitDateModification});
  return mask;
}

void GedcomEventsAppendCause(KLibEvenement& event, const std::string& text) {
  const std::string cause = event.GetCause();
  event.SetCause(cause.empty() ? text : cause + " " + text);
}

}  // namespace

// ---- Starting an event ----

int KLibGedcomParser::EventsGoDeeper(StateHandler handler) {
  mExpectedLevel = mLevel + 1;
  PushState(&KLibGedcomParser::OnEvenement);
  if (handler != nullptr) mCurrentState = handler;
  return 0;
}

int KLibGedcomParser::StartEvent(int type, bool forPerson) {
  const int eventLevel = mLevel;
  SkipSpaces();
  const std::string value = ReadValue(mLevel, true);
  // The line after the event line, looked at without being consumed.
  int nextLevel = -1;
  if (ReadLine()) {
    ReadLevel();
    nextLevel = mLevel;
    mReplayLine = true;
    RewindLine();
  }
  mLevel = eventLevel;

  const ContextEntry top = TopContext();
  KLibIndividu* person = forPerson ? top.As<KLibIndividu>() : nullptr;
  KLibUnion* unionRecord = forPerson ? nullptr : top.As<KLibUnion>();
  if (person == nullptr && unionRecord == nullptr) return 1;

  auto event = std::make_unique<KLibEvenement>(mConnection, 0);
  if (forPerson) {
    event->AddLienIndividu(person->GetCodeId());
    if (KLibEvenementFields::IsUnionEvent(static_cast<EKLibTypeEvenements>(type))) type = kEvtEVEN;
  } else {
    event->SetXrefUnionProprio(unionRecord->GetCodeId());
    if (!KLibEvenementFields::IsUnionEvent(static_cast<EKLibTypeEvenements>(type))) type = kEvtUnionEVEN;
  }
  event->SetEventType(static_cast<EKLibTypeEvenements>(type));
  event->SetCodeId(0);

  if (!value.empty()) {
    if (value[0] == '@' && mSourceProgram.find("REUNION") != std::string::npos) {
      // This program writes the event's note pointer as the event's value.
      const int noteId = GetCodeIdForXref(StrTrim(value), "Notes");
      if (noteId > 0) {
        KLibNote note(mConnection, 0);
        NoteLoad(note, noteId);
        KLibRequeteNote notes(mConnection);
        if (notes.Save(note)) event->SetXrefNote(note.GetCodeId());
      }
    } else if (type == kEvtEVEN && nextLevel > mExpectedLevel) {
      event->SetTitre(value);
    } else {
      event->SetCause(value);
    }
  }

  const bool written = event->SaveImport();
  if (written)
    mEventIds.push_back(event->GetCodeId());
  else
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> event not written ( %s )", mLineNumber,
                                          mLine.c_str()));
  ContextEntry entry = ContextEntry::Record(event.get());
  if (written) entry.written = std::make_shared<const KLibEvenementFields>(*event);
  event.release();
  PushContext(entry);
  mCurrentState = &KLibGedcomParser::OnEvenement;
  return 0;
}

int KLibGedcomParser::StartAttributeEvent(int type) {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel < mExpectedLevel) {
    // The attribute line has no sub-lines: no event.
    return HandBackLine();
  }
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return 1;
  auto event = std::make_unique<KLibEvenement>(mConnection, 0);
  event->SetCodeId(0);
  event->AddLienIndividu(person->GetCodeId());
  event->SetEventType(static_cast<EKLibTypeEvenements>(type));
  if (type == kEvtTITL && !person->GetTitre().empty()) event->SetTitre(person->GetTitre());
  if (type == kEvtOCCU && !person->GetProfession().empty()) event->SetTitre(mLastOccupation);
  const bool written = event->Save();
  if (!written)
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> event not written ( %s )", mLineNumber,
                                          mLine.c_str()));
  ContextEntry entry = ContextEntry::Record(event.get());
  if (written) entry.written = std::make_shared<const KLibEvenementFields>(*event);
  event.release();
  PushContext(entry);
  RewindLine();
  mCurrentState = &KLibGedcomParser::OnEvenement;
  return OnEvenement();
}

int KLibGedcomParser::OnOccuDetails() { return StartAttributeEvent(kEvtOCCU); }
int KLibGedcomParser::OnTitlDetails() { return StartAttributeEvent(kEvtTITL); }
int KLibGedcomParser::OnRefnDetails() { return StartAttributeEvent(kEvtEVEN); }

// ---- Lines of an event ----

int KLibGedcomParser::OnEvenement() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnEvenement, &KLibGedcomParser::EndEvenement, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return 1;

  if (mTag == "TYPE") {
    const std::string text = RestOfLine();
    int code = EventTypeFromEnglishName(text);
    if (event->GetXrefUnionProprio() > 0) {
      if (code == kEvtRESI) code = kEvtUnionRESI;
      else if (code == kEvtEVEN) code = kEvtUnionEVEN;
      else if (code == kEvtADOP) code = kEvtUnionADOP;
    }
    if (text == "PACS" && event->GetXrefUnionProprio() > 0)
      event->SetEventType(kEvtOtherUnion);
    else if (code == kEvtEVEN || code == kEvtUnionEVEN || !GedcomEventsTypeFitsOwner(*event, code))
      event->SetTitre(text);
    else
      event->SetEventType(static_cast<EKLibTypeEvenements>(code));
    return 0;
  }
  if (mTag == "DATE") {
    event->SetDateGed(ReadDateValue(mLevel));
    return EventsGoDeeper(&KLibGedcomParser::OnEvenementDate);
  }
  if (mTag == "_RECH") return StartRechercheEvenement();
  if (mTag == "AGE") {
    event->SetAgeSurActe(ReadValue(mLevel, false));
    return 0;
  }
  if (mTag == "RESN") {
    event->SetPrivate(true);
    return 0;
  }
  if (mTag == "TITL" || mTag == "CAUS") {
    GedcomEventsAppendCause(*event, ReadValue(mLevel, true));
    return 0;
  }
  if (mTag == "_SUR") {
    event->SetTitre(RestOfLine());
    return 0;
  }
  if (mTag == "_FNA") {
    const std::string state = StrTrim(StrUCD(RestOfLine()));
    if (state == "NOT_FOUND")
      event->SetRechercheActe(kRechercheActeIntrouvable);
    else if (state == "IN_PROGRESS")
      event->SetRechercheActe(kRechercheActeEnCours);
    else if (state == "YES")
      event->SetRechercheActe(kRechercheActeARechercher);
    else
      event->SetRechercheActe(kRechercheActeNePasRechercher);
    return 0;
  }
  if (mTag == "ASSO" || mTag == "_SHAR") {
    if (!ReadXref()) return EventsGoDeeper(&KLibGedcomParser::OnUnknownSection);
    EventsGoDeeper(nullptr);
    return mTag == "ASSO" ? StartTemoin(kRoleAutre) : StartPartage(kRoleAutre);
  }
  if (mTag == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnEvenement);
  if (mTag == "OBJE" || mTag == "_PHOTO") {
    std::shared_ptr<KLibLienMediaQueries> query = event->GetRequeteLienMedia(mConnection);
    EventsGoDeeper(nullptr);
    if (ReadXref())
      StartMediaLink(query);
    else
      StartMedia(query);
    return 0;
  }
  if (mTag == "SOUR") {
    EventsGoDeeper(nullptr);
    return ReadXref() ? StartCitationEvenement() : StartSource();
  }
  if (mTag == "PLAC") {
    EventsGoDeeper(nullptr);
    StartLieu();
    return 0;
  }
  if (mTag == "HUSB") return EventsGoDeeper(&KLibGedcomParser::OnAgeEpoux);
  if (mTag == "WIFE") return EventsGoDeeper(&KLibGedcomParser::OnAgeEpouse);
  if (mTag == "_ETI") {
    LinkEtiquette(event->GetPropertyEtiquette(), RestOfLine());
    return 0;
  }
  if (HandleProgramTags()) return 0;
  EventsGoDeeper(nullptr);
  return beginParseUnknownEventRP();
}

bool KLibGedcomParser::EndEvenement() {
  const ContextEntry entry = PopContext();
  std::unique_ptr<KLibEvenement> event(entry.As<KLibEvenement>());
  if (!event) {
    if (entry.kind == ContextEntry::kRecord) delete entry.record;
    return false;
  }
  event->SetConnexion(mConnection);
  if (event->IsSharedEvent()) {
    // The owner joins the persons sharing the event as a participant.
    event->SetShared(false);
    if (!event->ChangeShared(true, 0))
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> event %d could not be shared", mLineNumber,
                                            event->GetCodeId()));
  }
  // The row written at the start takes the columns that changed since (sub-lines may have
  // named the event in between: the start's write stays).
  const KLibEvenementMask full = KLibEvenementFullMask();
  const bool asWritten = entry.written && event->GetCodeId() != 0 && entry.written->GetCodeId() == event->GetCodeId() &&
                         event->GetMask() == full && entry.written->GetMask() == full;
  const KLibEvenementMask changed = asWritten ? GedcomEventsChangedColumns(*entry.written, *event) : full;
  if (changed.any()) {
    event->SetMask(changed);
    const bool saved = event->SaveImport();
    event->SetMask(full);
    if (!saved)
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> event %d not written", mLineNumber,
                                            event->GetCodeId()));
  }
  CiteSharedSourceForEvenement(*event);
  return true;
}

int KLibGedcomParser::OnEvenementDate() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnEvenementDate, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  if (mTag == "TIME" || mTag == "_TIME") {
    KLibEvenement* event = TopContext().As<KLibEvenement>();
    if (event == nullptr) return 1;
    event->SetTimeGed(ReadValue(mLevel, false));
    return 0;
  }
  return EndStateGoToUnknownSection(mLevel, &KLibGedcomParser::OnEvenementDate);
}

int KLibGedcomParser::OnAgeEpoux() { return EventsOnAge(true); }
int KLibGedcomParser::OnAgeEpouse() { return EventsOnAge(false); }

int KLibGedcomParser::EventsOnAge(bool husband) {
  int result = 0;
  if (HandleLevelChange(husband ? &KLibGedcomParser::OnAgeEpoux : &KLibGedcomParser::OnAgeEpouse, nullptr, result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return 1;
  if (mTag == "AGE") {
    if (husband)
      event->SetAgeLui(RestOfLine());
    else
      event->SetAgeElle(RestOfLine());
  }
  return 0;
}

// ---- Research log entries ----

int KLibGedcomParser::StartRechercheEvenement() {
  EventsGoDeeper(&KLibGedcomParser::OnRechercheEvenement);
  auto entry = std::make_unique<KLibRechercheEvenement>(mConnection, 0);
  entry->Save();
  PushContext(ContextEntry::Record(entry.release()));
  return 0;
}

int KLibGedcomParser::OnRechercheEvenement() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnRechercheEvenement, &KLibGedcomParser::EndRechercheEvenement, result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibRechercheEvenement* entry = TopContext().As<KLibRechercheEvenement>();
  if (entry == nullptr) return 1;
  if (mTag == "_PROJ") {
    entry->SetProjet(ReadValue(mLevel, false));
  } else if (mTag == "TYPE") {
    entry->SetTypeActe(ReadValue(mLevel, false));
  } else if (mTag == "PLAC") {
    entry->SetLieuRecherche(ReadValue(mLevel, false));
  } else if (mTag == "DATE") {
    entry->SetDateGed(ReadValue(mLevel, false));
  } else if (mTag == "REFN") {
    entry->SetReference(ReadValue(mLevel, false));
  } else if (mTag == "WWW") {
    entry->SetURL(ReadValue(mLevel, false));
  } else if (mTag == "NOTE") {
    return StartNoteStructure(&KLibGedcomParser::OnRechercheEvenement);
  }
  return 0;
}

bool KLibGedcomParser::EndRechercheEvenement() {
  std::unique_ptr<KLibRechercheEvenement> entry = PopContext().TakeAs<KLibRechercheEvenement>();
  if (!entry) return false;
  entry->SetConnexion(mConnection);
  if (!entry->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> research entry not written", mLineNumber));
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return false;
  // An entry without any text is not stored: the event keeps the entry it had.
  if (entry->GetCodeId() > 0) event->SetXrefInfosRecherche(entry->GetCodeId());
  return true;
}

// ---- Witnesses and shared events ----

int KLibGedcomParser::StartTemoin(int role) {
  // A refused identifier leaves both stacks as they were (the caller may take the line
  // otherwise).
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return 1;
  const int person = GetCodeIdForXref(mXref, "Individus");
  if (person == 0) return 2;
  auto link = std::make_unique<KLibLienIndividuEvenement>(mConnection, 0);
  link->SetXrefEvenement(event->GetCodeId());
  link->SetXrefIndividuOrig(person);
  link->SetTypeLienIndividu(static_cast<EKLibTypeLienIndiEvent>(role));
  PushContext(ContextEntry::Record(link.release()));
  mCurrentState = &KLibGedcomParser::OnLienIndividuEvenement;
  return 0;
}

int KLibGedcomParser::StartPartage(int role) {
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return 1;
  const int result = StartTemoin(role);
  // Main births, deaths and unions are never shared: the person is only linked to them.
  if (result == 0 && event->IsIndividualEvent() && event->IsPartageableType()) event->SetShared(true);
  return result;
}

void KLibGedcomParser::EventsApplyLinkRole(KLibObjetDb* link, bool forEvent) {
  const std::string text = RestOfLine();
  if (forEvent) {
    auto* eventLink = static_cast<KLibLienIndividuEvenement*>(link);
    const EKLibTypeLienIndiEvent role = TypeLienIndiEventFromGedcom(text);
    if (role == kRoleAutre)
      eventLink->SetTitre(text);
    else
      eventLink->SetTypeLienIndividu(role);
  } else {
    auto* personLink = static_cast<KLibLienIndividuIndividu*>(link);
    const EKLibTypeLienIndiIndi kind = TypeLienIndiIndiFromGedcom(text);
    if (kind == kLienIndiAutre)
      personLink->SetTitre(text);
    else
      personLink->SetTypeLienIndividu(kind);
  }
}

int KLibGedcomParser::OnLienIndividuEvenement() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnLienIndividuEvenement, &KLibGedcomParser::EndLienIndividuEvenement,
                        result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibLienIndividuEvenement* link = TopContext().As<KLibLienIndividuEvenement>();
  if (link == nullptr) return 1;
  if (mTag == "AGE") {
    link->SetAge(RestOfLine());
  } else if (mTag == "RELA" || mTag == "ROLE" || mTag == "TYPE") {
    EventsApplyLinkRole(link, true);
  } else if (mTag == "TITL") {
    if (link->GetTypeLienIndividu() == kRoleAutre) link->SetTitre(RestOfLine());
  } else if (mTag == "NOTE" || mTag == "DATA" || mTag == "PAGE" || mTag == "CONC" || mTag == "CONT") {
    link->SetCommentaire(link->GetCommentaire() + ReadValue(mLevel, false));
  } else if (mTag == "SOUR") {
    // A citation of a witness is not kept; its sub-lines are skipped.
  } else {
    return CitationOrUnknownTag(mLevel, &KLibGedcomParser::OnLienIndividuEvenement);
  }
  return 0;
}

bool KLibGedcomParser::EndLienIndividuEvenement() {
  std::unique_ptr<KLibLienIndividuEvenement> link = PopContext().TakeAs<KLibLienIndividuEvenement>();
  if (!link) return false;
  CreateEmptyIndividu(link->GetXrefIndividuOrig());
  link->SetConnexion(mConnection);
  if (!link->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> link of person %d to event %d not written",
                                          mLineNumber, link->GetXrefIndividuOrig(), link->GetXrefEvenement()));
  return true;
}

// ---- Links between persons ----

int KLibGedcomParser::StartLienIndividu(int kind) {
  mCurrentState = &KLibGedcomParser::OnLienIndividuIndividu;
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return 1;
  const int other = GetCodeIdForXref(mXref, "Individus");
  if (other == 0) return 2;
  CreateEmptyIndividu(other);
  auto link = std::make_unique<KLibLienIndividuIndividu>(mConnection, 0);
  link->SetCodeId(0);
  link->SetXrefIndiDestination(other);
  link->SetXrefOrigine(person->GetCodeId());
  link->SetTypeLienIndividu(static_cast<EKLibTypeLienIndiIndi>(kind));
  PushContext(ContextEntry::Record(link.release()));
  return 0;
}

int KLibGedcomParser::OnLienIndividuIndividu() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnLienIndividuIndividu, &KLibGedcomParser::EndLienIndividuIndividu,
                        result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibLienIndividuIndividu* link = TopContext().As<KLibLienIndividuIndividu>();
  if (link == nullptr) return 1;
  if (mTag == "RELA" || mTag == "ROLE" || mTag == "TYPE") {
    EventsApplyLinkRole(link, false);
  } else if (mTag == "TITL") {
    if (link->GetTypeLienIndividu() == kLienIndiAutre) link->SetTitre(RestOfLine());
  } else if (mTag == "NOTE" || mTag == "DATA" || mTag == "PAGE" || mTag == "CONC" || mTag == "CONT") {
    link->SetCommentaire(link->GetCommentaire() + ReadValue(mLevel, false));
  } else {
    // SOUR here cites the source for the nearest person or event.
    return CitationOrUnknownTag(mLevel, &KLibGedcomParser::OnLienIndividuIndividu);
  }
  return 0;
}

bool KLibGedcomParser::EndLienIndividuIndividu() {
  std::unique_ptr<KLibLienIndividuIndividu> link = PopContext().TakeAs<KLibLienIndividuIndividu>();
  if (!link) return false;
  link->SetConnexion(mConnection);
  if (!link->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> link between persons %d and %d not written",
                                          mLineNumber, link->GetXrefOrigine(), link->GetXrefIndiDestination()));
  return true;
}

// ---- Tags of an event without a rule ----

void KLibGedcomParser::EventsSetSubdivisionText(KLibEvenement& event, const std::string& text) {
  std::string title;
  const KLibSubdivision current(mConnection, event.GetXrefSubdivision() > 0 ? event.GetXrefSubdivision() : 0);
  if (current.GetCodeId() > 0 && !current.GetTitre().empty()) title = current.GetTitre() + " - ";
  title += text;
  if (event.SetSubdivisionByTitre(title) == 0) return;
  // Other events use the current subdivision: the event gets a new one beside it.
  KLibSubdivision added(mConnection, 0);
  added.SetTitre(StrTrim(title));
  added.SetXrefLieu(current.GetXrefLieu());
  if (added.Save()) event.SetXrefSubdivision(added.GetCodeId());
}

int KLibGedcomParser::beginParseUnknownEventRP() {
  KLibGedcomParamsTags params;
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event != nullptr && FindTagParams(mTag, kPreparseTypeEvent, params)) {
    if (params.action == kGedcomTagActionNote) return BeginTagAsNote(params.label);
    if (params.action == kGedcomTagActionEventDescription) {
      GedcomEventsAppendCause(*event, params.label + " " + RestOfLine());
      mCurrentState = &KLibGedcomParser::OnUnknownSection;
      return 0;
    }
    if (params.action == kGedcomTagActionSubdivision) {
      EventsSetSubdivisionText(*event, params.label + " " + RestOfLine());
      mCurrentState = &KLibGedcomParser::OnUnknownSection;
      return 0;
    }
  }
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownEventRP ( %s )", mLineNumber,
                                        mTag.c_str(), mLine.c_str()));
  return 0;
}
