// GCC 12 reports a false "may be used uninitialized" inside <regex> when the sanitizers are
// on; the warning is silenced for this file only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "database/KLibSQLFunctions.h"

#include <cstring>
#include <exception>
#include <regex>
#include <string>

#include "session/KLibComparisonForms.h"
#include "session/KLibSQLText.h"
#include "database/KLibEvenementTypes.h"
#include "session/KLibConstants.h"
#include "session/KLibLog.h"
#include "session/KLibStringCase.h"

namespace {

// ---- Text of an SQL value or of a collation operand ----

// The collation operand as a string of exactly the length SQLite gives (never terminated).
std::string SQLFunctionsOperand(const void* bytes, int length) {
  if (bytes == nullptr || length <= 0) return std::string();
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(length));
}

// The UTF-8 text of a function argument; false when the argument is NULL or the text cannot
// be obtained (the context then holds the result already).
bool SQLFunctionsArgumentText(sqlite3_context* context, sqlite3_value* value, std::string& text) {
  if (sqlite3_value_type(value) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return false;
  }
  const unsigned char* bytes = sqlite3_value_text(value);
  if (bytes == nullptr) {
    sqlite3_result_error_nomem(context);
    return false;
  }
  text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(sqlite3_value_bytes(value)));
  return true;
}

// ---- REGEXP ----

// The standard library's matcher recurses once per character of the text: a long text
// exhausts the stack of a secondary thread (about 2500 characters in 512 KiB). The texts the
// core matches (date texts, media file names) are far shorter.
constexpr size_t kSQLFunctionsRegexpMaxText = 1024;

// SQLite calls «X REGEXP Y» as REGEXP(Y, X): the expression comes first.
void SQLFunctionsRegexp(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
  if (argumentCount < 2) {
    sqlite3_result_null(context);
    return;
  }
  std::string pattern;
  std::string subject;
  if (!SQLFunctionsArgumentText(context, arguments[0], pattern)) return;
  if (!SQLFunctionsArgumentText(context, arguments[1], subject)) return;
  if (subject.size() > kSQLFunctionsRegexpMaxText) {
    // Unknown rather than a guess: the row matches neither REGEXP nor NOT REGEXP.
    KLIB_LOG(2, "KLibDatabaseFiler", "REGEXP : text of %zu bytes not matched", subject.size());
    sqlite3_result_null(context);
    return;
  }
  try {
    const std::regex expression(pattern, std::regex::ECMAScript);
    sqlite3_result_int(context, std::regex_match(subject, expression) ? 1 : 0);
  } catch (const std::exception& error) {
    // An invalid expression (std::regex_error), a match too complex, or memory exhausted.
    const std::string message = std::string("REGEXP: ") + error.what();
    sqlite3_result_error(context, message.c_str(), -1);
  }
}

// ---- Event-type priorities ----

// One argument read as a 32-bit integer (NULL reads 0, a numeric text its value); any other
// number of arguments gives 0.
template <int (*Priority)(int)>
void SQLFunctionsEventTypePriority(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
  if (argumentCount != 1) {
    sqlite3_result_int(context, 0);
    return;
  }
  sqlite3_result_int(context, Priority(sqlite3_value_int(arguments[0])));
}

// ---- _MIN0 ----

struct SQLFunctionsMin0State {
  double minimum;
  int kept;
};

void SQLFunctionsMin0Step(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
  if (argumentCount < 1) return;
  double value = 0.0;
  switch (sqlite3_value_type(arguments[0])) {
    case SQLITE_INTEGER:
      // Read whole: a 64-bit value cut to 32 bits could turn into 0 or change its sign.
      value = static_cast<double>(sqlite3_value_int64(arguments[0]));
      break;
    case SQLITE_FLOAT:
      value = sqlite3_value_double(arguments[0]);
      break;
    default:
      return;
  }
  if (value == 0.0) return;
  // SQLite hands out the state zeroed the first time it is asked for in a group.
  auto* state = static_cast<SQLFunctionsMin0State*>(sqlite3_aggregate_context(context, sizeof(SQLFunctionsMin0State)));
  if (state == nullptr) {
    sqlite3_result_error_nomem(context);
    return;
  }
  if (!state->kept || value < state->minimum) {
    state->minimum = value;
    state->kept = 1;
  }
}

void SQLFunctionsMin0Final(sqlite3_context* context) {
  // Asking for no bytes gives no state to a group where nothing was kept.
  const auto* state = static_cast<SQLFunctionsMin0State*>(sqlite3_aggregate_context(context, 0));
  sqlite3_result_double(context, state != nullptr && state->kept ? state->minimum : 0.0);
}

// ---- Collations ----

enum class SQLFunctionsForm { Comparison, UpperCase, Raw };

std::string SQLFunctionsApplyForm(std::string text, SQLFunctionsForm form) {
  switch (form) {
    case SQLFunctionsForm::Comparison:
      return StrToUCD(text, ucdStandard);
    case SQLFunctionsForm::UpperCase:
      return StrToUpperUTF8(text);
    case SQLFunctionsForm::Raw:
      break;
  }
  return text;
}

int SQLFunctionsByteOrder(const std::string& first, const std::string& second) {
  const int order = first.compare(second);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// 0 when the relation of the mode holds between a and b, 1 when it does not. Equality also
// orders unequal texts, so that the equality collations stay consistent orders.
int SQLFunctionsTestRelation(const std::string& a, const std::string& b, int32_t mode) {
  bool holds = false;
  switch (mode) {
    case kSQLMatchEqual:
      return SQLFunctionsByteOrder(a, b);
    case kSQLMatchBeginsWith:
      holds = HasPrefix(a, b, false);
      break;
    case kSQLMatchContains:
      holds = a.find(b) != std::string::npos;
      break;
    case kSQLMatchNotContains:
      holds = a.find(b) == std::string::npos;
      break;
    case kSQLMatchEndsWith:
      holds = HasSuffix(a, b, false);
      break;
    default:
      break;
  }
  return holds ? 0 : 1;
}

template <SQLFunctionsForm Form>
int SQLFunctionsTestingCollation(void* userData, int lengthA, const void* bytesA, int lengthB, const void* bytesB) {
  if (userData == nullptr) return 1;
  const int32_t mode = *static_cast<const int32_t*>(userData);
  const std::string a = SQLFunctionsApplyForm(SQLFunctionsOperand(bytesA, lengthA), Form);
  const std::string b = SQLFunctionsApplyForm(SQLFunctionsOperand(bytesB, lengthB), Form);
  return SQLFunctionsTestRelation(a, b, mode);
}

int SQLFunctionsCollationTriUCD(void*, int lengthA, const void* bytesA, int lengthB, const void* bytesB) {
  const std::string a = StrToUCD(SQLFunctionsOperand(bytesA, lengthA), ucdStandard);
  const std::string b = StrToUCD(SQLFunctionsOperand(bytesB, lengthB), ucdStandard);
  return SQLFunctionsByteOrder(a, b);
}

int SQLFunctionsCollationTriSosa(void*, int lengthA, const void* bytesA, int lengthB, const void* bytesB) {
  if (lengthA != lengthB) return lengthA - lengthB;
  if (lengthA <= 0 || bytesA == nullptr || bytesB == nullptr) return 0;
  const int order = std::memcmp(bytesA, bytesB, static_cast<size_t>(lengthA));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void SQLFunctionsRegisterTesting(sqlite3* handle, const std::string& name, const int32_t* mode,
                                 int (*collation)(void*, int, const void*, int, const void*)) {
  // SQLite only hands the pointer back; the collations never write through it.
  sqlite3_create_collation(handle, name.c_str(), SQLITE_UTF8, const_cast<int32_t*>(mode), collation);
}

}  // namespace

void RegisterSQLFunctions(sqlite3* handle, const KLibSQLMatchModes& matchModes) {
  if (handle == nullptr) return;

  sqlite3_create_function_v2(handle, "REGEXP", 2, SQLITE_ANY, nullptr, SQLFunctionsRegexp, nullptr, nullptr,
                             nullptr);
  // Registered for any number of arguments: a call with other than one argument answers 0.
  sqlite3_create_function_v2(handle, kSql_EVENT_TYPE_PRIORITY.c_str(), -1, SQLITE_ANY, nullptr,
                             SQLFunctionsEventTypePriority<EventTypePriority>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(handle, kSql_EVENT_TYPE_MAJOR_GROUP_PRIORITY.c_str(), -1, SQLITE_ANY, nullptr,
                             SQLFunctionsEventTypePriority<EventTypeMajorGroupPriority>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(handle, kSql_MIN0.c_str(), -1, SQLITE_ANY, nullptr, nullptr, SQLFunctionsMin0Step,
                             SQLFunctionsMin0Final, nullptr);

  constexpr SQLFunctionsForm kComparison = SQLFunctionsForm::Comparison;
  constexpr SQLFunctionsForm kUpperCase = SQLFunctionsForm::UpperCase;
  constexpr SQLFunctionsForm kRaw = SQLFunctionsForm::Raw;
  const int32_t* modes = matchModes.data();
  SQLFunctionsRegisterTesting(handle, kSql_COMMENCE, &modes[1], SQLFunctionsTestingCollation<kComparison>);
  SQLFunctionsRegisterTesting(handle, kSql_EGAL, &modes[0], SQLFunctionsTestingCollation<kComparison>);
  SQLFunctionsRegisterTesting(handle, kSql_CONTIENT, &modes[2], SQLFunctionsTestingCollation<kComparison>);
  SQLFunctionsRegisterTesting(handle, kSql_CONTIENT_PAS, &modes[3], SQLFunctionsTestingCollation<kComparison>);
  SQLFunctionsRegisterTesting(handle, kSql_FINIT, &modes[4], SQLFunctionsTestingCollation<kComparison>);
  sqlite3_create_collation(handle, kSql_TRI_UCD.c_str(), SQLITE_UTF8, nullptr, SQLFunctionsCollationTriUCD);
  SQLFunctionsRegisterTesting(handle, kSql_EGAL_NOCASE, &modes[5], SQLFunctionsTestingCollation<kUpperCase>);
  SQLFunctionsRegisterTesting(handle, kSql_CONTIENT_NOCASE, &modes[6], SQLFunctionsTestingCollation<kUpperCase>);
  SQLFunctionsRegisterTesting(handle, kSql_COMMENCE_NOCASE, &modes[7], SQLFunctionsTestingCollation<kUpperCase>);
  SQLFunctionsRegisterTesting(handle, kSql_FINIT_NOCASE, &modes[8], SQLFunctionsTestingCollation<kUpperCase>);
  SQLFunctionsRegisterTesting(handle, kSql_CONTIENT_WITHCASE, &modes[9], SQLFunctionsTestingCollation<kRaw>);
  SQLFunctionsRegisterTesting(handle, kSql_COMMENCE_WITHCASE, &modes[10], SQLFunctionsTestingCollation<kRaw>);
  SQLFunctionsRegisterTesting(handle, kSql_FINIT_WITHCASE, &modes[11], SQLFunctionsTestingCollation<kRaw>);
  sqlite3_create_collation(handle, kSql_TRI_SOSA.c_str(), SQLITE_UTF8, nullptr, SQLFunctionsCollationTriSosa);
}

#pragma GCC diagnostic pop
