#include "queries/KLibRequeteStat.h"

#include "database/KLibDatabaseFiler.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteStatCategory = "KompexSQLiteException";

// The condition that restricts a statement to the listed persons: the ids go to SQLite as
// one bound JSON array, so the list may be of any length.
std::string RequeteStatFiltreClause(const std::vector<int>* individus) {
  if (individus == nullptr) return std::string();
  return "AND indi.CodeId IN ( SELECT value FROM json_each( ? ) ) ";
}

std::string RequeteStatFiltreJson(const std::vector<int>& individus) {
  std::string json = "[";
  for (size_t i = 0; i < individus.size(); ++i) {
    if (i > 0) json += ",";
    json += std::to_string(individus[i]);
  }
  json += "]";
  return json;
}

// Binds the filter's list (when there is one) at index, which then moves on.
void RequeteStatBindFiltre(SQLiteStatement& statement, int& index, const std::vector<int>* individus) {
  if (individus == nullptr) return;
  statement.BindString(index, RequeteStatFiltreJson(*individus));
  ++index;
}

}  // namespace

KLibRequeteStat::KLibRequeteStat(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteStat::KLibRequeteStat(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteStat::~KLibRequeteStat() = default;

int KLibRequeteStat::GetFirstIndividu() {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT indi.CodeID AS FirstIndi FROM Individus indi WHERE indi.DateCreation >= '1994-01-01' ORDER BY "
        "indi.DateCreation LIMIT 1");
    int result = 0;
    if (statement.FetchRow()) result = statement.GetColumnInt("FirstIndi");
    statement.Finalize();
    return result;
  } catch (SQLiteException& exception) {
    exception.Show(kRequeteStatCategory);
  }
  return 0;
}

std::vector<int> KLibRequeteStat::GetLastCreated(int limit, const std::vector<int>* individus) {
  std::vector<int> ids;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT indi.CodeID AS FirstIndi FROM Individus indi WHERE indi.DateCreation <> 0 " +
                  RequeteStatFiltreClause(individus) + "ORDER BY indi.DateCreation DESC LIMIT ? ");
    int index = 1;
    RequeteStatBindFiltre(statement, index, individus);
    statement.BindInt(index, limit);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show(kRequeteStatCategory);
  }
  return ids;
}

std::vector<int> KLibRequeteStat::GetLastModified(int limit, const std::vector<int>* individus) {
  std::vector<int> ids;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT indi.CodeID AS FirstIndi FROM Individus indi WHERE indi.DateModification <> 0 AND "
        "indi.DateModification <> indi.DateCreation " +
        RequeteStatFiltreClause(individus) + "ORDER BY indi.DateModification DESC LIMIT ? ");
    int index = 1;
    RequeteStatBindFiltre(statement, index, individus);
    statement.BindInt(index, limit);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show(kRequeteStatCategory);
  }
  return ids;
}

int KLibRequeteStat::CountIndividus(const std::vector<int>* individus, bool olderThanAMonth) {
  try {
    std::string sql = "SELECT COUNT(indi.CodeID) AS Nb FROM Individus indi WHERE indi.CodeId ";
    if (individus != nullptr) sql += "IN ( SELECT value FROM json_each( ? ) ) ";
    if (olderThanAMonth) sql += "AND indi.DateCreation < datetime( 'now', '-1 month' ) ";
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    int index = 1;
    RequeteStatBindFiltre(statement, index, individus);
    int result = 0;
    if (statement.FetchRow()) result = statement.GetColumnInt("Nb");
    statement.Finalize();
    return result;
  } catch (SQLiteException& exception) {
    exception.Show(kRequeteStatCategory);
  }
  return 0;
}

std::pair<std::string, std::string> KLibRequeteStat::GetCreationDateRange(const std::vector<int>* individus) {
  std::pair<std::string, std::string> range;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT substr( MIN( indi.DateCreation ), 0, 20) AS MinDate, substr( datetime('now'), 0, 20) AS MaxDate "
        "FROM Individus indi WHERE indi.DateCreation >= '1994-01-01' " +
        RequeteStatFiltreClause(individus));
    int index = 1;
    RequeteStatBindFiltre(statement, index, individus);
    if (statement.FetchRow()) {
      range.first = statement.GetColumnString("MinDate");
      range.second = statement.GetColumnString("MaxDate");
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show(kRequeteStatCategory);
  }
  return range;
}

std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>> KLibRequeteStat::CountCreatedBefore(
    EBorne borne, int nombre, const std::vector<int>* individus) {
  std::string modifier;  // the datetime() modifier of the boundary, bound as a parameter
  if (borne != EBorne::kSansDate) {
    if (nombre < 0 || nombre > kBorneMax) {
      KLIB_LOG(1, kRequeteStatCategory, "boundary of %d refused", nombre);
      return nullptr;
    }
    modifier = "-" + std::to_string(nombre) + (borne == EBorne::kMois ? " months" : " years");
  }
  try {
    std::string sql = "SELECT COUNT( indi.CodeID ) AS indiCount, ";
    if (borne == EBorne::kSansDate) {
      sql += "0 AS beforeDate FROM Individus indi WHERE indi.DateCreation = 0 ";
    } else {
      sql +=
          "datetime( 'now', ?1, 'localtime' ) AS beforeDate FROM Individus indi WHERE indi.DateCreation <= "
          "datetime( 'now', ?1 ) AND indi.DateCreation <> 0 ";
    }
    sql += RequeteStatFiltreClause(individus);
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    int index = 1;
    if (borne != EBorne::kSansDate) statement.BindString(index++, modifier);
    RequeteStatBindFiltre(statement, index, individus);
    std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>> result;
    if (statement.FetchRow()) {
      result = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
      (*result)["individuCreatedCount"] = KLib::KLibAnyObject(static_cast<int32_t>(statement.GetColumnInt("indiCount")));
      (*result)["beforeDate"] = KLib::KLibAnyObject(statement.GetColumnString("beforeDate"));
    }
    statement.Finalize();
    return result;
  } catch (SQLiteException& exception) {
    exception.Show(kRequeteStatCategory);
  }
  return nullptr;
}
