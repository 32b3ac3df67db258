// Person records (INDI): the person's own fields and flags, its notes, media, record dates and
// parent links, and what happens to tags the importer does not know.
//
// The person lives on ContextStack from StartIndividu to EndIndividu, below the structures its
// lines start. Its own fields are written once, in EndIndividu. A FAMC line read after its
// family record writes the person's parents into the stored row while the record is still
// open: those stored columns are kept when the person is saved.
//
// Names, events (OCCU, TITL and REFN sub-lines included), citations, person-to-person links
// and addresses have their own handlers, each in its own file.

#include <memory>
#include <utility>
#include <vector>

#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibGedcomTagLabels.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienExterne.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLiensExternes.h"
#include "queries/KLibRequetePreference.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"

namespace {

std::string GedcomPersonsTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

KLibGedcomParser::HandlerResult KLibGedcomParser::StartIndividu() {
  if (mConnection == nullptr || !mRequete) {
    // Without a family file (the fuzz target) the record is read and dropped.
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  const int codeId = GetCodeIdForXref(GetXref(), "Individus");
  if (codeId <= 0) return kRecordNotStarted;
  mNames.nextIsMain = true;
  // Only the person's own record writes its links: a first definition has none yet.
  const auto defined = mPersons.defined.find(codeId);
  const bool firstDefinition = defined == mPersons.defined.end() || !defined->second;
  CreateEmptyIndividu(codeId);
  mPersons.defined[codeId] = true;
  mPersons.open = codeId;
  auto person = std::make_unique<KLibIndividu>(mConnection, codeId);
  if (firstDefinition) person->DeclareWithoutLinks();
  PushContext(ContextEntry::Record(std::move(person)));
  mCurrentState = &KLibGedcomParser::OnIndividu;
  return kHandled;
}

void KLibGedcomParser::PersonsGoDeeper(StateHandler handler) { GoDeeper(&KLibGedcomParser::OnIndividu, handler); }

EKLibSexe KLibGedcomParser::ReadSexe() {
  const std::string value = GedcomPersonsTrim(StrUCD(RestOfLine()));
  if (value == "F") return eSexeFeminin;
  if (value == "M") return eSexeMasculin;
  return eSexeIndetermine;
}

EKLibSignature KLibGedcomParser::ReadSignature() {
  const std::string value = GedcomPersonsTrim(StrUCD(RestOfLine()));
  if (value == "YES") return eSignatureOui;
  if (value == "NO") return eSignatureNon;
  return eSignaturePeutEtre;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnIndividu() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnIndividu, &KLibGedcomParser::EndIndividu, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return kFatal;

  if (GetTag() == "OCCU") {
    const std::string value = RestOfLine();
    const std::string current = GedcomPersonsTrim(person->GetProfession());
    person->SetProfession(current.empty() ? value : current + " " + value);
    mPersons.lastOccupation = value;
    PersonsGoDeeper(&KLibGedcomParser::OnOccuDetails);
    return kHandled;
  }
  if (GetTag() == "CHAN" || GetTag() == "CREA") {
    PersonsGoDeeper(ChangeDateHandler());
    return kHandled;
  }
  if (GetTag() == "TITL") {
    person->SetTitre(RestOfLine());
    PersonsGoDeeper(&KLibGedcomParser::OnTitlDetails);
    return kHandled;
  }
  if (GetTag() != "NAME" && IsTagInList(GetTag(), kGedcomIndividualEventTags)) {
    int type = kEvtEVEN;
    // A tag without a type of its own keeps the generic event.
    static_cast<void>(EventTypeFromGedcomTag(GetTag(), type));
    PersonsGoDeeper(nullptr);
    return StartEvent(type, true);
  }
  if (GetTag() == "NAME") {
    PersonsGoDeeper(nullptr);
    return mNames.nextIsMain ? StartNomPrincipal() : StartAlternateName();
  }
  if (GetTag() == "SEX") {
    person->SetSexe(ReadSexe());
    return kHandled;
  }
  if (GetTag() == "SIGN") {
    person->SetSignature(ReadSignature());
    return kHandled;
  }
  if (GetTag() == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnIndividu);
  if (GetTag() == "_RECH") {
    // Whatever the research note's start answers, the person's lines go on.
    static_cast<void>(StartNoteRecherche(&KLibGedcomParser::OnIndividu));
    return kHandled;
  }
  if (GetTag() == "OBJE" || GetTag() == "_PHOTO") {
    std::shared_ptr<KLibLienMediaQueries> query = person->GetRequeteLienMedia(mConnection);
    PersonsGoDeeper(nullptr);
    MediaStartUnderOwner(std::move(query));
    return kHandled;
  }
  if (GetTag() == "_IMG") {
    PersonsGoDeeper(&KLibGedcomParser::OnImage);
    return kHandled;
  }
  if (GetTag() == "ASSO") {
    PersonsGoDeeper(&KLibGedcomParser::OnUnknownSection);
    return ReadXref() ? StartLienIndividu(kLienIndiAutre) : kHandled;
  }
  if (GetTag() == "SOUR") {
    PersonsGoDeeper(nullptr);
    return ReadXref() ? StartCitationIndividu() : StartSource();
  }
  if (GetTag() == "_FIL") {
    person->SetFiliation(FiliationFromGedcom(RestOfLine()));
    return kHandled;
  }
  if (GetTag() == "RESN") {
    person->SetConfidentiel(true);
    return kHandled;
  }
  if (GetTag() == "REFN") {
    person->SetNumero(RestOfLine());
    PersonsGoDeeper(&KLibGedcomParser::OnRefnDetails);
    return kHandled;
  }
  if (GetTag() == "_CLS") {
    person->SetSansPosterite(ReadYesNo());
    return kHandled;
  }
  if (GetTag() == "_ULS") {
    person->SetSansAlliance(ReadYesNo());
    return kHandled;
  }
  if (GetTag() == "_FNF") {
    person->SetPereIntrouvable(ReadYesNo());
    return kHandled;
  }
  if (GetTag() == "_MNF") {
    person->SetMereIntrouvable(ReadYesNo());
    return kHandled;
  }
  if (GetTag() == "_SEC") {
    person->SetSecondaire(ReadYesNo());
    return kHandled;
  }
  // The spouses of a union come from the family record.
  if (GetTag() == "FAMS") {
    PersonsGoDeeper(&KLibGedcomParser::OnUnknownSection);
    return kHandled;
  }
  if (GetTag() == "FAMC") return BeginFamc(person->GetCodeId(), &KLibGedcomParser::OnIndividu);
  if (GetTag() == "_ETI") {
    LinkEtiquette(person->GetPropertyEtiquette(), RestOfLine());
    return kHandled;
  }
  if (GetTag() == "ADDR" && !mHeader.fromKelvora) {
    // Other programs write a residence line here: it becomes a generic event.
    PersonsGoDeeper(nullptr);
    return StartEvent(kEvtEVEN, true);
  }
  const std::string& tag = GetTag();
  if (tag == "ADDR" || tag == "PHON" || tag == "EMAIL" || tag == "FAX" || tag == "_FAX" || tag == "WWW") {
    PersonsGoDeeper(nullptr);
    return StartAdresse(true);
  }
  if (GetTag() == "_FSFTID" || GetTag() == "_FSID" || GetTag() == "_FID") {
    // One outside reference per person: a later tag replaces the earlier value.
    KLibRequeteLiensExternes requete(mConnection, false);
    KLibLienExterne lien(mConnection, requete.GetLienOfIndividu(person->GetCodeId()));
    lien.SetXrefIndividu(person->GetCodeId());
    lien.SetXternalRef(RestOfLine());
    if (!lien.Save())
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> outside reference not written ( %s )",
                                            GetLineNumber(), GetLine().c_str()));
    return kHandled;
  }
  if (HandleProgramTags()) return kHandled;
  PersonsGoDeeper(nullptr);
  return beginParseUnknownIndi();
}

void KLibGedcomParser::PersonsTitleStartedEvent(const std::string& title) {
  auto* event = TopContext().As<KLibEvenement>();
  if (event != nullptr) event->SetTitre(title);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::beginParseUnknownIndi() {
  KLibGedcomParamsTags params;
  if (FindTagParams(GetTag(), kPreparseTypePerson, params)) {
    // Tags imported as events or facts: a residence keeps its own type and no title.
    if (params.action == kGedcomTagActionEvent || params.action == kGedcomTagActionPersonalHeading) {
      const bool fact = params.action == kGedcomTagActionPersonalHeading;
      const bool residence = GetTag() == "RESI";
      const int type = residence ? (fact ? kFactRESI : kEvtRESI) : (fact ? kFactFACT : kEvtEVEN);
      const HandlerResult answer = StartEvent(type, true);
      if (answer == kHandled && !residence) PersonsTitleStartedEvent(params.label);
      return answer;
    }
    if (params.action == kGedcomTagActionNote) return BeginTagAsNote(params.label);
  }
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownIndi ( %s )", GetLineNumber(),
                                        GetTag().c_str(), GetLine().c_str()));
  return kHandled;
}

bool KLibGedcomParser::EndIndividu() {
  std::unique_ptr<KLibIndividu> person = PopContext().TakeAs<KLibIndividu>();
  if (!person) return false;
  person->SetConnexion(mConnection);
  const int codeId = person->GetCodeId();
  mPersons.open = 0;
  // Parent links written while the record was open (a FAMC of a family already read) are kept:
  // the import remembers what it wrote (parents written before the record started were loaded
  // with the row).
  auto stored = mParentLinks.stored.find(codeId);
  if (stored != mParentLinks.stored.end()) {
    person->SetXrefPere(stored->second.pere);
    person->SetXrefMere(stored->second.mere);
    person->SetXrefUnionParents(stored->second.unionParents);
  }
  KLibRequeteIndividu requeteIndividu(mConnection, false);
  // A person without surname gets the import's default name.
  if (mPersons.defaultNameId > 0) {
    std::vector<int> noms;
    person->GetXrefNoms(noms);
    if (noms.empty() && requeteIndividu.SetNoms({mPersons.defaultNameId}, codeId)) person->RefreshNoms();
  }
  // Files of the early versions of this program kept another text in the prefix.
  if (mHeader.sourceProgram.find("KELVORA") != std::string::npos && mHeader.sourceVersion <= 9) person->SetPrefixe("");
  const bool parentsWaiting = mParentLinks.deferred.erase(codeId) != 0;
  if (!person->SaveImport()) {
    AddConsoleMessage(
        3, StringWithFormat("[Ligne %d] : <warning> person %d could not be written", GetLineNumber(), codeId));
    // The parents read in the record are written all the same, as on their own.
    if (parentsWaiting)
      WarnIfFailed(WriteParents(codeId, person->GetXrefMere(), person->GetXrefPere(), person->GetXrefUnionParents()),
                   "parents write");
  }
  // Main events: the person's own birth (else christening) and death (else burial), dated ones
  // first, written for all the persons once the file is read.
  mPersons.ended.push_back(codeId);
  // The first person of the file becomes the root of the Sosa numbering.
  if (mPersons.count == 0) {
    KLibRequetePreference preferences(mConnection, false);
    WarnIfFailed(preferences.SetValue("Num1Sosa", codeId), "Sosa root write");
  }
  // First names of the alternate names that suggest no sex take the person's (only this import
  // gives its persons alternate names).
  if (mPersons.withAlternateNames.count(codeId) != 0)
    KLibRequeteAlternateNames(mConnection, false).SetSexeDefautPrenoms(codeId, person->GetSexe());
  CiteSharedSourceForIndividu(codeId);
  ++mPersons.count;
  return true;
}

void KLibGedcomParser::FinishRecords() {
  for (const int child : mParentLinks.deferred) {
    const StoredParents& parents = mParentLinks.stored[child];
    WarnIfFailed(KLibRequeteIndividu(mConnection, false)
                     .SetFamily(child, parents.mere, parents.pere, parents.unionParents),
                 "parents write");
  }
  mParentLinks.deferred.clear();
  mPersons.open = 0;
  if (mConnection != nullptr) {
    WarnIfFailed(KLibRequeteIndividu(mConnection, false).SetMainEventsOf(mPersons.ended), "main events write");
    WarnIfFailed(KLibRequeteUnion(mConnection, false).SetMainEventsMariageOf(mFamilies.saved),
                 "main marriages write");
  }
  mPersons.ended.clear();
  mFamilies.saved.clear();
}
