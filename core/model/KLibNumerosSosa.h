#pragma once
// One row of table NumerosSosa: the Sosa number of a person in the numbering of one root
// person (the de cujus). Sosa numbers outgrow every machine integer, so the number is kept
// as a text of decimal digits; "0" stands for no number.

#include <string>

class KLibNumerosSosa {
 public:
  KLibNumerosSosa() = default;
  KLibNumerosSosa(const KLibNumerosSosa&) = default;
  KLibNumerosSosa& operator=(const KLibNumerosSosa&) = default;
  virtual ~KLibNumerosSosa();

  int GetCodeIndividu() const { return mCodeIndividu; }
  void SetCodeIndividu(int codeIndividu) { mCodeIndividu = codeIndividu; }
  int GetCodeDeCujus() const { return mCodeDeCujus; }
  void SetCodeDeCujus(int codeDeCujus) { mCodeDeCujus = codeDeCujus; }
  // The person is reached by more than one line from the root; the row keeps one number.
  bool GetMultiple() const { return mMultiple; }
  void SetMultiple(bool multiple) { mMultiple = multiple; }
  int GetGeneration() const { return mGeneration; }
  void SetGeneration(int generation) { mGeneration = generation; }
  const std::string& GetSosaNumber() const { return mSosaNumber; }
  void SetSosaNumber(const std::string& sosaNumber) { mSosaNumber = sosaNumber; }

 private:
  int mCodeIndividu = 0;
  int mCodeDeCujus = 0;
  bool mMultiple = false;
  int mGeneration = 0;
  std::string mSosaNumber = "0";
};
