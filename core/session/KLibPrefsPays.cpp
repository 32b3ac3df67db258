// Countries for place completion: the table of all countries with their localised names and
// the countries in use, stored as rows of the key "kPrefsPaysAutoCompletion".

#include <map>
#include <string>
#include <vector>

#include "session/KLibLocalisation.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibStringCase.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

namespace {

struct PrefsPaysEntry {
  const char* localisationKey;
  const char* code;
};

// Every code is the ISO 3166-1 alpha-2 code, except the United Kingdom ("EN").
constexpr PrefsPaysEntry kPrefsPaysTable[] = {
    {"KVLOC_LIEU_PAYS_ALGERIE", "DZ"},       {"KVLOC_LIEU_PAYS_ALLEMAGNE", "DE"},
    {"KVLOC_LIEU_PAYS_ANDORRE", "AD"},       {"KVLOC_LIEU_PAYS_ARMENIE", "AM"},
    {"KVLOC_LIEU_PAYS_AUSTRALIE", "AU"},     {"KVLOC_LIEU_PAYS_AUTRICHE", "AT"},
    {"KVLOC_LIEU_PAYS_BELGIQUE", "BE"},      {"KVLOC_LIEU_PAYS_CANADA", "CA"},
    {"KVLOC_LIEU_PAYS_DANEMARK", "DK"},      {"KVLOC_LIEU_PAYS_ESPAGNE", "ES"},
    {"KVLOC_LIEU_PAYS_USA", "US"},           {"KVLOC_LIEU_PAYS_FINLANDE", "FI"},
    {"KVLOC_LIEU_PAYS_FRANCE", "FR"},        {"KVLOC_LIEU_PAYS_IRLANDE", "IE"},
    {"KVLOC_LIEU_PAYS_ITALIE", "IT"},        {"KVLOC_LIEU_PAYS_LIECHTENSTEIN", "LI"},
    {"KVLOC_LIEU_PAYS_LUXEMBOURG", "LU"},    {"KVLOC_LIEU_PAYS_MAROC", "MA"},
    {"KVLOC_LIEU_PAYS_MEXIQUE", "MX"},       {"KVLOC_LIEU_PAYS_MONACO", "MC"},
    {"KVLOC_LIEU_PAYS_NORVEGE", "NO"},       {"KVLOC_LIEU_PAYS_NOUVELLE_ZELANDE", "NZ"},
    {"KVLOC_LIEU_PAYS_PAYS_BAS", "NL"},      {"KVLOC_LIEU_PAYS_POLOGNE", "PL"},
    {"KVLOC_LIEU_PAYS_PORTUGAL", "PT"},      {"KVLOC_LIEU_PAYS_ROYAUME_UNI", "EN"},
    {"KVLOC_LIEU_PAYS_SUEDE", "SE"},         {"KVLOC_LIEU_PAYS_SUISSE", "CH"},
    {"KVLOC_LIEU_PAYS_TUNISIE", "TN"},
};

// The SQL text of the prepared statement with its bound values, for the log.
std::string PrefsPaysExpandedSql(const SQLiteStatement& statement) {
  char* expanded = sqlite3_expanded_sql(statement.GetStatementHandle());
  if (expanded == nullptr) return std::string();
  std::string text(expanded);
  sqlite3_free(expanded);
  return text;
}

}  // namespace

void KLibPrefsApp::InitTousPays() {
  // One entry per localised name, names in byte order; the first country of a name stays.
  std::map<std::string, std::string> codeByName;
  for (const PrefsPaysEntry& entry : kPrefsPaysTable) {
    const std::string name = mLocalisation != nullptr ? mLocalisation->GetLocalizedString(entry.localisationKey)
                                                      : std::string("xxx") + entry.localisationKey;
    codeByName.emplace(name, entry.code);
  }
  mTousPays.clear();
  for (const auto& [name, code] : codeByName) mTousPays.emplace_back(code, name);
}

void KLibPrefsApp::InsertPaysRow(SQLiteStatement& statement, const std::string& code) {
  statement.Sql("INSERT INTO Preferences (Categorie, Cle, Valeur, ValeurUCND) VALUES (?, ?, ?, ?)");
  statement.BindString(1, kPrefsCategoriePaysAutoCompletion);
  statement.BindString(2, kPrefsPaysAutoCompletion);
  statement.BindString(3, code);
  statement.BindString(4, StrUCD(code));
  KLIB_LOG(3, "KLibPrefsApp", "Req insert code pays : %s", PrefsPaysExpandedSql(statement).c_str());
  statement.ExecuteAndFinalize();
}

void KLibPrefsApp::ChangePaysUtilises(const std::vector<std::string>& codes) {
  EnsureLoaded();
  KLIB_LOG(3, "KLibPrefsApp", "ChangePaysUtilises : adresse param : %p", static_cast<const void*>(&codes));
  try {
    SQLiteStatement statement(&mDatabase);
    statement.SqlStatement("DELETE FROM Preferences WHERE Cle = 'kPrefsPaysAutoCompletion'");
    for (const std::string& code : codes) InsertPaysRow(statement, code);
    LoadCache();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibPrefsApp::CheckPays(const std::string& code, bool add) {
  try {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("DELETE FROM Preferences WHERE Cle = 'kPrefsPaysAutoCompletion' AND ValeurUCND = ?");
    statement.BindString(1, StrUCD(code));
    KLIB_LOG(3, "KLibPrefsApp", "Req delete code pays : %s", PrefsPaysExpandedSql(statement).c_str());
    statement.ExecuteAndFinalize();
    if (add) InsertPaysRow(statement, code);
    LoadCache();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}
