#pragma once
// Bulk readers of the duplicate search over the whole file, and the pairs of persons declared
// not to be duplicates (table DoublonsExclus, a pair matched in either order).
//
// Candidate record of a person, keyed by its CodeID: "prenoms" (the linked first names
// joined by "," in the order they take in Individus.Prenoms; Individus.Prenoms itself for a
// person without first-name links), "codeNom" (the surname of Ordre 0), "codePere",
// "codeMere" (0 when NULL), "sexe" (character code), "nomTri", "prenomsUCD". A person
// without a surname link of Ordre 0 is not read.
//
// Event record: "dateGed", "isMainEventNaissance", "isMainEventDeces"; one vector per owning
// person, ordered by DateTri (undated first).
//
// Error policy of the query base, except DeleteExclusion and GetExclusions, which let an
// SQLiteException reach their caller.

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "queries/KLibRequete.h"
#include "session/KLibAnyObject.h"

using KLibDoublonsRecord = std::map<std::string, KLib::KLibAnyObject>;

class KLibRequeteDoublons : public KLibRequete {
 public:
  explicit KLibRequeteDoublons(bool forwardException = false);
  KLibRequeteDoublons(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteDoublons() override;

  // Adds the record of every person read; an id already present keeps its record.
  void GetCandidats(std::map<int, std::shared_ptr<KLibDoublonsRecord>>& candidats);
  // Adds the events owned by persons: the main birth and the main death of each person and,
  // unless mainOnly, every event whose type is none of 4, 8, 12 and 6. An id already present
  // keeps its vector and gets the new records appended.
  void GetEvenements(std::map<int, std::vector<std::shared_ptr<KLibDoublonsRecord>>>& evenements, bool mainOnly);
  // Stores the pair (a, b) as given; a pair added twice is stored twice.
  void AddExclusion(int codeIndividuA, int codeIndividuB);
  // Removes every row of the pair, in either order. Raises SQLiteException.
  void DeleteExclusion(int codeIndividuA, int codeIndividuB);
  // exclusions emptied, then two keys per stored pair: "a-b" and "b-a". Raises SQLiteException.
  void GetExclusions(std::unordered_set<std::string>& exclusions);
};
