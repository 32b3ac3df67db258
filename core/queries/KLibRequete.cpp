#include "queries/KLibRequete.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>

#include "database/KLibCachedStatement.h"
#include "database/KLibConnection.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibObjetDb.h"
#include "queries/KLibRequetePreference.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibConstants.h"
#include "session/KLibExactWord.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Word delimiters of the find-and-replace.
const char* const kRequeteWordDelimiters = " ,;-()";


// The quoted column names of the map and their placeholders, each list joined with ",", in
// the map's order (the order RequeteBindColumnMap binds them in).
void RequeteInsertLists(const KLibRequeteColumnMap& columns, std::string& names, std::string& placeholders) {
  names.clear();
  placeholders.clear();
  for (const auto& entry : columns) {
    if (!names.empty()) {
      names += ",";
      placeholders += ",";
    }
    names += QuoteSQLIdentifier(entry.first);
    placeholders += KLibSqlExpression::SqlPlaceholder(entry.second);
  }
}

int RequeteBindColumnMap(SQLiteStatement& statement, const KLibRequeteColumnMap& columns) {
  int index = 1;
  for (const auto& entry : columns) KLibRequete::BindColumnValue(statement, index, entry.second);
  return index;
}

std::string RequeteTrimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// The LIMIT option as a non-negative integer; raises when it is anything else.
long long RequeteLimitOption(const std::string& text) {
  const std::string trimmed = RequeteTrimmed(text);
  if (trimmed.empty() || trimmed.size() > 9)
    KLIB_SQLITE_THROW("invalid LIMIT option", text);
  for (char c : trimmed)
    if (c < '0' || c > '9') KLIB_SQLITE_THROW("invalid LIMIT option", text);
  return std::strtoll(trimmed.c_str(), nullptr, 10);
}

// The ORDER BY option rebuilt from known column names of the table, each quoted, with an
// optional ASC or DESC; raises on anything else.
std::string RequeteOrderByOption(KLibConnection* connexion, const std::string& table, const std::string& text) {
  std::string result;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = RequeteTrimmed(text.substr(start, comma - start));
    start = comma + 1;
    std::string column = item;
    std::string direction;
    const size_t space = item.find_first_of(" \t");
    if (space != std::string::npos) {
      column = item.substr(0, space);
      direction = RequeteTrimmed(item.substr(space));
      for (char& c : direction) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (direction != "ASC" && direction != "DESC") KLIB_SQLITE_THROW("invalid ORDER BY option", text);
    }
    if (column.empty() || connexion == nullptr ||
        sqlite3_table_column_metadata(connexion->GetDatabaseHandle(), nullptr, table.c_str(), column.c_str(), nullptr,
                                      nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
      KLIB_SQLITE_THROW("invalid ORDER BY option", text);
    if (!result.empty()) result += ", ";
    result += QuoteSQLIdentifier(column);
    if (!direction.empty()) result += " " + direction;
    if (comma == text.size()) break;
  }
  return result;
}

}  // namespace

void KLibRequete::BindColumnValue(SQLiteStatement& statement, int& index, const KLib::KLibAnyObject& value) {
  if (!KLibSqlExpression::TakesParameter(value)) return;
  const KLib::KLibAnyObjectAccessor raw(value);
  switch (value.GetType()) {
    case EKLibNull:
      statement.BindNull(index);
      break;
    case EKLibInteger:
    case EKLibLongInteger:
      statement.BindInt64(index, std::strtoll(raw.Value().c_str(), nullptr, 10));
      break;
    case EKLibBool:
      statement.BindInt(index, value.BoolValue() ? 1 : 0);
      break;
    case EKLibDouble:
      statement.BindDouble(index, value.DoubleValue());
      break;
    default:  // texts, characters, colours and the argument of an expression
      statement.BindString(index, raw.Value());
      break;
  }
  ++index;
}

KLibRequete::KLibRequete(bool forwardException) : mConnexion(nullptr), mForwardException(forwardException) {}

KLibRequete::KLibRequete(KLibDatabaseFiler* connexion, bool forwardException)
    : mConnexion(connexion), mForwardException(forwardException) {}

KLibRequete::~KLibRequete() = default;

KLibSession* KLibRequete::GetSession() const { return mConnexion != nullptr ? Connection()->GetSession() : nullptr; }

KLibCachedStatement KLibRequete::CachedStatement(const std::string& sql) const {
  if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", sql);
  return Connection()->GetStatement(sql.c_str(), sql.c_str());
}

void KLibRequete::HandleException(SQLiteException& exception) {
  if (mForwardException) throw SQLiteException(exception);
  exception.Show("KompexSQLiteException");
}

void KLibRequete::ApplyErrorPolicy(const SQLiteException& exception, bool logOnly) {
  if (logOnly) {
    exception.Show("KompexSQLiteException");
    return;
  }
  SQLiteException copy(exception);
  HandleException(copy);
}

// ---- Toolkit ----

KLib::KLibAnyObject KLibRequete::NullIfZero(int id) { return id != 0 ? KLib::KLibAnyObject(id) : KLib::KLibAnyObject(); }

std::string KLibRequete::LocalTimeOf(std::string_view column) {
  return "datetime( substr( " + std::string(column) + ", 0, 20 ), 'localtime' )";
}

std::string KLibRequete::IdListJson(const std::vector<int>& ids) {
  std::string json = "[";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) json += ",";
    json += std::to_string(ids[i]);
  }
  return json + "]";
}

const std::string& KLibRequete::LocalTimestampColumns() {
  static const std::string columns = LocalTimeOf("DateCreation") + " AS DateCreationLocal, " +
                                     LocalTimeOf("DateModification") + " AS DateModificationLocal";
  return columns;
}

KLibRequeteRows KLibRequete::Prepare(const std::string& sql) { return KLibRequeteRows(CachedStatement(sql)); }

KLibRequeteRows KLibRequete::Prepare(const KLibUncachedSql& sql) {
  if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", sql.sql);
  auto statement = std::make_unique<SQLiteStatement>(Connection());
  statement->Sql(sql.sql);
  return KLibRequeteRows(std::move(statement));
}

void KLibRequete::StampWhenWriting(SQLiteStatement& statement) {
  if (mConnexion != nullptr && statement.GetStatementHandle() != nullptr &&
      sqlite3_stmt_readonly(statement.GetStatementHandle()) == 0)
    Connection()->SetLastUpdateTimeToNow();
}

int KLibRequete::ChangedRows() const {
  if (mConnexion == nullptr || Connection()->GetDatabaseHandle() == nullptr) return 0;
  return sqlite3_changes(Connection()->GetDatabaseHandle());
}

void KLibRequete::ExecuteScript(const std::string& sql) {
  if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", sql);
  SQLiteStatement statement(Connection());
  statement.Exec(sql);
}

void KLibRequete::BindArgument(SQLiteStatement& statement, int index, const KLib::KLibAnyObject& value) {
  // An expression stands for SQL of its own and is no argument: the text's "?" would be left
  // without its value.
  if (KLibSqlExpression::IsExpression(value)) KLIB_SQLITE_THROW("an SQL expression is not a query argument", "");
  int next = index;
  BindColumnValue(statement, next, value);
}

void KLibRequete::BindArgument(SQLiteStatement& statement, int index, std::string_view value) {
  statement.BindString(index, std::string(value));
}

void KLibRequete::BindArgument(SQLiteStatement& statement, int index, std::nullptr_t) { statement.BindNull(index); }

void KLibRequete::BindArgument(SQLiteStatement& statement, int index, double value) {
  statement.BindDouble(index, value);
}

void KLibRequete::BindArgument(SQLiteStatement& statement, int index, const KLibIdList& list) {
  statement.BindString(index, IdListJson(list.ids));
}

int KLibRequete::UpdateWhere(const std::string& table, const KLibRequeteColumnMap& columns, std::string_view keyColumn,
                             int key) {
  std::string assignments;
  for (const auto& entry : columns) {
    if (!assignments.empty()) assignments += ",";
    assignments += QuoteSQLIdentifier(entry.first) + " = " + KLibSqlExpression::SqlPlaceholder(entry.second);
  }
  std::string sql = "UPDATE " + QuoteSQLIdentifier(table) + " SET " + assignments;
  if (key > 0) sql += " WHERE " + std::string(keyColumn) + " = ?";
  KLibRequeteRows rows = Prepare(sql);
  const int next = RequeteBindColumnMap(*rows, columns);
  if (key > 0) rows->BindInt(next, key);
  rows.RunToEnd();
  return ChangedRows();
}

bool KLibRequete::SaveRow(const std::string& table, const KLibRequeteColumnMap& columns, int& codeId) {
  KLibRequeteColumnMap values = columns;
  values.erase("CodeID");
  const int wanted = codeId;
  const bool written = Guard(false, [&] {
    if (wanted > 0) {
      if (!values.empty()) {
        if (UpdateWhere(table, values, "CodeID", wanted) > 0) {
          if (mConnexion != nullptr) Connection()->SetLastUpdateTimeToNow();
          return true;
        }
      } else if (QueryInt("SELECT count(*) FROM " + QuoteSQLIdentifier(table) + " WHERE CodeID = ?", wanted) > 0) {
        return true;
      }
      values["CodeID"] = KLib::KLibAnyObject(wanted);
    }
    std::string names;
    std::string placeholders;
    RequeteInsertLists(values, names, placeholders);
    const std::string sql = names.empty() ? "INSERT INTO " + QuoteSQLIdentifier(table) + " DEFAULT VALUES"
                                          : "INSERT INTO " + QuoteSQLIdentifier(table) + " (" + names +
                                                ") VALUES (" + placeholders + ")";
    KLibRequeteRows rows = Prepare(sql);
    RequeteBindColumnMap(*rows, values);
    rows.RunToEnd();
    if (mConnexion != nullptr) Connection()->SetLastUpdateTimeToNow();
    return true;
  });
  if (written && wanted <= 0) codeId = GetLastInsertId();
  return written;
}

// ---- Shared queries ----

int KLibRequete::Count(const std::string& table) {
  // Counted once in a while over any table of the file: the statement is not kept.
  return Guard(0, [&] { return QueryInt(KLibUncachedSql{"SELECT COUNT() cpt FROM " + QuoteSQLIdentifier(table)}); });
}

bool KLibRequete::Exists(const std::string& table, int codeId) {
  return Guard(false, [&] {
    return Select("SELECT CodeID FROM " + QuoteSQLIdentifier(table) + " WHERE CodeID = ?", codeId).Next();
  });
}

int KLibRequete::GetNextId(const std::string& table) {
  // Called for each record an import creates: the statement of each table is kept.
  return Guard(0, [&] { return QueryInt("SELECT max(CodeID) AS nextId FROM " + QuoteSQLIdentifier(table)) + 1; });
}

void KLibRequete::GetCodeIDs(std::vector<int>& ids, const std::string& table,
                             const std::map<std::string, std::string>& options) {
  ids.clear();
  Guard([&] {
    std::string sql = "SELECT CodeID FROM " + QuoteSQLIdentifier(table);
    const auto limit = options.find(kREQUETE_OPTION_LIMIT);
    const auto order = options.find(kREQUETE_OPTION_ORDERBY);
    if (limit != options.end())
      sql += " LIMIT " + std::to_string(RequeteLimitOption(limit->second));
    else if (order != options.end())
      sql += " ORDER BY " + RequeteOrderByOption(Connection(), table, order->second);
    AppendIds(ids, KLibUncachedSql{sql});
  });
}

bool KLibRequete::Insert(const std::string& table, const KLibRequeteColumnMap& columns) {
  return Guard(false, [&] {
    std::string names;
    std::string values;
    RequeteInsertLists(columns, names, values);
    KLibRequeteRows rows = Prepare("INSERT INTO " + QuoteSQLIdentifier(table) + " (" + names + ") VALUES (" + values + ")");
    RequeteBindColumnMap(*rows, columns);
    rows.RunToEnd();
    return true;
  });
}

bool KLibRequete::InsertWithDates(const std::string& table, const KLibRequeteColumnMap& columns) {
  return Guard(false, [&] {
    if (columns.empty()) KLIB_SQLITE_THROW("InsertWithDates without columns", table);
    std::string names;
    std::string values;
    RequeteInsertLists(columns, names, values);
    KLibRequeteRows rows = Prepare("INSERT INTO " + QuoteSQLIdentifier(table) + " ( " + names +
                                   ", DateCreation, DateModification ) VALUES ( " + values +
                                   ", datetime('now') , datetime('now') ) ");
    RequeteBindColumnMap(*rows, columns);
    rows.RunToEnd();
    return true;
  });
}

bool KLibRequete::Update(const std::string& table, const KLibRequeteColumnMap& columns, int codeId) {
  return Guard(false, [&] {
    UpdateWhere(table, columns, "CodeID", codeId);
    return true;
  });
}

int KLibRequete::GetLastInsertId() const {
  if (mConnexion == nullptr || Connection()->GetDatabaseHandle() == nullptr) return 0;
  return static_cast<int>(sqlite3_last_insert_rowid(Connection()->GetDatabaseHandle()));
}

KLib::KLibAnyObject KLibRequete::SqlDateUtc(const std::string& localDateTime) {
  if (localDateTime.empty() || localDateTime == "0") return KLib::KLibAnyObject(std::string("0"));
  return KLibSqlExpression::UtcOf(localDateTime);
}

void KLibRequete::AddDateCreation(KLibObjetDb* record, KLibRequeteColumnMap& columns) {
  if (columns.count("DateCreation") != 0) return;
  const std::string date = record != nullptr ? record->GetDateCreation() : std::string();
  columns.emplace("DateCreation", date.empty() ? KLib::KLibAnyObject(KLibSqlExpression::Now()) : SqlDateUtc(date));
}

void KLibRequete::AddDateModification(KLibObjetDb* record, KLibRequeteColumnMap& columns) {
  AddDateCreation(record, columns);
  if (columns.count("DateModification") == 0) {
    const std::string date = record != nullptr ? record->GetDateModification() : std::string();
    const bool stampNow = date.empty() || mConnexion == nullptr || Connection()->IsModificationDateUpdateEnabled();
    columns.emplace("DateModification", stampNow ? KLib::KLibAnyObject(KLibSqlExpression::Now()) : SqlDateUtc(date));
  }
  if (mConnexion != nullptr) Connection()->SetLastUpdateTimeToNow();
}

bool KLibRequete::UpdateDates(const std::string& dateCreation, const std::string& dateModification, int codeId,
                              const std::string& table) {
  KLibRequeteColumnMap columns;
  columns["DateCreation"] = SqlDateUtc(dateCreation);
  columns["DateModification"] = SqlDateUtc(dateModification);
  return Update(table, columns, codeId);
}

bool KLibRequete::UpdateDateUtilisation(const std::string& date, int codeId, const std::string& table) {
  KLibRequeteColumnMap columns;
  columns["DateUtilisation"] = SqlDateUtc(date);
  return Update(table, columns, codeId);
}

bool KLibRequete::UpdateDateModification(const std::string& date, int codeId, const std::string& table) {
  KLibRequeteColumnMap columns;
  columns["DateModification"] = SqlDateUtc(date);
  return Update(table, columns, codeId);
}

std::string KLibRequete::GetLocalisationEvent() {
  KLibRequetePreference preference(mConnexion, mForwardException);
  return preference.GetValue("LocalisationEvent", std::string());
}

void KLibRequete::SetLocalisationEvent(const std::string& language) {
  KLibRequetePreference preference(mConnexion, mForwardException);
  // A failure was shown or forwarded by the error policy.
  static_cast<void>(preference.SetValue("LocalisationEvent", language));
}

void KLibRequete::FindDistinctBeginning(const std::string& table, const std::string& column,
                                        std::vector<std::string>& out, const std::string& typed, int limit) {
  out.clear();
  const std::string quotedColumn = QuoteSQLIdentifier(column);
  std::string sql = "SELECT DISTINCT " + quotedColumn + " FROM " + QuoteSQLIdentifier(table) + " WHERE " +
                    quotedColumn + " COLLATE " + kSql_COMMENCE + " = ? ORDER BY " + quotedColumn + " COLLATE " +
                    kSql_TRI_UCD;
  if (limit > 0) sql += " LIMIT " + std::to_string(limit);
  Guard([&] {
    KLibRequeteRows rows = Select(sql, StrToUCD(typed, ucdStandard));
    while (rows.Next()) out.push_back(rows->GetColumnString(0));
  });
}

void KLibRequete::FindByPrefix(const std::string& table, const std::string& column, std::vector<std::string>& values,
                               std::vector<int>& ids, const std::string& prefix, bool useUCD, int normalisation,
                               int limit) {
  values.clear();
  ids.clear();
  const auto pattern = StrLikeKeyPattern(useUCD ? StrToUCD(prefix, normalisation) : prefix, 1);
  if (!pattern) return;
  Guard([&] {
    const std::string quotedColumn = QuoteSQLIdentifier(column);
    const std::string comparedColumn = useUCD ? QuoteSQLIdentifier(column + "UCD") : quotedColumn;
    std::string sql = "SELECT CodeID, " + quotedColumn + ", upper(" + quotedColumn + ") up FROM " +
                      QuoteSQLIdentifier(table) + " WHERE ( " + comparedColumn +
                      " LIKE ? ESCAPE '\\' ) GROUP BY ( " + quotedColumn + " ) ORDER BY up ASC";
    if (limit > 0) sql += " LIMIT " + std::to_string(limit);
    KLibRequeteRows rows = Select(sql, *pattern);
    while (rows.Next()) {
      values.push_back(rows->GetColumnString(1));
      ids.push_back(rows->GetColumnInt(0));
    }
  });
}

void KLibRequete::FindByPrefix(const std::string& table, const std::string& column, std::vector<std::string>& values,
                               const std::string& prefix, bool useUCD, int normalisation, int limit) {
  std::vector<int> ids;
  FindByPrefix(table, column, values, ids, prefix, useUCD, normalisation, limit);
}

std::string KLibRequete::ReplaceInRtf(const std::string& source, const std::string& search,
                                      const std::string& replacement, bool matchCase, bool wholeWord, bool isRtf) {
  if (search.empty()) return std::string();
  const std::pair<uint64_t, uint64_t> wholeText(0, LengthUTF8(source));
  std::string result = source;
  if (matchCase && !wholeWord) {
    if (isRtf) return ReplaceAllInRTF(source, search, replacement);
    ReplaceAllOccurences(result, search, replacement);
    return result;
  }
  if (matchCase && wholeWord) {
    if (isRtf)
      ReplaceOccurencesOfExactWordRTF(result, search, replacement, wholeText, kRequeteWordDelimiters);
    else
      ReplaceOccurencesOfExactWord(result, search, replacement, wholeText, kRequeteWordDelimiters);
    return result;
  }

  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  const std::string upperSearch = StrToUpperUTF8(search);
  const uint64_t searchLength = LengthUTF8(search);
  std::string compared = source;
  if (isRtf) compared = callback != nullptr ? callback->GetPlainTextFromRTF(source) : std::string();

  std::vector<uint64_t> positions;
  if (wholeWord) {
    std::vector<std::string> pieces;
    SplitStringToVectorWithDelimiters(pieces, compared, kRequeteWordDelimiters);
    if (!isRtf) {
      std::string joined;
      for (const std::string& piece : pieces) joined += StrToUpperUTF8(piece) == upperSearch ? replacement : piece;
      return joined;
    }
    uint64_t position = 0;
    for (const std::string& piece : pieces) {
      if (StrToUpperUTF8(piece) == upperSearch) positions.push_back(position);
      position += LengthUTF8(piece);
    }
  } else {
    const std::string upperText = StrToUpperUTF8(compared);
    uint64_t position = FindUTF8(upperText, upperSearch, 0);
    while (position != kUTF8NotFound) {
      positions.push_back(position);
      position = FindUTF8(upperText, upperSearch, position + LengthUTF8(upperSearch));
    }
  }

  const int64_t growth = static_cast<int64_t>(LengthUTF8(replacement)) - static_cast<int64_t>(searchLength);
  int64_t shift = 0;
  for (uint64_t position : positions) {
    const uint64_t at = static_cast<uint64_t>(static_cast<int64_t>(position) + shift);
    if (isRtf) {
      if (callback != nullptr) result = callback->ReplaceInRTF(result, replacement, at, searchLength);
    } else {
      result = ReplaceRangeUTF8(result, replacement, at, searchLength);
    }
    shift += growth;
  }
  return result;
}

void KLibRequete::Remplacer(const std::string& /*search*/, const std::string& /*replacement*/, int /*fieldCode*/,
                            bool /*matchCase*/, bool /*wholeWord*/, std::vector<int>& /*ids*/) {}
