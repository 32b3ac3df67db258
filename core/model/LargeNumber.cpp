// Decimal arithmetic of LargeNumber: only what a Sosa number needs (double with a carry,
// halve, add and subtract one, compare).

#include "model/LargeNumber.h"

#include <sstream>

LargeNumber::LargeNumber() = default;

LargeNumber::LargeNumber(const LargeNumber& other) = default;

LargeNumber& LargeNumber::operator=(const LargeNumber& other) = default;

LargeNumber::LargeNumber(const std::vector<char>& digits) : mDigits(digits) {}

LargeNumber::LargeNumber(const std::string& text, const std::string& separator) {
  const bool hasSeparator = !separator.empty();
  mDigits.reserve(text.size());
  for (char c : text) {
    if (hasSeparator && c == separator[0]) continue;
    if (c < '0' || c > '9') {
      // Not a decimal number: keep nothing rather than digits that are not digits.
      mDigits.clear();
      return;
    }
    mDigits.push_back(static_cast<char>(c - '0'));
  }
}

LargeNumber::LargeNumber(int64_t value) {
  if (value < 0) return;
  std::ostringstream out;
  out << value;
  *this = LargeNumber(out.str(), " ");
}

LargeNumber::~LargeNumber() = default;

std::string LargeNumber::ToString() const {
  std::string text;
  text.reserve(mDigits.size());
  for (char d : mDigits) text.push_back(static_cast<char>('0' + d));
  return text;
}

LargeNumber LargeNumber::Double(int carry) const {
  // Built least significant digit first, then reversed.
  std::vector<char> result;
  result.reserve(mDigits.size() + 1);
  for (auto it = mDigits.rbegin(); it != mDigits.rend(); ++it) {
    const int v = 2 * *it + carry;
    result.push_back(static_cast<char>(v % 10));
    carry = v / 10;
  }
  if (carry > 0) result.push_back(static_cast<char>(carry));
  return LargeNumber(std::vector<char>(result.rbegin(), result.rend()));
}

LargeNumber LargeNumber::Half() const {
  std::vector<char> result;
  result.reserve(mDigits.size());
  int remainder = 0;
  for (char d : mDigits) {
    const int v = 10 * remainder + d;
    const int q = v / 2;
    remainder = v % 2;
    if (q != 0 || !result.empty()) result.push_back(static_cast<char>(q));
  }
  return LargeNumber(result);
}

bool LargeNumber::IsOdd() const { return !mDigits.empty() && (mDigits.back() % 2) != 0; }

int LargeNumber::GetGeneration() const {
  if (mDigits.empty() || mDigits.front() < 1) return -1;
  int count = 1;
  LargeNumber n(*this);
  while (!(n.mDigits.size() == 1 && n.mDigits[0] == 1)) {
    n = n.Half();
    // Halving a proper positive number always reaches 1; guard against any other vector.
    if (n.mDigits.empty()) return -1;
    ++count;
  }
  return count;
}

bool LargeNumber::operator<(const LargeNumber& other) const {
  if (mDigits.size() != other.mDigits.size()) return mDigits.size() < other.mDigits.size();
  return mDigits < other.mDigits;
}

bool LargeNumber::operator==(const LargeNumber& other) const { return mDigits == other.mDigits; }

LargeNumber& LargeNumber::operator++() {
  int carry = 1;
  for (auto it = mDigits.rbegin(); it != mDigits.rend() && carry > 0; ++it) {
    const int v = *it + carry;
    *it = static_cast<char>(v % 10);
    carry = v / 10;
  }
  if (carry > 0) mDigits.insert(mDigits.begin(), static_cast<char>(carry));
  return *this;
}

LargeNumber LargeNumber::operator++(int) {
  LargeNumber old(*this);
  ++*this;
  return old;
}

LargeNumber& LargeNumber::operator--() {
  if (mDigits.empty() || (mDigits.size() == 1 && mDigits[0] == 0)) return *this;
  int borrow = 1;
  for (auto it = mDigits.rbegin(); it != mDigits.rend() && borrow > 0; ++it) {
    int d = *it - borrow;
    if (d < 0) {
      d += 10;
      borrow = 1;
    } else {
      borrow = 0;
    }
    *it = static_cast<char>(d);
  }
  size_t leading = 0;
  while (leading + 1 < mDigits.size() && mDigits[leading] == 0) ++leading;
  mDigits.erase(mDigits.begin(), mDigits.begin() + static_cast<std::ptrdiff_t>(leading));
  return *this;
}

LargeNumber LargeNumber::operator--(int) {
  LargeNumber old(*this);
  --*this;
  return old;
}
