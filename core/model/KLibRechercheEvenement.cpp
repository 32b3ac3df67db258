#include "model/KLibRechercheEvenement.h"

#include "dates/KLibDate.h"
#include "model/KLibNote.h"
#include "model/KLibNoteQueries.h"
#include "model/KLibRechercheEvenementQueries.h"

KLibRechercheEvenement::KLibRechercheEvenement(KLibDatabaseFiler* connexion, int codeId)
    : KLibObjetDb(connexion, 0) {
  KLibRechercheEvenement::Clear();
  if (codeId != 0) KLibRechercheEvenement::Load(codeId);
}

KLibRechercheEvenement::~KLibRechercheEvenement() = default;

void KLibRechercheEvenement::Clear() {
  KLibPropertyNote::Clear();
  mProjet.clear();
  mTypeActe.clear();
  mLieuRecherche.clear();
  mDateGed.clear();
  mReference.clear();
  mURL.clear();
  mDateTri = 0.0;
}

void KLibRechercheEvenement::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibRechercheEvenementQueries::Open(mConnexion)->Load(*this);
}

bool KLibRechercheEvenement::Save() {
  mDateTri = KLibDate::ComputeDateTri(GetSession(), mDateGed, std::string());
  return KLibRechercheEvenementQueries::Open(mConnexion)->Save(*this);
}

bool KLibRechercheEvenement::IsEmpty() const {
  return mProjet.empty() && mTypeActe.empty() && mLieuRecherche.empty() && mDateGed.empty() && mReference.empty() &&
         mURL.empty() && mXrefNote == 0;
}

std::string KLibRechercheEvenement::StrDate(int format, bool withCalendar, bool enGregorien) const {
  const KLibDate date(GetSession(), mDateGed);
  return date.GetString(format, withCalendar, enGregorien);
}

bool KLibRechercheEvenement::PasteInfos(const std::shared_ptr<KLibRechercheEvenement>& cible) const {
  if (!cible) return false;
  // Pasting an entry into itself would clear it first: there is nothing to copy.
  if (cible.get() == this) return cible->Save();
  const int ancienneNote = cible->GetXrefNote();
  cible->Clear();
  cible->SetProjet(mProjet);
  cible->SetTypeActe(mTypeActe);
  cible->SetLieuRecherche(mLieuRecherche);
  cible->SetDateGed(mDateGed);
  cible->SetReference(mReference);
  cible->SetURL(mURL);
  bool ok = true;
  if (mXrefNote > 0) {
    KLibNote note(mConnexion, mXrefNote);
    note.SetConnexion(cible->GetConnexion());
    note.SetCodeId(ancienneNote);
    ok = note.Save();
    cible->SetXrefNote(note.GetCodeId());
  } else if (ancienneNote > 0) {
    ok = KLibNoteQueries::Open(cible->GetConnexion())->Delete(ancienneNote);
  }
  return cible->Save() && ok;
}
