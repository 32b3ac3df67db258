#include "session/KLibAnyObject.h"

#include "session/KLibSQLText.h"

#include <cstdlib>
#include <typeinfo>

#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"

namespace {

// The number at the start of a text, read as strtoll with automatic base. With wholeText, the
// number must reach the last character of the text, otherwise std::bad_cast is thrown.
int64_t AnyObjectReadInteger(const std::string& text, bool wholeText) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const long long number = std::strtoll(begin, &end, 0);
  if (wholeText && end != begin + text.size()) throw std::bad_cast();
  return static_cast<int64_t>(number);
}

int32_t AnyObjectLow32(int64_t number) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
}

}  // namespace

namespace KLib {

KLibAnyObject::KLibAnyObject() : mType(EKLibNull), mValue("NULL") {}

KLibAnyObject::KLibAnyObject(int32_t value) : mType(EKLibInteger), mValue(std::to_string(value)) {}

KLibAnyObject::KLibAnyObject(int64_t value) : mType(EKLibInteger), mValue(std::to_string(value)) {}

KLibAnyObject::KLibAnyObject(const std::string& value) : mType(EKLibString), mValue(value) {}

KLibAnyObject::KLibAnyObject(const char* value) : mType(EKLibString), mValue(value != nullptr ? value : "") {}

KLibAnyObject::KLibAnyObject(bool value) : mType(EKLibBool), mValue(value ? "1" : "0") {}

KLibAnyObject& KLibAnyObject::operator=(int32_t value) {
  mType = EKLibInteger;
  mValue = std::to_string(value);
  return *this;
}

KLibAnyObject& KLibAnyObject::operator=(const std::string& value) {
  mType = EKLibString;
  mValue = value;
  return *this;
}

KLibAnyObject& KLibAnyObject::operator=(const char* value) {
  mType = EKLibString;
  mValue = value != nullptr ? value : "";
  return *this;
}

KLibAnyObject& KLibAnyObject::operator=(bool value) {
  mType = EKLibBool;
  mValue = value ? "1" : "0";
  return *this;
}

KLibAnyObject& KLibAnyObject::operator=(double value) {
  mType = EKLibDouble;
  mValue = StringWithFormat("%f", value);
  return *this;
}

std::string KLibAnyObject::StringValue() const {
  if (mType == EKLibString) return mValue;
  if (mType == EKLibNull) return std::string();
  throw std::bad_cast();
}

int32_t KLibAnyObject::IntValue() const {
  switch (mType) {
    case EKLibInteger:
      return AnyObjectLow32(AnyObjectReadInteger(mValue, false));
    case EKLibChar:
      return mValue.empty() ? 0 : static_cast<int32_t>(static_cast<int8_t>(mValue[0]));
    case EKLibNull:
      return 0;
    case EKLibLongInteger:
    case EKLibString:
    case EKLibDouble:
    case EKLibBool:
    case EKLibColor:
      return AnyObjectLow32(AnyObjectReadInteger(mValue, true));
  }
  throw std::bad_cast();
}

double KLibAnyObject::DoubleValue() const {
  if (mType == EKLibNull) return 0.0;
  if (mType == EKLibDouble || mType == EKLibString) return std::strtod(mValue.c_str(), nullptr);
  throw std::bad_cast();
}

bool KLibAnyObject::BoolValue() const {
  if (mType == EKLibNull) return false;
  if (mType == EKLibString) {
    const std::string lower = StrToLowerUTF8(mValue);
    if (lower == "false") return false;
    if (lower == "true") return true;
  }
  return mValue != "0";
}

std::string KLibAnyObject::SqlStringValue() const {
  if (mType == EKLibString) return EscapeSQLWithBornes(mValue);
  return mValue;
}

namespace {

const char* const kAnyObjectTypeNames[] = {"EKLibInteger", "EKLibLongInteger", "EKLibString", "EKLibChar",
                                           "EKLibDouble",  "EKLibBool",        "EKLibColor"};

}  // namespace

std::string KLibAnyObjectAccessor::GetTypeString() const {
  const int32_t kind = static_cast<int32_t>(mType);
  if (kind >= EKLibInteger && kind <= EKLibColor) return kAnyObjectTypeNames[kind];
  return "EKLibNull";
}

void KLibAnyObjectAccessor::TypeFromString(const std::string& name) {
  for (int32_t kind = EKLibInteger; kind <= EKLibColor; ++kind) {
    if (name == kAnyObjectTypeNames[kind]) {
      mType = static_cast<EKLibAnyObjectType>(kind);
      return;
    }
  }
  mType = EKLibNull;
}

}  // namespace KLib
