// The event's place and subdivision, and its record-search entry.

#include "model/KLibEvenement.h"
#include "model/KLibLieuQueries.h"
#include "model/KLibRechercheEvenement.h"
#include "model/KLibSubdivision.h"
#include "model/KLibSubdivisionQueries.h"
#include "session/KLibStringTrim.h"

namespace {

// A copy of the subdivision made for the place, saved; its CodeID (0 when the save failed).
int EvenementLieuCopieSubdivision(const KLibSubdivision& source, int xrefLieu) {
  KLibSubdivision copie(source);
  copie.SetCodeId(0);
  copie.SetDateCreation(std::string());
  copie.SetDateModification(std::string());
  copie.SetXrefLieu(xrefLieu);
  return copie.Save() ? copie.GetCodeId() : 0;
}

}  // namespace

std::shared_ptr<KLibRechercheEvenement> KLibEvenement::GetRechercheEvenement() {
  if (!mRechercheEvenement && GetXrefInfosRecherche() > 0)
    mRechercheEvenement = std::make_shared<KLibRechercheEvenement>(mConnexion, GetXrefInfosRecherche());
  return mRechercheEvenement;
}

void KLibEvenement::ChangeXrefLieu(int xrefLieu) {
  SetXrefLieu(xrefLieu);
  if (GetXrefSubdivision() <= 0) return;
  const KLibSubdivision courante(mConnexion, GetXrefSubdivision());
  if (courante.GetCodeId() == 0) {
    // The subdivision no longer exists: nothing to carry over.
    SetXrefSubdivision(0);
    return;
  }
  if (xrefLieu != 0) {
    const int homonyme = KLibSubdivisionQueries::Open(mConnexion)->GetSubdivisionPourTitre(courante.GetTitre(), xrefLieu);
    SetXrefSubdivision(homonyme > 0 ? homonyme : EvenementLieuCopieSubdivision(courante, xrefLieu));
    return;
  }
  const int nouveauLieu = KLibLieuQueries::Open(mConnexion)->CreateLieu();
  SetXrefLieu(nouveauLieu);
  SetXrefSubdivision(EvenementLieuCopieSubdivision(courante, nouveauLieu));
}

int KLibEvenement::SetSubdivisionByTitre(const std::string& titre) {
  KLibSubdivision courante(mConnexion, GetXrefSubdivision() > 0 ? GetXrefSubdivision() : 0);
  const bool avaitSubdivision = courante.GetCodeId() > 0;
  const std::string nouveauTitre = StrTrim(titre);
  if (nouveauTitre.empty()) {
    SetXrefSubdivision(0);
    return 0;
  }
  const std::unique_ptr<KLibSubdivisionQueries> requete = KLibSubdivisionQueries::Open(mConnexion);
  if (GetXrefLieu() != 0) {
    const int trouvee = requete->GetSubdivisionPourTitre(nouveauTitre, GetXrefLieu());
    if (trouvee > 0) {
      SetXrefSubdivision(trouvee);
      return 0;
    }
    if (!avaitSubdivision) {
      KLibSubdivision nouvelle(mConnexion, 0);
      nouvelle.SetTitre(nouveauTitre);
      nouvelle.SetXrefLieu(GetXrefLieu());
      if (nouvelle.Save()) SetXrefSubdivision(nouvelle.GetCodeId());
      return 0;
    }
    // The current subdivision is renamed only when no other event uses it.
    const int autres = requete->CountReferences(courante.GetCodeId(), GetCodeId());
    if (autres < 0) return -1;
    if (autres > 0) return requete->CountReferences(courante.GetCodeId());
    courante.SetTitre(nouveauTitre);
    // A rename that cannot be written is shown by the error policy; the event keeps the subdivision.
    static_cast<void>(courante.Save());
    return 0;
  }
  const int nouveauLieu = KLibLieuQueries::Open(mConnexion)->CreateLieu();
  SetXrefLieu(nouveauLieu);
  courante.SetTitre(nouveauTitre);
  courante.SetXrefLieu(nouveauLieu);
  if (courante.Save()) SetXrefSubdivision(courante.GetCodeId());
  return 0;
}
