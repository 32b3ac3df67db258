// The two integrity steps driven by the rule file "RepairCallback.json": the check, which
// counts the records each rule finds in error, and the repair, which corrects them with the
// rule's repair SQL.
//
// The rule file is an application resource (never a file chosen by the user or read from the
// family package): a JSON array of rules, each an object with "name", "find" (pieces of one
// query, joined without separator), "repair" (pieces of correcting SQL, joined the same way),
// "minVersion" (the rule applies to files above that version) and "repairFunc" (the name of a
// built-in repair operation, used when "repair" is empty). The document is read and parsed
// again on every run and released at its end.
//
// The repair text of a rule may hold several statements: they are prepared and run one after
// the other, so that a failure stops at the statement that failed and is reported as such.
//
// A rule whose query fails (an SQLite error, as every query on a file SQLite cannot read) fails
// both steps; the repair also fails when the file is still not sound (IsDatabaseOK) after it.

#include <jansson.h>
#include <sqlite3.h>

#include <cstdint>
#include <exception>
#include <string>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibUpgradeSteps.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Targets of the integrity walks that select the check and the repair.
constexpr int kIntegrityCheckTarget = 2147483647;
constexpr int kIntegrityRepairTarget = 2147483646;

// The built-in repair operations a rule may name. They work on files of the older layout and
// come with its repair class; until then a rule that names one cannot be corrected.
const char* const kIntegrityBuiltInRepairs[] = {"RebuildPrenom", "RebuildCodeNom", "InsertLiensIndisForMissShared"};

// One rule of the file, as read from its JSON object.
struct IntegrityRuleFields {
  std::string name;
  std::string find;
  std::string repair;
  std::string repairFunc;
  int minVersion = 0;
};

// The string elements of a JSON array joined in order without separator; other elements are
// skipped. Empty for anything that is not an array.
std::string IntegrityJoinPieces(json_t* pieces) {
  std::string text;
  if (!json_is_array(pieces)) return text;
  const size_t count = json_array_size(pieces);
  for (size_t i = 0; i < count; ++i) {
    json_t* piece = json_array_get(pieces, i);
    if (json_is_string(piece)) text.append(json_string_value(piece), json_string_length(piece));
  }
  return text;
}

std::string IntegrityStringMember(json_t* rule, const char* key) {
  json_t* value = json_object_get(rule, key);
  return json_is_string(value) ? std::string(json_string_value(value), json_string_length(value)) : std::string();
}

IntegrityRuleFields IntegrityReadRule(json_t* rule) {
  IntegrityRuleFields fields;
  fields.name = IntegrityStringMember(rule, "name");
  fields.find = IntegrityJoinPieces(json_object_get(rule, "find"));
  fields.repair = IntegrityJoinPieces(json_object_get(rule, "repair"));
  fields.repairFunc = IntegrityStringMember(rule, "repairFunc");
  json_t* minVersion = json_object_get(rule, "minVersion");
  // Taken as a 32-bit signed integer; a missing member or any other JSON type counts as 0.
  if (json_is_integer(minVersion)) fields.minVersion = static_cast<int32_t>(json_integer_value(minVersion));
  return fields;
}

// Reads and parses the rule file; null (error filled, both parse messages logged) when its
// text is not a JSON document.
json_t* IntegrityLoadRules() {
  std::string text;
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback != nullptr) text = callback->GetResourceText("RepairCallback", "json");
  json_error_t error;
  json_t* root = json_loads(text.c_str(), 0, &error);
  if (root == nullptr) {
    KLIB_LOG(1, "KLibDatabaseFiler", "error : root");
    KLIB_LOG(1, "KLibDatabaseFiler", "error : on line %d: %s", error.line, error.text);
  }
  return root;
}

// Releases the parsed document when the scope ends.
struct IntegrityDocumentHolder {
  json_t* root;
  ~IntegrityDocumentHolder() {
    if (root != nullptr) json_decref(root);
  }
};

// Evaluates one rule on the statement: -1 when its minVersion passes it over, else the number
// of rows its "find" query returns (the statement then holds that query, reset, so that its
// rows can be read again). Throws SQLiteException when the query cannot be prepared or run.
int IntegrityEvaluateRule(SQLiteStatement& statement, const IntegrityRuleFields& rule, int fromVersion,
                          KLibProgressCallback* progressCallback) {
  if (rule.minVersion >= fromVersion) return -1;
  statement.Sql(rule.find);
  if (progressCallback != nullptr) progressCallback->ProcessEvents();
  return statement.CountRows();
}

// The message of a rule whose query could not run, with the reason.
void IntegrityLogUnevaluatedRule(const IntegrityRuleFields& rule, const std::string& reason) {
  KLIB_LOG(1, "KLibDatabaseFiler", "La regle %s n'a pas pu etre evaluee : %s", rule.name.c_str(), reason.c_str());
}

// Runs every statement of an SQL text in order, each prepared on its own; the first failure
// stops the text and is raised.
void IntegrityRunStatements(KLibDatabaseFiler* filer, const std::string& sql) {
  sqlite3* handle = filer->GetDatabaseHandle();
  if (handle == nullptr) KLIB_SQLITE_THROW("connection.sqliteHandle = nil. Problème Mutex évité.", sql);
  const char* cursor = sql.c_str();
  while (cursor != nullptr && *cursor != '\0') {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, cursor, -1, &statement, &tail) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(handle);
      sqlite3_finalize(statement);
      KLIB_SQLITE_THROW(message, std::string(cursor));
    }
    if (statement != nullptr) {
      int result = SQLITE_ROW;
      while (result == SQLITE_ROW) result = sqlite3_step(statement);
      if (result != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(handle);
        const std::string text = sqlite3_sql(statement) != nullptr ? sqlite3_sql(statement) : "";
        sqlite3_finalize(statement);
        KLIB_SQLITE_THROW(message, text);
      }
      sqlite3_finalize(statement);
    }
    if (tail == nullptr || tail == cursor) break;
    cursor = tail;
  }
}

bool IntegrityIsBuiltInRepair(const std::string& name) {
  for (const char* builtIn : kIntegrityBuiltInRepairs) {
    if (name == builtIn) return true;
  }
  return false;
}

// Loads the rule file and hands each of its rules, with a statement to evaluate it, to visit.
// False when the rule file cannot be read.
template <typename Visit>
bool IntegrityVisitRules(KLibDatabaseFiler* filer, Visit&& visit) {
  IntegrityDocumentHolder document{IntegrityLoadRules()};
  if (document.root == nullptr) return false;
  SQLiteStatement statement(filer);
  if (!json_is_array(document.root)) return true;
  const size_t count = json_array_size(document.root);
  for (size_t i = 0; i < count; ++i) {
    visit(statement, IntegrityReadRule(json_array_get(document.root, i)));
    statement.Finalize();
  }
  return true;
}

}  // namespace

bool DatabaseIntegrity(KLibDatabaseFiler* filer, int fromVersion, int toVersion, KLibDocumentCallback* documentCallback,
                       KLibProgressCallback* progressCallback, bool& applied) {
  (void)documentCallback;
  if (toVersion != kIntegrityCheckTarget) return true;
  applied = true;

  bool errorsFound = false;
  const bool read = IntegrityVisitRules(filer, [&](SQLiteStatement& statement, const IntegrityRuleFields& rule) {
    try {
      const int found = IntegrityEvaluateRule(statement, rule, fromVersion, progressCallback);
      if (found > 0) {
        KLIB_LOG(1, "KLibDatabaseFiler", "Il y a %d enregistrements en erreur sur %s", found, rule.name.c_str());
        errorsFound = true;
      }
    } catch (const SQLiteException& exception) {
      // A rule whose query cannot run has not looked at the file (a file SQLite cannot read
      // fails every query): the check cannot vouch for it.
      IntegrityLogUnevaluatedRule(rule, exception.GetErrorDescription());
      exception.Show("KompexSQLiteException");
      errorsFound = true;
    } catch (const std::exception& exception) {
      IntegrityLogUnevaluatedRule(rule, exception.what());
      errorsFound = true;
    }
  });
  if (!read) return false;
  KLIB_LOG(1, "KLibDatabaseFiler", "Verification terminee");
  return !errorsFound;
}

bool DatabaseRepairIntegrity(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                             KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                             bool& applied) {
  (void)documentCallback;
  if (toVersion != kIntegrityRepairTarget) return true;
  applied = true;

  bool failed = false;
  const bool read = IntegrityVisitRules(filer, [&](SQLiteStatement& statement, const IntegrityRuleFields& rule) {
    try {
      const int found = IntegrityEvaluateRule(statement, rule, fromVersion, progressCallback);
      if (found > 0) {
        if (!rule.repair.empty()) {
          KLIB_LOG(1, "KLibDatabaseFiler", "Correction des erreur sur %s", rule.name.c_str());
          try {
            IntegrityRunStatements(filer, rule.repair);
          } catch (const SQLiteException& exception) {
            exception.Show("KompexSQLiteException");
            failed = true;
          }
        } else {
          if (IntegrityIsBuiltInRepair(rule.repairFunc)) {
            KLIB_LOG(1, "KLibDatabaseFiler", "Repair operation %s is not available for this file",
                     rule.repairFunc.c_str());
          }
          failed = true;
          KLIB_LOG(1, "KLibDatabaseFiler", "AUCUNE REQUETTE DE CORRECTION POUR %s", rule.name.c_str());
        }
      }
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      failed = true;
    } catch (const std::exception& exception) {
      KLIB_LOG(1, "KLibDatabaseFiler", "%s : %s", rule.name.c_str(), exception.what());
      failed = true;
    }
  });
  if (!read) return false;
  // The rules only know the damage they look for: a file SQLite still finds damaged once they
  // ran (a corrupt page, a broken reference) is not repaired.
  if (!failed && !KLibDatabaseFiler::IsDatabaseOK(filer)) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Le fichier reste endommage apres la reparation");
    failed = true;
  }
  if (failed) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Reparation non terminee. Erreurs");
    return false;
  }
  KLIB_LOG(1, "KLibDatabaseFiler", "Reparation terminee avec succes");
  return true;
}
