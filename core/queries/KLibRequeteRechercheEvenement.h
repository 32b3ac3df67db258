#pragma once
// The query class of table RechercheEvenement: the record-search entries of events. It loads,
// saves and deletes one entry; it never writes the event's XrefInfosRecherche.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.
// Error policy of the query base.

#include "model/KLibRechercheEvenementQueries.h"
#include "queries/KLibRequete.h"

class KLibRechercheEvenement;

class KLibRequeteRechercheEvenement : public KLibRequete, public KLibRechercheEvenementQueries {
 public:
  explicit KLibRequeteRechercheEvenement(bool forwardException = false);
  KLibRequeteRechercheEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteRechercheEvenement() override;

  // Fills the entry from the row of its CodeID (dates in local time, a NULL note read 0);
  // no row leaves it unchanged.
  void Load(KLibRechercheEvenement& entree) override;
  // An empty entry: its row (if any) is deleted and its CodeID becomes 0. Otherwise the row
  // is updated when it exists, else inserted and the entry takes the new CodeID. False when a
  // statement failed.
  [[nodiscard]] bool Save(KLibRechercheEvenement& entree) override;
  // Deletes the row and records the last update time (also after a failure). False on
  // failure.
  [[nodiscard]] bool Delete(int codeId);

  // Find-and-replace in the research entries of the listed events (events without an entry
  // skipped). Field codes: 8201 Projet, 8202 TypeActe, 8203 LieuRecherche, 8206 Reference,
  // 8207 URL (an empty search text replaces the whole text), 8209 the entry's note (an entry
  // without a note gets a new note holding the replacement); other codes change nothing. Every
  // entry of the list gets its DateModification stamped. One transaction: a failure leaves
  // every entry of the list as it was.
  void Remplacer(const std::string& search, const std::string& replacement, int fieldCode, bool matchCase,
                 bool wholeWord, std::vector<int>& ids) override;
};
