#include "queries/KLibSqlExpression.h"

KLibSqlExpression::KLibSqlExpression(EKLibAnyObjectType kind, const std::string& argument) {
  mType = kind;
  mValue = argument;
}

KLibSqlExpression KLibSqlExpression::Now() { return KLibSqlExpression(EKLibSqlExpressionNow, "datetime('now')"); }

KLibSqlExpression KLibSqlExpression::UtcOf(const std::string& localDateTime) {
  return KLibSqlExpression(EKLibSqlExpressionUtcOf, localDateTime);
}

bool KLibSqlExpression::IsExpression(const KLib::KLibAnyObject& value) {
  return value.GetType() == EKLibSqlExpressionNow || value.GetType() == EKLibSqlExpressionUtcOf;
}

std::string KLibSqlExpression::SqlPlaceholder(const KLib::KLibAnyObject& value) {
  if (value.GetType() == EKLibSqlExpressionNow) return "datetime('now')";
  if (value.GetType() == EKLibSqlExpressionUtcOf) return "datetime( ?, 'utc' )";
  return "?";
}

bool KLibSqlExpression::TakesParameter(const KLib::KLibAnyObject& value) {
  return value.GetType() != EKLibSqlExpressionNow;
}
