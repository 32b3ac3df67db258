#include "database/KLibSharedData.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibGazetteerReader.h"
#include "session/KLibSQLText.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

KLIB_REGISTER_LOG_CATEGORY(kSharedDataLogCategory, "KLibSharedData");

SQLiteDatabase KLibSharedData::sDataDatabase;
SQLiteDatabase KLibSharedData::sLieuxDatabase;
std::map<std::string, std::string> KLibSharedData::sExceptions;
std::vector<std::string> KLibSharedData::sMotsIgnores;
std::vector<std::string> KLibSharedData::sParticules;
std::vector<std::string> KLibSharedData::sMotsPrenoms;
std::map<std::string, std::string, CompareStr_LongDESC_AlphaASC> KLibSharedData::sProfessions;
std::atomic<bool> KLibSharedData::sExceptionsLoaded{false};

namespace {

const char* const kSharedDataParticules[] = {
    "AF", "AM", "AN",  "AP", "AUF", "AV", "DA", "DAS", "DE",  "DEL", "DEN", "DER", "DES", "DI",  "DOS", "DU",  "ET",
    "IM", "LA", "LAS", "LES", "LO", "LOS", "MAB", "OF", "TEN", "TER", "VAN", "VOM", "VON", "ZU", "ZUM", "ZUR",
};

const char* const kSharedDataMotsPrenoms[] = {
    // Roman numerals from two to twenty-five, without the one-letter numerals.
    "II", "III", "IV", "VI", "VII", "VIII", "IX", "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX",
    "XXI", "XXII", "XXIII", "XXIV", "XXV",
    // Ordinal suffixes.
    "ST", "ND", "RD", "ER", "ERE",
    // Words that introduce another name or a nickname.
    "AB", "AKA", "ALIAS", "ALSO", "AND", "AP", "AS", "AU", "AUX", "AVEC", "CALLED", "DE", "DES", "DIT", "DITE", "DU",
    "ET", "LE", "LA", "NA", "NAMED", "OF", "OR", "OU", "SURNOMME", "SURNOMMEE", "THE",
    // Words that stand for an unnamed child.
    "ENFANT", "ENFANTS", "FILS", "FILLE", "CHILD", "CHILDREN", "SON", "DAUGHTER",
};

// Guards the filling of the exception lists and of the profession map.
std::mutex& SharedDataExceptionsMutex() {
  static std::mutex mutex;
  return mutex;
}
std::mutex& SharedDataProfessionsMutex() {
  static std::mutex mutex;
  return mutex;
}

bool SharedDataFileExists(const std::string& path) {
  struct stat status;
  return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

// Opens one reference database read-only; a missing or unreadable file leaves it closed.
bool SharedDataOpenReadOnly(SQLiteDatabase& database, const std::string& path) {
  try {
    database.Close();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  if (!SharedDataFileExists(path)) {
    KLIB_LOG(1, "KLibSharedData", "Reference database missing: %s", path.c_str());
    return false;
  }
  try {
    database.OpenWithFlags(path, SQLITE_OPEN_READONLY, nullptr);
    // A file that is no database opens all the same: read its schema now.
    SQLiteStatement statement(&database);
    statement.FirstValueInt("SELECT count(*) FROM sqlite_master", 0);
    return true;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    KLIB_LOG(1, "KLibSharedData", "Reference database unreadable: %s", path.c_str());
  }
  try {
    database.Close();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return false;
}

// Runs a one-column text query with bound texts on the gazetteer: the first row's value, ""
// without a row or on failure.
std::string SharedDataFirstText(KLibGazetteerReader* reader, const std::string& sql,
                                const std::vector<std::string>& values) {
  std::string result;
  KLibGazetteerReader::FirstRow(reader, sql, values,
                                [&](SQLiteStatement& statement) { result = statement.GetColumnString(0); });
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Object, databases and word lists

KLibSharedData::KLibSharedData() {
  InstallComparisonWordLists();
  sParticules.insert(sParticules.end(), std::begin(kSharedDataParticules), std::end(kSharedDataParticules));
  sMotsPrenoms.insert(sMotsPrenoms.end(), std::begin(kSharedDataMotsPrenoms), std::end(kSharedDataMotsPrenoms));
}

KLibSharedData::~KLibSharedData() = default;

bool KLibSharedData::OpenDatabases(const std::string& dataPath, const std::string& lieuxPath) {
  InstallComparisonWordLists();
  const bool dataOpen = SharedDataOpenReadOnly(sDataDatabase, dataPath);
  const bool lieuxOpen = SharedDataOpenReadOnly(sLieuxDatabase, lieuxPath);
  ForgetLoadedLists();
  return dataOpen && lieuxOpen;
}

void KLibSharedData::CloseDatabases() {
  for (SQLiteDatabase* database : {&sDataDatabase, &sLieuxDatabase}) {
    try {
      database->Close();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
  ForgetLoadedLists();
}

void KLibSharedData::ForgetLoadedLists() {
  {
    std::lock_guard<std::mutex> lock(SharedDataExceptionsMutex());
    sExceptions.clear();
    sMotsIgnores.clear();
    sExceptionsLoaded.store(false, std::memory_order_release);
  }
  std::lock_guard<std::mutex> lock(SharedDataProfessionsMutex());
  sProfessions.clear();
}

void KLibSharedData::ReleaseMemory() {
  for (SQLiteDatabase* database : {&sDataDatabase, &sLieuxDatabase}) {
    if (!database->IsOpen()) continue;
    try {
      database->ReleaseCacheMemory();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
}

void KLibSharedData::LoadExceptions() {
  if (sExceptionsLoaded.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(SharedDataExceptionsMutex());
  if (sExceptionsLoaded.load(std::memory_order_relaxed)) return;
  if (!sLieuxDatabase.IsOpen()) {
    KLIB_LOG(2, "KLibSharedData", "Gazetteer not open: place names are compared without exceptions");
  } else {
    try {
      SQLiteStatement statement(&sLieuxDatabase);
      statement.Sql("SELECT source,destination FROM exceptions");
      while (statement.FetchRow()) {
        const std::string source = StrUCD(statement.GetColumnString("source"));
        const std::string destination = StrUCD(statement.GetColumnString("destination"));
        if (source.empty()) continue;
        if (!destination.empty()) {
          sExceptions.emplace(source, destination);
        } else {
          sMotsIgnores.push_back(source);
        }
      }
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
  sExceptionsLoaded.store(true, std::memory_order_release);
}

void KLibSharedData::InstallComparisonWordLists() { SetComparisonWordListsSource(&KLibSharedData::ComparisonWordLists); }

KLibComparisonWordLists KLibSharedData::ComparisonWordLists() {
  LoadExceptions();
  return {&sExceptions, &sMotsIgnores, &sParticules, &sMotsPrenoms};
}

// ---------------------------------------------------------------------------------------------
// Settings the lookups follow

KLibPrefsApp* KLibSharedData::GetPrefs(KLibDatabaseFiler* connexion) {
  KLibSession* session = connexion != nullptr ? connexion->GetSession() : nullptr;
  return session != nullptr ? session->GetPrefs() : nullptr;
}

bool KLibSharedData::UsePostalCode(KLibDatabaseFiler* connexion) {
  KLibPrefsApp* prefs = GetPrefs(connexion);
  return prefs != nullptr && prefs->GetPreferenceBool(kPrefsPaysUsePostalCode, false);
}

std::string KLibSharedData::GetLanguage(KLibSession* session) {
  if (session == nullptr || session->GetPrefs() == nullptr) return std::string();
  return session->GetPrefs()->CurrentAppLanguage();
}

// ---------------------------------------------------------------------------------------------
// Communes and divisions

std::string KLibSharedData::SqlPaysUtilises(KLibSession* session, const std::string& alias) {
  const std::string prefix = alias.empty() ? std::string() : alias + ".";
  std::string codes;
  if (session != nullptr && session->GetPrefs() != nullptr) {
    for (const std::string& code : session->GetPrefs()->GetPaysUtilises()) {
      if (!codes.empty()) codes += ", ";
      codes += EscapeSQLWithBornes(code);
    }
  }
  return prefix + "codePays in (" + codes + ") ORDER BY " + prefix + "nomUCD";
}

void KLibSharedData::FindCommunes(KLibDatabaseFiler* connexion, std::vector<int>& ids, const std::string& text) {
  ids.clear();
  KLibPrefsApp* prefs = GetPrefs(connexion);
  if (prefs == nullptr || prefs->GetPaysUtilises().empty()) return;
  const std::string countries = SqlPaysUtilises(connexion->GetSession(), "com");
  if (text.size() < 2) return;

  // The typed words as the gazetteer's comparison names hold them: ignored words dropped,
  // exceptions replaced. The lists are used as they stand; while they are not loaded (or
  // being loaded by another thread) none applies.
  const bool listsReady = ExceptionsLoaded();
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, StrUCD(text), " -'");
  std::string form;
  for (const std::string& piece : pieces) {
    if (listsReady && std::find(sMotsIgnores.begin(), sMotsIgnores.end(), piece) != sMotsIgnores.end()) continue;
    const auto exception = listsReady ? sExceptions.find(piece) : sExceptions.end();
    form += (listsReady && exception != sExceptions.end() && !exception->second.empty()) ? exception->second : piece;
    form += " ";
  }
  form = StrTrim(form);
  if (form.empty()) return;
  if (!sLieuxDatabase.IsOpen()) return;

  const char* column = "com.nomUCD";
  if (text[0] >= '0' && text[0] <= '9') column = UsePostalCode(connexion) ? "com.CodePostal" : "com.CodeINSEE";

  // The typed text is a prefix: "%" and "_" typed by the user are matched as themselves.
  const std::string pattern = StrLikePattern(StrLikeEscape(form), 1);

  try {
    SQLiteStatement statement(&sLieuxDatabase);
    statement.Sql(StringWithFormat(
        "SELECT DISTINCT com.id FROM communes com LEFT JOIN lieuxAdmin2 dep ON com.codeLieuxAdmin2 =  "
        "dep.codeLieuxAdmin2 AND com.codePays = dep.codePays WHERE %s LIKE ? ESCAPE '\\' AND %s , dep.nomUCD",
        column, countries.c_str()));
    statement.BindString(1, pattern);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

std::string KLibSharedData::GetCodePays(const std::string& name, KLibGazetteerReader* reader) {
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.size() <= 2) return std::string();
  return SharedDataFirstText(reader, "SELECT codePays FROM pays where nomUCD = ?", {form});
}

std::string KLibSharedData::GetCodeLieuxAdmin1(const std::string& name, const std::string& codePays,
                                               KLibGazetteerReader* reader) {
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.empty()) return std::string();
  // A name of two bytes is taken for a division code.
  const char* column = name.size() == 2 ? "codeLieuxAdmin1" : "nomUCD";
  std::vector<std::string> values{form};
  std::string condition;
  if (!codePays.empty()) {
    condition = " AND codePays = ?";
    values.push_back(codePays);
  }
  return SharedDataFirstText(
      reader, StringWithFormat("SELECT codeLieuxAdmin1 FROM lieuxAdmin1 WHERE %s = ?%s", column, condition.c_str()),
      values);
}

std::string KLibSharedData::GetCodeLieuxAdmin2(const std::string& name, const std::string& codeLieuxAdmin1,
                                               const std::string& codePays, KLibGazetteerReader* reader) {
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.empty()) return std::string();
  std::vector<std::string> values{form};
  std::string condition;
  if (!codeLieuxAdmin1.empty()) {
    condition += " AND codeLieuxAdmin1 = ?";
    values.push_back(codeLieuxAdmin1);
  }
  if (!codePays.empty()) {
    condition += " AND codePays = ?";
    values.push_back(codePays);
  }
  return SharedDataFirstText(
      reader, StringWithFormat("SELECT codeLieuxAdmin2 FROM lieuxAdmin2 WHERE nomUCD = ?%s", condition.c_str()),
      values);
}

std::string KLibSharedData::GetCodePostal(const std::string& name, const std::string& codePays,
                                          KLibGazetteerReader* reader) {
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.empty()) return std::string();
  std::vector<std::string> values{form};
  if (!codePays.empty()) values.push_back(codePays);
  std::string result;
  KLibGazetteerReader::FirstRow(reader,
                                codePays.empty() ? "SELECT CodePostal FROM communes WHERE nomUCD = ?"
                                                 : "SELECT CodePostal FROM communes WHERE nomUCD = ? AND codePays = ?",
                                values, [&](SQLiteStatement& statement) {
                                  const std::string code = statement.GetColumnString("CodePostal");
                                  result = code.empty() ? std::string("vide") : code;
                                });
  return result;
}

int KLibSharedData::CountCommunes(const std::string& name, KLibGazetteerReader* reader) {
  if (name.empty()) return 0;
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.empty()) return 0;
  int count = 0;
  KLibGazetteerReader::FirstRow(reader, "SELECT count(*) as nbre FROM Communes WHERE nomUCD = ?", {form},
                                [&](SQLiteStatement& statement) { count = statement.GetColumnInt("nbre"); });
  return count;
}

// ---------------------------------------------------------------------------------------------
// First names and professions

void KLibSharedData::FindPrenoms(std::vector<int>& indexes, std::vector<std::string>& prenoms, const std::string& text,
                                 bool indexesOnly, int limit) {
  indexes.clear();
  prenoms.clear();
  const std::string form = StrToUCD(text, ucdPrenoms);
  if (form.empty() || !sDataDatabase.IsOpen()) return;
  // The range builder undoes doubled apostrophes first: hand it the escaped form so that the
  // bounds stand for the form exactly.
  const std::string range = StrSqlPrefixRange(EscapeSQL(form), "Recherche");
  if (range.empty()) return;
  std::string sql = StringWithFormat("SELECT ind %s FROM Prenoms WHERE %s ORDER BY Recherche",
                                     indexesOnly ? "" : ",Prenom ", range.c_str());
  if (limit > 0) sql += StringWithFormat(" LIMIT %d", limit);
  try {
    SQLiteStatement statement(&sDataDatabase);
    statement.Sql(sql);
    while (statement.FetchRow()) {
      indexes.push_back(statement.GetColumnInt("ind"));
      if (!indexesOnly) prenoms.push_back(statement.GetColumnString("Prenom"));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

const std::map<std::string, std::string, CompareStr_LongDESC_AlphaASC>& KLibSharedData::GetProfessions(
    KLibSession* session) {
  std::lock_guard<std::mutex> lock(SharedDataProfessionsMutex());
  if (!sProfessions.empty() || !sDataDatabase.IsOpen()) return sProfessions;
  try {
    SQLiteStatement statement(&sDataDatabase);
    statement.Sql("SELECT profession, Recherche FROM Professions WHERE locale = ?");
    statement.BindString(1, GetLanguage(session));
    while (statement.FetchRow()) {
      sProfessions.emplace(statement.GetColumnString("Recherche"), UnEscapeSQL(statement.GetColumnString("profession")));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return sProfessions;
}

void KLibSharedData::FindProfessions(KLibSession* session, std::vector<std::pair<int, std::string>>& professions,
                                     const std::string& text, int limit) {
  professions.clear();
  const std::string form = StrToUCD(text, ucdStandard);
  if (form.empty() || !sDataDatabase.IsOpen()) return;
  const std::string range = StrSqlPrefixRange(EscapeSQL(form), "Recherche");
  if (range.empty()) return;
  std::string sql = StringWithFormat(
      "SELECT ind, profession FROM Professions WHERE %s AND locale=? ORDER BY Recherche", range.c_str());
  if (limit > 0) sql += StringWithFormat(" LIMIT %d", limit);
  try {
    SQLiteStatement statement(&sDataDatabase);
    statement.Sql(sql);
    statement.BindString(1, GetLanguage(session));
    while (statement.FetchRow()) {
      professions.emplace_back(statement.GetColumnInt("ind"), statement.GetColumnString("profession"));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}
