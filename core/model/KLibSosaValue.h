#pragma once
// A Sosa-Stradonitz number with its generation. The root person is 1; the father of n is 2n,
// the mother 2n + 1, the child on the direct line n / 2. Every even number is a father's
// position, every odd number above 1 a mother's.
//
// The generation is the number's count of binary digits (1 for the root, 2 for the parents,
// 3 for the grandparents ...), -1 when unset. It is computed when a value is built from a
// text or an integer; the parent and child operations carry it instead of recomputing it.
//
// Also here: the conversions of a Sosa number text to and from a 64-bit integer (box ids of
// chart archives) and its normalisation for display.

#include <cstdint>
#include <string>

#include "model/LargeNumber.h"

class KLibSosaValue {
 public:
  // Empty number, generation -1.
  KLibSosaValue();
  KLibSosaValue(const KLibSosaValue& other);
  KLibSosaValue& operator=(const KLibSosaValue& other);
  // Both taken as they are.
  KLibSosaValue(const LargeNumber& number, int generation);
  // The number read from the text with every blank skipped (whatever separator is passed),
  // then ComputeGeneration. A text with any other character that is not a digit gives the
  // empty number (generation -1).
  KLibSosaValue(const std::string& text, const std::string& separator);
  // The number of the value, then ComputeGeneration.
  explicit KLibSosaValue(int64_t value);
  virtual ~KLibSosaValue();

  // The generation becomes the number's count of binary digits.
  void ComputeGeneration();
  LargeNumber GetNumber() const { return mNumber; }
  int GetGeneration() const { return mGeneration; }

  // 2n, generation + 1 (-1 stays -1).
  KLibSosaValue GetPere() const;
  // 2n + 1, generation + 1 (-1 stays -1).
  KLibSosaValue GetMere() const;
  KLibSosaValue GetParent(bool mere) const;
  // n / 2 with generation - 1; at generation 0 the empty value (generation -1).
  KLibSosaValue GetEnfant() const;
  // A father's position (also the empty number).
  bool IsEven() const;
  // A mother's position or the root.
  bool IsOdd() const;
  // The two values are a father's and a mother's position of one couple (2n and 2n + 1).
  bool IsCouple(const KLibSosaValue& other) const;

  std::string ToString() const;
  // Digits grouped by three from the right with the separator between groups; the plain text
  // when the separator is empty.
  std::string ToString(const std::string& separator) const;

  // Compare the numbers only.
  bool operator<(const KLibSosaValue& other) const;
  bool operator==(const KLibSosaValue& other) const;
  // Act on the number; the generation stays as it was.
  KLibSosaValue& operator++();
  KLibSosaValue operator++(int);
  KLibSosaValue& operator--();
  KLibSosaValue operator--(int);

 private:
  LargeNumber mNumber;
  int mGeneration = -1;
};

// 0 for the empty text and for "0"; otherwise the text read as a base-10 integer (leading
// white space skipped, optional sign, reading stops at the first non-digit, clamped to the
// 64-bit range); -1 when that reading gives 0 (no digits, or only zeros).
int64_t SosaNumberToLong(const std::string& text);
// The decimal text of the value.
std::string LongToString(int64_t value);
// The text without its blanks, grouped by three digits with a single blank when grouped.
std::string FormatSosaNumber(const std::string& text, bool grouped);
