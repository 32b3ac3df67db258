#pragma once
// The query class of the research tasks: table Taches (KLibTache) and its link tables
// LiensTachesIndis (task to person) and LiensTachesAdresses (task to address). Load and save of
// a task, deletion with its links, the persons and addresses of a task, adding and removing
// links, the move of the links of one person to another, and the count of tasks due.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte. The
// due and reminder dates are stored in UTC, the text "0" standing for a task without that
// date; loads give them back in local time ("0" as it is). The link tables do not refuse a
// link stored twice.

#include <string>
#include <vector>

#include "model/KLibTacheQueries.h"
#include "queries/KLibRequete.h"

class KLibTache;

class KLibRequeteTache : public KLibRequete, public KLibTacheQueries {
 public:
  explicit KLibRequeteTache(bool forwardException);
  KLibRequeteTache(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteTache() override;

  // The row of the task's CodeID (dates in local time); nothing changes without a row.
  void Load(KLibTache& tache) override;
  // Updates the row when the task's CodeID names one, else inserts it (under that CodeID when
  // it is not 0) and the task takes the row's CodeID. A due or reminder date that is "" or "0"
  // is stored as "0". False when the write failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save(KLibTache& tache) override;
  // Deletes the task and, when that succeeded, every link of it; records the last update
  // time. False when a statement failed.
  [[nodiscard]] bool Delete(int codeId);
  // Deletes the task's link to that person, or every person link of the task when the person
  // id is 0 or less. False when the statement failed.
  [[nodiscard]] bool DeleteLiensIndividus(int xrefTache, int xrefIndividu = 0);
  // The same for the address links.
  [[nodiscard]] bool DeleteLiensAdresses(int xrefTache, int xrefAdresse = 0);
  // The persons and the addresses linked to the task (ids emptied first), in the table's order.
  void GetIndividus(int xrefTache, std::vector<int>& ids);
  void GetAdresses(int xrefTache, std::vector<int>& ids);
  // Adds one link. False when the insert failed.
  [[nodiscard]] bool AddIndividu(int xrefTache, int xrefIndividu);
  [[nodiscard]] bool AddAdresse(int xrefTache, int xrefAdresse);
  // Every task link of the old person now points to the new person (links the new person
  // already had are not merged). False when the statement failed.
  [[nodiscard]] bool ReplaceIndividu(int ancienIndividu, int nouvelIndividu);
  // The number of open tasks that are due at the moment given (a local-time timestamp
  // "YYYY-MM-DD HH:MM:SS"): a task counts when it is not done and its due date or its reminder
  // date is set and not later than that moment. A task without date never counts. 0 on
  // failure.
  int CountTachesEchues(const std::string& moment);
};
