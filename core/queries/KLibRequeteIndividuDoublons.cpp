// KLibRequeteIndividu: the readers of the duplicate search.
#include "queries/KLibRequeteDoublons.h"
#include "queries/KLibRequeteIndividu.h"

void KLibRequeteIndividu::GetEvenementsDoublons(
    std::map<int, std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>>& evenements) {
  KLibRequeteDoublons requete(mConnexion, mForwardException);
  requete.GetEvenements(evenements, false);
}
