// KLibIndividu: the media of the person and of the records around it.

#include <algorithm>
#include <memory>

#include "model/KLibEvenementFields.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibLienSourceQueries.h"
#include "model/KLibProfessionQueries.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibPrenomsQueries.h"

std::shared_ptr<KLibLienMediaQueries> KLibIndividuFields::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaIndividu, connexion != nullptr ? connexion : mConnexion);
}

void KLibIndividu::GetXrefMedias(std::vector<int>& out, int kind) {
  if (kind < 0 || kind > 11) return;
  KLibDatabaseFiler* connexion = mConnexion;
  const int codeId = GetCodeId();
  std::vector<int> owners;
  EKLibTypeLienMedia typeLien = eLienMediaIndividu;
  const std::unique_ptr<KLibEvenementQueries> evenements = KLibEvenementQueries::Open(connexion);
  std::vector<int> unions;
  if (kind == 1 || kind == 10 || kind == 11) GetUnionsIds(unions, true, false, false);
  switch (kind) {
    case 0:
      owners.push_back(codeId);
      typeLien = eLienMediaIndividu;
      break;
    case 1:
      owners = unions;
      typeLien = eLienMediaUnion;
      break;
    case 2:
      GetXrefNoms(owners);
      typeLien = eLienMediaNom;
      break;
    case 3:
      KLibPrenomsQueries::Open(connexion)->GetPrenomsOfIndividu(owners, codeId);
      typeLien = eLienMediaPrenom;
      break;
    case 4:
      KLibProfessionQueries::Open(connexion)->GetProfessionsOfIndividu(owners, codeId);
      typeLien = eLienMediaProfession;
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
      typeLien = eLienMediaLieu;
      break;
    }
    case 6: {
      // The sources cited by the events of the person and of its unions, each source once.
      std::vector<int> events;
      evenements->GetEvenementsIndiUnions(events, codeId);
      const std::unique_ptr<KLibLienSourceQueries> citations = KLibLienSourceQueries::Open(connexion);
      for (int event : events) {
        std::vector<int> sources;
        citations->GetSourcesOfEvenement(sources, event);
        for (int source : sources)
          if (source > 0 && std::find(owners.begin(), owners.end(), source) == owners.end()) owners.push_back(source);
      }
      typeLien = eLienMediaSource;
      break;
    }
    case 7:
      evenements->GetEvenementsOfIndividu(owners, codeId, 0, true);
      typeLien = eLienMediaEvenement;
      break;
    case 8:
      evenements->GetEvenementsOfIndividu(owners, codeId, 1, true);
      typeLien = eLienMediaEvenement;
      break;
    case 9:
      evenements->GetEvenementsOfIndividu(owners, codeId, 3, true);
      typeLien = eLienMediaEvenement;
      break;
    case 10:
    case 11:
      for (int xrefUnion : unions) {
        std::vector<int> events;
        evenements->GetEvenementsOfUnion(events, xrefUnion, kind == 11 ? 6 : 0, true);
        owners.insert(owners.end(), events.begin(), events.end());
      }
      typeLien = eLienMediaEvenement;
      break;
    default:
      return;
  }
  std::vector<int> medias;
  KLibLienMediaQueries::Open(typeLien, connexion)->GetMediasOfOwners(medias, owners, false, 0);
  out.insert(out.end(), medias.begin(), medias.end());
}
