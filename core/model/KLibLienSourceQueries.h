#pragma once
// What citations and the records citing sources ask of the citation queries
// (KLibRequeteLienSource).

#include <vector>

#include "model/KLibQueryMaker.h"

class KLibLienSource;

class KLibLienSourceQueries : public KLibQueryMaker<KLibLienSourceQueries> {
 public:
  virtual ~KLibLienSourceQueries() = default;

  // Fills the citation from the row of its CodeID in its kind's table; nothing changes when
  // there is none.
  virtual void Load(KLibLienSource& lien) = 0;
  // Writes the citation (a citation without row takes the new row's CodeID). False when the
  // write failed.
  [[nodiscard]] virtual bool Save(KLibLienSource& lien) = 0;
  [[nodiscard]] virtual bool DeleteLienIndividu(int codeId) = 0;
  [[nodiscard]] virtual bool DeleteLienEvenement(int codeId) = 0;
  // The citations of the record ordered by evidence rating; without withPrivate only those of
  // sources that are not private.
  virtual void GetLiensOfIndividu(std::vector<int>& ids, int xrefIndividu, bool withPrivate) = 0;
  virtual void GetLiensOfEvenement(std::vector<int>& ids, int xrefEvenement, bool withPrivate) = 0;
  virtual void GetLiensOfEvenementTri(std::vector<int>& ids, int xrefEvenement, bool withPrivate) = 0;
  // The sources cited for the record, one entry per citation.
  virtual void GetSourcesOfIndividu(std::vector<int>& ids, int xrefIndividu) = 0;
  virtual void GetSourcesOfEvenement(std::vector<int>& ids, int xrefEvenement) = 0;
};
