#include "model/KLibSource.h"

#include "session/KLibComparisonForms.h"
#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibLienMediaSource.h"
#include "model/KLibLienSourceExterne.h"
#include "model/KLibLiensSourcesExternesQueries.h"
#include "model/KLibNote.h"
#include "model/KLibRepository.h"
#include "model/KLibSourceQueries.h"
#include "session/KLibSession.h"
#include "session/KLibStringTrim.h"

namespace {

const char* const kSourceTypeKeys[] = {
    "KVLOC_SOURCE_TYPE_ACTE",       "KVLOC_SOURCE_TYPE_BIBLEFAM",   "KVLOC_SOURCE_TYPE_CD",
    "KVLOC_SOURCE_TYPE_CORRESPONDANCE", "KVLOC_SOURCE_TYPE_DOC_ADMIN", "KVLOC_SOURCE_TYPE_DOC_INTERNET",
    "KVLOC_SOURCE_TYPE_GEDCOM",     "KVLOC_SOURCE_TYPE_INSCRIPTION", "KVLOC_SOURCE_TYPE_LISTE_NOMI",
    "KVLOC_SOURCE_TYPE_MEDIA",      "KVLOC_SOURCE_TYPE_PARUTION",   "KVLOC_SOURCE_TYPE_OTHER"};
const char* const kSourceTypeGedcom[] = {"Deed",        "Family Bible",           "CD ROM",
                                         "Letter",      "Administrative document", "Internet document",
                                         "Gedcom File", "Tombstone",              "Census",
                                         "Media",       "Publishing"};
const char* const kSourceNatureKeys[] = {"KVLOC_SOURCE_NATURE_FICHIERNUM", "KVLOC_SOURCE_NATURE_INTERNET",
                                         "KVLOC_SOURCE_NATURE_MICROFILM",  "KVLOC_SOURCE_NATURE_ORIGINAL",
                                         "KVLOC_SOURCE_NATURE_COPIE",      "KVLOC_SOURCE_NATURE_AUTRE"};
const char* const kSourceNatureGedcom[] = {"Numerisation", "Internet", "Microfilm", "Original", "Copy", "Other"};
const char* const kSourceCertitudeKeys[] = {"KVLOC_SOURCE_CERTITUDE_0", "KVLOC_SOURCE_CERTITUDE_1",
                                            "KVLOC_SOURCE_CERTITUDE_2", "KVLOC_SOURCE_CERTITUDE_3"};
const int kSourceTypesOfCritere[] = {0, 4, 10, 1, 8, 5, 2, 3, 7, 9, 6};

std::string SourceLocalized(KLibSession* session, const char* key) {
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}

// The first line of a text: "\r\n" and "\r" read as "\n", the text trimmed, everything from
// the first line end dropped.
std::string SourceFirstLine(const std::string& text) {
  std::string normalised;
  normalised.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      normalised += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      normalised += text[i];
    }
  }
  normalised = StrTrim(normalised);
  const size_t end = normalised.find('\n');
  if (end != std::string::npos) normalised.erase(end);
  return normalised;
}
}  // namespace

KLibSource::KLibSource(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibSource::Clear();
  if (codeId != 0) KLibSource::Load(codeId);
}

KLibSource::~KLibSource() = default;

void KLibSource::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyNote::Clear();
  KLibPropertyTranscription::Clear();
  KLibPropertyMedias::Clear();
  mTypeSource = eTypeSourceActe;
  mNatureActe = eNatureActeAutre;
  mCertitude = 0;
  mNumero.clear();
  mTitre.clear();
  mAuteur.clear();
  mDateGED.clear();
  mDateTri = 0.0;
  mDocument.clear();
  mCote.clear();
  mEmail.clear();
  mUrl.clear();
  mArchivage.clear();
  mXrefRepository = 0;
  mPrivate = false;
}

void KLibSource::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibSourceQueries::Open(mConnexion)->Load(*this);
}

bool KLibSource::Save() {
  mTitreUCD = StrToUCD(mTitre, ucdStandard);
  mDocumentUCD = StrToUCD(mDocument, ucdStandard);
  mCoteUCD = StrToUCD(mCote, ucdStandard);
  mArchivageUCD = StrToUCD(mArchivage, ucdStandard);
  mNumeroUCD = StrToUCD(mNumero, ucdStandard);
  mAuteurUCD = StrToUCD(mAuteur, ucdStandard);
  mDateTri = KLibDate::ComputeDateTri(GetSession(), mDateGED, std::string());
  return KLibSourceQueries::Open(mConnexion)->Save(*this);
}

std::shared_ptr<KLibLienMediaQueries> KLibSource::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaSource, connexion != nullptr ? connexion : mConnexion);
}

// ---------------------------------------------------------------------------------------------
// Display texts

std::string KLibSource::StrTypeSource(KLibSession* session, int code) {
  if (code < 0 || code > 11) return std::string();
  return SourceLocalized(session, kSourceTypeKeys[code]);
}

std::string KLibSource::StrNatureActe(KLibSession* session, int code) {
  if (code < 0 || code > 5) code = eNatureActeAutre;
  return SourceLocalized(session, kSourceNatureKeys[code]);
}

std::string KLibSource::StrCertitude(KLibSession* session, int level) {
  if (level < 0 || level > 3) return std::string();
  return SourceLocalized(session, kSourceCertitudeKeys[level]);
}

std::string KLibSource::StrTypeSource() const { return StrTypeSource(GetSession(), mTypeSource); }

std::string KLibSource::StrNatureActe() const { return StrNatureActe(GetSession(), mNatureActe); }

std::string KLibSource::StrCertitude() const { return StrCertitude(GetSession(), mCertitude); }

std::string KLibSource::StrTypeSourceGedcom() const {
  if (mTypeSource < 0 || mTypeSource > 10) return "Other";
  return kSourceTypeGedcom[mTypeSource];
}

std::string KLibSource::StrNatureActeGedcom() const {
  if (mNatureActe < 0 || mNatureActe > 5) return "Other";
  return kSourceNatureGedcom[mNatureActe];
}

std::vector<std::pair<int, std::string>> KLibSource::GetListeNaturesActe(KLibSession* session) {
  std::vector<std::pair<int, std::string>> list;
  for (int code : {1, 5, 3, 2}) list.emplace_back(code, StrNatureActe(session, code));
  list.emplace_back(-1, std::string());
  for (int code : {0, 4}) list.emplace_back(code, StrNatureActe(session, code));
  return list;
}

std::vector<std::pair<int, std::string>> KLibSource::GetListeCertitudes(KLibSession* session) {
  std::vector<std::pair<int, std::string>> list;
  for (int level = 0; level <= 3; ++level) list.emplace_back(level, StrCertitude(session, level));
  return list;
}

std::string KLibSource::StrDate(int format, bool withCalendar, bool enGregorien, int symboleGen) const {
  if (mDateGED.empty()) return std::string();
  // A transient event (CodeID -1: never saved) writes the date as events write theirs.
  KLibEvenement event(mConnexion, 0);
  event.SetDateGed(mDateGED);
  event.SetCodeId(-1);
  return event.StrDate(format, withCalendar, enGregorien, symboleGen);
}

std::string KLibSource::GetRepositoryTitle() const {
  if (mXrefRepository <= 0) return std::string();
  KLibRepository repository(mConnexion, mXrefRepository);
  return repository.GetTitle();
}

std::string KLibSource::StrLibelle(bool court) {
  const std::string titre = StrTrim(SourceFirstLine(mTitre));
  if (court && !titre.empty()) return titre;
  const std::string repository = StrTrim(GetRepositoryTitle());
  if (court && !repository.empty()) return repository;
  const std::string document = StrTrim(SourceFirstLine(mDocument));
  if (court && !document.empty()) return document;
  const std::string cote = StrTrim(SourceFirstLine(mCote));
  if (court && !cote.empty()) return cote;

  std::string result = titre;
  if (!repository.empty()) result += (result.empty() ? "" : " - ") + repository;
  if (!document.empty()) result += (result.empty() ? "" : ", ") + document;
  if (!cote.empty()) result += (result.empty() ? "" : ", ") + cote;
  if (result.empty()) {
    result = StrTypeSource();
    if (HasNote()) {
      const std::string line = SourceFirstLine(GetNote()->GetNotePlainText());
      if (!line.empty()) result += ", " + line;
    }
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Copies and comparisons

void KLibSource::CopyChampsPropres(KLibSource& cible) const {
  cible.Clear();
  cible.mTypeSource = mTypeSource;
  cible.mNatureActe = mNatureActe;
  cible.mCertitude = mCertitude;
  cible.mTitre = mTitre;
  cible.mDocument = mDocument;
  cible.mCote = mCote;
  cible.mArchivage = mArchivage;
  cible.mNumero = mNumero;
  cible.mAuteur = mAuteur;
  cible.mXrefRepository = mXrefRepository;
  cible.mUrl = mUrl;
  cible.mEmail = mEmail;
  cible.mDateGED = mDateGED;
  cible.mDateTri = mDateTri;
  cible.mPrivate = mPrivate;
}

bool KLibSource::Duplicate(KLibSource& cible) {
  CopyChampsPropres(cible);
  KLibDatabaseFiler* target = cible.GetConnexion();
  if (HasNote()) cible.SetXrefNote(KLibNote::CopyNote(mConnexion, target, mXrefNote));
  if (HasTranscription()) cible.SetXrefTranscription(KLibNote::CopyNote(mConnexion, target, mXrefTranscription));
  if (!cible.Save()) return false;

  std::vector<int> liens;
  KLibLienMediaQueries::Open(eLienMediaSource, mConnexion)->GetLiens(liens, GetCodeId(), true, false);
  bool copied = true;
  for (int lienId : liens) {
    KLibLienMediaSource lien(mConnexion, lienId);
    if (lien.GetCodeId() != lienId) continue;
    lien.SetConnexion(target);
    lien.SetCodeId(0);
    lien.SetXrefSource(cible.GetCodeId());
    copied = lien.Save() && copied;
  }
  return copied;
}

bool KLibSource::IsEqualChampsPropres(const KLibSource& autre) const {
  return mTitre == autre.mTitre && mDocument == autre.mDocument && mCote == autre.mCote &&
         mArchivage == autre.mArchivage && mNumero == autre.mNumero && mAuteur == autre.mAuteur &&
         mEmail == autre.mEmail && mUrl == autre.mUrl && mXrefRepository == autre.mXrefRepository &&
         mDateGED == autre.mDateGED && mTypeSource == autre.mTypeSource && mNatureActe == autre.mNatureActe &&
         mCertitude == autre.mCertitude && mPrivate == autre.mPrivate;
}

bool KLibSource::IsUsed() {
  return KLibSourceQueries::Open(mConnexion)->IsUsed(GetCodeId());
}

// ---------------------------------------------------------------------------------------------
// Field operations

std::string KLibSource::GetChamp(int code) const {
  switch (code) {
    case eSourceChampTitre: return mTitre;
    case eSourceChampDocument: return mDocument;
    case eSourceChampAuteur: return mAuteur;
    case eSourceChampCote: return mCote;
    case eSourceChampArchivage: return mArchivage;
    case eSourceChampUrl: return mUrl;
    case eSourceChampEmail: return mEmail;
    default: return std::string();
  }
}

void KLibSource::SetChamp(int code, const std::string& text) {
  switch (code) {
    case eSourceChampTitre: mTitre = text; break;
    case eSourceChampDocument: mDocument = text; break;
    case eSourceChampAuteur: mAuteur = text; break;
    case eSourceChampCote: mCote = text; break;
    case eSourceChampArchivage: mArchivage = text; break;
    case eSourceChampUrl: mUrl = text; break;
    case eSourceChampEmail: mEmail = text; break;
    default: break;
  }
}

void KLibSource::SwapChamps(int codeA, int codeB) {
  if (codeA == codeB) return;
  auto isTextField = [](int code) {
    switch (code) {
      case eSourceChampTitre: case eSourceChampDocument: case eSourceChampAuteur: case eSourceChampCote:
      case eSourceChampArchivage: case eSourceChampUrl: case eSourceChampEmail:
        return true;
      default:
        return false;
    }
  };
  // A code of no text field would empty the other field: nothing is exchanged then.
  if (!isTextField(codeA) || !isTextField(codeB)) return;
  const std::string valueA = GetChamp(codeA);
  const std::string valueB = GetChamp(codeB);
  SetChamp(codeA, valueB);
  SetChamp(codeB, valueA);
}

void KLibSource::SwapNoteTranscription() {
  const int note = mXrefNote;
  const int transcription = mXrefTranscription;
  SetXrefTranscription(note);
  SetXrefNote(transcription);
  // The cached note objects follow their references.
  std::swap(mCachedNote, mCachedTranscription);
}

EKLibTypeSource KLibSource::GetTypeSourceFromCritere(int position) {
  if (position < 0 || position > 10) return eTypeSourceAutre;
  return static_cast<EKLibTypeSource>(kSourceTypesOfCritere[position]);
}

EKLibNatureActe KLibSource::GetNatureActeFromCritere(int position) {
  if (position > 4) return eNatureActeAutre;
  return static_cast<EKLibNatureActe>(position);
}

bool KLibSource::SetXternalRef(const std::string& reference) {
  const int lienId = KLibLiensSourcesExternesQueries::Open(mConnexion)->GetLienOfSource(GetCodeId());
  KLibLienSourceExterne lien(mConnexion, lienId);
  if (lienId == 0) lien.SetXrefSource(GetCodeId());
  lien.SetXternalRef(reference);
  return lien.Save();
}
