#pragma once
// What profession records and persons ask of the profession queries (KLibRequeteProfession).

#include <string>
#include <vector>

#include "model/KLibQueryMaker.h"

class KLibProfession;

class KLibProfessionQueries : public KLibQueryMaker<KLibProfessionQueries> {
 public:
  virtual ~KLibProfessionQueries() = default;

  // Fills the record of its CodeID; no row leaves it as it was.
  virtual void Load(KLibProfession* profession) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibProfession* profession) = 0;
  // The person's stored profession text; "" when the person has no row.
  virtual std::string GetProfessionOfIndividu(int personId) = 0;
  [[nodiscard]] virtual bool AddLienIndividu(int personId, int professionId) = 0;
  // Links the person to each of the professions, in that order, in one statement. False when
  // they could not be written (none was).
  [[nodiscard]] virtual bool AddLiensIndividu(int personId, const std::vector<int>& professionIds) = 0;
  // True when the person's profession links were deleted (or there were none).
  [[nodiscard]] virtual bool DeleteLiensOfIndividu(int personId) = 0;
  // The professions linked to the person (appended).
  virtual void GetProfessionsOfIndividu(std::vector<int>& out, int personId) = 0;
};
