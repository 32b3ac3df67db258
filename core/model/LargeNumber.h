#pragma once
// A non-negative integer of any length, kept as its decimal digits. Sosa numbers double with
// every generation and soon outgrow any machine integer, so they are computed on this.
//
// The digits are values 0 to 9 (not characters), most significant first. The empty vector is
// the empty number: what the default constructor gives and what halving 0 or 1 gives; its
// text is empty, it is not odd and it has no generation. The single digit 0 is zero. Numbers
// produced by the arithmetic carry no leading zero.

#include <cstdint>
#include <string>
#include <vector>

class LargeNumber {
 public:
  // The empty number.
  LargeNumber();
  LargeNumber(const LargeNumber& other);
  LargeNumber& operator=(const LargeNumber& other);
  // Takes the digit values as they are.
  explicit LargeNumber(const std::vector<char>& digits);
  // Reads the text character by character: a character equal to the first character of the
  // separator (when there is one) is skipped; a decimal digit is appended. Any other
  // character makes the whole number invalid: it is read as the empty number.
  LargeNumber(const std::string& text, const std::string& separator);
  // The decimal text of the value read with a blank as separator. A negative value (which
  // has no place in this type) gives the empty number.
  explicit LargeNumber(int64_t value);
  virtual ~LargeNumber();

  // Every digit as its character; the empty number gives the empty text.
  std::string ToString() const;
  // 2n + carry (carry 0 or 1). On the empty number: the empty number, or 1 with carry 1.
  LargeNumber Double(int carry) const;
  // n / 2 rounded down; 0 and 1 give the empty number.
  LargeNumber Half() const;
  // The vector is not empty and its last digit is odd.
  bool IsOdd() const;
  // Count of binary digits: 1 for 1, 2 for 2 and 3, 3 for 4 to 7 ...; -1 for the empty number
  // and for a number whose first digit is 0.
  int GetGeneration() const;

  // Fewer digits first, then digit by digit: the numeric order for numbers without leading
  // zeros; the empty number precedes every other.
  bool operator<(const LargeNumber& other) const;
  bool operator==(const LargeNumber& other) const;

  // Adds one; the empty number becomes 1.
  LargeNumber& operator++();
  LargeNumber operator++(int);
  // Subtracts one; zero and the empty number stay as they are.
  LargeNumber& operator--();
  LargeNumber operator--(int);

 private:
  std::vector<char> mDigits;
};
