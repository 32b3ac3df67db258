#pragma once
// SQL expressions inside a column-to-value map.
//
// The values of a column map (std::map<std::string, KLib::KLibAnyObject>) handed to
// KLibRequete::Insert and KLibRequete::Update are bound as statement parameters, whatever
// their text says: a text beginning "datetime(" is stored as that text. When a column must be
// computed by SQLite (the current time, a local time converted to UTC), the value is an
// expression, a separate kind of value that only program code can build, through the
// factories below. An expression survives copies into KLib::KLibAnyObject (it is a
// KLib::KLibAnyObject of a kind of its own); it cannot be built from a text, a JSON form or
// anything read from a family file.

#include <string>

#include "session/KLibAnyObject.h"

// Kinds of the expression values. They lie outside the kinds of EKLibAnyObjectType that the
// rest of the program uses, so no value read or parsed can take them.
inline constexpr EKLibAnyObjectType EKLibSqlExpressionNow = static_cast<EKLibAnyObjectType>(0x5145);
inline constexpr EKLibAnyObjectType EKLibSqlExpressionUtcOf = static_cast<EKLibAnyObjectType>(0x5146);

class KLibSqlExpression : public KLib::KLibAnyObject {
 public:
  // The current UTC time as SQLite computes it: datetime('now').
  static KLibSqlExpression Now();
  // The UTC form of a local date-time text: datetime( ?, 'utc' ), the text bound as the
  // parameter (never written into the SQL).
  static KLibSqlExpression UtcOf(const std::string& localDateTime);

  // Whether the value is an expression built by one of the factories.
  static bool IsExpression(const KLib::KLibAnyObject& value);
  // The SQL text that stands for the value in a statement: the expression with "?" for its
  // argument, or "?" alone for a plain value (bound as it is).
  static std::string SqlPlaceholder(const KLib::KLibAnyObject& value);
  // Whether the value takes a bound parameter (every plain value, and UtcOf's text).
  static bool TakesParameter(const KLib::KLibAnyObject& value);

 private:
  KLibSqlExpression(EKLibAnyObjectType kind, const std::string& argument);
};
