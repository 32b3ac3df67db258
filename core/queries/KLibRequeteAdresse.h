#pragma once
// The query class of table Adresses (postal and electronic addresses) and of its link tables
// LiensAdresses (persons at an address) and LiensTachesAdresses (research tasks about an
// address). The address record loads and saves itself through it; imports, merges and
// exports save addresses and link them to persons with it.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.
// Error policy of the query base: an SQLiteException is rethrown with the forward flag,
// otherwise logged, and the operation returns its default (0, false, the ids read so far).

#include <vector>

#include "model/KLibAdresseQueries.h"
#include "queries/KLibRequete.h"

class KLibAdresse;

class KLibRequeteAdresse : public KLibRequete, public KLibAdresseQueries {
 public:
  explicit KLibRequeteAdresse(bool forwardException = false);
  KLibRequeteAdresse(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteAdresse() override;

  // ---- The address row ----
  // Fills the record from the row of its CodeID (dates in local time); no row leaves it
  // unchanged.
  void Load(KLibAdresse& adresse) override;
  // Updates the row when the record has a CodeID whose row exists, else inserts it (under the
  // record's CodeID when it has one) and the record takes the new CodeID. A note id of 0 is
  // stored as NULL. False when the write failed.
  [[nodiscard]] bool Save(KLibAdresse& adresse) override;
  // Deletes the address row (its link rows go with it). False on failure.
  [[nodiscard]] bool Delete(int codeId);
  // Another address whose twenty texts equal the record's, byte for byte (flags, note and
  // dates do not count; a NULL text never matches); 0 when none.
  int FindAdresseIdentique(KLibAdresse& adresse);

  // ---- Links ----
  // Links the person to the address; a link that exists already is not written twice.
  [[nodiscard]] bool AddLienIndividu(int xrefAdresse, int xrefIndividu);
  [[nodiscard]] bool DeleteLienIndividu(int xrefAdresse, int xrefIndividu);
  [[nodiscard]] bool DeleteLiensAdresse(int xrefAdresse);
  // Every address of the old person becomes the new person's. A failure is logged, never
  // rethrown: the links stay as they were and the answer is false.
  [[nodiscard]] bool ReplaceIndividu(int ancienIndividu, int nouvelIndividu);
  // ids emptied, then the persons (tasks) linked to the address, in row order.
  void GetIndividusOfAdresse(int xrefAdresse, std::vector<int>& ids);
  void GetTachesOfAdresse(int xrefAdresse, std::vector<int>& ids);
  // Number of persons linked to the address; 0 on failure.
  int CountLiensAdresse(int xrefAdresse);
  // The first address found for the person; 0 when none.
  int GetAdresseOfIndividu(int xrefIndividu);
  // An address shared by both persons (with one of them 0: the other's first address); 0
  // when none.
  int GetAdresseCommune(int xrefIndividuA, int xrefIndividuB);
  // No person of the address counts as living (a person counts as living when it has no main
  // death event and is presumed living). True for an address without persons.
  bool HasNoIndividuVivant(int xrefAdresse);
  // At least one person of the address does not count as living. False for an address
  // without persons.
  bool HasIndividuNonVivant(int xrefAdresse);

 private:
  // Whether the person counts as living (see HasNoIndividuVivant).
  bool IsIndividuVivant(int xrefIndividu);
};
