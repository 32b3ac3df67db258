// Events of the GEDCOM import: the events and facts of person and family records, the lines
// under them (type text, date and time, ages, cause, research state, privacy, notes, media,
// citations, place, labels), their witnesses and shared participants, their research log
// entries, the attribute events of OCCU, TITL and REFN sub-lines, and the links of a person
// to another person (ASSO under a person record).
//
// An event lives on ContextStack from its start to EndEvenement, above its owner and below the
// structures its lines start. It stays in memory and EndEvenement writes it once with its final
// fields, unless a structure under it needs its row first (a citation, a witness, a media link,
// a label: EventsWriteOpenEvent); then EndEvenement writes only the columns changed since.
// Research entries are written at their start and at their end, person links only at their end.

#include <initializer_list>
#include <memory>
#include <utility>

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

// The columns of an event that differ from the fields written early. Each group holds the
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

// The tags whose text goes to the comment of a link between a person and an event or another
// person.
bool GedcomEventsIsLinkCommentTag(const std::string& tag) {
  return tag == "NOTE" || tag == "DATA" || tag == "PAGE" || tag == "CONC" || tag == "CONT";
}

void GedcomEventsAppendCause(KLibEvenement& event, const std::string& text) {
  const std::string cause = event.GetCause();
  event.SetCause(cause.empty() ? text : cause + " " + text);
}

}  // namespace

// ---- Starting an event ----

void KLibGedcomParser::EventsGoDeeper(StateHandler handler) { GoDeeper(&KLibGedcomParser::OnEvenement, handler); }

KLibGedcomParser::HandlerResult KLibGedcomParser::StartEvent(int type, bool forPerson) {
  SkipSpaces();
  const std::string value = ReadValue(GetLevel(), true);
  // The line after the event line, looked at without being consumed.
  const int nextLevel = mReader.PeekNextLevel();

  const ContextEntry& top = TopContext();
  KLibIndividu* person = forPerson ? top.As<KLibIndividu>() : nullptr;
  KLibUnion* unionRecord = forPerson ? nullptr : top.As<KLibUnion>();
  if (person == nullptr && unionRecord == nullptr) return kFatal;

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
    if (value[0] == '@' && mHeader.sourceProgram.find("REUNION") != std::string::npos) {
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

  ContextEntry entry = ContextEntry::Record(std::move(event));
  entry.flag = true;
  PushContext(std::move(entry));
  mCurrentState = &KLibGedcomParser::OnEvenement;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartAttributeEvent(int type) {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    // The attribute line has no sub-lines: no event.
    return HandBackLine();
  }
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return kFatal;
  auto event = std::make_unique<KLibEvenement>(mConnection, 0);
  event->SetCodeId(0);
  event->AddLienIndividu(person->GetCodeId());
  event->SetEventType(static_cast<EKLibTypeEvenements>(type));
  if (type == kEvtTITL && !person->GetTitre().empty()) event->SetTitre(person->GetTitre());
  if (type == kEvtOCCU && !person->GetProfession().empty()) event->SetTitre(mPersons.lastOccupation);
  PushContext(ContextEntry::Record(std::move(event)));
  RewindLine();
  mCurrentState = &KLibGedcomParser::OnEvenement;
  return OnEvenement();
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnOccuDetails() { return StartAttributeEvent(kEvtOCCU); }
KLibGedcomParser::HandlerResult KLibGedcomParser::OnTitlDetails() { return StartAttributeEvent(kEvtTITL); }
KLibGedcomParser::HandlerResult KLibGedcomParser::OnRefnDetails() { return StartAttributeEvent(kEvtEVEN); }

bool KLibGedcomParser::EventsWriteRow(ContextEntry& entry, KLibEvenement& event) {
  if (entry.written) return true;
  event.SetConnexion(mConnection);
  event.SetMask(KLibEvenementFullMask());
  if (!event.SaveImport() || event.GetCodeId() == 0) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> event not written ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
    return false;
  }
  if (entry.flag) mEvents.ids.push_back(event.GetCodeId());
  entry.written = std::make_unique<const KLibEvenementFields>(event);
  return true;
}

void KLibGedcomParser::EventsWriteOpenEvent(KLibObjetDb* record) {
  auto* event = dynamic_cast<KLibEvenement*>(record);
  if (event == nullptr) return;
  for (auto it = mContextStack.rbegin(); it != mContextStack.rend(); ++it) {
    if (it->record != event || !it->OwnsRecord()) continue;
    static_cast<void>(EventsWriteRow(*it, *event));
    return;
  }
}

// ---- Lines of an event ----

KLibGedcomParser::HandlerResult KLibGedcomParser::OnEvenement() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnEvenement, &KLibGedcomParser::EndEvenement, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return kFatal;

  if (GetTag() == "TYPE") {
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
    return kHandled;
  }
  if (GetTag() == "DATE") {
    event->SetDateGed(ReadDateValue(GetLevel()));
    EventsGoDeeper(&KLibGedcomParser::OnEvenementDate);
    return kHandled;
  }
  if (GetTag() == "_RECH") return StartRechercheEvenement();
  if (GetTag() == "AGE") {
    event->SetAgeSurActe(ReadValue(GetLevel(), false));
    return kHandled;
  }
  if (GetTag() == "RESN") {
    event->SetPrivate(true);
    return kHandled;
  }
  if (GetTag() == "TITL" || GetTag() == "CAUS") {
    GedcomEventsAppendCause(*event, ReadValue(GetLevel(), true));
    return kHandled;
  }
  if (GetTag() == "_SUR") {
    event->SetTitre(RestOfLine());
    return kHandled;
  }
  if (GetTag() == "_FNA") {
    const std::string state = StrTrim(StrUCD(RestOfLine()));
    if (state == "NOT_FOUND")
      event->SetRechercheActe(kRechercheActeIntrouvable);
    else if (state == "IN_PROGRESS")
      event->SetRechercheActe(kRechercheActeEnCours);
    else if (state == "YES")
      event->SetRechercheActe(kRechercheActeARechercher);
    else
      event->SetRechercheActe(kRechercheActeNePasRechercher);
    return kHandled;
  }
  if (GetTag() == "ASSO" || GetTag() == "_SHAR") {
    if (!ReadXref()) {
      EventsGoDeeper(&KLibGedcomParser::OnUnknownSection);
      return kHandled;
    }
    EventsGoDeeper(nullptr);
    return GetTag() == "ASSO" ? StartTemoin(kRoleAutre) : StartPartage(kRoleAutre);
  }
  if (GetTag() == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnEvenement);
  if (GetTag() == "OBJE" || GetTag() == "_PHOTO") {
    EventsWriteOpenEvent(event);
    std::shared_ptr<KLibLienMediaQueries> query = event->GetRequeteLienMedia(mConnection);
    EventsGoDeeper(nullptr);
    MediaStartUnderOwner(std::move(query));
    return kHandled;
  }
  if (GetTag() == "SOUR") {
    EventsWriteOpenEvent(event);
    EventsGoDeeper(nullptr);
    return ReadXref() ? StartCitationEvenement() : StartSource();
  }
  if (GetTag() == "PLAC") {
    EventsGoDeeper(nullptr);
    StartLieu();
    return kHandled;
  }
  if (GetTag() == "HUSB" || GetTag() == "WIFE") {
    EventsGoDeeper(GetTag() == "HUSB" ? &KLibGedcomParser::OnAgeEpoux : &KLibGedcomParser::OnAgeEpouse);
    return kHandled;
  }
  if (GetTag() == "_ETI") {
    EventsWriteOpenEvent(event);
    LinkEtiquette(event->GetPropertyEtiquette(), RestOfLine());
    return kHandled;
  }
  if (HandleProgramTags()) return kHandled;
  EventsGoDeeper(nullptr);
  return beginParseUnknownEventRP();
}

bool KLibGedcomParser::EndEvenement() {
  ContextEntry entry = PopContext();
  std::unique_ptr<KLibEvenement> event = entry.TakeAs<KLibEvenement>();
  if (!event) return false;
  event->SetConnexion(mConnection);
  // The family file drops the subdivision of an event that moves to a place the subdivision is
  // not part of: the event gets its place here, so the rule is applied here.
  if (event->GetXrefLieu() > 0 && event->GetXrefSubdivision() > 0 && mConnection != nullptr) {
    const KLibSubdivision subdivision(mConnection, event->GetXrefSubdivision());
    if (subdivision.GetXrefLieu() > 0 && subdivision.GetXrefLieu() != event->GetXrefLieu())
      event->SetXrefSubdivision(0);
  }
  if (event->IsSharedEvent()) {
    // The owner joins the persons sharing the event as a participant (a link to the row).
    static_cast<void>(EventsWriteRow(entry, *event));
    event->SetShared(false);
    if (!event->ChangeShared(true, 0))
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> event %d could not be shared", GetLineNumber(),
                                            event->GetCodeId()));
  }
  if (!entry.written) {
    // Nothing under the event needed its row: it is written once, with its final fields.
    static_cast<void>(EventsWriteRow(entry, *event));
    CiteSharedSourceForEvenement(*event);
    return true;
  }
  // The row written early takes the columns that changed since.
  const KLibEvenementMask full = KLibEvenementFullMask();
  const bool asWritten = event->GetCodeId() != 0 && entry.written->GetCodeId() == event->GetCodeId() &&
                         event->GetMask() == full && entry.written->GetMask() == full;
  const KLibEvenementMask changed = asWritten ? GedcomEventsChangedColumns(*entry.written, *event) : full;
  if (changed.any()) {
    event->SetMask(changed);
    const bool saved = event->SaveImport();
    event->SetMask(full);
    if (!saved)
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> event %d not written", GetLineNumber(),
                                            event->GetCodeId()));
  }
  CiteSharedSourceForEvenement(*event);
  return true;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnEvenementDate() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnEvenementDate, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  if (GetTag() == "TIME" || GetTag() == "_TIME") {
    KLibEvenement* event = TopContext().As<KLibEvenement>();
    if (event == nullptr) return kFatal;
    event->SetTimeGed(ReadValue(GetLevel(), false));
    return kHandled;
  }
  return EndStateGoToUnknownSection(GetLevel(), &KLibGedcomParser::OnEvenementDate);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnAgeEpoux() { return EventsOnAge(true); }
KLibGedcomParser::HandlerResult KLibGedcomParser::OnAgeEpouse() { return EventsOnAge(false); }

KLibGedcomParser::HandlerResult KLibGedcomParser::EventsOnAge(bool husband) {
  HandlerResult result = kHandled;
  if (HandleLevelChange(husband ? &KLibGedcomParser::OnAgeEpoux : &KLibGedcomParser::OnAgeEpouse, nullptr, result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return kFatal;
  if (GetTag() == "AGE") {
    if (husband)
      event->SetAgeLui(RestOfLine());
    else
      event->SetAgeElle(RestOfLine());
  }
  return kHandled;
}

// ---- Research log entries ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartRechercheEvenement() {
  EventsGoDeeper(&KLibGedcomParser::OnRechercheEvenement);
  auto entry = std::make_unique<KLibRechercheEvenement>(mConnection, 0);
  WarnIfFailed(entry->Save(), "research entry write");
  PushContext(ContextEntry::Record(std::move(entry)));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnRechercheEvenement() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnRechercheEvenement, &KLibGedcomParser::EndRechercheEvenement, result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibRechercheEvenement* entry = TopContext().As<KLibRechercheEvenement>();
  if (entry == nullptr) return kFatal;
  if (GetTag() == "_PROJ") {
    entry->SetProjet(ReadValue(GetLevel(), false));
  } else if (GetTag() == "TYPE") {
    entry->SetTypeActe(ReadValue(GetLevel(), false));
  } else if (GetTag() == "PLAC") {
    entry->SetLieuRecherche(ReadValue(GetLevel(), false));
  } else if (GetTag() == "DATE") {
    entry->SetDateGed(ReadValue(GetLevel(), false));
  } else if (GetTag() == "REFN") {
    entry->SetReference(ReadValue(GetLevel(), false));
  } else if (GetTag() == "WWW") {
    entry->SetURL(ReadValue(GetLevel(), false));
  } else if (GetTag() == "NOTE") {
    return StartNoteStructure(&KLibGedcomParser::OnRechercheEvenement);
  }
  return kHandled;
}

bool KLibGedcomParser::EndRechercheEvenement() {
  std::unique_ptr<KLibRechercheEvenement> entry = PopContext().TakeAs<KLibRechercheEvenement>();
  if (!entry) return false;
  entry->SetConnexion(mConnection);
  if (!entry->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> research entry not written", GetLineNumber()));
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return false;
  // An entry without any text is not stored: the event keeps the entry it had.
  if (entry->GetCodeId() > 0) event->SetXrefInfosRecherche(entry->GetCodeId());
  return true;
}

// ---- Witnesses and shared events ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartTemoin(EKLibTypeLienIndiEvent role) {
  // A refused identifier leaves both stacks as they were (the caller may take the line
  // otherwise).
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return kFatal;
  const int person = GetCodeIdForXref(GetXref(), "Individus");
  if (person == 0) return kRecordNotStarted;
  EventsWriteOpenEvent(event);
  auto link = std::make_unique<KLibLienIndividuEvenement>(mConnection, 0);
  link->SetXrefEvenement(event->GetCodeId());
  link->SetXrefIndividuOrig(person);
  link->SetTypeLienIndividu(role);
  PushContext(ContextEntry::Record(std::move(link)));
  mCurrentState = &KLibGedcomParser::OnLienIndividuEvenement;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::StartPartage(EKLibTypeLienIndiEvent role) {
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) return kFatal;
  const HandlerResult result = StartTemoin(role);
  // Main births, deaths and unions are never shared: the person is only linked to them.
  if (result == kHandled && event->IsIndividualEvent() && event->IsPartageableType()) event->SetShared(true);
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

KLibGedcomParser::HandlerResult KLibGedcomParser::OnLienIndividuEvenement() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnLienIndividuEvenement, &KLibGedcomParser::EndLienIndividuEvenement,
                        result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibLienIndividuEvenement* link = TopContext().As<KLibLienIndividuEvenement>();
  if (link == nullptr) return kFatal;
  if (GetTag() == "AGE") {
    link->SetAge(RestOfLine());
  } else if (GetTag() == "RELA" || GetTag() == "ROLE" || GetTag() == "TYPE") {
    EventsApplyLinkRole(link, true);
  } else if (GetTag() == "TITL") {
    if (link->GetTypeLienIndividu() == kRoleAutre) link->SetTitre(RestOfLine());
  } else if (GedcomEventsIsLinkCommentTag(GetTag())) {
    link->SetCommentaire(link->GetCommentaire() + ReadValue(GetLevel(), false));
  } else if (GetTag() == "SOUR") {
    // A citation of a witness is not kept; its sub-lines are skipped.
  } else {
    return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnLienIndividuEvenement);
  }
  return kHandled;
}

bool KLibGedcomParser::EndLienIndividuEvenement() {
  std::unique_ptr<KLibLienIndividuEvenement> link = PopContext().TakeAs<KLibLienIndividuEvenement>();
  if (!link) return false;
  CreateEmptyIndividu(link->GetXrefIndividuOrig());
  link->SetConnexion(mConnection);
  if (!link->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> link of person %d to event %d not written",
                                          GetLineNumber(), link->GetXrefIndividuOrig(), link->GetXrefEvenement()));
  return true;
}

// ---- Links between persons ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartLienIndividu(EKLibTypeLienIndiIndi kind) {
  mCurrentState = &KLibGedcomParser::OnLienIndividuIndividu;
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return kFatal;
  const int other = GetCodeIdForXref(GetXref(), "Individus");
  if (other == 0) return kRecordNotStarted;
  CreateEmptyIndividu(other);
  auto link = std::make_unique<KLibLienIndividuIndividu>(mConnection, 0);
  link->SetCodeId(0);
  link->SetXrefIndiDestination(other);
  link->SetXrefOrigine(person->GetCodeId());
  link->SetTypeLienIndividu(kind);
  PushContext(ContextEntry::Record(std::move(link)));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnLienIndividuIndividu() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnLienIndividuIndividu, &KLibGedcomParser::EndLienIndividuIndividu,
                        result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibLienIndividuIndividu* link = TopContext().As<KLibLienIndividuIndividu>();
  if (link == nullptr) return kFatal;
  if (GetTag() == "RELA" || GetTag() == "ROLE" || GetTag() == "TYPE") {
    EventsApplyLinkRole(link, false);
  } else if (GetTag() == "TITL") {
    if (link->GetTypeLienIndividu() == kLienIndiAutre) link->SetTitre(RestOfLine());
  } else if (GedcomEventsIsLinkCommentTag(GetTag())) {
    link->SetCommentaire(link->GetCommentaire() + ReadValue(GetLevel(), false));
  } else {
    // SOUR here cites the source for the nearest person or event.
    return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnLienIndividuIndividu);
  }
  return kHandled;
}

bool KLibGedcomParser::EndLienIndividuIndividu() {
  std::unique_ptr<KLibLienIndividuIndividu> link = PopContext().TakeAs<KLibLienIndividuIndividu>();
  if (!link) return false;
  link->SetConnexion(mConnection);
  if (!link->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> link between persons %d and %d not written",
                                          GetLineNumber(), link->GetXrefOrigine(), link->GetXrefIndiDestination()));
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

KLibGedcomParser::HandlerResult KLibGedcomParser::beginParseUnknownEventRP() {
  KLibGedcomParamsTags params;
  KLibEvenement* event = TopContext().As<KLibEvenement>();
  if (event != nullptr && FindTagParams(GetTag(), kPreparseTypeEvent, params)) {
    if (params.action == kGedcomTagActionNote) return BeginTagAsNote(params.label);
    if (params.action == kGedcomTagActionEventDescription) {
      GedcomEventsAppendCause(*event, params.label + " " + RestOfLine());
      mCurrentState = &KLibGedcomParser::OnUnknownSection;
      return kHandled;
    }
    if (params.action == kGedcomTagActionSubdivision) {
      EventsSetSubdivisionText(*event, params.label + " " + RestOfLine());
      mCurrentState = &KLibGedcomParser::OnUnknownSection;
      return kHandled;
    }
  }
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownEventRP ( %s )",
                                        GetLineNumber(), GetTag().c_str(), GetLine().c_str()));
  return kHandled;
}
