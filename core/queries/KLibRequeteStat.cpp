#include "queries/KLibRequeteStat.h"

#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteStatCategory = "KompexSQLiteException";

// The condition that restricts a statement to the listed persons: the ids go to SQLite as
// one bound JSON array, so the list may be of any length.
std::string RequeteStatFiltreClause(const std::vector<int>* individus) {
  if (individus == nullptr) return std::string();
  return std::string("AND indi.CodeId ") + KLibRequete::kSqlInIdList + " ";
}

// Binds the filter's list (when there is one) at index, which then moves on.
void RequeteStatBindFiltre(SQLiteStatement& statement, int& index, const std::vector<int>* individus) {
  if (individus == nullptr) return;
  statement.BindString(index, KLibRequete::IdListJson(*individus));
  ++index;
}

}  // namespace

KLibRequeteStat::KLibRequeteStat(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteStat::KLibRequeteStat(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteStat::~KLibRequeteStat() = default;

// Every operation runs under GuardLogOnly: a failure is shown and never reaches the caller.

int KLibRequeteStat::GetFirstIndividu() {
  return GuardLogOnly(0, [&] {
    return QueryInt(
        "SELECT indi.CodeID AS FirstIndi FROM Individus indi WHERE indi.DateCreation >= '1994-01-01' ORDER BY "
        "indi.DateCreation LIMIT 1");
  });
}

std::vector<int> KLibRequeteStat::GetLastCreated(int limit, const std::vector<int>* individus) {
  std::vector<int> ids;
  GuardLogOnly([&] {
    KLibRequeteRows rows = Select("SELECT indi.CodeID AS FirstIndi FROM Individus indi WHERE indi.DateCreation <> 0 " +
                       RequeteStatFiltreClause(individus) + "ORDER BY indi.DateCreation DESC LIMIT ? ");
    int index = 1;
    RequeteStatBindFiltre(*rows, index, individus);
    rows->BindInt(index, limit);
    while (rows.Next()) ids.push_back(rows->GetColumnInt(0));
  });
  return ids;
}

std::vector<int> KLibRequeteStat::GetLastModified(int limit, const std::vector<int>* individus) {
  std::vector<int> ids;
  GuardLogOnly([&] {
    KLibRequeteRows rows = Select(
        "SELECT indi.CodeID AS FirstIndi FROM Individus indi WHERE indi.DateModification <> 0 AND "
        "indi.DateModification <> indi.DateCreation " +
        RequeteStatFiltreClause(individus) + "ORDER BY indi.DateModification DESC LIMIT ? ");
    int index = 1;
    RequeteStatBindFiltre(*rows, index, individus);
    rows->BindInt(index, limit);
    while (rows.Next()) ids.push_back(rows->GetColumnInt(0));
  });
  return ids;
}

int KLibRequeteStat::CountIndividus(const std::vector<int>* individus, bool olderThanAMonth) {
  std::string sql = "SELECT COUNT(indi.CodeID) AS Nb FROM Individus indi WHERE indi.CodeId ";
  if (individus != nullptr) sql += std::string(KLibRequete::kSqlInIdList) + " ";
  if (olderThanAMonth) sql += "AND indi.DateCreation < datetime( 'now', '-1 month' ) ";
  return GuardLogOnly(0, [&] {
    KLibRequeteRows rows = Select(sql);
    int index = 1;
    RequeteStatBindFiltre(*rows, index, individus);
    return rows.Next() ? rows->GetColumnInt("Nb") : 0;
  });
}

std::pair<std::string, std::string> KLibRequeteStat::GetCreationDateRange(const std::vector<int>* individus) {
  std::pair<std::string, std::string> range;
  GuardLogOnly([&] {
    KLibRequeteRows rows = Select(
        "SELECT substr( MIN( indi.DateCreation ), 0, 20) AS MinDate, substr( datetime('now'), 0, 20) AS MaxDate "
        "FROM Individus indi WHERE indi.DateCreation >= '1994-01-01' " +
        RequeteStatFiltreClause(individus));
    int index = 1;
    RequeteStatBindFiltre(*rows, index, individus);
    if (rows.Next()) {
      range.first = rows->GetColumnString("MinDate");
      range.second = rows->GetColumnString("MaxDate");
    }
  });
  return range;
}

std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>> KLibRequeteStat::CountCreatedBefore(
    EBorne borne, int nombre, const std::vector<int>* individus) {
  using Result = std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>;
  std::string modifier;  // the datetime() modifier of the boundary, bound as a parameter
  if (borne != EBorne::kSansDate) {
    if (nombre < 0 || nombre > kBorneMax) {
      KLIB_LOG(1, kRequeteStatCategory, "boundary of %d refused", nombre);
      return nullptr;
    }
    modifier = "-" + std::to_string(nombre) + (borne == EBorne::kMois ? " months" : " years");
  }
  std::string sql = "SELECT COUNT( indi.CodeID ) AS indiCount, ";
  if (borne == EBorne::kSansDate) {
    sql += "0 AS beforeDate FROM Individus indi WHERE indi.DateCreation = 0 ";
  } else {
    sql +=
        "datetime( 'now', ?1, 'localtime' ) AS beforeDate FROM Individus indi WHERE indi.DateCreation <= "
        "datetime( 'now', ?1 ) AND indi.DateCreation <> 0 ";
  }
  sql += RequeteStatFiltreClause(individus);
  return GuardLogOnly(Result(), [&] {
    KLibRequeteRows rows = Select(sql);
    int index = 1;
    if (borne != EBorne::kSansDate) rows->BindString(index++, modifier);
    RequeteStatBindFiltre(*rows, index, individus);
    Result result;
    if (rows.Next()) {
      result = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
      (*result)["individuCreatedCount"] = KLib::KLibAnyObject(static_cast<int32_t>(rows->GetColumnInt("indiCount")));
      (*result)["beforeDate"] = KLib::KLibAnyObject(rows->GetColumnString("beforeDate"));
    }
    return result;
  });
}
