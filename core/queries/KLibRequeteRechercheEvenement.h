#pragma once
// The query class of table RechercheEvenement: the record-search entries of events. It loads,
// saves and deletes one entry; it never writes the event's XrefInfosRecherche.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.
// Error policy of the query base.

#include "queries/KLibRequete.h"

class KLibRechercheEvenement;

class KLibRequeteRechercheEvenement : public KLibRequete {
 public:
  explicit KLibRequeteRechercheEvenement(bool forwardException = false);
  KLibRequeteRechercheEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteRechercheEvenement() override;

  // Fills the entry from the row of its CodeID (dates in local time, a NULL note read 0);
  // no row leaves it unchanged.
  void Load(KLibRechercheEvenement& entree);
  // An empty entry: its row (if any) is deleted and its CodeID becomes 0. Otherwise the row
  // is updated when it exists, else inserted and the entry takes the new CodeID. False when a
  // statement failed.
  bool Save(KLibRechercheEvenement& entree);
  // Deletes the row and records the last update time (also after a failure). False on
  // failure.
  bool Delete(int codeId);
};
