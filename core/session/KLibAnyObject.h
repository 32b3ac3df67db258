#pragma once
// The core's variant value: one value of a small set of kinds, always held as its text form
// together with a kind tag. Used for column-to-value maps behind generic INSERT and UPDATE
// statements, list and statistics cells, and the options of exports and searches.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Kind tag of a variant value. The enumerator names are also the kind names of the JSON form.
enum EKLibAnyObjectType : int32_t {
  EKLibInteger = 0,
  EKLibLongInteger = 1,
  EKLibString = 2,
  EKLibChar = 3,
  EKLibDouble = 4,
  EKLibBool = 5,
  EKLibColor = 6,
  EKLibNull = 7,
};

namespace KLib {

class KLibAnyObject {
 public:
  // The NULL value: kind EKLibNull, text "NULL".
  KLibAnyObject();
  KLibAnyObject(const KLibAnyObject& other) = default;
  // Integer kind, decimal digits.
  KLibAnyObject(int32_t value);
  // Integer kind as well (not EKLibLongInteger), decimal digits.
  KLibAnyObject(int64_t value);
  // Text kind.
  KLibAnyObject(const std::string& value);
  KLibAnyObject(const char* value);
  // Boolean kind, "1" or "0".
  KLibAnyObject(bool value);

  KLibAnyObject& operator=(const KLibAnyObject& other) = default;
  KLibAnyObject& operator=(int32_t value);
  KLibAnyObject& operator=(const std::string& value);
  KLibAnyObject& operator=(const char* value);
  KLibAnyObject& operator=(bool value);
  // Real kind, fixed notation with six decimals (3.5 gives "3.500000").
  KLibAnyObject& operator=(double value);

  EKLibAnyObjectType GetType() const { return mType; }

  // The readers below throw std::bad_cast when the kind does not allow the conversion.

  // Text kind: the text; NULL: the empty text.
  std::string StringValue() const;
  // Integer kind: the number at the start of the text (base as strtol with base 0), the rest
  // ignored. Character kind: the first byte as a signed number. NULL: 0. Other kinds: the whole
  // text must be one number. The result is the low 32 bits of the number read.
  int32_t IntValue() const;
  // NULL: 0.0; real and text kinds: the number at the start of the text (as strtod).
  double DoubleValue() const;
  // NULL: false; a text "true"/"false" in any case gives its meaning; otherwise true unless the
  // text is exactly "0". Never throws.
  bool BoolValue() const;
  // The value as an SQL literal: a text escaped and between apostrophes (whatever it begins with:
  // SQL expressions are never texts), any other kind its text ("NULL" for the NULL value).
  // Never throws.
  std::string SqlStringValue() const;

 protected:
  EKLibAnyObjectType mType;
  std::string mValue;
};

// Opens a value's kind and raw text for serialisation.
class KLibAnyObjectAccessor : public KLibAnyObject {
 public:
  KLibAnyObjectAccessor() = default;
  KLibAnyObjectAccessor(const KLibAnyObject& other) : KLibAnyObject(other) {}

  // The enumerator name of the kind; "EKLibNull" for the NULL kind and any unknown number.
  std::string GetTypeString() const;
  // The raw text, whatever the kind.
  const std::string& Value() const { return mValue; }
  // Sets the kind whose enumerator name equals the text exactly; any other text gives EKLibNull.
  void TypeFromString(const std::string& name);
  // Replaces the raw text; the kind stays and the text is not checked against it.
  void SetValue(const std::string& value) { mValue = value; }
  // A plain value with the same kind and text.
  KLibAnyObject operator()() const { return KLibAnyObject(*this); }
};

// Map of variant values ordered by byte-wise comparison of the keys, and a list of such maps.
typedef std::map<std::string, KLibAnyObject> KLibAnyObjectMap;
typedef std::vector<std::shared_ptr<KLibAnyObjectMap>> KLibAnyObjectMapList;

}  // namespace KLib
