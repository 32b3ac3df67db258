#pragma once
// The query class of table BranchesMemorisees: the branches saved from the branches palette
// (KLibBranche). Load and save of a branch, the branch of a person, forgetting a branch and
// the list of every saved branch. The table holds no dates; a person id of 0 is stored as NULL
// and deleting a person deletes its saved branches with it.

#include <vector>

#include "model/KLibBrancheQueries.h"
#include "queries/KLibRequete.h"

class KLibBranche;

class KLibRequeteBranche : public KLibRequete, public KLibBrancheQueries {
 public:
  // No connection yet.
  explicit KLibRequeteBranche(bool forwardException);
  // Always with the rethrow flag clear.
  explicit KLibRequeteBranche(KLibDatabaseFiler* connexion);
  ~KLibRequeteBranche() override;

  // The row of the branch's CodeID; nothing changes without a row.
  void Load(KLibBranche& branche) override;
  // Updates the row when the branch's CodeID names one, else inserts it (under that CodeID when
  // it is not 0) and the branch takes the row's CodeID. Writes no date and does not record the
  // last update time. False when the write failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save(KLibBranche& branche) override;
  // The CodeID of the first saved branch of the person, 0 when none.
  int GetBranchePour(int xrefIndividu);
  // Deletes the saved branch, then records the last update time (also after a failure). False
  // when the statement failed.
  [[nodiscard]] bool OublierBranche(int codeId);
  // Every saved branch, in the table's order (ids emptied first).
  void GetBranches(std::vector<int>& ids);
};
