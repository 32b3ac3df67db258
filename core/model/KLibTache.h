#pragma once
// A research task of the family file: a title, a description, a priority, a done flag and
// two optional moments, the due date and the reminder date. One row of table Taches; the
// persons and addresses a task concerns are rows of LiensTachesIndis and LiensTachesAdresses
// (read and written by KLibRequeteTache).
//
// The two moments are timestamps in local time ("YYYY-MM-DD HH:MM:SS"); "0" (or "") means the
// task has none. They are stored in UTC, "0" for none.

#include <string>
#include <utility>

#include "model/KLibObjetDb.h"

// Priority of a task as the user chose it. Summaries call 1 low, 2 medium and every other value
// high; the value is stored as it is.
enum EKLibTachePriorite : int {
  eTachePrioriteBasse = 1,
  eTachePrioriteMoyenne = 2,
};

class KLibTache : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibTache(KLibDatabaseFiler* connexion, int codeId);
  KLibTache(const KLibTache& other) = default;
  KLibTache& operator=(const KLibTache& other) = default;
  ~KLibTache() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields with that
  // CodeID).
  void Load(int codeId) override;
  // Writes the row: updated when CodeID names an existing row, else inserted (under that
  // CodeID when it is not 0) and the task takes the row's CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // CodeID 0, no dates, empty texts, priority 0, not done.
  void Clear() override;

  const std::string& GetDateEcheance() const { return mDateEcheance; }
  void SetDateEcheance(std::string date) { mDateEcheance = std::move(date); }
  const std::string& GetDateAlerte() const { return mDateAlerte; }
  void SetDateAlerte(std::string date) { mDateAlerte = std::move(date); }
  const std::string& GetTitre() const { return mTitre; }
  void SetTitre(std::string titre) { mTitre = std::move(titre); }
  const std::string& GetDescription() const { return mDescription; }
  void SetDescription(std::string description) { mDescription = std::move(description); }
  EKLibTachePriorite GetPriorite() const { return mPriorite; }
  void SetPriorite(EKLibTachePriorite priorite) { mPriorite = priorite; }
  bool GetTacheRealisee() const { return mTacheRealisee; }
  void SetTacheRealisee(bool realisee) { mTacheRealisee = realisee; }

  // The creation date, the due date or the reminder date in the numbered date format (without
  // the calendar's name, in the date's own calendar); "" when the date does not read.
  std::string StrDateCreation(int format) const;
  std::string StrDateEcheance(int format) const;
  std::string StrDateAlerte(int format) const;

 private:
  std::string StrMoment(const std::string& moment, int format) const;

  std::string mDateEcheance;
  std::string mDateAlerte;
  std::string mTitre;
  std::string mDescription;
  EKLibTachePriorite mPriorite = static_cast<EKLibTachePriorite>(0);
  bool mTacheRealisee = false;
};
