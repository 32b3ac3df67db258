#pragma once
// The Sosa-Stradonitz numbering of a family file. The root person (the de cujus) is 1, the
// father of n is 2n and the mother 2n + 1. The numbering is kept in table NumerosSosa, one row
// per numbered person, and the root's CodeID in the file's setting "Num1Sosa". A person reached
// by several lines (implex) keeps one row: the number of the lowest generation at which it was
// reached, with its multiple flag set; all its numbers are derived on demand from its numbered
// children.
//
// A maker computes the numbering (a full run from a root, a partial run when a parent was
// attached to a person, the initial numbering of a file) and reads it (the person at a number,
// all numbers of a person, the previous and next numbered persons). Numbers are texts of
// decimal digits without spaces; "0" means no number.
//
// Threads: one maker runs one walk at a time (the caller serialises the runs). A running walk
// can be asked to stop from any thread with StopCalculSosa; the flag is atomic and is tested at
// every step of the walk. Nothing else of the maker is shared between threads.
//
// A person who is his own ancestor (a loop in the data) ends the walk all the same: the second
// meeting makes him multiple and only a strictly lower generation walks his ancestors again.
// Such a loop is logged as a warning under "KLibSosaMaker", once per person and run.
//
// The maker is what the connection and the query classes get through KLibSosaCalculator
// (installed by KLibInstallSosaMaker).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/KLibSosaCalculator.h"
#include "model/KLibSosaValue.h"
#include "session/KLibAnyObject.h"

class KLibDatabaseFiler;
class KLibIndividu;
class KLibNumerosSosa;
class KLibRequeteIndividu;
class KLibRequeteNumerosSosa;

class KLibSosaMaker : public KLibSosaCalculator {
 public:
  // Rows of GetEnfantsSosa: "CodeID", "SosaNumStr" and "Multiple" of one child.
  using EnfantsSosa = std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>;

  // maximumGeneration > 0: the walk numbers no generation beyond it; 0 or less: no limit.
  // The query objects show their SQL errors instead of rethrowing them.
  KLibSosaMaker(KLibDatabaseFiler* connexion, int maximumGeneration);
  ~KLibSosaMaker() override;
  KLibSosaMaker(const KLibSosaMaker&) = delete;
  KLibSosaMaker& operator=(const KLibSosaMaker&) = delete;

  // A new maker on the connection, owned by the caller.
  [[nodiscard]] virtual std::unique_ptr<KLibSosaMaker> CreateSosaMaker(KLibDatabaseFiler* connexion,
                                                                       int maximumGeneration);
  // Writes the person's row (replacing any row it had).
  virtual void SaveNumeroSosa(const KLibNumerosSosa& numero);
  // Fills flag, generation and number from the row of (person, root) of the record; false
  // when there is none (the record keeps its values).
  [[nodiscard]] virtual bool LoadNumeroSosa(KLibNumerosSosa& numero);
  // Empties table NumerosSosa.
  virtual void ClearNumerosSosa();
  // The person's children that have a row, those with a known birth first.
  virtual void GetEnfantsSosa(EnfantsSosa& enfants, int codeIndividu);

  void SetConnexion(KLibDatabaseFiler* connexion);
  KLibDatabaseFiler* GetConnexion() const { return mConnexion; }

  // The root's CodeID: the cached value, read again from "Num1Sosa" while it is 0.
  int GetDeCujusID() override;
  // (multiple flag, number) of the person in the numbering of that root; (false, "0") when
  // the person has no row.
  std::pair<bool, std::string> GetNumeroSosaForDeCujus(int codeIndividu, int codeDeCujus);
  // The same for the current root; (false, "0") when there is no root.
  std::pair<bool, std::string> GetNumeroSosa(int codeIndividu);

  // Full run: empties the table and numbers the root's ancestors, in one transaction; the
  // root becomes "Num1Sosa" unless the run was stopped (what was written is kept then).
  void CalculSosaWithDeCujusID(int codeDeCujus) override;
  // Partial run after parent was attached to child: numbers the parent and its ancestors from
  // the child's number, in one transaction (rolled back when stopped). Nothing when the child
  // has no number.
  void CalculSosaPartiel(int codeParent, int codeEnfant) override;
  // Asks a running walk to stop at its next step (any thread).
  void StopCalculSosa() override { mStop.store(true); }
  // Makes sure a numbering exists: a full run from the root when the table is empty, or from
  // the first person of the file when there is no root yet.
  void InitialDeCujus();

  // Parent number of a number: "1" for "0" (the root); otherwise 2n (father) or 2n + 1
  // (mother), grouped by three digits with one space when grouped.
  static std::string GetParentSosaNumber(const std::string& number, bool mere, bool grouped);
  // n / 2; the empty text for 1.
  static std::string GetEnfantSosaNumber(const std::string& number);
  // Count of binary digits of the number (1 for the root); -1 for "0".
  static int GetGenerationForSosaNumber(const std::string& number);

  // The person at the number, following fathers and mothers from the root; 0 when a link on
  // the way is missing or the text is no number.
  int FindIndividuBySosaNumber(const std::string& number);
  // The same for a number given as an integer (1 the root, 2 its father, 3 its mother ...);
  // 0 for numbers below 1.
  int FindIndividuBySosaNumber(int64_t number);
  // Every number of the person (at most 10,000), derived from its numbered children when it
  // is multiple; empty when it has no number.
  std::vector<KLibSosaValue> GetAllSosaNumbers(int codeIndividu);
  // The same, ascending.
  std::vector<KLibSosaValue> GetSortedSosaNumbers(int codeIndividu);
  // The direct line of the value: the person at the value first, the root last. A missing
  // link gives persons loaded with CodeID 0 for the rest of the line.
  void GetLigneeSosa(const KLibSosaValue& value, std::vector<std::shared_ptr<KLibIndividu>>& individus);
  // The person of the root holding the greatest number below the number; 0 when none.
  int PreviousSosaForNumSosa(const std::string& number, int codeDeCujus);
  // The person of the root holding the smallest number above the number; 0 when none or for
  // the number "0".
  int NextSosaForNumSosa(const std::string& number, int codeDeCujus);

  // Persons visited by the last walk; numbers gathered by the last GetAllSosaNumbers.
  int GetNombrePasses() const { return mNombrePasses; }
  int GetNombreNumeros() const { return mNombreNumeros; }
  int GetMaximumGeneration() const { return mMaximumGeneration; }

 private:
  // The walk: numbers the person from the child's number; 0 done, -1 stopped.
  int CalculSosaRecursif(int codeIndividu, const std::string& numeroEnfant, bool mere, int generation,
                         int codeDeCujus);
  std::vector<KLibSosaValue> CollectSosaNumbers(int codeIndividu, const std::string& number, bool multiple);
  // Logs a loop of ancestry through the person, once per person and run.
  void SignaleBoucle(int codeIndividu);

  int mMaximumGeneration;
  int mNombrePasses = 0;
  int mNombreNumeros = 0;
  std::atomic<bool> mStop{false};
  KLibDatabaseFiler* mConnexion;
  std::unique_ptr<KLibRequeteNumerosSosa> mRequeteNumerosSosa;
  std::unique_ptr<KLibRequeteIndividu> mRequeteIndividu;
  int mDeCujusID = 0;
  // Persons on the line being walked or collected (loop detection) and loops already logged.
  std::multiset<int> mChemin;
  std::set<int> mBouclesSignalees;
};

// Installs the maker of KLibSosaCalculator: a KLibSosaMaker on the connection. Called once at
// start-up by KLibInstallCore.
void KLibInstallSosaMaker();
