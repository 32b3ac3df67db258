#pragma once
// What the connection and the query classes ask of the Sosa numbering, without depending on
// the code that computes it.
//
// The numbering (genealogy/KLibSosaMaker) walks persons through the record and query classes,
// which sit above this layer; yet a family connection owns a maker, and setting a parent
// renumbers the new parent's ancestors. So both see the maker only through this interface, and
// at start-up the genealogy layer installs the function that makes one (KLibInstallCore).
//
//   KLibSosaCalculator::Make(connexion, 0)->CalculSosaWithDeCujusID(root);

#include <memory>
#include <stdexcept>

class KLibDatabaseFiler;

class KLibSosaCalculator {
 public:
  // maximumGeneration > 0: the walks number no generation beyond it; 0 or less: no limit.
  using Maker = std::unique_ptr<KLibSosaCalculator> (*)(KLibDatabaseFiler* connexion, int maximumGeneration);

  // Sets the function that makes the Sosa makers (null: none installed).
  static void Install(Maker maker) { sMaker = maker; }
  static bool IsInstalled() { return sMaker != nullptr; }

  // A new Sosa maker on the connection, owned by the caller. Raises std::logic_error when the
  // numbering was not installed.
  static std::unique_ptr<KLibSosaCalculator> Make(KLibDatabaseFiler* connexion, int maximumGeneration) {
    if (sMaker == nullptr) throw std::logic_error("Sosa numbering is not installed (KLibInstallCore)");
    return sMaker(connexion, maximumGeneration);
  }

  virtual ~KLibSosaCalculator() = default;
  KLibSosaCalculator(const KLibSosaCalculator&) = delete;
  KLibSosaCalculator& operator=(const KLibSosaCalculator&) = delete;

  // The root's CodeID (setting "Num1Sosa"); 0 when there is none.
  virtual int GetDeCujusID() = 0;
  // Full run: numbers the root's ancestors afresh; the root becomes "Num1Sosa".
  virtual void CalculSosaWithDeCujusID(int codeDeCujus) = 0;
  // Partial run after parent was attached to child: numbers the parent and its ancestors from
  // the child's number. Nothing when the child has no number.
  virtual void CalculSosaPartiel(int codeParent, int codeEnfant) = 0;
  // Asks a running walk to stop at its next step (any thread).
  virtual void StopCalculSosa() = 0;

 protected:
  KLibSosaCalculator() = default;

 private:
  static inline Maker sMaker = nullptr;
};
