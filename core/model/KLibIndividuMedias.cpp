// KLibIndividu: the media of the person and of the records around it.

#include <algorithm>
#include <memory>

#include "model/KLibEvenementFields.h"
#include "model/KLibIndividu.h"
#include "model/KLibProfessionQueries.h"
#include "model/KLibEvenementQueries.h"
#include "queries/KLibRequeteLienMediaEvenement.h"
#include "queries/KLibRequeteLienMediaIndividu.h"
#include "queries/KLibRequeteLienMediaLieu.h"
#include "queries/KLibRequeteLienMediaNom.h"
#include "queries/KLibRequeteLienMediaPrenom.h"
#include "queries/KLibRequeteLienMediaProfession.h"
#include "queries/KLibRequeteLienMediaSource.h"
#include "queries/KLibRequeteLienMediaUnion.h"
#include "queries/KLibRequeteLienSource.h"
#include "model/KLibPrenomsQueries.h"

std::shared_ptr<KLibRequeteLienMedia> KLibIndividuFields::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return std::make_shared<KLibRequeteLienMediaIndividu>(connexion != nullptr ? connexion : mConnexion, false);
}

void KLibIndividu::GetXrefMedias(std::vector<int>& out, int kind) {
  if (kind < 0 || kind > 11) return;
  KLibDatabaseFiler* connexion = mConnexion;
  const int codeId = GetCodeId();
  std::vector<int> owners;
  std::unique_ptr<KLibRequeteLienMedia> requete;
  const std::unique_ptr<KLibEvenementQueries> evenements = KLibEvenementQueries::Open(connexion);
  std::vector<int> unions;
  if (kind == 1 || kind == 10 || kind == 11) GetUnionsIds(unions, true, false, false);
  switch (kind) {
    case 0:
      owners.push_back(codeId);
      requete = std::make_unique<KLibRequeteLienMediaIndividu>(connexion, false);
      break;
    case 1:
      owners = unions;
      requete = std::make_unique<KLibRequeteLienMediaUnion>(connexion, false);
      break;
    case 2:
      GetXrefNoms(owners);
      requete = std::make_unique<KLibRequeteLienMediaNom>(connexion, false);
      break;
    case 3:
      KLibPrenomsQueries::Open(connexion)->GetPrenomsOfIndividu(owners, codeId);
      requete = std::make_unique<KLibRequeteLienMediaPrenom>(connexion, false);
      break;
    case 4:
      KLibProfessionQueries::Open(connexion)->GetProfessionsOfIndividu(owners, codeId);
      requete = std::make_unique<KLibRequeteLienMediaProfession>(connexion, false);
      break;
    case 5: {
      // The places of the events of the person and of its unions, each place once.
      std::vector<int> events;
      evenements->GetEvenementsIndiUnions(events, codeId);
      for (int event : events) {
        KLibEvenementFields fields(connexion, event, KLibEvenementMaskOf({kEvtBitXrefLieu}));
        const int lieu = fields.GetXrefLieu();
        if (lieu > 0 && std::find(owners.begin(), owners.end(), lieu) == owners.end()) owners.push_back(lieu);
      }
      requete = std::make_unique<KLibRequeteLienMediaLieu>(connexion, false);
      break;
    }
    case 6: {
      // The sources cited by the events of the person and of its unions, each source once.
      std::vector<int> events;
      evenements->GetEvenementsIndiUnions(events, codeId);
      KLibRequeteLienSource citations(connexion, false);
      for (int event : events) {
        std::vector<int> sources;
        citations.GetSourcesOfEvenement(sources, event);
        for (int source : sources)
          if (source > 0 && std::find(owners.begin(), owners.end(), source) == owners.end()) owners.push_back(source);
      }
      requete = std::make_unique<KLibRequeteLienMediaSource>(connexion, false);
      break;
    }
    case 7:
      evenements->GetEvenementsOfIndividu(owners, codeId, 0, true);
      requete = std::make_unique<KLibRequeteLienMediaEvenement>(connexion, false);
      break;
    case 8:
      evenements->GetEvenementsOfIndividu(owners, codeId, 1, true);
      requete = std::make_unique<KLibRequeteLienMediaEvenement>(connexion, false);
      break;
    case 9:
      evenements->GetEvenementsOfIndividu(owners, codeId, 3, true);
      requete = std::make_unique<KLibRequeteLienMediaEvenement>(connexion, false);
      break;
    case 10:
    case 11:
      for (int xrefUnion : unions) {
        std::vector<int> events;
        evenements->GetEvenementsOfUnion(events, xrefUnion, kind == 11 ? 6 : 0, true);
        owners.insert(owners.end(), events.begin(), events.end());
      }
      requete = std::make_unique<KLibRequeteLienMediaEvenement>(connexion, false);
      break;
    default:
      return;
  }
  std::vector<int> medias;
  requete->GetMediasOfOwners(medias, owners, false, 0);
  out.insert(out.end(), medias.begin(), medias.end());
}
