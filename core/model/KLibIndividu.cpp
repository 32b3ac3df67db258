#include "model/KLibIndividu.h"

#include <algorithm>
#include <mutex>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "model/KLibNote.h"
#include "model/KLibPrenom.h"
#include "model/KLibProfessionQueries.h"
#include "model/KLibIndividuQueries.h"
#include "session/KLibLocalisation.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"

namespace {

// Names of the word lists of the age reader kept by the session's localisation, and the keys
// of their words (initial, singular, plural).
struct IndividuAgeWordList {
  const char* name;
  const char* keys[3];
};

const IndividuAgeWordList kIndividuAgeWordLists[] = {
    {"individuArrayMotsPourJour",
     {"KVLOC_AGE_ACTE_JOUR_INITIALE", "KVLOC_AGE_ACTE_JOUR", "KVLOC_AGE_ACTE_JOURS"}},
    {"individuArrayMotsPourMois",
     {"KVLOC_AGE_ACTE_MOIS_INITIALE", "KVLOC_AGE_ACTE_MOIS", "KVLOC_AGE_ACTE_MOISS"}},
    {"individuArrayMotsPourAn", {"KVLOC_AGE_ACTE_AN_INITIALE", "KVLOC_AGE_ACTE_AN", "KVLOC_AGE_ACTE_ANS"}},
};

}  // namespace

KLibIndividu::KLibIndividu(KLibDatabaseFiler* connexion, int codeId, bool partiel)
    : KLibIndividuFields(connexion), mSession(connexion != nullptr ? connexion->GetSession() : nullptr) {
  // The loads begin with the same Clear.
  if (codeId == 0) {
    KLibIndividu::Clear();
    SetMask(MaskAll());
  } else if (partiel) {
    LoadPartiel(codeId);
  } else {
    KLibIndividu::Load(codeId);
  }
}

KLibIndividu::KLibIndividu(const KLibIndividu& other) = default;

KLibIndividu& KLibIndividu::operator=(const KLibIndividu& other) {
  if (this == &other) return *this;
  KLibIndividuFields::operator=(other);
  // One session per process: the session taken at construction stays.
  mNomsHeld = other.mNomsHeld;
  mNomsHeldOf = other.mNomsHeldOf;
  mWithoutLinksOf = other.mWithoutLinksOf;
  mPrenomsUCDWithoutComment = other.mPrenomsUCDWithoutComment;
  mPrenomUsuelID = other.mPrenomUsuelID;
  mSosaNumber = other.mSosaNumber;
  mSosaMultiple = other.mSosaMultiple;
  mMainEventNaissance = other.mMainEventNaissance;
  mMainEventDeces = other.mMainEventDeces;
  mNoteRecherche = other.mNoteRecherche;
  return *this;
}

KLibIndividu::~KLibIndividu() = default;

void KLibIndividu::Load(int codeId) {
  KLibIndividu::Clear();
  SetCodeId(codeId);
  KLibIndividuQueries::Open(GetConnexion())->Load(*this);
  mPrenomsUCDWithoutComment = StrPrenomsUCDWithoutCommentaire();
  mPrenomUsuelID = -1;
}

void KLibIndividu::LoadPartiel(int codeId) {
  KLibIndividu::Clear();
  SetCodeId(codeId);
  KLibIndividuQueries::Open(GetConnexion())->LoadPartiel(*this);
}

void KLibIndividu::LoadPartielRapide(int codeId) { LoadPartiel(codeId); }

void KLibIndividu::Clear() {
  KLibIndividuFields::Clear();
  BuildAgeWordLists();
  mNomsHeld.clear();
  mNomsHeldOf = 0;
  mWithoutLinksOf = 0;
  mPrenomsUCDWithoutComment.clear();
  mSosaNumber.clear();
  mSosaMultiple = false;
  mPrenomUsuelID = -1;
  mMainEventNaissance.reset();
  mMainEventDeces.reset();
  mNoteRecherche.reset();
}

void KLibIndividu::BuildAgeWordLists() {
  KLibSession* session = mSession;
  if (session == nullptr || session->GetLocalisation() == nullptr) return;
  KLibLocalisation* localisation = session->GetLocalisation();
  std::lock_guard<std::recursive_mutex> lock(localisation->GetWordListMutex());
  if (!localisation->GetWordList(kIndividuAgeWordLists[0].name).empty()) return;
  for (const IndividuAgeWordList& list : kIndividuAgeWordLists) {
    std::vector<std::string> words;
    for (const char* key : list.keys) words.push_back(StrUCD(session->GetLocalizedString(key)));
    localisation->SetWordList(list.name, words);
  }
}

bool KLibIndividu::Save() { return SaveIndividu(false); }

bool KLibIndividu::SaveImport() { return SaveIndividu(true); }

bool KLibIndividu::SaveIndividu(bool import) {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return false;
  const bool professionLoaded = IsLoaded(kIndiFieldProfession);
  const bool prenomsLoaded = IsLoaded(kIndiFieldPrenoms);

  // 1. The profession text as stored, to know whether the links must follow.
  std::string professionStockee;
  if (!import && professionLoaded && GetCodeId() > 0) {
    professionStockee = KLibProfessionQueries::Open(connexion)->GetProfessionOfIndividu(GetCodeId());
  }

  // 2. Derived forms, recomputed from the texts the person holds. A text that was not loaded
  // leaves its form (and the stored column) alone.
  struct DerivedForm {
    int source;
    int form;
    std::string* text;
    std::string* ucd;
    int kind;
  };
  const DerivedForm forms[] = {
      {kIndiFieldPrefixe, kIndiFieldPrefixeUCD, &mPrefixe, &mPrefixeUCD, ucdStandard},
      {kIndiFieldSuffixe, kIndiFieldSuffixeUCD, &mSuffixe, &mSuffixeUCD, ucdStandard},
      {kIndiFieldSurnom, kIndiFieldSurnomUCD, &mSurnom, &mSurnomUCD, ucdStandard},
      {kIndiFieldTitre, kIndiFieldTitreUCD, &mTitre, &mTitreUCD, ucdStandard},
      {kIndiFieldProfession, kIndiFieldProfessionUCD, &mProfession, &mProfessionUCD, ucdStandard},
      {kIndiFieldPrenoms, kIndiFieldPrenomsUCD, &mPrenoms, &mPrenomsUCD, ucdPrenoms},
  };
  for (const DerivedForm& form : forms) {
    if (!IsLoaded(form.source)) continue;
    *form.ucd = StrToUCD(*form.text, form.kind);
    mMask.set(static_cast<size_t>(form.form));
  }
  if (prenomsLoaded) mPrenomsUCDWithoutComment = StrPrenomsUCDWithoutCommentaire();

  // 3. The usual first name, read before the links are rebuilt (a person without links has
  // none).
  const bool withoutLinks = WithoutStoredLinks();
  if (prenomsLoaded && mPrenomUsuelID == -1) {
    if (withoutLinks)
      mPrenomUsuelID = 0;
    else
      GetPrenomUsuelID();
  }

  // 4. The row, then its links, in one savepoint: a failure anywhere leaves no part of the save
  // (a new person gets back CodeID 0). The links need the person's row.
  // A person inserted by this save (or declared without links) has none to delete before
  // they are written.
  const bool linkProfessions = professionLoaded && (import || professionStockee != mProfession);
  const bool nouveau = GetCodeId() == 0;
  const bool saved = SaveInOneSavepoint([&] {
    if (!KLibIndividuQueries::Open(connexion)->Save(*this)) return false;
    // 5. First-name links.
    std::vector<std::shared_ptr<KLibPrenom>> prenoms;
    if (prenomsLoaded && !DecodeAndLinkPrenoms(prenoms, true, !withoutLinks)) return false;
    // 6. Profession links.
    return !linkProfessions || LinkProfessions(!withoutLinks);
  });
  if (saved) {
    // The links may now exist; a row inserted here has no surname link yet.
    mWithoutLinksOf = 0;
    if (nouveau) {
      mNomsHeld.clear();
      mNomsHeldOf = GetCodeId();
    }
  }
  return saved;
}

bool KLibIndividu::SaveProfession() {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return false;
  mProfessionUCD = StrToUCD(GetProfession(), ucdStandard);
  if (IsLoaded(kIndiFieldProfession)) mMask.set(kIndiFieldProfessionUCD);
  return SaveInOneSavepoint(
      [&] { return KLibIndividuQueries::Open(connexion)->Save(*this) && UpdateLiensProfessions(); });
}

bool KLibIndividu::UpdateLiensProfessions() { return LinkProfessions(true); }

bool KLibIndividu::LinkProfessions(bool deleteFormer) {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr || GetCodeId() <= 0) return false;
  const std::unique_ptr<KLibProfessionQueries> requete = KLibProfessionQueries::Open(connexion);
  if (deleteFormer && !requete->DeleteLiensOfIndividu(GetCodeId())) return false;
  const std::string profession = GetProfession();
  if (profession.empty()) return true;
  std::vector<int> ids;
  connexion->GetProfessionIdsInText(ids, profession, false);
  // The links of every profession named, in one statement.
  ids.erase(std::remove_if(ids.begin(), ids.end(), [](int id) { return id <= 0; }), ids.end());
  return requete->AddLiensIndividu(GetCodeId(), ids);
}

std::string KLibIndividu::StrDump() const {
  return StringWithFormat("------------\nmCodeID : %d\nmNomTri : %s\nmPrenoms : %s\n------------\n", GetCodeId(),
                          GetNomTri().c_str(), GetPrenoms().c_str());
}

void KLibIndividu::ResetMainEventNaissance() {
  mMainEventNaissance.reset();
  _SetXrefMainEventNaissance(0);
}

void KLibIndividu::ResetMainEventDeces() {
  mMainEventDeces.reset();
  _SetXrefMainEventDeces(0);
}
