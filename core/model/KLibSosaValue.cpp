// Sosa values: parent and child positions, ordering, texts; the integer conversions of Sosa
// number texts.

#include "model/KLibSosaValue.h"

#include <cstdlib>
#include <sstream>

KLibSosaValue::KLibSosaValue() = default;

KLibSosaValue::KLibSosaValue(const KLibSosaValue& other) = default;

KLibSosaValue& KLibSosaValue::operator=(const KLibSosaValue& other) = default;

KLibSosaValue::KLibSosaValue(const LargeNumber& number, int generation)
    : mNumber(number), mGeneration(generation) {}

KLibSosaValue::KLibSosaValue(const std::string& text, const std::string& /*separator*/)
    : mNumber(text, " ") {
  // Blanks are what is skipped, whatever the caller passes.
  ComputeGeneration();
}

KLibSosaValue::KLibSosaValue(int64_t value) : mNumber(value) { ComputeGeneration(); }

KLibSosaValue::~KLibSosaValue() = default;

void KLibSosaValue::ComputeGeneration() { mGeneration = mNumber.GetGeneration(); }

KLibSosaValue KLibSosaValue::GetPere() const {
  return KLibSosaValue(mNumber.Double(0), mGeneration == -1 ? -1 : mGeneration + 1);
}

KLibSosaValue KLibSosaValue::GetMere() const {
  return KLibSosaValue(mNumber.Double(1), mGeneration == -1 ? -1 : mGeneration + 1);
}

KLibSosaValue KLibSosaValue::GetParent(bool mere) const { return mere ? GetMere() : GetPere(); }

KLibSosaValue KLibSosaValue::GetEnfant() const {
  if (mGeneration == 0) return KLibSosaValue();
  return KLibSosaValue(mNumber.Half(), mGeneration - 1);
}

bool KLibSosaValue::IsEven() const { return !mNumber.IsOdd(); }

bool KLibSosaValue::IsOdd() const { return mNumber.IsOdd(); }

bool KLibSosaValue::IsCouple(const KLibSosaValue& other) const {
  if (IsEven()) {
    LargeNumber suivant(mNumber);
    ++suivant;
    return suivant == other.mNumber;
  }
  if (other.IsEven()) {
    LargeNumber suivant(other.mNumber);
    ++suivant;
    return suivant == mNumber;
  }
  return false;
}

std::string KLibSosaValue::ToString() const { return mNumber.ToString(); }

std::string KLibSosaValue::ToString(const std::string& separator) const {
  const std::string plain = mNumber.ToString();
  if (separator.empty()) return plain;
  const size_t length = plain.size();
  std::string grouped;
  grouped.reserve(length + (length / 3) * separator.size());
  for (size_t i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) grouped += separator;
    grouped.push_back(plain[i]);
  }
  return grouped;
}

bool KLibSosaValue::operator<(const KLibSosaValue& other) const { return mNumber < other.mNumber; }

bool KLibSosaValue::operator==(const KLibSosaValue& other) const { return mNumber == other.mNumber; }

KLibSosaValue& KLibSosaValue::operator++() {
  ++mNumber;
  return *this;
}

KLibSosaValue KLibSosaValue::operator++(int) {
  KLibSosaValue old(*this);
  ++mNumber;
  return old;
}

KLibSosaValue& KLibSosaValue::operator--() {
  --mNumber;
  return *this;
}

KLibSosaValue KLibSosaValue::operator--(int) {
  KLibSosaValue old(*this);
  --mNumber;
  return old;
}

int64_t SosaNumberToLong(const std::string& text) {
  if (text.empty() || text == "0") return 0;
  // strtoll: leading white space, optional sign, stops at the first non-digit, clamps to the
  // 64-bit range on overflow.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value == 0) return -1;
  return static_cast<int64_t>(value);
}

std::string LongToString(int64_t value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string FormatSosaNumber(const std::string& text, bool grouped) {
  const KLibSosaValue value(text, " ");
  return grouped ? value.ToString(" ") : value.ToString();
}
