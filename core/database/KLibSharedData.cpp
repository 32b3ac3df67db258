#include "database/KLibSharedData.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibSQLText.h"
#include "model/KLibLieu.h"
#include "model/KLibPrenom.h"
#include "model/KLibProfession.h"
#include "queries/KLibRequetePrenoms.h"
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

KLibSession* SharedDataSession(KLibDatabaseFiler* connexion) {
  return connexion != nullptr ? connexion->GetSession() : nullptr;
}

// The application preferences behind a family connection, or null.
KLibPrefsApp* SharedDataPrefs(KLibDatabaseFiler* connexion) {
  KLibSession* session = SharedDataSession(connexion);
  return session != nullptr ? session->GetPrefs() : nullptr;
}

bool SharedDataUsePostalCode(KLibPrefsApp* prefs) {
  return prefs != nullptr && prefs->GetPreferenceBool(kPrefsPaysUsePostalCode, false);
}

// The application language of the session's preferences ("" without preferences).
std::string SharedDataLanguage(KLibSession* session) {
  if (session == nullptr || session->GetPrefs() == nullptr) return std::string();
  return session->GetPrefs()->CurrentAppLanguage();
}

// Runs a one-column text query with bound texts on the gazetteer: the first row's value, ""
// without a row or on failure.
std::string SharedDataFirstText(const std::string& sql, const std::vector<std::string>& values) {
  if (!KLibSharedData::sLieuxDatabase.IsOpen()) return std::string();
  try {
    SQLiteStatement statement(&KLibSharedData::sLieuxDatabase);
    statement.Sql(sql);
    for (size_t i = 0; i < values.size(); ++i) statement.BindString(static_cast<int>(i) + 1, values[i]);
    std::string result;
    if (statement.FetchRow()) result = statement.GetColumnString(0);
    return result;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Object, databases and word lists

KLibSharedData::KLibSharedData() {
  sParticules.insert(sParticules.end(), std::begin(kSharedDataParticules), std::end(kSharedDataParticules));
  sMotsPrenoms.insert(sMotsPrenoms.end(), std::begin(kSharedDataMotsPrenoms), std::end(kSharedDataMotsPrenoms));
}

KLibSharedData::~KLibSharedData() = default;

bool KLibSharedData::OpenDatabases(const std::string& dataPath, const std::string& lieuxPath) {
  const bool dataOpen = SharedDataOpenReadOnly(sDataDatabase, dataPath);
  const bool lieuxOpen = SharedDataOpenReadOnly(sLieuxDatabase, lieuxPath);
  {
    std::lock_guard<std::mutex> lock(SharedDataExceptionsMutex());
    sExceptions.clear();
    sMotsIgnores.clear();
    sExceptionsLoaded.store(false, std::memory_order_release);
  }
  {
    std::lock_guard<std::mutex> lock(SharedDataProfessionsMutex());
    sProfessions.clear();
  }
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
  KLibPrefsApp* prefs = SharedDataPrefs(connexion);
  if (prefs == nullptr || prefs->GetPaysUtilises().empty()) return;
  const std::string countries = SqlPaysUtilises(SharedDataSession(connexion), "com");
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
  if (text[0] >= '0' && text[0] <= '9') column = SharedDataUsePostalCode(prefs) ? "com.CodePostal" : "com.CodeINSEE";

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

std::shared_ptr<KLibLieu> KLibSharedData::GetLieuCommune(int communeId, KLibDatabaseFiler* connexion) {
  auto lieu = std::make_shared<KLibLieu>(connexion, 0);
  if (!sLieuxDatabase.IsOpen()) return lieu;
  const char* codeColumn = SharedDataUsePostalCode(SharedDataPrefs(connexion)) ? "c.CodePostal" : "c.CodeINSEE";
  try {
    SQLiteStatement statement(&sLieuxDatabase);
    statement.Sql(StringWithFormat(
        "SELECT (c.id) as id, (c.nom) as commune,(%s) AS codePostal ,(l.nom) as departement,(r.nom) as region, "
        "(p.nom) as pays,(c.latitude) as latitude,(c.longitude) as longitude FROM communes c LEFT JOIN pays p ON "
        "c.codePays = p.codePays LEFT JOIN lieuxAdmin2 l ON c.codeLieuxAdmin2=l.codeLieuxAdmin2 AND "
        "c.codePays=l.codePays AND c.codeLieuxAdmin1=l.codeLieuxAdmin1 LEFT JOIN lieuxAdmin1 r on "
        "c.codeLieuxAdmin1=r.codeLieuxAdmin1 AND c.codePays=r.codePays WHERE c.id=? AND p.id = 0",
        codeColumn));
    statement.BindInt(1, communeId);
    if (statement.FetchRow()) {
      lieu->SetCodeId(statement.GetColumnInt("id"));
      lieu->SetVille(UnEscapeSQL(statement.GetColumnString("commune")));
      lieu->SetCodeLieu(UnEscapeSQL(statement.GetColumnString("codePostal")));
      lieu->SetDepartement(UnEscapeSQL(statement.GetColumnString("departement")));
      lieu->SetRegion(UnEscapeSQL(statement.GetColumnString("region")));
      lieu->SetPays(UnEscapeSQL(statement.GetColumnString("pays")));
      lieu->SetLatitude(statement.GetColumnDouble("latitude"));
      lieu->SetLongitude(statement.GetColumnDouble("longitude"));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return lieu;
}

namespace {

// Departments (layout 7) or regions (layout 8) of the chosen countries whose comparison name
// begins with the typed text, as the place shows that level.
void SharedDataFindDivisions(KLibDatabaseFiler* connexion, std::vector<std::string>& names, const std::string& text,
                             const char* table, int layout) {
  names.clear();
  KLibPrefsApp* prefs = SharedDataPrefs(connexion);
  if (prefs == nullptr || prefs->GetPaysUtilises().empty()) return;
  const std::string countries = KLibSharedData::SqlPaysUtilises(SharedDataSession(connexion), "");
  const std::string form = StrToUCD(text, ucdLieuReference);
  if (form.empty() || !KLibSharedData::sLieuxDatabase.IsOpen()) return;
  const std::string range = StrSqlPrefixRange(EscapeSQL(form), "nomUCD");
  if (range.empty()) return;
  try {
    SQLiteStatement statement(&KLibSharedData::sLieuxDatabase);
    statement.Sql(StringWithFormat("SELECT DISTINCT nom FROM %s WHERE %s AND %s", table, range.c_str(),
                                   countries.c_str()));
    while (statement.FetchRow()) {
      KLibLieu lieu(connexion, 0);
      const std::string name = UnEscapeSQL(statement.GetColumnString("nom"));
      if (layout == 7) lieu.SetDepartement(name);
      else lieu.SetRegion(name);
      names.push_back(lieu.StrLieu(layout, 0));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

}  // namespace

void KLibSharedData::FindDepartements(KLibDatabaseFiler* connexion, std::vector<std::string>& names,
                                      const std::string& text) {
  SharedDataFindDivisions(connexion, names, text, "lieuxAdmin2", 7);
}

void KLibSharedData::FindRegions(KLibDatabaseFiler* connexion, std::vector<std::string>& names,
                                 const std::string& text) {
  SharedDataFindDivisions(connexion, names, text, "lieuxAdmin1", 8);
}

void KLibSharedData::FindPays(KLibDatabaseFiler* connexion, std::vector<std::string>& names, const std::string& text) {
  names.clear();
  const std::string form = StrToUCD(text, ucdLieu);
  KLibPrefsApp* prefs = SharedDataPrefs(connexion);
  if (form.empty() || prefs == nullptr) return;
  for (const auto& [code, name] : prefs->GetTousPays()) {
    if (!HasPrefix(StrToUCD(name, ucdLieu), form, false)) continue;
    KLibLieu lieu(connexion, 0);
    lieu.SetPays(name);
    names.push_back(lieu.StrLieu(9, 0));
  }
}

std::string KLibSharedData::GetCodePays(const std::string& name) {
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.size() <= 2) return std::string();
  return SharedDataFirstText("SELECT codePays FROM pays where nomUCD = ?", {form});
}

std::string KLibSharedData::GetCodeLieuxAdmin1(const std::string& name, const std::string& codePays) {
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
      StringWithFormat("SELECT codeLieuxAdmin1 FROM lieuxAdmin1 WHERE %s = ?%s", column, condition.c_str()), values);
}

std::string KLibSharedData::GetCodeLieuxAdmin2(const std::string& name, const std::string& codeLieuxAdmin1,
                                               const std::string& codePays) {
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
      StringWithFormat("SELECT codeLieuxAdmin2 FROM lieuxAdmin2 WHERE nomUCD = ?%s", condition.c_str()), values);
}

std::string KLibSharedData::GetCodePostal(const std::string& name, const std::string& codePays) {
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.empty() || !sLieuxDatabase.IsOpen()) return std::string();
  try {
    SQLiteStatement statement(&sLieuxDatabase);
    statement.Sql(codePays.empty() ? "SELECT CodePostal FROM communes WHERE nomUCD = ?"
                                   : "SELECT CodePostal FROM communes WHERE nomUCD = ? AND codePays = ?");
    statement.BindString(1, form);
    if (!codePays.empty()) statement.BindString(2, codePays);
    if (!statement.FetchRow()) return std::string();
    const std::string code = statement.GetColumnString("CodePostal");
    return code.empty() ? std::string("vide") : code;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return std::string();
}

int KLibSharedData::CountCommunes(const std::string& name) {
  if (name.empty()) return 0;
  const std::string form = StrToUCD(name, ucdLieuReference);
  if (form.empty() || !sLieuxDatabase.IsOpen()) return 0;
  try {
    SQLiteStatement statement(&sLieuxDatabase);
    statement.Sql("SELECT count(*) as nbre FROM Communes WHERE nomUCD = ?");
    statement.BindString(1, form);
    return statement.FetchRow() ? statement.GetColumnInt("nbre") : 0;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Geolocation and import of communes

namespace {

// Takes the coordinates of the first row of a query on the gazetteer with bound texts; with
// uniqueOnly, only when the row's count "nbre" is 1. Answers whether coordinates were taken.
bool SharedDataTakeCoordinates(KLibLieu& lieu, const std::string& sql, const std::vector<std::string>& values,
                               bool uniqueOnly) {
  if (!KLibSharedData::sLieuxDatabase.IsOpen()) return false;
  try {
    SQLiteStatement statement(&KLibSharedData::sLieuxDatabase);
    statement.Sql(sql);
    for (size_t i = 0; i < values.size(); ++i) statement.BindString(static_cast<int>(i) + 1, values[i]);
    if (!statement.FetchRow()) return false;
    if (uniqueOnly && statement.GetColumnInt("nbre") != 1) return false;
    lieu.SetLatitude(statement.GetColumnDouble("latitude"));
    lieu.SetLongitude(statement.GetColumnDouble("longitude"));
    return true;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return false;
}

// The condition on the country of the geolocation queries: the countries of that comparison
// name, or any country.
std::string SharedDataCountryPiece(const std::string& countryForm, std::vector<std::string>& values) {
  if (countryForm.empty()) return "SELECT codePays FROM pays)";
  values.push_back(countryForm);
  return " SELECT codePays FROM pays where nomUCD = ?)";
}

}  // namespace

void KLibSharedData::ComputeLieuUCD(KLibLieu& lieu) {
  const std::string ville = StrToUCD(lieu.GetVille(), ucdLieuReference);
  lieu.SetVilleUCD(ville == "?" ? std::string() : ville);
  lieu.SetDepartementUCD(StrToUCD(lieu.GetDepartement(), ucdLieuReference));
  lieu.SetRegionUCD(StrToUCD(lieu.GetRegion(), ucdLieuReference));
  lieu.SetPaysUCD(StrToUCD(lieu.GetPays(), ucdLieuReference));
}

void KLibSharedData::GeolocalizeLieu(KLibLieu& lieu) {
  KLibLieu scratch(lieu.GetConnexion(), 0);
  scratch.SetVille(lieu.GetVille());
  scratch.SetDepartement(lieu.GetDepartement());
  scratch.SetRegion(lieu.GetRegion());
  scratch.SetPays(lieu.GetPays());
  if (!scratch.GetVille().empty()) {
    GeolocalizeCommune(scratch);
  } else if (!scratch.GetDepartement().empty()) {
    GeolocalizeDepartement(scratch);
  } else if (!scratch.GetRegion().empty()) {
    GeolocalizeRegion(scratch);
  } else if (!scratch.GetPays().empty()) {
    GeolocalizePays(scratch);
  }
  lieu.SetLatitude(scratch.GetLatitude());
  lieu.SetLongitude(scratch.GetLongitude());
}

void KLibSharedData::GeolocalizeCommune(KLibLieu& lieu) {
  ComputeLieuUCD(lieu);
  if (lieu.GetVilleUCD().empty()) return;
  std::vector<std::string> values{lieu.GetVilleUCD()};
  std::string sql =
      "SELECT count(*) as nbre, latitude,longitude FROM communes WHERE nomUCD = ? AND codeLieuxAdmin1 in(";
  if (!lieu.GetRegionUCD().empty()) {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1 WHERE nomUCD = ?) AND codeLieuxAdmin2 in(";
    values.push_back(lieu.GetRegionUCD());
  } else {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1) AND codeLieuxAdmin2 in(";
  }
  if (!lieu.GetDepartementUCD().empty()) {
    sql += " SELECT codeLieuxAdmin2 FROM lieuxAdmin2 WHERE nomUCD = ?) AND codePays in (";
    values.push_back(lieu.GetDepartementUCD());
  } else {
    sql += "SELECT codeLieuxAdmin2 FROM lieuxAdmin2) AND codePays in (";
  }
  sql += SharedDataCountryPiece(lieu.GetPaysUCD(), values);
  if (SharedDataTakeCoordinates(lieu, sql, values, true)) return;

  SharedDataTakeCoordinates(lieu,
                            "SELECT count(*) as nbre, latitude, longitude FROM communes WHERE nomUCD = ? AND codePays "
                            "in (SELECT codePays FROM pays where nomUCD = ?)",
                            {lieu.GetVilleUCD(), lieu.GetPaysUCD()}, true);
}

void KLibSharedData::GeolocalizeDepartement(KLibLieu& lieu) {
  ComputeLieuUCD(lieu);
  if (lieu.GetDepartementUCD().empty()) return;
  std::vector<std::string> values{lieu.GetDepartementUCD()};
  std::string sql = "SELECT latitude,longitude FROM lieuxAdmin2 WHERE nomUCD = ? AND codeLieuxAdmin1 in(";
  if (!lieu.GetRegionUCD().empty()) {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1 WHERE nomUCD = ?) AND codePays in(";
    values.push_back(lieu.GetRegionUCD());
  } else {
    sql += "SELECT codeLieuxAdmin1 FROM lieuxAdmin1) AND codePays in(";
  }
  sql += SharedDataCountryPiece(lieu.GetPaysUCD(), values);
  SharedDataTakeCoordinates(lieu, sql, values, false);
}

void KLibSharedData::GeolocalizeRegion(KLibLieu& lieu) {
  ComputeLieuUCD(lieu);
  if (lieu.GetRegionUCD().empty()) return;
  std::vector<std::string> values{lieu.GetRegionUCD()};
  std::string sql = "SELECT latitude,longitude FROM lieuxAdmin1 WHERE nomUCD = ? AND codePays in(";
  sql += SharedDataCountryPiece(lieu.GetPaysUCD(), values);
  SharedDataTakeCoordinates(lieu, sql, values, false);
}

void KLibSharedData::GeolocalizePays(KLibLieu& lieu) {
  SharedDataTakeCoordinates(lieu, "SELECT latitude,longitude FROM pays WHERE nomUCD = ?",
                            {StrToUCD(lieu.GetPays(), ucdLieuReference)}, false);
}

std::shared_ptr<KLibLieu> KLibSharedData::FindLieuInFile(int communeId, KLibDatabaseFiler* connexion) {
  std::shared_ptr<KLibLieu> commune = GetLieuCommune(communeId, connexion);
  if (connexion == nullptr) return commune;
  std::vector<int> ids;
  if (connexion->IsOpen()) {
    try {
      SQLiteStatement statement(connexion);
      statement.Sql(
          "SELECT * FROM Lieux WHERE VilleUCD = ? AND CodeLieuUCD = ? AND DepartementUCD = ? AND RegionUCD = ? AND "
          "PaysUCD = ?");
      statement.BindString(1, StrToUCD(commune->GetVille(), ucdLieu));
      statement.BindString(2, StrToUCD(commune->GetCodeLieu(), ucdCodeLieu));
      statement.BindString(3, StrToUCD(commune->GetDepartement(), ucdLieu));
      statement.BindString(4, StrToUCD(commune->GetRegion(), ucdLieu));
      statement.BindString(5, StrToUCD(commune->GetPays(), ucdLieu));
      while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
  if (!ids.empty()) return std::make_shared<KLibLieu>(connexion, ids.front());
  commune->SetCodeId(0);
  // A place that cannot be saved comes back with CodeID 0 (the error policy showed why).
  static_cast<void>(commune->Save());
  return commune;
}

// ---------------------------------------------------------------------------------------------
// First names and professions

std::shared_ptr<KLibPrenom> KLibSharedData::GetPrenomById(int index, KLibDatabaseFiler* connexion) {
  auto prenom = std::make_shared<KLibPrenom>(connexion, 0);
  if (!sDataDatabase.IsOpen()) return prenom;
  try {
    SQLiteStatement statement(&sDataDatabase);
    statement.Sql("SELECT * FROM Prenoms WHERE ind = ?");
    statement.BindInt(1, index);
    if (statement.FetchRow()) {
      prenom->SetPrenom(UnEscapeSQL(statement.GetColumnString("Prenom")));
      const std::string sexe = UnEscapeSQL(statement.GetColumnString("Sexe"));
      prenom->SetSexeDefaut(sexe == "M" ? eSexeMasculin : sexe == "F" ? eSexeFeminin : eSexeIndetermine);
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return prenom;
}

std::shared_ptr<KLibPrenom> KLibSharedData::FindPrenom(const std::string& text, KLibDatabaseFiler* connexion) {
  if (!sDataDatabase.IsOpen()) return nullptr;
  int index = 0;
  bool found = false;
  try {
    SQLiteStatement statement(&sDataDatabase);
    statement.Sql("SELECT ind FROM Prenoms WHERE Recherche = ? LIMIT 1");
    statement.BindString(1, StrToUCD(text, ucdPrenoms));
    if (statement.FetchRow()) {
      index = statement.GetColumnInt(0);
      found = true;
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return found ? GetPrenomById(index, connexion) : nullptr;
}

int KLibSharedData::ImportPrenom(int index, KLibDatabaseFiler* connexion) {
  std::shared_ptr<KLibPrenom> prenom = GetPrenomById(index, connexion);
  KLibRequetePrenoms requete(connexion, false);
  return requete.FindOrCreate(prenom.get());
}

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
    statement.BindString(1, SharedDataLanguage(session));
    while (statement.FetchRow()) {
      sProfessions.emplace(statement.GetColumnString("Recherche"), UnEscapeSQL(statement.GetColumnString("profession")));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return sProfessions;
}

std::shared_ptr<KLibProfession> KLibSharedData::GetProfessionById(KLibSession* session, int index,
                                                                   KLibDatabaseFiler* connexion) {
  auto profession = std::make_shared<KLibProfession>(connexion, 0);
  if (!sDataDatabase.IsOpen()) return profession;
  try {
    SQLiteStatement statement(&sDataDatabase);
    statement.Sql("SELECT * FROM Professions WHERE ind = ? AND locale = ?");
    statement.BindInt(1, index);
    statement.BindString(2, SharedDataLanguage(session));
    if (statement.FetchRow()) {
      profession->SetProfession(UnEscapeSQL(statement.GetColumnString("profession")));
      profession->SetProfessionUCD(UnEscapeSQL(statement.GetColumnString("Recherche")));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return profession;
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
    statement.BindString(1, SharedDataLanguage(session));
    while (statement.FetchRow()) {
      professions.emplace_back(statement.GetColumnInt("ind"), statement.GetColumnString("profession"));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}
