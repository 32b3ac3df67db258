#include "gedcom/KLibGedcomPreparseResults.h"

void ClearPreparseResults(KLibGedcomPreparseResults* results) {
  if (results == nullptr) return;
  for (KLibGedcomLieu* lieu : results->lieux) delete lieu;
  results->lieux.clear();
  for (auto& entry : results->tags) delete entry.second;
  results->tags.clear();
}
