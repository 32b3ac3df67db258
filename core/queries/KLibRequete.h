#pragma once
// Base of every SQL query class of the family database.
//
// A query object ties itself to one open family database (KLibDatabaseFiler, not owned) and
// carries the rethrow flag of the error policy: every operation of every query class runs its
// statements inside a handler of SQLiteException and passes what it caught to HandleException,
// which throws it again when the flag is set and otherwise writes it to the log under
// "KompexSQLiteException"; the operation then returns its default (0, false, the list read so
// far, nothing written). Query objects are short-lived: build one on the stack, call one or a
// few operations, drop it.
//
// Column maps and safety. Insert and Update take a column-to-value map
// (std::map<std::string, KLib::KLibAnyObject>, columns written in the map's order) and bind
// EVERY value as a statement parameter: texts go into the map as they are, NOT escaped with
// EscapeSQL, and are stored byte for byte (so loaders read them back without UnEscapeSQL).
// A text is never taken for SQL, whatever it begins with. A column that SQLite must compute
// (the current time, a local time converted to UTC) takes a KLibSqlExpression value
// (queries/KLibSqlExpression.h), which only program code can build; SqlDateUtc returns one.
// Table and column names are program constants; they are written as quoted identifiers.
// The LIMIT and ORDER BY options of GetCodeIDs accept only an integer and known column names.
// FindByPrefix escapes the LIKE wildcards of the prefix.
//
// Timestamps. DateCreation, DateModification and DateUtilisation are stored as UTC texts;
// records carry them in local time (loaders read
// "datetime( substr( DateCreation, 0, 20 ), 'localtime' )"), so writes convert back to UTC
// (SqlDateUtc) or let SQLite stamp the current time (KLibSqlExpression::Now()).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "database/KLibCachedStatement.h"
#include "database/KLibConnection.h"
#include "queries/KLibRequeteRows.h"
#include "queries/KLibSqlExpression.h"
#include "session/KLibAnyObject.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFiler;
class KLibSession;
class KLibObjetDb;
class KLibProgressCallback;

// Keys of the option map of KLibRequete::GetCodeIDs.
// Value of the limit: a non-negative integer written in decimal digits.
inline constexpr const char kREQUETE_OPTION_LIMIT[] = "kREQUETE_OPTION_LIMIT";
// Value of the order: one or more column names of the table separated by ",", each optionally
// followed by ASC or DESC (any case), for example "Nom, CodeID DESC".
inline constexpr const char kREQUETE_OPTION_ORDERBY[] = "kREQUETE_OPTION_ORDERBY";

// Column-to-value map of the INSERT and UPDATE builders.
using KLibRequeteColumnMap = std::map<std::string, KLib::KLibAnyObject>;

// An SQL text run once by the toolkit: prepared, run and finalized, never kept in the
// connection's statement cache. For texts built at run time whose variety has no bound (lists
// of ids written into the text); every other text goes to the cache as it is.
struct KLibUncachedSql {
  std::string sql;
};

// A list of ids bound as ONE query argument: the JSON array "[1,2,3]", which the SQL reads with
// "IN ( SELECT value FROM json_each( ? ) )" (KLibRequete::kSqlInIdList). The text of the
// statement is the same whatever the list, so it stays in the statement cache, and the list may
// be as long as it likes. Holds the list by reference: build it in the call that binds it.
struct KLibIdList {
  const std::vector<int>& ids;
};

template <class Record>
class KLibRecordColumns;

class KLibRequete {
 public:
  // No connection yet (SetConnexion gives one).
  explicit KLibRequete(bool forwardException = false);
  KLibRequete(KLibDatabaseFiler* connexion, bool forwardException);
  // Owns nothing: the connection stays open.
  virtual ~KLibRequete();

  KLibRequete(const KLibRequete&) = default;
  KLibRequete& operator=(const KLibRequete&) = default;

  KLibDatabaseFiler* GetConnexion() const { return mConnexion; }
  // The connection as the query classes use it (session, statement cache, last update time);
  // nullptr without one.
  KLibConnection* Connection() const { return KLibConnectionOf(mConnexion); }
  void SetConnexion(KLibDatabaseFiler* connexion) { mConnexion = connexion; }
  // The session of the connection.
  KLibSession* GetSession() const;
  void SetForwardException(bool forwardException) { mForwardException = forwardException; }
  bool GetForwardException() const { return mForwardException; }

  // The error policy: throws a copy of the exception when the rethrow flag is set; otherwise
  // shows it under "KompexSQLiteException" and returns.
  void HandleException(SQLiteException& exception);
  // Binds one value of a column map at index and moves index on; a program expression binds
  // its argument, or nothing.
  static void BindColumnValue(SQLiteStatement& statement, int& index, const KLib::KLibAnyObject& value);

  // ---- Shared queries (table names are program constants) ----
  // Number of rows of the table; 0 when the query failed.
  int Count(const std::string& table);
  // Whether the table holds a row of that CodeID; false on failure.
  bool Exists(const std::string& table, int codeId);
  // Largest CodeID of the table plus 1 (1 for an empty table); 0 when the query failed.
  int GetNextId(const std::string& table);
  // The CodeIDs of the table (ids emptied first). Options: kREQUETE_OPTION_LIMIT, else
  // kREQUETE_OPTION_ORDERBY (never both: the limit wins). An option of another form is
  // refused as an SQL failure (error policy) and nothing is read.
  void GetCodeIDs(std::vector<int>& ids, const std::string& table,
                  const std::map<std::string, std::string>& options);
  // INSERT of the map's columns, every value bound (KLibSqlExpression values computed by
  // SQLite). True when the row was written; false when the statement failed (the failure went
  // to the error policy). A map holding CodeID inserts under that identifier; without it the
  // new identifier is GetLastInsertId, to be read only after a true result.
  [[nodiscard]] bool Insert(const std::string& table, const KLibRequeteColumnMap& columns);
  // INSERT of the map's columns plus DateCreation and DateModification stamped with the
  // current time. Values bound as in Insert. True when the row was written.
  [[nodiscard]] bool InsertWithDates(const std::string& table, const KLibRequeteColumnMap& columns);
  // UPDATE of the map's columns of row codeId; codeId <= 0 updates EVERY row of the table.
  // True when the statement ran (also when no row matched); false on failure.
  [[nodiscard]] bool Update(const std::string& table, const KLibRequeteColumnMap& columns, int codeId);
  // Row id of the last row inserted on the connection.
  int GetLastInsertId() const;

  // ---- Existence tests per table ----
  bool IndividuExists(int codeId) { return Exists("Individus", codeId); }
  bool UnionExists(int codeId) { return Exists("Unions", codeId); }
  bool EvenementExists(int codeId) { return Exists("Evenements", codeId); }
  bool SourceExists(int codeId) { return Exists("Sources", codeId); }
  bool LieuExists(int codeId) { return Exists("Lieux", codeId); }
  bool MediaExists(int codeId) { return Exists("Medias", codeId); }
  bool NoteExists(int codeId) { return Exists("Notes", codeId); }
  bool RepositoryExists(int codeId) { return Exists("Repositories", codeId); }
  bool NomExists(int codeId) { return Exists("Noms", codeId); }
  bool PrenomExists(int codeId) { return Exists("Prenoms", codeId); }
  bool ProfessionExists(int codeId) { return Exists("Professions", codeId); }
  bool TacheExists(int codeId) { return Exists("Taches", codeId); }
  bool AdresseExists(int codeId) { return Exists("Adresses", codeId); }
  bool LienSourceIndividuExists(int codeId) { return Exists("LiensSourceIndividu", codeId); }
  bool LienSourceEvenementExists(int codeId) { return Exists("LiensSourceEvenement", codeId); }

  // ---- Timestamps ----
  // The value that stores a local date-time text in UTC: the text "0" for "" and "0";
  // otherwise KLibSqlExpression::UtcOf(text) (the text bound, converted by SQLite). A text
  // such as "datetime('now')" is a text like any other; code that wants the current time
  // uses KLibSqlExpression::Now().
  static KLib::KLibAnyObject SqlDateUtc(const std::string& localDateTime);
  // Adds DateCreation unless the map has it: SqlDateUtc of the record's creation date, or
  // the current time when the record has none.
  void AddDateCreation(KLibObjetDb* record, KLibRequeteColumnMap& columns);
  // AddDateCreation, then DateModification unless the map has it: the current time when the
  // connection stamps modification dates or the record has none, else SqlDateUtc of the
  // record's date; then records the connection's last update time.
  void AddDateModification(KLibObjetDb* record, KLibRequeteColumnMap& columns);
  // Update of DateCreation and DateModification (SqlDateUtc forms). codeId <= 0: every row.
  [[nodiscard]] bool UpdateDates(const std::string& dateCreation, const std::string& dateModification, int codeId,
                                 const std::string& table);
  [[nodiscard]] bool UpdateDateUtilisation(const std::string& date, int codeId, const std::string& table);
  [[nodiscard]] bool UpdateDateModification(const std::string& date, int codeId, const std::string& table);

  // ---- Sort texts of event and union types ----
  // Value of "LocalisationEvent" in Informations ("" when absent).
  std::string GetLocalisationEvent();
  void SetLocalisationEvent(const std::string& language);
  // Recomputes the localised sort texts of event and union types when the stored language
  // differs from the application's (or force). True when the refresh ran.
  bool RefreshTypesUCD(bool force, KLibProgressCallback* progress);

  // ---- Text operations ----
  // Distinct values of column that begin with prefix (LIKE, wildcards of the prefix taken
  // literally), ordered by their upper-case form, with the CodeID of one row of each. With
  // useUCD the column's "UCD" twin is compared with StrToUCD(prefix, normalisation).
  // limit <= 0: no limit.
  void FindByPrefix(const std::string& table, const std::string& column, std::vector<std::string>& values,
                    std::vector<int>& ids, const std::string& prefix, bool useUCD, int normalisation, int limit);
  void FindByPrefix(const std::string& table, const std::string& column, std::vector<std::string>& values,
                    const std::string& prefix, bool useUCD, int normalisation, int limit);
  // Distinct values of column that begin with typed, compared by the "begins with" collation,
  // ordered by the sort collation; limit <= 0: no limit. out is emptied first.
  void FindDistinctBeginning(const std::string& table, const std::string& column, std::vector<std::string>& out,
                             const std::string& typed, int limit);
  // The source text with the occurrences of search replaced (positions in UTF-8 characters;
  // whole words are delimited by " ,;-()"); "" when search is empty.
  std::string ReplaceInRtf(const std::string& source, const std::string& search, const std::string& replacement,
                           bool matchCase, bool wholeWord, bool isRtf);

  // Find-and-replace hook over the records of ids; the base changes nothing.
  virtual void Remplacer(const std::string& search, const std::string& replacement, int fieldCode, bool matchCase,
                         bool wholeWord, std::vector<int>& ids);

 // ---- Toolkit of the query classes ----
  // The value of a reference column or argument: NULL for 0 (no record), else the id.
  static KLib::KLibAnyObject NullIfZero(int id);
  // The membership test that reads a KLibIdList argument, to follow a column:
  // "... WHERE CodeID " + kSqlInIdList, then KLibIdList{ids} among the arguments.
  static constexpr const char* kSqlInIdList = "IN ( SELECT value FROM json_each( ? ) )";
  // The JSON array text of a list of ids ("[]" for none), as a KLibIdList binds it.
  static std::string IdListJson(const std::vector<int>& ids);
  // "datetime( substr( <column>, 0, 20 ), 'localtime' )": a stored UTC timestamp read in
  // local time, as records carry it.
  static std::string LocalTimeOf(std::string_view column);
  // The two timestamp columns of a record read in local time:
  // "<LocalTimeOf(DateCreation)> AS DateCreationLocal, <LocalTimeOf(DateModification)> AS
  // DateModificationLocal".
  static const std::string& LocalTimestampColumns();

  // Insert-or-update of one row by CodeID, values bound as in Insert. codeId > 0 updates that
  // row, or inserts the row under that CodeID when the table has none; codeId 0 inserts a new
  // row and sets codeId to its CodeID. A CodeID entry of the map is ignored (codeId rules).
  // True when the row was written; false on failure (error policy), codeId then unchanged.
  [[nodiscard]] bool SaveRow(const std::string& table, const KLibRequeteColumnMap& columns, int& codeId);

  // Reads the row of the record's CodeID into the record through the table's column
  // descriptors (the timestamps in local time). True when the row was found; false when it
  // is missing, the connection is missing or the read failed (error policy).
  template <class Record>
  bool LoadRecord(const KLibRecordColumns<Record>& columns, Record& record);
  // The same for the first row the descriptor's load selects with another WHERE text
  // (KLibRecordColumns::LoadSqlWhere), its "?" bound with args: "XrefEvenement = ?",
  // "Titre = ? ORDER BY CodeID LIMIT 1".
  template <class Record, class... Args>
  bool LoadRecordWhere(const KLibRecordColumns<Record>& columns, Record& record, std::string_view where,
                       const Args&... args);
  // Writes the record through the table's column descriptors with its timestamps
  // (AddDateModification), by SaveRow: a record of CodeID 0 takes the new row's CodeID.
  template <class Record>
  [[nodiscard]] bool SaveRecord(const KLibRecordColumns<Record>& columns, Record& record);

 protected:
  // ---- Guards: the error policy in one place ----
  // Runs body and answers its result. Without a connection body does not run and the fallback
  // is answered. An SQLiteException raised by body goes to the error policy (rethrown when
  // the flag is set, else logged) and the fallback is answered.
  template <class Result, class Body>
  Result Guard(Result fallback, Body&& body);
  // The same for a body that answers nothing: true when it ran to its end.
  template <class Body>
  bool Guard(Body&& body);
  // Guard over a savepoint: body runs inside one; its work is committed when it answers true
  // (or nothing), rolled back when it answers false or raises. True when committed.
  template <class Body>
  bool GuardTransaction(Body&& body);
  // GuardTransaction over the statements of one record's save (its row, its full-text row):
  // all or nothing. When they are rolled back, the record's CodeID goes back to its value of
  // before (a new row's id given inside body is taken back). Inside another record's save the
  // statements join its savepoint (KLibConnection::RunAsOneSave): a failure here then undoes
  // that whole save.
  template <class Record, class Body>
  bool GuardSave(Record& record, Body&& body);
  // The same three guards for work whose failure never reaches the caller: a failure is logged
  // (shown under "KompexSQLiteException") and the fallback answered, whatever the rethrow
  // flag. Operations called inside body keep the object's flag for their own guards.
  template <class Result, class Body>
  Result GuardLogOnly(Result fallback, Body&& body);
  template <class Body>
  bool GuardLogOnly(Body&& body);
  template <class Body>
  bool GuardTransactionLogOnly(Body&& body);

  // ---- Typed queries (they raise SQLiteException: call them inside a guard) ----
  // Each takes an SQL text with "?" parameters and the values to bind, in order: integers,
  // bool, double, texts (std::string, std::string_view, const char*), nullptr (NULL) and
  // KLib::KLibAnyObject values (NullIfZero). The statement of a text is prepared once per
  // connection and lent by its cache; a KLibUncachedSql runs once.
  // First column of the first row; the fallback when no row comes.
  template <class Sql, class... Args>
  int QueryInt(const Sql& sql, const Args&... args);
  template <class Sql, class... Args>
  long long QueryInt64(const Sql& sql, const Args&... args);
  template <class Sql, class... Args>
  double QueryDouble(const Sql& sql, const Args&... args);
  template <class Sql, class... Args>
  std::string QueryText(const Sql& sql, const Args&... args);
  // First column of every row, as ints (NULL counts 0).
  template <class Sql, class... Args>
  std::vector<int> QueryIds(const Sql& sql, const Args&... args);
  // The same, appended to out.
  template <class Sql, class... Args>
  void AppendIds(std::vector<int>& out, const Sql& sql, const Args&... args);
  // A cursor over the rows, statement bound and ready to step.
  template <class Sql, class... Args>
  KLibRequeteRows Select(const Sql& sql, const Args&... args);
  // Runs a statement to its end and answers the number of rows it changed. A statement that
  // writes stamps the connection's last update time.
  template <class Sql, class... Args>
  int Execute(const Sql& sql, const Args&... args);
  // Runs every statement of a text, nothing bound, nothing cached (schema work, PRAGMAs).
  void ExecuteScript(const std::string& sql);

  // The statement of an SQL text, lent by the connection's statement cache with the text as
  // its key: each distinct text is prepared once per connection and then reused with new
  // bindings (the handle gives it back, reset). Raises SQLiteException without a connection.
  KLibCachedStatement CachedStatement(const std::string& sql) const;

  // Binds the arguments of a toolkit query from parameter 1 on.
  template <class... Args>
  static void BindArguments(SQLiteStatement& statement, const Args&... args);
  static void BindArgument(SQLiteStatement& statement, int index, const KLib::KLibAnyObject& value);
  static void BindArgument(SQLiteStatement& statement, int index, std::string_view value);
  static void BindArgument(SQLiteStatement& statement, int index, std::nullptr_t);
  static void BindArgument(SQLiteStatement& statement, int index, double value);
  static void BindArgument(SQLiteStatement& statement, int index, const KLibIdList& list);
  template <class Integer, std::enable_if_t<std::is_integral_v<Integer> || std::is_enum_v<Integer>, int> = 0>
  static void BindArgument(SQLiteStatement& statement, int index, Integer value) {
    if constexpr (std::is_same_v<Integer, bool>) {
      statement.BindInt(index, value ? 1 : 0);
    } else {
      statement.BindInt64(index, static_cast<long long>(value));
    }
  }
  static void BindArgument(SQLiteStatement& statement, int index, const std::string& value) {
    BindArgument(statement, index, std::string_view(value));
  }
  static void BindArgument(SQLiteStatement& statement, int index, const char* value) {
    if (value == nullptr) {
      statement.BindNull(index);
    } else {
      BindArgument(statement, index, std::string_view(value));
    }
  }

  // The statement of a toolkit text: cached, or a one-off.
  KLibRequeteRows Prepare(const std::string& sql);
  KLibRequeteRows Prepare(const KLibUncachedSql& sql);
  // Records the connection's last update time when the statement writes.
  void StampWhenWriting(SQLiteStatement& statement);
  // Rows changed by the last statement of the connection.
  int ChangedRows() const;
  // Runs "UPDATE <table> SET <column> = ?, ... WHERE <keyColumn> = ?" with the map's values
  // bound as in Insert (key <= 0: no WHERE, every row) and answers the rows changed. Raises
  // on failure. Stamps nothing: the callers decide.
  int UpdateWhere(const std::string& table, const KLibRequeteColumnMap& columns, std::string_view keyColumn, int key);
  // The error policy applied to one failure: HandleException on a copy, or with logOnly the
  // failure shown and never rethrown.
  void ApplyErrorPolicy(const SQLiteException& exception, bool logOnly);

  KLibDatabaseFiler* mConnexion = nullptr;
  bool mForwardException = false;

 private:
  // Reads the first row of sql (a load of the descriptor) into the record; false when none.
  template <class Record, class... Args>
  bool LoadFirstRecord(const KLibRecordColumns<Record>& columns, Record& record, const std::string& sql,
                       const Args&... args);
  // The guards, with the error policy of the object or logOnly.
  template <class Result, class Body>
  Result GuardWith(bool logOnly, Result fallback, Body&& body);
  // asSave: the savepoint of one record's save (RunAsOneSave), else a savepoint of its own.
  template <class Body>
  bool GuardTransactionWith(bool logOnly, bool asSave, Body&& body);
};

// ---- Toolkit: template definitions ----

template <class Result, class Body>
Result KLibRequete::GuardWith(bool logOnly, Result fallback, Body&& body) {
  if (mConnexion == nullptr) return fallback;
  try {
    return body();
  } catch (const SQLiteException& exception) {
    ApplyErrorPolicy(exception, logOnly);
  }
  return fallback;
}

template <class Result, class Body>
Result KLibRequete::Guard(Result fallback, Body&& body) {
  return GuardWith(false, std::move(fallback), body);
}

template <class Body>
bool KLibRequete::Guard(Body&& body) {
  return GuardWith(false, false, [&] {
    body();
    return true;
  });
}

template <class Result, class Body>
Result KLibRequete::GuardLogOnly(Result fallback, Body&& body) {
  return GuardWith(true, std::move(fallback), body);
}

template <class Body>
bool KLibRequete::GuardLogOnly(Body&& body) {
  return GuardWith(true, false, [&] {
    body();
    return true;
  });
}

template <class Body>
bool KLibRequete::GuardTransactionWith(bool logOnly, bool asSave, Body&& body) {
  if (mConnexion == nullptr) return false;
  const auto steps = [&] {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return true;
    } else {
      return static_cast<bool>(body());
    }
  };
  try {
    return asSave ? Connection()->RunAsOneSave(steps) : Connection()->RunInSavepoint(steps);
  } catch (const SQLiteException& exception) {
    ApplyErrorPolicy(exception, logOnly);
  }
  return false;
}

template <class Record, class Body>
bool KLibRequete::GuardSave(Record& record, Body&& body) {
  const int codeId = record.GetCodeId();
  if (GuardTransactionWith(false, true, body)) return true;
  record.SetCodeId(codeId);
  return false;
}

template <class Body>
bool KLibRequete::GuardTransaction(Body&& body) {
  return GuardTransactionWith(false, false, body);
}

template <class Body>
bool KLibRequete::GuardTransactionLogOnly(Body&& body) {
  return GuardTransactionWith(true, false, body);
}

template <class... Args>
void KLibRequete::BindArguments(SQLiteStatement& statement, const Args&... args) {
  int index = 1;
  (BindArgument(statement, index++, args), ...);
}

template <class Sql, class... Args>
int KLibRequete::QueryInt(const Sql& sql, const Args&... args) {
  KLibRequeteRows rows = Prepare(sql);
  BindArguments(*rows, args...);
  return rows.Next() ? rows->GetColumnInt(0) : 0;
}

template <class Sql, class... Args>
long long KLibRequete::QueryInt64(const Sql& sql, const Args&... args) {
  KLibRequeteRows rows = Prepare(sql);
  BindArguments(*rows, args...);
  return rows.Next() ? rows->GetColumnInt64(0) : 0;
}

template <class Sql, class... Args>
double KLibRequete::QueryDouble(const Sql& sql, const Args&... args) {
  KLibRequeteRows rows = Prepare(sql);
  BindArguments(*rows, args...);
  return rows.Next() ? rows->GetColumnDouble(0) : 0.0;
}

template <class Sql, class... Args>
std::string KLibRequete::QueryText(const Sql& sql, const Args&... args) {
  KLibRequeteRows rows = Prepare(sql);
  BindArguments(*rows, args...);
  return rows.Next() ? rows->GetColumnString(0) : std::string();
}

template <class Sql, class... Args>
std::vector<int> KLibRequete::QueryIds(const Sql& sql, const Args&... args) {
  std::vector<int> ids;
  AppendIds(ids, sql, args...);
  return ids;
}

template <class Sql, class... Args>
void KLibRequete::AppendIds(std::vector<int>& out, const Sql& sql, const Args&... args) {
  KLibRequeteRows rows = Prepare(sql);
  BindArguments(*rows, args...);
  while (rows.Next()) out.push_back(rows->GetColumnInt(0));
}

template <class Sql, class... Args>
KLibRequeteRows KLibRequete::Select(const Sql& sql, const Args&... args) {
  KLibRequeteRows rows = Prepare(sql);
  BindArguments(*rows, args...);
  return rows;
}

template <class Sql, class... Args>
int KLibRequete::Execute(const Sql& sql, const Args&... args) {
  KLibRequeteRows rows = Prepare(sql);
  BindArguments(*rows, args...);
  rows.RunToEnd();
  StampWhenWriting(*rows);
  return ChangedRows();
}
