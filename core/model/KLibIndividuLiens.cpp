// The records attached to a person rather than to its family: its first event of a type, the
// person-event links it takes part in, its person-to-person links, its citations, its media
// count, its reference in an outside service, its research note and one surname text.

#include <memory>
#include <string>
#include <vector>

#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienExterne.h"
#include "model/KLibLienSourceQueries.h"
#include "model/KLibNote.h"
#include "model/KLibUnion.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibLienIndividuEvenementQueries.h"
#include "model/KLibLienIndividuIndividuQueries.h"
#include "model/KLibLiensExternesQueries.h"
#include "model/KLibNoteQueries.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

std::shared_ptr<KLibEvenement> KLibIndividu::GetEvenementPrincipal(int eventType) {
  if (GetConnexion() == nullptr) return nullptr;
  const int id = KLibEvenementQueries::Open(GetConnexion())
                     ->GetFirstEvenementOfType(GetCodeId(), static_cast<EKLibTypeEvenements>(eventType));
  if (id <= 0) return nullptr;
  return std::make_shared<KLibEvenement>(GetConnexion(), id);
}

bool KLibIndividu::DeleteEvenement(int codeId) {
  if (GetConnexion() == nullptr) return false;
  return KLibEvenementQueries::Open(GetConnexion())->Delete(codeId);
}

void KLibIndividu::GetXrefLiensAPourTemoin(std::vector<int>& out, bool avecUnions) {
  out.clear();
  if (GetConnexion() == nullptr) return;
  const std::unique_ptr<KLibLienIndividuEvenementQueries> requete =
      KLibLienIndividuEvenementQueries::Open(GetConnexion());
  if (avecUnions)
    requete->GetLiensOfEvenementsIndividuAndUnions(out, GetCodeId());
  else
    requete->GetLiensOfEvenementsIndividu(out, GetCodeId());
}

void KLibIndividu::GetXrefLiensEstTemoin(std::vector<int>& out) {
  out.clear();
  if (GetConnexion() == nullptr) return;
  KLibLienIndividuEvenementQueries::Open(GetConnexion())->GetLiensOfIndividu(out, GetCodeId());
}

void KLibIndividu::GetXrefLiensIndividus(std::vector<int>& out) {
  out.clear();
  if (GetConnexion() == nullptr) return;
  KLibLienIndividuIndividuQueries::Open(GetConnexion())->GetLiensOfIndividu(out, GetCodeId());
}

void KLibIndividu::GetXrefSources(std::vector<int>& out) {
  out.clear();
  if (GetConnexion() == nullptr) return;
  KLibLienSourceQueries::Open(GetConnexion())->GetSourcesOfIndividu(out, GetCodeId());
}

void KLibIndividu::GetXrefLiensSources(std::vector<int>& out) {
  out.clear();
  if (GetConnexion() == nullptr) return;
  KLibLienSourceQueries::Open(GetConnexion())->GetLiensOfIndividu(out, GetCodeId(), true);
}

int KLibIndividu::CountMedias() {
  std::vector<int> medias;
  GetXrefMedias(medias, eMediaKindOwn);
  return static_cast<int>(medias.size());
}

// ---- Outside reference ----

std::string KLibIndividu::GetXternalRef() {
  if (GetConnexion() == nullptr) return std::string();
  const int id = KLibLiensExternesQueries::Open(GetConnexion())->GetLienOfIndividu(GetCodeId());
  if (id <= 0) return std::string();
  return KLibLienExterne(GetConnexion(), id).GetXternalRef();
}

bool KLibIndividu::SetXternalRef(const std::string& reference) {
  if (GetConnexion() == nullptr) return false;
  const int id = KLibLiensExternesQueries::Open(GetConnexion())->GetLienOfIndividu(GetCodeId());
  KLibLienExterne lien(GetConnexion(), id > 0 ? id : 0);
  if (id <= 0) lien.SetXrefIndividu(GetCodeId());
  lien.SetXternalRef(reference);
  return lien.Save();
}

std::string KLibIndividu::StrFSID(bool avecLibelle) {
  const std::string reference = GetXternalRef();
  if (reference.empty() || !avecLibelle || mSession == nullptr) return reference;
  return StringWithFormat(mSession->GetLocalizedString("KVLOC_FS_NUM_FSID"), reference.c_str());
}

// ---- Research note ----

std::shared_ptr<KLibNote> KLibIndividu::GetNoteRecherche() {
  if (!mNoteRecherche) mNoteRecherche = std::make_shared<KLibNote>(GetConnexion(), GetXrefNoteRecherche());
  return mNoteRecherche;
}

bool KLibIndividu::IsNoteRecherchePrivate() { return GetNoteRecherche()->GetPrivate(); }

bool KLibIndividu::DeleteNoteRecherche() {
  bool deleted = true;
  const int xref = GetXrefNoteRecherche();
  if (xref > 0) {
    if (GetConnexion() == nullptr) return false;
    deleted = KLibNoteQueries::Open(GetConnexion())->Delete(xref);
    if (!deleted) return false;
  }
  // The kept object would name a row that no longer exists.
  mNoteRecherche.reset();
  _SetXrefNoteRecherche(0);
  return deleted;
}

bool KLibIndividu::HasNoteIndiOrFam() {
  if (HasNote() || HasNoteRecherche()) return true;
  std::vector<int> unions;
  GetUnionsIds(unions, false, false, false);
  for (int xrefUnion : unions) {
    if (KLibUnion(GetConnexion(), xrefUnion).GetXrefNote() >= 1) return true;
  }
  return false;
}

// ---- Surname text ----

std::string KLibIndividu::StrNomsSelonType(int type) {
  const int layout = type == 2 ? 4 : (type == 3 ? 5 : 6);
  return StrNomsAvecPrefixe(layout, 0, 0);
}
