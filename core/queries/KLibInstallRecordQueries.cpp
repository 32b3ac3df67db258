#include "queries/KLibInstallRecordQueries.h"

#include <memory>
#include <type_traits>

#include "queries/KLibRequeteAdresse.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "queries/KLibRequeteBranche.h"
#include "queries/KLibRequeteCoupleParents.h"
#include "queries/KLibRequeteEtiquette.h"
#include "queries/KLibRequeteEvenement.h"
#include "queries/KLibRequeteHistoriqueRecherche.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLienEtiquetteEvenement.h"
#include "queries/KLibRequeteLienEtiquetteIndividu.h"
#include "queries/KLibRequeteLienEtiquetteMedia.h"
#include "queries/KLibRequeteLienIndividuEvenement.h"
#include "queries/KLibRequeteLienIndividuIndividu.h"
#include "queries/KLibRequeteLienMediaCitationEvenement.h"
#include "queries/KLibRequeteLienMediaCitationIndividu.h"
#include "queries/KLibRequeteLienMediaEvenement.h"
#include "queries/KLibRequeteLienMediaIndividu.h"
#include "queries/KLibRequeteLienMediaLieu.h"
#include "queries/KLibRequeteLienMediaNom.h"
#include "queries/KLibRequeteLienMediaPrenom.h"
#include "queries/KLibRequeteLienMediaProfession.h"
#include "queries/KLibRequeteLienMediaSource.h"
#include "queries/KLibRequeteLienMediaUnion.h"
#include "queries/KLibRequeteLienSource.h"
#include "queries/KLibRequeteLiensExternes.h"
#include "queries/KLibRequeteLiensSourcesExternes.h"
#include "queries/KLibRequeteLieu.h"
#include "queries/KLibRequeteMedia.h"
#include "queries/KLibRequeteNom.h"
#include "queries/KLibRequeteNote.h"
#include "queries/KLibRequeteNumerosSosa.h"
#include "queries/KLibRequetePreference.h"
#include "queries/KLibRequetePrenoms.h"
#include "queries/KLibRequeteProfession.h"
#include "queries/KLibRequeteRechercheEvenement.h"
#include "queries/KLibRequeteRedaction.h"
#include "queries/KLibRequeteRepository.h"
#include "queries/KLibRequeteSource.h"
#include "queries/KLibRequeteSubdivision.h"
#include "queries/KLibRequeteTache.h"
#include "queries/KLibRequeteUnion.h"

namespace {

// A query object of the class on the connection, seen through the interface. A class whose
// connection constructor takes no rethrow flag is given the flag once made.
template <class Interface, class Query>
std::unique_ptr<Interface> MakeQuery(KLibDatabaseFiler* connexion, bool forwardException) {
  if constexpr (std::is_constructible_v<Query, KLibDatabaseFiler*, bool>) {
    return std::make_unique<Query>(connexion, forwardException);
  } else {
    auto query = std::make_unique<Query>(connexion);
    query->SetForwardException(forwardException);
    return query;
  }
}

// The maker of an interface.
template <class Interface, class Query>
void InstallQueries() {
  Interface::Install(&MakeQuery<Interface, Query>);
}

// The maker of one kind of an interface whose query class has a subclass per kind.
template <class Interface, class Query>
void InstallQueries(int kind) {
  Interface::Install(kind, &MakeQuery<Interface, Query>);
}

}  // namespace

void KLibInstallRecordQueries() {
  InstallQueries<KLibAdresseQueries, KLibRequeteAdresse>();
  InstallQueries<KLibAlternateNamesQueries, KLibRequeteAlternateNames>();
  InstallQueries<KLibBrancheQueries, KLibRequeteBranche>();
  InstallQueries<KLibCoupleParentsQueries, KLibRequeteCoupleParents>();
  InstallQueries<KLibEvenementQueries, KLibRequeteEvenement>();
  InstallQueries<KLibHistoriqueRechercheQueries, KLibRequeteHistoriqueRecherche>();
  InstallQueries<KLibIndividuQueries, KLibRequeteIndividu>();
  InstallQueries<KLibLienIndividuEvenementQueries, KLibRequeteLienIndividuEvenement>();
  InstallQueries<KLibLienIndividuIndividuQueries, KLibRequeteLienIndividuIndividu>();
  InstallQueries<KLibLiensExternesQueries, KLibRequeteLiensExternes>();
  InstallQueries<KLibNomQueries, KLibRequeteNom>();
  InstallQueries<KLibNoteQueries, KLibRequeteNote>();
  InstallQueries<KLibNumerosSosaQueries, KLibRequeteNumerosSosa>();
  InstallQueries<KLibPreferenceQueries, KLibRequetePreference>();
  InstallQueries<KLibPrenomsQueries, KLibRequetePrenoms>();
  InstallQueries<KLibProfessionQueries, KLibRequeteProfession>();
  InstallQueries<KLibRechercheEvenementQueries, KLibRequeteRechercheEvenement>();
  InstallQueries<KLibRedactionQueries, KLibRequeteRedaction>();
  InstallQueries<KLibTacheQueries, KLibRequeteTache>();
  InstallQueries<KLibUnionQueries, KLibRequeteUnion>();
  InstallQueries<KLibMediaQueries, KLibRequeteMedia>();
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaEvenement>(eLienMediaEvenement);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaIndividu>(eLienMediaIndividu);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaCitationEvenement>(eLienMediaCitationEvenement);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaCitationIndividu>(eLienMediaCitationIndividu);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaLieu>(eLienMediaLieu);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaNom>(eLienMediaNom);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaPrenom>(eLienMediaPrenom);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaProfession>(eLienMediaProfession);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaSource>(eLienMediaSource);
  InstallQueries<KLibLienMediaQueries, KLibRequeteLienMediaUnion>(eLienMediaUnion);
  InstallQueries<KLibEtiquetteQueries, KLibRequeteEtiquette>();
  InstallQueries<KLibLienEtiquetteQueries, KLibRequeteLienEtiquetteIndividu>(eLienEtiquetteIndividu);
  InstallQueries<KLibLienEtiquetteQueries, KLibRequeteLienEtiquetteEvenement>(eLienEtiquetteEvenement);
  InstallQueries<KLibLienEtiquetteQueries, KLibRequeteLienEtiquetteMedia>(eLienEtiquetteMedia);
  InstallQueries<KLibSourceQueries, KLibRequeteSource>();
  InstallQueries<KLibLienSourceQueries, KLibRequeteLienSource>();
  InstallQueries<KLibLiensSourcesExternesQueries, KLibRequeteLiensSourcesExternes>();
  InstallQueries<KLibRepositoryQueries, KLibRequeteRepository>();
  InstallQueries<KLibLieuQueries, KLibRequeteLieu>();
  InstallQueries<KLibSubdivisionQueries, KLibRequeteSubdivision>();
}
