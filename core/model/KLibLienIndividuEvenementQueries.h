#pragma once
// What person-event links, events, persons and unions ask of the link queries
// (KLibRequeteLienIndividuEvenement).

#include <vector>

#include "model/KLibQueryMaker.h"

class KLibLienIndividuEvenement;

class KLibLienIndividuEvenementQueries : public KLibQueryMaker<KLibLienIndividuEvenementQueries> {
 public:
  virtual ~KLibLienIndividuEvenementQueries() = default;

  // The row of the link's CodeID; nothing without a row.
  virtual void Load(KLibLienIndividuEvenement& lien) = 0;
  // Writes the link (a link of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibLienIndividuEvenement& lien) = 0;
  // Deletes the link (a shared event it owned passes to another link's person). False on failure.
  [[nodiscard]] virtual bool Delete(int codeId) = 0;
  // The last link of the event and the person, 0 when none.
  virtual int GetLien(int xrefEvenement, int xrefIndividu) = 0;
  // The first link of the link's event and person, 0 when none.
  virtual int FindLien(const KLibLienIndividuEvenement& lien) = 0;
  // Every link of the event and the person.
  virtual void GetLiens(std::vector<int>& out, int xrefEvenement, int xrefIndividu) = 0;
  // The person of every link of the event.
  virtual void GetIndividusOfEvenement(std::vector<int>& out, int xrefEvenement) = 0;
  // The links on the person's own unshared events, on the union's events, on both.
  virtual void GetLiensOfEvenementsIndividu(std::vector<int>& out, int xrefIndividu) = 0;
  virtual void GetLiensOfEvenementsUnion(std::vector<int>& out, int xrefUnion) = 0;
  virtual void GetLiensOfEvenementsIndividuAndUnions(std::vector<int>& out, int xrefIndividu) = 0;
  // The person's links on events that are not shared.
  virtual void GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) = 0;
};
