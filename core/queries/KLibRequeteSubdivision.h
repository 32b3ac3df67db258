#pragma once
// The query class of table Subdivisions: the named parts of a place (Lieux) that events point
// to by Evenements.XrefSubdivision. It loads and saves the subdivision record, lists and
// counts the subdivisions of a place, finds one by title, counts the events that use one,
// moves events from one subdivision to another and removes the subdivisions no event uses.
//
// Every value reaches SQL as a bound parameter; titles are stored and read byte for byte.
// Error policy of the query base: an SQLiteException is rethrown with the forward flag,
// otherwise logged, and the operation returns its failure value.

#include <string>
#include <vector>

#include "model/KLibSubdivisionQueries.h"
#include "queries/KLibRequete.h"

class KLibSubdivision;

// Orders of the subdivisions of a place (GetSubdivisionsOfLieu); any other code orders as
// eTriSubdivisionsTitre.
enum EKLibTriSubdivisions : int {
  eTriSubdivisionsTitre = 0,  // upper-case title
  eTriSubdivisionsLatitude = 1,
  eTriSubdivisionsLongitude = 2,
  eTriSubdivisionsEvenements = 3,  // number of events using them
};

class KLibRequeteSubdivision : public KLibRequete, public KLibSubdivisionQueries {
 public:
  explicit KLibRequeteSubdivision(bool forwardException = false);
  KLibRequeteSubdivision(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteSubdivision() override;

  // ---- Records ----
  // Fills the record from row codeId (CodeID, local dates, title, coordinates, place; a NULL
  // place reads 0). No row: the record is left unchanged.
  void Load(KLibSubdivision& subdivision, int codeId) override;
  // Appends one record per subdivision of the place, in row order. The list is emptied when
  // the statement fails.
  void LoadSubdivisionsOfLieu(std::vector<KLibSubdivision>& subdivisions, int xrefLieu);
  // Updates the row when the record has a CodeID whose row exists, else inserts it (under the
  // record's CodeID when it has one) and the record takes the new CodeID. The place is written
  // as held (0 for none). False when the write failed.
  [[nodiscard]] bool Save(KLibSubdivision& subdivision) override;
  // Deletes the row; the events that used it lose their subdivision. False on failure (the
  // last update time is recorded in both cases).
  [[nodiscard]] bool Delete(KLibSubdivision& subdivision);
  [[nodiscard]] bool Delete(int codeId);

  // ---- Lists and counts ----
  // ids emptied, then the place's subdivisions whose upper-case title contains the filter
  // (trimmed in place; "%" and "_" keep their LIKE meaning), in the order of sort.
  void GetSubdivisionsOfLieu(std::vector<int>& ids, int xrefLieu, EKLibTriSubdivisions sort, bool ascending,
                             std::string& filtre);
  // Number of subdivisions of the place; 0 on failure.
  int CountSubdivisionsOfLieu(int xrefLieu);
  // The place's subdivision with exactly that title (case and accents count); -1 when none
  // or on failure.
  int GetSubdivisionPourTitre(const std::string& titre, int xrefLieu) override;
  // Number of events using the subdivision, the event saufEvenement left out when it is
  // above 0; -1 on failure.
  int CountReferences(int codeId, int saufEvenement = 0) override;
  // Deletes the subdivision when no event uses it. True when it was deleted; false when it is
  // used or when the count or the delete failed (a failed count never reads as unused).
  [[nodiscard]] bool DeleteIfUnused(int codeId);
  // The subdivision's place (NULL reads 0); -1 when there is no such subdivision or on failure.
  int GetXrefLieu(int codeId);
  // The events of the replaced subdivision take the kept one (their place is not changed),
  // then the replaced one is deleted. False when a statement failed (the delete does not run
  // after a failed update).
  [[nodiscard]] bool ReplaceSubdivision(KLibSubdivision& remplacee, KLibSubdivision& conservee);
  // ids emptied, then the subdivisions that no event uses.
  void GetOrphanSubdivisions(std::vector<int>& ids);
  // Deletes the subdivisions that no event uses. False on failure.
  [[nodiscard]] bool DeleteOrphanSubdivisions();
};
