#include "database/KLibSqlDump.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// A foreign key declared on one column: the parent table, the child column (the column itself)
// and the parent column (empty when the key names none: the parent's primary key is meant).
struct SqlDumpForeignKey {
  bool declared = false;
  std::string parentTable;
  std::string childColumn;
  std::string parentColumn;
};

// Column list of a table: the optional rowid name, then the column names in declaration order,
// with the foreign key of each column.
struct SqlDumpColumnList {
  bool valid = false;
  std::string rowidName;
  std::vector<std::string> names;
  std::vector<SqlDumpForeignKey> foreignKeys;
};

// A prepared statement finalized when it goes out of scope.
struct SqlDumpStatement {
  sqlite3_stmt* handle = nullptr;
  SqlDumpStatement() = default;
  SqlDumpStatement(const SqlDumpStatement&) = delete;
  SqlDumpStatement& operator=(const SqlDumpStatement&) = delete;
  ~SqlDumpStatement() { sqlite3_finalize(handle); }
};

// The state of the running dump. Process-wide, like the collections its passes share; the
// mutex below lets one dump run at a time.
struct SqlDumpState {
  sqlite3* db = nullptr;
  std::string schema;
  int errorCount = 0;
  int resultCode = 0;
  bool writableSchema = false;
  KLibSqlDumpWriter writer = nullptr;
  void* context = nullptr;
  // While set, the text goes here instead of to the writer.
  std::string* redirect = nullptr;

  // Identifiers of the rows written, per table; an entry exists once a row of the table was
  // recorded or a reference into it was tested.
  std::map<std::string, std::set<int64_t>> written;
  // Rows referred to by a written value and not written yet, per table.
  std::map<std::string, std::set<int64_t>> pending;
  // Pending rows already looked for once (a row is never written twice by the late pass).
  std::map<std::string, std::set<int64_t>> pendingTried;
  // Tables whose rows the main pass wrote to the end: the late pass has nothing to add there.
  std::set<std::string> tablesWritten;
  std::set<int64_t> recreatedNames;
  std::string nameRowsText;
  std::string pendingRowsText;
  // Lookups on the source, prepared once per dump, keyed by their SQL text.
  std::map<std::string, sqlite3_stmt*> lookups;

  void Reset(sqlite3* database, const char* schemaName, KLibSqlDumpWriter textWriter, void* writerContext) {
    db = database;
    schema = schemaName != nullptr ? schemaName : "main";
    errorCount = 0;
    resultCode = 0;
    writableSchema = false;
    writer = textWriter;
    context = writerContext;
    redirect = nullptr;
    written.clear();
    pending.clear();
    pendingTried.clear();
    tablesWritten.clear();
    recreatedNames.clear();
    nameRowsText.clear();
    pendingRowsText.clear();
    FinalizeLookups();
  }
  void FinalizeLookups() {
    for (auto& entry : lookups) sqlite3_finalize(entry.second);
    lookups.clear();
  }
};

std::mutex& SqlDumpMutex() {
  static std::mutex mutex;
  return mutex;
}

SqlDumpState& SqlDumpSharedState() {
  static SqlDumpState state;
  return state;
}

// SQLite's formatter ("%q", "%Q", "%w", "%!.20g" ...); empty when memory ran out.
std::string SqlDumpFormat(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  char* text = sqlite3_vmprintf(format, arguments);
  va_end(arguments);
  if (text == nullptr) return std::string();
  std::string result(text);
  sqlite3_free(text);
  return result;
}

void SqlDumpWrite(SqlDumpState& state, const std::string& text) {
  if (state.redirect != nullptr) {
    state.redirect->append(text);
  } else if (state.writer != nullptr) {
    state.writer(text.c_str(), state.context);
  }
}

void SqlDumpOutOfMemory(SqlDumpState& state) {
  ++state.errorCount;
  state.resultCode = SQLITE_NOMEM;
}

// The name as a quoted SQL identifier: double quotation marks, an inner one doubled.
std::string SqlDumpQuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// The name as written in the statements of the rows: unquoted when it is a plain word that is
// not an SQL keyword, otherwise quoted.
std::string SqlDumpQuoteName(const std::string& name) {
  bool plain = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) != 0 || name[0] == '_');
  for (size_t i = 0; plain && i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (std::isalnum(c) == 0 && c != '_') plain = false;
  }
  if (plain && sqlite3_keyword_check(name.data(), static_cast<int>(name.size())) != 0) plain = false;
  return plain ? name : SqlDumpQuoteIdentifier(name);
}

std::string SqlDumpColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

// A marker for a line break that the text does not contain.
std::string SqlDumpChooseMarker(const std::string& text, const char* first, const char* second) {
  if (text.find(first) == std::string::npos) return first;
  if (text.find(second) == std::string::npos) return second;
  for (unsigned number = 0;; ++number) {
    const std::string marker = "(" + std::string(first) + std::to_string(number) + ")";
    if (text.find(marker) == std::string::npos) return marker;
  }
}

// A text as an SQL literal that stays on one line.
std::string SqlDumpQuotedText(const std::string& text) {
  const bool hasLineFeed = text.find('\n') != std::string::npos;
  const bool hasReturn = text.find('\r') != std::string::npos;
  if (!hasLineFeed && !hasReturn) return SqlDumpFormat("%Q", text.c_str());
  std::string lineFeedMarker;
  std::string returnMarker;
  std::string result;
  if (hasLineFeed) {
    result += "replace(";
    lineFeedMarker = SqlDumpChooseMarker(text, "\\n", "\\012");
  }
  if (hasReturn) {
    result += "replace(";
    returnMarker = SqlDumpChooseMarker(text, "\\r", "\\015");
  }
  std::string marked;
  marked.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '\n') {
      marked += lineFeedMarker;
    } else if (c == '\r') {
      marked += returnMarker;
    } else {
      marked += c;
    }
  }
  result += SqlDumpFormat("%Q", marked.c_str());
  if (hasReturn) result += SqlDumpFormat(",%Q,char(13))", returnMarker.c_str());
  if (hasLineFeed) result += SqlDumpFormat(",%Q,char(10))", lineFeedMarker.c_str());
  return result;
}

// The lookup of that SQL text, prepared once per dump and reset for its caller; null when it
// cannot be prepared.
sqlite3_stmt* SqlDumpLookup(SqlDumpState& state, const std::string& sql) {
  auto found = state.lookups.find(sql);
  if (found == state.lookups.end()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(state.db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      statement = nullptr;
    }
    found = state.lookups.emplace(sql, statement).first;
  }
  if (found->second != nullptr) {
    sqlite3_reset(found->second);
    sqlite3_clear_bindings(found->second);
  }
  return found->second;
}

// The column a foreign key points to: the one it names, or else the parent's single primary
// key column (empty when the parent has none).
std::string SqlDumpParentColumn(SqlDumpState& state, const SqlDumpForeignKey& key) {
  if (!key.parentColumn.empty()) return key.parentColumn;
  sqlite3_stmt* info = SqlDumpLookup(state, SqlDumpFormat("PRAGMA table_info=%Q", key.parentTable.c_str()));
  if (info == nullptr) return std::string();
  std::string column;
  int keyColumns = 0;
  while (sqlite3_step(info) == SQLITE_ROW) {
    if (sqlite3_column_int(info, 5) != 0) {
      ++keyColumns;
      column = SqlDumpColumnText(info, 1);
    }
  }
  sqlite3_reset(info);
  return keyColumns == 1 ? column : std::string();
}

// Reads the column list and the foreign keys of a table.
SqlDumpColumnList SqlDumpReadColumns(SqlDumpState& state, const std::string& table) {
  SqlDumpColumnList list;
  const std::string infoSql = SqlDumpFormat("PRAGMA table_info=%Q", table.c_str());
  if (infoSql.empty()) {
    SqlDumpOutOfMemory(state);
    return list;
  }
  SqlDumpStatement info;
  int result = sqlite3_prepare_v2(state.db, infoSql.c_str(), -1, &info.handle, nullptr);
  if (result != SQLITE_OK) {
    if (result == SQLITE_NOMEM) SqlDumpOutOfMemory(state);
    return list;
  }
  int keyColumns = 0;
  bool firstKeyInteger = false;
  while (sqlite3_step(info.handle) == SQLITE_ROW) {
    list.names.push_back(SqlDumpColumnText(info.handle, 1));
    if (sqlite3_column_int(info.handle, 5) != 0) {
      ++keyColumns;
      if (keyColumns == 1) firstKeyInteger = sqlite3_stricmp(SqlDumpColumnText(info.handle, 2).c_str(), "INTEGER") == 0;
    }
  }
  const bool oneIntegerKey = keyColumns == 1 && firstKeyInteger;
  bool rowidWanted = !oneIntegerKey;
  if (oneIntegerKey) {
    // An INTEGER PRIMARY KEY DESC is no rowid alias: SQLite gives it an index of its own.
    const std::string indexSql = SqlDumpFormat("SELECT 1 FROM pragma_index_list(%Q) WHERE origin='pk'", table.c_str());
    if (indexSql.empty()) {
      SqlDumpOutOfMemory(state);
      return list;
    }
    SqlDumpStatement index;
    result = sqlite3_prepare_v2(state.db, indexSql.c_str(), -1, &index.handle, nullptr);
    if (result != SQLITE_OK) {
      if (result == SQLITE_NOMEM) SqlDumpOutOfMemory(state);
      return list;
    }
    rowidWanted = sqlite3_step(index.handle) == SQLITE_ROW;
  }
  if (rowidWanted) {
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
      bool isColumn = false;
      for (const std::string& name : list.names) {
        if (sqlite3_stricmp(name.c_str(), candidate) == 0) isColumn = true;
      }
      if (isColumn) continue;
      if (sqlite3_table_column_metadata(state.db, state.schema.c_str(), table.c_str(), candidate, nullptr, nullptr,
                                        nullptr, nullptr, nullptr) == SQLITE_OK)
        list.rowidName = candidate;
      break;
    }
  }
  list.foreignKeys.resize(list.names.size());
  const std::string keysSql = SqlDumpFormat("PRAGMA foreign_key_list=%Q", table.c_str());
  if (keysSql.empty()) {
    SqlDumpOutOfMemory(state);
    return list;
  }
  SqlDumpStatement keys;
  result = sqlite3_prepare_v2(state.db, keysSql.c_str(), -1, &keys.handle, nullptr);
  if (result == SQLITE_NOMEM) {
    SqlDumpOutOfMemory(state);
    return list;
  }
  while (result == SQLITE_OK && sqlite3_step(keys.handle) == SQLITE_ROW) {
    const std::string child = SqlDumpColumnText(keys.handle, 3);
    for (size_t column = 0; column < list.names.size(); ++column) {
      if (sqlite3_stricmp(list.names[column].c_str(), child.c_str()) != 0) continue;
      SqlDumpForeignKey& key = list.foreignKeys[column];
      key.declared = true;
      key.parentTable = SqlDumpColumnText(keys.handle, 2);
      key.childColumn = child;
      key.parentColumn = SqlDumpColumnText(keys.handle, 4);
    }
  }
  list.valid = true;
  return list;
}

// Whether a value of a foreign-key column points to a row (or to a recreated surname row). A
// referenced row not written yet is noted for the late pass.
bool SqlDumpReferenceHolds(SqlDumpState& state, const SqlDumpForeignKey& key, int64_t value) {
  std::set<int64_t>& writtenRows = state.written[key.parentTable];
  const std::string parentColumn = SqlDumpParentColumn(state, key);
  bool holds = false;
  if (!parentColumn.empty()) {
    const std::string column = SqlDumpQuoteIdentifier(parentColumn);
    sqlite3_stmt* lookup = SqlDumpLookup(
        state, "SELECT " + column + " FROM " + SqlDumpQuoteIdentifier(key.parentTable) + " WHERE " + column + "=?1");
    if (lookup != nullptr) {
      sqlite3_bind_int64(lookup, 1, value);
      holds = sqlite3_step(lookup) == SQLITE_ROW;
      sqlite3_reset(lookup);
    }
  } else {
    // A key whose parent has no single key column cannot be checked: the value is kept.
    return true;
  }
  if (!holds && key.parentTable == "Noms" && state.recreatedNames.count(value) > 0) holds = true;
  if (holds && writtenRows.count(value) == 0) state.pending[key.parentTable].insert(value);
  return holds;
}

// One value of the current row of a statement, as SQL text.
void SqlDumpWriteValue(SqlDumpState& state, sqlite3_stmt* statement, int index, const SqlDumpForeignKey* key) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: {
      const int64_t value = sqlite3_column_int64(statement, index);
      if (key != nullptr && key->declared && !SqlDumpReferenceHolds(state, *key, value)) {
        SqlDumpWrite(state, "NULL");
      } else {
        SqlDumpWrite(state, SqlDumpFormat("%lld", static_cast<long long>(value)));
      }
      break;
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, index);
      if (std::isinf(value)) {
        SqlDumpWrite(state, value > 0 ? "1e999" : "-1e999");
      } else {
        SqlDumpWrite(state, SqlDumpFormat("%!.20g", value));
      }
      break;
    }
    case SQLITE_TEXT:
      SqlDumpWrite(state, SqlDumpQuotedText(SqlDumpColumnText(statement, index)));
      break;
    case SQLITE_BLOB: {
      static const char kDigits[] = "0123456789abcdef";
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, index));
      const int size = sqlite3_column_bytes(statement, index);
      std::string text = "x'";
      text.reserve(static_cast<size_t>(size) * 2 + 3);
      for (int i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
      }
      text += "'";
      SqlDumpWrite(state, text);
      break;
    }
    default:
      SqlDumpWrite(state, "NULL");
      break;
  }
}

// A person whose surname row is missing: the row is recreated from the person's sort key.
// offset is the position of the table's first column among the statement's values.
void SqlDumpCheckNameRow(SqlDumpState& state, const std::string& table, const SqlDumpColumnList& columns,
                         sqlite3_stmt* statement, int offset) {
  if (table != "Individus" || columns.foreignKeys.size() < 7) return;
  const SqlDumpForeignKey& key = columns.foreignKeys[6];
  if (!key.declared || key.childColumn != "XrefNom") return;
  if (sqlite3_column_type(statement, offset + 6) != SQLITE_INTEGER) return;
  const int64_t value = sqlite3_column_int64(statement, offset + 6);
  bool found = false;
  const std::string parentColumn = SqlDumpParentColumn(state, key);
  if (!parentColumn.empty()) {
    sqlite3_stmt* lookup = SqlDumpLookup(state, "SELECT \"DateCreation\",\"DateModification\",\"NomTri\" FROM " +
                                                    SqlDumpQuoteIdentifier(key.parentTable) + " WHERE " +
                                                    SqlDumpQuoteIdentifier(parentColumn) + "=?1");
    if (lookup != nullptr) {
      sqlite3_bind_int64(lookup, 1, value);
      found = sqlite3_step(lookup) == SQLITE_ROW;
      sqlite3_reset(lookup);
    }
  }
  if (found) return;
  auto dateText = [&](int index) {
    return sqlite3_column_type(statement, offset + index) == SQLITE_NULL
               ? std::string("NULL")
               : SqlDumpQuotedText(SqlDumpColumnText(statement, offset + index));
  };
  // NomTri: the comparison form, a tab, the name, a tab, the rest.
  const std::string sortKey = SqlDumpColumnText(statement, offset + 7);
  const size_t firstTab = sortKey.find('\t');
  const std::string form = sortKey.substr(0, firstTab);
  std::string name;
  if (firstTab != std::string::npos) {
    const size_t secondTab = sortKey.find('\t', firstTab + 1);
    name = sortKey.substr(firstTab + 1, secondTab == std::string::npos ? std::string::npos : secondTab - firstTab - 1);
  }
  state.nameRowsText += SqlDumpFormat("INSERT INTO Noms VALUES( %lld,", static_cast<long long>(value)) + dateText(1) +
                        "," + dateText(2) + "," + SqlDumpQuotedText(name) + "," + SqlDumpQuotedText(sortKey) + "," +
                        SqlDumpQuotedText(form) + ", NULL, 0, NULL );\n";
  state.recreatedNames.insert(value);
}

// The rows of one table.
void SqlDumpWriteRows(SqlDumpState& state, const std::string& table) {
  const SqlDumpColumnList columns = SqlDumpReadColumns(state, table);
  if (!columns.valid) return;
  const bool hasRowid = !columns.rowidName.empty();
  std::string head = "INSERT INTO " + SqlDumpQuoteName(table);
  std::string select = "SELECT ";
  if (hasRowid) {
    head += "(" + columns.rowidName;
    for (const std::string& name : columns.names) head += "," + SqlDumpQuoteName(name);
    head += ")";
    select += columns.rowidName + ",";
  }
  head += " VALUES(";
  for (size_t i = 0; i < columns.names.size(); ++i) {
    if (i > 0) select += ",";
    select += SqlDumpQuoteName(columns.names[i]);
  }
  select += " FROM " + SqlDumpQuoteName(table);
  SqlDumpStatement rows;
  const int result = sqlite3_prepare_v2(state.db, select.c_str(), -1, &rows.handle, nullptr);
  if (result != SQLITE_OK) {
    ++state.errorCount;
    if (state.resultCode == 0) state.resultCode = result;
    return;
  }
  const int offset = hasRowid ? 1 : 0;
  const int valueCount = sqlite3_column_count(rows.handle);
  std::set<int64_t>& writtenRows = state.written[table];
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(rows.handle)) == SQLITE_ROW) {
    SqlDumpCheckNameRow(state, table, columns, rows.handle, offset);
    if (!hasRowid && sqlite3_column_type(rows.handle, 0) == SQLITE_INTEGER)
      writtenRows.insert(sqlite3_column_int64(rows.handle, 0));
    for (int i = 0; i < valueCount; ++i) {
      SqlDumpWrite(state, i == 0 ? head : std::string(","));
      const int column = i - offset;
      const SqlDumpForeignKey* key = column >= 0 && column < static_cast<int>(columns.foreignKeys.size())
                                         ? &columns.foreignKeys[static_cast<size_t>(column)]
                                         : nullptr;
      SqlDumpWriteValue(state, rows.handle, i, key);
    }
    SqlDumpWrite(state, ");\n");
  }
  if (step == SQLITE_DONE) state.tablesWritten.insert(table);
}

// One row (name, type, sql) of the schema listing.
void SqlDumpWriteTable(SqlDumpState& state, const std::string& name, const std::string& type, const char* sql) {
  const std::string sqlText = sql != nullptr ? sql : "";
  if (name == "sqlite_sequence") {
    SqlDumpWrite(state, "DELETE FROM sqlite_sequence;\n");
  } else if (sqlite3_strglob("sqlite_stat?", name.c_str()) == 0) {
    SqlDumpWrite(state, "ANALYZE sqlite_master;\n");
  } else if (name.compare(0, 7, "sqlite_") == 0) {
    return;
  } else if (sqlite3_strnicmp(sqlText.c_str(), "CREATE VIRTUAL TABLE", 20) == 0) {
    if (!state.writableSchema) {
      SqlDumpWrite(state, "PRAGMA writable_schema=ON;\n");
      state.writableSchema = true;
    }
    SqlDumpWrite(
        state,
        SqlDumpFormat("INSERT INTO sqlite_master(type,name,tbl_name,rootpage,sql)VALUES('table','%q','%q',0,'%q');",
                      name.c_str(), name.c_str(), sqlText.c_str()) +
            "\n");
    return;
  } else {
    if (sqlite3_strglob("CREATE TABLE ['\"]*", sqlText.c_str()) == 0) {
      SqlDumpWrite(state, "CREATE TABLE IF NOT EXISTS " + sqlText.substr(13) + ";\n");
    } else {
      SqlDumpWrite(state, sqlText + ";\n");
    }
  }
  if (type == "table") SqlDumpWriteRows(state, name);
}

int SqlDumpSchemaRow(void* context, int columnCount, char** values, char** /*names*/) {
  auto* state = static_cast<SqlDumpState*>(context);
  if (columnCount < 3 || values[0] == nullptr || values[1] == nullptr) return 0;
  SqlDumpWriteTable(*state, values[0], values[1], values[2]);
  return 0;
}

// Runs a schema listing through the table writer.
void SqlDumpSchemaQuery(SqlDumpState& state, const std::string& sql) {
  char* error = nullptr;
  sqlite3_exec(state.db, sql.c_str(), SqlDumpSchemaRow, &state, &error);
  if (error != nullptr) {
    SqlDumpWrite(state, SqlDumpFormat("/****** %s ******/\n", error));
    sqlite3_free(error);
    ++state.errorCount;
  }
}

// Rows referred to that the main pass did not write, table by table in name order.
void SqlDumpWritePendingRows(SqlDumpState& state, const std::map<std::string, std::set<int64_t>>& taken) {
  for (const auto& [table, values] : taken) {
    if (state.written.count(table) == 0) continue;
    // Every row of a table the main pass wrote to the end is already in the text; a table
    // without an integer key would get its rows twice.
    if (state.tablesWritten.count(table) > 0) continue;
    const SqlDumpColumnList columns = SqlDumpReadColumns(state, table);
    if (!columns.valid) return;
    std::set<int64_t>& writtenRows = state.written[table];
    std::set<int64_t>& tried = state.pendingTried[table];
    for (int64_t value : values) {
      if (writtenRows.count(value) > 0 || !tried.insert(value).second) continue;
      SqlDumpStatement row;
      const std::string sql = "SELECT * FROM " + SqlDumpQuoteIdentifier(table) + " WHERE \"CodeID\"=?1";
      if (sqlite3_prepare_v2(state.db, sql.c_str(), -1, &row.handle, nullptr) != SQLITE_OK) continue;
      sqlite3_bind_int64(row.handle, 1, value);
      while (sqlite3_step(row.handle) == SQLITE_ROW) {
        SqlDumpCheckNameRow(state, table, columns, row.handle, 0);
        if (columns.rowidName.empty() && sqlite3_column_type(row.handle, 0) == SQLITE_INTEGER)
          writtenRows.insert(sqlite3_column_int64(row.handle, 0));
        SqlDumpWrite(state, "INSERT INTO " + SqlDumpQuoteName(table) + " VALUES(");
        const int valueCount = sqlite3_column_count(row.handle);
        for (int i = 0; i < valueCount; ++i) {
          if (i > 0) SqlDumpWrite(state, ",");
          const SqlDumpForeignKey* key =
              i < static_cast<int>(columns.foreignKeys.size()) ? &columns.foreignKeys[static_cast<size_t>(i)] : nullptr;
          SqlDumpWriteValue(state, row.handle, i, key);
        }
        SqlDumpWrite(state, ");\n");
      }
    }
  }
}

// Indexes, triggers and views, one statement each.
void SqlDumpStatements(SqlDumpState& state) {
  SqlDumpStatement statement;
  int result = sqlite3_prepare_v2(
      state.db, "SELECT sql FROM sqlite_master WHERE sql NOT NULL AND type IN ('index','trigger','view')", -1,
      &statement.handle, nullptr);
  if (result != SQLITE_OK) {
    SqlDumpWrite(state, SqlDumpFormat("/**** ERROR: (%d) %s *****/\n", result, sqlite3_errmsg(state.db)));
    ++state.errorCount;
    return;
  }
  while ((result = sqlite3_step(statement.handle)) == SQLITE_ROW) {
    std::string text = SqlDumpColumnText(statement.handle, 0);
    const int columns = sqlite3_column_count(statement.handle);
    for (int i = 1; i < columns; ++i) text += "," + SqlDumpColumnText(statement.handle, i);
    SqlDumpWrite(state, text);
    // A comment runs to the end of its line: the closing ";" goes on a line of its own.
    SqlDumpWrite(state, text.find("--") != std::string::npos ? "\n;\n" : ";\n");
  }
  result = sqlite3_finalize(statement.handle);
  statement.handle = nullptr;
  if (result != SQLITE_OK) {
    SqlDumpWrite(state, SqlDumpFormat("/**** ERROR: (%d) %s *****/\n", result, sqlite3_errmsg(state.db)));
    if ((result & 0xff) != SQLITE_CORRUPT) ++state.errorCount;
  }
}

}  // namespace

int DumpDatabaseToSql(sqlite3* db, const char* schema, KLibSqlDumpWriter writer, void* context,
                      size_t* recreatedNameCount) {
  if (recreatedNameCount != nullptr) *recreatedNameCount = 0;
  if (db == nullptr) return SQLITE_MISUSE;
  std::lock_guard<std::mutex> lock(SqlDumpMutex());
  SqlDumpState& state = SqlDumpSharedState();
  state.Reset(db, schema, writer, context);

  const int begin = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (begin != SQLITE_OK) return begin;

  SqlDumpWrite(state, "PRAGMA foreign_keys=OFF;\nPRAGMA ignore_check_constraints=ON;\nBEGIN TRANSACTION;\n");
  SqlDumpSchemaQuery(state, SqlDumpFormat("SELECT name, type, sql FROM \"%w\".sqlite_master WHERE sql NOT NULL AND "
                                          "type=='table' AND name!='sqlite_sequence'",
                                          state.schema.c_str()));

  // Late rows go to a text of their own, written after the recreated surname rows.
  state.pendingRowsText.clear();
  state.redirect = &state.pendingRowsText;
  for (;;) {
    const std::map<std::string, std::set<int64_t>> taken = std::move(state.pending);
    state.pending.clear();
    SqlDumpWritePendingRows(state, taken);
    if (state.pending.empty()) break;
  }
  state.redirect = nullptr;
  SqlDumpWrite(state, state.nameRowsText);
  SqlDumpWrite(state, state.pendingRowsText);

  SqlDumpSchemaQuery(state,
                     SqlDumpFormat("SELECT name, type, sql FROM \"%w\".sqlite_master WHERE name=='sqlite_sequence'",
                                   state.schema.c_str()));
  SqlDumpStatements(state);
  if (state.writableSchema) SqlDumpWrite(state, "PRAGMA writable_schema=OFF;\n");
  SqlDumpWrite(state, "PRAGMA ignore_check_constraints=OFF;\n");
  SqlDumpWrite(state, state.errorCount != 0 ? "ROLLBACK; -- due to errors\n" : "COMMIT;\n");

  // The lookups must be finalized before the read transaction ends.
  state.FinalizeLookups();
  // Two statements: run as one text without a ";" between them, SQLite refuses the pair and
  // the read transaction would stay open on the connection.
  sqlite3_exec(db, "PRAGMA ignore_check_constraints=OFF", nullptr, nullptr, nullptr);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK && sqlite3_get_autocommit(db) == 0)
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (recreatedNameCount != nullptr) *recreatedNameCount = state.recreatedNames.size();
  const int result = state.resultCode;
  state.Reset(nullptr, nullptr, nullptr, nullptr);
  return result;
}
