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

void KLibIndividu::GetXrefMedias(std::vector<int>& out, EKLibMediaKind kind) {
  KLibDatabaseFiler* connexion = mConnexion;
  const int codeId = GetCodeId();
  std::vector<int> owners;
  EKLibTypeLienMedia typeLien = eLienMediaIndividu;
  const std::unique_ptr<KLibEvenementQueries> evenements = KLibEvenementQueries::Open(connexion);
  std::vector<int> unions;
  if (kind == eMediaKindUnions || kind == eMediaKindEvenementsUnions || kind == eMediaKindMariages)
    GetUnionsIds(unions, true, false, false);
  switch (kind) {
    case eMediaKindOwn:
      owners.push_back(codeId);
      typeLien = eLienMediaIndividu;
      break;
    case eMediaKindUnions:
      owners = unions;
      typeLien = eLienMediaUnion;
      break;
    case eMediaKindNoms:
      GetXrefNoms(owners);
      typeLien = eLienMediaNom;
      break;
    case eMediaKindPrenoms:
      KLibPrenomsQueries::Open(connexion)->GetPrenomsOfIndividu(owners, codeId);
      typeLien = eLienMediaPrenom;
      break;
    case eMediaKindProfessions:
      KLibProfessionQueries::Open(connexion)->GetProfessionsOfIndividu(owners, codeId);
      typeLien = eLienMediaProfession;
      break;
    case eMediaKindLieux: {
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
    case eMediaKindSources: {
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
    case eMediaKindEvenements:
      evenements->GetEvenementsOfIndividu(owners, codeId, eIndividuEvenementsTous, true);
      typeLien = eLienMediaEvenement;
      break;
    case eMediaKindEvenementsIndividu:
      evenements->GetEvenementsOfIndividu(owners, codeId, eIndividuEvenementsIndividu, true);
      typeLien = eLienMediaEvenement;
      break;
    case eMediaKindEvenementsPrincipaux:
      evenements->GetEvenementsOfIndividu(owners, codeId, eIndividuEvenementsPrincipaux, true);
      typeLien = eLienMediaEvenement;
      break;
    case eMediaKindEvenementsUnions:
    case eMediaKindMariages:
      for (int xrefUnion : unions) {
        std::vector<int> events;
        evenements->GetEvenementsOfUnion(
            events, xrefUnion, kind == eMediaKindMariages ? eUnionEvenementsMariage : eUnionEvenementsTous, true);
        owners.insert(owners.end(), events.begin(), events.end());
      }
      typeLien = eLienMediaEvenement;
      break;
    default:
      return;
  }
  std::vector<int> medias;
  KLibLienMediaQueries::Open(typeLien, connexion)->GetMediasOfOwners(medias, owners, false, eTriMediasOrdre);
  out.insert(out.end(), medias.begin(), medias.end());
}
