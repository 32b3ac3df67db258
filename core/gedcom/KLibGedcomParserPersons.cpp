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
#include <vector>

#include "database/KLibDatabaseFiler.h"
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

int KLibGedcomParser::StartIndividu() {
  if (mConnection == nullptr || !mRequete) {
    // Without a family file (the fuzz target) the record is read and dropped.
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return 0;
  }
  const int codeId = GetCodeIdForXref(mXref, "Individus");
  if (codeId <= 0) return 2;
  mNextNameIsMain = true;
  CreateEmptyIndividu(codeId);
  auto* person = new KLibIndividu(mConnection, codeId);
  mPersonDefined[codeId] = true;
  PushContext(ContextEntry::Record(person));
  mCurrentState = &KLibGedcomParser::OnIndividu;
  return 0;
}

int KLibGedcomParser::PersonsGoDeeper(StateHandler handler) {
  mExpectedLevel = mLevel + 1;
  PushState(&KLibGedcomParser::OnIndividu);
  if (handler != nullptr) mCurrentState = handler;
  return 0;
}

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

int KLibGedcomParser::OnIndividu() {
  int result = 0;
  if (HandleLevelChange(&KLibGedcomParser::OnIndividu, &KLibGedcomParser::EndIndividu, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return 1;

  if (mTag == "OCCU") {
    const std::string value = RestOfLine();
    const std::string current = GedcomPersonsTrim(person->GetProfession());
    person->SetProfession(current.empty() ? value : current + " " + value);
    mLastOccupation = value;
    return PersonsGoDeeper(&KLibGedcomParser::OnOccuDetails);
  }
  if (mTag == "CHAN") return PersonsGoDeeper(&KLibGedcomParser::OnChan);
  if (mTag == "CREA") return PersonsGoDeeper(&KLibGedcomParser::OnCrea);
  if (mTag == "TITL") {
    person->SetTitre(RestOfLine());
    return PersonsGoDeeper(&KLibGedcomParser::OnTitlDetails);
  }
  if (mTag != "NAME" && IsTagInList(mTag, kGedcomIndividualEventTags)) {
    int type = kEvtEVEN;
    EventTypeFromGedcomTag(mTag, type);
    PersonsGoDeeper(nullptr);
    return StartEvent(type, true);
  }
  if (mTag == "NAME") {
    PersonsGoDeeper(nullptr);
    return mNextNameIsMain ? StartNomPrincipal() : StartAlternateName();
  }
  if (mTag == "SEX") {
    person->SetSexe(ReadSexe());
    return 0;
  }
  if (mTag == "SIGN") {
    person->SetSignature(ReadSignature());
    return 0;
  }
  if (mTag == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnIndividu);
  if (mTag == "_RECH") {
    StartNoteRecherche(&KLibGedcomParser::OnIndividu);
    return 0;
  }
  if (mTag == "OBJE" || mTag == "_PHOTO") {
    std::shared_ptr<KLibLienMediaQueries> query = person->GetRequeteLienMedia(mConnection);
    PersonsGoDeeper(nullptr);
    if (ReadXref())
      StartMediaLink(query);
    else
      StartMedia(query);
    return 0;
  }
  if (mTag == "_IMG") return PersonsGoDeeper(&KLibGedcomParser::OnImage);
  if (mTag == "ASSO") {
    PersonsGoDeeper(&KLibGedcomParser::OnUnknownSection);
    return ReadXref() ? StartLienIndividu(kLienIndiAutre) : 0;
  }
  if (mTag == "SOUR") {
    PersonsGoDeeper(nullptr);
    return ReadXref() ? StartCitationIndividu() : StartSource();
  }
  if (mTag == "_FIL") {
    person->SetFiliation(FiliationFromGedcom(RestOfLine()));
    return 0;
  }
  if (mTag == "RESN") {
    person->SetConfidentiel(true);
    return 0;
  }
  if (mTag == "REFN") {
    person->SetNumero(RestOfLine());
    return PersonsGoDeeper(&KLibGedcomParser::OnRefnDetails);
  }
  if (mTag == "_CLS") {
    person->SetSansPosterite(ReadYesNo());
    return 0;
  }
  if (mTag == "_ULS") {
    person->SetSansAlliance(ReadYesNo());
    return 0;
  }
  if (mTag == "_FNF") {
    person->SetPereIntrouvable(ReadYesNo());
    return 0;
  }
  if (mTag == "_MNF") {
    person->SetMereIntrouvable(ReadYesNo());
    return 0;
  }
  if (mTag == "_SEC") {
    person->SetSecondaire(ReadYesNo());
    return 0;
  }
  // The spouses of a union come from the family record.
  if (mTag == "FAMS") return PersonsGoDeeper(&KLibGedcomParser::OnUnknownSection);
  if (mTag == "FAMC") return BeginFamc(person->GetCodeId(), &KLibGedcomParser::OnIndividu);
  if (mTag == "_ETI") {
    LinkEtiquette(person->GetPropertyEtiquette(), RestOfLine());
    return 0;
  }
  if (mTag == "ADDR" && !mFromKelvora) {
    // Other programs write a residence line here: it becomes a generic event.
    PersonsGoDeeper(nullptr);
    return StartEvent(kEvtEVEN, true);
  }
  if (mTag == "ADDR" || mTag == "PHON" || mTag == "EMAIL" || mTag == "FAX" || mTag == "_FAX" || mTag == "WWW") {
    PersonsGoDeeper(nullptr);
    return StartAdresse(true);
  }
  if (mTag == "_FSFTID" || mTag == "_FSID" || mTag == "_FID") {
    // One outside reference per person: a later tag replaces the earlier value.
    KLibRequeteLiensExternes requete(mConnection, false);
    KLibLienExterne lien(mConnection, requete.GetLienOfIndividu(person->GetCodeId()));
    lien.SetXrefIndividu(person->GetCodeId());
    lien.SetXternalRef(RestOfLine());
    if (!lien.Save())
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> outside reference not written ( %s )", mLineNumber,
                                            mLine.c_str()));
    return 0;
  }
  if (HandleProgramTags()) return 0;
  PersonsGoDeeper(nullptr);
  return beginParseUnknownIndi();
}

void KLibGedcomParser::PersonsTitleStartedEvent(const std::string& title) {
  const ContextEntry top = TopContext();
  auto* event = top.As<KLibEvenement>();
  if (event != nullptr) event->SetTitre(title);
}

int KLibGedcomParser::beginParseUnknownIndi() {
  KLibGedcomParamsTags params;
  if (FindTagParams(mTag, kPreparseTypePerson, params)) {
    // Tags imported as events or facts: a residence keeps its own type and no title.
    if (params.action == kGedcomTagActionEvent || params.action == kGedcomTagActionPersonalHeading) {
      const bool fact = params.action == kGedcomTagActionPersonalHeading;
      const bool residence = mTag == "RESI";
      const int type = residence ? (fact ? kFactRESI : kEvtRESI) : (fact ? kFactFACT : kEvtEVEN);
      const int answer = StartEvent(type, true);
      if (answer == 0 && !residence) PersonsTitleStartedEvent(params.label);
      return answer;
    }
    if (params.action == kGedcomTagActionNote) return BeginTagAsNote(params.label);
  }
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> beginParseUnknownIndi ( %s )", mLineNumber,
                                        mTag.c_str(), mLine.c_str()));
  return 0;
}

bool KLibGedcomParser::EndIndividu() {
  ContextEntry entry = PopContext();
  std::unique_ptr<KLibIndividu> person(entry.As<KLibIndividu>());
  if (!person) {
    if (entry.kind == ContextEntry::kRecord) delete entry.record;
    return false;
  }
  person->SetConnexion(mConnection);
  const int codeId = person->GetCodeId();
  // Parent links written while the record was open (a FAMC of a family already read) live in
  // the stored row only: they are kept.
  {
    KLibIndividuMask parentFields;
    parentFields.set(kIndiFieldXrefPere);
    parentFields.set(kIndiFieldXrefMere);
    parentFields.set(kIndiFieldXrefUnionParents);
    const KLibIndividuFields stored(mConnection, codeId, parentFields);
    person->SetXrefPere(stored.GetXrefPere());
    person->SetXrefMere(stored.GetXrefMere());
    person->SetXrefUnionParents(stored.GetXrefUnionParents());
  }
  KLibRequeteIndividu requeteIndividu(mConnection, false);
  // A person without surname gets the import's default name.
  if (mDefaultNameId > 0) {
    std::vector<int> noms;
    requeteIndividu.GetNoms(noms, codeId);
    if (noms.empty() && requeteIndividu.SetNoms({mDefaultNameId}, codeId)) person->RefreshNoms();
  }
  // Files of the early versions of this program kept another text in the prefix.
  if (mSourceProgram.find("KELVORA") != std::string::npos && mSourceVersion <= 9) person->SetPrefixe("");
  if (!person->SaveImport())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> person %d could not be written", mLineNumber, codeId));
  // Main events: the person's own birth (else christening) and death (else burial), dated ones first.
  requeteIndividu.SetXrefMainEvents(codeId, requeteIndividu.FindMainEventNaissance(codeId),
                                    requeteIndividu.FindMainEventDeces(codeId));
  // The first person of the file becomes the root of the Sosa numbering.
  if (mIndividuCount == 0) {
    KLibRequetePreference preferences(mConnection, false);
    preferences.SetValue("Num1Sosa", codeId);
  }
  // First names of the alternate names that suggest no sex take the person's.
  KLibRequeteAlternateNames(mConnection, false).SetSexeDefautPrenoms(codeId, person->GetSexe());
  CiteSharedSourceForIndividu(codeId);
  ++mIndividuCount;
  return true;
}
