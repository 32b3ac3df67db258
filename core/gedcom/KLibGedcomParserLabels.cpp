// Labels (_ETI) of persons, events and media, and the _IMG structure of a person.
//
// A label is found by its title (blanks around it do not count) or made with that title; an
// owner carries a label once, however many times the file names it.

#include <memory>
#include <string>

#include "gedcom/KLibGedcomParser.h"
#include "model/KLibEtiquette.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienEtiquette.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyEtiquette.h"
#include "queries/KLibRequeteEtiquette.h"
#include "queries/KLibRequeteLienEtiquette.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

void KLibGedcomParser::LinkEtiquette(KLibPropertyEtiquette* property, const std::string& text) {
  if (property == nullptr || mConnection == nullptr) return;
  const KLibObjetDb* owner = property->GetBase();
  const int ownerId = owner != nullptr ? owner->GetCodeId() : 0;
  const std::string titre = StrTrim(text);
  if (titre.empty() || ownerId == 0) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> label not linked ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
    return;
  }
  KLibRequeteEtiquette requete(mConnection, false);
  int etiquetteId = requete.GetCodeIdOfTitre(titre);
  if (etiquetteId == 0) {
    std::shared_ptr<KLibEtiquette> etiquette = requete.GetNewTitre();
    etiquette->SetTitre(titre);
    if (!etiquette->Save()) {
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> label not written ( %s )", GetLineNumber(),
                                            GetLine().c_str()));
      return;
    }
    etiquetteId = etiquette->GetCodeId();
  }
  // The label-link query of the owner's kind (the one GetRequeteLienEtiquette opens), as its class.
  std::shared_ptr<KLibRequeteLienEtiquette> liens = requete.NewRequeteLienEtiquette(property->GetType());
  if (!liens || liens->GetLien(etiquetteId, ownerId) != 0) return;
  std::shared_ptr<KLibLienEtiquette> lien = liens->NewLien();
  if (!lien) return;
  lien->SetXrefEtiquette(etiquetteId);
  lien->SetXrefProprietaire(ownerId);
  if (!lien->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> label link not written ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnImage() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnImage, nullptr, result)) return result;
  ReadTag();
  SkipSpaces();
  auto* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return kFatal;
  // Only an inline OBJE makes something: a media linked to the person.
  if (GetTag() != "OBJE" || ReadXref()) return kHandled;
  std::shared_ptr<KLibLienMediaQueries> query = person->GetRequeteLienMedia(mConnection);
  GoDeeper(&KLibGedcomParser::OnImage, nullptr);
  return StartMedia(query);
}
