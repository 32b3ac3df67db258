#include "queries/KLibInstallRecordQueries.h"

#include <memory>

#include "queries/KLibRequeteEtiquette.h"
#include "queries/KLibRequeteLienEtiquetteEvenement.h"
#include "queries/KLibRequeteLienEtiquetteIndividu.h"
#include "queries/KLibRequeteLienEtiquetteMedia.h"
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
#include "queries/KLibRequeteLiensSourcesExternes.h"
#include "queries/KLibRequeteLieu.h"
#include "queries/KLibRequeteMedia.h"
#include "queries/KLibRequeteProfession.h"
#include "queries/KLibRequeteRepository.h"
#include "queries/KLibRequeteSource.h"
#include "queries/KLibRequeteSubdivision.h"

namespace {

// A query object of the class on the connection, seen through the interface.
template <class Interface, class Query>
std::unique_ptr<Interface> MakeQuery(KLibDatabaseFiler* connexion, bool forwardException) {
  return std::make_unique<Query>(connexion, forwardException);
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
  InstallQueries<KLibProfessionQueries, KLibRequeteProfession>();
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
