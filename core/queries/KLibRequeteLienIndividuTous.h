#pragma once
// The persons linked to one person other than by family ties: through the events they share
// (as owner, as a partner of the owning union, or as a participant recorded in
// LienIndividuEvenement) and through the free links of LienIndividuIndividu, in both
// directions. Error policy of the query base.

#include <vector>

#include "queries/KLibRequete.h"

class KLibRequeteLienIndividuTous : public KLibRequete {
 public:
  explicit KLibRequeteLienIndividuTous(bool forwardException = false);
  KLibRequeteLienIndividuTous(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienIndividuTous() override;

  // ids emptied, then filled with the distinct ids of the persons linked to codeIndividu (never
  // codeIndividu itself), in the order SQLite returns them. On failure ids keeps what was read.
  void GetIndividusLies(std::vector<int>& ids, int codeIndividu);
};
