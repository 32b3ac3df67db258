#pragma once
// The query class of table LogsRechercheEnLigne: the history of the searches made on online
// sites for each person (KLibHistoriqueRecherche). Load and save of an entry, the entry added
// for each launched search, deletion of one entry or of a person's whole history, and the
// lists of entries.
//
// Every value reaches SQL as a bound parameter; titles and addresses are stored and read byte
// for byte. Creation dates are stored in UTC and read in local time (the first 19 characters
// of the stored text). A person id of 0 is stored as NULL; deleting a person deletes its
// history with it.

#include <memory>
#include <vector>

#include "model/KLibHistoriqueRechercheQueries.h"
#include "queries/KLibRequete.h"

class KLibHistoriqueRecherche;

class KLibRequeteHistoriqueRecherche : public KLibRequete, public KLibHistoriqueRechercheQueries {
 public:
  explicit KLibRequeteHistoriqueRecherche(bool forwardException);
  KLibRequeteHistoriqueRecherche(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteHistoriqueRecherche() override;

  // The row of the entry's CodeID; nothing changes without a row.
  void Load(KLibHistoriqueRecherche& entree) override;
  // Writes the person, the title, the address and the creation date (the current time when the
  // entry has none): updates the row when the entry's CodeID names one, else inserts it (under
  // that CodeID when it is not 0) and the entry takes the row's CodeID. False when the write
  // failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save(KLibHistoriqueRecherche& entree) override;
  // Inserts a new row with the entry's person, title and address, created now, under codeId
  // when it is not 0. The entry itself is not changed (its CodeID and date are not used). False
  // when the insert failed.
  [[nodiscard]] bool AddRecherche(const KLibHistoriqueRecherche& entree, int codeId = 0);
  // Deletes one entry. False when the statement failed.
  [[nodiscard]] bool Delete(int codeId);
  // Deletes the person's whole history, then records the last update time (also after a
  // failure). False when the statement failed.
  [[nodiscard]] bool DeleteHistoriqueOfIndividu(int xrefIndividu);
  // The entries of the person (entrees emptied first), ordered by creation date (byDate) or by
  // title, ascending or descending. A person id of 0 or less gives every entry of the table in
  // the table's order, whatever the flags say. On failure, the entries read so far.
  void GetHistorique(std::vector<std::shared_ptr<KLibHistoriqueRecherche>>& entrees, int xrefIndividu, bool byDate,
                     bool ascending);
  // Every entry of the table.
  void GetHistorique(std::vector<std::shared_ptr<KLibHistoriqueRecherche>>& entrees);
};
