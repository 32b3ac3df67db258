#pragma once
// What events, persons and unions ask of the event queries (KLibRequeteEvenement).

#include <vector>

#include "model/KLibEvenementFields.h"
#include "model/KLibEvenementListes.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibQueryMaker.h"

class KLibEvenementQueries : public KLibQueryMaker<KLibEvenementQueries> {
 public:
  virtual ~KLibEvenementQueries() = default;

  // ---- One event ----
  // The whole row of the record's CodeID; the mask is then set to every bit.
  virtual void Load(KLibEvenementFields& record) = 0;
  // The columns of the mask; the record's mask is then the mask with its owner bits coupled.
  virtual void LoadWithMask(KLibEvenementFields& record, const KLibEvenementMask& mask) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibEvenementFields& record) = 0;
  // Deletes the row and the main-event references to it. False when the delete failed.
  [[nodiscard]] virtual bool Delete(int codeId) = 0;
  // The owner person, else the owner union; for a shared person event, its linked persons.
  virtual void GetProprietaires(int codeId, std::vector<int>& owners) = 0;
  // Whether the two events have the same owners.
  virtual bool HasSameProprietaires(int firstEvent, int secondEvent) = 0;
  // Number of citations of the event.
  virtual int CountSources(int codeId) = 0;

  // ---- Lookups by owner and type ----
  // The person's (union's) events of a kind (see KLibRequeteEvenement for the kinds).
  virtual void GetEvenementsOfIndividu(std::vector<int>& out, int xrefIndividu, EKLibIndividuEvenements kind,
                                       bool avecPrivees) = 0;
  virtual void GetEvenementsOfUnion(std::vector<int>& out, int xrefUnion, EKLibUnionEvenements kind,
                                    bool avecPrivees) = 0;
  // The owner's first event of the type in date order (undated first), 0 when none.
  virtual int GetFirstEvenementOfType(int xrefOwner, EKLibTypeEvenements type) = 0;
  // The person's own events, its unions' events and the shared events it is linked to.
  virtual void GetEvenementsIndiUnions(std::vector<int>& out, int xrefIndividu) = 0;
  // The union's first event of type 54, 55, 65 or 67, dated first; 0 when none.
  virtual int GetMainEventSeparation(int xrefUnion) = 0;
  // The distinct persons linked to a shared event, without personToLeaveOut (when above 0).
  virtual void GetIndividusOfEvenement(std::vector<int>& out, int codeId, int personToLeaveOut, bool ordonnes) = 0;
};
