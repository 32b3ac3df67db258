#include "queries/KLibInstallRecordQueries.h"

#include <memory>
#include <type_traits>

#include "queries/KLibRequeteAdresse.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "queries/KLibRequeteBranche.h"
#include "queries/KLibRequeteCoupleParents.h"
#include "queries/KLibRequeteEvenement.h"
#include "queries/KLibRequeteHistoriqueRecherche.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLienIndividuEvenement.h"
#include "queries/KLibRequeteLienIndividuIndividu.h"
#include "queries/KLibRequeteLiensExternes.h"
#include "queries/KLibRequeteNom.h"
#include "queries/KLibRequeteNote.h"
#include "queries/KLibRequeteNumerosSosa.h"
#include "queries/KLibRequetePreference.h"
#include "queries/KLibRequetePrenoms.h"
#include "queries/KLibRequeteProfession.h"
#include "queries/KLibRequeteRechercheEvenement.h"
#include "queries/KLibRequeteRedaction.h"
#include "queries/KLibRequeteTache.h"
#include "queries/KLibRequeteUnion.h"

namespace {

// The maker of an interface: a query object of the class on the connection. A class whose
// connection constructor takes no rethrow flag is given the flag once made.
template <class Interface, class Query>
void InstallQueries() {
  Interface::Install([](KLibDatabaseFiler* connexion, bool forwardException) -> std::unique_ptr<Interface> {
    if constexpr (std::is_constructible_v<Query, KLibDatabaseFiler*, bool>) {
      return std::make_unique<Query>(connexion, forwardException);
    } else {
      auto query = std::make_unique<Query>(connexion);
      query->SetForwardException(forwardException);
      return query;
    }
  });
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
}
